// The editor's dialogs: panels inside its own frame, each a container with a background bitmap and a few
// widgets. open builds them detached; opening one attaches its container on top of the player panel,
// closing detaches it again (the container lives until the editor closes). Each dialog has a shown flag;
// the confirmations keep the pending action their confirm button performs; the dialog-open flag says
// whether any dialog is shown.
//
// Every dialog is centred horizontally over the background and sits at its own fixed height; neither
// depends on the GUI size. Push buttons never answer the value pop-up's hit test.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/EditTexte.h"
#include "gui/GestionBitMap.h"
#include "state/IndexParametres.h"

#include <span>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
constexpr int kSansPopUp = 0; // push buttons never report their tag to the value pop-up
// The name entry's pending flags that a close clears first: the new preset's name and the six
// information fields.
constexpr int kAttentesNomPremieres = 7;

enum eGenre
{
    kBouton,
    kTexte,
    kSaisie
};
struct stWidget
{
    eGenre genre;
    int tag;
    int x;
    int y;
    int descripteur;
};
struct stModele
{
    int bitmap;
    int haut;
    std::span<const stWidget> widgets;
};

constexpr stWidget kHelp[] = {{kBouton, kFERMETURE, 30, 10, 2}};
constexpr stWidget kAbout[] = {{kBouton, kFERMETURE, 30, 10, 2}, {kTexte, kTEXTE_VERSION, 150, 40, 3}};
constexpr stWidget kConfirmation[] = {{kBouton, kCONFIRME, 96, 91, 3}, {kBouton, kANNULE, 303, 91, 4}};
constexpr stWidget kNouveauPreset[] = {{kBouton, kCHOIX1, 96, 91, 3},
                                       {kBouton, kCHOIX2, 303, 91, 3},
                                       {kBouton, kANNULE, 201, 141, 4},
                                       {kSaisie, kNOM_NOUVEAU_PRESET, 160, 115, 6}};
constexpr stWidget kEditNom[] = {
    {kSaisie, kSAISIE_NOM, 10, 10, 4}, {kBouton, kCONFIRME, 145, 5, 3}, {kBouton, kANNULE, 215, 5, 4}};
// No confirm button: the rename runs when the text is ended with Return.
constexpr stWidget kEditRename[] = {{kSaisie, kSAISIE_NOM, 10, 10, 4}, {kBouton, kANNULE, 200, 5, 4}};

// By dialog number.
constexpr stModele kModeles[TeskVdEdit::kNbrDialogues] = {
    {8016, 20, kHelp},           {8017, 20, kAbout},
    {8006, 100, kConfirmation},  {0, 0, {}},
    {8006, 100, kConfirmation},  {8006, 100, kConfirmation},
    {8002, 100, kNouveauPreset}, {8003, 300, kEditNom},
    {8003, 300, kEditRename},
};
constexpr int kIdFond = 40000;
} // namespace

int TeskVdEdit::PositionDialogue(int largeurFond, int largeurDialogue)
{
    return static_cast<int>(largeurFond / 2.0 - largeurDialogue / 2);
}

CViewContainer* TeskVdEdit::ConstructionDialogue(int numero)
{
    const stModele& m = kModeles[numero];
    CBitmap* fond = CGestionBitMap::getBitmap(m.bitmap, 0, 0);
    CBitmap* fondEditeur = CGestionBitMap::getBitmap(kIdFond, 0, 0);
    if (!fond || !fondEditeur || !mFabrique) return nullptr;
    const int largeur = static_cast<int>(fond->getWidth());
    const int x = PositionDialogue(static_cast<int>(fondEditeur->getWidth()), largeur);
    auto* conteneur = new CViewContainer(CRect(x, m.haut, x + fond->getWidth(), m.haut + fond->getHeight()));
    conteneur->setBackground(fond);
    for (const stWidget& w : m.widgets)
    {
        switch (w.genre)
        {
        case kBouton:
            mFabrique->InitKick(w.x, w.y, kSansPopUp, w.tag, w.descripteur, x, m.haut, this, conteneur);
            break;
        case kTexte: mFabrique->InitAfficheTexte(w.x, w.y, w.tag, w.descripteur, this, conteneur); break;
        case kSaisie:
        {
            CEditTexte* champ = mFabrique->InitEditTexte(w.x, w.y, w.tag, w.descripteur, this, conteneur);
            if (numero == kDialogueEditNom) mEditNom = champ;
            break;
        }
        }
    }
    mDialogues[numero] = {conteneur, 0};
    return conteneur;
}

void TeskVdEdit::ConstructionHelp()
{
    ConstructionDialogue(kDialogueHelp);
}

void TeskVdEdit::ConstructionAbout()
{
    ConstructionDialogue(kDialogueAbout);
}

void TeskVdEdit::ConstructionConfirmationDeleteBank()
{
    ConstructionDialogue(kDialogueDeleteBank);
    mAttenteEffaceGroupe = mAttenteEffaceSousGroupe = 0;
}

void TeskVdEdit::ConstructionConfirmationDeleteAllSeq()
{
    ConstructionDialogue(kDialogueDeleteAllSeq);
    mAttenteEffaceSequences = 0;
}

void TeskVdEdit::ConstructionConfirmationDeletePreset()
{
    ConstructionDialogue(kDialogueDeletePreset);
    mAttenteEffacePreset = mAttenteEffacePattern = 0;
}

void TeskVdEdit::ConstructionChoixInitNouveauPreset()
{
    ConstructionDialogue(kDialogueChoixNouveauPreset);
    mAttenteNouveauPreset = 0;
}

