// The space, module, arpeggio, curve-sequencer and zoom panels, which open never builds: after a plain
// open their members are null and their flags 0; built through their constructions on an editor opened
// offscreen, every widget is where its table puts it at GUI size 2, with its record, and each panel draws
// (a PNG of each is kept as test output). Then the set-up the tables do not show (menus, pads, pushed
// looks, the shared fader), and the dispatch of the chord-sequence field and of the zoom window.
#include "FixtureEditeur.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "editor/ViewContainerDrag.h"
#include "gui/AffichageCourbe.h"
#include "gui/BoutonLineaire.h"
#include "gui/BoutonRotatif.h"
#include "gui/Choix.h"
#include "gui/Composant2D.h"
#include "gui/EditTexte.h"
#include "gui/GestionBitMap.h"
#include "gui/Kick.h"
#include "gui/SwitchXPos.h"
#include "gui/TypeAffichageCourbe.h"
#include "gui/TypeAfficheTexte.h"
#include "gui/TypeBoutonLineaire.h"
#include "gui/TypeBoutonRotatif.h"
#include "gui/TypeChoix.h"
#include "gui/TypeComposant2D.h"
#include "gui/TypeKick.h"
#include "gui/TypeSwitchXPos.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/controls/cbuttons.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
// The module panel's destination menus 279-282 each bring the six destination sub-menus 470-475.
constexpr int kPremierSousMenuDestination = 470;
constexpr int kDernierSousMenuDestination = 475;
constexpr int kSousMenusDestination = 6;

enum eGenre
{
    kBouton,
    kSwitchXPos,
    kMenu,
    kPad,
    kEdit,
    kCourbe,
    kFader,
    kKick
};
struct stAttendu
{
    eGenre genre;
    int tag, x, y, descripteur;
};

bool EstDuGenre(CView* v, eGenre g)
{
    switch (g)
    {
    case kBouton: return dynamic_cast<CBoutonRotatif*>(v) != nullptr;
    case kSwitchXPos: return dynamic_cast<CSwitchXPos*>(v) != nullptr;
    case kMenu: return dynamic_cast<CChoix*>(v) != nullptr;
    case kPad: return dynamic_cast<CComposant2D*>(v) != nullptr;
    case kEdit: return dynamic_cast<CEditTexte*>(v) != nullptr;
    case kCourbe: return dynamic_cast<CAffichageCourbe*>(v) != nullptr;
    case kFader: return dynamic_cast<CBoutonLineaire*>(v) != nullptr;
    case kKick: return dynamic_cast<CKick*>(v) != nullptr;
    }
    return false;
}

// The size a record of the widget's kind gives it.
CPoint TailleDescripteur(CTeskVdInterfaceGUI* f, eGenre g, int d)
{
    auto taille = [](const auto* t) { return CPoint(t->largeur, t->hauteur); };
    auto frame = [](const auto* t) { return CPoint(t->largeur, t->hauteurFrame); };
    switch (g)
    {
    case kBouton: return frame(f->GetTypeBoutonRotatif(d));
    case kSwitchXPos: return frame(f->GetTypeSwitchXPos(d));
    case kMenu: return taille(f->GetTypeChoix(d));
    case kPad: return taille(f->GetTypeComposant2D(d));
    case kEdit: return taille(f->GetTypeAfficheTexte(d));
    case kCourbe: return taille(f->GetTypeAffichageCourbe(d));
    case kFader:
    {
        const CBitmap* fond = f->GetTypeBoutonLineaire(d)->fond;
        return CPoint(fond->getWidth(), fond->getHeight());
    }
    case kKick: return frame(f->GetTypeKick(d));
    }
    return {};
}

// The eight track rows: (x, y0 + k * pas) for k = 0 to 7, from `tag`.
void Pistes(std::vector<stAttendu>& v, int tag, int x, const int (&y)[8], int descripteur)
{
    for (int k = 0; k < 8; ++k)
        v.push_back({kSwitchXPos, tag + k, x, y[k], descripteur});
}

