// The single listener of every widget the editor builds. Most tags are parameters and go to the plug-in
// as automated changes; the tags of table A below act in the editor; tags from 497 up name the presets
// of the group menus' sub-menus.
#include "editor/MenuOptions.h"
#include "editor/TablesMidiPanneau.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/Choix.h"
#include "gui/FonctionsVST.h"
#include "presets/GestionPreset.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
constexpr int kTagPremierSousMenu337 = 2 * kSOUS_MENU_GROUPE_PREMIER;
constexpr float kSeuil = 0.5f;
constexpr int kTous = -1;
constexpr int kBoutonsApprentissage = 160; // Command + Control: the learn chord
constexpr int kControleurAucun = -1;
constexpr int kControleurMax = 127;
constexpr const char* kTexteAucun = "None";
constexpr int kLongueurNumMidi = 64;

// Positions of menu 339's actions after its presets (none is offered by the player's menu).
enum
{
    kOuvreBrowser = 1,
    kExportPreset = 3,
    kEffacePreset = 5
};

// Table A: the tags of 273 to 489 that act in the editor, by kind of action.
enum eAction
{
    kActionMenuPreset,
    kActionMenuOption,
    kActionDialogue,
    kActionMidi
};
struct stLigneA
{
    int premier;
    int dernier;
    eAction action;
};
constexpr stLigneA kTableA[] = {
    {kMENU_GROUPE_PRESET, kMENU_PRESET, kActionMenuPreset},
    {kMENU_OPTIONS, kMENU_DISPLAY, kActionMenuOption},
    {kFERMETURE, kFERMETURE, kActionDialogue},
    {kANNULE, kCONFIRME, kActionDialogue},
    {kSWITCH_AIDE, kSWITCH_AIDE, kActionDialogue},
    {kCONTROLEUR_MIDI_SELECTION, kCONTROLEUR_MIDI_SELECTION, kActionMidi},
    {kMENU_MIDI, kMENU_MIDI, kActionMidi},
    {kMENU_MIDI_CATEGORIE_PREMIER, kMENU_MIDI_CATEGORIE_DERNIER, kActionMidi},
    {kIMPORT_MIDI, kEXPORT_MIDI, kActionMidi},
};

int Compte(int n)
{
    return n == 0 ? 1 : (n < 0 ? 0 : n);
}
} // namespace

void TeskVdEdit::valueChanged(CControl* controle)
{
    if (!Actif() || !controle || !SurFilGui()) return;
    const int tag = controle->getTag();
    const float valeur = controle->getValue();
    const int entree = static_cast<int>(valeur);
    if (tag >= kSOUS_MENU_GROUPE_PREMIER)
    {
        SelectionMenuGroupe(tag, entree);
        return;
    }
    if (tag >= kMENU_SOURCE1 && tag <= kEXPORT_MIDI)
    {
        for (const stLigneA& l : kTableA)
        {
            if (tag < l.premier || tag > l.dernier) continue;
            switch (l.action)
            {
            case kActionMenuPreset: ActionMenuPreset(tag, entree); break;
            case kActionMenuOption: ActionMenuOption(tag, entree); break;
            case kActionDialogue: ActionDialogue(tag, valeur); break;
            case kActionMidi: ActionMidi(tag, entree, controle); break;
            }
            return;
        }
        if (ActionPanneauxNonOuverts(tag, controle)) return;
    }
    if (tag < 0) return;
    mInterface->setParameterAutomated(tag, valeur);
}

void TeskVdEdit::SelectionMenuGroupe(int tag, int position)
{
    if (!Actif()) return;
    if (tag < kTagPremierSousMenu337)
    {
        const int s = tag - kSOUS_MENU_GROUPE_PREMIER;
        const int n =
            Compte(mInterface->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauSousGroupe, kTous));
        if (s < n)
            mInterface->ChangeGroupePreset(
                s, mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe), position);
        return;
    }
    const int g = tag / kSOUS_MENU_GROUPE_PREMIER - 2;
    const int s = tag - (g + 2) * kSOUS_MENU_GROUPE_PREMIER;
    const int n = Compte(mInterface->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, kTous));
    if (g >= n) return;
    const int m = Compte(mInterface->RetourneNombreSousGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, g));
    if (s < m) mInterface->ChangeGroupePreset(s, g, position);
}

