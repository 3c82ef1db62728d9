// The editor's idle: VSTGUI's own work, the marks left by other threads, the plug-in's refresh, the value
// pop-up by hover or drag, the MIDI panel's menu look, and the deferred menu work.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "editor/ViewContainerDrag.h"
#include "gui/FonctionsVST.h"
#include "gui/PopUp.h"
#include "presets/GestionPreset.h"
#include "presets/vue/ViewPreset.h"
#include "state/IndexParametres.h"

#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
// The option parameters of the pop-up: master switch, on hover, with the name.
constexpr float kSeuil = 0.5f;
// The pop-up shows after the mouse has rested more than this many idles on one control.
constexpr int kTicksAvantPopUp = 5;
// Placement: gap to the mouse, the top limit and the fixed right limit of the frame.
constexpr int kEcart = 15;
constexpr int kHautMin = 30;
constexpr int kDroiteMax = 1000;
constexpr int kSansFixer = -1;
constexpr int kLiberer = 0;
constexpr int kFixer = 1;
// The MIDI panel's controller-category menu and its two looks.
constexpr int kLookSurvol = 0;
constexpr int kLookRepos = 1;
// The pop-up indices beyond the first 164 parameters.
constexpr int kIndexPopUpAutres[] = {kPITCH_BEND_RANGE, kCHORUS_TYPE,      kMURS_SPACE,
                                     kADSR_TIME_FACTOR, kVUE_PRESET_SAUVE, kVUE_PRESET_BIBLIOTHEQUE};
} // namespace

int TeskVdEdit::IsIndexPopup(int index)
{
    if (index < 0) return 0;
    if (index <= kLEVEL_DIFFUSION) return 1; // the sound parameters up to the reverb's level
    for (int i : kIndexPopUpAutres)
        if (index == i) return 1;
    return 0;
}

int TeskVdEdit::IsMouseInContainer(CPoint point, int* gauche, int* haut, CViewContainer* conteneur)
{
    if (conteneur && conteneur->getViewSize().pointInside(point))
    {
        if (gauche) *gauche = static_cast<int>(conteneur->getViewSize().left);
        if (haut) *haut = static_cast<int>(conteneur->getViewSize().top);
        return 1;
    }
    if (gauche) *gauche = 0;
    if (haut) *haut = 0;
    return 0;
}

CPoint TeskVdEdit::PositionSouris()
{
    return mSuiviSouris.position;
}

int TeskVdEdit::IndexSurvole(int x, int y)
{
    // An open menu lies over the controls: nothing under the pointer shows a pop-up then.
    if (!Actif() || !frame || !mFabrique || !SurFilGui() || frame->getModalView()) return -1;
    // The widgets built but never shown (the browser window's, the panels the player never attaches) keep
    // their zones: only a control the user can see answers.
    const auto affiche = [this](CReceptionMiseAJourComposant& recepteur)
    {
        const auto* vue = dynamic_cast<const CView*>(&recepteur);
        if (!vue || !vue->isAttached() || vue->getFrame() != frame) return false;
        for (; vue && vue != frame; vue = vue->getParentView())
            if (!vue->isVisible()) return false;
        return true;
    };
    return mFabrique->GetIndexVSTParmi(x, y, affiche);
}

void TeskVdEdit::AppliqueMarques()
{
    mMarquesValeurs.Delivre([this](int tag, float valeur) { MiseAjourComposantGraphique(tag, valeur); });
    mMarquesTypes.Delivre([this](int tag, float type)
                          { ChangementTypeComposant(tag, static_cast<int>(type)); });
    mMarquesClavier.Delivre([this](int note, float etat)
                            { MiseAJourClavier(kCLAVIER, note, static_cast<int>(etat)); });
    if (mMarqueDurty.exchange(0) != 0) setDurty();
}