std::vector<stAttendu> AttendusCourbe()
{
    constexpr int y[8] = {34, 44, 53, 62, 71, 81, 90, 99};
    std::vector<stAttendu> v{{kCourbe, 442, 65, 21, 0}};
    Pistes(v, 305, 55, y, 3);
    v.push_back({kSwitchXPos, 313, 49, 110, 3});
    Pistes(v, 446, 42, y, 3);
    v.insert(v.end(), {{kKick, 455, 42, 145, 9},
                       {kKick, 454, 52, 145, 8},
                       {kFader, 314, 263, 21, 0},
                       {kKick, 444, 263, 133, 8},
                       {kKick, 445, 263, 141, 9},
                       {kSwitchXPos, 456, 46, 127, 24}});
    return v;
}

std::vector<stAttendu> AttendusZoom()
{
    constexpr int y[8] = {64, 91, 118, 145, 172, 199, 226, 253};
    std::vector<stAttendu> v{{kCourbe, 443, 118, 22, 1}};
    Pistes(v, 305, 57, y, 25);
    v.push_back({kSwitchXPos, 313, 45, 298, 25});
    Pistes(v, 446, 37, y, 25);
    v.insert(v.end(), {{kKick, 454, 26, 421, 15},
                       {kKick, 455, 53, 421, 16},
                       {kFader, 314, 649, 23, 1},
                       {kKick, 444, 649, 428, 15},
                       {kKick, 445, 649, 451, 16},
                       {kKick, 403, 28, 358, 3}});
    return v;
}

struct stPanneau
{
    const char* nom;
    std::function<void(TeskVdEdit*)> construit;
    std::function<CViewContainer*(TeskVdEdit*)> conteneur;
    std::function<int(TeskVdEdit*)> affiche;
    int fond; // the background bitmap
    std::vector<stAttendu> widgets;
};

std::vector<stPanneau> Panneaux()
{
    return {
        {"space",
         &TeskVdEdit::ConstructionSpace,
         &TeskVdEdit::PanneauSpace,
         &TeskVdEdit::PanneauSpaceAffiche,
         20301,
         {{kBouton, 143, 35, 19, 1},
          {kBouton, 144, 234, 19, 1},
          {kBouton, 72, 35, 118, 1},
          {kBouton, 71, 234, 118, 1},
          {kSwitchXPos, 254, 253, 91, 0},
          {kMenu, 283, 35, 74, 9},
          {kMenu, 459, 89, 150, 9},
          {kPad, 457, 75, 21, 0},
          {kSwitchXPos, 291, 255, 63, 14},
          {kSwitchXPos, 285, 178, 149, 14},
          {kSwitchXPos, 286, 218, 149, 14}}},
        {"module",
         &TeskVdEdit::ConstructionModule1,
         &TeskVdEdit::PanneauModule,
         &TeskVdEdit::PanneauModuleAffiche,
         20303,
         {{kMenu, 460, 89, 150, 9},
          {kBouton, 139, 40, 101, 1},
          {kMenu, 279, 40, 137, 9},
          {kBouton, 141, 225, 101, 1},
          {kMenu, 281, 226, 137, 9},
          {kBouton, 140, 40, 19, 1},
          {kMenu, 280, 40, 53, 9},
          {kBouton, 142, 225, 19, 1},
          {kMenu, 282, 226, 53, 9},
          {kMenu, 287, 40, 80, 9},
          {kBouton, 145, 225, 60, 1},
          {kPad, 458, 91, 19, 1},
          {kSwitchXPos, 292, 257, 91, 14},
          {kSwitchXPos, 289, 174, 149, 14},
          {kSwitchXPos, 290, 214, 149, 14}}},
        {"arpeggio",
         &TeskVdEdit::ConstructionArpeggio,
         &TeskVdEdit::PanneauArpeggio,
         &TeskVdEdit::PanneauArpeggioAffiche,
         20304,
         {{kMenu, 293, 17, 34, 10},
          {kMenu, 294, 57, 34, 12},
          {kEdit, 295, 204, 34, 7},
          {kMenu, 296, 161, 34, 10},
          {kBouton, 146, 14, 66, 1},
          {kBouton, 147, 96, 66, 1},
          {kBouton, 62, 116, 153, 1},
          {kBouton, 58, 161, 153, 1},
          {kBouton, 57, 206, 153, 1},
          {kBouton, 248, 249, 153, 1},
          {kMenu, 298, 9, 177, 12},
          {kMenu, 297, 9, 191, 12}}},
        {"sequencer-curves", &TeskVdEdit::ConstructionCourbeSequencer, &TeskVdEdit::PanneauCourbeSequencer,
         &TeskVdEdit::PanneauCourbeAffiche, 20302, AttendusCourbe()},
        {"sequencer-zoom", &TeskVdEdit::ConstructionZoomSeq,
         [](TeskVdEdit* e) -> CViewContainer* { return e->PanneauZoomSeq(); },
         &TeskVdEdit::PanneauZoomAffiche, 8013, AttendusZoom()},
    };
}

