#pragma once
// The VCAs' passes along a frame for each SIMD target built in, and the ones chosen at run time: those of the
// target every module follows (modules/CiblesSimd.h). One call a frame: CVca1's whole chain, or a mixer's
// channels without level modulation scaled into its mix together.
#include "modules/CiblesSimd.h"
#include "modules/ModulationVca.h"

// What one level stage of CVca1's chain does to the signal: nothing (level 1 without modulation), x g (no
// modulation), x (g + m), or x g (1 + m) in double precision, with m_i = ZeroSiNonFini(v_i mul + add) of the
// stage's term.
enum class EEtageVca
{
    Aucun,
    Echelle,
    Additive,
    Produit
};

// CVca1's frame in one pass: o_i = v_i w, then stage 0, then stage 1 (never a product). o may be v or a
// term's source: each sample is read before it is written.
struct stChaineVca
{
    struct stEtage
    {
        EEtageVca e = EEtageVca::Aucun;
        float g = 1.0f;
        stTermeVca t; // read by a modulated stage only
    };
    const float* v = nullptr;
    float w = 1.0f;
    float* o = nullptr;
    int n = 0;
    stEtage etages[2];
};

// A mixer channel scaled straight into the mix: (s_i w) g.
struct stApportVca
{
    const float* s = nullptr;
    float w = 1.0f;
    float g = 1.0f;
};
inline constexpr int kNbrApportsVcaMax = 6; // the widest mixer's channels

struct stNoyauxVca
{
    const char* nom = "";
    void (*chaine)(const stChaineVca& c) = nullptr;
    // Adds the nbr scaled channels to the mix o (o starting from 0 when `premier`) in their order: the same
    // sums, sample by sample, as adding them one channel after the other. No channel reads o.
    void (*mixe)(const stApportVca* a, int nbr, float* o, int n, bool premier) = nullptr;
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxVca* NoyauxVcaCible(eCibleSimd t);
// The kernels every VCA's frame goes through.
const stNoyauxVca& NoyauxVcaChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxVca NoyauxVcaSse2();
stNoyauxVca NoyauxVcaAvx2();
