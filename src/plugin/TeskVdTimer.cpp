#include "editor/TeskVdEdit.h"
#include "platform/Aleatoire.h"
#include "platform/FichierEcriture.h"
#include "platform/FichierLecture.h"
#include "platform/TickCount.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace
{
constexpr double kPeriodeTimer = 0.2;
constexpr int kTicksTachesLentes = 100;
constexpr int kMasqueNumInstance = 0x3FFFF; // 0..262,143

} // namespace

void CTeskVd::setTimerIdle()
{
    mTimerIdle.Demarre(&CTeskVd::TimerProc, this, kPeriodeTimer);
}

void CTeskVd::removeTimerIdle()
{
    mTimerIdle.Arrete();
}

void CTeskVd::TimerProc(void* utilisateur)
{
    if (!utilisateur) return;
    CTeskVd* plugin = static_cast<CTeskVd*>(utilisateur);
    // A tick never blocks on the lock: while the host holds it (closing the plug-in, say) the tick waits
    // in short steps and gives up as soon as the timer is being stopped.
    while (!plugin->mVerrou.try_lock())
    {
        if (plugin->mTimerIdle.ArretDemande()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    plugin->mVerrou.unlock();
    CSection section(*plugin);
    plugin->IdleFunctionNonGUI();
}

void CTeskVd::IdleFunctionNonGUI()
{
    if (!mInitialise.load()) return;
    AppliqueParametresDifferes();
    // The program changes counted so far are taken off only once their load is done: an offline block
    // waits while the count is not 0, and must not render the program half loaded.
    if (const int changements = mChangementProgrammeDiffere.load(); changements != 0)
    {
        ChargeGroupePreset(mSousGroupeMidi, mGroupeMidi, mNumeroProgrammeMidi.load());
        mChangementProgrammeDiffere.fetch_sub(changements);
    }
    if (mReprogrammationDemandee.load() > 0) ReprogrammationSynchrone();
    if (++mCompteurIdle < kTicksTachesLentes) return;
    mCompteurIdle = 0;
    if (mMidiMapModifiee.exchange(0))
    {
        EcritureFichierMIDI(nullptr);
        if (mGestionPreset) mGestionPreset->IndiqueModificationDisque();
    }
    if (GetFichierModif() == 1)
    {
        InitImageDisqueRecherchePreset();
        LectureFichierMIDI(nullptr);
    }
}

bool CTeskVd::CheminFichierUtilisateur(const char* nom, char* chemin, std::size_t taille) const
{
    // No user folder: no file is read or written anywhere.
    if (!mDossierUtilisateur[0]) return false;
    const int n = std::snprintf(chemin, taille, "%s%s", mDossierUtilisateur, nom);
    return n > 0 && static_cast<std::size_t>(n) < taille;
}

int CTeskVd::GetFichierModif()
{
    char chemin[kTailleChemin + 16];
    if (!CheminFichierUtilisateur("Modif", chemin, sizeof chemin)) return 0;
    FILE* fichier = OuvreFichierLecture(chemin, kTailleMaxFichierReglages);
    if (!fichier) return NoticeIllisible(chemin);
    char jeton[40];
    bool fin = LectureChaine(fichier, jeton) == 1;
    if (std::strcmp(jeton, "removed") == 0)
    {
        std::fclose(fichier);
        std::remove(chemin);
        return 0;
    }
    bool dejaVu = false;
    bool faitParMoi = false;
    while (true)
    {
        const bool instance = std::strcmp(jeton, "NUM_INSTANCE") == 0;
        const bool modification = std::strcmp(jeton, "NUM_INSTANCE_MOD") == 0;
        if ((instance || modification) && !fin)
        {
            fin = LectureChaine(fichier, jeton) == 1;
            if (std::atoi(jeton) == mNumInstance) (instance ? dejaVu : faitParMoi) = true;
        }
        if (fin) break;
        fin = LectureChaine(fichier, jeton) == 1;
    }
    std::fclose(fichier);

    // A notice this instance has seen stays for the instances that have not looked yet; the next
    // change replaces it.
    if (dejaVu) return 0;
    FILE* ajout = OuvreFichierEcriture(chemin, eModeEcriture::Ajoute);
    if (!ajout) return 0;
    std::fprintf(ajout, "!NUM_INSTANCE#%.6d#\n", mNumInstance);
    std::fclose(ajout);
    return faitParMoi ? 0 : 1;
}

int CTeskVd::NoticeIllisible(const char* chemin)
{
    // A regular file too large to be a notice would stand there for ever, hiding every later change:
    // it is removed and a fresh notice written in its place, and this instance rescans, since what it
    // hid may have been a change. Anything else (a link, a FIFO) is left alone.
    struct stat etat
    {
    };
    if (lstat(chemin, &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_size <= kTailleMaxFichierReglages)
        return 0;
    std::remove(chemin);
    if (mGestionPreset) mGestionPreset->IndiqueModificationDisque();
    return 1;
}

int CTeskVd::GetNumInstance()
{
    // A notice standing at start-up is left alone: other live instances may not have seen it yet.
    // A properly seeded generator: instances created in one process draw distinct-looking numbers.
    return static_cast<int>(TirageAleatoire() & kMasqueNumInstance);
}

std::uint32_t CTeskVd::getTicks()
{
    const std::uint32_t ticks = TickCount();
    return (ticks * 1000u) / 60u;
}