// Draws a panel in a frame of its own and answers how many colours a 7-pixel grid of it shows.
std::size_t Dessine(CViewContainer* panneau, const std::string& nom)
{
    const CRect place = panneau->getViewSize();
    const CRect origine(0, 0, place.getWidth(), place.getHeight());
    auto* cadre = new CFrame(origine, nullptr);
    if (!Harnais::OuvreHeadless(cadre)) return 0;
    panneau->setViewSize(origine);
    panneau->setMouseableArea(origine);
    panneau->remember(); // the frame takes this reference and gives it back at removeView
    cadre->addView(panneau);
    auto image = Harnais::Dessine(cadre);
    std::set<uint32_t> couleurs;
    for (int y = 0; image && y < static_cast<int>(place.getHeight()); y += 7)
        for (int x = 0; x < static_cast<int>(place.getWidth()); x += 7)
        {
            const CColor c = Harnais::Pixel(image, x, y);
            couleurs.insert(static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue));
        }
    if (const char* dossier = std::getenv("MORVEX_GUI_OUT"); dossier && image)
    {
        EXPECT_TRUE(Harnais::EcritPng(image, std::string(dossier) + "/editor-" + nom + ".png"));
    }
    cadre->setFocusView(nullptr);
    cadre->removeView(panneau, true);
    panneau->setViewSize(place);
    panneau->setMouseableArea(place);
    cadre->close();
    return couleurs.size();
}

class PanneauxSequenceur : public FixtureEditeur
{
protected:
    // A text field of `tag` committing `texte` to the editor.
    void Texte(int tag, const char* texte)
    {
        auto* edit = new CTextEdit(CRect(0, 0, 10, 10), editeur, tag, texte);
        editeur->valueChanged(edit);
        edit->forget();
    }
    void Bouton(int tag, float valeur)
    {
        auto* c = new CKickButton(CRect(0, 0, 1, 1), editeur, tag, nullptr);
        c->setValue(valeur);
        editeur->valueChanged(c);
        c->forget();
    }
    bool Automatise(int tag) const
    {
        for (const auto& [t, v] : plugin->automatises)
            if (t == tag) return true;
        return false;
    }
    std::string Sequence()
    {
        char s[TeskVdEdit::kTailleSequenceArp];
        std::memset(s, '#', sizeof s);
        editeur->LectureSequenceArpeggio(s);
        return std::string(s, strnlen(s, sizeof s));
    }
};
} // namespace

