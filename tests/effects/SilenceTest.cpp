// Effects skip their work once their input and state have fallen silent. Skipping must change nothing
// audible: the same bursts with a faint signal just above the silence level between them (so nothing is
// ever skipped) must give the same output within that faint signal's own trace, tails included.

#include "effects/Chorus.h"
#include "effects/Delai.h"
#include "effects/Phaser.h"
#include "effects/Reverbe.h"
#include "filters/Mesures.h"
#include "modules/Numerique.h"
#include "modules/TablesStatiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace mesures;

namespace
{
constexpr int kTrame = 44;
constexpr float kFe = 44100.0f;

// A stereo effect processing one frame in place, and (where it has one) its entry for a frame of zeros
// in place, true when it slept through the frame.
using Effet = std::function<void(float* l, float* r, int n)>;
using Silence = std::function<bool(int n)>;

struct stEffet
{
    Effet effet;
    Silence silence;
    std::function<void()> change; // a setting whose glide or rate moves the sleeping state on
};

struct stCas
{
    std::string nom;
    std::function<stEffet(CTablesStatiques&)> fabrique;
};

// Two bursts of noise 0.3 s long, 3 s (or pauseS) apart; between them silence or a faint alternating
// signal.
std::vector<float> Entree(float fond, double graine, float pauseS = 3.0f)
{
    const int burst = static_cast<int>(0.3f * kFe), pause = static_cast<int>(pauseS * kFe);
    const std::vector<float> bruit = Bruit(burst, 0.5, static_cast<unsigned>(graine));
    std::vector<float> e;
    for (int k = 0; k < 2; ++k)
    {
        e.insert(e.end(), bruit.begin(), bruit.end());
        for (int i = 0; i < pause; ++i)
            e.push_back(i % 2 ? fond : -fond);
    }
    e.resize(e.size() / kTrame * kTrame);
    return e;
}

double EcartMax(const std::vector<float>& a, const std::vector<float>& b)
{
    double m = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        m = std::fmax(m, std::fabs(static_cast<double>(a[i]) - b[i]));
    return m;
}

std::vector<stCas> Cas()
{
    return {
        {"delay",
         [](CTablesStatiques&) -> stEffet
         {
             auto d = std::make_shared<CDelai>();
             d->Init(kFe, kTrame);
             d->SetTemps(120.0f, 90.0f, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0);
             d->SetLevel(0.5f, 0.4f, 0.2f, 0.1f);
             d->SetDryWet(0.5f);
             return {[d](float* l, float* r, int n)
                     { d->TraitementStereo(nullptr, nullptr, l, r, l, r, n, 0); },
                     [d](int n) { return d->TrameSilencieuse(n); },
                     [d] { d->SetTemps(60.0f, 40.0f, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0); }};
         }},
        {"delay mono",
         [](CTablesStatiques&) -> stEffet
         {
             auto d = std::make_shared<CDelai>();
             d->Init(kFe, kTrame);
             d->SetTemps(70.0f, 0.0f, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0);
             d->SetLevel(0.6f, 0.0f, 0.0f, 0.0f);
             d->SetDryWet(0.5f);
             return {[d](float* l, float*, int n) { d->TraitementMono(nullptr, l, l, n, 0); }, nullptr,
                     nullptr};
         }},
        {"chorus",
         [](CTablesStatiques&) -> stEffet
         {
             auto c = std::make_shared<CChorus>();
             c->Init(kFe, kTrame);
             c->SetParamChorus(10.0f, 0.8f, 2, 0, 1.0f);
             c->SetDryWet(0.5f);
             c->SetFreqChorus(0.7f);
             return {[c](float* l, float* r, int n) { c->Traitement(l, r, l, r, n); },
                     [c](int n) { return c->TrameSilencieuse(n); }, [c] { c->SetFreqChorus(2.3f); }};
         }},
        {"phaser",
         [](CTablesStatiques& t) -> stEffet
         {
             auto p = std::make_shared<CPhaser>();
             p->Init(kFe, t.GetPtrTable(kTableSinus), kTrame, 0);
             p->setParametre(2000.0f, 0.8f, 0.9f, 0.6f, 0.5f);
             p->SetDryWet(0.5f);
             return {[p](float* l, float* r, int n) { p->TraitementStereo(l, r, l, r, n); },
                     [p](int n) { return p->TrameSilencieuse(n); },
                     [p] { p->setParametre(2000.0f, 0.8f, 0.9f, 2.5f, 0.5f); }};
         }},
        {"reverb",
         [](CTablesStatiques&) -> stEffet
         {
             auto rv = std::make_shared<CReverbe>();
             rv->Init(kFe, kTrame);
             rv->SetTemps(30.0f);
             rv->SetLevel(0.1f, 0.5f, 0.3f, 0.7f, 50.0f);
             rv->SetDryWet(0.4f);
             return {[rv](float* l, float* r, int n)
                     {
                         float wl[kTrame], wr[kTrame];
                         rv->TraitementStereo(nullptr, nullptr, l, r, wl, wr, n, 0);
                         std::copy(wl, wl + n, l);
                         std::copy(wr, wr + n, r);
                     },
                     [rv](int n) { return rv->TrameSilencieuse(n); }, [rv] { rv->SetTemps(120.0f); }};
         }},
    };
}
} // namespace

