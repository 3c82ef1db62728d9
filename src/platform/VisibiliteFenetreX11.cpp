#include "platform/VisibiliteFenetreX11.h"

#include <cstdlib>
#include <xcb/xcb.h>

CVisibiliteFenetreX11::~CVisibiliteFenetreX11()
{
    if (connexion) xcb_disconnect(connexion);
}

bool CVisibiliteFenetreX11::Visible(uint32_t fenetre)
{
    if (echec || fenetre == 0) return true;
    if (!connexion)
    {
        const char* nom = std::getenv("DISPLAY");
        connexion = nom && *nom ? xcb_connect(nom, nullptr) : nullptr;
        if (!connexion || xcb_connection_has_error(connexion) != 0)
        {
            // xcb_connect's failed connection is an error object that must still be freed.
            if (connexion) xcb_disconnect(connexion);
            connexion = nullptr;
            echec = true;
            return true;
        }
    }
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(connexion, xcb_get_window_attributes(connexion, fenetre), nullptr);
    if (!r) return true;
    const bool visible = r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return visible;
}
