// COscillateur corners in the free-running loop: where nothing can change between the rewind over the
// samples since a corner's detection and the steps that write them again, the loop leaves them as they
// stand. The general loop (sync switched on, no master connected) always rewinds and steps again; both
// must give the same samples to within a few float ulps and the same sync edges, over pitches, widths,
// rates, width glides, pitch modulation every frame (as the drift moves the pitch), restarts and long runs.
#include "OscillateurBanc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace banc;

namespace
{
// Distance in float ulps at the magnitude of the larger value, that magnitude taken at least 1/16 (a
// double rounding near a zero crossing is then not counted as many ulps of a tiny value).
double EcartUlps(float a, float b)
{
    const double m = std::max({std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b)), 0.0625});
    int exposant = 0;
    std::frexp(m, &exposant);
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) / std::ldexp(1.0, exposant - 24);
}

struct stCas
{
    float fs, hz, width;
    float nouvelleWidth; // set at frame 200 (the width then glides), or < 0
    float pitchFrame;    // semitones of a pitch input that moves every frame, or 0
    int reTrig;          // restart mode; with 1 or 2 the oscillator is restarted at frame 300
    int sinus;           // frame from which the sine is on in the mix and its output taken, or -1
    int trames;
};

// A pitch input moving every frame, the same sequence for both oscillators.
struct CPitch
{
    float trame[kTrame] = {};
    stEchangeAudio echange;
    uint32_t graine = 12345u;
    CPitch()
    {
        echange.donnees = trame;
        echange.cadence = kCadenceControle;
    }
    void Avance(float amplitude)
    {
        graine = graine * 1664525u + 1013904223u;
        const float u = static_cast<float>(graine >> 8) / static_cast<float>(1u << 24);
        for (float& v : trame)
            v = amplitude * (2.0f * u - 1.0f);
    }
};
} // namespace

TEST(OscillateurCoins, FreeLoopWithoutRewindMatchesTheRewindingLoop)
{
    const stCas cas[] = {
        {44100.0f, 130.8f, 0.5f, -1.0f, 0.02f, 0, -1, 3000},  // the test patch's voices
        {44100.0f, 1396.9f, 0.5f, -1.0f, 0.02f, 0, -1, 2000}, // pitch moving as the drift does
        {44100.0f, 523.0f, 0.25f, -1.0f, 0.0f, 0, -1, 1000},  // an empty rising segment
        {44100.0f, 440.0f, 0.1f, 0.45f, 0.02f, 0, -1, 1000},  // glide across regions
        {44100.0f, 3000.0f, 0.4f, 0.6f, 0.0f, 1, 400, 1000},  // the sine taken on later
        {44100.0f, 7000.0f, 0.7f, 0.95f, 0.05f, 2, -1, 1000}, // short segments
        {44100.0f, 16000.0f, 0.55f, -1.0f, 0.0f, 0, -1, 500}, // every new corner within the rewind
        {22050.0f, 2500.0f, 0.9f, 0.3f, 0.02f, 0, 0, 1000},
        {48000.0f, 97.0f, 0.6f, -1.0f, 0.02f, 1, 0, 1000},
        {48000.0f, 97.0f, 0.6f, -1.0f, 0.02f, 1, -1, 1000},
        {96000.0f, 1234.0f, 0.75f, 0.0f, 0.0f, 0, 700, 1000},
        {192000.0f, 40.0f, 1.0f, 0.5f, 0.01f, 0, 0, 1000},
        {192000.0f, 5000.0f, 0.3f, -1.0f, 0.03f, 0, -1, 1000},
        {44100.0f, 0.5f, 0.2f, -1.0f, 0.0f, 0, 3000, 4000}, // very long segments
    };
    for (const stCas& c : cas)
    {
        COsc libre(c.fs, c.hz, c.width), general(c.fs, c.hz, c.width);
        CPitch pitch;
        stEchangeAudio* sinus[2] = {nullptr, nullptr};
        stEchangeAudio* fronts[2];
        int i = 0;
        for (COsc* o : {&libre, &general})
        {
            o->osc.SetReTrigOsc(c.reTrig == 0 ? 1 : c.reTrig); // same start phase for both
            o->osc.SetFormeOnde(1, 0, 0, 0, c.sinus == 0 ? 1 : 0, 0);
            fronts[i] = o->osc.GetStructureEchangeSortie(COscillateur::kSortieSynchro);
            if (c.pitchFrame != 0.0f)
            {
                o->osc.ConnectionEntree(COscillateur::kEntreePitch, &pitch.echange, 1, 0, 0);
                o->osc.AmountConnectionEntree(1, COscillateur::kEntreePitch, 0, 1.0f);
            }
            ++i;
        }
        general.osc.SetSynchro(1);
        double pire = 0.0;
        for (int t = 0; t < c.trames; ++t)
        {
            if (c.pitchFrame != 0.0f) pitch.Avance(c.pitchFrame);
            if (t == c.sinus)
                for (int j = 0; j < 2; ++j)
                {
                    COsc* o = j == 0 ? &libre : &general;
                    o->osc.SetFormeOnde(1, 0, 0, 0, 1, 0);
                    o->osc.SetLevel(1.0f, COscillateur::kSortieSinus);
                    sinus[j] = o->osc.GetStructureEchangeSortie(COscillateur::kSortieSinus);
                }
            for (COsc* o : {&libre, &general})
            {
                if (t == 200 && c.nouvelleWidth >= 0.0f) o->osc.SetWidth(c.nouvelleWidth, 0, 0);
                if (t == 300 && c.reTrig != 0)
                {
                    o->osc.Actif(0);
                    o->osc.Actif(1);
                }
            }
            libre.Trame();
            general.Trame();
            for (int n = 0; n < kTrame; ++n)
            {
                pire = std::max(pire, EcartUlps(libre.sortie->donnees[n], general.sortie->donnees[n]));
                if (sinus[0] != nullptr)
                    pire = std::max(pire, EcartUlps(sinus[0]->donnees[n], sinus[1]->donnees[n]));
                ASSERT_EQ(fronts[0]->donneesEntieres[n], fronts[1]->donneesEntieres[n])
                    << c.fs << " Hz rate, " << c.hz << " Hz, width " << c.width << ", frame " << t;
            }
            ASSERT_LE(pire, 4.0) << c.fs << " Hz rate, " << c.hz << " Hz, width " << c.width << ", frame "
                                 << t;
        }
    }
}
