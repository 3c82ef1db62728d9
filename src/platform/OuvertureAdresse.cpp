#include "platform/OuvertureAdresse.h"

#include "platform/Bundle.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace
{
constexpr const char* kOuvreur = "xdg-open";
constexpr int kAdresseNulle = 3;

void Recolte(pid_t enfant)
{
    int fin = 0;
    while (waitpid(enfant, &fin, 0) < 0 && errno == EINTR)
    {
    }
}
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
    // The waiter outlives the call and may outlive the instance: its code must stay mapped.
    static const bool garde = GardeModuleCharge(reinterpret_cast<const void*>(&OuvreAdresse));
    (void)garde;
    try
    {
        std::thread(Recolte, enfant).detach();
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the child is reaped here rather than left as a zombie.
        Recolte(enfant);
    }
    return statut;
}