TEST_F(PanneauxSequenceur, OpenBuildsNoneAndEveryPanelIsWhereItsTableSays)
{
    ASSERT_TRUE(Ouvre());
    for (const stPanneau& p : Panneaux())
    {
        EXPECT_EQ(p.conteneur(editeur), nullptr) << p.nom;
        EXPECT_EQ(p.affiche(editeur), 0) << p.nom;
    }
    EXPECT_EQ(editeur->PadSpace(), nullptr);
    EXPECT_EQ(editeur->AffichageCourbe(), nullptr);
    EXPECT_EQ(editeur->FaderZoomOctave(), nullptr);

    CTeskVdInterfaceGUI* f = editeur->Fabrique();
    const int largeurFond = static_cast<int>(frame->getWidth());
    for (const stPanneau& p : Panneaux())
    {
        SCOPED_TRACE(p.nom);
        p.construit(editeur);
        CViewContainer* panneau = p.conteneur(editeur);
        ASSERT_NE(panneau, nullptr);
        EXPECT_EQ(p.affiche(editeur), 0);
        EXPECT_EQ(panneau->getParentView(), nullptr);
        CBitmap* fond = CGestionBitMap::getBitmap(p.fond, 0, 0);
        EXPECT_EQ(panneau->getBackground(), fond);
        EXPECT_EQ(panneau->getWidth(), fond->getWidth());
        // The four panels of the GUI size at (71, 40); the zoom window by the background's middle.
        const CPoint coin = p.fond == 8013
                                ? CPoint(largeurFond / 2 + 88 - static_cast<int>(fond->getWidth()) / 2, 55)
                                : CPoint(71, 40);
        EXPECT_EQ(panneau->getViewSize().getTopLeft(), coin);
        std::vector<CControl*> vues;
        int sousMenus = 0;
        for (uint32_t i = 0; i < panneau->getNbViews(); ++i)
        {
            auto* c = dynamic_cast<CControl*>(panneau->getView(i));
            if (c && c->getTag() >= kPremierSousMenuDestination && c->getTag() <= kDernierSousMenuDestination)
                ++sousMenus;
            else
                vues.push_back(c);
        }
        const auto destinations =
            std::count_if(p.widgets.begin(), p.widgets.end(),
                          [](const stAttendu& a)
                          { return a.tag >= kMENU1_DESTINATION1_X && a.tag <= kMENU2_DESTINATION1_Y; });
        EXPECT_EQ(sousMenus, kSousMenusDestination * destinations);
        ASSERT_EQ(vues.size(), p.widgets.size());
        for (std::size_t i = 0; i < p.widgets.size(); ++i)
        {
            const stAttendu& a = p.widgets[i];
            CControl* c = vues[i];
            ASSERT_NE(c, nullptr) << i;
            EXPECT_TRUE(EstDuGenre(c, a.genre)) << a.tag << " is a " << typeid(*c).name();
            EXPECT_EQ(c->getTag(), a.tag) << i;
            EXPECT_EQ(c->getViewSize().getTopLeft(), CPoint(a.x, a.y)) << a.tag;
            EXPECT_EQ(c->getViewSize().getSize(), TailleDescripteur(f, a.genre, a.descripteur)) << a.tag;
        }
        EXPECT_GT(Dessine(panneau, p.nom), 4u);
        EXPECT_FALSE(frame->isChild(panneau, true));
    }
    // Registered: the plug-in's pushes reach the hidden widgets.
    auto* walls = dynamic_cast<CControl*>(editeur->PanneauSpace()->getView(4));
    editeur->MiseAjourComposantGraphique(254, 0.0f);
    const float avant = walls->getValue();
    editeur->MiseAjourComposantGraphique(254, 1.0f);
    EXPECT_NE(walls->getValue(), avant);
}

namespace
{
std::vector<std::string> Entrees(CChoix* menu)
{
    std::vector<std::string> v;
    for (int32_t i = 0; menu && i < menu->getNbEntries(); ++i)
        v.emplace_back(menu->getEntry(i)->getTitle().data());
    return v;
}
CChoix* Menu(CViewContainer* panneau, int tag)
{
    for (uint32_t i = 0; panneau && i < panneau->getNbViews(); ++i)
        if (auto* m = dynamic_cast<CChoix*>(panneau->getView(i)); m && m->getTag() == tag) return m;
    return nullptr;
}
} // namespace

