// The second switch matrix: clicks with and without a filmstrip as levels, drawn pictures and writes; the
// drag of a taken pin in single elements; line mode as a table of rubber bands and the pins they set; the
// wheel, keys and double click as reported codes; the lights' outputs and white outlines; re-reads, a new
// shape and copies.
#include "gui/MatriceSwitchNouvelle.h"
#include "FixtureWidgets.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 30;
constexpr int kX = 100, kY = 100;
constexpr int kLignes = 5, kColonnes = 6;
constexpr uint8_t kBleuPin = 50, kBleuFond = 1;
using Journal = std::vector<std::string>;

class MatriceSwitchNouvelleTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        fond = Bande(200, 120, 1, kBleuFond);
        image = Bande(10, 10, 1, kBleuPin);
        bande = Bande(10, 10, 5);
        // 5 x 6 cells of 20 x 20 from (10, 10), the picture's top-left 5 px up-left of a cell's centre;
        // record 0 with a 5-frame filmstrip, record 1 without
        for (CBitmap* b : {bande.get(), static_cast<CBitmap*>(nullptr)})
            registre->matricesNouvelles.emplace_back(fond, image, b, 5, kLignes, kColonnes, 10, 10, 5, 5, 20,
                                                     20, 0, 0, true);
        plugin.matrice.assign(kLignes * kColonnes, 0.0f);
        Ouvre();
    }
    CMatriceSwitchNouvelle* Cree(int type)
    {
        auto* m = registre->InitMatriceSwitchNouvelle(kX, kY, kTag, type, &ecouteur, nullptr);
        plugin.Appels();
        return m;
    }
    // A point over pin (i, j): its cell's centre, moved back by the pointer's shift.
    static CPoint Pin(int i, int j) { return CPoint(kX + 22 + 20 * j, kY + 24 + 20 * i); }
    void Clic(CPoint p, MouseButton b = MouseButton::Left)
    {
        Harnais::Presse(frame, p, b);
        Harnais::Relache(frame, p, b);
    }
    // What is drawn at pin (i, j)'s picture: a filmstrip frame, kPin for the pin picture, -1 for neither.
    static constexpr int kPin = 100;
    int Dessin(int i, int j)
    {
        auto img = Harnais::Dessine(frame);
        const CColor c = Harnais::Pixel(img, kX + 20 + 20 * j, kY + 20 + 20 * i);
        if (c.blue == kBleuPin) return kPin;
        return c.green == 255 && c.blue != kBleuFond ? c.red : -1;
    }
    Journal Ecrits()
    {
        Journal r;
        for (const std::string& a : plugin.Appels())
            if (a.rfind("GetMatrice", 0) != 0) r.push_back(a.substr(0, a.find('(')));
        return r;
    }

    SharedPointer<CBitmap> fond, image, bande;
};

TEST_F(MatriceSwitchNouvelleTest, ClicksWithoutAFilmstripToggleAndTheRightButtonClears)
{
    auto* m = Cree(1);
    struct Pas
    {
        MouseButton bouton;
        float niveau;
        int dessin;
        const char* indique;
    };
    const Pas pas[] = {
        {MouseButton::Left, 1.0f, kPin, "IndiqueBoutons(2, 30)"},
        {MouseButton::Left, 0.0f, -1, "IndiqueBoutons(2, 30)"},
        {MouseButton::Left, 1.0f, kPin, "IndiqueBoutons(2, 30)"},
        {MouseButton::Right, 0.0f, -1, "IndiqueBoutons(8, 30)"},
        {MouseButton::Right, 0.0f, -1, "IndiqueBoutons(8, 30)"}, // an empty pin stays empty
    };
    for (const Pas& p : pas)
    {
        Clic(Pin(2, 3), p.bouton);
        EXPECT_FLOAT_EQ(m->Niveau(2, 3), p.niveau);
        EXPECT_FLOAT_EQ(plugin.matrice[2 * kColonnes + 3], p.niveau);
        EXPECT_EQ(plugin.Appels(),
                  (Journal{p.indique, "SetMatriceFloat(30, 0.000000, 30)", "IndiqueBoutons(0, 30)"}));
        EXPECT_EQ(Dessin(2, 3), p.dessin);
    }
    EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "debut"), 5);
    EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "fin"), 5);
    // a double click acts as a click and is not reported
    CPoint p = Pin(0, 0);
    m->onMouseDown(p, CButtonState(kLButton | kDoubleClick));
    m->onMouseUp(p, CButtonState());
    EXPECT_FLOAT_EQ(m->Niveau(0, 0), 1.0f);
    EXPECT_EQ(plugin.Appels(), (Journal{"SetMatriceFloat(30, 1.000000, 30)", "IndiqueBoutons(0, 30)"}));
    // outside every pin: nothing taken, nothing written
    Clic(CPoint(kX + 5, kY + 5));
    EXPECT_EQ(plugin.Appels(), (Journal{"IndiqueBoutons(2, 30)", "IndiqueBoutons(0, 30)"}));
}

