// The curve and spectrum display: the pseudo-decibel and pseudo-log scales, the axis layout for curve and
// bin counts, the grid and trace drawn where the scales put them, the fading of a frozen curve, the pop-up,
// the zoom mapping, hit tests, copies, bad input and the factory.
#include "gui/AffichageDisplay.h"
#include "FixtureWidgets.h"

#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
using Journal = std::vector<std::string>;
constexpr int kTag = 50;
constexpr int kX = 100, kY = 100; // the display's top-left in the frame
constexpr int kW = 200, kH = 100;
constexpr int kBins = 512;
constexpr float kEch = 44100;
constexpr int kPlot = kW - 20; // the default margins, 10 and 10

// Parameter texts of any length, or none.
struct PluginTextes : PluginReglable
{
    std::string nom = "Cutoff", valeur = "440", unite = "Hz";
    bool aucun = false;
    char* Texte(std::string& s) { return aucun ? nullptr : s.data(); }
    char* ParamName(int index, int mode) override
    {
        return FonctionsEnregistrees::ParamName(index, mode), Texte(nom);
    }
    char* ParamToValue(int index) override
    {
        return FonctionsEnregistrees::ParamToValue(index), Texte(valeur);
    }
    char* ParamToUnit(int index) override { return FonctionsEnregistrees::ParamToUnit(index), Texte(unite); }
};

float X(float f)
{
    return (std::log10(f) - std::log10(20.0f)) / 3.0f * kPlot;
}

class AffichageDisplayTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        registre->setInterfaceEffetVst(&proxyTextes);
        fond = Bande(kW, kH, 1, 9);
        point = Bande(1, 2, 1, 77);
        registre->displays.emplace_back(fond, point, 3);
        Ouvre();
    }
    // A display with one curve of 512 bins at 44.1 kHz, all of the given magnitude.
    CAffichageDisplay* Affichage(float magnitude = 0.1f, int table = 1)
    {
        auto* d = registre->InitDisplay(kX, kY, kTag, 0, 0, 0, &ecouteur, nullptr);
        d->setNbrCourbe(1, kBins, kEch);
        d->setImagePoint(point, table, 0);
        zone.assign(kBins, magnitude);
        d->setPointeurZone(zone.data(), 0);
        return d;
    }
    // The largest green at column x of the display between rows y0 and y1 (display coordinates).
    int Vert(int x, int y0, int y1)
    {
        auto image = Harnais::Dessine(frame);
        int vert = 0;
        for (int y = y0; y <= y1; ++y)
            vert = std::max<int>(vert, Harnais::Pixel(image, kX + x, kY + y).green);
        return vert;
    }

    PluginTextes pluginTextes;
    CInterfaceEffetVst proxyTextes{&pluginTextes};
    SharedPointer<CBitmap> fond, point;
    std::vector<float> zone;
};

TEST_F(AffichageDisplayTest, ScalesMapMagnitudesAndBack)
{
    auto* d = Affichage();
    struct Cas
    {
        const float* table;
        float magnitude, attendu;
    };
    const float* t1 = CAffichageDisplay::sTablePseudodB1;
    const float* t2 = CAffichageDisplay::sTablePseudodB2;
    const Cas cas[] = {
        {t1, 0.001f, 0.0f},  {t1, 1.0f, 1.0f},  {t1, 0.1f, 8.0f / 12},
        {t1, 0.0005f, 0.0f}, {t1, 3.0f, 1.0f},  {t2, 1.0f, 8.0f / 12},
        {t2, 10.0f, 1.0f},   {t2, 0.01f, 0.0f}, {t1, std::nanf(""), 0.0f},
    };
    for (const Cas& c : cas)
    {
        const float p =
            CAffichageDisplay::TableVersParam(c.magnitude, c.table, CAffichageDisplay::kTailleTable);
        EXPECT_NEAR(p, c.attendu, 1e-5f) << c.magnitude;
        if (c.magnitude >= c.table[0] && c.magnitude <= c.table[12])
        {
            EXPECT_NEAR(CAffichageDisplay::ParamVersTable(p, c.table, CAffichageDisplay::kTailleTable),
                        c.magnitude, 1e-5f);
        }
    }
    for (float p : {0.05f, 0.3f, 0.71f}) // between the steps the two maps are inverse
        EXPECT_NEAR(CAffichageDisplay::TableVersParam(CAffichageDisplay::ParamVersTable(p, t1, 13), t1, 13),
                    p, 1e-5f);
    EXPECT_NEAR(d->PseudodB(0.1f), 8.0f / 12, 1e-5f); // the table of selector 1 before any draw
    // PseudoLog: chords of ln(1000 a + 1), odd, continuous at the breakpoints
    EXPECT_NEAR(d->PseudoLog(1.0f), std::log(1001.0f), 1e-4f);
    EXPECT_NEAR(d->PseudoLog(-0.25f), -std::log(251.0f), 1e-4f);
    EXPECT_NEAR(d->PseudoLog(0.05f), std::log(51.0f), 1e-4f);
    EXPECT_NEAR(d->PseudoLog(0.0499999f), std::log(51.0f), 1e-3f);
    EXPECT_EQ(d->PseudoLog(std::nanf("")), 0.0f);
}

