// The time grid display: boxes from the element parameters; hover as cursor kinds; a table of press,
// drag and release sequences and the parameters they send (locators, levels, body, deleting, selecting,
// creating, snap); the zoom mapping and the hit test; the drawn lines, elements and trace; the trace
// history; the factory and the copy.
#include "gui/AffichageGrid.h"
#include "FixtureWidgets.h"

#include <functional>
#include <map>

using namespace VSTGUI;
using BandesNumerotees::Uni;

namespace
{
constexpr int kTag = 60;
constexpr int kX = 100, kY = 100;
constexpr int kLargeur = 400, kHauteur = 100;
constexpr int kElements = 4;
using Journal = std::vector<std::string>;

// Parameters kept by index, as the plug-in keeps them.
struct PluginGrille : PluginReglable
{
    std::map<int, float> parametres;
    float getParameter(int index) override
    {
        PluginReglable::getParameter(index);
        return parametres.count(index) ? parametres[index] : 0.0f;
    }
    void setParameter(int index, float v) override
    {
        FonctionsEnregistrees::setParameter(index, v);
        parametres[index] = v;
    }
    void setParameterAutomated(int index, float v) override
    {
        FonctionsEnregistrees::setParameterAutomated(index, v);
        parametres[index] = v;
    }
};

// Element e: IN 10e + 1, OUT + 2, active + 3, selection + 4, level + 5.
int Param(int e, int k)
{
    return 10 * e + k;
}

class AffichageGridTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        registre->setInterfaceEffetVst(&proxyGrille);
        proxyGrille.setInterfaceComposantGraphique(registre.get());
        fond = Uni(kLargeur, kHauteur, CColor(0, 0, 40, 255));
        registre->grilles.emplace_back(fond, kElements, 0);
        registre->grilles.emplace_back(fond, kElements, 7);
        Ouvre();
        g = registre->InitAffichageGrid(kX, kY, kTag, 0, &ecouteur, nullptr);
        for (int e = 0; e < kElements; ++e)
            g->AddElement(Param(e, 1), Param(e, 2), Param(e, 3), Param(e, 4), Param(e, 5), -1);
        // element 0 from x 100 to 300, its level in the middle
        Regle(0, 0.25f, 0.75f, 0.5f);
    }
    void Regle(int e, float in, float out, float niveau, float selection = 0.0f)
    {
        auto& p = plugin2.parametres;
        p[Param(e, 1)] = in;
        p[Param(e, 2)] = out;
        p[Param(e, 3)] = 1.0f;
        p[Param(e, 4)] = selection;
        p[Param(e, 5)] = niveau;
        registre->MiseAjourComposantGraphique(kTag, 0.0f);
        plugin2.Appels();
    }
    static CPoint A(double x, double y) { return CPoint(kX + x, kY + y); }
    Journal Envois()
    {
        Journal r;
        for (const std::string& a : plugin2.Appels())
            if (a.rfind("getParameter", 0) != 0) r.push_back(a);
        return r;
    }

    PluginGrille plugin2;
    CInterfaceEffetVst proxyGrille{&plugin2};
    SharedPointer<CBitmap> fond;
    CAffichageGrid* g = nullptr;
};

