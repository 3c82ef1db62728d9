// The dialogs this configuration shows (help, about, the delete-bank confirmation, the MIDI settings
// panel) and the file-dialog and web-page operations the player panel calls.
//
// In this form the dialogs are empty containers: opening attaches one to the frame and sets the
// dialog-open flag, closing detaches it. Their contents, the file dialog and the web opener come with
// the next step; until then a file dialog answers "cancelled" and no web page opens.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"

#include <cctype>
#include <cstring>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
constexpr int kAnnule = -1;
constexpr int kAdresseRefusee = -4960;
constexpr int kAdresseNulle = 3;
constexpr const char* kTexteAucun = "None";
// Where the dialogs sit in the frame, and their size.
constexpr CCoord kDialogueX = 250;
constexpr CCoord kDialogueY = 40;
constexpr CCoord kDialogueLargeur = 480;
constexpr CCoord kDialogueHauteur = 240;

CViewContainer* ConteneurVide()
{
    auto* c = new CViewContainer(
        CRect(kDialogueX, kDialogueY, kDialogueX + kDialogueLargeur, kDialogueY + kDialogueHauteur));
    c->setBackgroundColor(kBlackCColor);
    return c;
}
} // namespace

void TeskVdEdit::ConstructionHelp()
{
    mDialogues[kDialogueHelp] = {ConteneurVide(), 0};
}

void TeskVdEdit::ConstructionAbout()
{
    mDialogues[kDialogueAbout] = {ConteneurVide(), 0};
}

void TeskVdEdit::ConstructionConfirmationDeleteBank()
{
    mDialogues[kDialogueDeleteBank] = {ConteneurVide(), 0};
}

void TeskVdEdit::ConstructionMIDI2()
{
    mDialogues[kPanneauMidi] = {ConteneurVide(), 0};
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
    // The flag says whether any dialog is still shown.
    mDialogueOuvert = 0;
    for (const stDialogue& autre : mDialogues)
        if (autre.affiche) mDialogueOuvert = 1;
}

void TeskVdEdit::FermetureDialogueOuverts()
{
    if (!Actif()) return;
    mAttenteEffaceGroupe = mAttenteEffaceSousGroupe = 0;
    mPanneauMidiParApprentissage = 0;
    for (int i = 0; i < kNbrDialogues; ++i)
        FermeDialogue(i);
    if (mFabrique) mFabrique->MiseAjourComposantGraphique(412, 0.0f);
    CheckMenuOption();
}

void TeskVdEdit::OpenCloseFenetreMIDI(int ouvre, int)
{
    if (!Actif() || !SurFilGui()) return;
    if (ouvre)
        OuvreDialogue(kPanneauMidi);
    else
        FermeDialogue(kPanneauMidi);
}

int TeskVdEdit::OpenDialogBox(char* out, bool, int, int)
{
    if (out) out[0] = 0;
    return kAnnule;
}

int TeskVdEdit::CheckNomFichier(char* chemin, char* nom)
{
    if (!chemin || !nom) return 0;
    const char* barre = std::strrchr(chemin, '/');
    const char* debut = barre ? barre + 1 : chemin;
    const std::size_t n = strnlen(debut, kTailleNomFichier - 1);
    std::memcpy(nom, debut, n);
    nom[n] = 0;
    return 1;
}

int TeskVdEdit::OuvrirWebPage(const char* adresse)
{
    return adresse ? kAdresseRefusee : kAdresseNulle;
}

int TeskVdEdit::checkNumMIDI(const char* texte, int max)
{
    if (!texte) return 0;
    const std::size_t n = strnlen(texte, static_cast<std::size_t>(max) + 1);
    if (n == 0 || n > static_cast<std::size_t>(max)) return 0;
    if (std::strcmp(texte, kTexteAucun) == 0) return 1;
    // a leading sign, then at least one digit; what follows the number is ignored
    std::size_t i = texte[0] == '-' || texte[0] == '+' ? 1 : 0;
    return i < n && std::isdigit(static_cast<unsigned char>(texte[i])) ? 1 : 0;
}
