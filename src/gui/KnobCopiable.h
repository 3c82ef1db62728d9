// A CAnimKnob whose copy is built through the main constructor. VSTGUI's CAnimKnob copy constructor sets
// the frame count, which invalidates the half-built copy; the copy carries the original's attached flag
// without a parent, so copying a knob that sits in a container crashed. The copy takes the original's
// geometry, filmstrip, angles, zoom and value range (the knob draws no offset), and starts detached.
#pragma once

#include "gui/EtatCopie.h"

#include <vstgui/lib/controls/cknob.h>

class CKnobCopiable : public VSTGUI::CAnimKnob
{
public:
    using VSTGUI::CAnimKnob::CAnimKnob;
    CKnobCopiable(const CKnobCopiable& autre)
        : CAnimKnob(autre.getViewSize(), autre.getListener(), autre.getTag(), autre.getNumSubPixmaps(),
                    autre.getHeightOfOneImage(), autre.getBackground())
    {
        setInverseBitmap(autre.getInverseBitmap());
        setStartAngle(autre.getStartAngle());
        setRangeAngle(autre.getRangeAngle());
        setZoomFactor(autre.getZoomFactor());
        setInsetValue(autre.getInsetValue());
        setKnobRange(autre.getKnobRange());
        EtatCopie::Reprend(*this, autre);
    }
};
