// The voice filter's moving ladders built for each SIMD target, oversampled and at the rate, run every voice
// of their lanes as the single voice's ladder (LadderVariable in double, four steps a coefficient, or in
// float at the rate) does, bit for bit: outputs and states, in every count of vectors, over frames of one
// to a hundred and one samples at the rate, with
// inputs that saturate the loop, states near self-oscillation and a NaN; the kernels the voice filters go
// through are the DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2). The
// frame's work along its samples (cutoffs, the moving ladder's coefficients, the output stage) gives each
// sample's scalar form bit for bit on every target.
#include "filters/FiltreDynamiqueCibles.h"
#include "filters/FiltreDynamiqueInterne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using filtreDynamique::kFacteurHaut;

// One voice's frame, oversampled (pas steps a coefficient) or at the rate: its input (already scaled), its
// coefficients at the rate and its states (in double, or in float at the rate).
struct stVoix
{
    std::vector<float> x, gains, ks, comp;
    double etats[4];
    float etatsF[4];
};

stVoix Tire(std::mt19937& alea, int n, int v, int pas = kFacteurHaut)
{
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    stVoix r;
    // Voices 0 mod 3 drive the loop into its curve's flat part, voices 1 mod 3 stay in its polynomial.
    const float ampleur = v % 3 == 0 ? 4.0f : 0.3f;
    for (int i = 0; i < pas * n; ++i)
        r.x.push_back(ampleur * u(alea));
    for (int j = 0; j < n; ++j)
    {
        const float G = 0.02f + 0.2f * (0.5f + 0.5f * u(alea));
        const float reso = 2.0f + 1.95f * u(alea); // up to self-oscillation
        r.gains.push_back(G);
        r.ks.push_back(filtreDynamique::kFacteurBoucle * reso / (2.0f * (1.0f + G * G * G * G)));
        r.comp.push_back(1.0f + 0.5f * reso);
    }
    for (int j = 0; j < 4; ++j)
    {
        r.etats[j] = 0.5 * u(alea);
        r.etatsF[j] = static_cast<float>(r.etats[j]);
    }
    return r;
}

// The voices' frames, coefficients and states as the kernels take them.
struct stTables
{
    explicit stTables(std::vector<stVoix>& voix)
    {
        for (stVoix& v : voix)
        {
            x.push_back(v.x.data());
            gains.push_back(v.gains.data());
            ks.push_back(v.ks.data());
            comp.push_back(v.comp.data());
            s.push_back(v.etats);
            sF.push_back(v.etatsF);
        }
    }
    std::vector<float*> x;
    std::vector<const float*> gains, ks, comp;
    std::vector<double*> s;
    std::vector<float*> sF;
};

// Every voice's outputs and both its state arrays (the one its ladder does not use left as drawn) as its
// own ladder left them, bit for bit.
void AttendVoix(const std::vector<stVoix>& voix, const std::vector<stVoix>& attendu)
{
    ASSERT_EQ(voix.size(), attendu.size());
    for (std::size_t v = 0; v < voix.size(); ++v)
    {
        const stVoix &o = voix[v], &a = attendu[v];
        for (std::size_t i = 0; i < a.x.size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(o.x[i]), std::bit_cast<uint32_t>(a.x[i]))
                << "voice " << v << " step " << i;
        for (int j = 0; j < 4; ++j)
        {
            ASSERT_EQ(std::bit_cast<uint64_t>(o.etats[j]), std::bit_cast<uint64_t>(a.etats[j]))
                << "voice " << v << " state " << j;
            ASSERT_EQ(std::bit_cast<uint32_t>(o.etatsF[j]), std::bit_cast<uint32_t>(a.etatsF[j]))
                << "voice " << v << " state " << j << " (float)";
        }
    }
}

