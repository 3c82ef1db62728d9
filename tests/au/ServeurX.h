// The tools' private Xvfb (hote/ServeurX.h), with DISPLAY pointed at it and a connection of the test's
// own once it takes connections, and host windows made on it.
#pragma once

#include "hote/ServeurX.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

class ServeurX
{
public:
    static constexpr int kAttenteS = 10;
    static constexpr int kPauseMs = 20;

    // Starts the server and points DISPLAY at it; false when it cannot run here.
    bool Demarre()
    {
        if (!mServeur.Demarre()) return false;
        nom = mServeur.nom;
        setenv("DISPLAY", nom.c_str(), 1);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(kAttenteS);
        for (;;)
        {
            connexion = xcb_connect(nom.c_str(), nullptr);
            if (!xcb_connection_has_error(connexion)) return true;
            xcb_disconnect(connexion);
            connexion = nullptr;
            if (std::chrono::steady_clock::now() > limite) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
        }
    }
    ~ServeurX()
    {
        if (connexion) xcb_disconnect(connexion);
        unsetenv("DISPLAY");
    }
    // A host window of that size under the root, mapped.
    std::uint32_t FenetreHote(int largeur, int hauteur) const
    {
        const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
        const xcb_window_t hote = xcb_generate_id(connexion);
        xcb_create_window(connexion, XCB_COPY_FROM_PARENT, hote, ecran->root, 0, 0,
                          static_cast<uint16_t>(largeur), static_cast<uint16_t>(hauteur), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, ecran->root_visual, 0, nullptr);
        xcb_map_window(connexion, hote);
        xcb_flush(connexion);
        return hote;
    }

    std::string nom;
    xcb_connection_t* connexion = nullptr;

private:
    CServeurX mServeur; // stopped once the destructor has closed the connection
};