TEST_F(PanneauxSequenceur, MenusPadsLooksAndTheSharedFaderAreSetUp)
{
    ASSERT_TRUE(Ouvre());
    // The arpeggio's menus show the parameter's entry, truncated.
    auto courant = [this](int tag) { return static_cast<int>(editeur->Interface()->getParameter(tag)); };
    editeur->ConstructionSpace();
    editeur->ConstructionModule1();
    editeur->Vide();
    editeur->ConstructionArpeggio();
    EXPECT_EQ(editeur->Valeurs(295), std::vector<float>{0.0f});
    struct stCas
    {
        CViewContainer* panneau;
        int tag;
        std::vector<std::string> entrees;
        int courant;
    };
    const stCas cas[] = {
        {editeur->PanneauSpace(), 283, {"Off", "Aquarium", "Magnet", "Path"}, -1},
        {editeur->PanneauSpace(),
         459,
         {"Init Pos.", "Center", "Around", "Raw", "Random Wide", "Random Tiny"},
         0},
        {editeur->PanneauModule(),
         460,
         {"Init Pos.", "Center", "Around", "Raw", "Colon", "Random Wide", "Random Tiny"},
         0},
        {editeur->PanneauModule(), 287, {"Off", "Path"}, -1},
        {editeur->PanneauArpeggio(), 293, {"1", "2", "3"}, courant(293)},
        {editeur->PanneauArpeggio(), 296, {"Free", "2", "3", "4", "5", "6", "7", "8"}, courant(296)},
        {editeur->PanneauArpeggio(),
         298,
         {"POLY Circular", "POLY Reset", "MONO Low priority", "MONO High priority", "MONO Last priority"},
         courant(298)},
        {editeur->PanneauArpeggio(),
         297,
         {"Unison Off", "Unison On: 2 voices", "Unison On: 3 voices", "Unison On: 4 voices",
          "Unison On: 5 voices", "Unison On: 6 voices"},
         courant(297)},
    };
    for (const stCas& c : cas)
    {
        CChoix* menu = Menu(c.panneau, c.tag);
        ASSERT_NE(menu, nullptr) << c.tag;
        EXPECT_EQ(Entrees(menu), c.entrees) << c.tag;
        if (c.courant >= 0)
        {
            EXPECT_EQ(menu->getCurrentIndex(), c.courant) << c.tag;
        }
    }

    // The space pad: two microphones, then the sixteen voices; the module pad: the sixteen voices.
    ASSERT_NE(editeur->PadSpace(), nullptr);
    ASSERT_NE(editeur->PadModule(), nullptr);
    EXPECT_EQ(editeur->PadSpace()->NbrElements(), 18);
    EXPECT_EQ(editeur->PadModule()->NbrElements(), 16);

    // The curve panels push the looks of the second switches, then the velocity check; the fader
    // member ends on the last panel built.
    editeur->Vide();
    editeur->ConstructionCourbeSequencer();
    std::vector<EditeurTest::stPousse> looks;
    for (int t = 446; t <= 453; ++t)
        looks.push_back({t, 0.0f});
    looks.push_back({313, 0.0f});
    EXPECT_EQ(editeur->pousses, looks);
    ASSERT_NE(editeur->FaderZoomOctave(), nullptr);
    EXPECT_TRUE(editeur->PanneauCourbeSequencer()->isChild(editeur->FaderZoomOctave()));
    editeur->Vide();
    editeur->ConstructionZoomSeq();
    EXPECT_EQ(editeur->pousses, looks);
    EXPECT_TRUE(editeur->PanneauZoomSeq()->isChild(editeur->FaderZoomOctave()));
    EXPECT_NE(editeur->AffichageCourbe(), nullptr);
    EXPECT_NE(editeur->AffichageCourbeZoom(), nullptr);

    // Built again, a panel releases the old one's widgets from the registry: a push reaches the new
    // ones only (under ASan, a push to a released widget fails).
    editeur->ConstructionSpace();
    editeur->ConstructionCourbeSequencer();
    EXPECT_TRUE(editeur->PanneauCourbeSequencer()->isChild(editeur->FaderZoomOctave()));
    editeur->MiseAjourComposantGraphique(254, 1.0f);
    editeur->MiseAjourComposantGraphique(314, 0.5f);
    EXPECT_EQ(editeur->FaderZoomOctave()->getValue(), 0.5f);
}

