// The preset services of the editor: the save of the selected memory, the current tag texts the next
// save writes, the browser's selection, filters and tag edits, new, deleted and duplicated presets,
// bank export and import. Each forwards to the library of the kind named; another kind answers 0,
// null or nothing.
#include "plugin/TeskVd.h"

#include "editor/TeskVdEdit.h"
#include "presets/GestionPreset.h"
#include "state/ProgrammesDefaut.h"

#include <cstdio>

namespace
{
constexpr const char* kNomTypePreset = "GLOBAL";
constexpr const char* kNomTypePattern = "PATTERN";
// The product names a bank import accepts, in the order the library takes them.
constexpr const char* kProduitsAcceptes[] = {"morvEX II", "morvEX", "MorvEX II", "morvEX II"};
constexpr int kDrapeauImport = 0;

int Importe(CGestionPreset& librairie, const char* chemin, const char* type)
{
    return librairie.ImportBanque(chemin, type, kDrapeauImport, kProduitsAcceptes[0], kProduitsAcceptes[1],
                                  kProduitsAcceptes[2], kProduitsAcceptes[3]);
}

// The user presets of the library's current level-1 group, all its sub-groups.
int ExporteGroupeCourant(CGestionPreset& librairie, const char* chemin, const char* nom, const char* type)
{
    return librairie.ExportBanque(chemin, nom, type,
                                  librairie.RetourneGroupeCourant(CGestionPreset::kNiveauGroupe), -1);
}
} // namespace

void CTeskVd::RafraichitType(int type)
{
    if (type == kTypePreset)
        MiseAJourAffichePreset(1);
    else
        MiseAJourAffichePresetSequencer(1);
}

int CTeskVd::EcriturePreset(int garderIdent, int type)
{
    {
        CSection section(*this);
        CGestionPreset* l = Librairie(type);
        if (l == nullptr) return 0;
        mTypePresetEnCours = type;
        mResultatEcriture = l->EcriturePreset(garderIdent, 0, 0);
        RafraichitType(type);
        if (garderIdent != 0) curProgram = -1;
        RappelHoteDiffere(audioMasterUpdateDisplay, 0, 0.0f);
    }
    if (garderIdent != 0) setProgram(0);
    // The editor learns the outcome from the refreshed menus; the caller always sees 0.
    return 0;
}

void CTeskVd::ChangeNomPreset(int type, char* texte)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->ChangeNomPreset(texte);
}

void CTeskVd::ChangeNomBanque(int type, char* texte)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->ChangeNomBanque(texte);
}

void CTeskVd::ChangeNomAuteur(int type, char* texte)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->ChangeNomAuteur(texte);
}

void CTeskVd::ChangeNomProjet(int type, char* texte)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->ChangeNomProjet(texte);
}

void CTeskVd::ChangeNomGenre(int type, char* texte)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->ChangeNomGenre(texte);
}

void CTeskVd::ChangeNomType(int type, char* texte)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->ChangeNomType(texte);
}

void CTeskVd::ChangeNomFeeling(int type, char* texte)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->ChangeNomFeeling(texte);
}

// --- the browser's selection

int* CTeskVd::getListChampEnable(int type, int code, int* banque, int* auteur, int* typeTag, int* genre,
                                 int* feeling, int* projet)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->getListChampEnable(code, {banque, auteur, typeTag, genre, feeling, projet})
                        : nullptr;
}

int CTeskVd::RetourneNbrListePresetSelect(int type, int* banque, int* auteur, int* typeTag, int* genre,
                                          int* feeling, int* projet)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneNbrListePresetSelect({banque, auteur, typeTag, genre, feeling, projet})
                        : 0;
}

char* CTeskVd::RetourneNomPresetListSelect(int type, int i)
{
    // A copy per thread: a timer rescan may rebuild the list behind the caller's back.
    thread_local char tNom[CGestionPreset::kTailleTexte];
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    if (l == nullptr) return nullptr;
    const char* nom = l->RetourneNomPresetListSelect(i);
    std::snprintf(tNom, sizeof tNom, "%s", nom != nullptr ? nom : "");
    return tNom;
}

int CTeskVd::RetourneNumPresetListSelect(int type, int i)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneNumPresetListSelect(i) : 0;
}

int CTeskVd::RetourneIndexChampCourant(int type, int code, int numero)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneIndexChampCourant(code, numero) : 0;
}

void CTeskVd::ChangementUsine(int type, int code)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    if (l == nullptr) return;
    mTypePresetEnCours = type;
    l->ChangementUsine(code);
    if (mEditeurInactif != nullptr) mEditeurInactif->MiseAjourTableViewPreset(type);
    RafraichitType(type);
}

// --- new, deleted and duplicated presets

void CTeskVd::NouveauPreset(int type, int garderIdent)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (l == nullptr || p == nullptr) return;
    mTypePresetEnCours = type;
    InfoPreset& info = type == kTypePreset ? p->InfoPresetCourant : p->InfoPatternCourant;
    info.Stereo = 1;
    info.FreqEch = -1;
    info.NbrSampleTotal = -1;
    info.Pitch = CProgrammesDefaut::PitchReference;
    mResultatEcriture = l->NouveauPreset(garderIdent);
    RafraichitType(type);
}

