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
#include "gui/Kick.h"
#include "presets/LigneTexte.h"
#include "presets/vue/ViewPreset.h"

#include <cstring>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;
using namespace PanneauxBrowser;

namespace
{
constexpr float kSeuil = 0.5f;
constexpr int kTypePreset = 1;
constexpr int kTypePattern = 24;
constexpr int kNiveauSousGroupe = 7;
constexpr int kParametreModeProgramme = 347;
constexpr int kParametreModeSelection = 348;
constexpr int kTagSauvePreset = 343;
constexpr int kTagSauvePattern = 351;
constexpr int kLongueurNom = 64;

enum : int
{
    kTagMenuSequenceur = 340,
    kTagSauve = 343,
    kTagInformation = 344,
    kTagBrowserProgramme = 346,
    kTagSaveBrowser = 352,
    kTagSaveAsBrowser = 353,
    kTagImport = 354,
    kTagFermeBrowser = 355,
    kTagNomProgramme = 356,
    kTagFavori = 368,
    kTagNonAime = 369,
    kTagChampBanque = 371,
    kTagChampAuteur = 372,
    kTagChampGenre = 373,
    kTagChampType = 374,
    kTagChampFeeling = 375,
    kTagChampProjet = 377,
    kTagNomBrowserChamp = 387,
    kTagVueBrowser = 463,
    kTagBrowserSelection = 464,
    kTagKindPresets = 465,
    kTagKindPatterns = 466
};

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
    const bool programme = mInterface->getParameter(kParametreModeProgramme) == 1.0f;
    const int type = mViewPreset ? mViewPreset->TypeAffiche() : mTypeBrowser;
    const bool plusieurs = mBoutonsSaveAffiches[kSaveMultiple] != 0;
    auto automatise = [this](int t, float v) { mInterface->setParameterAutomated(t, v); };
    switch (tag)
    {
    case kTagMenuSequenceur:
    {
        const int n = mInterface->RetourneNombreGroupe(kTypePattern, kNiveauSousGroupe, 0);
        if (entree == n + kSave)
        {
            automatise(kTagSauvePattern, 0.0f);
            CheckMenuSequencer();
        }
        else if (entree == n + kOuvreProgramme || entree == n + kOuvreSelection)
        {
            OpenViewPreset(kTypePattern);
            automatise(entree == n + kOuvreProgramme ? kParametreModeProgramme : kParametreModeSelection,
                       1.0f);
        }
        else if (entree == n + kEfface)
            DemandeConfirmation(kConfirmeEffacePattern);
        else if (entree == n + kImporte)
        {
            // The path is the file selector's, already checked by the dialog; nothing else builds it.
            FermetureDialogueOuverts();
            if (OpenDialogBox(mNom, true, 0, kTypePattern) == 1)
                mInterface->ImportSequencer(mNom);
            else
                CheckMenuSequencer();
        }
        return true;
    }
    case kTagSauve:
        // A tag value still being typed in the name entry would be lost by the save.
        if (!Presse(valeur) || AttenteChampNom()) return true;
        if (mPanneauInfoAffiche && mInterface->RetourneUsineCourant(kTypePreset) != 0)
            mInterface->NouveauPreset(kTypePreset, 0);
        else
        {
            automatise(kTagSauvePreset, 1.0f);
            automatise(kTagSauvePreset, 0.0f);
        }
        FermePanneauInformation();
        return true;
    case kTagInformation:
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
    case kTagBrowserProgramme:
    case kTagBrowserSelection:
        if (tag == kTagBrowserProgramme ? !Presse(valeur) : !Relache(valeur)) return true;
        OpenViewPreset(kTypePreset);
        automatise(tag == kTagBrowserProgramme ? kParametreModeProgramme : kParametreModeSelection, 1.0f);
        return true;
    case kTagSaveBrowser:
        if (!Relache(valeur) || !mViewPreset) return true;
        if (programme)
        {
            const int t = type == kTypePattern ? kTagSauvePattern : kTagSauvePreset;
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
    case kTagSaveAsBrowser:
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
    case kTagImport:
        if (!Relache(valeur)) return true;
        FermetureDialogueOuverts();
        if (OpenDialogBox(mNom, true, 0, type) == 1)
        {
            mInterface->ImportBanque(mNom);
            if (mViewPreset) mViewPreset->InitTablePresetMajCurrent(type);
            mMenusChampsRemplis = 0;
            UpdateMenuField(type);
        }
        return true;
    case kTagFermeBrowser:
        if (!Relache(valeur) || !mBrowserOuvert) return true;
        FermeBrowser();
        mDialogueOuvert = 0;
        mToutRafraichir.store(1);
        return true;
    case kTagNomProgramme:
        if (PrendTexteNom(controle)) mInterface->ChangeNomPreset(kTypePreset, mNom);
        return true;
    case kTagFavori:
    case kTagNonAime:
    {
        if (!mViewPreset) return true;
        const int marque = valeur < kSeuil ? 0 : (tag == kTagFavori ? 1 : -1);
        if (plusieurs)
            mViewPreset->MakeFavoriMultiple(marque);
        else
            mViewPreset->MakeFavori(marque);
        if (marque != 0) MiseAjourComposantGraphique(tag == kTagFavori ? kTagNonAime : kTagFavori, 0.0f);
        return true;
    }
    case kTagChampBanque:
    case kTagChampAuteur:
        if (PrendTexteNom(controle) && mInterface->RetourneUsineCourant(kTypePreset) == 0)
        {
            if (tag == kTagChampBanque)
                mInterface->ChangeNomBanque(kTypePreset, mNom);
            else
                mInterface->ChangeNomAuteur(kTypePreset, mNom);
        }
        return true;
    case kTagChampGenre:
    case kTagChampType:
    case kTagChampFeeling:
    case kTagChampProjet:
        if (!PrendTexteNom(controle)) return true;
        if (tag == kTagChampGenre) mInterface->ChangeNomGenre(kTypePreset, mNom);
        if (tag == kTagChampType) mInterface->ChangeNomType(kTypePreset, mNom);
        if (tag == kTagChampFeeling) mInterface->ChangeNomFeeling(kTypePreset, mNom);
        if (tag == kTagChampProjet) mInterface->ChangeNomProjet(kTypePreset, mNom);
        return true;
    case kTagNomBrowserChamp:
        if (!PrendTexteNom(controle)) return true;
        if (programme)
            mInterface->ChangeNomPreset(type, mNom);
        else
            std::memcpy(mChamps[kFiltreNom], mNom, kTailleChamp);
        return true;
    case kTagVueBrowser:
        if (mViewPreset) mViewPreset->SuiviValueChanged();
        automatise(tag, valeur);
        return true;
    case kTagKindPresets:
    case kTagKindPatterns:
        if (Presse(valeur)) OpenViewPreset(tag == kTagKindPresets ? kTypePreset : kTypePattern);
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
        if (mInterface->getParameter(kParametreModeProgramme) == 1.0f)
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
