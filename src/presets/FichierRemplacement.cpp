#include "presets/FichierRemplacement.h"

#include <atomic>
#include <cstring>
#include <unistd.h>

CFichierRemplacement::CFichierRemplacement(const char* chemin)
{
    if (chemin == nullptr || *chemin == 0)
        return;
    const std::size_t n = std::strlen(chemin);
    if (n >= sizeof mCible)
        return;
    std::memcpy(mCible, chemin, n + 1);
    // Unique per process and per call: instances of one process may rewrite the same file at once.
    static std::atomic<unsigned> sCompteur{0};
    const int t = std::snprintf(mTemporaire, sizeof mTemporaire, "%s.tmp%ld.%u", chemin,
                                static_cast<long>(getpid()), sCompteur.fetch_add(1));
    if (t < 0 || t >= static_cast<int>(sizeof mTemporaire))
        return;
    mFichier = std::fopen(mTemporaire, "wb");
}

CFichierRemplacement::~CFichierRemplacement() { Abandonne(); }

void CFichierRemplacement::Abandonne()
{
    if (mFichier == nullptr)
        return;
    std::fclose(mFichier);
    mFichier = nullptr;
    std::remove(mTemporaire);
}

bool CFichierRemplacement::Termine()
{
    if (mFichier == nullptr)
        return false;
    if (mEchec || std::fflush(mFichier) != 0 || std::ferror(mFichier))
    {
        Abandonne();
        return false;
    }
    FILE* f = mFichier;
    mFichier = nullptr;
    if (std::fclose(f) != 0 || std::rename(mTemporaire, mCible) != 0)
    {
        std::remove(mTemporaire);
        return false;
    }
    return true;
}