class SimdDispatchFiltreDynamique : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchFiltreDynamique, EveryLaneAsTheSingleVoiceBitForBit)
{
    const stNoyauxFiltreDynamique* k = NoyauxFiltreDynamiqueCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(36);
    for (int vecteurs = 1; vecteurs <= stNoyauxFiltreDynamique::kVecteursMax; ++vecteurs)
        for (int n : {1, 2, 3, 4, 5, 44, 101})
        {
            SCOPED_TRACE(std::to_string(vecteurs) + " vectors, " + std::to_string(n) + " samples");
            const int lanes = vecteurs * k->largeur;
            std::vector<stVoix> voix, attendu;
            for (int v = 0; v < lanes; ++v)
                voix.push_back(Tire(alea, n, v));
            if (n == 44)
                voix[static_cast<std::size_t>(lanes - 1)].x[37] = std::numeric_limits<float>::quiet_NaN();
            attendu = voix;
            stTables t(voix);
            k->ladders[vecteurs - 1](t.x.data(), t.gains.data(), t.ks.data(), t.comp.data(), kFacteurHaut * n,
                                     t.s.data());
            for (stVoix& a : attendu)
                filtreDynamique::LadderVariable<double, kFacteurHaut>(
                    a.x.data(), kFacteurHaut * n, a.gains.data(), a.ks.data(), a.comp.data(), a.etats);
            ASSERT_NO_FATAL_FAILURE(AttendVoix(voix, attendu));
        }
}

// The moving ladders at the rate of 4, 8 and 16 voices (one SSE2 vector, one or two AVX2 ones: four, two or
// one SSE2 ones) run each voice as LadderVariable<float, 1>, outputs and states bit for bit, over frames of
// one to a hundred and one samples (the groups of four and the last ones alone), voices whose loop saturates
// and a NaN in a last lane.
TEST_P(SimdDispatchFiltreDynamique, MovingLaddersAtTheRateAsTheSingleVoiceBitForBit)
{
    const stNoyauxFiltreDynamique* k = NoyauxFiltreDynamiqueCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(362);
    for (int noyau = 0; noyau < 3; ++noyau)
        for (int n : {1, 2, 3, 4, 5, 7, 44, 101})
        {
            const int lanes = 4 << noyau;
            SCOPED_TRACE(std::to_string(lanes) + " voices, " + std::to_string(n) + " samples");
            std::vector<stVoix> voix, attendu;
            for (int v = 0; v < lanes; ++v)
                voix.push_back(Tire(alea, n, v, 1));
            if (n == 44)
                voix[static_cast<std::size_t>(lanes - 1)].x[37] = std::numeric_limits<float>::quiet_NaN();
            attendu = voix;
            stTables t(voix);
            k->mobiles[noyau](t.x.data(), t.gains.data(), t.ks.data(), t.comp.data(), n, t.sF.data());
            for (stVoix& a : attendu)
                filtreDynamique::LadderVariable<float, 1>(a.x.data(), n, a.gains.data(), a.ks.data(),
                                                          a.comp.data(), a.etatsF);
            ASSERT_NO_FATAL_FAILURE(AttendVoix(voix, attendu));
        }
}

// The moving ladder's coefficients of one sample, as the single sample's form gives them.
void CoefsSeul(float f, float reso, float echelleF, float& G, float& ks, float& comp, float& echelle)
{
    G = filtreDynamique::GainEtage(f * echelleF);
    const float G2 = G * G;
    const float kf = filtreDynamique::kFacteurBoucle * reso;
    const float invD = 1.0f / (1.0f + kf * G2 * G2);
    echelle = invD * (1.0f / filtreDynamique::kSaturationLadder);
    ks = kf * invD * (1.0f / filtreDynamique::kSaturationLadder);
    comp = 1.0f + filtreDynamique::kCompensation * reso;
}

void AttendBits(const std::vector<float>& o, const std::vector<float>& a, const char* quoi)
{
    ASSERT_EQ(o.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(o[i]), std::bit_cast<uint32_t>(a[i])) << quoi << " sample " << i;
}

