// The single listener of every widget the editor builds. Most tags are parameters and go to the plug-in
// as automated changes; the tags of table A below act in the editor; tags from 497 up name the presets
// of the group menus' sub-menus.
#include "editor/MenuOptions.h"
#include "editor/TablesMidiPanneau.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/Choix.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
constexpr int kTagPremierSousMenu = 497; // sub-menus of menu 338: 497 + s; of menu 337: 497 (g + 2) + s
constexpr int kTagPremierSousMenu337 = 2 * kTagPremierSousMenu;
constexpr int kTagSuiviBrowser = 463;
constexpr int kPremierTagLocal = 273;
constexpr int kDernierTagLocal = 489;
constexpr float kSeuil = 0.5f;
constexpr int kTypePreset = 1;
constexpr int kNiveauGroupe = 8;
constexpr int kNiveauSousGroupe = 7;
constexpr int kTous = -1;
constexpr int kCodeUsine = 11;
constexpr int kParametreModeBrowser = 348;
constexpr int kTagHelpSwitch = 412;
constexpr int kTagTexteMidi = 439;
constexpr int kTagControleurMidi = 437;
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
    {337, 339, kActionMenuPreset}, {400, 402, kActionMenuOption}, {403, 403, kActionDialogue},
    {406, 407, kActionDialogue},   {412, 412, kActionDialogue},   {437, 437, kActionMidi},
    {440, 440, kActionMidi},       {476, 481, kActionMidi},       {488, 489, kActionMidi},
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
    if (tag == kTagSuiviBrowser)
    { /* the browser view is never built here */
    }
    if (tag >= kTagPremierSousMenu)
    {
        SelectionMenuGroupe(tag, entree);
        return;
    }
    if (tag >= kPremierTagLocal && tag <= kDernierTagLocal)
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
        const int s = tag - kTagPremierSousMenu;
        const int n = Compte(mInterface->RetourneNombreGroupe(kTypePreset, kNiveauSousGroupe, kTous));
        if (s < n)
            mInterface->ChangeGroupePreset(s, mInterface->RetourneGroupeCourant(kTypePreset, kNiveauGroupe),
                                           position);
        return;
    }
    const int g = tag / kTagPremierSousMenu - 2;
    const int s = tag - (g + 2) * kTagPremierSousMenu;
    const int n = Compte(mInterface->RetourneNombreGroupe(kTypePreset, kNiveauGroupe, kTous));
    if (g >= n) return;
    const int m = Compte(mInterface->RetourneNombreSousGroupe(kTypePreset, kNiveauGroupe, g));
    if (s < m) mInterface->ChangeGroupePreset(s, g, position);
}