TEST_F(MatriceSwitchNouvelleTest, WithAFilmstripAClickTakesThePinAndADragMovesIt)
{
    plugin.matrice[1 * kColonnes + 1] = 0.499f;
    auto* m = Cree(0);
    EXPECT_EQ(Dessin(1, 1), 2); // trunc(0.7495 x 40) = 29, down to frame 2
    Harnais::Presse(frame, Pin(1, 1));
    EXPECT_FLOAT_EQ(m->Niveau(1, 1), 0.499f); // kept, taken for adjusting
    EXPECT_EQ(Ecrits(), (Journal{"IndiqueBoutons", "SetMatriceFloat"}));
    struct Cas
    {
        CPoint vers; // from the press point
        float niveau;
        int frame;
    };
    // 1/80 of the working range per pixel, up and right positive: the level moves by 1/40
    const Cas cas[] = {
        {{-10, 0}, 0.499f - 0.25f, 2},
        {{0, -20}, 1.0f, 4}, // 0.9995 is above 0.999: exactly 1
        {{40, 40}, 0.499f, 2},
        {{-100, 100}, -1.0f, 0},
    };
    for (const Cas& c : cas)
    {
        Harnais::Deplace(frame, Pin(1, 1) + c.vers);
        EXPECT_NEAR(m->Niveau(1, 1), c.niveau, 1e-5f) << c.vers.x << "," << c.vers.y;
        const Journal appels = plugin.Appels();
        ASSERT_EQ(appels.size(), 1u);
        EXPECT_EQ(appels[0].rfind("SetMatriceElement(30, ", 0), 0u) << appels[0];
        EXPECT_NE(appels[0].find(", 7, 1, 1)"), std::string::npos) << appels[0]; // pin 7, row 1, column 1
        EXPECT_EQ(Dessin(1, 1), c.frame);
    }
    Harnais::Relache(frame, Pin(1, 1));
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
    // a right press clears the pin and its drag changes nothing more
    plugin.Appels();
    Harnais::Presse(frame, Pin(1, 1), MouseButton::Right);
    Harnais::Deplace(frame, Pin(1, 1) + CPoint(30, -30), MouseButton::Right);
    Harnais::Relache(frame, Pin(1, 1) + CPoint(30, -30), MouseButton::Right);
    EXPECT_FLOAT_EQ(m->Niveau(1, 1), 0.0f);
    EXPECT_EQ(Ecrits(), (Journal{"IndiqueBoutons", "SetMatriceFloat", "IndiqueBoutons"}));
    // a drag after a press that took no pin sends nothing
    Harnais::Presse(frame, CPoint(kX + 5, kY + 5));
    Harnais::Deplace(frame, Pin(0, 0));
    Harnais::Relache(frame, Pin(0, 0));
    EXPECT_EQ(Ecrits(), (Journal{"IndiqueBoutons", "IndiqueBoutons"}));
}

