// A CVerticalSwitch whose copy is built through the main constructor. VSTGUI's CSwitchBase copy
// constructor calls setNumSubPixmaps, which invalidates the half-built copy; the copy carries the
// original's attached flag without a parent, so copying a switch that sits in a container crashed. The
// copy takes the original's geometry, look, value range and mouse state, and starts detached.
#pragma once

#include "gui/EtatCopie.h"

#include <vstgui/lib/controls/cswitch.h>

class CSwitchCopiable : public VSTGUI::CVerticalSwitch
{
public:
    using VSTGUI::CVerticalSwitch::CVerticalSwitch;
    CSwitchCopiable(const CSwitchCopiable& autre)
        : CVerticalSwitch(autre.getViewSize(), autre.getListener(), autre.getTag(), autre.getNumSubPixmaps(),
                          autre.getHeightOfOneImage(), autre.getNumSubPixmaps(), autre.getBackground(),
                          autre.getOffset())
    {
        EtatCopie::Reprend(*this, autre);
    }
};
