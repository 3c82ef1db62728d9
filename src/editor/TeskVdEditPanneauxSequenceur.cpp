// The curve-sequencer panel and its zoom window, with what the five panels of this kind share: the
// builder of their widget tables, their release at close, and the dispatch of their own controls (the
// chord-sequence field, the zoom switch) and of a few controls of dialogs and menus this player never
// shows (the clear-sequencer, sequencer-action and manual buttons, the new-preset button and the name entry,
// the new-preset choice's name and buttons, the pattern sub-menus). open builds none of these panels; a test
// or a later configuration calls the constructions. Only the zoom window is ever attached, by its switch
// (456), and detached by its close button (403), by the closing of the open dialogs and by close.
#include "editor/PanneauxBrowser.h"
#include "editor/PanneauxSequenceur.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "editor/ViewContainerDrag.h"
#include "gui/AffichageCourbe.h"
#include "gui/BoutonLineaire.h"
#include "gui/BoutonRotatif.h"
#include "gui/Choix.h"
#include "gui/Composant2D.h"
#include "gui/EditTexte.h"
#include "gui/FonctionsVST.h"
#include "gui/GestionBitMap.h"
#include "gui/Kick.h"
#include "gui/ReceptionMiseAJourComposant.h"
#include "gui/SwitchXPos.h"
#include "presets/GestionPreset.h"
#include "presets/vue/ViewPreset.h"
#include "state/IndexParametres.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;
using namespace PanneauxSequenceur;

namespace
{
constexpr float kSeuil = 0.5f;
constexpr int kSansIndex = 0; // the panels' push buttons never answer the editor's hit test
// Controls of the dialogs this player never opens, dispatched here with the panels' own.
// The order the name entry serves them in, as indices of that table: author, bank, type, style,
// feeling, project for the fields; bank, author, type, style, feeling, project for the multiple values.
constexpr int kOrdreChamps[] = {1, 0, 3, 2, 4, 5};
constexpr int kOrdreMultiples[] = {0, 1, 3, 2, 4, 5};

template <class T, std::size_t N> int Nombre(const T (&)[N])
{
    return static_cast<int>(N);
}
} // namespace

CViewContainer* TeskVdEdit::NouveauPanneau(int id)
{
    CBitmap* fond = CGestionBitMap::getBitmap(gestionFullReduced(id), 0, 0);
    const int x = TX(kXPanneau);
    const int y = TY(kYPanneau) + mOffsetY;
    const CCoord largeur = fond ? fond->getWidth() : 0;
    const CCoord hauteur = fond ? fond->getHeight() : 0;
    auto* panneau = new CViewContainer(CRect(x, y, x + largeur, y + hauteur));
    panneau->setBackground(fond);
    return panneau;
}

void TeskVdEdit::ConstruitWidgetsPanneau(const stWidget* widgets, int nombre, CViewContainer* panneau,
                                         bool fixe, CControl** construits)
{
    const CPoint coin = panneau->getViewSize().getTopLeft();
    for (int i = 0; i < nombre; ++i)
    {
        const stWidget& w = widgets[i];
        const int x = fixe ? w.x : TX(w.x);
        const int y = fixe ? w.y : TY(w.y);
        const int ox = w.decalagePanneau ? static_cast<int>(coin.x) : 0;
        const int oy = w.decalagePanneau ? static_cast<int>(coin.y) : 0;
        CControl* c = nullptr;
        switch (w.genre)
        {
        case kGenreBouton:
            c = mFabrique->InitBoutonRotatif(x, y, w.tag, w.descripteur, ox, oy, this, panneau);
            break;
        case kGenreSwitchXPos:
            c = mFabrique->InitSwitchXPos(x, y, w.tag, w.descripteur, ox, oy, this, panneau);
            break;
        case kGenreChoix:
            c = mFabrique->InitChoix(x, y, w.tag, w.descripteur, 0, nullptr, this, panneau);
            break;
        case kGenreDestination:
            // The modulation panel's destination menu, with its sub-menus.
            InitChoixDestination(x, y, w.tag, w.descripteur, panneau);
            break;
        case kGenreComposant2D:
            c = mFabrique->InitComposant2D(x, y, w.tag, w.descripteur, this, panneau);
            break;
        case kGenreEditTexte: c = mFabrique->InitEditTexte(x, y, w.tag, w.descripteur, this, panneau); break;
        case kGenreAffichageCourbe:
            c = mFabrique->InitAffichageCourbe(x, y, w.tag, w.descripteur, this, panneau);
            break;
        case kGenreBoutonLineaire:
            c = mFabrique->InitBoutonLineaire(x, y, w.tag, w.descripteur, ox, oy, this, panneau);
            break;
        case kGenreKick:
            c = mFabrique->InitKick(x, y, kSansIndex, w.tag, w.descripteur, ox, oy, this, panneau);
            break;
        }
        if (construits) construits[i] = c;
    }
}

