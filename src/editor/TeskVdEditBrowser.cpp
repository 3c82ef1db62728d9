// The preset browser window (a draggable window around the browser view) and the information panel.
// open builds both, detached from the frame; they live until close and are only attached to show them,
// which this player's panel never asks for. Their widgets stay registered all the same, so the plug-in's
// pushes keep their menus and texts current. Every entry returns at once while the editor is closed or
// a panel was not built.
#include "editor/PanneauxBrowser.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "editor/ViewContainerDrag.h"
#include "gui/AfficheTexte.h"
#include "gui/Choix.h"
#include "gui/EditTexte.h"
#include "gui/FonctionsVST.h"
#include "gui/GestionBitMap.h"
#include "gui/Kick.h"
#include "gui/SwitchXPos.h"
#include "presets/vue/ViewPreset.h"
#include "state/IndexParametres.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;
using namespace PanneauxBrowser;

namespace
{

int Entier(float v)
{
    return v == v ? static_cast<int>(v) : 0;
}
} // namespace

int TeskVdEdit::CoinPanneau(const CBitmap* fond) const
{
    const int largeurFond = mFond ? static_cast<int>(mFond->getWidth()) : 0;
    const int largeur = fond ? static_cast<int>(fond->getWidth()) : 0;
    return largeurFond / 2 - largeur / 2;
}

void TeskVdEdit::ConstruitWidgets(const stWidget* widgets, int nombre, CViewContainer* panneau, int x0,
                                  int y0, CControl** construits)
{
    for (int i = 0; i < nombre; ++i)
    {
        const stWidget& w = widgets[i];
        CControl* c = nullptr;
        switch (w.genre)
        {
        case kGenreSwitchXPos:
            c = mFabrique->InitSwitchXPos(w.x, w.y, w.tag, w.descripteur, x0, y0, this, panneau);
            break;
        case kGenreKick:
            c = mFabrique->InitKick(w.x, w.y, 0, w.tag, w.descripteur, x0, y0, this, panneau);
            break;
        case kGenreEditTexte:
            c = mFabrique->InitEditTexte(w.x, w.y, w.tag, w.descripteur, this, panneau);
            break;
        case kGenreChoix:
            c = mFabrique->InitChoix(w.x, w.y, w.tag, w.descripteur, 0, nullptr, this, panneau);
            break;
        case kGenreAfficheTexte:
            c = mFabrique->InitAfficheTexte(w.x, w.y, w.tag, w.descripteur, this, panneau);
            break;
        }
        if (construits) construits[i] = c;
    }
}

void TeskVdEdit::ConstructionPresetView()
{
    if (!mFabrique || !mInterface) return;
    CBitmap* fond = CGestionBitMap::getBitmap(kIdFondBrowser, 0, 0);
    const int x0 = CoinPanneau(fond);
    const CCoord largeur = fond->getWidth();
    const CCoord hauteur = fond->getHeight();
    mFenetreBrowser = new CViewContainerDrag(CRect(x0, kHautBrowser, x0 + largeur, kHautBrowser + hauteur));
    mFenetreBrowser->setBackground(fond);
    CRect tailleVue(0, 0, largeur, hauteur);
    mViewPreset = new CViewPreset(this, tailleVue, this, kVUE_BROWSER, mInterface, fond, kStyleVue);
    mFenetreBrowser->addView(mViewPreset);
    mViewPreset->SetPositionEdit(x0, kHautBrowser);
    mViewPreset->setFont(kNormalFontSmall);
    for (const stImage& im : kImagesVue)
        mViewPreset->SetImage(im.slot, im.frames, CGestionBitMap::getBitmap(im.bitmap, 0, 0));

    CControl* construits[std::size(kWidgetsBrowser)] = {};
    ConstruitWidgets(kWidgetsBrowser, static_cast<int>(std::size(kWidgetsBrowser)), mFenetreBrowser, x0,
                     kHautBrowser, construits);
    for (int b = 0; b < kNbrBoutonsSave; ++b)
    {
        mBoutonsSave[b] = dynamic_cast<CKick*>(construits[kPremierBoutonSave + b]);
        mBoutonsSaveAffiches[b] = 1;
    }
    for (std::size_t i = 0; i < std::size(kWidgetsBrowser); ++i)
    {
        const stWidget& w = kWidgetsBrowser[i];
        if (w.tag == kTEXTE_NOM_BROWSER) mNomBrowser = dynamic_cast<CEditTexte*>(construits[i]);
        for (int c = 0; c < kNbrChampsTag; ++c)
            if (w.tag == kChamps[c].tagBrowser) mMenusBrowser[c] = dynamic_cast<CChoix*>(construits[i]);
    }
    mBrowserOuvert = 0;
    mTypeBrowser = kTypePreset;
    mMenusChampsRemplis = 0;
}

