// An Xvfb of the test's own on a display number it picks itself (-displayfd), stopped by its process id,
// and a connection to it once it takes connections.
#pragma once

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

class ServeurX
{
public:
    static constexpr int kAttenteS = 10;
    static constexpr int kPauseMs = 20;

    // Starts the server and points DISPLAY at it; false when it cannot run here.
    bool Demarre()
    {
        int tube[2];
        if (pipe(tube) != 0) return false;
        mPid = fork();
        if (mPid == 0)
        {
            close(tube[0]);
            const std::string fd = std::to_string(tube[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(tube[1]);
        if (mPid < 0)
        {
            close(tube[0]);
            return false;
        }
        // The number, then a newline, once the server listens.
        std::string texte;
        char c = 0;
        while (read(tube[0], &c, 1) == 1 && c != '\n')
            texte += c;
        close(tube[0]);
        if (texte.empty()) return false;
        nom = ":" + texte;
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
        if (mPid > 0)
        {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }

    std::string nom;
    xcb_connection_t* connexion = nullptr;

private:
    pid_t mPid = -1;
};