void CTeskVd::EffacePreset(int type, int sousGroupe, int groupe, int position)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    if (l == nullptr) return;
    mTypePresetEnCours = type;
    l->EffacePreset(sousGroupe, groupe, position);
    RafraichitType(type);
}

void CTeskVd::EffaceBanque(int selecteur, int index)
{
    CSection section(*this);
    if (mGestionPreset == nullptr) return;
    mTypePresetEnCours = kTypePreset;
    mGestionPreset->EffaceBanque(selecteur, index);
    MiseAJourAffichePreset(1);
}

int CTeskVd::DuplicatePreset(int type, int numero)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->DuplicatePreset(numero) : -1;
}

// --- the browser's tag edits

void CTeskVd::ChangeNomChamp(int type, char* banque, char* auteur, char* typeTag, char* genre, char* feeling,
                             char* projet, char* nom, int favori, int numero)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    if (l == nullptr) return;
    mTypePresetEnCours = type;
    l->ChangeNomChamp(banque, auteur, typeTag, genre, feeling, projet, nom, favori, numero);
    // A favourite mark alone changes no menu.
    if (banque != nullptr) RafraichitType(type);
}

void CTeskVd::RenameChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                          int* feelings, int* projets, char* ancien, char* nouveau, int numero)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    if (l == nullptr) return;
    mTypePresetEnCours = type;
    l->RenameChamp(champ, {banques, auteurs, types, genres, feelings, projets}, ancien, nouveau, numero);
    RafraichitType(type);
}

void CTeskVd::EffaceChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                          int* feelings, int* projets, char* valeur, int numero)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    if (l == nullptr) return;
    mTypePresetEnCours = type;
    l->EffaceChamp(champ, {banques, auteurs, types, genres, feelings, projets}, valeur, numero);
    RafraichitType(type);
}

void CTeskVd::ChangeAllNomGroupe(int selecteur, char* nom)
{
    CSection section(*this);
    if (mGestionPreset == nullptr) return;
    mGestionPreset->ChangeAllNomGroupe(selecteur, nom);
    MiseAJourAffichePreset(1);
}

// --- banks. The library's result is kept for the editor, which asks for it once the call returns; without
// a library nothing is written or read, and the result says so.

void CTeskVd::ExportPreset(char* chemin, char* nom)
{
    CSection section(*this);
    mResultatBanque = CGestionPreset::kExportEchoue;
    if (mGestionPreset == nullptr) return;
    mTypePresetEnCours = kTypePreset;
    mResultatBanque = mGestionPreset->ExportPreset(chemin, nom, kNomTypePreset);
}

void CTeskVd::ExportBanque(char* chemin, char* nom)
{
    CSection section(*this);
    mResultatBanque = CGestionPreset::kExportEchoue;
    if (mGestionPreset == nullptr) return;
    mTypePresetEnCours = kTypePreset;
    mResultatBanque = ExporteGroupeCourant(*mGestionPreset, chemin, nom, kNomTypePreset);
}

void CTeskVd::ExportSequencer(char* chemin, char* nom)
{
    CSection section(*this);
    mResultatBanque = CGestionPreset::kExportEchoue;
    if (mGestionPattern == nullptr) return;
    mTypePresetEnCours = kTypePattern;
    mResultatBanque = ExporteGroupeCourant(*mGestionPattern, chemin, nom, kNomTypePattern);
}

void CTeskVd::ExportSelectedItem(int type, char* chemin, char* nomBanque, int code, int* banques,
                                 int* auteurs, int* types, int* genres, int* feelings, int* projets,
                                 int* numeros, int nombre)
{
    CSection section(*this);
    mResultatBanque = CGestionPreset::kExportEchoue;
    CGestionPreset* l = Librairie(type);
    if (l == nullptr) return;
    mTypePresetEnCours = type;
    mResultatBanque =
        l->ExportSelectedItem(chemin, nomBanque, type == kTypePreset ? kNomTypePreset : kNomTypePattern, code,
                              {banques, auteurs, types, genres, feelings, projets}, numeros, nombre);
}

void CTeskVd::ImportBanque(char* chemin)
{
    CSection section(*this);
    mResultatBanque = CGestionPreset::kEnteteInvalide;
    if (mGestionPreset == nullptr) return;
    mTypePresetEnCours = kTypePreset;
    mResultatBanque = Importe(*mGestionPreset, chemin, kNomTypePreset);
    MiseAJourAffichePreset(1);
}

int CTeskVd::ImportSequencer(char* chemin)
{
    CSection section(*this);
    mResultatBanque = CGestionPreset::kEnteteInvalide;
    if (mGestionPattern == nullptr) return mResultatBanque;
    mTypePresetEnCours = kTypePattern;
    mResultatBanque = Importe(*mGestionPattern, chemin, kNomTypePattern);
    // The pattern menu is refreshed whatever the import's outcome.
    MiseAJourAffichePresetSequencer(1);
    return mResultatBanque;
}

int CTeskVd::ResultatBanque()
{
    CSection section(*this);
    return mResultatBanque;
}
