// The bar meter: its dB scales as data, the fall-back of a zero update, the picture each segment shows at
// silence, -6 dB, 0 dB and over range (clip segments included), the bar's length and colours on both
// drawing tables, horizontal and vertical, read back from the pixels; the table interpolations; showing
// and hiding; and its factory entry.
#include "gui/VuMetre.h"
#include "FixtureAffichages.h"

#include <cmath>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 501;
constexpr int kX = 10;
constexpr int kY = 10;
// The segment pictures' blue, off to full, then the clip pictures'.
constexpr uint8_t kBleus[] = {10, 20, 30, 40};
constexpr uint8_t kBleusClip[] = {110, 120, 130, 140};
constexpr uint8_t kBleuFond = 250;
constexpr int kPas = 5;

class VuMetre : public FixtureAffichages
{
protected:
    void SetUp() override
    {
        FixtureAffichages::SetUp();
        fond = Bande(40, 80, 1, kBleuFond);
        large = Bande(102, 20, 1, kBleuFond);
        haut = Bande(20, 102, 1, kBleuFond);
        for (int s = 0; s < 4; ++s)
        {
            segments.push_back(Bande(10, 4, 1, kBleus[s]));
            clips.push_back(Bande(10, 4, 1, kBleusClip[s]));
        }
        Ouvre();
    }
    // A meter of `nombre` segments (below 1: a bar over `fondBarre`) in the column at (3, 2) less (1, 1).
    CVuMetre* Cree(int nombre, int variante = 0, CBitmap* fondBarre = nullptr)
    {
        affichages->vuMetres.emplace_back(fondBarre ? fondBarre : fond.get(), segments[0], segments[1],
                                          segments[2], segments[3], kPas, nombre, variante, 3, 2, 1, 1, true);
        affichages->Vide();
        auto* m = registre->InitVuMetre(kX, kY, kTag, static_cast<long>(affichages->vuMetres.size() - 1),
                                        &ecouteur, nullptr);
        return m;
    }
    // The blue of segment i's picture, drawn at (kX + 2, kY + 1) from the top.
    int BleuSegment(CVuMetre* m, int i)
    {
        const int y = kY + 1 + (m->NbrSegments() - 1 - i) * kPas + 2;
        return Pixel(kX + 2 + 5, y).blue;
    }
    static bool Couleur(const CColor& a, const CColor& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }

    SharedPointer<CBitmap> fond, large, haut;
    std::vector<SharedPointer<CBitmap>> segments, clips;
};
} // namespace

TEST_F(VuMetre, ScalesByCount)
{
    struct Cas
    {
        int nombre;
        int variante;
        std::vector<float> db;
    };
    std::vector<float> regulier29, par20;
    for (int i = 0; i < 29; ++i)
        regulier29.push_back(-84.0f + 3.0f * static_cast<float>(i));
    par20 = {-100, -90, -80, -70, -60, -50, -16, -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3};
    const Cas cas[] = {
        {14, 0, {-100, -80, -60, -50, -40, -30, -20, -15, -12, -9, -6, -3, -1, 0}},
        {12, 0, {-100, -80, -50, -30, -15, -12, -9, -6, -3, 0, 3, 6}},
        {25, 1, {-140, -100, -90, -80, -70, -60, -50, -45, -40, -35, -30, -25, -20,
                 -15,  -10,  -7,  -5,  -4,  -3,  -2,  -1,  0,   1,   3,   6}},
        {29, 1, {-100, -80, -60, -50, -45, -40,  -35, -30,  -25, -20,  -15, -13, -10, -9, -8,
                 -7,   -6,  -5,  -4,  -3,  -2.5, -2,  -1.5, -1,  -0.5, 0,   0.5, 1,   3}},
        {29, 0, regulier29},
        {20, 0, par20},
        {1, 0, {-100}},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(std::to_string(c.nombre) + "/" + std::to_string(c.variante));
        CVuMetre* m = Cree(c.nombre, c.variante);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->EchelleDb(), c.db);
        ASSERT_EQ(m->EchelleAmplitude().size(), c.db.size());
        for (std::size_t i = 0; i < c.db.size(); ++i)
            EXPECT_FLOAT_EQ(m->EchelleAmplitude()[i], static_cast<float>(std::pow(10.0, c.db[i] / 20.0)))
                << i;
    }
    // a meter reconfigured to bar mode drops its scales; back to segments, they are rebuilt
    CVuMetre* m = Cree(14);
    m->ModifVuMetre(0, 0, kPas, 0, 0, 0, 0, large, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(m->EchelleDb().empty());
    EXPECT_EQ(m->getViewSize(), CRect(kX, kY, kX + 102, kY + 20));
    EXPECT_EQ(m->Horizontal(), 1);
    m->ModifVuMetre(0, 12, kPas, 0, 0, 0, 0, fond, segments[0], segments[1], segments[2], segments[3]);
    EXPECT_EQ(m->EchelleDb().size(), 12u);
}