TEST_F(PanneauxSequenceur, ChordSequenceFieldKeepsOnlyAcceptedTexts)
{
    // Closed, the editor leaves the buffer as it was.
    EXPECT_EQ(Sequence(), std::string(TeskVdEdit::kTailleSequenceArp, '#'));
    ASSERT_TRUE(Ouvre());
    EXPECT_EQ(Sequence(), "");
    struct stCas
    {
        const char* texte;
        bool accepte;
        const char* garde; // the sequence the plug-in reads back afterwards
    };
    const stCas cas[] = {
        {"1 2 12", true, "12c"},
        {"13", false, "12c"}, // above 12: refused, the last sequence stays
        {"3-4,0", true, "340"},
        {"111", false, "340"}, // too many digits in one number
    };
    for (const stCas& c : cas)
    {
        plugin->automatises.clear();
        Texte(295, c.texte);
        EXPECT_EQ(Automatise(295), c.accepte) << c.texte;
        EXPECT_EQ(Sequence(), c.garde) << c.texte;
    }
    // At most 32 symbols: 33 values are refused, 32 kept whole.
    std::string longue;
    for (int i = 0; i < 33; ++i)
        longue += "5 ";
    plugin->automatises.clear();
    Texte(295, longue.c_str());
    EXPECT_FALSE(Automatise(295));
    Texte(295, longue.substr(2).c_str());
    EXPECT_TRUE(Automatise(295));
    EXPECT_EQ(Sequence(), std::string(32, '5'));
    // No text field, no text: nothing is sent.
    plugin->automatises.clear();
    Bouton(295, 1.0f);
    EXPECT_FALSE(Automatise(295));
}

TEST_F(PanneauxSequenceur, ZoomSwitchCloseButtonAndDialogCloseAttachAndDetachTheZoomWindow)
{
    ASSERT_TRUE(Ouvre());
    // Never built: every path finds no window and does nothing.
    Bouton(456, 1.0f);
    Bouton(403, 0.0f);
    EXPECT_EQ(editeur->PanneauZoomAffiche(), 0);
    EXPECT_EQ(editeur->PanneauZoomSeq(), nullptr);

    editeur->ConstructionZoomSeq();
    CViewContainer* zoom = editeur->PanneauZoomSeq();
    struct stCas
    {
        const char* nom;
        std::function<void()> ferme;
    };
    const stCas cas[] = {
        {"zoom switch released", [this] { Bouton(456, 0.0f); }},
        {"close button", [this] { Bouton(403, 0.0f); }},
        {"dialogs closed", [this] { editeur->FermetureDialogueOuverts(); }},
    };
    for (const stCas& c : cas)
    {
        Bouton(456, 1.0f);
        EXPECT_EQ(editeur->PanneauZoomAffiche(), 1) << c.nom;
        EXPECT_TRUE(frame->isChild(zoom, false)) << c.nom;
        Bouton(456, 1.0f); // pressed again while shown: still attached once
        EXPECT_TRUE(frame->isChild(zoom, false)) << c.nom;
        c.ferme();
        EXPECT_EQ(editeur->PanneauZoomAffiche(), 0) << c.nom;
        EXPECT_FALSE(frame->isChild(zoom, true)) << c.nom;
        EXPECT_EQ(editeur->PanneauZoomSeq(), zoom) << c.nom;
    }
    // The zoom switch and the close button reach the plug-in no more than the other panel buttons.
    EXPECT_FALSE(Automatise(456));
    EXPECT_FALSE(Automatise(403));
}

TEST_F(PanneauxSequenceur, OpenCloseCyclesWithEveryPanelBuiltAndTheZoomShown)
{
    // Under ASan: nothing leaks and nothing is released twice, shown or not.
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_TRUE(Ouvre());
        for (const stPanneau& p : Panneaux())
            p.construit(editeur);
        if (i % 2) Bouton(456, 1.0f);
        editeur->close();
        for (const stPanneau& p : Panneaux())
        {
            EXPECT_EQ(p.conteneur(editeur), nullptr) << p.nom;
            EXPECT_EQ(p.affiche(editeur), 0) << p.nom;
        }
        EXPECT_EQ(editeur->FaderZoomOctave(), nullptr);
    }
}

