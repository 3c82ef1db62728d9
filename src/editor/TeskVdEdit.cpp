#include "editor/TeskVdEdit.h"
#include "editor/PanneauPlayer.h"

#include "editor/TeskVdFonctions.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/GestionBitMap.h"
#include "gui/PopUp.h"
#include "platform/vst/AudioEffect.h"
#include "state/IndexParametres.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/cbuttons.h>
#include <vstgui/lib/controls/cknob.h>
#include <vstgui/lib/controls/ctextlabel.h>
#include <vstgui/lib/platform/common/genericoptionmenu.h>
#include <vstgui/lib/platform/iplatformframe.h>

using namespace VSTGUI;

namespace
{
constexpr int kIdFond = 40000;
// The value pop-up: its corner before the first placement, its tag and catalogue record.
constexpr int kPopUpX = 403;
constexpr int kPopUpY = 14;
constexpr int kTypePopUp = 0;
// The scale of GUI size mode 2 and the rounding of its coordinates.
constexpr double kFacteurMode2 = 5.0 / 7.0;
constexpr double kFacteurMode1 = 6.0 / 7.0;
constexpr double kArrondi = 0.5;
// Bitmap ids below this one have one resource per GUI size; 9999 and 10000 too.
constexpr int kIdCommun = 8000;
constexpr int kIdSpecial1 = 9999;
constexpr int kIdSpecial2 = 10000;
constexpr int kDecalageMode1 = 10000;
constexpr int kDecalageMode2 = 20000;
constexpr int kNbrParametresHote = 29;

// The foundation's test panel: the background's knob filmstrip at GUI size 2 and the help switch strip.
constexpr int kIdBouton = 20003;
constexpr int kFramesBouton = 65;
constexpr int kIdSwitch = 9001;
constexpr int kNbrMacros = 8;
constexpr int kMacroX[] = {414, 554, 695, 834};
constexpr int kMacroY[] = {50, 86};
constexpr int kSwitchX = PanneauPlayer::kXAide;
constexpr CCoord kTitreX = 30;
constexpr CCoord kTitreY = 280;
constexpr CCoord kTitreLargeur = 300;
constexpr CCoord kTitreHauteur = 20;
constexpr int kTagSansParametre = -1;
} // namespace

TeskVdEdit::TeskVdEdit(AudioEffect* effet, int tailleGui) : AEffGUIEditor(effet), mTailleGui(tailleGui)
{
    CGestionBitMap::EnregistrementInstance();
    mFond = CGestionBitMap::getBitmap(kIdFond, 0, 0);
    rect.left = 0;
    rect.top = 0;
    rect.right = static_cast<VstInt16>(mFond ? mFond->getWidth() : 0);
    rect.bottom = static_cast<VstInt16>(mFond ? mFond->getHeight() : 0);
}

TeskVdEdit::~TeskVdEdit()
{
    FermeturePourFin();
    CGestionBitMap::LiberationInstance();
}

bool TeskVdEdit::open(void* ptr)
{
    if (mOuvert.load() != 0 || !AEffGUIEditor::open(ptr)) return false;
    mSuiviSouris.position = CPoint(-1, -1);
    frame->registerMouseObserver(&mSuiviSouris);
    // VSTGUI's drawn menus of this platform in the panel's small font: rows of 19 pixels, so that the
    // polyphony menu's sixteen entries fit the frame's height and each can be reached with the pointer.
    if (auto* plateforme = frame->getPlatformFrame())
    {
        GenericOptionMenuTheme theme;
        theme.font = kNormalFontSmall;
        plateforme->setupGenericOptionMenu(true, &theme);
    }
    frame->registerKeyboardHook(&mCrochetClavier);
    if (mFond) frame->setBackground(mFond);
    if (!mInterface) mInterface = new CTeskVdInterface(dynamic_cast<CTeskVdFonctions*>(effect));
    if (!mFabrique) mFabrique = new CTeskVdInterfaceGUI(frame);
    mInterface->setInterfaceComposantGraphique(mFabrique);
    mFabrique->setInterfaceEffetVst(mInterface);
    registre = mFabrique;
    if (mFond) frame->setBackground(mFond);
    frame->setTransparency(true);
    if (mTypeGUI == 1)
        mFabrique->setTypeGUI(1, kFacteurMode1);
    else if (mTypeGUI == 2)
        mFabrique->setTypeGUI(2, kFacteurMode2);
    else
        mFabrique->setTypeGUI(0, 1.0);
    mOffsetY = mTypeGUI == 1 ? -2 : kOffsetY;
    for (stDialogue& d : mDialogues)
        d = stDialogue{};
    mDialogueOuvert = 0;
    mPanneauMidiParApprentissage = 0;
    mAttenteEffaceGroupe = mAttenteEffaceSousGroupe = 0;
    // Without the plug-in's own interface (an effect of another kind) the window stays a bare frame.
    if (dynamic_cast<CTeskVdFonctions*>(effect) != nullptr)
    {
        ConstructionSaisieInformation();
        ConstructionPresetView();
        ConstructionHelp();
        ConstructionAbout();
        ConstructionConfirmationDeleteBank();
        ConstructionMIDI2();
        for (CChoix*& menu : mMenusPreset)
            menu = nullptr;
        OpenPlayer();
        mInterface->InitImageDisqueRecherchePreset();
        mDemandeUsine = 0;
        mReconstructionMenus.store(1);
        mReconstructionMenusSequenceur = 1;
        mPopUp = mFabrique->InitPopUp(kPopUpX, kPopUpY, kPOP_UP_VALEUR, kTypePopUp, nullptr);
        if (mPopUp) frame->removeView(mPopUp, false);
    }
    else
    {
        delete mInterface;
        mInterface = nullptr;
    }
    mPopUpAffiche = 0;
    mIndexSurvol = -1;
    mTicksSurvol = 0;
    mPopUpFixe = 0;
    mParentPopUp = nullptr;
    mDrag = 0;
    mToutRafraichir.store(1);
    mOuvert.store(1);
    return true;
}

