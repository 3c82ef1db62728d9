// A widget base whose copy starts detached (CCopieDetachee<VSTGUI::CControl> for plain controls). VSTGUI's
// CView copy constructor copies the view flags, the "attached" and "subview" ones included, so a copy of a
// widget that sits in a container believed itself attached without a parent: adding it to a container did not
// attach it, and an invalid() on it crashed. For the VSTGUI bases whose copy constructor itself draws
// nothing; the switch and the knob, whose copy constructors invalidate, are rebuilt through their main
// constructors instead (SwitchCopiable.h, KnobCopiable.h).
#pragma once

#include <vstgui/lib/cview.h>

template <class Base> class CCopieDetachee : public Base
{
public:
    using Base::Base;
    CCopieDetachee(const CCopieDetachee& autre) : Base(autre)
    {
        this->setViewFlag(VSTGUI::CView::kIsAttached, false);
        this->setViewFlag(VSTGUI::CView::kIsSubview, false);
    }
};