TEST_F(AffichageGridTest, BoxesFollowTheParametersAndAFullGridTakesNoMore)
{
    EXPECT_EQ(g->getViewSize(), CRect(kX, kY, kX + kLargeur, kY + kHauteur));
    EXPECT_EQ(g->BoiteIn(0), CRect(100, 0, 106, 100));
    EXPECT_EQ(g->BoiteOut(0), CRect(294, 0, 300, 100));
    EXPECT_EQ(g->BoiteNiveau(0, 1), CRect(106, 47, 294, 53)); // centre trunc(0.5 x 94 + 0.5) + 3
    EXPECT_EQ(g->BoiteIn(1), CRect(150, 0, 156, 100));        // a placeholder about the middle
    EXPECT_EQ(g->ElementActif(1), 0);
    g->AddElement(91, 92, 93, 94, 95, -1);
    EXPECT_EQ(g->NombreElements(), kElements);
    // NaN and out-of-range values clamp
    g->AddElement(0, 0, 0, 0, 0, 0); // ignored, its two levels too
    plugin2.parametres[Param(0, 5)] = std::nanf("");
    Regle(1, 0.5f, 2.0f, 1.0f);
    EXPECT_EQ(g->BoiteNiveau(0, 1), CRect(106, 0, 294, 6));
    EXPECT_EQ(g->BoiteOut(1), CRect(394, 0, 400, 100));
    EXPECT_EQ(g->BoiteNiveau(1, 1), CRect(206, 94, 394, 100));
    // ActifElement switches by active parameter
    g->ActifElement(Param(1, 3), 0);
    EXPECT_EQ(g->ElementActif(1), 0);
    EXPECT_EQ(registre->InitAffichageGrid(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
}

TEST_F(AffichageGridTest, HoverGivesTheCursorKind)
{
    struct Cas
    {
        CPoint ou;
        int curseur, element, type;
    };
    const Cas cas[] = {
        {A(50, 50), kCursorDefault, -1, 0},
        {A(102, 50), kCursorHSize, 0, CAffichageGrid::kIn},
        {A(298, 50), kCursorHSize, 0, CAffichageGrid::kOut},
        {A(50, 50), kCursorDefault, -1, 0},
        {A(200, 50), kCursorVSize, 0, CAffichageGrid::kNiveau1}, // the move that makes it hovered
        {A(201, 50), kCursorHand, 0, CAffichageGrid::kNiveau1},  // then its body test comes last
        {A(200, 20), kCursorHand, 0, 0},
        {A(350, 50), kCursorDefault, -1, 0},
    };
    for (const Cas& c : cas)
    {
        Harnais::Deplace(frame, c.ou, MouseButton::None);
        EXPECT_EQ(g->GetIndiqueCurseur(), c.curseur) << c.ou.x - kX << "," << c.ou.y - kY;
        EXPECT_EQ(g->ElementSurvole(), c.element) << c.ou.x - kX;
        EXPECT_EQ(g->TypeSurvol(), c.type) << c.ou.x - kX;
    }
}

TEST_F(AffichageGridTest, PressesAndDragsSendTheElementsParameters)
{
    struct Geste
    {
        char quoi; // 's' hover, 'p' press, 'd' drag, 'r' release
        CPoint ou;
    };
    struct Cas
    {
        const char* nom;
        std::function<void()> prepare;
        MouseButton bouton;
        Modifiers modifs;
        std::vector<Geste> gestes;
        Journal envois; // everything sent but the reads
    };
    const auto rien = [] {};
    const Cas cas[] = {
        {"IN drag, kept a body away from OUT",
         rien,
         MouseButton::Left,
         {},
         {{'s', A(102, 50)}, {'p', A(102, 50)}, {'d', A(150, 50)}, {'d', A(298, 50)}, {'r', A(298, 50)}},
         {"IndiqueBoutons(2, 60)", "setParameterAutomated(1, 0.25)", "setParameterAutomated(1, 0.37)",
          "setParameterAutomated(1, 0.705)", "IndiqueBoutons(0, 60)"}},
        {"OUT drag, kept a body away from IN",
         rien,
         MouseButton::Left,
         {},
         {{'s', A(298, 50)}, {'p', A(298, 50)}, {'d', A(350, 50)}, {'d', A(100, 50)}, {'r', A(100, 50)}},
         {"IndiqueBoutons(2, 60)", "setParameterAutomated(2, 0.75)", "setParameterAutomated(2, 0.88)",
          "setParameterAutomated(2, 0.295)", "IndiqueBoutons(0, 60)"}},
        {"level drag",
         rien,
         MouseButton::Left,
         {},
         {{'s', A(200, 50)}, {'p', A(200, 50)}, {'d', A(200, 80)}, {'d', A(200, -20)}, {'r', A(200, -20)}},
         {"IndiqueBoutons(2, 60)", "setParameterAutomated(5, 0.5)", "setParameterAutomated(5, 0.819149)",
          "setParameterAutomated(5, 0)", "IndiqueBoutons(0, 60)"}},
        {"body drag stops at the right edge",
         rien,
         MouseButton::Left,
         {},
         {{'s', A(200, 20)}, {'p', A(200, 20)}, {'d', A(300, 20)}, {'d', A(390, 20)}, {'r', A(390, 20)}},
         {"IndiqueBoutons(2, 60)", "setParameterAutomated(1, 0.25)", "setParameterAutomated(2, 0.75)",
          "setParameterAutomated(1, 0.5)", "setParameterAutomated(2, 1)", "setParameterAutomated(1, 0.5)",
          "setParameterAutomated(2, 1)", "IndiqueBoutons(0, 60)"}},
        {"right click on IN deletes",
         rien,
         MouseButton::Right,
         {},
         {{'s', A(102, 50)}, {'p', A(102, 50)}, {'d', A(150, 50)}, {'r', A(150, 50)}},
         {"IndiqueBoutons(8, 60)", "setParameterAutomated(3, 0)", "IndiqueBoutons(0, 60)"}},
        {"right click on the level grabs it",
         rien,
         MouseButton::Right,
         {},
         {{'s', A(200, 50)}, {'p', A(200, 50)}, {'r', A(200, 50)}},
         {"IndiqueBoutons(8, 60)", "setParameterAutomated(5, 0.5)", "IndiqueBoutons(0, 60)"}},
        {"Command-click selects",
         rien,
         MouseButton::Left,
         Modifiers(ModifierKey::Control),
         {{'s', A(102, 50)}, {'p', A(102, 50)}, {'r', A(102, 50)}},
         {"IndiqueBoutons(34, 60)", "setParameter(4, 1)", "setParameterAutomated(1, 0.25)",
          "IndiqueBoutons(0, 60)"}},
        {"Command-click on a selected element clears all",
         [this] { Regle(0, 0.25f, 0.75f, 0.5f, 1.0f); },
         MouseButton::Left,
         Modifiers(ModifierKey::Control),
         {{'s', A(102, 50)}, {'p', A(102, 50)}, {'r', A(102, 50)}},
         {"IndiqueBoutons(34, 60)", "setParameter(4, 0)", "setParameter(14, 0)", "setParameter(24, 0)",
          "setParameter(34, 0)", "setParameterAutomated(1, 0.25)", "IndiqueBoutons(0, 60)"}},
        {"a click on empty grid creates one step",
         rien,
         MouseButton::Left,
         {},
         {{'p', A(30, 50)}, {'r', A(30, 50)}},
         {"IndiqueBoutons(2, 60)", "setParameterAutomated(11, 0.075)", "setParameterAutomated(12, 0.2)",
          "setParameterAutomated(15, 0.5)", "setParameter(13, 1)", "setParameter(14, 1)",
          "setParameter(14, 0)", "setParameterAutomated(12, 0.2)", "IndiqueBoutons(0, 60)"}},
        {"a right click too, snapped",
         [this] { g->SetMesure(1, 2, 4, 1); },
         MouseButton::Right,
         {},
         {{'p', A(370, 50)}, {'d', A(390, 50)}, {'r', A(390, 50)}},
         {"IndiqueBoutons(8, 60)", "setParameterAutomated(11, 0.875)", "setParameterAutomated(12, 1)",
          "setParameterAutomated(15, 0.5)", "setParameter(13, 1)", "setParameter(14, 1)",
          "setParameter(14, 0)", "setParameterAutomated(12, 1)", "setParameterAutomated(12, 1)",
          "IndiqueBoutons(0, 60)"}},
        {"a full grid creates nothing",
         [this]
         {
             for (int e = 1; e < kElements; ++e)
                 plugin2.parametres[Param(e, 3)] = 1.0f;
             Regle(0, 0.25f, 0.75f, 0.5f);
         },
         MouseButton::Left,
         {},
         {{'p', A(30, 50)}, {'r', A(30, 50)}},
         {"IndiqueBoutons(2, 60)", "IndiqueBoutons(0, 60)"}},
    };
    for (const Cas& c : cas)
    {
        plugin2.parametres.clear();
        for (int e = 0; e < kElements; ++e)
            g->ActifElement(Param(e, 3), 0);
        g->SetMesure(1, 2, 4, 0);
        Regle(0, 0.25f, 0.75f, 0.5f);
        c.prepare();
        ecouteur.journal.clear();
        g->ReDrawAll(); // nothing hovered
        for (const Geste& geste : c.gestes)
        {
            if (geste.quoi == 's') Harnais::Deplace(frame, geste.ou, MouseButton::None);
            if (geste.quoi == 'p') Harnais::Presse(frame, geste.ou, c.bouton, c.modifs);
            if (geste.quoi == 'd') Harnais::Deplace(frame, geste.ou, c.bouton, c.modifs);
            if (geste.quoi == 'r') Harnais::Relache(frame, geste.ou, c.bouton, c.modifs);
        }
        EXPECT_EQ(Envois(), c.envois) << c.nom;
        EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"})) << c.nom;
    }
}

TEST_F(AffichageGridTest, ZoomAndTheHitTestOnLevels)
{
    g->setZoom(0.5f, 1.0f);
    EXPECT_EQ(g->TraiteZoomInH(123), 123);
    g->setZoom(2.0f, 1.0f); // offset -W: content W at W, W / 2 at 0
    EXPECT_EQ(g->TraiteZoomInH(kLargeur), kLargeur);
    EXPECT_EQ(g->TraiteZoomInH(kLargeur / 2), 0);
    EXPECT_EQ(g->TraiteZoomInH(50), 0);
    EXPECT_EQ(g->TraiteZoomOutH(0), kLargeur / 2);
    EXPECT_EQ(g->TraiteZoomOutH(-500), 0);
    g->setZoom(1.0f, 0.0f);
    struct Cas
    {
        CPoint ou; // parent coordinates
        int index;
    };
    const Cas cas[] = {
        {A(200, 50), Param(0, 5)},
        {A(102, 50), -1}, // an IN locator answers nothing
        {A(200, 20), -1},
        {A(200, 120), -1}, // below the view
    };
    for (const Cas& c : cas)
        EXPECT_EQ(g->GetIndexVST(static_cast<int>(c.ou.x), static_cast<int>(c.ou.y)), c.index) << c.ou.x;
    EXPECT_EQ(registre->GetIndexVST(kX + 200, kY + 50), Param(0, 5));
}

TEST_F(AffichageGridTest, TheGridLinesElementsAndTraceAreDrawn)
{
    g->SetMesure(1, 2, 4, 0);
    const auto pixel = [&](int x, int y)
    {
        g->invalid();
        return Harnais::Pixel(Harnais::Dessine(frame), kX + x, kY + y);
    };
    // a 400 px grid: measure line at 0, beats at 100, 200, 300, sub-beats at 50, 150, 250, 350
    // (read at y 12, between the horizontal lines at 10 and 14)
    EXPECT_EQ(pixel(0, 12), CColor(215, 39, 67, 255));
    EXPECT_EQ(pixel(50, 12), CColor(0, 132, 52, 255));
    EXPECT_EQ(pixel(75, 12), CColor(0, 0, 40, 255));
    EXPECT_EQ(pixel(350, 12), CColor(0, 132, 52, 255));
    EXPECT_EQ(pixel(380, 51), kWhiteCColor); // the middle line at H / 2 + 1
    // element 0: a tinted box from 106 to 294, six IN lines left of it, the outermost the most opaque,
    // and a red level band about y 50
    const CColor boite = pixel(130, 32);
    EXPECT_GT(boite.green, 120);
    EXPECT_LT(boite.red, 120);
    EXPECT_GT(pixel(101, 32).red, 150);
    EXPECT_GT(pixel(101, 32).red, pixel(105, 32).red);
    EXPECT_LT(pixel(99, 32).red, 20);
    const CColor niveau = pixel(130, 50);
    EXPECT_GT(niveau.red, boite.red + 30);
    g->setOnlyRefresh(1, 0); // no level lines
    EXPECT_EQ(pixel(130, 50), boite);
    // the trace: points of a 2 x 2 image along the newest levels behind the play position
    auto point = Uni(2, 2, CColor(0, 255, 0, 255));
    g->setImagePoint(point, 0);
    g->setImagePoint(point, 8); // ignored
    g->setOnlyRefresh(0, 1);
    g->MajPositionCourante(0.25f, 0.0f);
    g->MajPositionCourante(0.375f, 0.0f);
    EXPECT_EQ(g->ElementJoue(), 0); // x 150 between IN left 100 and OUT right 300
    const CColor trace = pixel(151, 50);
    EXPECT_EQ(trace.green, 255);
    g->setColorMasque(3); // ignored
    EXPECT_EQ(g->Couleur(CAffichageGrid::kMesure), CColor(215, 39, 67, 255));
    g->setColorMasque(2);
    EXPECT_EQ(g->Couleur(CAffichageGrid::kMesure), CColor(229, 169, 127, 255));
}

TEST_F(AffichageGridTest, TheTraceHistoryFollowsThePlayPosition)
{
    g->SetMesure(1, 2, 4, 0);
    EXPECT_EQ(g->LongueurTrace(), 240);
    EXPECT_FLOAT_EQ(g->PasGrille(), 50.0f);
    g->SetMesure(2, 2, 4, 1);
    EXPECT_EQ(g->LongueurTrace(), 200);
    EXPECT_FLOAT_EQ(g->PasGrille(), 25.0f);
    g->SetMesure(5, 0, 0, 0); // counts below 1 count as 1; 5 measures keep the length
    EXPECT_EQ(g->LongueurTrace(), 200);
    EXPECT_FLOAT_EQ(g->PasGrille(), 80.0f);
    g->SetMesure(1, 2, 4, 0);
    g->MajPositionCourante(0.5f, 2.0f); // level clamps to 1
    EXPECT_FLOAT_EQ(g->NiveauTrace(0), 1.0f);
    EXPECT_NEAR(g->IntensiteTrace(100), std::pow(0.992, 100.0), 1e-5); // about 0.45
    g->MajPositionCourante(0.5f, -1.0f);                               // the same position: nothing changes
    EXPECT_FLOAT_EQ(g->NiveauTrace(0), 1.0f);
    g->MajPositionCourante(0.51f, -1.0f); // 4 px later: the spline between the three latest levels
    EXPECT_FLOAT_EQ(g->NiveauTrace(0), -1.0f);
    EXPECT_NEAR(g->NiveauTrace(2), 0.625, 1e-6); // t = 0.5
    EXPECT_FLOAT_EQ(g->NiveauTrace(4), 0.5f);    // t = 1: (L1 + L2) / 2
    g->MajPositionCourante(-1.0f, 0.0f);
    EXPECT_FLOAT_EQ(g->NiveauTrace(0), 0.0f);
    g->SetMesure(4, 2, 4, 0);
    g->MajPositionCourante(0.2f, 0.5f);
    EXPECT_NEAR(g->IntensiteTrace(79), std::pow(0.95, 79.0), 1e-6);
    g->MajPositionCourante(std::nanf(""), 0.0f); // NaN clears like a negative position
    EXPECT_FLOAT_EQ(g->NiveauTrace(0), 0.0f);
    auto* copie = static_cast<CAffichageGrid*>(g->newCopy());
    EXPECT_EQ(copie->BoiteIn(0), g->BoiteIn(0));
    frame->addView(copie); // the copy starts detached, so it attaches
    EXPECT_EQ(copie->getParentView(), frame);
    Harnais::Dessine(frame);
    frame->removeView(copie);
    // the second record's scheme: any colour argument other than 0 gives scheme 1
    auto* autre = registre->InitAffichageGrid(0, 300, kTag + 1, 1, &ecouteur, nullptr);
    EXPECT_EQ(autre->Couleur(CAffichageGrid::kLocatorVertIn), CColor(139, 0, 0, 255));
}
TEST_F(AffichageGridTest, TwoCloseLevelsShareTheBodyByHalves)
{
    auto* d = registre->InitAffichageGrid(kX, kY + 150, kTag + 2, 0, &ecouteur, nullptr);
    d->AddElement(1, 2, 3, 4, 25, 26);
    auto& p = plugin2.parametres;
    p = {{1, 0.25f}, {2, 0.75f}, {3, 1.0f}, {25, 0.5f}, {26, 49.0f / 94}}; // centres 50 and 52
    registre->MiseAjourComposantGraphique(kTag + 2, 0.0f);
    EXPECT_EQ(d->BoiteNiveau(0, 1), CRect(106, 47, 200, 53));
    EXPECT_EQ(d->BoiteNiveau(0, 2), CRect(200, 49, 294, 55));
    EXPECT_EQ(d->GetIndexVST(kX + 250, kY + 150 + 50), 26);
    struct Cas
    {
        int x;
        const char* envoi; // at the press, the grabbed level sent from its centre line
    };
    const Cas cas[] = {{150, "setParameterAutomated(25, 0.5)"}, {250, "setParameterAutomated(26, 0.521277)"}};
    for (const Cas& c : cas)
    {
        plugin2.Appels();
        Harnais::Presse(frame, CPoint(kX + c.x, kY + 150 + 50));
        Harnais::Relache(frame, CPoint(kX + c.x, kY + 150 + 50));
        EXPECT_EQ(Envois(), (Journal{"IndiqueBoutons(2, 62)", c.envoi, "IndiqueBoutons(0, 62)"})) << c.x;
    }
}
} // namespace