namespace
{
// The looks the plug-in gives the second switches and the velocity check, pushed before the buttons.
template <class F> void PousseLooks(F&& pousse)
{
    for (int k = 0; k < kNbrPistes; ++k)
        pousse(kPISTE_EDITEE_PREMIERE + k);
    pousse(kSEQ_CHECK_VELO);
}
} // namespace

void TeskVdEdit::ConstructionCourbeSequencer()
{
    if (!mFabrique || !mInterface) return;
    if (mPanneauCourbe && mFaderZoomOctave && mPanneauCourbe->isChild(mFaderZoomOctave))
        mFaderZoomOctave = nullptr;
    LiberePanneau(mPanneauCourbe);
    mPanneauCourbe = NouveauPanneau(kIdFondCourbe);
    CControl* construits[std::size(kWidgetsCourbe)] = {};
    ConstruitWidgetsPanneau(kWidgetsCourbe, kPremierKickCourbe, mPanneauCourbe, false, construits);
    PousseLooks([this](int t) { MiseAjourComposantGraphique(t, 0.0f); });
    ConstruitWidgetsPanneau(kWidgetsCourbe + kPremierKickCourbe, Nombre(kWidgetsCourbe) - kPremierKickCourbe,
                            mPanneauCourbe, false, construits + kPremierKickCourbe);
    mAffichageCourbe = dynamic_cast<CAffichageCourbe*>(construits[0]);
    if (mAffichageCourbe)
    {
        mAffichageCourbe->setImageBouton(
            1, CGestionBitMap::getBitmap(gestionFullReduced(kIdBoutonCourbe1), 0, 0));
        mAffichageCourbe->setImageBouton(
            2, CGestionBitMap::getBitmap(gestionFullReduced(kIdBoutonCourbe2), 0, 0));
    }
    for (int i = 0; i < Nombre(kWidgetsCourbe); ++i)
        if (kWidgetsCourbe[i].tag == kSEQ_ZOOM_OCTAVE_OFFSET)
            mFaderZoomOctave = dynamic_cast<CBoutonLineaire*>(construits[i]);
    if (mFaderZoomOctave)
        for (int i = 0; i < Nombre(kIdsFaderCourbe); ++i)
            mFaderZoomOctave->setImageBouton(
                i, CGestionBitMap::getBitmap(gestionFullReduced(kIdsFaderCourbe[i]), 0, 0));
    mPanneauCourbeAffiche = 0;
}

