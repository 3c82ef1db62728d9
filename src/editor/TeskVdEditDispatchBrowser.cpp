// The dispatch of the controls on the panels this player builds but never shows: the preset browser
// window and the information panel (and the pattern menu's positions, for a menu never built). Each
// action answers true when it handled the tag; the rest go to the plug-in as automated changes.
//
// Texts: a field's text longer than the name buffer is refused; a name or tag value must pass the name
// rule below, and what reaches the library goes through the stored texts' sanitiser as well.
#include "editor/PanneauxBrowser.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "gui/Choix.h"
#include "gui/EditTexte.h"
#include "gui/FonctionsVST.h"
#include "gui/Kick.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"
#include "presets/vue/ViewPreset.h"
#include "state/IndexParametres.h"

#include <cstring>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;
using namespace PanneauxBrowser;

namespace
{
constexpr float kSeuil = 0.5f;
constexpr int kLongueurNom = 64;

// Positions of the pattern menu's entries after its n sub-group sub-menus.
enum
{
    kSave = 1,
    kOuvreProgramme = 2,
    kEfface = 4,
    kImporte = 6,
    kOuvreSelection = 8
};

bool Presse(float v)
{
    return v > kSeuil;
}

bool Relache(float v)
{
    return v < kSeuil;
}
} // namespace

bool TeskVdEdit::PrendTexteNom(CControl* controle)
{
    // Names and tag values bound for the library: taken, checked, then sanitised as the state does.
    if (!PrendTexte(controle) || !checkName(mNom, kLongueurNom)) return false;
    char propre[kLongueurNom];
    CLigneTexte::NettoieTexte(propre, mNom, sizeof propre);
    std::memcpy(mNom, propre, sizeof propre);
    return true;
}