bool TeskVdEdit::ActionMenuPreset(int tag, int entree)
{
    // Picks of 337 and 338 are decoded against the counts and positions of the menu on screen.
    if (tag == kMENU_GROUPE_PRESET)
    {
        switch (ActionMenu337(entree))
        {
        case kUseFactory337: mInterface->ChangementUsine(kTypePreset, CGestionPreset::kFiltreUsine); break;
        case kDelete337:
            FermetureDialogueOuverts();
            mAttenteEffaceGroupe = 1;
            OuvreDialogue(kDialogueDeleteBank);
            break;
        case kImportBank337:
            FermetureDialogueOuverts();
            if (OpenDialogBox(mNom, true, 0, kTypePreset) == 1)
            {
                mInterface->ImportBanque(mNom);
                SignaleResultatBanque(true);
            }
            else
                CheckMenuGroupe2();
            break;
        case kExportBank337: ExportFichier(true); break;
        case kMoreSounds337:
            OuvrirWebPage(kPageSons);
            CheckMenuGroupe2();
            break;
        // "Rename ..." asks for the rename dialog, which this panel does not build.
        default: break;
        }
        return true;
    }
    if (tag == kMENU_SOUS_GROUPE_PRESET)
    {
        if (ActionMenu338(entree) == kDelete338)
        {
            FermetureDialogueOuverts();
            mAttenteEffaceSousGroupe = 1;
            OuvreDialogue(kDialogueDeleteBank);
        }
        return true;
    }
    // A negative count (no sub-group, "No Presets available" shown) counts as none: its only entry
    // then acts as nothing rather than as a position past the presets.
    const int n =
        std::max(0, mInterface->RetourneNombrePreset(
                        kTypePreset, CGestionPreset::kNiveauSousGroupe,
                        mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe),
                        mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe)));
    if (entree >= 0 && entree < n)
        mInterface->ChangePreset(entree);
    else if (entree == n + kOuvreBrowser)
    {
        CheckMenuGroupe2();
        OpenViewPreset(kTypePreset);
        mInterface->setParameterAutomated(kVUE_PRESET_BIBLIOTHEQUE, 1.0f);
    }
    else if (entree == n + kExportPreset)
        ExportFichier(false);
    else if (entree == n + kEffacePreset)
        // The delete-preset confirmation is not built here: no deletion is left pending.
        FermetureDialogueOuverts();
    return true;
}

void TeskVdEdit::ReglageOption(int index, float valeur)
{
    // The option is set as the editor's own change, then the mark goes back to a host-side call.
    mInterface->SetProgramEnCours(0);
    mInterface->setParameter(index, valeur);
    mInterface->SetProgramEnCours(1);
}

bool TeskVdEdit::ActionMenuOption(int tag, int entree)
{
    using namespace MenuOptions;
    if (tag == kMENU_OPTIONS)
    {
        if (entree == kEntreeMidi)
        {
            // The learn chord on parameter 0, which has no assignable position, clears the learn
            // position; the panel then opens with nothing selected, its two fields showing so.
            mInterface->IndiqueBoutons(kBoutonsApprentissage, 0);
            OpenCloseFenetreMIDI(1, -1);
            for (int tag : {kTEXTE_PARAMETRE_MIDI_SELECTION, kCONTROLEUR_MIDI_SELECTION})
                MiseAjourComposantGraphique(tag, mInterface->getParameter(tag));
        }
        else if (entree == kEntreeAbout)
            OuvreDialogue(kDialogueAbout);
        CheckMenuOption();
        return true;
    }
    const std::span<const stEntree> table =
        tag == kMENU_DISPLAY ? std::span<const stEntree>(kDisplay) : std::span<const stEntree>(kMisc);
    if (entree < 0 || entree >= static_cast<int>(table.size())) return true;
    const stEntree& e = table[static_cast<std::size_t>(entree)];
    switch (e.action)
    {
    case kBascule:
        ReglageOption(e.parametre, mInterface->getParameter(e.parametre) < kSeuil ? 1.0f : 0.0f);
        break;
    case kValeur: ReglageOption(e.parametre, e.valeur); break;
    case kDefaut: mInterface->MiseAJourTableValeurDefaut(1); break;
    case kRien: break;
    }
    CheckMenuOption();
    return true;
}

