#pragma once
// The DC blocker's block kernels for each SIMD target built in, and the ones chosen at run time: those of
// the target every module follows (modules/CiblesSimd.h).
#include "modules/CiblesSimd.h"
#include "sources/BloqueurDc.h"

struct stNoyauxBloqueurDc
{
    const char* nom = "";
    void (*blocs)(float* x, int n, const stCoefsBloqueurDc& c, float& etat) = nullptr;
    void (*onde)(const double* onde, float* y, int n, const stCoefsBloqueurDc& c, float& etat) = nullptr;
    void (*ondeNettoie)(const double* onde, double* nettoie, float* y, int n, const stCoefsBloqueurDc& c,
                        float& etat) = nullptr;
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxBloqueurDc* NoyauxBloqueurDcCible(eCibleSimd t);
// The kernels every call of BloqueurDc.h's block functions goes through.
const stNoyauxBloqueurDc& NoyauxBloqueurDcChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxBloqueurDc NoyauxBloqueurDcSse2();
stNoyauxBloqueurDc NoyauxBloqueurDcAvx2();