TEST_F(AffichageDisplayTest, AxisLayoutFollowsCurvesAndBins)
{
    auto* d = Affichage(0.5f);
    d->setNbrCourbe(8, kBins, kEch);
    EXPECT_EQ(d->NbrCourbes(), 5);
    d->setNbrCourbe(2, kBins, kEch); // the same bin count: only the curve count changes
    EXPECT_EQ(d->NbrCourbes(), 2);
    ASSERT_NE(d->Zone(0), nullptr);
    EXPECT_FLOAT_EQ(d->Zone(0)[7], 0.5f);
    ASSERT_NE(d->Zone(1), nullptr); // a slot that came in with the count has a zone of its own
    EXPECT_FLOAT_EQ(d->Zone(1)[kBins - 1], 0.0f);
    // bin 0 always outside; bin 1 (43 Hz) inside, on the axis eight times the plot
    EXPECT_FLOAT_EQ(d->PositionBin(0), -1.0f);
    EXPECT_NEAR(d->PositionBin(1), X(kEch / (2 * kBins)) * 8, 1e-3f);
    EXPECT_FLOAT_EQ(d->PositionBin(kBins - 1), -1.0f); // 22 kHz: beyond the axis
    const float grille[] = {100, 500, 1000, 5000, 10000};
    for (int i = 0; i < CAffichageDisplay::kGraduations; ++i)
        EXPECT_EQ(d->PositionGraduation(i), static_cast<int>(X(grille[i]))) << grille[i];
    EXPECT_EQ(d->PositionBande(), static_cast<int>(X(4000)));
    // further marks: up to 16, each index up to the count
    d->setNbrOtherGrad(17);
    d->setNbrOtherGrad(2);
    d->setOtherGrad(2, 2000);
    d->setOtherGrad(3, 3000);
    d->setOtherGrad(-1, 3000);
    EXPECT_EQ(d->PositionAutreGraduation(2), static_cast<int>(X(2000)));
    EXPECT_EQ(d->PositionAutreGraduation(3), 0);
    // a new bin count starts every zone anew; out-of-range curves and counts are ignored
    d->setNbrCourbe(2, 64, kEch);
    EXPECT_FLOAT_EQ(d->Zone(0)[7], 0.0f);
    d->setPointeurZone(zone.data(), 2);
    d->setPointeurZone(zone.data(), -1);
    d->setNbrCourbe(2, -5, kEch);
    EXPECT_EQ(d->NbrBins(), 64);
    // an empty axis places every bin outside
    d->setMarges(10, 10, 1000, 1000);
    d->setNbrCourbe(2, 32, kEch);
    EXPECT_FLOAT_EQ(d->PositionBin(5), -1.0f);
}