void TeskVdEdit::ConstructionEditNom()
{
    ConstructionDialogue(kDialogueEditNom);
    for (int& attente : mAttentesNom)
        attente = 0;
}

void TeskVdEdit::ConstructionEditRename()
{
    ConstructionDialogue(kDialogueEditRename);
    mAttenteRenommeGroupe = mAttenteRenommeSousGroupe = 0;
}

void TeskVdEdit::EffaceAttentes()
{
    mAttenteEffacePreset = mAttenteEffacePattern = mAttenteEffaceSequences = mAttenteNouveauPreset = 0;
    for (int& attente : mAttentesNom)
        attente = 0;
    mAttenteRenommeGroupe = mAttenteRenommeSousGroupe = 0;
    mAttenteEffaceGroupe = mAttenteEffaceSousGroupe = 0;
    mEditNom = nullptr;
}

CViewContainer* TeskVdEdit::Dialogue(int numero) const
{
    return numero >= 0 && numero < kNbrDialogues ? mDialogues[numero].conteneur : nullptr;
}

int TeskVdEdit::DialogueAffiche(int numero) const
{
    return numero >= 0 && numero < kNbrDialogues ? mDialogues[numero].affiche : 0;
}

void TeskVdEdit::OuvreDialogue(int numero)
{
    if (!Actif() || !frame || numero < 0 || numero >= kNbrDialogues) return;
    stDialogue& d = mDialogues[numero];
    if (d.affiche || !d.conteneur) return;
    d.affiche = 1;
    mDialogueOuvert = 1;
    frame->addView(d.conteneur);
    frame->setDirty(true);
}

void TeskVdEdit::FermeDialogue(int numero)
{
    if (!frame || numero < 0 || numero >= kNbrDialogues) return;
    stDialogue& d = mDialogues[numero];
    if (d.affiche && d.conteneur)
    {
        frame->removeView(d.conteneur, false);
        frame->setDirty(true);
    }
    d.affiche = 0;
    // The flag says whether any dialog is still shown, so that closing one of two leaves it set.
    mDialogueOuvert = 0;
    for (const stDialogue& autre : mDialogues)
        if (autre.affiche) mDialogueOuvert = 1;
}

void TeskVdEdit::DemandeConfirmation(int action)
{
    if (!Actif()) return;
    FermetureDialogueOuverts();
    struct stDemande
    {
        int* attente;
        int dialogue;
    };
    const stDemande demandes[] = {
        {&mAttenteEffacePreset, kDialogueDeletePreset},    {&mAttenteEffacePattern, kDialogueDeletePreset},
        {&mAttenteEffaceGroupe, kDialogueDeleteBank},      {&mAttenteEffaceSousGroupe, kDialogueDeleteBank},
        {&mAttenteEffaceSequences, kDialogueDeleteAllSeq},
    };
    if (action < 0 || action >= static_cast<int>(std::size(demandes))) return;
    // A confirmation never built never opens, so nothing may wait for its button.
    if (!mDialogues[demandes[action].dialogue].conteneur) return;
    *demandes[action].attente = 1;
    OuvreDialogue(demandes[action].dialogue);
}

void TeskVdEdit::FermetureDialogueOuverts()
{
    if (!Actif()) return;
    for (int i = 0; i < kAttentesNomPremieres; ++i)
        mAttentesNom[i] = 0;
    // An open name entry or rename dialog is closed alone; the next request closes the rest.
    if (mDialogues[kDialogueEditNom].affiche)
    {
        FermeDialogue(kDialogueEditNom);
        return;
    }
    mAttenteRenommeGroupe = mAttenteRenommeSousGroupe = 0;
    if (mDialogues[kDialogueEditRename].affiche)
    {
        FermeDialogue(kDialogueEditRename);
        return;
    }
    mAttenteEffacePreset = mAttenteEffacePattern = 0;
    mAttenteEffaceGroupe = mAttenteEffaceSousGroupe = 0;
    mAttenteEffaceSequences = 0;
    mAttenteNouveauPreset = 0;
    enum eSuite
    {
        kRien,
        kMenusGroupe,
        kMenuOptions,
        kHelpSwitch,
        kApprentissage
    };
    struct stFermeture
    {
        int dialogue;
        eSuite suite;
    };
    constexpr int kInformation = kNbrDialogues;
    constexpr stFermeture kOrdre[] = {
        {kDialogueDeleteBank, kMenusGroupe},   {kDialogueDeleteAllSeq, kRien},
        {kDialogueDeletePreset, kMenusGroupe}, {kDialogueChoixNouveauPreset, kMenusGroupe},
        {kInformation, kMenusGroupe},          {kDialogueAbout, kMenuOptions},
        {kDialogueHelp, kHelpSwitch},          {kPanneauMidi, kApprentissage},
    };
    FermeZoomSeq();
    for (const stFermeture& f : kOrdre)
    {
        if (f.dialogue == kInformation)
        {
            // The information panel is the browser's, outside the dialog table.
            if (!mPanneauInfoAffiche) continue;
            FermePanneauInformation();
        }
        else
        {
            if (!mDialogues[f.dialogue].affiche) continue;
            FermeDialogue(f.dialogue);
        }
        switch (f.suite)
        {
        case kRien: break;
        case kMenusGroupe: CheckMenuGroupe2(); break;
        case kMenuOptions: CheckMenuOption(); break;
        case kHelpSwitch:
            if (mFabrique) mFabrique->MiseAjourComposantGraphique(kSWITCH_AIDE, 0.0f);
            break;
        case kApprentissage: mPanneauMidiParApprentissage = 0; break;
        }
    }
}
