#include "platform/Dossiers.h"
#include "plugin/TeskVd.h"
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"

#include <cstdio>

namespace
{
constexpr const char* kFabricant = "Teskwerk";
constexpr const char* kProduit = "morvEX II";
constexpr const char* kDossierDocumentation = "MorvEX";
constexpr const char* kManuel = "morvEX2_user_manual.pdf";
constexpr std::size_t kTaillePreferences = 128;

// Formats into `destination`; a text that does not fit leaves it empty and answers false.
template <std::size_t N, typename... Args>
bool Formate(char (&destination)[N], const char* format, Args... args)
{
    const int n = std::snprintf(destination, N, format, args...);
    if (n < 0 || static_cast<std::size_t>(n) >= N)
    {
        destination[0] = 0;
        return false;
    }
    return true;
}
} // namespace

void CTeskVd::LectureRepertoireInstall()
{
    mDossierUtilisateur[0] = mDossierUsine[0] = 0;
    mDossierSequenceurUtilisateur[0] = mDossierSequenceurUsine[0] = mCheminManuel[0] = 0;

    char preferences[kTaillePreferences];
    if (!TrouveDossierPreferences(preferences, sizeof preferences))
        return; // no configuration folder: every path stays empty and no file is touched

    char utilisateur[kTailleChemin];
    if (!Formate(utilisateur, "%s/%s/%s/User/", preferences, kFabricant, kProduit)) return;

    char sequenceur[kTailleCheminSequenceur];
    if (!Formate(sequenceur, "%sSequencer", utilisateur)) return;
    if (!DossierExiste(sequenceur))
    {
        // Create the chain one level at a time; levels that exist already are passed over.
        char niveau[kTailleCheminSequenceur];
        if (Formate(niveau, "%s/%s", preferences, kFabricant)) CreeDossier(niveau);
        if (Formate(niveau, "%s/%s/%s", preferences, kFabricant, kProduit)) CreeDossier(niveau);
        if (Formate(niveau, "%s/%s/%s/User", preferences, kFabricant, kProduit)) CreeDossier(niveau);
        CreeDossier(sequenceur);
    }

    char support[kTaillePreferences];
    char usine[kTailleChemin] = "";
    char manuel[kTailleChemin] = "";
    if (TrouveDossierSupportLocal(kFabricant, support, sizeof support))
    {
        Formate(usine, "%s/%s/%s/", support, kFabricant, kProduit);
        Formate(manuel, "%s/doc/%s/%s/%s", support, kFabricant, kDossierDocumentation, kManuel);
    }

    Formate(mDossierUtilisateur, "%s", utilisateur);
    Formate(mDossierSequenceurUtilisateur, "%sSequencer/", utilisateur);
    if (usine[0])
    {
        Formate(mDossierUsine, "%s", usine);
        Formate(mDossierSequenceurUsine, "%sSequencer/", usine);
    }
    Formate(mCheminManuel, "%s", manuel);
    // Rewrites killed part-way leave their temporary files behind; nothing else would remove them.
    CFichierRemplacement::NettoieOrphelins(mDossierUtilisateur);

    if (mGestionPreset) mGestionPreset->SetPtInstall(mDossierUsine, mDossierUtilisateur);
    if (mGestionPattern)
        mGestionPattern->SetPtInstall(mDossierSequenceurUsine, mDossierSequenceurUtilisateur);
}
