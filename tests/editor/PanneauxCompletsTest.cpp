// The full instrument's panels this player never shows (LED digit and text, effects, hide, command
// sequencer, modulation): absent after open; built through their constructions on an editor opened
// offscreen, closed and detached, every widget of kind, tag, place and record at GUI size 2; drawn to a
// frame of their own; the modulation menus' entries and the values they show; and the dispatch of their
// controls against the recording plug-in.
#include "FixtureEditeur.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/BoutonRotatif.h"
#include "gui/Choix.h"
#include "gui/EditTexte.h"
#include "gui/GestionBitMap.h"
#include "gui/Kick.h"
#include "gui/Led.h"
#include "gui/SwitchXPos.h"
#include "gui/TypeAfficheTexte.h"
#include "gui/TypeBoutonRotatif.h"
#include "gui/TypeChoix.h"
#include "gui/TypeKick.h"
#include "gui/TypeLed.h"
#include "gui/TypeSwitchXPos.h"

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/controls/cbuttons.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
enum eGenre
{
    kBouton,
    kSwitch,
    kKick,
    kLed,
    kEdit,
    kMenu,
    kSousMenu
};
struct stAttendu
{
    eGenre genre;
    int tag;
    int x, y; // full size
    int descripteur;
};

// Full-size coordinates at GUI size 2: 5/7, rounded half up, truncated toward zero.
int T2(int v)
{
    return static_cast<int>(5.0 * v / 7.0 + 0.5);
}

bool EstDuGenre(CView* v, eGenre g)
{
    switch (g)
    {
    case kBouton: return dynamic_cast<CBoutonRotatif*>(v) != nullptr;
    case kSwitch: return dynamic_cast<CSwitchXPos*>(v) != nullptr;
    case kKick: return dynamic_cast<CKick*>(v) != nullptr;
    case kLed: return dynamic_cast<CLed*>(v) != nullptr;
    case kEdit: return dynamic_cast<CEditTexte*>(v) != nullptr;
    case kMenu:
    case kSousMenu: return dynamic_cast<CChoix*>(v) != nullptr;
    }
    return false;
}

CBitmap* FondDescripteur(CTeskVdInterfaceGUI* f, eGenre g, int d)
{
    switch (g)
    {
    case kBouton: return f->GetTypeBoutonRotatif(d)->bitmap;
    case kSwitch: return f->GetTypeSwitchXPos(d)->bitmap;
    case kKick: return f->GetTypeKick(d)->bitmap;
    case kLed: return f->GetTypeLed(d)->bitmap;
    case kEdit: return f->GetTypeAfficheTexte(d)->fond;
    case kMenu:
    case kSousMenu: return f->GetTypeChoix(d)->fond;
    }
    return nullptr;
}

// A source (3 sub-menus) or destination (6) menu: the root, then its sub-menus of record 3.
void AjouteMenu(std::vector<stAttendu>& v, int tag, int x, int y, bool source)
{
    v.push_back({kMenu, tag, x, y, 9});
    const int premier = source ? 467 : 470;
    for (int s = 0; s < (source ? 3 : 6); ++s)
        v.push_back({kSousMenu, premier + s, 0, 0, 3});
}

struct stCas
{
    const char* nom;
    int numero;
    void (*construction)(TeskVdEdit&);
    int bitmap; // at GUI size 2
    CPoint origine;
    std::vector<stAttendu> widgets;
};

std::vector<stAttendu> WidgetsCmdSeq()
{
    std::vector<stAttendu> v;
    for (int k = 0; k < 8; ++k)
        v.push_back({kSwitch, 230 + k, 223 + 24 * k, 10, 8});
    v.insert(v.end(), {{kKick, 364, 1, 12, 7},
                       {kSwitch, 239, 25, 12, 18},
                       {kSwitch, 240, 49, 12, 6},
                       {kKick, 365, 73, 12, 7}});
    for (int k = 0; k < 8; ++k)
        v.push_back({kLed, 428 + k, 227 + 24 * k, 47, 0});
    return v;
}

