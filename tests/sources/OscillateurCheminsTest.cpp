// The oscillator's fast paths against their general forms: the corrections read from the tables laid out
// by phase against the same tables read in their own layout, the shape's states kept while the period
// stands against the states placed at every frame, and the saw's DC blocker in blocks against
// the exact filter and its sample-by-sample recursion.

#include "OscillateurBanc.h"
#include "sources/BloqueurDc.h"
#include "sources/OscillateurTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace banc;

namespace
{
// A master at a fixed pitch for the sync cases.
struct CMaitre
{
    explicit CMaitre(float fs) : o(fs, 173.0f)
    {
        o.osc.SetReTrigOsc(1);
        synchro = o.osc.GetStructureEchangeSortie(COscillateur::kSortieSynchro);
    }
    COsc o;
    stEchangeAudio* synchro = nullptr;
};
} // namespace

// Every width region (steps only, ramps only, ramps with steps), rate families, a width and pitch change
// on the way, and hard sync: the two layouts give the same samples, bit for bit.
TEST(OscillateurChemins, CorrectionsAreTheSameInBothTableLayouts)
{
    struct stCas
    {
        float fs, hz, width, nouvelleWidth;
        bool synchro;
    };
    const stCas cas[] = {
        {44100.0f, 440.0f, 0.25f, 0.1f, false},  {44100.0f, 16000.0f, 0.0f, 0.3f, false},
        {44100.0f, 97.0f, 0.375f, 0.6f, true},   {48000.0f, 3000.0f, 0.7f, 0.9f, false},
        {96000.0f, 1234.0f, 0.55f, 1.0f, true},  {192000.0f, 40.0f, 0.875f, 0.2f, false},
        {22050.0f, 9000.0f, 0.45f, 0.25f, true},
    };
    for (const stCas& c : cas)
    {
        CMaitre maitre(c.fs);
        COsc partage(c.fs, c.hz, c.width), propre(c.fs, c.hz, c.width);
        propre.osc.ForceFamilleCorrection(&FamilleCorrectionPourFrequence(c.fs));
        for (COsc* o : {&partage, &propre})
        {
            o->osc.SetReTrigOsc(1);
            if (c.synchro)
            {
                o->osc.ConnectionEntree(COscillateur::kEntreeSynchro, maitre.synchro, 5, 0, 0);
                o->osc.SetSynchro(1);
            }
        }
        for (int t = 0; t < 500; ++t)
        {
            if (t == 200)
                for (COsc* o : {&partage, &propre})
                {
                    o->osc.SetWidth(c.nouvelleWidth, 0, 0);
                    o->osc.SetFrequence(1.3f * c.hz);
                }
            maitre.o.Trame();
            partage.Trame();
            propre.Trame();
            for (int i = 0; i < kTrame; ++i)
                ASSERT_EQ(partage.sortie->donnees[i], propre.sortie->donnees[i])
                    << c.fs << " Hz " << c.hz << " t " << t << " i " << i;
        }
    }
}

// The states kept while the period in ticks and the width stand against the states placed again at every
// parameter step, with the drift moving the pitch each frame: every width region, low and high pitches
// (a period of many ticks, which the drift moves at most frames, and of few, which it seldom moves), the
// shaped sine on, a width glide and a pitch jump on the way, a rate change to another table family, and
// hard sync. Mix and sine, bit for bit.
TEST(OscillateurChemins, ShapeKeptWhileThePeriodStandsIsTheShapePlacedAgain)
{
    struct stCas
    {
        float fs, hz, width, nouvelleWidth, nouvelleFs;
        bool synchro;
    };
    const stCas cas[] = {
        {44100.0f, 3000.0f, 0.25f, 0.1f, 44100.0f, false},
        {44100.0f, 97.0f, 0.35f, 0.6f, 96000.0f, false},
        {44100.0f, 1760.0f, 0.35f, 0.35f, 44100.0f, false},
        {48000.0f, 6000.0f, 0.7f, 0.9f, 48000.0f, false},
        {96000.0f, 1234.0f, 0.55f, 0.3f, 44100.0f, true},
        {44100.0f, 16000.0f, 0.875f, 0.2f, 44100.0f, false},
        {22050.0f, 523.0f, 0.45f, 0.25f, 22050.0f, true},
    };
    for (const stCas& c : cas)
    {
        CMaitre maitre(c.fs);
        COsc gardee(c.fs, c.hz, c.width, true), placee(c.fs, c.hz, c.width, true);
        placee.osc.SetFormeGardee(0);
        stEchangeAudio* sinus[2] = {};
        int k = 0;
        for (COsc* o : {&gardee, &placee})
        {
            o->osc.SetFormeOnde(1, 0, 0, 0, 1, 0);
            o->osc.SetLevel(1.0f, COscillateur::kSortieSinus);
            sinus[k++] = o->osc.GetStructureEchangeSortie(COscillateur::kSortieSinus);
            if (c.synchro)
            {
                o->osc.ConnectionEntree(COscillateur::kEntreeSynchro, maitre.synchro, 5, 0, 0);
                o->osc.SetSynchro(1);
            }
        }
        for (int t = 0; t < 800; ++t)
        {
            for (COsc* o : {&gardee, &placee})
            {
                if (t == 200) o->osc.SetWidth(c.nouvelleWidth, 0, 0);
                if (t == 400) o->osc.SetFrequence(1.3f * c.hz);
                if (t == 600) o->osc.ChgtFreq(c.nouvelleFs);
            }
            if (t == 600) maitre.o.osc.ChgtFreq(c.nouvelleFs);
            maitre.o.Trame();
            gardee.Trame();
            placee.Trame();
            for (int i = 0; i < kTrame; ++i)
            {
                ASSERT_EQ(gardee.sortie->donnees[i], placee.sortie->donnees[i])
                    << c.fs << " Hz " << c.hz << " t " << t << " i " << i;
                ASSERT_EQ(sinus[0]->donnees[i], sinus[1]->donnees[i])
                    << "sine " << c.fs << " Hz " << c.hz << " t " << t << " i " << i;
            }
        }
    }
}

