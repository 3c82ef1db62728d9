// The frame sums of a filter's numbered inputs: each live connection weighted by its amount of the frame
// (amounts glide once a frame), control-rate sources (cadence 2) read at element 0; the cutoff
// modulation's sum, formed once when every source holds still; the frame mean of an input.
#pragma once

#include "modules/TableEntrees.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace SommesEntrees
{
// True when the frame's n values are one value, bit for bit (which vectorises).
inline bool Tient(const float* x, int n)
{
    uint32_t ecarts = 0;
    for (int i = 1; i < n; ++i)
        ecarts |= std::bit_cast<uint32_t>(x[i]) ^ std::bit_cast<uint32_t>(x[0]);
    return ecarts == 0;
}

// Sum of an input's live connections into buf (n samples), each weighted by its amount w[k] of this
// frame; cadence 2 sources contribute element 0 to every sample. The first live connection is written
// straight into buf (no cleared frame to add it to), plus 0 as before: a product -0 becomes +0, so a
// frame of zeros compares equal bit for bit.
template <typename Table> void SommePonderee(Table& table, const float* w, float* buf, int n)
{
    bool premier = true;
    int k = 0;
    for (stEntree& e : table)
    {
        const float wk = w[k++];
        const float* src = e.source->donnees;
        if (src == nullptr) continue;
        const bool controle = EstControle(*e.source);
        const float v = src[0] * wk + 0.0f;
        if (premier && controle)
            std::fill_n(buf, n, v);
        else if (premier)
            for (int i = 0; i < n; ++i)
                buf[i] = src[i] * wk + 0.0f;
        else if (controle)
            for (int i = 0; i < n; ++i)
                buf[i] += v;
        else
            for (int i = 0; i < n; ++i)
                buf[i] += src[i] * wk;
        premier = false;
    }
    if (premier) std::fill_n(buf, n, 0.0f);
}

// The amounts of the input's live connections for this frame (each glides once per frame).
template <typename Table> void Poids(Table& table, float coefAmount, float* w)
{
    int k = 0;
    for (stEntree& e : table)
        w[k++] = GlisseAmount(e, coefAmount);
}

// The cutoff modulation: false when the input has no live connection. *fixe tells whether the sum holds
// one value over the frame, *valeur is then that value. When every per-sample source holds still (a
// settled envelope, which may say so in its record), the sum is formed once, as SommePonderee forms each
// sample (its first sample), and buf is left alone; otherwise buf holds the sum.
template <typename Table>
bool SommeModulation(Table& table, float* buf, int n, float coefAmount, bool* fixe, float* valeur)
{
    if (table.Vide()) return false;
    float w[Table::kNbrSlots];
    Poids(table, coefAmount, w);
    bool sourcesFixes = true;
    for (const stEntree& e : table)
    {
        const float* src = e.source->donnees;
        if (src != nullptr && !EstControle(*e.source) && !e.source->constante && !Tient(src, n))
        {
            sourcesFixes = false;
            break;
        }
    }
    if (!sourcesFixes)
    {
        SommePonderee(table, w, buf, n);
        *fixe = Tient(buf, n);
        *valeur = buf[0];
        return true;
    }
    SommePonderee(table, w, valeur, 1);
    *fixe = true;
    return true;
}

// Frame mean of an input's weighted sum (control inputs read element 0, audio-rate inputs their mean).
template <typename Table> float MoyenneFrame(Table& table, int n, float coefAmount)
{
    float somme = 0.0f;
    for (stEntree& e : table)
    {
        const float w = GlisseAmount(e, coefAmount);
        const float* src = e.source->donnees;
        if (src == nullptr) continue;
        if (EstControle(*e.source))
            somme += src[0] * w;
        else
        {
            float m = 0.0f;
            for (int i = 0; i < n; ++i)
                m += src[i];
            somme += w * m / static_cast<float>(n);
        }
    }
    return std::isfinite(somme) ? somme : 0.0f;
}
} // namespace SommesEntrees
