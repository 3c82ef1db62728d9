#include "platform/AffichageX11.h"

#include <cstdlib>
#include <xcb/xcb.h>

bool AffichageX11Joignable()
{
    const char* nom = std::getenv("DISPLAY");
    if (!nom || !*nom) return false;
    xcb_connection_t* connexion = xcb_connect(nom, nullptr);
    // xcb_connect never returns null: a failed connection is an error object that must still be freed.
    const bool joignable = connexion && xcb_connection_has_error(connexion) == 0;
    if (connexion) xcb_disconnect(connexion);
    return joignable;
}
