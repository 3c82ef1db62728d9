// A container the user moves inside the editor's frame by dragging its background, like a small window;
// a click on one of its children goes to the child as in any container and never moves it.
//
// A drag step that would take the container past the frame's left, right or bottom edge, or its top above
// kHautMin (the player panel's top bar), is dropped on that axis; the other axis still moves. Mouse
// deltas are truncated toward zero, and the last point follows the mouse even when a step is dropped. The
// frame's size is read once when the drag starts; without a frame (size 0) a background press starts no
// drag. The drag ends on the release, or on the first move without a button held (a release outside).
#pragma once

#include <vstgui/lib/cviewcontainer.h>

class CViewContainerDrag : public VSTGUI::CViewContainer
{
public:
    static constexpr int kHautMin = 30;

    explicit CViewContainerDrag(const VSTGUI::CRect& taille);
    ~CViewContainerDrag() override = default;

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;

    bool EnGlisse() const { return glisse != 0; }

private:
    int glisse = 0;
    VSTGUI::CPoint dernierPoint{0, 0};
    VSTGUI::CFrame* cadre = nullptr;
    int largeurCadre = 0;
    int hauteurCadre = 0;
};
