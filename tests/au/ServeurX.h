// The tools' private Xvfb (hote/ServeurX.h), with DISPLAY pointed at it and a connection of the test's
// own once it takes connections.
#pragma once

#include "hote/ServeurX.h"

#include <chrono>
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

    std::string nom;
    xcb_connection_t* connexion = nullptr;

private:
    CServeurX mServeur; // stopped once the destructor has closed the connection
};
