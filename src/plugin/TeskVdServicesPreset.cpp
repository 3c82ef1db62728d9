// The preset services that change a library: the save of the selected memory and the current tag
// texts the next save writes. Each forwards to the library of the kind named; another kind does nothing.
#include "plugin/TeskVd.h"

#include "presets/GestionPreset.h"

namespace
{
constexpr int kTypePreset = 1;
} // namespace

int CTeskVd::EcriturePreset(int garderIdent, int type)
{
    {
        CSection section(*this);
        CGestionPreset* l = Librairie(type);
        if (l == nullptr) return 0;
        mTypePresetEnCours = type;
        mResultatEcriture = l->EcriturePreset(garderIdent, 0, 0);
        if (type == kTypePreset)
            MiseAJourAffichePreset(1);
        else
            MiseAJourAffichePresetSequencer(1);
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