TEST_F(AffichageDisplayTest, DrawsTheGridAndTheTraceWhereTheScalesPutThem)
{
    struct Cas
    {
        float magnitude;
        int table;
        float y; // the trace's centre row: height (1 - pseudo-dB), raised by half the point's height
    };
    const Cas cas[] = {
        {0.1f, 1, kH * (1 - 8.0f / 12) - 1},
        {1.0f, 2, kH * (1 - 8.0f / 12) - 1},
        {0.1f, 2, kH * (1 - 4.0f / 12) - 1},
        {0.001f, 1, kH - 1.0f},
    };
    for (const Cas& c : cas)
    {
        auto* d = Affichage(c.magnitude, c.table);
        d->invalid();
        const int y = static_cast<int>(c.y);
        for (int x : {30, 110, 150}) // clear of the grid lines
        {
            EXPECT_GT(Vert(x, y - 1, y + 2), 60) << c.magnitude << " at column " << x;
            EXPECT_EQ(Vert(x, 0, y - 12) + (y + 12 < kH ? Vert(x, y + 12, kH - 1) : 0), 0) << c.magnitude;
        }
        frame->removeView(d);
        registre->removeParameterListener(kTag, d);
    }
    // the grid: a line at x(1000 Hz), the left margin not added
    auto* d = Affichage();
    d->setPointeurZone(nullptr, 0);
    d->setNbrOtherGrad(1);
    d->setOtherGrad(0, 300);
    d->invalid();
    auto image = Harnais::Dessine(frame);
    const auto couleur = [&](int x) { return Harnais::Pixel(image, kX + x, kY + 60); };
    const int x1000 = static_cast<int>(X(1000));
    EXPECT_GT(std::max(couleur(x1000 - 1).blue, couleur(x1000).blue), 100);
    EXPECT_EQ(couleur(x1000 + 5).blue, 0);
    const int x300 = static_cast<int>(X(300));
    EXPECT_GT(std::max(couleur(x300 - 1).green, couleur(x300).green), 100); // the further mark's colour
    EXPECT_EQ(Vert(110, 0, kH - 1), 0); // a curve handed null is no longer drawn
}

TEST_F(AffichageDisplayTest, AFrozenCurveFadesAndKeepsItsData)
{
    auto* d = Affichage();
    const int y = static_cast<int>(kH * (1 - 8.0f / 12) - 1);
    d->invalid();
    const int vif = Vert(110, y - 1, y + 2);
    d->StartRemanence(1, 0);
    std::vector<float> autre(kBins, 1.0f);
    d->setPointeurZone(autre.data(), 0);
    EXPECT_FLOAT_EQ(d->Zone(0)[3], 0.1f); // frozen: not refreshed
    for (int n = 1; n <= 4; ++n)
    {
        d->invalid();
        Harnais::Dessine(frame);
        EXPECT_NEAR(d->Niveau(0), std::pow(0.9f, n), 1e-5f);
    }
    d->invalid();
    const int pale = Vert(110, y - 1, y + 2); // drawn at 0.9^4
    EXPECT_LT(pale, vif);
    EXPECT_GT(pale, vif / 2);
    d->StartRemanence(0, 0);
    EXPECT_FLOAT_EQ(d->Niveau(0), 1.0f);
    d->setPointeurZone(autre.data(), 0);
    EXPECT_FLOAT_EQ(d->Zone(0)[3], 1.0f);
    d->StartRemanence(1, 6); // outside: ignored
    d->StartRemanence(1, -1);
}

TEST_F(AffichageDisplayTest, PopupComposesItsTextAndPlace)
{
    auto* d = Affichage();
    d->SetPopupPosition(-1, -1, 60, 14);
    EXPECT_EQ(d->RectanglePopup(), CRect(70, 86, 130, 100));
    d->SetPopupPosition(5, 6, 20, 10);
    EXPECT_EQ(d->RectanglePopup(), CRect(5, 6, 25, 16));
    pluginTextes.appels.clear();
    struct Cas
    {
        int index, avecNom;
        std::string nom, attendu;
        bool aucun;
    };
    const Cas cas[] = {
        {3, 1, "Cutoff", "Cutoff : 440 Hz", false},
        {3, 0, "Cutoff", "440 Hz", false},
        {-1, 1, "Autre", "440 Hz", false}, // -1 leaves the text
        {4, 1, std::string(300, 'n'), std::string(127, 'n'), false},
        {4, 1, "", " :  ", true}, // no texts: empty parts
    };
    for (const Cas& c : cas)
    {
        pluginTextes.nom = c.nom;
        pluginTextes.aucun = c.aucun;
        d->SetIndexParametre(c.index, c.avecNom);
        EXPECT_EQ(std::string(d->TextePopup()), c.attendu) << c.index;
    }
    pluginTextes.aucun = false;
    pluginTextes.appels.clear();
    d->SetIndexParametre(7, 1);
    EXPECT_EQ(pluginTextes.appels, (Journal{"ParamName(7, 0)", "ParamToValue(7)", "ParamToUnit(7)"}));
    d->AddPopup();
    d->invalid();
    Harnais::Dessine(frame); // drawn in the small font, wherever it falls
    d->RemovePopup();
}