namespace
{
class PluginPatterns : public CTeskVdEnregistreur
{
public:
    void ChangeGroupePresetSequencer(int groupe, int sousGroupe, int n) override
    {
        chargementsPattern.emplace_back(groupe, sousGroupe, n);
    }
    std::vector<std::tuple<int, int, int>> chargementsPattern;
};
} // namespace

TEST_F(PanneauxSequenceur, NewPresetChoiceAndPatternSubMenusActInTheEditorOnly)
{
    PluginPatterns* patterns = RemplacePlugin<PluginPatterns>();
    ASSERT_TRUE(Ouvre());
    plugin->automatises.clear();
    // The two choice buttons close the choice on release only (open builds no choice: the test does).
    editeur->ConstructionChoixInitNouveauPreset();
    for (int tag : {404, 405})
    {
        editeur->OuvreDialogue(TeskVdEdit::kDialogueChoixNouveauPreset);
        ASSERT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueChoixNouveauPreset), 1) << tag;
        Bouton(tag, 1.0f);
        EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueChoixNouveauPreset), 1) << tag;
        Bouton(tag, 0.0f);
        EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueChoixNouveauPreset), 0) << tag;
    }
    Texte(366, "Any Name");
    // A pattern sub-menu loads entry e of the sub-group it names; no entry, or no sub-menu, loads nothing.
    struct stCas
    {
        int groupe;
        float entree;
        bool charge;
    };
    const stCas cas[] = {{3, 2.0f, true}, {0, 0.0f, true}, {3, -1.0f, false}, {-1, 1.0f, false}};
    for (const stCas& c : cas)
    {
        patterns->chargementsPattern.clear();
        auto* menu = new CChoix(CRect(0, 0, 10, 10), editeur, 483, nullptr, nullptr, nullptr, 0, 0, nullptr);
        for (const char* e : {"A", "B", "C"})
            menu->AjoutMenu(e, 1);
        menu->SetTagGlobal(c.groupe);
        menu->setMin(-1.0f);
        menu->setValue(c.entree);
        editeur->valueChanged(menu);
        menu->forget();
        const std::vector<std::tuple<int, int, int>> attendus =
            c.charge ? std::vector<std::tuple<int, int, int>>{{c.groupe, 0, static_cast<int>(c.entree)}}
                     : std::vector<std::tuple<int, int, int>>{};
        EXPECT_EQ(patterns->chargementsPattern, attendus) << c.groupe << " " << c.entree;
    }
    Bouton(483, 1.0f);
    EXPECT_TRUE(plugin->automatises.empty());
}

namespace
{
class PluginNoms : public CTeskVdEnregistreur
{
public:
    void ChangeNomPreset(int type, char* nom) override { appels.push_back("name " + Texte(type, nom)); }
    void NouveauPreset(int type, int) override { appels.push_back("new " + std::to_string(type)); }
    void ChangeAllNomGroupe(int selecteur, char* nom) override
    {
        appels.push_back("group " + Texte(selecteur, nom));
    }
    static std::string Texte(int n, const char* nom) { return std::to_string(n) + " " + nom; }
    std::vector<std::string> appels;
};
// The pending flags, which the dialogs' openers set, set by the test.
class EditeurAttentes : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    void AttendNouveauNom() { mAttentesNom[0] = 1; }
    void AttendMultipleBanque() { mAttentesNom[7] = 1; }
    void AttendRenomme(bool sousGroupe)
    {
        (sousGroupe ? mAttenteRenommeSousGroupe : mAttenteRenommeGroupe) = 1;
    }
};
} // namespace

