// The VCAs' passes built for each SIMD target give CVca1's chain and the mixers' single pass as a plain
// per-sample reference does, bit for bit, on every frame length (whole vectors, groups of four, a partial
// group), with every stage's law, non-finite modulation samples, and the output in place of its sources; the
// samples past the frame stay as they were. The kernels the VCAs go through are the best target this CPU
// runs, or the baseline under MORVEX_SIMD=sse2.
#include "modules/Numerique.h"
#include "modules/VcaCibles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kLongueurs[] = {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 44, 53};
constexpr int kMarge = 8;         // samples past the frame that must stay untouched
constexpr float kTemoin = -7.25f; // what they hold

class SimdDispatchVca : public testing::TestWithParam<eCibleSimd>
{
};

// n samples in [-1.5, 1.5), then the margin; every 9th from `debut` on not finite when `nonFinis`.
std::vector<float> Trame(std::mt19937& alea, int n, bool nonFinis, int debut)
{
    std::uniform_real_distribution<float> x(-1.5f, 1.5f);
    const float speciaux[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
    std::vector<float> v(static_cast<std::size_t>(n + kMarge), kTemoin);
    for (int i = 0; i < n; ++i)
    {
        const auto s = static_cast<std::size_t>(i);
        v[s] = nonFinis && i >= debut && (i - debut) % 9 == 0 ? speciaux[(i / 9) % 4] : x(alea);
    }
    return v;
}

void MemesBits(const std::vector<float>& obtenu, const std::vector<float>& attendu)
{
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (std::size_t i = 0; i < obtenu.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(obtenu[i]), std::bit_cast<uint32_t>(attendu[i]))
            << "sample " << i << ": " << obtenu[i] << " for " << attendu[i];
}

// One stage on one sample, as CModulationVca::Applique's laws define it (m = 0 without modulation).
float EtageReference(EEtageVca e, float x, float g, float m)
{
    switch (e)
    {
    case EEtageVca::Aucun: return x;
    case EEtageVca::Echelle: return x * g;
    case EEtageVca::Additive: return x * (g + m);
    case EEtageVca::Produit: break;
    }
    return static_cast<float>(static_cast<double>(x) * (static_cast<double>(g) * (1.0 + m)));
}

// Where the chain's output is: a buffer of its own, or in place of its audio or of stage 0's term.
enum class ESortie
{
    Propre,
    SurAudio,
    SurTerme
};

TEST_P(SimdDispatchVca, ChainAsSampleBySample)
{
    const stNoyauxVca* noyaux = NoyauxVcaCible(GetParam());
    if (noyaux == nullptr)
        GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    struct stCas
    {
        EEtageVca e0, e1;
        ESortie sortie;
    };
    constexpr EEtageVca kAucun = EEtageVca::Aucun, kEchelle = EEtageVca::Echelle, kAdd = EEtageVca::Additive,
                        kProduit = EEtageVca::Produit;
    const stCas cas[] = {
        {kAucun, kAucun, ESortie::Propre},       {kAucun, kEchelle, ESortie::Propre},
        {kAucun, kAdd, ESortie::Propre},         {kEchelle, kAucun, ESortie::SurAudio},
        {kEchelle, kEchelle, ESortie::Propre},   {kEchelle, kAdd, ESortie::Propre},
        {kAdd, kAucun, ESortie::SurTerme},       {kAdd, kEchelle, ESortie::Propre},
        {kAdd, kAdd, ESortie::SurAudio},         {kProduit, kAucun, ESortie::Propre},
        {kProduit, kEchelle, ESortie::SurTerme}, {kProduit, kAdd, ESortie::Propre},
    };
    std::mt19937 alea(61);
    for (const stCas& c : cas)
        for (int n : kLongueurs)
        {
            SCOPED_TRACE(testing::Message()
                         << "stages " << static_cast<int>(c.e0) << ", " << static_cast<int>(c.e1)
                         << ", output " << static_cast<int>(c.sortie) << ", " << n << " samples");
            const std::vector<float> audio = Trame(alea, n, false, 0);
            const std::vector<float> termes[2] = {Trame(alea, n, true, 2), Trame(alea, n, true, 6)};
            stChaineVca ch;
            ch.w = 0.83f;
            ch.n = n;
            ch.etages[0] = {c.e0, 0.71f, {nullptr, 1.37f, -0.21f}};
            ch.etages[1] = {c.e1, 1.19f, {nullptr, 0.64f, 0.33f}};

            // The reference, before any buffer is overwritten.
            std::vector<float> attendu(static_cast<std::size_t>(n + kMarge), kTemoin);
            for (int i = 0; i < n; ++i)
            {
                const auto s = static_cast<std::size_t>(i);
                float x = audio[s] * ch.w;
                for (int k = 0; k < 2; ++k)
                {
                    const stChaineVca::stEtage& e = ch.etages[k];
                    const bool module = e.e == kAdd || e.e == kProduit;
                    const float m = module ? ZeroSiNonFini(termes[k][s] * e.t.mul + e.t.add) : 0.0f;
                    x = EtageReference(e.e, x, e.g, m);
                }
                attendu[s] = x;
            }
            if (c.sortie == ESortie::SurAudio)
                for (std::size_t i = static_cast<std::size_t>(n); i < attendu.size(); ++i)
                    attendu[i] = audio[i];
            if (c.sortie == ESortie::SurTerme)
                for (std::size_t i = static_cast<std::size_t>(n); i < attendu.size(); ++i)
                    attendu[i] = termes[0][i];

            std::vector<float> a = audio, t0 = termes[0], t1 = termes[1];
            std::vector<float> propre(static_cast<std::size_t>(n + kMarge), kTemoin);
            ch.v = a.data();
            ch.etages[0].t.v = t0.data();
            ch.etages[1].t.v = t1.data();
            std::vector<float>& sortie =
                c.sortie == ESortie::SurAudio ? a : (c.sortie == ESortie::SurTerme ? t0 : propre);
            ch.o = sortie.data();
            noyaux->chaine(ch);
            ASSERT_NO_FATAL_FAILURE(MemesBits(sortie, attendu));
        }
}

TEST_P(SimdDispatchVca, MixAsChannelAfterChannel)
{
    const stNoyauxVca* noyaux = NoyauxVcaCible(GetParam());
    if (noyaux == nullptr)
        GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(62);
    std::uniform_real_distribution<float> poids(-1.2f, 1.2f);
    for (int nbr = 0; nbr <= kNbrApportsVcaMax; ++nbr)
        for (bool premier : {true, false})
            for (int n : kLongueurs)
            {
                SCOPED_TRACE(testing::Message()
                             << nbr << " channels, first " << premier << ", " << n << " samples");
                std::vector<std::vector<float>> canaux;
                stApportVca apports[kNbrApportsVcaMax];
                for (int k = 0; k < nbr; ++k)
                {
                    canaux.push_back(Trame(alea, n, false, 0));
                    apports[k] = {canaux.back().data(), poids(alea), poids(alea)};
                }
                // A mix already holding earlier channels; the first channel ignores it.
                const std::vector<float> avant = Trame(alea, n, false, 0);
                std::vector<float> attendu = avant;
                for (int i = 0; i < n; ++i)
                {
                    const auto s = static_cast<std::size_t>(i);
                    float x = premier ? 0.0f : avant[s];
                    for (int k = 0; k < nbr; ++k)
                        x += canaux[static_cast<std::size_t>(k)][s] * apports[k].w * apports[k].g;
                    attendu[s] = x;
                }
                std::vector<float> o = avant;
                noyaux->mixe(apports, nbr, o.data(), n, premier);
                ASSERT_NO_FATAL_FAILURE(MemesBits(o, attendu));
            }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchVca, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchVcaChoix, TheBestTargetOrTheBaselineUnderMorvexSimd)
{
    const char* limite = std::getenv("MORVEX_SIMD");
    const bool base = limite != nullptr && std::string(limite) == "sse2";
    const bool avx2 = NoyauxVcaCible(eCibleSimd::Avx2) != nullptr;
    EXPECT_STREQ(NoyauxVcaChoisis().nom, !base && avx2 ? "avx2" : "sse2")
        << "MORVEX_SIMD " << (limite != nullptr ? limite : "unset") << ", avx2 "
        << (avx2 ? "run" : "not run");
    EXPECT_STREQ(NoyauxVcaChoisis().nom, NomCibleSimd(CibleSimdChoisie()));
}
} // namespace
