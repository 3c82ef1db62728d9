// The state a widget copy takes from its original when it is built through the main constructor rather
// than VSTGUI's copy constructor: mouse area and flags, visibility, alpha, focus wish, value range and
// value. The copy starts detached and clean, like any new widget.
#pragma once

#include <vstgui/lib/controls/ccontrol.h>

namespace EtatCopie
{
inline void Reprend(VSTGUI::CControl& copie, const VSTGUI::CControl& original)
{
    copie.setMouseableArea(original.getMouseableArea());
    copie.setMouseEnabled(original.getMouseEnabled());
    copie.setVisible(original.isVisible());
    copie.setAlphaValue(original.getAlphaValue());
    copie.setWantsFocus(original.wantsFocus());
    copie.setMin(original.getMin());
    copie.setMax(original.getMax());
    copie.setDefaultValue(original.getDefaultValue());
    copie.setValue(original.getValue());
    copie.setDirty(false);
}
} // namespace EtatCopie
