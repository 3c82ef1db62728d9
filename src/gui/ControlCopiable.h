// A CControl whose copy starts detached. VSTGUI's CView copy constructor copies the view flags, the
// "attached" and "subview" ones included, so a copy of a widget that sits in a container believed itself
// attached without a parent: adding it to a container did not attach it, and an invalid() on it crashed.
#pragma once

#include <vstgui/lib/controls/ccontrol.h>

class CControlCopiable : public VSTGUI::CControl
{
public:
    using VSTGUI::CControl::CControl;
    CControlCopiable(const CControlCopiable& autre) : CControl(autre)
    {
        setViewFlag(kIsAttached, false);
        setViewFlag(kIsSubview, false);
    }
};
