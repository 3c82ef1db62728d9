// The needle meter: the five calibration tables as data, the five searches over a table of levels
// (the cases' own frame counts and others), the frame drawn held to the filmstrip, read back from a
// numbered strip at silence, -6 dB, 0 dB and over range, and the factory entry.
#include "gui/VuMetreAiguille.h"
#include "FixtureAffichages.h"

#include <cmath>
#include <limits>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 503;
constexpr int kX = 50;
constexpr int kY = 40;
using Cas = CVuMetreAiguille::Calibration;

float Db(float db)
{
    return static_cast<float>(std::pow(10.0, static_cast<double>(0.05f * db)));
}

class Aiguille : public FixtureAffichages
{
protected:
    void SetUp() override
    {
        FixtureAffichages::SetUp();
        fond = Bande(30, 20, 1, 250);
        Ouvre();
    }
    CVuMetreAiguille* Cree(int frames, int calibration)
    {
        aiguilles.push_back(Bande(30, 20, std::max(frames, 1)));
        affichages->aiguilles.emplace_back(fond, aiguilles.back(), frames, calibration);
        affichages->Vide();
        return registre->InitVuMetreAiguille(
            kX, kY, kTag, static_cast<long>(affichages->aiguilles.size() - 1), &ecouteur, nullptr);
    }

    SharedPointer<CBitmap> fond;
    std::vector<SharedPointer<CBitmap>> aiguilles;
};
} // namespace

TEST_F(Aiguille, CalibrationTables)
{
    std::vector<float> cas0{-100, -80, -60};
    for (int k = 0; k < 7; ++k)
        cas0.push_back(-55.0f + 5.0f * static_cast<float>(k));
    for (int k = 0; k < 16; ++k)
        cas0.push_back(-21.0f + static_cast<float>(k));
    for (int k = 0; k < 7; ++k)
        cas0.push_back(-5.5f + 0.5f * static_cast<float>(k));
    for (int k = 0; k < 20; ++k)
        cas0.push_back(-2.25f + 0.25f * static_cast<float>(k));
    for (int k = 0; k < 9; ++k)
        cas0.push_back(3.0f + 0.25f * static_cast<float>(k));
    cas0.insert(cas0.end(), {5.5f, 6.0f});
    std::vector<float> cas1;
    for (int k = 0; k < 20; ++k)
        cas1.push_back(0.5f * static_cast<float>(k));
    cas1.resize(27, 10.0f);
    std::vector<float> cas3{-100, -50, -45, -40, -30};
    for (int k = 0; k < 59; ++k)
        cas3.push_back(-29.0f + 0.5f * static_cast<float>(k));
    cas3.push_back(1.0f);
    const std::vector<float> cas4{-100, -70, -50, -40, -30, -20, -15, -12, -9, -6, -3, 0, 3};

    struct Table
    {
        int calibration;
        int frames;
        std::vector<float> valeurs; // zero past the case's length
        bool enDb;
    };
    std::vector<float> cas4Long = cas4;
    cas4Long.resize(20, 0.0f);
    const Table tables[] = {
        {Cas::kCas64Plandor, 64, cas0, true},       {Cas::kCas27Tesk3, 27, cas1, false},
        {Cas::kCas65WozlerInOut, 65, cas3, true},   {Cas::kCas12Ostrel44, 13, cas4, true},
        {Cas::kCas64Plandor, 10, cas0, true},       // fewer frames: the whole table all the same
        {Cas::kCas12Ostrel44, 20, cas4Long, true},  // more frames: zeros past the case's
        {7, 5, std::vector<float>(5, 0.0f), false}, // no such case: nothing filled
    };
    for (const Table& t : tables)
    {
        SCOPED_TRACE(std::to_string(t.calibration) + "/" + std::to_string(t.frames));
        CVuMetreAiguille* m = Cree(t.frames, t.calibration);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Valeurs(), t.valeurs);
        ASSERT_EQ(m->Seuils().size(), t.valeurs.size());
        const int longueur = t.calibration == Cas::kCas12Ostrel44 ? 13 : static_cast<int>(t.valeurs.size());
        for (int i = 0; i < static_cast<int>(t.valeurs.size()); ++i)
        {
            const float v = t.valeurs[static_cast<std::size_t>(i)];
            const float seuil = i >= longueur ? 0.0f : t.enDb ? Db(v) : v;
            EXPECT_FLOAT_EQ(m->Seuils()[static_cast<std::size_t>(i)], seuil) << i;
        }
    }
    // case 2: i / count, no values
    CVuMetreAiguille* m = Cree(65, Cas::kCas65WozlerReduction);
    EXPECT_EQ(m->Valeurs(), std::vector<float>(65, 0.0f));
    EXPECT_FLOAT_EQ(m->Seuils()[13], 13.0f / 65.0f);
}