// The coefficients along the frame, one sample a lane, at the rate (in place, the scale into the output) and
// oversampled (into arrays of their own), give each sample's own bit for bit: cutoffs across the whole range,
// beyond the tangent's bound, 0, -0 and a NaN, every frame length's last samples in the padded vector.
TEST_P(SimdDispatchFiltreDynamique, CoefficientsAlongTheFrameAsEachSampleAlone)
{
    const stNoyauxFiltreDynamique* k = NoyauxFiltreDynamiqueCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(361);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int n : {1, 3, 4, 7, 8, 9, 15, 16, 44, 101})
        for (float echelleF : {1.0f, 1.0f / kFacteurHaut})
        {
            SCOPED_TRACE(std::to_string(n) + " samples, cutoffs times " + std::to_string(echelleF));
            std::vector<float> f(static_cast<std::size_t>(n)), reso(f.size()), out(f.size());
            for (std::size_t i = 0; i < f.size(); ++i)
            {
                f[i] = 0.46f * u(alea) * u(alea);
                reso[i] = 4.0f * u(alea);
                out[i] = 2.0f * u(alea) - 1.0f;
            }
            if (n >= 4)
            {
                f[0] = 0.0f;
                f[1] = -0.0f;
                f[2] = 0.47f; // beyond the tangent's bound
                f[3] = std::numeric_limits<float>::quiet_NaN();
            }
            std::vector<float> G(f.size()), ks(f.size()), comp(f.size()), echelle(f.size());
            std::vector<float> aG(f.size()), aks(f.size()), acomp(f.size()), aechelle(f.size()), aout(out);
            for (std::size_t i = 0; i < f.size(); ++i)
            {
                CoefsSeul(f[i], reso[i], echelleF, aG[i], aks[i], acomp[i], aechelle[i]);
                aout[i] *= aechelle[i];
            }
            k->coefs(f.data(), reso.data(), n, echelleF, G.data(), ks.data(), comp.data(), echelle.data(),
                     nullptr);
            AttendBits(G, aG, "gain");
            AttendBits(ks, aks, "ks");
            AttendBits(comp, acomp, "comp");
            AttendBits(echelle, aechelle, "scale");
            // In place, as the ladder at the rate takes them: the gains over the cutoffs, the output gains
            // over the resonances, the scale multiplied into the output.
            k->coefs(f.data(), reso.data(), n, echelleF, f.data(), ks.data(), reso.data(), nullptr,
                     out.data());
            AttendBits(f, aG, "gain in place");
            AttendBits(reso, acomp, "comp in place");
            AttendBits(out, aout, "output");
        }
}

// The cutoffs along the frame give each sample's power of its modulation, bound and rate's inverse bit for
// bit, and their largest: modulations beyond the range either way, a NaN modulation (taken as -plage),
// cutoffs beyond both bounds and a NaN cutoff (taken as the lower bound), with and without modulation.
TEST_P(SimdDispatchFiltreDynamique, CutoffsAlongTheFrameAsEachSampleAlone)
{
    const stNoyauxFiltreDynamique* k = NoyauxFiltreDynamiqueCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(363);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    constexpr float plage = 48.0f, frequenceMax = 19845.0f, invFe = 1.0f / 44100.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int n : {1, 3, 4, 7, 8, 9, 16, 44, 101})
        for (bool module : {false, true})
        {
            SCOPED_TRACE(std::to_string(n) + " samples" + (module ? ", modulated" : ""));
            std::vector<float> f(static_cast<std::size_t>(n)), mod(f.size());
            for (std::size_t i = 0; i < f.size(); ++i)
            {
                f[i] = 20000.0f * u(alea) * u(alea);
                mod[i] = 120.0f * u(alea) - 60.0f;
            }
            if (n >= 7)
            {
                f[0] = 0.5f;
                f[1] = 30000.0f;
                f[2] = nan;
                mod[3] = nan;
                mod[4] = 1e30f;
                mod[5] = -0.0f;
            }
            std::vector<float> attendu = f;
            float maximum = 0.0f;
            for (std::size_t i = 0; i < f.size(); ++i)
            {
                if (module) attendu[i] *= filtreDynamique::PuissanceDemiTon(mod[i], plage);
                attendu[i] = Borne(attendu[i], filtreDynamique::kFrequenceMin, frequenceMax) * invFe;
                maximum = std::max(maximum, attendu[i]);
            }
            const float r =
                k->frequences(f.data(), module ? mod.data() : nullptr, n, plage, frequenceMax, invFe);
            AttendBits(f, attendu, "cutoff");
            EXPECT_EQ(std::bit_cast<uint32_t>(r), std::bit_cast<uint32_t>(maximum));
        }
}

