// Whether an X window can be seen: mapped, and every ancestor mapped too (a host that hides its window
// unmaps its own top level, never the editor's child window, so only the map state of the child,
// "viewable" or not, tells). One connection of its own to the display named by DISPLAY, opened at the first
// question and closed with the object; one round trip per question.
#pragma once

#include <cstdint>

struct xcb_connection_t;

class CVisibiliteFenetreX11
{
public:
    CVisibiliteFenetreX11() = default;
    ~CVisibiliteFenetreX11();
    CVisibiliteFenetreX11(const CVisibiliteFenetreX11&) = delete;
    CVisibiliteFenetreX11& operator=(const CVisibiliteFenetreX11&) = delete;

    // True when the window is viewable; also true when the server cannot be asked (no connection, an
    // unknown window): drawing then goes on as if nothing were hidden.
    bool Visible(uint32_t fenetre);

private:
    xcb_connection_t* connexion = nullptr;
    bool echec = false;
};