void TeskVdEdit::idle()
{
    if (!Actif() || !SurFilGui()) return;
    ++mIdlesClavier;
    AEffGUIEditor::idle();
    if (!Actif() || !frame) return; // a host may close the window from a callback of the pump
    AppliqueMarques();
    CPoint souris = PositionSouris();
    const int nomActif = mInterface->getParameter(kOPTION_NOM_POP_UP_ACTIVE) > kSeuil ? 1 : 0;
    const bool actif = mInterface->getParameter(kOPTION_POP_UP_ACTIVE) > kSeuil;
    const bool survol = mInterface->getParameter(kOPTION_POP_UP_SWITCH_ACTIVE) > kSeuil;
    if (!mDialogueOuvert && !mBrowserOuvert)
    {
        mOffsetTestX = mOffsetTestY = 0;
        mInterface->callEffectIdleFunction();
        if (!Actif()) return;
        if (!mDrag)
        {
            const int index = IndexSurvole(static_cast<int>(souris.x), static_cast<int>(souris.y));
            if (index < 0)
            {
                mTicksSurvol = 0;
                if (mPopUpAffiche) SetPositionPopUp(-1, 1, kSansFixer);
            }
            else
            {
                if (index != mIndexSurvol)
                {
                    mTicksSurvol = 0;
                    if (mPopUpAffiche) SetPositionPopUp(-1, 1, kSansFixer);
                }
                ++mTicksSurvol;
                if (mTicksSurvol > kTicksAvantPopUp && IsIndexPopup(index) && actif && survol)
                    SetPositionPopUp(index, nomActif, kSansFixer);
            }
            mIndexSurvol = index;
        }
        else
        {
            if (mIndexSurvol < 0)
            {
                const int index = mInterface->RetourneIndexEnCours();
                if (IsIndexPopup(index))
                {
                    mIndexSurvol = index;
                    if (actif) SetPositionPopUp(mIndexSurvol, nomActif, kSansFixer);
                }
            }
            if (mPopUpAffiche)
                SetPositionPopUp(mIndexSurvol, nomActif, kSansFixer);
            else if (IsIndexPopup(mIndexSurvol) && actif)
                SetPositionPopUp(mIndexSurvol, nomActif, kSansFixer);
        }
    }
    else
    {
        // A dialog or the browser is shown: the plug-in's marks wait until it closes. The pop-up follows
        // the browser window's controls; the MIDI panel's menu takes a look of its own under the mouse.
        int index = -1;
        if (mBrowserOuvert && IsMouseInContainer(souris, &mOffsetTestX, &mOffsetTestY, mFenetreBrowser))
            index = GetViewIndexVST(mFenetreBrowser->getViewAt(souris), static_cast<int>(souris.x),
                                    static_cast<int>(souris.y));
        if (mIndexSurvol != -1 && index == -1 && mPopUpAffiche) SetPositionPopUp(-1, 1, kSansFixer);
        if (index != -1)
        {
            if (index != mIndexSurvol)
            {
                mTicksSurvol = 0;
                if (mPopUpAffiche) SetPositionPopUp(-1, 1, kSansFixer);
            }
            ++mTicksSurvol;
            if (mTicksSurvol > kTicksAvantPopUp)
            {
                if (IsIndexPopup(index) && actif && survol)
                    SetPositionPopUp(index, nomActif, kSansFixer);
                else
                    index = -1;
            }
        }
        mIndexSurvol = index;
        // A click in the browser view changed its selection: its field menus, name and save buttons
        // follow, with the filters of the last save cleared. Nothing to do on the other idles.
        if (mViewPreset && mViewPreset->modifie)
        {
            mViewPreset->modifie = 0;
            for (char* champ : mChamps)
                champ[0] = 0;
            mChampEntier = 0;
            UpdateMenuField(mViewPreset->TypeAffiche());
        }
        const stDialogue& midi = mDialogues[kPanneauMidi];
        if (midi.affiche && midi.conteneur)
        {
            mOffsetTestX = static_cast<int>(midi.conteneur->getViewSize().left);
            mOffsetTestY = static_cast<int>(midi.conteneur->getViewSize().top);
            souris = PositionSouris();
            const int sous = GetIndexVST(static_cast<int>(souris.x) - mOffsetTestX,
                                         static_cast<int>(souris.y) - mOffsetTestY);
            if (sous == kMENU_MIDI)
            {
                ChangementTypeComposant(kMENU_MIDI, kLookSurvol);
                mSurvolMenuMidi = 1;
            }
            else if (mSurvolMenuMidi)
            {
                mSurvolMenuMidi = 0;
                ChangementTypeComposant(kMENU_MIDI, kLookRepos);
            }
        }
    }
    if (mReconstructionMenus.load() != 0) ConstructionMenuGroupe2();
    if (mDemandeUsine)
    {
        mDemandeUsine = 0;
        mInterface->ChangementUsine(kTypePreset, CGestionPreset::kFiltreUsine);
    }
}

void TeskVdEdit::SetPositionPopUp(int index, int nomActif, int fixe)
{
    if (!Actif() || !mPopUp || !frame) return;
    if (index < 0)
    {
        if (mParentPopUp && mPopUpAffiche)
        {
            mParentPopUp->removeView(mPopUp, false);
            mParentPopUp->setDirty(true);
        }
        mParentPopUp = nullptr;
        mPopUpAffiche = 0;
        if (fixe == kLiberer) mPopUpFixe = 0;
        return;
    }
    mPopUp->SetIndexParametre(index, nomActif, nullptr);
    if (!mPopUpAffiche && !mPopUpFixe)
    {
        mPopUp->SelectTaille();
        const CPoint souris = PositionSouris();
        mParentPopUp = frame;
        frame->addView(mPopUp);
        const int l = static_cast<int>(mPopUp->getWidth());
        const int h = static_cast<int>(mPopUp->getHeight());
        const int x = static_cast<int>(souris.x);
        const int y = static_cast<int>(souris.y);
        const int haut = y - h - kEcart < kHautMin ? y + kEcart + h : y - kEcart - h;
        const int gauche = x + kEcart + l > kDroiteMax ? x - kEcart - l : x + kEcart;
        mPopUpX = gauche;
        mPopUpY = haut;
        mPopUp->SetPosition(gauche, haut);
        mPopUpAffiche = 1;
    }
    if (fixe == kFixer) mPopUpFixe = 1;
    mPopUp->setDirty(true);
    mPopUp->invalid();
}
