#pragma once
// CGestionFifo: a delay line on a circular buffer whose size is a power of two, read at integer or
// fractional delays. Fractional reads use four-point, third-order Hermite (Catmull-Rom) interpolation
// or linear interpolation. The buffer is allocated by Init (the owner calls it from its own Init or
// ChgtFreq only) and never resized by the audio path.
//
// Delays count from the sample about to be written: read first, then write, and a delay of d returns
// the input of d samples ago (d >= 1; Hermite reads need d >= 2 and clamp to it).
//
// A sleeping owner writes zeros (EcrireZeros) to keep its line moving; once the whole line holds zeros,
// more zeros only move the write index, so a long line at rest is not swept through the cache (nor its
// untouched pages faulted in) at every frame. Every other write ends that state.

#include "modules/Tampon.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

class CGestionFifo
{
public:
    // Allocates a zeroed line able to delay by at least retardMax samples (at least 4).
    void Init(int retardMax)
    {
        int taille = 8;
        const int64_t besoin = static_cast<int64_t>(retardMax < 4 ? 4 : retardMax) + 4;
        while (taille < besoin && taille < (1 << 30))
            taille <<= 1;
        tampon.Alloue(taille);
        masque = taille - 1;
        position = 0;
        zerosDeSuite = taille;
    }
    void Fin()
    {
        tampon.Libere();
        masque = 0;
        position = 0;
        zerosDeSuite = 0;
    }
    void Effacer()
    {
        tampon.Effacer();
        position = 0;
        zerosDeSuite = Taille();
    }
    bool Alloue() const { return tampon.Alloue(); }

    // Raw view for block readers: the buffer (Taille() samples), its index mask and the next write index.
    const float* Donnees() const { return tampon.Donnees(); }
    float* Donnees() { return tampon.Donnees(); }
    int Masque() const { return masque; }
    int Position() const { return position; }
    int Taille() const { return masque + 1; }

    // Longest delay a read may ask for.
    int RetardMax() const { return masque > 4 ? masque - 3 : 1; }

    // Moves the write index on by n samples, for a block writer that stored them through Donnees().
    void Avance(int n)
    {
        position = (position + n) & masque;
        zerosDeSuite = 0;
    }

    // Asks the cache for the n samples a read at delay retard (retard = 0: the next writes) will touch,
    // ahead of their use: a long line's next writes and far reads are not in the cache otherwise, and a
    // frame's work would wait on them.
    void Precharge(int retard, int n) const
    {
        const float* t = tampon.Donnees();
        if (t == nullptr) return;
        constexpr int kParLigne = 16; // floats per 64-byte cache line
        constexpr int kPrechargeMax = 2048;
        const int debut = position - retard;
        const int fin = (n < kPrechargeMax ? n : kPrechargeMax) + kParLigne;
        for (int i = 0; i < fin; i += kParLigne)
            _mm_prefetch(reinterpret_cast<const char*>(t + ((debut + i) & masque)), _MM_HINT_T0);
    }

    // Writes n samples in order (as n calls of Ecrire).
    void EcrireBloc(const float* x, int n)
    {
        zerosDeSuite = 0;
        float* t = tampon.Donnees();
        for (int fait = 0; fait < n;)
        {
            const int len = n - fait < masque + 1 - position ? n - fait : masque + 1 - position;
            for (int i = 0; i < len; ++i)
                t[position + i] = x[fait + i];
            fait += len;
            position = (position + len) & masque;
        }
    }

    // Writes n zeros (as n calls of Ecrire(0)).
    void EcrireZeros(int n)
    {
        if (zerosDeSuite > masque)
        {
            position = (position + n) & masque;
            return;
        }
        zerosDeSuite = n < Taille() - zerosDeSuite ? zerosDeSuite + n : Taille();
        float* t = tampon.Donnees();
        for (int fait = 0; fait < n;)
        {
            const int len = n - fait < masque + 1 - position ? n - fait : masque + 1 - position;
            std::fill_n(t + position, len, 0.0f);
            fait += len;
            position = (position + len) & masque;
        }
    }

    // Whether every sample of the line is zero, as far as the writes since the last clear tell.
    bool ToutZero() const { return zerosDeSuite > masque; }

    void Ecrire(float x)
    {
        zerosDeSuite = 0;
        tampon[position] = x;
        position = (position + 1) & masque;
    }

    // Input of retard samples ago (clamped to 1 .. RetardMax).
    float Lire(int retard) const
    {
        retard = retard < 1 ? 1 : (retard > RetardMax() ? RetardMax() : retard);
        return tampon[(position - retard) & masque];
    }

    float LireLineaire(float retard) const
    {
        const float r = BorneRetard(retard, 1.0f);
        const int i = static_cast<int>(r);
        const float f = r - static_cast<float>(i);
        const float a = tampon[(position - i) & masque];
        const float b = tampon[(position - i - 1) & masque];
        return a + f * (b - a);
    }

    float LireHermite(float retard) const { return LireHermite(retard, 0); }

    // As LireHermite, as if avance more samples had been written (a block reader's sample avance of a
    // block whose writes come after all its reads).
    float LireHermite(float retard, int avance) const
    {
        const float r = BorneRetard(retard, 2.0f);
        const int i = static_cast<int>(r);
        const float f = r - static_cast<float>(i);
        const int p = position + avance;
        const float xm1 = tampon[(p - i + 1) & masque];
        const float x0 = tampon[(p - i) & masque];
        const float x1 = tampon[(p - i - 1) & masque];
        const float x2 = tampon[(p - i - 2) & masque];
        const float c1 = 0.5f * (x1 - xm1);
        const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
        const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
        return ((c3 * f + c2) * f + c1) * f + x0;
    }

    // len Hermite reads at one delay for the next len samples to be written, as LireHermite(retard, j)
    // for j = 0 .. len - 1, through the interpolation's four-tap filter at the delay's fraction. The
    // caller writes those samples afterwards, so the delay must be at least len + 1.
    void LireHermiteBloc(float retard, float* d, int len) const
    {
        const float r = BorneRetard(retard, 2.0f);
        const int k = static_cast<int>(r);
        const float f = r - static_cast<float>(k);
        const float wm1 = f * (-0.5f + f * (1.0f - 0.5f * f));
        const float w0 = 1.0f + f * f * (-2.5f + 1.5f * f);
        const float w1 = f * (0.5f + f * (2.0f - 1.5f * f));
        const float w2 = f * f * (-0.5f + 0.5f * f);
        const float* t = tampon.Donnees();
        const int q = (position - k) & masque; // x0 of the first read
        if (q >= 2 && q + len <= masque)
        {
            const float* x = t + q;
            for (int j = 0; j < len; ++j)
                d[j] = wm1 * x[j + 1] + w0 * x[j] + w1 * x[j - 1] + w2 * x[j - 2];
        }
        else
            for (int j = 0; j < len; ++j)
                d[j] = wm1 * t[(q + j + 1) & masque] + w0 * t[(q + j) & masque] +
                       w1 * t[(q + j - 1) & masque] + w2 * t[(q + j - 2) & masque];
    }

private:
    float BorneRetard(float retard, float min) const
    {
        const float max = static_cast<float>(RetardMax());
        if (!(retard >= min)) return min;
        return retard > max ? max : retard;
    }

    CTampon tampon;
    int masque = 0;
    int position = 0;
    int zerosDeSuite = 0; // zeros written in a row by EcrireZeros (at most the size; the size: all zero)
};
