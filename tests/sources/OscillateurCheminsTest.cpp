// The oscillator's fast paths against their general forms: the corrections read from the tables laid out
// by phase against the same tables read in their own layout.

#include "OscillateurBanc.h"
#include "sources/OscillateurTables.h"

#include <gtest/gtest.h>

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