TEST_F(Aiguille, SearchesAndTheFrameDrawn)
{
    struct Essai
    {
        int calibration;
        int frames;
        float niveau;
        int recherche; // what the case's search answers
        int frame;     // what is drawn
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Essai essais[] = {
        {Cas::kCas12Ostrel44, 13, 1.0f, 0, 0}, // exactly on 0 dB: no interval holds it
        {Cas::kCas12Ostrel44, 13, 1.2f, 11, 11},
        {Cas::kCas12Ostrel44, 13, 1.5f, 12, 12}, // above +3 dB
        {Cas::kCas12Ostrel44, 13, 0.05f, 4, 4},  // -26 dB, in the first block
        {Cas::kCas64Plandor, 64, 0.0f, 0, 0},    // silence
        {Cas::kCas64Plandor, 64, 0.5f, 24, 24},  // -6.02 dB: between -7 and -6 dB
        {Cas::kCas64Plandor, 64, 1.0f, 0, 0},    // exactly on 0 dB
        {Cas::kCas64Plandor, 64, 1.1f, 45, 45},  // +0.83 dB
        {Cas::kCas64Plandor, 64, 2.0f, 63, 63},  // over range
        {Cas::kCas27Tesk3, 27, 10.0f, 26, 26},
        {Cas::kCas27Tesk3, 27, 9.7f, 19, 19},
        {Cas::kCas27Tesk3, 27, 0.25f, 0, 0},
        {Cas::kCas27Tesk3, 27, 0.5f, 1, 1}, // the lower bound is included
        {Cas::kCas27Tesk3, 27, 5.2f, 10, 10},
        {Cas::kCas65WozlerReduction, 65, 0.5f, 32, 32},
        {Cas::kCas65WozlerReduction, 65, 1.0f, 65, 64}, // past the strip: its last frame
        {Cas::kCas65WozlerReduction, 65, -1.0f, -65, 0},
        {Cas::kCas65WozlerReduction, 65, nan, 0, 0},
        {Cas::kCas65WozlerReduction, 65, 1e30f, std::numeric_limits<int>::max(), 64},
        {Cas::kCas65WozlerInOut, 65, 0.105f, 23, 23}, // -19.6 dB
        {Cas::kCas65WozlerInOut, 65, 1.05f, 63, 63},
        {Cas::kCas65WozlerInOut, 65, 2.0f, 64, 64},
        {Cas::kCas64Plandor, 10, 2.0f, 9, 9},    // ten frames: the search stops at the tenth threshold
        {Cas::kCas64Plandor, 10, 0.02f, 7, 7},   // -34 dB
        {Cas::kCas12Ostrel44, 20, 1.2f, 19, 19}, // above the zeros past the case's thresholds
        {7, 5, 1.0f, 0, 0},
    };
    for (const Essai& e : essais)
    {
        SCOPED_TRACE(std::to_string(e.calibration) + "/" + std::to_string(e.frames) + " at " +
                     std::to_string(e.niveau));
        CVuMetreAiguille* m = Cree(e.frames, e.calibration);
        registre->MiseAjourComposantGraphique(kTag, e.niveau);
        int recherche = 0;
        switch (e.calibration)
        {
        case Cas::kCas64Plandor: recherche = m->RechercheCas64Plandor(e.niveau); break;
        case Cas::kCas27Tesk3: recherche = m->RechercheCas27Tesk3(e.niveau); break;
        case Cas::kCas65WozlerReduction: recherche = m->RechercheCas65WozlerReduction(e.niveau); break;
        case Cas::kCas65WozlerInOut: recherche = m->RechercheCas65WozlerInOut(e.niveau); break;
        case Cas::kCas12Ostrel44: recherche = m->RechercheCas12Ostrel44(e.niveau); break;
        default: break;
        }
        EXPECT_EQ(recherche, e.recherche);
        EXPECT_EQ(m->Frame(), e.frame);
        Dessine();
        EXPECT_EQ(BandesNumerotees::Frame(image, kX + 15, kY + 10), e.frame);
        if (e.calibration == Cas::kCas64Plandor && e.niveau == 0.5f)
        {
            ASSERT_TRUE(Harnais::EcritPng(image, SortieGalerie("vumetre_aiguille.png")));
        }
        Retire(m, kTag);
    }
}

TEST_F(Aiguille, Factory)
{
    auto* derriere = new Derriere;
    frame->addView(derriere);
    CVuMetreAiguille* m = Cree(64, Cas::kCas64Plandor);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getViewSize(), CRect(kX, kY, kX + 30, kY + 20));
    EXPECT_TRUE(m->getTransparency());
    Harnais::Presse(frame, CPoint(kX + 5, kY + 5));
    Harnais::Relache(frame, CPoint(kX + 5, kY + 5));
    EXPECT_EQ(derriere->presses, 1);
    // a copy keeps its own tables
    std::unique_ptr<CView, void (*)(CView*)> copie(m->newCopy(), [](CView* v) { v->forget(); });
    EXPECT_EQ(static_cast<CVuMetreAiguille*>(copie.get())->Seuils(), m->Seuils());
    affichages->aiguilles.emplace_back(nullptr, nullptr, 1, 0);
    affichages->Vide();
    EXPECT_EQ(registre->InitVuMetreAiguille(0, 0, kTag, 1, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(registre->InitVuMetreAiguille(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
}
