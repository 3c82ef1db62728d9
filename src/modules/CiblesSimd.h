#pragma once
// The SIMD targets the kernels are built for, and the one this process runs: the best target this CPU runs,
// or the SSE2 baseline when the environment says MORVEX_SIMD=sse2 (read once). Every module's kernels follow
// that one choice, so that one process runs one target.

enum class eCibleSimd
{
    Sse2,
    Avx2,
};
inline constexpr eCibleSimd kCiblesSimd[] = {eCibleSimd::Sse2, eCibleSimd::Avx2};

// The name of target t ("sse2", "avx2").
const char* NomCibleSimd(eCibleSimd t);
// Whether this CPU runs target t.
bool CibleSimdDisponible(eCibleSimd t);
// The target every module's kernels follow.
eCibleSimd CibleSimdChoisie();

// Of a module's kernels built for each target, those of target t, or nullptr when this CPU cannot run it.
template <class T> const T* NoyauxDeCible(eCibleSimd t, const T& sse2, const T& avx2)
{
    if (!CibleSimdDisponible(t)) return nullptr;
    return t == eCibleSimd::Avx2 ? &avx2 : &sse2;
}

// Of a module whose kernels for each target Sse2() and Avx2() give (each built once), those of target t
// (nullptr when this CPU cannot run it), and those of the target this process chose (CibleSimdChoisie).
template <class T, T (*Sse2)(), T (*Avx2)()> const T* NoyauxCibleDe(eCibleSimd t)
{
    static const T sse2 = Sse2(), avx2 = Avx2();
    return NoyauxDeCible(t, sse2, avx2);
}
template <class T, T (*Sse2)(), T (*Avx2)()> const T& NoyauxChoisisDe()
{
    static const T& choisis = *NoyauxCibleDe<T, Sse2, Avx2>(CibleSimdChoisie());
    return choisis;
}