TEST_F(AffichageDisplayTest, ZoomMapsColumnsBothWays)
{
    auto* d = Affichage();
    struct Cas
    {
        float zoom, position;
        int x, dedans, dehors;
    };
    const Cas cas[] = {
        {2.0f, 0.5f, 100, 100, 100},       {2.0f, 0.5f, 150, 200, 125},
        {2.0f, 0.0f, 150, 200, 75},        {0.5f, 0.5f, 40, 40, 40}, // below 1: factor 1
        {std::nanf(""), 0.5f, 40, 40, 40}, {2.0f, 1.0f, 10, 0, 105}, // held to 0..width
    };
    for (const Cas& c : cas)
    {
        d->setZoom(c.zoom, c.position);
        EXPECT_EQ(d->TraiteZoomInH(c.x), c.dedans) << c.zoom << " " << c.position << " " << c.x;
        EXPECT_EQ(d->TraiteZoomOutH(c.x), c.dehors) << c.zoom << " " << c.position << " " << c.x;
    }
}

TEST_F(AffichageDisplayTest, HitsUpdatesMouseCopiesAndBadInput)
{
    auto* d = Affichage();
    struct Cas
    {
        int x, y, attendu;
    };
    const Cas cas[] = {{kX, kY, kTag},
                       {kX - 1, kY, -1},
                       {kX + kW - 1, kY + kH - 1, kTag},
                       {kX + kW, kY + 5, -1},
                       {kX + 5, kY + kH, -1}};
    for (const Cas& c : cas)
        EXPECT_EQ(d->GetIndexVST(c.x, c.y), c.attendu) << c.x << "," << c.y;
    EXPECT_EQ(registre->GetIndexVST(kX + 1, kY + 1), kTag);
    Harnais::Dessine(frame);
    Harnais::RectanglesInvalides(frame);
    registre->MiseAjourComposantGraphique(kTag, 0.7f);
    EXPECT_FALSE(Harnais::RectanglesInvalides(frame).empty());
    pluginTextes.appels.clear();
    Harnais::Glisse(frame, CPoint(kX + 10, kY + 10), CPoint(kX + 50, kY + 50));
    EXPECT_EQ(pluginTextes.appels, Journal{});
    EXPECT_EQ(ecouteur.journal, Journal{});
    // a copy owns its zones
    auto* copie = static_cast<CAffichageDisplay*>(d->newCopy());
    std::vector<float> autre(kBins, 1.0f);
    d->setPointeurZone(autre.data(), 0);
    EXPECT_FLOAT_EQ(copie->Zone(0)[0], 0.1f);
    copie->forget();
    // NaN magnitudes lie at the bottom; a curve without a point image, and a single bin, draw nothing
    std::vector<float> nan(kBins, std::nanf(""));
    d->setPointeurZone(nan.data(), 0);
    d->invalid();
    EXPECT_GT(Vert(110, kH - 3, kH - 1), 60);
    d->setImagePoint(nullptr, 1, 0);
    d->setImagePoint(point, 1, 6);
    d->setEchelLog(0, -1);
    d->invalid();
    EXPECT_EQ(Vert(110, 0, kH - 1), 0);
    d->setImagePoint(point, 1, 0);
    d->setNbrCourbe(1, 1, kEch);
    const float un = 0.5f;
    d->setPointeurZone(&un, 0);
    d->invalid();
    Harnais::Dessine(frame);
}

TEST_F(AffichageDisplayTest, FactoryPlacesTheSameWidgetWithOrWithoutOffsets)
{
    auto* conteneur = new CViewContainer(CRect(10, 10, 400, 400));
    frame->addView(conteneur);
    auto* a = registre->InitDisplay(5, 6, kTag, 0, 0, 0, &ecouteur, conteneur);
    auto* b = registre->InitDisplay(5, 6, kTag, 0, 5, 5, &ecouteur, conteneur);
    for (auto* d : {a, b})
    {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getViewSize(), CRect(5, 6, 5 + kW, 6 + kH));
        EXPECT_EQ(d->getParentView(), conteneur);
        EXPECT_TRUE(d->getTransparency());
        EXPECT_EQ(d->GetIndexVST(5, 6), kTag);
        EXPECT_EQ(d->GetImagePoint(), point.get()); // the record's point image and value
        EXPECT_EQ(d->GetValeur(), 3);
    }
    EXPECT_EQ(registre->InitDisplay(0, 0, kTag, 1, 0, 0, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(registre->InitDisplay(0, 0, kTag, -1, 0, 0, &ecouteur, nullptr), nullptr);
}
} // namespace