bool TeskVdEdit::ActionMenuPreset(int tag, int entree)
{
    // Picks of 337 and 338 are decoded against the counts and positions of the menu on screen.
    if (tag == kTagMenuGroupe337)
    {
        switch (ActionMenu337(entree))
        {
        case kUseFactory337: mInterface->ChangementUsine(kTypePreset, kCodeUsine); break;
        case kDelete337:
            FermetureDialogueOuverts();
            mAttenteEffaceGroupe = 1;
            OuvreDialogue(kDialogueDeleteBank);
            break;
        case kImportBank337:
            FermetureDialogueOuverts();
            if (OpenDialogBox(mNom, true, 0, kTypePreset) == 1)
                mInterface->ImportBanque(mNom);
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
    if (tag == kTagMenuGroupe338)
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
    const int n = std::max(
        0, mInterface->RetourneNombrePreset(kTypePreset, kNiveauSousGroupe,
                                            mInterface->RetourneGroupeCourant(kTypePreset, kNiveauSousGroupe),
                                            mInterface->RetourneGroupeCourant(kTypePreset, kNiveauGroupe)));
    if (entree >= 0 && entree < n)
        mInterface->ChangePreset(entree);
    else if (entree == n + kOuvreBrowser)
    {
        CheckMenuGroupe2();
        OpenViewPreset(kTypePreset);
        mInterface->setParameterAutomated(kParametreModeBrowser, 1.0f);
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
    if (tag == kTagOption)
    {
        if (entree == kEntreeMidi)
        {
            // The learn chord on parameter 0, which has no assignable position, clears the learn
            // position; the panel then opens with nothing selected, its two fields showing so.
            mInterface->IndiqueBoutons(kBoutonsApprentissage, 0);
            OpenCloseFenetreMIDI(1, -1);
            for (int tag : {kTagTexteMidi, kTagControleurMidi})
                MiseAjourComposantGraphique(tag, mInterface->getParameter(tag));
        }
        else if (entree == kEntreeAbout)
            OuvreDialogue(kDialogueAbout);
        CheckMenuOption();
        return true;
    }
    const std::span<const stEntree> table =
        tag == kTagDisplay ? std::span<const stEntree>(kDisplay) : std::span<const stEntree>(kMisc);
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
    constexpr int kFermeture = 403;
    constexpr int kAnnule = 406;
    constexpr int kConfirme = 407;
    constexpr int kTypePattern = 24;
    constexpr int kTagEffaceSequences = 364;
    constexpr int kAttentesNomFermeture = 7; // the new preset's name and the six information fields
    const bool relache = valeur < kSeuil;
    switch (tag)
    {
    case kFermeture:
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
            mFabrique->MiseAjourComposantGraphique(kTagHelpSwitch, 0.0f);
        }
        break;
    case kAnnule:
        if (!relache) break;
        FermetureDialogueOuverts();
        CheckMenuSequencer();
        CheckMenuGroupe2();
        break;
    case kConfirme:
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
            mInterface->EffacePreset(e.type, mInterface->RetourneGroupeCourant(e.type, kNiveauSousGroupe),
                                     mInterface->RetourneGroupeCourant(e.type, kNiveauGroupe),
                                     mInterface->RetournePresetCourant(e.type));
            FermeDialogue(kDialogueDeletePreset);
        }
        if (mAttenteEffaceGroupe)
        {
            mAttenteEffaceGroupe = 0;
            mInterface->EffaceBanque(kNiveauGroupe,
                                     mInterface->RetourneGroupeCourant(kTypePreset, kNiveauGroupe));
            FermeDialogue(kDialogueDeleteBank);
        }
        if (mAttenteEffaceSousGroupe)
        {
            mAttenteEffaceSousGroupe = 0;
            mInterface->EffaceBanque(kNiveauSousGroupe,
                                     mInterface->RetourneGroupeCourant(kTypePreset, kNiveauSousGroupe));
            FermeDialogue(kDialogueDeleteBank);
        }
        if (mAttenteEffaceSequences)
        {
            mAttenteEffaceSequences = 0;
            mInterface->setParameter(kTagEffaceSequences, 1.0f);
            FermeDialogue(kDialogueDeleteAllSeq);
        }
        if (mPanneauMidiParApprentissage > 0)
        {
            mPanneauMidiParApprentissage = 0;
            FermeDialogue(kPanneauMidi);
        }
        break;
    }
    case kTagHelpSwitch:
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
    constexpr int kMenuMidi = 440;
    constexpr int kImport = 488;
    constexpr int kExport = 489;
    if (tag == kTagControleurMidi)
    {
        if (!PrendTexte(controle) || !checkNumMIDI(mNom, kLongueurNumMidi)) return true;
        const int c = std::strcmp(mNom, kTexteAucun) == 0 ? kControleurAucun : std::atoi(mNom);
        if (c >= kControleurAucun && c <= kControleurMax)
            mInterface->setParameterAutomated(kTagControleurMidi, static_cast<float>(c));
        return true;
    }
    if (tag == kMenuMidi)
    {
        mInterface->IndiqueBoutons(kBoutonsApprentissage, entree);
        MiseAjourComposantGraphique(kTagTexteMidi, 0.0f);
        return true;
    }
    if (tag >= TablesMidiPanneau::kPremierTag && tag <= TablesMidiPanneau::kDernierTag)
    {
        const int position = TablesMidiPanneau::Position(tag, entree);
        if (position < 0) return true;
        mInterface->setMIDI_Index(position);
        MiseAjourComposantGraphique(kTagControleurMidi, mInterface->getParameter(kTagControleurMidi));
        MiseAjourComposantGraphique(kTagTexteMidi, 0.0f);
        return true;
    }
    if ((tag == kImport || tag == kExport) && controle->getValue() < kSeuil)
    {
        FermetureDialogueOuverts();
        if (OpenDialogBox(mNom, tag == kImport, 0, 0) != 1) return true;
        if (tag == kImport)
            mInterface->ImportMidiCC(mNom);
        else
            mInterface->ExportMidiCC(mNom);
    }
    return true;
}
