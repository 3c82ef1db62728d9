// A private X server for the tools and tests that open the editor: Xvfb on a display number it picks
// itself (-displayfd), stopped by its process id when the object goes. Both waits on the server are
// bounded: a server that prints no display in time is killed and Demarre throws, naming the wait; one
// still running some time after SIGTERM is killed and reaped, and the message says so. Neither hangs its
// caller.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

class CServeurX
{
public:
    static constexpr std::chrono::milliseconds kAttenteAffichage{10000};
    static constexpr std::chrono::milliseconds kAttenteArret{5000};
    static constexpr std::chrono::milliseconds kPauseArret{10};

    // The program started is Xvfb unless a test names another that takes its options.
    explicit CServeurX(std::string resolution = "1600x1200x24", std::string programme = "Xvfb",
                       std::chrono::milliseconds attenteAffichage = kAttenteAffichage,
                       std::chrono::milliseconds attenteArret = kAttenteArret)
        : resolution(std::move(resolution)), programme(std::move(programme)),
          attenteAffichage(attenteAffichage), attenteArret(attenteArret)
    {
    }
    CServeurX(const CServeurX&) = delete;
    CServeurX& operator=(const CServeurX&) = delete;

    // True once the server has printed its display (nom); false when it cannot run here (not installed,
    // or gone before printing one). Throws std::runtime_error when it prints none within attenteAffichage.
    bool Demarre()
    {
        int tube[2];
        if (pipe(tube) != 0) return false;
        pid = fork();
        if (pid == 0)
        {
            close(tube[0]);
            const std::string fd = std::to_string(tube[1]);
            execlp(programme.c_str(), programme.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                   resolution.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(tube[1]);
        if (pid < 0)
        {
            close(tube[0]);
            return false;
        }
        const Lecture lecture = LitAffichage(tube[0]);
        close(tube[0]);
        if (lecture == Lecture::Affichage) return true;
        if (lecture == Lecture::Expire)
        {
            const std::string message = programme + " printed no display within " +
                                        std::to_string(attenteAffichage.count()) + " ms: killed";
            std::fprintf(stderr, "CServeurX: %s\n", message.c_str());
            Tue();
            throw std::runtime_error(message);
        }
        std::fprintf(stderr, "CServeurX: %s ended before printing a display\n", programme.c_str());
        Arrete();
        return false;
    }

    // Stops the server: SIGTERM, then SIGKILL if it still runs after attenteArret; reaped either way.
    // False when it had to be killed.
    bool Arrete()
    {
        if (pid <= 0) return true;
        kill(pid, SIGTERM);
        const auto limite = std::chrono::steady_clock::now() + attenteArret;
        for (;;)
        {
            const pid_t fini = waitpid(pid, nullptr, WNOHANG);
            if (fini == pid || (fini < 0 && errno != EINTR))
            {
                pid = -1;
                return true;
            }
            if (std::chrono::steady_clock::now() >= limite) break;
            std::this_thread::sleep_for(kPauseArret);
        }
        std::fprintf(stderr, "CServeurX: %s still ran %lld ms after SIGTERM: killed\n", programme.c_str(),
                     static_cast<long long>(attenteArret.count()));
        Tue();
        return false;
    }
    ~CServeurX() { Arrete(); }

    std::string nom;

private:
    enum class Lecture
    {
        Affichage,
        Fin,
        Expire
    };

    // The display number the server writes on the pipe, up to its newline, within attenteAffichage.
    Lecture LitAffichage(int fd)
    {
        const auto limite = std::chrono::steady_clock::now() + attenteAffichage;
        std::string texte;
        for (;;)
        {
            const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            if (reste.count() <= 0) return Lecture::Expire;
            pollfd attente{fd, POLLIN, 0};
            const int pret = poll(&attente, 1, static_cast<int>(reste.count()));
            if (pret < 0 && errno == EINTR) continue;
            if (pret < 0) return Lecture::Fin;
            if (pret == 0) return Lecture::Expire;
            char c = 0;
            const ssize_t lu = read(fd, &c, 1);
            if (lu < 0 && errno == EINTR) continue;
            if (lu != 1) return Lecture::Fin;
            if (c != '\n')
            {
                texte += c;
                continue;
            }
            if (texte.empty()) return Lecture::Fin;
            nom = ":" + texte;
            return Lecture::Affichage;
        }
    }

    // SIGKILL cannot be caught or ignored: the wait that follows ends.
    void Tue()
    {
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
        {
        }
        pid = -1;
    }

    std::string resolution;
    std::string programme;
    std::chrono::milliseconds attenteAffichage;
    std::chrono::milliseconds attenteArret;
    pid_t pid = -1;
};