std::vector<stAttendu> WidgetsModulation()
{
    std::vector<stAttendu> v = {{kBouton, 53, 14, 29, 1},    {kBouton, 54, 14, 89, 1},
                                {kBouton, 55, 14, 149, 1},   {kBouton, 56, 14, 209, 1},
                                {kSwitch, 268, 23, 139, 20}, {kLed, 436, 103, 134, 1},
                                {kBouton, 59, 251, 29, 1},   {kBouton, 60, 314, 29, 1}};
    AjouteMenu(v, 273, 253, 79, true);
    AjouteMenu(v, 274, 311, 79, true);
    for (int d = 0; d < 4; ++d)
        v.push_back({kSwitch, 221 + d, 265, 122 + 41 * d, 18});
    for (int d = 0; d < 4; ++d)
        v.push_back({kSwitch, 225 + d, 326, 122 + 41 * d, 18});
    for (int d = 0; d < 3; ++d)
        AjouteMenu(v, 275 + d, 360, 128 + 41 * d, false);
    AjouteMenu(v, 278, 362, 251, false);
    // The fixed routings, row by row: tag, x, record.
    struct stRangee
    {
        int y;
        std::vector<std::array<int, 3>> switchs;
    };
    const stRangee rangees[] = {
        {35,
         {{192, 77, 6},
          {193, 101, 6},
          {194, 125, 15},
          {195, 149, 16},
          {196, 173, 15},
          {197, 197, 16},
          {198, 221, 18}}},
        {95,
         {{199, 77, 6},
          {200, 101, 6},
          {201, 125, 15},
          {202, 149, 16},
          {203, 173, 15},
          {204, 197, 16},
          {205, 221, 18}}},
        {155, {{206, 77, 6}, {207, 125, 15}, {208, 149, 16}, {209, 173, 15}, {210, 197, 16}}},
        {215, {{211, 77, 6}, {212, 101, 15}, {213, 125, 15}, {214, 173, 15}, {215, 221, 18}}},
        {272, {{216, 77, 6}, {217, 149, 18}, {218, 173, 18}, {219, 197, 18}, {220, 221, 18}}},
    };
    for (const stRangee& r : rangees)
        for (const auto& s : r.switchs)
            v.push_back({kSwitch, s[0], s[1], r.y, s[2]});
    v.insert(v.end(), {{kSwitch, 271, 205, 262, 22}, {kSwitch, 272, 136, 2, 23}});
    return v;
}

std::vector<stCas> Cas()
{
    const std::vector<stAttendu> effets = {
        {kSwitch, 249, 44, 18, 6},    {kBouton, 67, 81, 13, 1},     {kBouton, 63, 141, 13, 1},
        {kBouton, 65, 201, 13, 1},    {kBouton, 64, 261, 13, 1},    {kBouton, 66, 321, 13, 1},
        {kBouton, 153, 36, 93, 1},    {kBouton, 148, 96, 93, 1},    {kBouton, 149, 156, 93, 1},
        {kBouton, 152, 216, 93, 1},   {kBouton, 151, 276, 93, 1},   {kBouton, 150, 336, 93, 1},
        {kBouton, 70, 16, 174, 1},    {kBouton, 68, 71, 174, 1},    {kBouton, 69, 126, 174, 1},
        {kSwitch, 250, 5, 188, 0},    {kBouton, 160, 201, 174, 1},  {kBouton, 163, 256, 174, 1},
        {kBouton, 161, 311, 174, 1},  {kBouton, 162, 366, 174, 1},  {kSwitch, 252, 190, 188, 0},
        {kSwitch, 253, 198, 171, 14}, {kBouton, 154, 36, 243, 1},   {kBouton, 155, 96, 243, 1},
        {kBouton, 156, 156, 243, 1},  {kBouton, 157, 216, 243, 1},  {kBouton, 158, 276, 243, 1},
        {kBouton, 159, 336, 243, 1},  {kSwitch, 256, 100, 300, 14}, {kSwitch, 257, 278, 300, 14}};
    return {
        {"led-digits",
         TeskVdEdit::kPanneauChiffreLed,
         [](TeskVdEdit& e) { e.ConstructionChiffreLed(); },
         20201,
         {146, 219},
         {{kSwitch, 423, 60, 3, 2},
          {kSwitch, 422, 75, 3, 2},
          {kSwitch, 421, 90, 3, 2},
          {kSwitch, 424, 29, 3, 2},
          {kSwitch, 425, 12, 3, 2},
          {kSwitch, 426, -5, 3, 2}}},
        {"led-text",
         TeskVdEdit::kPanneauTextLed,
         [](TeskVdEdit& e) { e.ConstructionTextLed(); },
         20202,
         {147, 219},
         {{kEdit, 366, 5, 2, 6}}},
        {"effects",
         TeskVdEdit::kPanneauEffets,
         [](TeskVdEdit& e) { e.ConstructionEffects(); },
         20307,
         {71, 40},
         effets},
        {"hide", TeskVdEdit::kPanneauHide, [](TeskVdEdit& e) { e.ConstructionHide(); }, 20300, {71, 40}, {}},
        {"sequencer-commands",
         TeskVdEdit::kPanneauCmdSeq,
         [](TeskVdEdit& e) { e.ConstructionCmdSeq(); },
         20306,
         {71, 211}, // TY(311) = 222, less 11
         WidgetsCmdSeq()},
        {"modulation",
         TeskVdEdit::kPanneauModulation,
         [](TeskVdEdit& e) { e.ConstructionModulation(); },
         20305,
         {71, 40},
         WidgetsModulation()},
    };
}