TEST_F(PanneauxSequenceur, NameEntryServesEachPendingActionOnce)
{
    PluginNoms* noms = RemplacePlugin<PluginNoms>();
    auto* attentes = new EditeurAttentes(plugin.get(), 2);
    plugin->RemplaceEditeur(attentes);
    editeur = attentes;
    ASSERT_TRUE(Ouvre());
    // Never built, the name entry does not open, so the new-preset button leaves nothing pending.
    Bouton(345, 1.0f);
    Texte(363, "Night Pad");
    EXPECT_TRUE(noms->appels.empty());

    editeur->ConstructionEditNom();
    Bouton(345, 1.0f);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueEditNom), 1);
    Texte(363, "Bad.Name"); // refused: nothing happens and the request stays
    EXPECT_TRUE(noms->appels.empty());
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueEditNom), 1);
    Texte(363, "Night Pad");
    EXPECT_EQ(noms->appels, (std::vector<std::string>{"name 1 Night Pad", "new 1"}));
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueEditNom), 0);
    noms->appels.clear();
    Texte(363, "Night Pad"); // served once
    EXPECT_TRUE(noms->appels.empty());

    // Renames act only on Return, and never name a group "Factory".
    struct stCas
    {
        bool sousGroupe;
        const char* texte;
        bool retour;
        std::vector<std::string> appels;
    };
    const stCas cas[] = {
        {true, "Strings", false, {}},
        {true, "Strings", true, {"group 7 Strings"}}, // the flag survived the edit without Return
        {false, "Factory", true, {}},
        {false, "Keys", true, {"group 8 Keys"}},
    };
    for (const stCas& c : cas)
    {
        noms->appels.clear();
        attentes->AttendRenomme(c.sousGroupe);
        auto* edit = new CTextEdit(CRect(0, 0, 10, 10), editeur, 363, c.texte);
        edit->bWasReturnPressed = c.retour;
        editeur->valueChanged(edit);
        edit->forget();
        EXPECT_EQ(noms->appels, c.appels) << c.texte << " " << c.retour;
    }
    attentes->AttendRenomme(true);
    editeur->FermetureDialogueOuverts(); // clears the request the last edit without Return left
    noms->appels.clear();

    // A multiple value goes into the field's filter and the browser's menu, nowhere else.
    CChoix* banques = editeur->MenuBrowser(0);
    ASSERT_NE(banques, nullptr);
    banques->removeAllEntry();
    banques->AjoutMenu("Live Set", 1);
    banques->AjoutMenu(" New Bank ..", 1);
    attentes->AttendMultipleBanque();
    Texte(363, "Live");
    EXPECT_STREQ(editeur->Champ(0), "Live");
    ASSERT_EQ(banques->getNbEntries(), 2);
    EXPECT_STREQ(banques->getEntry(banques->getNbEntries() - 1)->getTitle().data(), "Live");
    EXPECT_TRUE(noms->appels.empty());
}

TEST_F(PanneauxSequenceur, SequencerAndManualButtonsOfPanelsNeverShown)
{
    std::vector<std::string> ouvertes;
    editeur->SetOuvreurAdresse(
        [&ouvertes](const char* adresse)
        {
            ouvertes.emplace_back(adresse);
            return 0;
        });
    ASSERT_TRUE(Ouvre());
    // The manual opens on press only, through the editor's own opener.
    Bouton(413, 0.0f);
    EXPECT_TRUE(ouvertes.empty());
    Bouton(413, 1.0f);
    ASSERT_EQ(ouvertes.size(), 1u);
    EXPECT_EQ(ouvertes[0].rfind("file://", 0), 0u) << ouvertes[0];
    // The sequencer action goes to the plug-in as a plain setting, never as an automated change.
    plugin->automatises.clear();
    plugin->regles.clear();
    Bouton(365, 0.0f);
    EXPECT_EQ(plugin->regles, (std::vector<std::pair<int, float>>{{365, 1.0f}}));
    EXPECT_TRUE(plugin->automatises.empty());
    // Clearing the sequences asks first: without its confirmation built nothing waits; with it, the
    // confirm button clears them.
    plugin->regles.clear();
    Bouton(364, 1.0f);
    Bouton(407, 0.0f);
    EXPECT_TRUE(plugin->regles.empty());
    editeur->ConstructionConfirmationDeleteAllSeq();
    Bouton(364, 1.0f);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteAllSeq), 1);
    Bouton(407, 0.0f);
    EXPECT_EQ(plugin->regles, (std::vector<std::pair<int, float>>{{364, 1.0f}}));
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteAllSeq), 0);
}
