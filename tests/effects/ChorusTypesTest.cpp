// The chorus gives its former bits across changes of type: the LFOs a type does not use stand still, and
// the fast ones keep their phase through a type change, so how they are kept on the unit circle while
// unused shows in every output after the chorus turns to its third type again. The renders' hashes were
// taken from the chorus that normalised all six LFOs every frame.
#include "effects/Chorus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr float kFe = 44100.0f;
constexpr int kTrameMax = 64;

// FNV-1a over the bits of the samples.
std::uint64_t Empreinte(const std::vector<float>& x)
{
    constexpr std::uint64_t kBase = 14695981039346656037ull, kPremier = 1099511628211ull;
    std::uint64_t h = kBase;
    for (float v : x)
    {
        std::uint32_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        for (int k = 0; k < 4; ++k)
            h = (h ^ ((b >> (8 * k)) & 0xffu)) * kPremier;
    }
    return h;
}

TEST(ChorusTypes, TypeChangesKeepTheFormerBits)
{
    struct stEtape
    {
        int type, trames;
    };
    // Long stretches in the types that leave the fast LFOs unused, short ones in the third.
    const stEtape etapes[] = {{2, 5}, {0, 40}, {2, 12}, {1, 60}, {2, 9}, {0, 3}, {1, 25}, {2, 30}};
    struct stCas
    {
        int trame; // samples per frame: whole control segments or not
        std::uint64_t empreinte;
    };
    const stCas cas[] = {{64, 2390772938963075991ull}, {37, 10529831297909489191ull}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE("frames of " + std::to_string(c.trame));
        CChorus chorus;
        chorus.Init(kFe, kTrameMax);
        chorus.SetParamChorus(12.0f, 0.7f, 2, 1, 1.0f);
        chorus.SetDryWet(1.0f);
        chorus.SetFreqChorus(1.7f);
        std::vector<float> sortie;
        int n = 0;
        for (const stEtape& e : etapes)
        {
            chorus.SetParamChorus(12.0f, 0.7f, e.type, 1, 1.0f);
            for (int t = 0; t < e.trames; ++t)
            {
                float l[kTrameMax], r[kTrameMax];
                for (int i = 0; i < c.trame; ++i, ++n)
                {
                    l[i] = std::sin(0.031f * static_cast<float>(n));
                    r[i] = std::sin(0.047f * static_cast<float>(n));
                }
                chorus.Traitement(l, r, l, r, c.trame);
                sortie.insert(sortie.end(), l, l + c.trame);
                sortie.insert(sortie.end(), r, r + c.trame);
            }
        }
        chorus.Fin();
        EXPECT_EQ(Empreinte(sortie), c.empreinte);
    }
}
} // namespace