TEST_F(VuMetre, ZeroUpdatesHalveTheLevel)
{
    CVuMetre* m = Cree(14);
    registre->MiseAjourComposantGraphique(kTag, 0.8f);
    for (int i = 0; i < 3; ++i)
        registre->MiseAjourComposantGraphique(kTag, 0.0f);
    EXPECT_FLOAT_EQ(m->Niveau(), 0.1f);
    registre->MiseAjourComposantGraphique(kTag, 0.3f);
    EXPECT_FLOAT_EQ(m->Niveau(), 0.3f);
    registre->MiseAjourComposantGraphique(kTag, std::nanf(""));
    EXPECT_EQ(m->Niveau(), 0.0f);
}

TEST_F(VuMetre, SegmentsAtEachLevel)
{
    using S = CVuMetre::Segment;
    CVuMetre* m14 = Cree(14);
    // 14 segments at -6 dB: segment 10 spans -9 to -6 dB and 0.5 lies above two thirds of it
    m14->MiseAJourComposant(kTag, 0.5f);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(m14->SorteSegment(i), i <= 10 ? S::kPlein : S::kEteint) << i;
    // the thirds of segment 10: from 0.3548 to 0.5012 amplitude
    const std::pair<float, S> tiers[] = {
        {0.3548f, S::kEteint}, {0.38f, S::kTiers}, {0.42f, S::kDeuxTiers}, {0.46f, S::kPlein}};
    for (const auto& [niveau, sorte] : tiers)
    {
        m14->MiseAJourComposant(kTag, niveau);
        EXPECT_EQ(m14->SorteSegment(10), sorte) << niveau;
    }
    Retire(m14, kTag);

    // 12 segments, the top two with clip pictures: 0 dB and +3 dB are the top thresholds
    CVuMetre* m = Cree(12);
    m->ClipBitmapVuMetre(clips[0], clips[1], clips[2], clips[3], 2);
    struct Niveau
    {
        float niveau;
        int pleins; // segments 0 to pleins - 1 full, the rest off
    };
    for (const Niveau& n : {Niveau{0.0f, 0}, Niveau{0.5f, 8}, Niveau{1.0f, 10}, Niveau{2.0f, 12}})
    {
        SCOPED_TRACE(n.niveau);
        m->MiseAJourComposant(kTag, n.niveau);
        Dessine();
        for (int i = 0; i < 12; ++i)
        {
            const uint8_t* bleus = i >= 10 ? kBleusClip : kBleus;
            EXPECT_EQ(BleuSegment(m, i), bleus[i < n.pleins ? S::kPlein : S::kEteint]) << i;
        }
        // the background is not drawn in segment mode
        EXPECT_NE(Pixel(kX + 30, kY + 70).blue, kBleuFond);
    }
    ASSERT_TRUE(Harnais::EcritPng(image, SortieGalerie("vumetre_segments.png")));
}

TEST_F(VuMetre, BarLengthAndColours)
{
    const CColor fondCouleur(0, 255, kBleuFond);
    const CColor vert = CVuMetre::kColorVertVuMetreQv, clip = CVuMetre::kColorVertVuMetreClipQv,
                 rose = CVuMetre::kColorRoseVuMetreQv;
    struct Cas
    {
        int table;
        bool horizontal;
        float niveau;
        float position;
        std::vector<std::pair<CPoint, CColor>> pixels; // frame points
    };
    // horizontal: 102 x 20 at (10, 10), R = 112, the bar grows leftward from R - 2 over 100 px;
    // vertical: 20 x 102, B = 112, upward over 100 px
    const Cas cas[] = {
        {0, true, 0.0f, 0.0f, {{CPoint(50, 15), fondCouleur}}}, // silence
        {0,
         true,
         0.3548f,
         0.5f,
         {{CPoint(58, 15), fondCouleur}, {CPoint(66, 15), vert}, {CPoint(106, 15), vert}}},
        {0, true, 0.5f, 0.6f, {{CPoint(48, 15), fondCouleur}, {CPoint(56, 15), vert}}}, // -6 dB
        {0, true, 1.0f, 0.8f, {{CPoint(28, 15), fondCouleur}, {CPoint(36, 15), vert}}}, // 0 dB: no clip part
        {0, true, 2.0f, 1.0f, {{CPoint(20, 15), clip}, {CPoint(36, 15), vert}}},        // over range
        {0, true, 1.0f, 0.8f, {{CPoint(50, 28), fondCouleur}}},                         // 4 px left below
        {1, true, 1.0f, 1.0f, {{CPoint(20, 15), rose}, {CPoint(100, 15), rose}}}, // pink: clips at its end
        {2, true, 1.0f, 0.0f, {{CPoint(50, 15), fondCouleur}}},                   // no table, no bar
        {0,
         false,
         0.3548f,
         0.5f,
         {{CPoint(15, 55), fondCouleur}, {CPoint(15, 70), vert}, {CPoint(28, 70), fondCouleur}}},
        {0, false, 2.0f, 1.0f, {{CPoint(15, 20), clip}, {CPoint(15, 40), vert}}},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(std::to_string(c.table) + (c.horizontal ? " horizontal " : " vertical ") +
                     std::to_string(c.niveau));
        CVuMetre* m = Cree(0, 0, c.horizontal ? large.get() : haut.get());
        m->SetDessinTabledB(c.table);
        m->MiseAJourComposant(kTag, c.niveau);
        EXPECT_FLOAT_EQ(m->Position(), c.position);
        Dessine();
        for (const auto& [p, couleur] : c.pixels)
            EXPECT_TRUE(Couleur(Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), couleur))
                << p.x << ", " << p.y;
        if (c.table == 0 && c.niveau == 2.0f && c.horizontal)
        {
            ASSERT_TRUE(Harnais::EcritPng(image, SortieGalerie("vumetre_barre.png")));
        }
        Retire(m, kTag);
    }
}