class PanneauxComplets : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        ASSERT_TRUE(Ouvre());
    }
    CViewContainer* Construit(int numero)
    {
        for (const stCas& c : Cas())
            if (c.numero == numero) c.construction(*editeur);
        return editeur->PanneauComplet(numero);
    }
    template <typename T = CControl> T* Vue(CViewContainer* panneau, int tag, int global = -1) const
    {
        for (uint32_t i = 0; i < panneau->getNbViews(); ++i)
        {
            auto* c = dynamic_cast<CControl*>(panneau->getView(i));
            if (!c || c->getTag() != tag) continue;
            auto* menu = dynamic_cast<CChoix*>(c);
            if (global >= 0 && (!menu || menu->GetTagGlobal() != global)) continue;
            return dynamic_cast<T*>(c);
        }
        return nullptr;
    }
    // The panel drawn on a frame of its own, as the editor would show it, then given back.
    SharedPointer<CBitmap> Image(CViewContainer* panneau)
    {
        const CRect place = panneau->getViewSize();
        const CRect origine(0, 0, place.getWidth(), place.getHeight());
        auto* cadre = new CFrame(origine, nullptr);
        if (!Harnais::OuvreHeadless(cadre)) return nullptr;
        panneau->setViewSize(origine);
        panneau->setMouseableArea(origine);
        panneau->remember(); // the frame takes this reference and gives it back at removeView
        cadre->addView(panneau);
        auto image = Harnais::Dessine(cadre);
        cadre->setFocusView(nullptr);
        cadre->removeView(panneau, true);
        panneau->setViewSize(place);
        panneau->setMouseableArea(place);
        cadre->close();
        return image;
    }
    // A pick as the menu makes it: its value set, then its listener told.
    void Choisit(CControl* menu, int entree)
    {
        ASSERT_NE(menu, nullptr);
        menu->setValue(static_cast<float>(entree));
        editeur->valueChanged(menu);
    }
};
} // namespace

TEST_F(PanneauxComplets, OpenBuildsNoneAndCloseReleasesWhatATestBuilt)
{
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        for (int p = 0; p < TeskVdEdit::kNbrPanneauxComplets; ++p)
        {
            EXPECT_EQ(editeur->PanneauComplet(p), nullptr) << p;
            EXPECT_EQ(editeur->PanneauCompletAffiche(p), 0) << p;
        }
        // Nothing reaches their widgets: the modulation menus and LEDs are not in the registry.
        editeur->MiseAjourComposantGraphique(273, 19.0f);
        editeur->MiseAjourComposantGraphique(428, 1.0f);
        for (const stCas& c : Cas())
            c.construction(*editeur);
        // One shown by hand, with the frame's own reference, goes with the frame.
        if (cycle == 0)
        {
            CViewContainer* effets = editeur->PanneauComplet(TeskVdEdit::kPanneauEffets);
            effets->remember();
            frame->addView(effets);
        }
        editeur->close();
        ASSERT_TRUE(Ouvre());
    }
    // Out of range numbers name no panel.
    EXPECT_EQ(editeur->PanneauComplet(-1), nullptr);
    EXPECT_EQ(editeur->PanneauComplet(TeskVdEdit::kNbrPanneauxComplets), nullptr);
    // Closed, the constructions build nothing.
    editeur->close();
    editeur->ConstructionModulation();
    EXPECT_EQ(editeur->PanneauComplet(TeskVdEdit::kPanneauModulation), nullptr);
}

