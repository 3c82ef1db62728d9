#include "platform/OuvertureAdresse.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
constexpr const char* kOuvreur = "xdg-open";
constexpr int kAdresseNulle = 3;
} // namespace

int OuvreAdresse(const char* adresse, const char* programme)
{
    if (!adresse) return kAdresseNulle;
    const char* nom = programme ? programme : kOuvreur;
    // posix_spawnp takes non-const strings; it does not write them.
    char* arguments[] = {const_cast<char*>(nom), const_cast<char*>(adresse), nullptr};
    pid_t enfant = 0;
    const int statut = posix_spawnp(&enfant, nom, nullptr, nullptr, arguments, environ);
    if (statut != 0) return statut;
    // The desktop's opener hands the address on and returns; waiting reaps it.
    int fin = 0;
    while (waitpid(enfant, &fin, 0) < 0 && errno == EINTR)
    {
    }
    return statut;
}