void TeskVdEdit::ConstructionSaisieInformation()
{
    if (!mFabrique || !mInterface) return;
    CBitmap* fond = CGestionBitMap::getBitmap(kIdFondInfo, 0, 0);
    const int x0 = CoinPanneau(fond);
    mPanneauInfo =
        new CViewContainer(CRect(x0, kHautInfo, x0 + fond->getWidth(), kHautInfo + fond->getHeight()));
    mPanneauInfo->setBackground(fond);
    CControl* construits[std::size(kWidgetsInfo)] = {};
    ConstruitWidgets(kWidgetsInfo, static_cast<int>(std::size(kWidgetsInfo)), mPanneauInfo, x0, kHautInfo,
                     construits);
    for (std::size_t i = 0; i < std::size(kWidgetsInfo); ++i)
        for (int c = 0; c < kNbrChampsTag; ++c)
            if (kWidgetsInfo[i].tag == kChamps[c].tagInfo)
                mMenusInfo[c] = dynamic_cast<CChoix*>(construits[i]);
    mPanneauInfoAffiche = 0;
    // Filled at once, so that the values are there before the first rebuild of the preset menus.
    RemplissageMenusInformation();
    MiseAJourInfoPresets();
    // The editor's own pushes start with the end of the opening: the name goes through the registry.
    mFabrique->MiseAjourComposantGraphique(kTEXTE_CHAMP_PREMIER, 0.0f);
}

void TeskVdEdit::OpenViewPreset(int type)
{
    if (!Actif() || !frame || !mFenetreBrowser || !mViewPreset) return;
    if (type == kTypePreset || type == kTypePattern)
    {
        MiseAjourComposantGraphique(kBIBLIOTHEQUE_PRESETS, type == kTypePreset ? 1.0f : 0.0f);
        MiseAjourComposantGraphique(kBIBLIOTHEQUE_PATTERNS, type == kTypePattern ? 1.0f : 0.0f);
    }
    FermetureDialogueOuverts();
    mMenusChampsRemplis = 0;
    mViewPreset->InitTablePresetMajCurrent(type);
    mTypeBrowser = mViewPreset->TypeAffiche();
    UpdateMenuField(type);
    if (mBrowserOuvert) return;
    mBrowserOuvert = 1;
    mMenusChampsRemplis = 0;
    frame->addView(mFenetreBrowser);
    mFenetreBrowser->remember(); // the editor keeps its own reference while the frame shows it
    frame->setDirty(true);
    frame->setFocusView(mViewPreset);
}

void TeskVdEdit::FermeBrowser()
{
    if (!frame || !mFenetreBrowser || !mBrowserOuvert) return;
    frame->removeView(mFenetreBrowser, true);
    mBrowserOuvert = 0;
    frame->setDirty(true);
}

void TeskVdEdit::OuvrePanneauInformation()
{
    if (!Actif() || !frame || !mPanneauInfo || mPanneauInfoAffiche) return;
    mPanneauInfoAffiche = 1;
    frame->addView(mPanneauInfo);
    mPanneauInfo->remember();
    frame->setDirty(true);
}

void TeskVdEdit::FermePanneauInformation()
{
    if (!frame || !mPanneauInfo || !mPanneauInfoAffiche) return;
    frame->removeView(mPanneauInfo, true);
    mPanneauInfoAffiche = 0;
    frame->setDirty(true);
}

void TeskVdEdit::MiseAJourInfoPresets()
{
    // The plug-in's timer may load a preset: the check pass after the menu rebuild it schedules runs
    // this again on the editor's thread. (The proxy exists from the start of open to the end of close.)
    if (!mInterface || !frame || !SurFilGui()) return;
    for (int c = 0; c < kNbrChampsTag; ++c)
    {
        const int tag = kChamps[c].tagInfo;
        const int i = Entier(mInterface->getParameter(tag));
        if (mMenusInfo[c]) mMenusInfo[c]->setCurrent(i, true);
        MiseAjourComposantGraphique(tag, static_cast<float>(i));
    }
    MiseAjourComposantGraphique(kTEXTE_CHAMP_PREMIER, 0.0f);
    if (mBrowserOuvert && mViewPreset && mViewPreset->TypeAffiche() == kTypePreset)
    {
        mViewPreset->ChargeNewPreset(kTypePreset);
        UpdateMenuField(kTypePreset);
    }
    if (frame) frame->setDirty(true);
    // the group, sub-group and preset menus
    for (CChoix* menu : mMenusPreset)
        if (menu) menu->looseFocus();
}

void TeskVdEdit::MiseAjourTableViewPreset(int type)
{
    if (!Actif() || !SurFilGui() || !mBrowserOuvert || !mViewPreset) return;
    mViewPreset->InitTablePreset(type);
    mMenusChampsRemplis = 0;
}

void TeskVdEdit::DetachePanneauxBrowser()
{
    // The frame releases what is attached to it; these stay the editor's until DetruitPanneauxBrowser.
    FermeBrowser();
    FermePanneauInformation();
}

void TeskVdEdit::DetruitPanneauxBrowser()
{
    if (mFenetreBrowser) mFenetreBrowser->forget();
    if (mPanneauInfo) mPanneauInfo->forget();
    mFenetreBrowser = nullptr;
    mViewPreset = nullptr;
    mPanneauInfo = nullptr;
    mNomBrowser = nullptr;
    for (CChoix*& m : mMenusBrowser)
        m = nullptr;
    for (CChoix*& m : mMenusInfo)
        m = nullptr;
    for (CKick*& b : mBoutonsSave)
        b = nullptr;
    mBrowserOuvert = mPanneauInfoAffiche = 0;
    mMenusChampsRemplis = 0;
}