TEST_F(PanneauxComplets, EachConstructionBuildsItsPanelClosedWithItsWidgetsAtSize2)
{
    for (const stCas& c : Cas())
    {
        SCOPED_TRACE(c.nom);
        c.construction(*editeur);
        CViewContainer* panneau = editeur->PanneauComplet(c.numero);
        ASSERT_NE(panneau, nullptr);
        EXPECT_EQ(panneau->getParentView(), nullptr);
        EXPECT_FALSE(frame->isChild(panneau, true));
        EXPECT_EQ(editeur->PanneauCompletAffiche(c.numero), 0);
        CBitmap* fond = CGestionBitMap::getBitmap(c.bitmap, 0, 0);
        EXPECT_EQ(panneau->getBackground(), fond);
        ASSERT_GT(fond->getWidth(), 0);
        EXPECT_EQ(panneau->getViewSize(), CRect(c.origine, CPoint(fond->getWidth(), fond->getHeight())));
        ASSERT_EQ(panneau->getNbViews(), c.widgets.size());
        for (uint32_t i = 0; i < panneau->getNbViews(); ++i)
        {
            const stAttendu& a = c.widgets[i];
            auto* w = dynamic_cast<CControl*>(panneau->getView(i));
            ASSERT_NE(w, nullptr) << i;
            EXPECT_TRUE(EstDuGenre(w, a.genre)) << a.tag << " is a " << typeid(*w).name();
            EXPECT_EQ(w->getTag(), a.tag) << i;
            EXPECT_EQ(w->getBackground(), FondDescripteur(editeur->Fabrique(), a.genre, a.descripteur))
                << a.tag;
            if (a.genre == kSousMenu)
            {
                // shown only inside its menu
                EXPECT_TRUE(w->getViewSize().isEmpty()) << a.tag;
                continue;
            }
            EXPECT_EQ(w->getViewSize().getTopLeft(), CPoint(T2(a.x), T2(a.y))) << a.tag;
            // every widget lies on its panel's background
            const CRect r = w->getViewSize();
            EXPECT_LE(r.right, fond->getWidth()) << a.tag;
            EXPECT_LE(r.bottom, fond->getHeight()) << a.tag;
        }
    }
    // The places the panels' layout names at this size.
    CViewContainer* chiffres = editeur->PanneauComplet(TeskVdEdit::kPanneauChiffreLed);
    EXPECT_EQ(Vue(chiffres, 426)->getViewSize().getTopLeft(), CPoint(-3, 2)); // partly left of the panel
    EXPECT_EQ(Vue(chiffres, 423)->getViewSize().getTopLeft(), CPoint(43, 2));
    EXPECT_EQ(Vue(editeur->PanneauComplet(TeskVdEdit::kPanneauTextLed), 366)->getViewSize().getTopLeft(),
              CPoint(4, 1));
    CViewContainer* sequenceur = editeur->PanneauComplet(TeskVdEdit::kPanneauCmdSeq);
    EXPECT_EQ(Vue(sequenceur, 428)->getViewSize().left, T2(227));
    EXPECT_EQ(Vue(sequenceur, 435)->getViewSize().left, T2(395));
    EXPECT_EQ(Vue(sequenceur, 237)->getViewSize().left, T2(391));
    // A second construction keeps the first panel.
    CViewContainer* modulation = editeur->PanneauComplet(TeskVdEdit::kPanneauModulation);
    editeur->ConstructionModulation();
    EXPECT_EQ(editeur->PanneauComplet(TeskVdEdit::kPanneauModulation), modulation);
}

