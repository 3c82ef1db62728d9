// The multichannel meter: its scales, the segments each channel's level lights and their pictures (read
// back from the pixels) at silence, -6 dB, 0 dB and over range, the levels asked of the plug-in at each
// draw into a zeroed buffer, and its factory entry.
#include "gui/VuMetreMulti.h"
#include "FixtureAffichages.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 502;
constexpr int kX = 30;
constexpr int kY = 20;
constexpr uint8_t kBleuFond = 250;
constexpr uint8_t kBleuNormal = 20, kBleuAlerte = 30, kBleuSommet = 40;

class VuMetreMulti : public FixtureAffichages
{
protected:
    void SetUp() override
    {
        FixtureAffichages::SetUp();
        fond = Bande(40, 70, 1, kBleuFond);
        eteint = Bande(6, 4, 1, 5);
        normal = Bande(6, 4, 1, kBleuNormal);
        alerte = Bande(6, 4, 1, kBleuAlerte);
        sommet = Bande(6, 4, 1, kBleuSommet);
        Ouvre();
    }
    CVuMetreMulti* Cree(int voies, int segments)
    {
        affichages->vuMetresMulti.emplace_back(fond, eteint, normal, alerte, sommet, voies, segments, true);
        affichages->Vide();
        return registre->InitVuMetreMulti(
            kX, kY, kTag, static_cast<long>(affichages->vuMetresMulti.size() - 1), &ecouteur, nullptr);
    }
    // The blue at the centre of segment s of channel c, for a meter of `segments` segments.
    int Bleu(int segments, int c, int s)
    {
        const int bas = kY + 4 * segments + 3;
        return Pixel(kX + 1 + 6 * c + 3, bas - 4 * s - 2).blue;
    }

    SharedPointer<CBitmap> fond, eteint, normal, alerte, sommet;
};
} // namespace

TEST_F(VuMetreMulti, Scales)
{
    struct Cas
    {
        int segments;
        std::vector<float> db;
    };
    const Cas cas[] = {
        {14, {-100, -80, -60, -50, -40, -30, -20, -15, -12, -9, -6, -3, -1, 0}},
        {20, {-100, -90, -80, -70, -60, -50, -16, -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3}},
        {12, {-100, -90, -80, -70, -60, -50, -16, -15, -14, -13, -12, -11}}, // no scale of its own here
        {3, {-100, -90, -80}},
        {0, {}},
    };
    for (const Cas& c : cas)
    {
        CVuMetreMulti* m = Cree(2, c.segments);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->EchelleDb(), c.db) << c.segments;
    }
}

TEST_F(VuMetreMulti, ChannelsLightFromTheBottomUp)
{
    CVuMetreMulti* m = Cree(4, 14);
    // silence, -6 dB (just under the -6 dB threshold's 0.5012), 0 dB (the top segment needs more) and over
    plugin.matrice = {0.0f, 0.5f, 1.0f, 2.0f};
    const int allumes[] = {0, 10, 13, 14};
    Dessine();
    ASSERT_TRUE(Harnais::EcritPng(image, SortieGalerie("vumetre_multi.png")));
    for (int c = 0; c < 4; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_EQ(m->SegmentsAllumes(c), allumes[c]);
        for (int s = 0; s < 14; ++s)
        {
            const int attendu = s >= allumes[c] ? kBleuFond
                                : s < 11        ? kBleuNormal
                                : s < 13        ? kBleuAlerte
                                                : kBleuSommet;
            EXPECT_EQ(Bleu(14, c, s), attendu) << s;
        }
    }
    // the levels are read at each draw into a zeroed buffer: a plug-in that writes nothing shows silence
    Appels();
    plugin.matrice.clear();
    Dessine();
    EXPECT_EQ(Appels(), (std::vector<std::string>{"GetMatriceFloat(502, 0.000000, 4)"}));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(m->SegmentsAllumes(c), 0) << c;
    EXPECT_EQ(Bleu(14, 3, 0), kBleuFond);

    // with three segments none is normal: two warnings and the top
    Retire(m, kTag);
    CVuMetreMulti* petit = Cree(1, 3);
    plugin.matrice = {1.0f};
    Dessine();
    EXPECT_EQ(petit->SegmentsAllumes(0), 3);
    EXPECT_EQ((std::vector<int>{Bleu(3, 0, 0), Bleu(3, 0, 1), Bleu(3, 0, 2)}),
              (std::vector<int>{kBleuAlerte, kBleuAlerte, kBleuSommet}));
}

TEST_F(VuMetreMulti, Factory)
{
    auto* derriere = new Derriere;
    frame->addView(derriere);
    Appels();
    CVuMetreMulti* m = Cree(2, 14);
    ASSERT_NE(m, nullptr);
    // the levels are read once built
    EXPECT_EQ(Appels(), (std::vector<std::string>{"GetMatriceFloat(502, 0.000000, 2)"}));
    EXPECT_EQ(m->getViewSize(), CRect(kX, kY, kX + 40, kY + 70));
    EXPECT_TRUE(m->getTransparency());
    Harnais::Presse(frame, CPoint(kX + 5, kY + 5));
    Harnais::Relache(frame, CPoint(kX + 5, kY + 5));
    EXPECT_EQ(derriere->presses, 1);
    affichages->vuMetresMulti.emplace_back(nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1, false);
    affichages->Vide();
    EXPECT_EQ(registre->InitVuMetreMulti(0, 0, kTag, 1, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(registre->InitVuMetreMulti(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
    // an update only marks it dirty
    m->setDirty(false);
    registre->MiseAjourComposantGraphique(kTag, 0.7f);
    EXPECT_TRUE(m->isDirty());
}