TEST_F(MatriceSwitchNouvelleTest, LineModeFillsFromLeftToRight)
{
    struct Pin_
    {
        int i, j;
    };
    struct Cas
    {
        const char* nom;
        CPoint de, a;
        MouseButton bouton;
        std::vector<Pin_> attendus; // the set pins after the release
    };
    const CPoint dehors(kX + 5, kY + 5);
    const Cas cas[] = {
        {"slope", Pin(2, 1), Pin(4, 5), MouseButton::Left, {{2, 1}, {3, 2}, {3, 3}, {4, 4}, {4, 5}}},
        {"row", Pin(1, 0), Pin(1, 3), MouseButton::Left, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"column", Pin(0, 2), Pin(3, 2), MouseButton::Left, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"leftwards", Pin(4, 5), Pin(2, 1), MouseButton::Left, {{4, 5}}},
        {"upwards", Pin(3, 2), Pin(0, 2), MouseButton::Left, {{3, 2}}},
        {"no start pin", dehors, Pin(1, 1), MouseButton::Left, {}},
        {"off the grid", Pin(0, 5), CPoint(kX + 190, kY + 5), MouseButton::Left, {{0, 5}}},
        {"right clears", Pin(0, 0), Pin(0, 5), MouseButton::Right, {}},
    };
    for (const Cas& c : cas)
    {
        plugin.matrice.assign(kLignes * kColonnes, 0.0f);
        if (c.bouton == MouseButton::Right) std::fill_n(plugin.matrice.begin(), kColonnes, 1.0f);
        auto* m = Cree(1);
        m->ModeSouris(CMatriceSwitchNouvelle::kModeLigne);
        Harnais::Presse(frame, c.de, c.bouton);
        Harnais::Deplace(frame, CPoint((c.de.x + c.a.x) / 2, (c.de.y + c.a.y) / 2), c.bouton);
        Harnais::Dessine(frame); // the rubber band on the way
        Harnais::Deplace(frame, c.a, c.bouton);
        Harnais::Relache(frame, c.a, c.bouton);
        std::vector<float> attendu(kLignes * kColonnes, 0.0f);
        for (const Pin_& p : c.attendus)
            attendu[static_cast<std::size_t>(p.i * kColonnes + p.j)] = 1.0f;
        for (int k = 0; k < kLignes * kColonnes; ++k)
            EXPECT_EQ(m->Niveau(k / kColonnes, k % kColonnes), attendu[static_cast<std::size_t>(k)])
                << c.nom << " pin " << k;
        EXPECT_EQ(plugin.matrice, attendu) << c.nom; // the whole matrix written at the release
        frame->removeView(m);
        registre->removeParameterListener(kTag, m);
    }
}

TEST_F(MatriceSwitchNouvelleTest, WheelAndShiftKeysReportTheCodeWithoutAButton)
{
    auto* m = Cree(1);
    struct Cas
    {
        unsigned char modificateur;
        Journal appels;
    };
    const Cas cas[] = {
        {MODIFIER_SHIFT, {"IndiqueBoutons(1024, 30)"}},
        {MODIFIER_SHIFT | MODIFIER_ALTERNATE, {}},
        {0, {}},
    };
    for (const Cas& c : cas)
    {
        VstKeyCode touche{'a', 0, c.modificateur};
        EXPECT_EQ(m->onKeyDown(touche), 1); // every key is taken
        EXPECT_EQ(plugin.Appels(), c.appels);
    }
    EXPECT_TRUE(Harnais::Molette(frame, Pin(1, 1), 1.0));
    EXPECT_EQ(plugin.Appels(), (Journal{"IndiqueBoutons(1024, 30)"}));
    EXPECT_FLOAT_EQ(m->Niveau(1, 1), 0.0f);
}