bool TeskVdEdit::ActionPanneauxNonOuverts(int tag, CControl* controle)
{
    if (!Actif() || !controle) return false;
    const float valeur = controle->getValue();
    const int entree = static_cast<int>(valeur);
    const bool programme = mInterface->getParameter(kVUE_PRESET_SAUVE) == 1.0f;
    const int type = mViewPreset ? mViewPreset->TypeAffiche() : mTypeBrowser;
    const bool plusieurs = mBoutonsSaveAffiches[kSaveMultiple] != 0;
    auto automatise = [this](int t, float v) { mInterface->setParameterAutomated(t, v); };
    switch (tag)
    {
    case kMENU_PATTERN:
    {
        const int n = mInterface->RetourneNombreGroupe(kTypePattern, CGestionPreset::kNiveauSousGroupe, 0);
        if (entree == n + kSave)
        {
            automatise(kSAUVE_PATTERN, 0.0f);
            CheckMenuSequencer();
        }
        else if (entree == n + kOuvreProgramme || entree == n + kOuvreSelection)
        {
            OpenViewPreset(kTypePattern);
            automatise(entree == n + kOuvreProgramme ? kVUE_PRESET_SAUVE : kVUE_PRESET_BIBLIOTHEQUE, 1.0f);
        }
        else if (entree == n + kEfface)
            DemandeConfirmation(kConfirmeEffacePattern);
        else if (entree == n + kImporte)
        {
            // The path is the file selector's, already checked by the dialog; nothing else builds it.
            FermetureDialogueOuverts();
            if (OpenDialogBox(mNom, true, 0, kTypePattern) == 1)
            {
                mInterface->ImportSequencer(mNom);
                SignaleResultatBanque(true);
            }
            else
                CheckMenuSequencer();
        }
        return true;
    }
    case kSAUVE_PRESET:
        // A tag value still being typed in the name entry would be lost by the save.
        if (!Presse(valeur) || AttenteChampNom()) return true;
        if (mPanneauInfoAffiche && mInterface->RetourneUsineCourant(kTypePreset) != 0)
            mInterface->NouveauPreset(kTypePreset, 0);
        else
        {
            automatise(kSAUVE_PRESET, 1.0f);
            automatise(kSAUVE_PRESET, 0.0f);
        }
        FermePanneauInformation();
        return true;
    case kINFORMATION_PRESET:
        if (!Presse(valeur)) return true;
        if (!mPanneauInfoAffiche)
        {
            MiseAJourInfoPresets();
            OuvrePanneauInformation();
        }
        else
        {
            mInterface->NouveauPreset(kTypePreset, 0);
            FermePanneauInformation();
        }
        return true;
    case kBROWSER_PROGRAMME:
    case kSELECTION_BROWSER:
        if (tag == kBROWSER_PROGRAMME ? !Presse(valeur) : !Relache(valeur)) return true;
        OpenViewPreset(kTypePreset);
        automatise(tag == kBROWSER_PROGRAMME ? kVUE_PRESET_SAUVE : kVUE_PRESET_BIBLIOTHEQUE, 1.0f);
        return true;
    case kSAUVE_BROWSER:
        if (!Relache(valeur) || !mViewPreset) return true;
        if (programme)
        {
            const int t = type == kTypePattern ? kSAUVE_PATTERN : kSAUVE_PRESET;
            automatise(t, 1.0f);
            automatise(t, 0.0f);
            mViewPreset->InitTablePresetMajCurrent(type);
        }
        else if (plusieurs)
            mViewPreset->SaveMultiple(mChamps[0], mChamps[1], mChamps[2], mChamps[3], mChamps[4], mChamps[5],
                                      mChampEntier);
        else
            mViewPreset->SaveEditPreset(mChamps[0], mChamps[1], mChamps[2], mChamps[3], mChamps[4],
                                        mChamps[5], mChamps[kFiltreNom], mChampEntier);
        mMenusChampsRemplis = 0;
        return true;
    case kSAUVE_SOUS_BROWSER:
        if (!Relache(valeur) || !mViewPreset) return true;
        if (programme)
        {
            mInterface->NouveauPreset(type, 0);
            mViewPreset->InitTablePresetMajCurrent(type);
        }
        else
            mViewPreset->SaveAsEditPreset(mChamps[0], mChamps[1], mChamps[2], mChamps[3], mChamps[4],
                                          mChamps[5], mChamps[kFiltreNom]);
        mMenusChampsRemplis = 0;
        return true;
    case kIMPORT_BROWSER:
        if (!Relache(valeur)) return true;
        FermetureDialogueOuverts();
        if (OpenDialogBox(mNom, true, 0, type) == 1)
        {
            mInterface->ImportBanque(mNom);
            if (mViewPreset) mViewPreset->InitTablePresetMajCurrent(type);
            mMenusChampsRemplis = 0;
            UpdateMenuField(type);
            SignaleResultatBanque(true);
        }
        return true;
    case kFERME_BROWSER:
        if (!Relache(valeur) || !mBrowserOuvert) return true;
        FermeBrowser();
        mDialogueOuvert = 0;
        mToutRafraichir.store(1);
        return true;
    case kTEXTE_CHAMP_PREMIER:
        if (PrendTexteNom(controle)) mInterface->ChangeNomPreset(kTypePreset, mNom);
        return true;
    case kFAVORI:
    case kNON_AIME:
    {
        if (!mViewPreset) return true;
        const int marque = valeur < kSeuil ? 0 : (tag == kFAVORI ? 1 : -1);
        if (plusieurs)
            mViewPreset->MakeFavoriMultiple(marque);
        else
            mViewPreset->MakeFavori(marque);
        if (marque != 0) MiseAjourComposantGraphique(tag == kFAVORI ? kNON_AIME : kFAVORI, 0.0f);
        return true;
    }
    case kTEXTE_TAG_BANQUE:
    case kTEXTE_TAG_AUTEUR:
        if (PrendTexteNom(controle) && mInterface->RetourneUsineCourant(kTypePreset) == 0)
        {
            if (tag == kTEXTE_TAG_BANQUE)
                mInterface->ChangeNomBanque(kTypePreset, mNom);
            else
                mInterface->ChangeNomAuteur(kTypePreset, mNom);
        }
        return true;
    case kTEXTE_TAG_GENRE:
    case kTEXTE_TAG_TYPE:
    case kTEXTE_TAG_FEELING:
    case kTEXTE_TAG_PROJET:
        if (!PrendTexteNom(controle)) return true;
        if (tag == kTEXTE_TAG_GENRE) mInterface->ChangeNomGenre(kTypePreset, mNom);
        if (tag == kTEXTE_TAG_TYPE) mInterface->ChangeNomType(kTypePreset, mNom);
        if (tag == kTEXTE_TAG_FEELING) mInterface->ChangeNomFeeling(kTypePreset, mNom);
        if (tag == kTEXTE_TAG_PROJET) mInterface->ChangeNomProjet(kTypePreset, mNom);
        return true;
    case kTEXTE_NOM_BROWSER:
        if (!PrendTexteNom(controle)) return true;
        if (programme)
            mInterface->ChangeNomPreset(type, mNom);
        else
            std::memcpy(mChamps[kFiltreNom], mNom, kTailleChamp);
        return true;
    case kVUE_BROWSER:
        if (mViewPreset) mViewPreset->SuiviValueChanged();
        automatise(tag, valeur);
        return true;
    case kBIBLIOTHEQUE_PRESETS:
    case kBIBLIOTHEQUE_PATTERNS:
        if (Presse(valeur)) OpenViewPreset(tag == kBIBLIOTHEQUE_PRESETS ? kTypePreset : kTypePattern);
        return true;
    // the full instrument's panels: modulation menus and LED panels (TeskVdEditPanneauModulation.cpp),
    // then the space, module, arpeggio, curve-sequencer and zoom panels (TeskVdEditPanneauxSequenceur.cpp)
    default:
        return ActionChampBrowser(tag, controle) || ActionPanneauxComplets(tag, controle) ||
               ActionPanneauxSequenceur(tag, controle);
    }
}