// The output stage of each target gives the baseline's groups of four bit for bit, and the same check of a
// sample that is not finite: with and without the curve, with outputs that stay in its first range, that
// leave it in one sample of a vector, that overflow, and frames of every length's last samples.
TEST_P(SimdDispatchFiltreDynamique, OutputStageAsTheGroupsOfFour)
{
    const stNoyauxFiltreDynamique* k = NoyauxFiltreDynamiqueCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(362);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    struct stCas
    {
        float d, level, ampleur;
        bool courbe;
    };
    const stCas cas[] = {{0.5f, 1.0f, 0.3f, true},  {4.0f, 0.7f, 0.05f, true}, {4.0f, 0.7f, 2.0f, true},
                         {1.0f, 3e38f, 0.1f, true}, {1.0f, 0.5f, 1.0f, false}, {1.0f, 3e38f, 10.0f, false}};
    for (const stCas& c : cas)
        for (int n : {1, 3, 4, 7, 8, 12, 17, 44, 101})
            for (int special : {-1, 0, 1})
            {
                SCOPED_TRACE("drive " + std::to_string(c.d) + ", level " + std::to_string(c.level) + ", " +
                             std::to_string(n) + " samples, case " + std::to_string(special));
                // The folded polynomial's coefficients need not be the arctangent's for the comparison: any
                // give the baseline's values.
                stCourbeSortie courbe;
                courbe.d = c.d;
                courbe.level = c.level;
                courbe.gain = c.level / std::atan(c.d);
                courbe.seuilPetit = std::isfinite(courbe.gain * c.d) ? CSaturateur::kAtanPetit / c.d : -1.0f;
                courbe.c1 = courbe.gain * c.d;
                courbe.c3 = -0.3f * courbe.c1;
                courbe.c5 = 0.2f * courbe.c1;
                courbe.c7 = -0.1f * courbe.c1;
                courbe.c9 = 0.05f * courbe.c1;
                courbe.borne = std::isfinite(2.0f * courbe.gain);
                const filtreDynamique::stEtageSortie e =
                    filtreDynamique::EtageSortie(c.courbe ? &courbe : nullptr, c.level);
                std::vector<float> x(static_cast<std::size_t>(n));
                for (float& v : x)
                    v = c.ampleur * u(alea);
                // One sample beyond the first range, or a NaN, in the middle of the frame.
                if (special == 0) x[x.size() / 2] = 5.0f;
                if (special == 1) x[x.size() / 2] = std::numeric_limits<float>::quiet_NaN();
                std::vector<float> attendu = x;
                const bool nonFiniAttendu = filtreDynamique::SortieQuatre(attendu.data(), n, e);
                EXPECT_EQ(k->sortie(x.data(), n, e), nonFiniAttendu);
                AttendBits(x, attendu, "output");
            }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchFiltreDynamique, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchFiltreDynamiqueChoix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxFiltreDynamiqueChoisis().nom, NoyauxBloqueurDcChoisis().nom);
}
} // namespace
