#include "platform/FichierEcriture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t kDroitsFichier = 0666; // narrowed by the process's umask, as fopen does
} // namespace

FILE* OuvreFichierEcriture(const char* chemin, eModeEcriture mode)
{
    if (chemin == nullptr || chemin[0] == '\0') return nullptr;
    int drapeaux = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    switch (mode)
    {
    case eModeEcriture::Remplace: drapeaux |= O_TRUNC; break;
    case eModeEcriture::Ajoute: drapeaux |= O_APPEND; break;
    case eModeEcriture::Nouveau: drapeaux |= O_EXCL; break;
    }
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one; O_TRUNC leaves a
    // FIFO or a device alone, and the check below refuses them before anything is written.
    const int fd = open(chemin, drapeaux, kDroitsFichier);
    if (fd < 0) return nullptr;
    struct stat etat
    {
    };
    const bool regulier = fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode);
    const int attributs = regulier ? fcntl(fd, F_GETFL) : -1;
    FILE* flux = nullptr;
    if (attributs >= 0 && fcntl(fd, F_SETFL, attributs & ~O_NONBLOCK) == 0)
        flux = fdopen(fd, mode == eModeEcriture::Ajoute ? "ab" : "wb");
    if (flux == nullptr) close(fd);
    return flux;
}