TEST_F(VuMetre, TableInterpolation)
{
    const float* t = CVuMetre::sTableVumetreDessin1;
    const int n = CVuMetre::kNbrPointsTable;
    const std::pair<float, float> places[] = {
        {0.5f, 0.3548f},
        {0.05f, (0.0000316f + 0.003981f) / 2},
        {1.0f, 2.0f},
        {1.5f, 2.0f},
        {0.0f, 0.0000316f},
        {-1.0f, 0.0000316f},
        {std::nanf(""), 0.0000316f},
    };
    for (const auto& [x, v] : places)
        EXPECT_FLOAT_EQ(CVuMetre::ParamVersTable(x, t, n), v) << x;
    const std::pair<float, float> valeurs[] = {
        {0.3548f, 0.5f},
        {1.0f, 0.8f},
        {2.0f, 1.0f},
        {5.0f, 1.0f},
        {0.00001f, 0.0f},
        {std::nanf(""), 0.0f},
        {(0.5f + 0.7079f) / 2, 0.65f},
    };
    for (const auto& [v, x] : valeurs)
        EXPECT_NEAR(CVuMetre::TableVersParam(v, t, n), x, 1e-6) << v;
    // each place and its value come back
    for (float x = 0.0f; x <= 1.0f; x += 0.0625f)
        EXPECT_NEAR(CVuMetre::TableVersParam(CVuMetre::ParamVersTable(x, t, n), t, n), x, 1e-5) << x;
}

TEST_F(VuMetre, HidingShowingMouseAndFactory)
{
    auto* derriere = new Derriere;
    frame->addView(derriere);
    CVuMetre* m = Cree(14);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getViewSize(), CRect(kX, kY, kX + 40, kY + 80));
    EXPECT_TRUE(m->getTransparency());
    EXPECT_EQ(m->getParentView(), frame);
    // it takes no press: the view behind gets it
    Harnais::Presse(frame, CPoint(kX + 5, kY + 5));
    Harnais::Relache(frame, CPoint(kX + 5, kY + 5));
    EXPECT_EQ(derriere->presses, 1);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_EQ(m->getParentView(), nullptr);
    registre->AddRemoveComposant(kTag, 0);
    registre->AddRemoveComposant(kTag, 1);
    EXPECT_EQ(m->getParentView(), frame);
    registre->AddRemoveComposant(kTag, 0); // left hidden: the registry releases it

    // in a container; a record without background, or outside the catalogue, builds nothing
    auto* conteneur = new CViewContainer(CRect(100, 100, 300, 300));
    frame->addView(conteneur);
    affichages->vuMetres.emplace_back(nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1, 0, 0, 0, 0, 0,
                                      false);
    affichages->Vide();
    CVuMetre* dedans = registre->InitVuMetre(5, 6, kTag, 0, &ecouteur, conteneur);
    ASSERT_NE(dedans, nullptr);
    EXPECT_EQ(dedans->getParentView(), conteneur);
    EXPECT_EQ(dedans->getViewSize(), CRect(5, 6, 45, 86));
    EXPECT_EQ(registre->InitVuMetre(0, 0, kTag, 1, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(registre->InitVuMetre(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
}