bool TeskVdEdit::ActionDialogue(int tag, float valeur)
{
    constexpr int kAttentesNomFermeture = 7; // the new preset's name and the six information fields
    const bool relache = valeur < kSeuil;
    switch (tag)
    {
    case kFERMETURE:
        if (!relache) break;
        if (mDialogues[kDialogueEditNom].affiche)
        {
            for (int i = 0; i < kAttentesNomFermeture; ++i)
                mAttentesNom[i] = 0;
            FermeDialogue(kDialogueEditNom);
        }
        FermeDialogue(kPanneauMidi);
        FermePanneauInformation();
        FermeDialogue(kDialogueAbout);
        FermeZoomSeq();
        if (mDialogues[kDialogueHelp].affiche)
        {
            FermeDialogue(kDialogueHelp);
            mFabrique->MiseAjourComposantGraphique(kSWITCH_AIDE, 0.0f);
        }
        break;
    case kANNULE:
        if (!relache) break;
        FermetureDialogueOuverts();
        CheckMenuSequencer();
        CheckMenuGroupe2();
        break;
    case kCONFIRME:
    {
        if (!relache) break;
        // Each pending action runs once, in this order, and closes the dialog that asked for it.
        struct stEffacePreset
        {
            int* attente;
            int type;
        };
        for (const stEffacePreset& e : {stEffacePreset{&mAttenteEffacePreset, kTypePreset},
                                        stEffacePreset{&mAttenteEffacePattern, kTypePattern}})
        {
            if (!*e.attente) continue;
            *e.attente = 0;
            mInterface->EffacePreset(
                e.type, mInterface->RetourneGroupeCourant(e.type, CGestionPreset::kNiveauSousGroupe),
                mInterface->RetourneGroupeCourant(e.type, CGestionPreset::kNiveauGroupe),
                mInterface->RetournePresetCourant(e.type));
            FermeDialogue(kDialogueDeletePreset);
        }
        if (mAttenteEffaceGroupe)
        {
            mAttenteEffaceGroupe = 0;
            mInterface->EffaceBanque(
                CGestionPreset::kNiveauGroupe,
                mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe));
            FermeDialogue(kDialogueDeleteBank);
        }
        if (mAttenteEffaceSousGroupe)
        {
            mAttenteEffaceSousGroupe = 0;
            mInterface->EffaceBanque(
                CGestionPreset::kNiveauSousGroupe,
                mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe));
            FermeDialogue(kDialogueDeleteBank);
        }
        if (mAttenteEffaceSequences)
        {
            mAttenteEffaceSequences = 0;
            mInterface->setParameter(kSEQ_ANNULE1, 1.0f);
            FermeDialogue(kDialogueDeleteAllSeq);
        }
        if (mPanneauMidiParApprentissage > 0)
        {
            mPanneauMidiParApprentissage = 0;
            FermeDialogue(kPanneauMidi);
        }
        break;
    }
    case kSWITCH_AIDE:
        if (valeur > kSeuil)
        {
            FermetureDialogueOuverts();
            OuvreDialogue(kDialogueHelp);
        }
        else
            FermeDialogue(kDialogueHelp);
        break;
    default: return false;
    }
    return true;
}

bool TeskVdEdit::ActionMidi(int tag, int entree, CControl* controle)
{
    if (tag == kCONTROLEUR_MIDI_SELECTION)
    {
        if (!PrendTexte(controle) || !checkNumMIDI(mNom, kLongueurNumMidi)) return true;
        const int c = std::strcmp(mNom, kTexteAucun) == 0 ? kControleurAucun : std::atoi(mNom);
        if (c >= kControleurAucun && c <= kControleurMax)
            mInterface->setParameterAutomated(kCONTROLEUR_MIDI_SELECTION, static_cast<float>(c));
        return true;
    }
    if (tag == kMENU_MIDI)
    {
        mInterface->IndiqueBoutons(kBoutonsApprentissage, entree);
        MiseAjourComposantGraphique(kTEXTE_PARAMETRE_MIDI_SELECTION, 0.0f);
        return true;
    }
    if (tag >= kMENU_MIDI_CATEGORIE_PREMIER && tag <= kMENU_MIDI_CATEGORIE_DERNIER)
    {
        const int position = TablesMidiPanneau::Position(tag, entree);
        if (position < 0) return true;
        mInterface->setMIDI_Index(position);
        MiseAjourComposantGraphique(kCONTROLEUR_MIDI_SELECTION,
                                    mInterface->getParameter(kCONTROLEUR_MIDI_SELECTION));
        MiseAjourComposantGraphique(kTEXTE_PARAMETRE_MIDI_SELECTION, 0.0f);
        return true;
    }
    if ((tag == kIMPORT_MIDI || tag == kEXPORT_MIDI) && controle->getValue() < kSeuil)
    {
        FermetureDialogueOuverts();
        if (OpenDialogBox(mNom, tag == kIMPORT_MIDI, 0, 0) != 1) return true;
        if (tag == kIMPORT_MIDI)
            mInterface->ImportMidiCC(mNom);
        else
            mInterface->ExportMidiCC(mNom);
    }
    return true;
}