// Frames of any length (whole groups of eight, a group of four, single samples) at the extreme rates,
// on the levels the saw takes (+-0.5 with a slowly moving mean and fast edges), with the coefficient the
// saw and the engine's output blocker use (the latter runs the block form on the host's blocks); the form
// that reads the wave's ring gives what converting it first gives, bit for bit, also while it cleans another
// run of the ring.
TEST(OscillateurChemins, BlockDcBlockerFollowsTheExactFilter)
{
    for (float fs : {1000.0f, 44100.0f, 96000.0f, 768000.0f})
        for (int n : {44, 45, 3, 1, 16, 0})
        {
            const float a = static_cast<float>(std::pow(10.0, 2.0 * (-16.0f / fs)));
            stCoefsBloqueurDc coefs;
            PrepareBloqueurDc(coefs, a);
            float etatBlocs = 0.0f, etatOnde = 0.0f, etatSerie = 0.0f, etatNettoie = 0.0f;
            double exact = 0.0, ecartExact = 0.0, ecartSerie = 0.0;
            const auto taille = static_cast<std::size_t>(n);
            std::vector<double> onde(taille);
            std::vector<float> x(taille), blocs, depuisOnde(taille), serie, enNettoyant(taille);
            std::vector<double> aNettoyer(taille);
            double phase = 0.0;
            for (int t = 0; t < 20000; ++t)
            {
                for (std::size_t k = 0; k < taille; ++k)
                {
                    phase += 0.0137;
                    if (phase >= 1.0) phase -= 1.0;
                    const double largeur = 0.5 + 0.45 * std::sin(t * 0.01);
                    onde[k] = (phase < largeur ? 0.5 : 0.0) + 0.025 * std::sin(phase * 40.0);
                    x[k] = static_cast<float>(2.0 * onde[k] - 0.5);
                }
                blocs = serie = x;
                BloqueurDcBlocs(blocs.data(), n, coefs, etatBlocs);
                BloqueurDcOnde(onde.data(), depuisOnde.data(), n, coefs, etatOnde);
                BloqueurDcSerie(serie.data(), n, a, etatSerie);
                ASSERT_EQ(depuisOnde, blocs) << fs << " Hz, frames of " << n;
                // Cleaning another run of the ring on the way changes nothing in what is read.
                std::fill(aNettoyer.begin(), aNettoyer.end(), 0.25 + t);
                BloqueurDcOndeNettoie(onde.data(), aNettoyer.data(), enNettoyant.data(), n, coefs,
                                      etatNettoie);
                ASSERT_EQ(enNettoyant, blocs) << fs << " Hz, frames of " << n;
                ASSERT_EQ(aNettoyer, std::vector<double>(taille, 0.0)) << fs << " Hz, frames of " << n;
                for (std::size_t k = 0; k < taille; ++k)
                {
                    exact = a * exact + (1.0 - static_cast<double>(a)) * x[k];
                    ecartExact = std::max(ecartExact, std::fabs(blocs[k] - (x[k] - exact)));
                    ecartSerie = std::max(ecartSerie, std::fabs(static_cast<double>(blocs[k]) - serie[k]));
                }
            }
            EXPECT_LT(ecartExact, 2e-5) << fs << " Hz, frames of " << n;
            EXPECT_LT(ecartSerie, 2e-5) << fs << " Hz, frames of " << n;
            EXPECT_NEAR(etatBlocs, etatSerie, 2e-5) << fs << " Hz, frames of " << n;
        }
}

// The mix alone at a settled level takes the blocked saw straight into its frame; with the second saw
// output held it goes through the level stage. Both give the same mix, bit for bit, at levels 1 and 2 and
// through the glides between them. (A mix held at 0 is left out: there the blocker stops unless the second
// output reads it.)
TEST(OscillateurChemins, MixAloneIsTheMixOfTheLevelStage)
{
    for (int niveau : {1, 2})
    {
        COsc seul(44100.0f, 233.0f, 0.3f), avecScie2(44100.0f, 233.0f, 0.3f);
        for (COsc* o : {&seul, &avecScie2})
        {
            o->osc.SetReTrigOsc(1);
            o->osc.SetFormeOnde(niveau, 0, 0, 0, 0, 0);
        }
        avecScie2.osc.SetLevel(0.5f, COscillateur::kSortieScie2);
        avecScie2.osc.GetStructureEchangeSortie(COscillateur::kSortieScie2);
        for (int t = 0; t < 600; ++t)
        {
            if (t == 150 || t == 400)
                for (COsc* o : {&seul, &avecScie2})
                    o->osc.SetFormeOnde(t == 150 ? 3 - niveau : niveau, 0, 0, 0, 0, 0);
            seul.Trame();
            avecScie2.Trame();
            for (int i = 0; i < kTrame; ++i)
                ASSERT_EQ(seul.sortie->donnees[i], avecScie2.sortie->donnees[i])
                    << "level " << niveau << " t " << t << " i " << i;
        }
    }
}
