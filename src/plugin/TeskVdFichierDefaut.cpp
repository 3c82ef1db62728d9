// The defaults file "InitSettings": the text image of the default-value table, a version line and then
// a complete parameter body of the table (which starts with the same version line again). Every
// instance reads it when it starts; it changes when the user saves the defaults.
#include "plugin/TeskVd.h"

#include "platform/FichierLecture.h"
#include "presets/FichierRemplacement.h"
#include "presets/LigneTexte.h"
#include "state/ProgrammesDefaut.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kNomFichierDefaut = "InitSettings";
constexpr const char* kCleVersion = "VERSION_PRESET";
constexpr double kVersionFichierDefaut = 2.0;
constexpr int kModeTable = 1;
} // namespace

int CTeskVd::LectureFichierDefaut()
{
    if (mTableValeurDefaut == nullptr) return 0;
    CSection section(*this);
    char chemin[kTailleChemin + 32];
    const bool trouve = CheminFichierUtilisateur(kNomFichierDefaut, chemin, sizeof chemin);
    // A user folder whose path does not fit changes nothing.
    if (!trouve && mDossierUtilisateur[0] != 0) return 0;
    CProgrammesDefaut::InitValeurDefaut(*mTableValeurDefaut);
    // The table's information records are written with it: they start defined.
    CProgrammesDefaut::InitDefautInfo(*mTableValeurDefaut);
    if (!trouve) return 0;
    FILE* fichier = OuvreFichierLecture(chemin, kTailleMaxFichierReglages);
    if (fichier == nullptr) return 0;
    LectureParametreGen(fichier, kModeTable);
    std::fclose(fichier);
    return 1;
}

void CTeskVd::EcritureFichierDefaut()
{
    if (mTableValeurDefaut == nullptr) return;
    CSection section(*this);
    char chemin[kTailleChemin + 32];
    if (!CheminFichierUtilisateur(kNomFichierDefaut, chemin, sizeof chemin)) return;
    CFichierRemplacement remplacement(chemin);
    FILE* fichier = remplacement.Fichier();
    if (fichier == nullptr) return;
    CLigneTexte ligne;
    const bool ecrit = ligne.Cle(kCleVersion).Flottant(kVersionFichierDefaut).Ecrit(fichier) &&
                       EcritureParametresGen(fichier, kModeTable);
    if (!ecrit) remplacement.Echec();
    remplacement.Termine();
}