TEST_F(PanneauxComplets, PicturesOfEachPanelAttachedToAFrameOfItsOwn)
{
    for (const stCas& c : Cas())
    {
        SCOPED_TRACE(c.nom);
        c.construction(*editeur);
        CViewContainer* panneau = editeur->PanneauComplet(c.numero);
        ASSERT_NE(panneau, nullptr);
        auto image = Image(panneau);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), panneau->getWidth());
        EXPECT_EQ(image->getHeight(), panneau->getHeight());
        if (const char* dossier = std::getenv("MORVEX_GUI_OUT"))
        {
            EXPECT_TRUE(Harnais::EcritPng(image, std::string(dossier) + "/editor-" + c.nom + ".png"));
        }
        EXPECT_EQ(panneau->getParentView(), nullptr);
        EXPECT_EQ(editeur->PanneauCompletAffiche(c.numero), 0);
    }
}

TEST_F(PanneauxComplets, ModulationMenusListTheirFamiliesAndShowThePushedCode)
{
    CViewContainer* panneau = Construit(TeskVdEdit::kPanneauModulation);
    ASSERT_NE(panneau, nullptr);
    auto textes = [](COptionMenu* menu)
    {
        std::vector<std::string> t;
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
        {
            CMenuItem* e = menu->getEntry(i);
            t.push_back(e->isSeparator() ? std::string("-") : e->getTitle().getString());
        }
        return t;
    };
    using Textes = std::vector<std::string>;
    struct
    {
        int racine;
        Textes titres;
        std::vector<Textes> sousMenus;
    } const cas[] = {
        {274,
         {"None", "Oscillators", "Envelopes", "Modulators"},
         {{"LFO1 Ply", "LFO2 Ply", "-", "LFO1 Mno", "LFO2 Mno", "-", "Osc 1", "Osc 2"},
          {"Env 1", "-", "Env 2"},
          {"Velocity", "AfterTch", "KeybFol", "Express", "-", "Wheel", "-", "SqNot1(M)", "SqNot2(M)",
           "SqNot3(M)", "SqNot4(M)", "SeqNot(P)", "SeqVelo"}}},
        {278,
         {"None", "Oscillators", "Filters", "Envelopes", "Modulators", "Effects", "Mix Levels"},
         {{"O1 Wave", "O1 Level", "-", "O2 Wave", "O2 Level", "O2 Freq", "-", "O1-2 Frq", "-", "GBL Pitc",
           "-", "Nois Lev"},
          {"Filt1 Fr", "Filt1 Re", "Filt1 Dr"},
          {"Env1 At", "Env1 Dc", "Env1 Su", "Env1 Re", "-", "Env2 At", "Env2 Dc", "Env2 Su", "Env2 Re"},
          {"LFO1 Fre", "LFO1 Lev", "LFO1 Wid", "-", "LFO2 Fre", "LFO2 Lev", "LFO2 Wid"},
          {"DelayL", "DelayR"},
          {"GblLevel"}}},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.racine);
        auto* racine = Vue<CChoix>(panneau, c.racine);
        ASSERT_NE(racine, nullptr);
        EXPECT_EQ(textes(racine), c.titres);
        ASSERT_EQ(static_cast<std::size_t>(racine->getNbEntries()), 1 + c.sousMenus.size());
        for (std::size_t s = 0; s < c.sousMenus.size(); ++s)
        {
            auto* sousMenu =
                dynamic_cast<CChoix*>(racine->getEntry(static_cast<int32_t>(s + 1))->getSubmenu());
            ASSERT_NE(sousMenu, nullptr) << s;
            EXPECT_EQ(textes(sousMenu), c.sousMenus[s]);
            EXPECT_EQ(sousMenu->GetTagGlobal(), c.racine);
            EXPECT_EQ(sousMenu->getTag(), (c.racine <= 274 ? 467 : 470) + static_cast<int>(s));
        }
    }

    // A code the plug-in pushes selects its entry in its family, "None" for 0.
    struct
    {
        int tag;
        float code;
        int sousMenu, entree;
    } const pousses[] = {
        {275, 17.0f, 1, 11}, {274, 19.0f, 1, 7}, {273, 21.0f, 3, 3}, {276, 46.0f, 6, 0}, {277, 0.0f, 0, 0}};
    for (const auto& p : pousses)
    {
        SCOPED_TRACE(p.tag);
        editeur->MiseAjourComposantGraphique(p.tag, p.code);
        auto* racine = Vue<CChoix>(panneau, p.tag);
        EXPECT_EQ(racine->getValueMenu(), static_cast<float>(p.sousMenu));
        if (p.sousMenu > 0)
        {
            EXPECT_EQ(racine->getValueSousMenu(), static_cast<float>(p.entree));
        }
    }
}

