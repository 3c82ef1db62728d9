// The controller map file "ControlMIDIplayer": a version line, then one line per slot in slot order,
// "PARAM<slot>#<controller>#<display name>#", the controller -1 for none. The file stores only the
// slot entries; the controllers' places are rebuilt from them, the lowest slots first.
//
// The file is input from outside: a line with a slot outside 0..237, a controller outside -1..127 or a
// field without a number is ignored, so whatever it holds the bindings stay within the map's bounds.
#include "plugin/TeskVd.h"

#include "platform/FichierLecture.h"
#include "presets/FichierRemplacement.h"
#include "presets/LigneTexte.h"

#include <charconv>
#include <cstring>

namespace
{
constexpr const char* kNomFichierMidi = "ControlMIDIplayer";
constexpr const char* kCleVersion = "VERSION_PRESET";
constexpr const char* kCleEmplacement = "PARAM";
constexpr std::size_t kLongueurCleEmplacement = 5;
constexpr double kVersionFichierMidi = 2.56;
// From this version on, every entry carries the slot's display name.
constexpr float kVersionAvecNoms = 2.5f;
constexpr int kTailleJeton = 33; // what the plug-in's token reader writes: 32 characters and the zero

// The integer at the start of a token, as atoi reads it, but only when the token starts with one.
bool EntierEnTete(const char* texte, int* valeur)
{
    const char* p = texte;
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    return CLigneTexte::ConvertitEntier(texte, valeur);
}
} // namespace

void CTeskVd::LectureCarteMidi(FILE* fichier, int (&controles)[CTableMidi::kNbrMidifiables])
{
    for (int& c : controles)
        c = -1;
    if (fichier == nullptr) return;
    bool avecNoms = false;
    char cle[kTailleJeton];
    char valeur[kTailleJeton];
    bool fin = false;
    while (!fin && !std::feof(fichier))
    {
        fin = LectureChaine(fichier, cle) == 1;
        if (fin) break;
        if (std::strcmp(cle, kCleVersion) == 0)
        {
            fin = LectureChaine(fichier, valeur) == 1;
            float version = 0.0f;
            if (CLigneTexte::ConvertitFlottant(valeur, &version) && version > kVersionAvecNoms)
                avecNoms = true;
            continue;
        }
        if (std::strncmp(cle, kCleEmplacement, kLongueurCleEmplacement) != 0) continue;
        fin = LectureChaine(fichier, valeur) == 1;
        int emplacement = -1;
        int controleur = -2;
        if (EntierEnTete(cle + kLongueurCleEmplacement, &emplacement) && EntierEnTete(valeur, &controleur) &&
            CTableMidi::EmplacementValide(emplacement) && controleur >= -1 &&
            controleur < CTableMidi::kNbrControleurs)
            controles[emplacement] = controleur;
        if (avecNoms && !fin) fin = LectureChaine(fichier, valeur) == 1;
    }
}

void CTeskVd::LectureFichierMIDI(char* chemin)
{
    CSection section(*this);
    int controles[CTableMidi::kNbrMidifiables];
    char cheminUtilisateur[kTailleChemin + 32];
    const char* source = chemin;
    if (source == nullptr &&
        CheminFichierUtilisateur(kNomFichierMidi, cheminUtilisateur, sizeof cheminUtilisateur))
        source = cheminUtilisateur;
    // An unreadable or missing file gives an empty map.
    FILE* fichier = source != nullptr ? OuvreFichierLecture(source, kTailleMaxFichierReglages) : nullptr;
    LectureCarteMidi(fichier, controles);
    if (fichier != nullptr) std::fclose(fichier);
    {
        CAccesExclusif acces(mJetonMidi);
        mTableMidi.Charge(controles);
    }
    if (chemin == nullptr) mTableMidi.Reference(controles);
}

int CTeskVd::EcritureFichierMIDI(char* chemin)
{
    CSection section(*this);
    char cheminUtilisateur[kTailleChemin + 32];
    const char* cible = chemin;
    if (cible == nullptr)
    {
        // No user folder: the map is written nowhere.
        if (!CheminFichierUtilisateur(kNomFichierMidi, cheminUtilisateur, sizeof cheminUtilisateur)) return 0;
        cible = cheminUtilisateur;
    }
    int controles[CTableMidi::kNbrMidifiables];
    {
        CAccesExclusif acces(mJetonMidi);
        for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
            controles[s] = mTableMidi.Controle(s);
    }

    CFichierRemplacement remplacement(cible);
    FILE* fichier = remplacement.Fichier();
    if (fichier == nullptr) return 0;
    CLigneTexte ligne;
    bool ecrit = ligne.Cle(kCleVersion).Flottant(kVersionFichierMidi).Ecrit(fichier);
    for (int s = 0; s < CTableMidi::kNbrMidifiables && ecrit; ++s)
    {
        char cle[16] = "PARAM";
        const auto r = std::to_chars(cle + kLongueurCleEmplacement, cle + sizeof cle - 1, s);
        *r.ptr = 0;
        ecrit = ligne.Cle(cle, true)
                    .Entier(controles[s])
                    .Texte(ParamName(getIndexMidifiable(s), 0))
                    .Ecrit(fichier);
    }
    if (!ecrit) remplacement.Echec();
    if (!remplacement.Termine()) return 0;
    if (chemin == nullptr) mTableMidi.Reference(controles);
    return 1;
}

int CTeskVd::ImportMidiCC(char* chemin)
{
    LectureFichierMIDI(chemin);
    return 0;
}

int CTeskVd::ExportMidiCC(char* chemin)
{
    EcritureFichierMIDI(chemin);
    return 0;
}