void TeskVdEdit::close()
{
    if (!frame || !(SurFilGui() || FermetureForcee())) return;
    // From here every entry returns at once: a menu, text edit or drag ended by the frame's going
    // reports nothing.
    mOuvert.store(0);
    if (mPopUp && mPopUpAffiche && mParentPopUp) mParentPopUp->removeView(mPopUp, false);
    mPopUpAffiche = 0;
    mParentPopUp = nullptr;
    for (stDialogue& d : mDialogues)
        if (d.affiche && d.conteneur)
        {
            frame->removeView(d.conteneur, false);
            d.affiche = 0;
        }
    DetachePanneauxBrowser();
    DetachePanneauxSequenceur();
    frame->unregisterMouseObserver(&mSuiviSouris);
    frame->unregisterKeyboardHook(&mCrochetClavier);
    // The frame goes first, with every view attached to it; the registry's hidden widgets go with the
    // catalogue.
    AEffGUIEditor::close();
    registre = nullptr;
    DetruitPanneaux();
    DetruitPanneauxBrowser();
    DetruitPanneauxComplets();
    DetruitPanneauxSequenceur();
    if (mPopUp) mPopUp->forget();
    mPopUp = nullptr;
    mMenuOption = mMenuDisplay = mMenuMisc = nullptr;
    for (CChoix*& menu : mMenusPreset)
        menu = nullptr;
    mSousMenusPreset.clear(); // they went with the frame
    delete mFabrique;
    mFabrique = nullptr;
    delete mInterface;
    mInterface = nullptr;
    mDialogueOuvert = 0;
    mDrag = 0;
}

void TeskVdEdit::DetruitPanneaux()
{
    for (stDialogue& d : mDialogues)
    {
        if (d.conteneur) d.conteneur->forget();
        d = stDialogue{};
    }
    EffaceAttentes();
}

void TeskVdEdit::beginEdit(int32_t index)
{
    if (index >= 0 && index < kNbrParametresHote) AEffGUIEditor::beginEdit(index);
}

void TeskVdEdit::endEdit(int32_t index)
{
    if (index >= 0 && index < kNbrParametresHote) AEffGUIEditor::endEdit(index);
}

void TeskVdEdit::controlBeginEdit(CControl*)
{
    if (Actif()) mDrag = 1;
}

void TeskVdEdit::controlEndEdit(CControl*)
{
    mDrag = 0;
}

void TeskVdEdit::setDurty()
{
    if (!frame || !Actif()) return;
    if (!SurFilGui())
    {
        mMarqueDurty.store(1);
        return;
    }
    frame->setDirty(true);
}

int TeskVdEdit::MustUpdateComposants()
{
    return mToutRafraichir.exchange(0);
}

int TeskVdEdit::IsFenetreOuverte()
{
    return mDialogueOuvert;
}

int TeskVdEdit::TX(int v) const
{
    if (mTypeGUI == 1) return static_cast<int>(kFacteurMode1 * v + kArrondi);
    if (mTypeGUI == 2) return static_cast<int>(kFacteurMode2 * v + kArrondi);
    return v;
}

int TeskVdEdit::gestionFullReduced(int id) const
{
    const bool parTaille = id < kIdCommun || id == kIdSpecial1 || id == kIdSpecial2;
    if (!parTaille) return id;
    if (mTypeGUI == 1) return id + kDecalageMode1;
    if (mTypeGUI == 2) return id + kDecalageMode2;
    return id;
}

void TeskVdEdit::ConstructionPanneauTest(CFrame* frame, IControlListener* ecouteur, AudioEffect* effet)
{
    CBitmap* fond = CGestionBitMap::getBitmap(kIdFond, 0, 0);
    frame->setBackground(fond);
    CBitmap* bande = CGestionBitMap::getBitmap(kIdBouton, 0, 0);
    const CCoord largeur = bande->getWidth();
    const CCoord hauteur = bande->getHeight() / kFramesBouton;
    for (int i = 0; i < kNbrMacros; ++i)
    {
        const CPoint coin(kMacroX[i / 2], kMacroY[i % 2]);
        auto* bouton =
            new CAnimKnob(CRect(coin, CPoint(largeur, hauteur)), ecouteur, i, kFramesBouton, hauteur, bande);
        if (effet) bouton->setValue(effet->getParameter(i));
        frame->addView(bouton);
    }
    CBitmap* interrupteur = CGestionBitMap::getBitmap(kIdSwitch, 0, 0);
    frame->addView(new COnOffButton(
        CRect(CPoint(kSwitchX, 0), CPoint(interrupteur->getWidth(), interrupteur->getHeight() / 2)), ecouteur,
        kTagSansParametre, interrupteur));
    auto* titre = new CTextLabel(CRect(CPoint(kTitreX, kTitreY), CPoint(kTitreLargeur, kTitreHauteur)),
                                 "morvEX II player - test panel");
    titre->setTransparency(true);
    titre->setFontColor(kWhiteCColor);
    frame->addView(titre);
}