TEST_F(MatriceSwitchNouvelleTest, LightsGiveTheirOutputsAndDrawWhiteOutlines)
{
    plugin.matrice[1 * kColonnes + 2] = 0.5f;
    auto* m = Cree(1);
    m->DisableColonne(4, 1);
    m->DisableLigne(kLignes, 1); // outside: ignored
    struct Cas
    {
        CPoint ou;
        int etat, ligne, colonne;
        float valeur;
    };
    const Cas cas[] = {
        {Pin(1, 2), 1, 1, 2, 0.5f},
        {CPoint(kX + 5, kY + 5), 1, 1, 2, 0.0f}, // an empty spot: level 0, the previous lights
        {Pin(3, 4), 1, 1, 2, 0.0f},              // a disabled column lights nothing
        {Pin(3, 3), 1, 3, 3, 0.0f},
        {CPoint(50, 50), -1, 9, 9, 9.0f}, // outside: lights off, outputs untouched
    };
    for (const Cas& c : cas)
    {
        int ligne = 9, colonne = 9;
        float valeur = 9.0f;
        EXPECT_EQ(m->EclaireLigneColonne(0, 0, c.ou, &ligne, &colonne, &valeur), c.etat);
        EXPECT_EQ(ligne, c.ligne);
        EXPECT_EQ(colonne, c.colonne);
        EXPECT_FLOAT_EQ(valeur, c.valeur);
    }
    // while a pin is taken the lights stay and report the taken pin
    Harnais::Presse(frame, Pin(1, 2));
    float valeur = 9.0f;
    int ligne = 9;
    EXPECT_EQ(m->EclaireLigneColonne(0, 0, Pin(4, 4), &ligne, nullptr, &valeur), 1);
    EXPECT_EQ(ligne, 3);
    EXPECT_FLOAT_EQ(valeur, 0.0f); // the click cleared it
    Harnais::Relache(frame, Pin(1, 2));
    // row 1's band is (10, 30)-(140, 50) and column 2's (50, 10)-(70, 120): an L through (60, 40)
    struct Trace
    {
        int ligne, colonne;
        std::vector<CPoint> blancs, noirs;
    };
    const Trace traces[] = {
        {1, 2, {{kX + 30, kY + 40}, {kX + 60, kY + 25}}, {{kX + 100, kY + 40}, {kX + 60, kY + 80}}},
        {1, -1, {{kX + 30, kY + 40}, {kX + 130, kY + 40}}, {{kX + 60, kY + 25}}},
        {-1, 2, {{kX + 60, kY + 25}, {kX + 60, kY + 110}}, {{kX + 30, kY + 40}}},
    };
    const auto blanc = [](CBitmap* img, CPoint p)
    {
        // a one-pixel line may fall across two pixel rows or columns
        int plus = 0;
        for (int d = -1; d <= 1; ++d)
            for (int e = -1; e <= 1; ++e)
                plus = std::max<int>(
                    plus, Harnais::Pixel(img, static_cast<int>(p.x) + d, static_cast<int>(p.y) + e).red);
        return plus > 100;
    };
    for (const Trace& t : traces)
    {
        m->SetLigneColonneEclairee(t.ligne, t.colonne, 1);
        m->invalid();
        auto img = Harnais::Dessine(frame);
        for (CPoint p : t.blancs)
            EXPECT_TRUE(blanc(img, p)) << t.ligne << "," << t.colonne << " " << p.x << "," << p.y;
        for (CPoint p : t.noirs)
            EXPECT_FALSE(blanc(img, p)) << t.ligne << "," << t.colonne << " " << p.x << "," << p.y;
    }
    m->StopEclairage();
    m->invalid();
    auto img = Harnais::Dessine(frame);
    EXPECT_FALSE(blanc(img, CPoint(kX + 60, kY + 25)));
    EXPECT_EQ(m->GetLigneEclairee(), -1);
    EXPECT_EQ(m->GetColonneEclairee(), -1);
}

TEST_F(MatriceSwitchNouvelleTest, UpdatesReReadShapesAndCopies)
{
    auto* m = Cree(0);
    plugin.matrice[0] = std::nanf("");
    plugin.matrice[1] = 5.0f;
    plugin.matrice[2] = -0.6f;
    registre->MiseAjourComposantGraphique(kTag, 0.0f);
    EXPECT_FLOAT_EQ(m->Niveau(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(m->Niveau(0, 1), 1.0f);
    EXPECT_EQ(Dessin(0, 0), -1);
    EXPECT_EQ(Dessin(0, 1), 4);
    EXPECT_EQ(Dessin(0, 2), 0); // trunc(0.2 x 40) = 8, down to frame 0
    auto* copie = static_cast<CMatriceSwitchNouvelle*>(m->newCopy());
    // a new shape: 2 rows of 3, the arrays follow; the copy keeps its own 5 x 6
    m->ModifMatriceSwitch(kX, kY, 2, 3, 10, 10, 5, 5, 20, 20, 0, 0, image, bande, fond);
    m->DisableLigne(4, 1);
    Clic(Pin(1, 2));
    EXPECT_FLOAT_EQ(m->Niveau(1, 2), 1.0f);
    EXPECT_FLOAT_EQ(m->Niveau(4, 5), 0.0f);
    Clic(Pin(4, 5)); // outside the new grid
    EXPECT_FLOAT_EQ(copie->Niveau(0, 1), 1.0f);
    EXPECT_FLOAT_EQ(copie->Niveau(1, 2), 0.0f);
    frame->addView(copie); // the copy starts detached, so it attaches
    EXPECT_EQ(copie->getParentView(), frame);
    Harnais::Dessine(frame);
    frame->removeView(copie);
    EXPECT_EQ(m->getViewSize(), CRect(kX, kY, kX + 200, kY + 120));
    EXPECT_EQ(registre->InitMatriceSwitchNouvelle(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
}
} // namespace