TEST_F(PanneauxComplets, ModulationPicksSendTheirCodesToTheirRootsParameter)
{
    CViewContainer* panneau = Construit(TeskVdEdit::kPanneauModulation);
    ASSERT_NE(panneau, nullptr);
    // A sub-menu of the other kind, as a wrongly wired panel would have it.
    CChoix* etranger = editeur->Fabrique()->InitChoix(0, 0, 469, 3, 0, nullptr, editeur, panneau);
    etranger->AjoutMenu("Velocity", 1);
    etranger->SetTagGlobal(275);
    // global -1: the root itself; -2: a plain control of that tag (no menu, so no global tag), reporting
    // a value no menu entry has.
    struct
    {
        int tag, global;
        int entree;
        std::vector<std::pair<int, float>> envoyes;
    } const cas[] = {
        {273, -1, 0, {{273, 0.0f}}},    // "None"
        {278, -1, 0, {{278, 0.0f}}},    // the last destination menu's "None"
        {275, -2, 9, {}},               // past the root's table
        {273, -2, -1, {}},              // nothing chosen
        {467, 274, 7, {{274, 19.0f}}},  // "Osc 2"
        {468, 274, 2, {{274, 2.0f}}},   // "Env 2"
        {469, 273, 3, {{273, 21.0f}}},  // "Express"
        {467, 273, 2, {}},              // a separator sends nothing
        {467, 273, 5, {}},              // the second separator
        {470, 275, 11, {{275, 17.0f}}}, // "Nois Lev"
        {471, 276, 2, {{276, 12.0f}}},  // "Filt1 Dr"
        {472, 277, 5, {{277, 5.0f}}},   // "Env2 At"
        {473, 278, 6, {{278, 23.0f}}},  // "LFO2 Wid"
        {474, 275, 1, {{275, 25.0f}}},  // "DelayR"
        {475, 276, 0, {{276, 46.0f}}},  // "GblLevel"
        {475, -2, 0, {}},               // no root to address
        {470, -2, 30, {}},              // past the family, no root
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(testing::Message() << c.tag << " of " << c.global << " entry " << c.entree);
        plugin->automatises.clear();
        if (c.global == -2)
            Envoie(c.tag, static_cast<float>(c.entree));
        else
            Choisit(Vue(panneau, c.tag, c.global), c.entree);
        EXPECT_EQ(plugin->automatises, c.envoyes);
    }
    plugin->automatises.clear();
    Choisit(etranger, 0);
    EXPECT_TRUE(plugin->automatises.empty());
}