void TeskVdEdit::ConstructionZoomSeq()
{
    if (!mFabrique || !mInterface) return;
    FermeZoomSeq();
    if (mPanneauZoom && mFaderZoomOctave && mPanneauZoom->isChild(mFaderZoomOctave))
        mFaderZoomOctave = nullptr;
    CViewContainer* ancien = mPanneauZoom;
    LiberePanneau(ancien);
    CBitmap* fond = CGestionBitMap::getBitmap(kIdFondZoom, 0, 0);
    const double largeurFond = mFond ? mFond->getWidth() : 0.0;
    const int largeur = fond ? static_cast<int>(fond->getWidth()) : 0;
    const int hauteur = fond ? static_cast<int>(fond->getHeight()) : 0;
    const int x = static_cast<int>(largeurFond / 2 + kDecalageZoom - largeur / 2);
    mPanneauZoom = new CViewContainerDrag(CRect(x, kHautZoom, x + largeur, kHautZoom + hauteur));
    mPanneauZoom->setBackground(fond);
    CControl* construits[std::size(kWidgetsZoom)] = {};
    ConstruitWidgetsPanneau(kWidgetsZoom, 1, mPanneauZoom, true, construits);
    mAffichageCourbeZoom = dynamic_cast<CAffichageCourbe*>(construits[0]);
    if (mAffichageCourbeZoom)
    {
        CBitmap* bouton = CGestionBitMap::getBitmap(kIdBoutonZoom, 0, 0);
        mAffichageCourbeZoom->setImageBouton(1, bouton);
        mAffichageCourbeZoom->setImageBouton(2, bouton);
        for (const stMarge& m : kMargesZoom)
            mAffichageCourbeZoom->SetMarge(m.jeu, m.droite, m.haut, m.bas, m.retrait);
    }
    ConstruitWidgetsPanneau(kWidgetsZoom + 1, kPremierKickZoom - 1, mPanneauZoom, true, construits + 1);
    PousseLooks([this](int t) { MiseAjourComposantGraphique(t, 0.0f); });
    ConstruitWidgetsPanneau(kWidgetsZoom + kPremierKickZoom, Nombre(kWidgetsZoom) - kPremierKickZoom,
                            mPanneauZoom, true, construits + kPremierKickZoom);
    // Both panels share one fader member: the last built is the one kept.
    for (int i = 0; i < Nombre(kWidgetsZoom); ++i)
        if (kWidgetsZoom[i].tag == kSEQ_ZOOM_OCTAVE_OFFSET)
            mFaderZoomOctave = dynamic_cast<CBoutonLineaire*>(construits[i]);
    if (mFaderZoomOctave)
        for (int i = 0; i < Nombre(kIdsFaderZoom); ++i)
            mFaderZoomOctave->setImageBouton(i, CGestionBitMap::getBitmap(kIdsFaderZoom[i], 0, 0));
    mPanneauZoomAffiche = 0;
}

void TeskVdEdit::OuvreZoomSeq()
{
    if (!Actif() || !frame || !mPanneauZoom || mPanneauZoomAffiche) return;
    // The editor's reference goes to the frame and comes back at removeView, as for the dialogs.
    frame->addView(mPanneauZoom);
    mPanneauZoomAffiche = 1;
    frame->setDirty(true);
}

void TeskVdEdit::FermeZoomSeq()
{
    if (mPanneauZoom && mPanneauZoomAffiche && frame)
    {
        frame->removeView(mPanneauZoom, false);
        frame->setDirty(true);
    }
    mPanneauZoomAffiche = 0;
}

void TeskVdEdit::SaisieNom(CControl* controle)
{
    using namespace PanneauxBrowser;
    // The kind the browser view shows; before it shows one, the kind the last opener chose.
    int type = mViewPreset ? mViewPreset->TypeAffiche() : 0;
    if (type != kTypePreset && type != kTypePattern) type = mTypeBrowser;
    if (!PrendTexteNom(controle)) return;
    if (mAttentesNom[kAttenteNouveauNom])
    {
        mInterface->ChangeNomPreset(type, mNom);
        mInterface->NouveauPreset(type, 0);
        mDialogueOuvert = 0;
        mAttentesNom[kAttenteNouveauNom] = 0;
    }
    for (int c : kOrdreChamps)
    {
        int& attente = mAttentesNom[kPremiereAttenteChamp + c];
        if (!attente) continue;
        ModifMenuInfo(mBrowserOuvert ? mMenusBrowser[c] : mMenusInfo[c], kChamps[c].code, mNom);
        attente = 0;
    }
    for (int c : kOrdreMultiples)
    {
        int& attente = mAttentesNom[kPremiereAttenteMultiple + c];
        if (!attente) continue;
        ModifMenuMultiple(mMenusBrowser[c]);
        std::memcpy(mChamps[kChamps[c].filtre], mNom, kTailleChamp);
        attente = 0;
    }
    // The renames act only when the edit ended with Return; "Factory" is never a group's name.
    auto* edit = dynamic_cast<CTextEdit*>(controle);
    const bool retour = edit && edit->bWasReturnPressed;
    const bool usine = std::strcmp(mNom, kBanqueUsine) == 0;
    for (auto [attente, niveau] : {std::pair{&mAttenteRenommeSousGroupe, CGestionPreset::kNiveauSousGroupe},
                                   std::pair{&mAttenteRenommeGroupe, CGestionPreset::kNiveauGroupe}})
    {
        if (!*attente || !retour) continue;
        if (!usine) mInterface->ChangeAllNomGroupe(niveau, mNom);
        *attente = 0;
        FermeDialogue(kDialogueEditRename);
    }
    FermeDialogue(kDialogueEditNom);
}

