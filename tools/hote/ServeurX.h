// A private X server for the tools and tests that open the editor: Xvfb on a display number it picks
// itself (-displayfd), stopped by its process id when the object goes.
#pragma once

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class CServeurX
{
public:
    explicit CServeurX(std::string resolution = "1600x1200x24") : resolution(std::move(resolution)) {}
    bool Demarre()
    {
        int tube[2];
        if (pipe(tube) != 0) return false;
        pid = fork();
        if (pid == 0)
        {
            close(tube[0]);
            const std::string fd = std::to_string(tube[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", resolution.c_str(), "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(tube[1]);
        if (pid < 0)
        {
            close(tube[0]);
            return false;
        }
        std::string texte;
        char c = 0;
        while (read(tube[0], &c, 1) == 1 && c != '\n')
            texte += c;
        close(tube[0]);
        if (texte.empty()) return false;
        nom = ":" + texte;
        return true;
    }
    ~CServeurX()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string nom;

private:
    std::string resolution;
    pid_t pid = -1;
};
