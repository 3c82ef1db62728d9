#pragma once
// CGestionFifo: a delay line on a circular buffer whose size is a power of two, read at integer or
// fractional delays. Fractional reads use four-point, third-order Hermite (Catmull-Rom) interpolation
// or linear interpolation. The buffer is allocated by Init (the owner calls it from its own Init or
// ChgtFreq only) and never resized by the audio path.
//
// Delays count from the sample about to be written: read first, then write, and a delay of d returns
// the input of d samples ago (d >= 1; Hermite reads need d >= 2 and clamp to it).

#include "modules/Tampon.h"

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
    }
    void Fin()
    {
        tampon.Libere();
        masque = 0;
        position = 0;
    }
    void Effacer()
    {
        tampon.Effacer();
        position = 0;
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
    void Avance(int n) { position = (position + n) & masque; }

    // Writes n samples in order (as n calls of Ecrire).
    void EcrireBloc(const float* x, int n)
    {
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
        float* t = tampon.Donnees();
        for (int fait = 0; fait < n;)
        {
            const int len = n - fait < masque + 1 - position ? n - fait : masque + 1 - position;
            std::fill_n(t + position, len, 0.0f);
            fait += len;
            position = (position + len) & masque;
        }
    }

    void Ecrire(float x)
    {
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
        const float r = Borne(retard, 1.0f);
        const int i = static_cast<int>(r);
        const float f = r - static_cast<float>(i);
        const float a = tampon[(position - i) & masque];
        const float b = tampon[(position - i - 1) & masque];
        return a + f * (b - a);
    }

    float LireHermite(float retard) const
    {
        const float r = Borne(retard, 2.0f);
        const int i = static_cast<int>(r);
        const float f = r - static_cast<float>(i);
        const float xm1 = tampon[(position - i + 1) & masque];
        const float x0 = tampon[(position - i) & masque];
        const float x1 = tampon[(position - i - 1) & masque];
        const float x2 = tampon[(position - i - 2) & masque];
        const float c1 = 0.5f * (x1 - xm1);
        const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
        const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
        return ((c3 * f + c2) * f + c1) * f + x0;
    }

private:
    float Borne(float retard, float min) const
    {
        const float max = static_cast<float>(RetardMax());
        if (!(retard >= min)) return min;
        return retard > max ? max : retard;
    }

    CTampon tampon;
    int masque = 0;
    int position = 0;
};