static_assert(kPremiereAttenteMultiple + kNbrChampsTag == TeskVdEdit::kNbrAttentesNom);

bool TeskVdEdit::DemandeNom(int attente)
{
    // A name entry never built never opens, so nothing may wait for its text.
    stDialogue& d = mDialogues[kDialogueEditNom];
    if (d.affiche || !d.conteneur) return false;
    OuvreDialogue(kDialogueEditNom);
    mAttentesNom[attente] = 1;
    return true;
}

bool TeskVdEdit::AttenteChampNom() const
{
    for (int c = 0; c < kNbrChampsTag; ++c)
        if (mAttentesNom[kPremiereAttenteChamp + c]) return true;
    return false;
}

bool TeskVdEdit::ActionChampBrowser(int tag, CControl* controle)
{
    const int entree = static_cast<int>(controle->getValue());
    for (int c = 0; c < kNbrChampsTag; ++c)
    {
        const stChamp& champ = kChamps[c];
        if (tag != champ.tagInfo && tag != champ.tagBrowser) continue;
        if (entree < 0) return true; // no entry chosen
        if (tag == champ.tagInfo)
        {
            mTypeBrowser = kTypePreset;
            // The last entry asks for a new value through the name-entry dialog.
            if (mInterface->RetourneNbrListeChamp(kTypePreset, champ.code) > entree)
                mInterface->setParameterAutomated(tag, static_cast<float>(entree));
            else if (DemandeNom(kPremiereAttenteChamp + c) && mEditNom)
                mEditNom->setText("-");
            return true;
        }
        const int type = mViewPreset ? mViewPreset->TypeAffiche() : mTypeBrowser;
        if (mInterface->getParameter(kVUE_PRESET_SAUVE) == 1.0f)
        {
            const int t = type == kTypePattern ? champ.parametrePattern : champ.parametrePreset;
            if (mInterface->RetourneNbrListeChamp(type, champ.code) > entree)
                mInterface->setParameterAutomated(t, static_cast<float>(entree));
            else
                DemandeNom(kPremiereAttenteChamp + c);
            return true;
        }
        auto* menu = dynamic_cast<CChoix*>(controle);
        if (!menu || !mViewPreset) return true;
        if (menu->getNbEntries() - 1 <= entree)
        {
            DemandeNom(kPremiereAttenteMultiple + c);
            return true;
        }
        const char* valeur = mViewPreset->GetNomChamp(champ.code, entree);
        char propre[kTailleChamp];
        CLigneTexte::NettoieTexte(propre, valeur ? valeur : "", sizeof propre);
        std::memcpy(mChamps[champ.filtre], propre, sizeof propre);
        menu->setCurrent(entree, true);
        menu->SetOtherString(0, "Multiple");
        return true;
    }
    return false;
}
