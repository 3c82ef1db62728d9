// The switch matrix: the click steps of one pin as levels, drawn pictures and whole-matrix writes, the
// double click, the hit edges after the pointer's shift, the right button, a drag over pins, disabled
// rows, the lights, re-reads, a new shape and the factory.
#include "gui/MatriceSwitch.h"
#include "FixtureWidgets.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 30;
constexpr int kX = 100, kY = 100;
using Journal = std::vector<std::string>;

class MatriceSwitchTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        fond = Bande(200, 120, 1, 1);
        for (int n = 0; n < 8; ++n) // positive n: blue 10 (n + 1), negative n: 100 + 10 (n + 1)
            images.push_back(Bande(10, 10, 1, static_cast<uint8_t>((n < 4 ? 0 : 60) + 10 * (n + 1))));
        ligne = Bande(100, 6, 1, 200);
        colonne = Bande(6, 60, 1, 210);
        // 2 x 3 pins, hit and picture centres from (20, 20), pitch 40, hit 20 x 20; then one row
        for (int lignes : {2, 1})
            registre->matrices.emplace_back(fond, images[0], images[1], images[2], images[3], images[4],
                                            images[5], images[6], images[7], nullptr, ligne, colonne, lignes,
                                            3, 20, 20, 20, 20, 20, 20, 20, 20, 40, 40, 20, 20, true);
        plugin.matrice.assign(6, 0.0f);
        Ouvre();
    }
    CMatriceSwitch* Cree(int type = 0)
    {
        auto* m = registre->InitMatriceSwitch(kX, kY, kTag, type, &ecouteur, nullptr);
        plugin.Appels();
        return m;
    }
    // A point over pin (i, j): its centre, moved back by the pointer's shift.
    static CPoint Pin(int i, int j) { return CPoint(kX + 22 + 40 * j, kY + 24 + 40 * i); }
    void Clic(CPoint p, MouseButton b = MouseButton::Left)
    {
        Harnais::Presse(frame, p, b);
        Harnais::Relache(frame, p, b);
    }
    int BleuA(CPoint p)
    {
        return Harnais::Pixel(Harnais::Dessine(frame), static_cast<int>(p.x), static_cast<int>(p.y)).blue;
    }
    static CPoint Image(int i, int j) { return CPoint(kX + 20 + 40 * j, kY + 20 + 40 * i); }

    SharedPointer<CBitmap> fond, ligne, colonne;
    std::vector<SharedPointer<CBitmap>> images;
};

