#include "platform/FichierLecture.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads up to `taille` bytes of `fd` into `flux`; false on a read error or a file that ends early.
bool Copie(int fd, FILE* flux, long taille)
{
    char bloc[8192];
    long reste = taille;
    while (reste > 0)
    {
        const long demande = reste < static_cast<long>(sizeof bloc) ? reste : static_cast<long>(sizeof bloc);
        const ssize_t lu = read(fd, bloc, static_cast<size_t>(demande));
        if (lu < 0 && errno == EINTR) continue;
        if (lu <= 0) return false;
        if (std::fwrite(bloc, 1, static_cast<size_t>(lu), flux) != static_cast<size_t>(lu)) return false;
        reste -= lu;
    }
    return true;
}
} // namespace

FILE* OuvreFichierLecture(const char* chemin, long tailleMax)
{
    if (chemin == nullptr || chemin[0] == '\0' || tailleMax < 0) return nullptr;
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    const int fd = open(chemin, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat etat
    {
    };
    FILE* flux = nullptr;
    if (fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size <= tailleMax)
    {
        const long taille = static_cast<long>(etat.st_size);
        // A memory stream over a buffer of its own, one byte longer than the file for the terminating
        // null that the stream writes after what was written (reads stop before it).
        flux = fmemopen(nullptr, static_cast<size_t>(taille) + 1, "w+");
        if (flux != nullptr && !(Copie(fd, flux, taille) && std::fseek(flux, 0, SEEK_SET) == 0))
        {
            std::fclose(flux);
            flux = nullptr;
        }
    }
    close(fd);
    return flux;
}
