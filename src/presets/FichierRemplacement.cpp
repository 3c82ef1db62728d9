#include "presets/FichierRemplacement.h"

#include "platform/FichierEcriture.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace
{
constexpr const char* kMarqueTemporaire = ".tmp"; // <name>.tmp<pid>.<n>
// A temporary file younger than this is left alone even when its process looks gone: a writer in
// another process namespace sharing the folder may still be at work on it.
constexpr auto kAgeMinimumOrphelin = std::chrono::minutes(1);
// Deep enough for the user folder's library tree, bounded against a looping or hostile one.
constexpr int kProfondeurMaxNettoyage = 8;
constexpr int kEssaisTemporaire = 8;

// True when `nom` ends with ".tmp<pid>.<n>" (decimal, no sign); the process number goes to *pid.
bool EstTemporaire(const std::string& nom, long* pid)
{
    const std::size_t point = nom.rfind('.');
    if (point == std::string::npos || point + 1 == nom.size()) return false;
    for (std::size_t i = point + 1; i < nom.size(); ++i)
        if (nom[i] < '0' || nom[i] > '9') return false;
    const std::size_t marque = nom.rfind(kMarqueTemporaire, point);
    const std::size_t debutPid = marque + std::strlen(kMarqueTemporaire);
    if (marque == std::string::npos || marque == 0 || debutPid >= point || point - debutPid > 9) return false;
    long n = 0;
    for (std::size_t i = debutPid; i < point; ++i)
    {
        if (nom[i] < '0' || nom[i] > '9') return false;
        n = n * 10 + (nom[i] - '0');
    }
    *pid = n;
    return n > 0;
}

bool ProcessusDisparu(long pid)
{
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
} // namespace

CFichierRemplacement::CFichierRemplacement(const char* chemin)
{
    if (chemin == nullptr || *chemin == 0) return;
    const std::size_t n = std::strlen(chemin);
    if (n >= sizeof mCible) return;
    std::memcpy(mCible, chemin, n + 1);
    // Unique per process and per call: instances of one process may rewrite the same file at once.
    static std::atomic<unsigned> sCompteur{0};
    // A new file only: nothing standing at the temporary name (a planted link, say) is ever written.
    // A name already taken (left by an earlier process that had our number) moves on to the next one.
    for (int essai = 0; essai < kEssaisTemporaire && mFichier == nullptr; ++essai)
    {
        const int t = std::snprintf(mTemporaire, sizeof mTemporaire, "%s.tmp%ld.%u", chemin,
                                    static_cast<long>(getpid()), sCompteur.fetch_add(1));
        if (t < 0 || t >= static_cast<int>(sizeof mTemporaire)) return;
        mFichier = OuvreFichierEcriture(mTemporaire, eModeEcriture::Nouveau);
    }
}

CFichierRemplacement::~CFichierRemplacement()
{
    Abandonne();
}

void CFichierRemplacement::Abandonne()
{
    if (mFichier == nullptr) return;
    std::fclose(mFichier);
    mFichier = nullptr;
    std::remove(mTemporaire);
}

bool CFichierRemplacement::Termine()
{
    if (mFichier == nullptr) return false;
    // On the disk before the rename: a power loss cannot leave an empty file behind a rename that
    // succeeded.
    if (mEchec || std::fflush(mFichier) != 0 || std::ferror(mFichier) || fsync(fileno(mFichier)) != 0)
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

int CFichierRemplacement::NettoieOrphelins(const char* dossier)
{
    if (dossier == nullptr || *dossier == 0) return 0;
    namespace fs = std::filesystem;
    std::error_code e;
    // Links to folders are not followed: only the folder's own tree is swept.
    fs::recursive_directory_iterator it(dossier, fs::directory_options::skip_permission_denied, e);
    int retires = 0;
    for (; !e && it != fs::recursive_directory_iterator(); it.increment(e))
    {
        if (it.depth() >= kProfondeurMaxNettoyage) it.disable_recursion_pending();
        std::error_code ef;
        long pid = 0;
        if (it->is_symlink(ef) || !it->is_regular_file(ef) ||
            !EstTemporaire(it->path().filename().string(), &pid))
            continue;
        const auto age = fs::file_time_type::clock::now() - it->last_write_time(ef);
        if (ef || age < kAgeMinimumOrphelin || !ProcessusDisparu(pid)) continue;
        if (fs::remove(it->path(), ef)) ++retires;
    }
    return retires;
}