TEST_F(PanneauxComplets, SequencerButtonsAndTheLedTextField)
{
    CViewContainer* sequenceur = Construit(TeskVdEdit::kPanneauCmdSeq);
    ASSERT_NE(sequenceur, nullptr);
    auto* effaceStep = Vue(sequenceur, 365);
    auto* effacePistes = Vue(sequenceur, 364);
    // 365 erases the current step at once.
    plugin->regles.clear();
    plugin->automatises.clear();
    Choisit(effaceStep, 1);
    EXPECT_EQ(plugin->regles, (std::vector<std::pair<int, float>>{{365, 1.0f}}));
    EXPECT_TRUE(plugin->automatises.empty());

    // 364 asks for the confirmation, which erases the tracks on confirm; never built, none opens.
    plugin->regles.clear();
    Choisit(effacePistes, 1);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteAllSeq), 0);
    Envoie(407, 0.0f);
    EXPECT_TRUE(plugin->regles.empty());
    editeur->ConstructionConfirmationDeleteAllSeq();
    Choisit(effacePistes, 1);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteAllSeq), 1);
    EXPECT_TRUE(plugin->regles.empty());
    Envoie(407, 0.0f);
    EXPECT_EQ(plugin->regles, (std::vector<std::pair<int, float>>{{364, 1.0f}}));
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteAllSeq), 0);

    // The switches are plain parameters.
    plugin->automatises.clear();
    Choisit(Vue(sequenceur, 233), 1);
    EXPECT_EQ(plugin->automatises, (std::vector<std::pair<int, float>>{{233, 1.0f}}));

    // The LED text field's text stays in the editor.
    CViewContainer* texte = Construit(TeskVdEdit::kPanneauTextLed);
    auto* champ = Vue<CEditTexte>(texte, 366);
    ASSERT_NE(champ, nullptr);
    champ->setText("Step 12");
    plugin->automatises.clear();
    plugin->regles.clear();
    editeur->valueChanged(champ);
    EXPECT_TRUE(plugin->automatises.empty());
    EXPECT_TRUE(plugin->regles.empty());
}

TEST_F(PanneauxComplets, HitZonesFollowEachPanelsOffsets)
{
    enum eZone
    {
        kCadre,   // the panel's origin as offsets: the zone is where the panel would show it
        kPanneau, // no offsets: the zone is its place in the panel
        kJamais   // push buttons never answer
    };
    struct
    {
        int numero, tag;
        eZone zone;
    } const cas[] = {
        {TeskVdEdit::kPanneauEffets, 67, kCadre},        {TeskVdEdit::kPanneauEffets, 249, kCadre},
        {TeskVdEdit::kPanneauCmdSeq, 230, kCadre},       {TeskVdEdit::kPanneauCmdSeq, 364, kJamais},
        {TeskVdEdit::kPanneauCmdSeq, 428, kPanneau},     {TeskVdEdit::kPanneauModulation, 53, kCadre},
        {TeskVdEdit::kPanneauModulation, 268, kCadre},   {TeskVdEdit::kPanneauModulation, 436, kPanneau},
        {TeskVdEdit::kPanneauChiffreLed, 423, kPanneau},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.tag);
        CViewContainer* panneau = Construit(c.numero);
        ASSERT_NE(panneau, nullptr);
        auto* w = dynamic_cast<CReceptionMiseAJourComposant*>(Vue(panneau, c.tag));
        ASSERT_NE(w, nullptr);
        const CPoint centre = Vue(panneau, c.tag)->getViewSize().getCenter();
        const CPoint dansCadre = centre + panneau->getViewSize().getTopLeft();
        auto index = [w](CPoint p) { return w->GetIndexVST(static_cast<int>(p.x), static_cast<int>(p.y)); };
        EXPECT_EQ(index(dansCadre), c.zone == kCadre ? c.tag : -1);
        EXPECT_EQ(index(centre), c.zone == kPanneau ? c.tag : -1);
    }
}

TEST_F(PanneauxComplets, LampsShowThePushedValue)
{
    // The lamps show what the plug-in pushes, not a state they ask for at each draw.
    for (auto [numero, tag] :
         {std::pair{TeskVdEdit::kPanneauCmdSeq, 428}, std::pair{TeskVdEdit::kPanneauCmdSeq, 435},
          std::pair{TeskVdEdit::kPanneauModulation, 436}})
    {
        SCOPED_TRACE(tag);
        CViewContainer* panneau = Construit(numero);
        ASSERT_NE(panneau, nullptr);
        const CRect r = Vue(panneau, tag)->getViewSize();
        auto lampe = [&](float valeur)
        {
            editeur->MiseAjourComposantGraphique(tag, valeur);
            auto image = Image(panneau);
            std::vector<uint32_t> pixels;
            for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y)
                for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x)
                {
                    const CColor c = Harnais::Pixel(image, x, y);
                    pixels.push_back(static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue));
                }
            return pixels;
        };
        const auto eteinte = lampe(0.0f);
        EXPECT_NE(lampe(1.0f), eteinte);
        EXPECT_EQ(lampe(0.0f), eteinte);
    }
}