void TeskVdEdit::LiberePanneau(CViewContainer*& panneau)
{
    if (!panneau) return;
    // Its widgets leave the registry first, so that no push reaches a widget gone with its panel.
    if (mFabrique)
        for (uint32_t i = 0; i < panneau->getNbViews(); ++i)
        {
            auto* c = dynamic_cast<CControl*>(panneau->getView(i));
            if (auto* r = dynamic_cast<CReceptionMiseAJourComposant*>(c))
                mFabrique->removeParameterListener(c->getTag(), r);
        }
    panneau->forget();
    panneau = nullptr;
}

void TeskVdEdit::DetachePanneauxSequenceur()
{
    FermeZoomSeq();
}

void TeskVdEdit::DetruitPanneauxSequenceur()
{
    // At close the catalogue is still there: each panel's widgets leave its registry.
    for (CViewContainer** p : {&mPanneauSpace, &mPanneauModule, &mPanneauArpeggio, &mPanneauCourbe})
        LiberePanneau(*p);
    CViewContainer* zoom = mPanneauZoom;
    LiberePanneau(zoom);
    mPanneauZoom = nullptr;
    mPadSpace = mPadModule = nullptr;
    mAffichageCourbe = mAffichageCourbeZoom = nullptr;
    mFaderZoomOctave = nullptr;
    mPanneauSpaceAffiche = mPanneauModuleAffiche = mPanneauArpeggioAffiche = 0;
    mPanneauCourbeAffiche = mPanneauZoomAffiche = 0;
}

bool TeskVdEdit::ActionPanneauxSequenceur(int tag, CControl* controle)
{
    switch (tag)
    {
    case kARP_CHORD_SEQUENCE:
    {
        if (!PrendTexte(controle)) return true;
        // The check writes as it reads: a refused text must leave the kept sequence as it was.
        char sequence[kTailleSequenceArp];
        if (!checkSequenceARP(mNom, sequence, kTailleSequenceArp - 1)) return true;
        std::memcpy(mSequenceArp, sequence, sizeof sequence);
        mInterface->setParameterAutomated(kARP_CHORD_SEQUENCE, 0.0f);
        return true;
    }
    case kZOOM_SEQUENCEUR:
        if (controle->getValue() > kSeuil)
        {
            FermetureDialogueOuverts();
            OuvreZoomSeq();
        }
        else
            FermeZoomSeq();
        return true;
    case kNOUVEAU_PRESET:
        if (DemandeNom(PanneauxBrowser::kAttenteNouveauNom)) mTypeBrowser = kTypePreset;
        return true;
    case kSAISIE_NOM: SaisieNom(controle); return true;
    case kMANUEL:
        // Through the fixed list of addresses the editor opens, never a path joined into a URL here.
        if (controle->getValue() > kSeuil) OuvreManuel();
        return true;
    case kCHOIX1:
    case kCHOIX2:
        if (controle->getValue() < kSeuil) FermeDialogue(kDialogueChoixNouveauPreset);
        return true;
    case kSOUS_MENU_PATTERN:
    {
        // A pattern sub-menu names its sub-group; nothing picked, nothing loaded.
        auto* menu = dynamic_cast<CChoix*>(controle);
        const int entree = static_cast<int>(controle->getValue());
        if (menu && menu->GetTagGlobal() >= 0 && entree >= 0)
            mInterface->ChangeGroupePresetSequencer(menu->GetTagGlobal(), 0, entree);
        return true;
    }
    default: return false;
    }
}