TEST_F(MatriceSwitchTest, ClicksStepOnePinAndWriteTheWholeMatrix)
{
    auto* m = Cree();
    struct Pas
    {
        float niveau;
        int bleu; // the picture drawn, 1 for the background
    };
    const Pas pas[] = {{1.0f, 10}, {0.75f, 20}, {0.5f, 30}, {0.25f, 40}, {0.0f, 1}, {1.0f, 10}};
    for (const Pas& p : pas)
    {
        Clic(Pin(0, 1));
        EXPECT_FLOAT_EQ(m->Niveau(0, 1), p.niveau);
        EXPECT_EQ(BleuA(Image(0, 1)), p.bleu) << p.niveau;
        EXPECT_FLOAT_EQ(plugin.matrice[1], p.niveau);
        EXPECT_EQ(plugin.Appels().front(), "IndiqueBoutons(2, 30)");
    }
    EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "debut"), 6);
    EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "fin"), 6);
    EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "valeur 1"), 0); // begin/end only
    // a double click clears the pin and the working level
    CPoint p = Pin(0, 1);
    m->onMouseDown(p, CButtonState(kLButton | kDoubleClick));
    m->onMouseUp(p, CButtonState());
    EXPECT_FLOAT_EQ(m->Niveau(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(m->getValue(), 0.0f);
    // the right button reports itself and changes nothing
    plugin.Appels();
    Clic(Pin(1, 1), MouseButton::Right);
    EXPECT_FLOAT_EQ(m->Niveau(1, 1), 0.0f);
    EXPECT_EQ(plugin.Appels(), (Journal{"IndiqueBoutons(8, 30)", "IndiqueBoutons(0, 30)"}));
}

TEST_F(MatriceSwitchTest, HitEdgesAfterThePointersShift)
{
    struct Cas
    {
        CPoint ou;
        bool touche;
    };
    // pin (0, 0)'s hit rectangle is (10, 10, 30, 30) relative, the pointer taken 2 px left and 4 px up
    const Cas cas[] = {
        {{kX + 22, kY + 14}, false},                             // on the top edge
        {{kX + 22, kY + 15}, true},  {{kX + 22, kY + 34}, true}, // the bottom edge
        {{kX + 22, kY + 35}, false}, {{kX + 12, kY + 24}, true}, // the left edge
        {{kX + 32, kY + 24}, false},                             // the right edge
    };
    for (const Cas& c : cas)
    {
        plugin.matrice.assign(6, 0.0f);
        auto* m = Cree();
        Clic(c.ou);
        EXPECT_EQ(m->Niveau(0, 0), c.touche ? 1.0f : 0.0f) << c.ou.x << "," << c.ou.y;
        frame->removeView(m);
        registre->removeParameterListener(kTag, m);
    }
}

TEST_F(MatriceSwitchTest, ADragSetsTheTakenPinOnlyOverPins)
{
    auto* m = Cree();
    Harnais::Presse(frame, Pin(1, 0)); // working level 0 at the press; the click makes the pin 1
    EXPECT_FLOAT_EQ(m->Niveau(1, 0), 1.0f);
    Harnais::Deplace(frame, Pin(1, 0) + CPoint(20, 0)); // between pins: nothing
    EXPECT_FLOAT_EQ(m->Niveau(1, 0), 1.0f);
    Harnais::Deplace(frame, Pin(1, 1)); // 40 px right: 0 + 40 / 80
    EXPECT_FLOAT_EQ(m->Niveau(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(m->Niveau(1, 1), 0.0f); // the pin under the pointer is not the one set
    Harnais::Deplace(frame, Pin(0, 1));     // 40 up and 40 right
    EXPECT_FLOAT_EQ(m->Niveau(1, 0), 1.0f);
    Harnais::Relache(frame, Pin(0, 1));
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
}

TEST_F(MatriceSwitchTest, DisabledRowsAndTheLights)
{
    auto* m = Cree();
    m->DisableLigne(0, 1);
    m->DisableColonne(7, 1); // outside: ignored
    m->DisableLigne(-1, 1);
    Clic(Pin(0, 2));
    EXPECT_FLOAT_EQ(m->Niveau(0, 2), 0.0f);
    Clic(Pin(1, 2));
    EXPECT_FLOAT_EQ(m->Niveau(1, 2), 1.0f);
    struct Cas
    {
        CPoint ou;
        int etat, ligne, colonne;
    };
    const Cas cas[] = {
        {Pin(1, 2), 1, 1, 2},
        {Pin(1, 2) + CPoint(20, 0), 1, 1, 2}, // between pins: kept
        {Pin(0, 0), 1, 1, 2},                 // a disabled row lights nothing
        {CPoint(50, 50), -1, 1, 2},           // outside: lights off
    };
    for (const Cas& c : cas)
    {
        EXPECT_EQ(m->EclaireLigneColonne(0, 0, c.ou), c.etat);
        EXPECT_EQ(m->GetLigneEclairee(), c.ligne);
        EXPECT_EQ(m->GetColonneEclairee(), c.colonne);
    }
    m->EclaireLigneColonne(0, 0, Pin(1, 1));
    m->invalid();
    auto image = Harnais::Dessine(frame);
    EXPECT_EQ(Harnais::Pixel(image, kX + 30, kY + 60).blue, 200); // row 1's light, centred on the columns
    EXPECT_EQ(Harnais::Pixel(image, kX + 60, kY + 40).blue, 210); // column 1's light
    m->EclaireLigneColonne(1, 0, Pin(1, 1));
    EXPECT_EQ(m->GetLigneEclairee(), -1);
    auto* une = Cree(1); // one row: it never lights its row
    EXPECT_EQ(une->EclaireLigneColonne(0, 0, Pin(0, 1)), 1);
    EXPECT_EQ(une->GetLigneEclairee(), -1);
    EXPECT_EQ(une->GetColonneEclairee(), 1);
}

TEST_F(MatriceSwitchTest, UpdatesReReadShapesAndCopies)
{
    auto* m = Cree();
    plugin.matrice = {-0.2f, -0.4f, -0.6f, -0.9f, std::nanf(""), 5.0f};
    registre->MiseAjourComposantGraphique(kTag, 0.0f);
    const float attendus[] = {-0.2f, -0.4f, -0.6f, -0.9f, 0.0f, 1.0f};
    const int bleus[] = {140, 130, 120, 110, 1, 10};
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_FLOAT_EQ(m->Niveau(k / 3, k % 3), attendus[k]);
        EXPECT_EQ(BleuA(Image(k / 3, k % 3)), bleus[k]) << k;
    }
    auto* copie = static_cast<CMatriceSwitch*>(m->newCopy());
    // a new shape of the same pin count: 3 rows of 2, the row arrays follow
    m->ModifMatriceSwitch(kX, kY, 3, 2, 20, 20, 20, 20, 20, 20, 20, 20, 40, 40, 20, 20, images[0], images[1],
                          images[2], images[3], images[4], images[5], images[6], images[7], nullptr, fond,
                          ligne, colonne);
    m->DisableLigne(2, 1);
    Clic(Pin(2, 1));
    EXPECT_FLOAT_EQ(m->Niveau(2, 1), 1.0f); // read again: 5 clamps to 1
    EXPECT_FLOAT_EQ(copie->Niveau(1, 2), 1.0f);
    EXPECT_FLOAT_EQ(copie->Niveau(2, 1), 0.0f); // outside the copy's 2 x 3
    frame->addView(copie);                      // the copy starts detached, so it attaches
    EXPECT_EQ(copie->getParentView(), frame);
    Harnais::Dessine(frame);
    frame->removeView(copie);
    EXPECT_EQ(m->getViewSize(), CRect(kX, kY, kX + 200, kY + 120));
    EXPECT_EQ(registre->InitMatriceSwitch(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
}
} // namespace