TEST(SilenceEffets, SkippingSilenceChangesNothingAudible)
{
    const std::vector<stCas> cas = Cas();
    const float fond = 3.0f * kSeuilSilence;
    for (const stCas& c : cas)
    {
        std::vector<float> sortie[2][2];
        for (int k = 0; k < 2; ++k)
        {
            CTablesStatiques tables;
            Effet effet = c.fabrique(tables).effet;
            std::vector<float> l = Entree(k == 0 ? 0.0f : fond, 3), r = Entree(k == 0 ? 0.0f : fond, 4);
            for (std::size_t i = 0; i < l.size(); i += kTrame)
                effet(l.data() + i, r.data() + i, kTrame);
            sortie[k][0] = l;
            sortie[k][1] = r;
        }
        ASSERT_TRUE(ToutFini(sortie[0][0]) && ToutFini(sortie[0][1])) << c.nom;
        EXPECT_GT(Rms(sortie[0][0], 0, static_cast<int>(sortie[0][0].size())), 0.01) << c.nom;
        EXPECT_LT(EcartMax(sortie[0][0], sortie[1][0]), 1e-6) << c.nom;
        EXPECT_LT(EcartMax(sortie[0][1], sortie[1][1]), 1e-6) << c.nom;
    }
}

// A frame of zeros that a sleeping effect takes through TrameSilencieuse leaves it where its usual frame
// leaves it: the same output bits (the frame left as it is equals the dry part written), then and after
// it wakes, with zeros of both signs, bursts between the silences and a setting changed while it sleeps.
TEST(SilenceEffets, AFrameOfZerosTakenAsleepGivesTheSameBits)
{
    for (const stCas& c : Cas())
    {
        CTablesStatiques tables[2];
        const stEffet usuel = c.fabrique(tables[0]);
        const stEffet veille = c.fabrique(tables[1]);
        if (!veille.silence) continue;
        // Pauses long enough for the delay's feedback to die below the silence level and its line to empty.
        std::vector<float> l = Entree(0.0f, 5, 6.0f), r = Entree(0.0f, 6, 6.0f);
        for (std::size_t i = 0; i < l.size(); i += 2 * kTrame + 1)
            if (l[i] == 0.0f) l[i] = r[i] = -0.0f;
        std::vector<float> a[2] = {l, r}, b[2] = {l, r};
        int dormies = 0;
        const std::size_t changement = static_cast<std::size_t>(4.5f * kFe) / kTrame * kTrame;
        for (std::size_t i = 0; i < l.size(); i += kTrame)
        {
            if (i == changement)
            {
                usuel.change();
                veille.change();
            }
            usuel.effet(a[0].data() + i, a[1].data() + i, kTrame);
            const auto nulle = [&](const std::vector<float>& x)
            { return std::all_of(x.begin() + i, x.begin() + i + kTrame, [](float v) { return v == 0.0f; }); };
            if (nulle(b[0]) && nulle(b[1]) && veille.silence(kTrame))
                ++dormies;
            else
                veille.effet(b[0].data() + i, b[1].data() + i, kTrame);
        }
        EXPECT_GT(dormies, static_cast<int>(l.size() / kTrame / 4)) << c.nom;
        for (int k = 0; k < 2; ++k)
        {
            std::size_t differents = 0;
            for (std::size_t i = 0; i < l.size(); ++i)
                differents += std::bit_cast<uint32_t>(a[k][i]) != std::bit_cast<uint32_t>(b[k][i]) ? 1 : 0;
            EXPECT_EQ(differents, 0u) << c.nom << " channel " << k;
        }
    }
}
