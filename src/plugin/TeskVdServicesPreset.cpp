// The preset services of the editor: the save of the selected memory, the current tag texts the next
// save writes, the browser's selection and its filters, new, deleted and duplicated presets. Each
// forwards to the library of the kind named; another kind answers 0, null or nothing.
#include "plugin/TeskVd.h"

#include "editor/TeskVdEdit.h"
#include "presets/GestionPreset.h"
#include "state/ProgrammesDefaut.h"

#include <cstdio>

namespace
{
constexpr int kTypePreset = 1;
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
    if (type == kTypePreset)
        MiseAJourAffichePreset(1);
    else
        MiseAJourAffichePresetSequencer(1);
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
