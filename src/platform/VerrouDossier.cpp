#include "platform/VerrouDossier.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t kDroitsVerrou = 0666; // narrowed by the umask
constexpr int kTailleChemin = 1200;
} // namespace

CVerrouDossier::~CVerrouDossier()
{
    mProfondeur = 1;
    Rend();
}

bool CVerrouDossier::Prend(const char* dossier)
{
    if (mProfondeur++ > 0) return mFd >= 0;
    if (dossier == nullptr || *dossier == 0) return false;
    char chemin[kTailleChemin];
    const int n = std::snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomFichier);
    if (n <= 0 || n >= static_cast<int>(sizeof chemin)) return false;
    // A link or a special file planted at the name is never opened: the lock then fails, nothing more.
    const int fd =
        open(chemin, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, kDroitsVerrou);
    if (fd < 0) return false;
    struct stat etat
    {
    };
    int r = -1;
    if (fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode))
    {
        r = flock(fd, LOCK_EX);
        while (r != 0 && errno == EINTR)
            r = flock(fd, LOCK_EX);
    }
    if (r != 0)
    {
        close(fd);
        return false;
    }
    mFd = fd;
    return true;
}

void CVerrouDossier::Rend()
{
    if (mProfondeur == 0 || --mProfondeur > 0) return;
    if (mFd < 0) return;
    flock(mFd, LOCK_UN);
    close(mFd);
    mFd = -1;
}
