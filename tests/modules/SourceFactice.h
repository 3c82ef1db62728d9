#pragma once
// A stand-in producer for direct-call tests: owns one frame and its exchange record.

#include "modules/EchangeAudio.h"

#include <vector>

class CSourceFactice
{
public:
    explicit CSourceFactice(int nbrEch = 44, int32_t polarite = kPolariteBipolaire) : tampon(nbrEch, 0.0f)
    {
        echange.donnees = tampon.data();
        echange.polarite = polarite;
    }
    CSourceFactice(const CSourceFactice&) = delete;
    CSourceFactice& operator=(const CSourceFactice&) = delete;

    // Every sample at v, per-sample cadence.
    CSourceFactice& Constante(float v)
    {
        echange.cadence = kCadenceEchantillon;
        for (auto& x : tampon)
            x = v;
        return *this;
    }
    // Control rate: element 0 holds v, the rest is stale garbage that must not be read.
    CSourceFactice& Controle(float v)
    {
        echange.cadence = kCadenceControle;
        for (auto& x : tampon)
            x = 1234.5f;
        tampon[0] = v;
        return *this;
    }
    template <typename F> CSourceFactice& Remplir(F f)
    {
        echange.cadence = kCadenceEchantillon;
        for (int i = 0; i < static_cast<int>(tampon.size()); ++i)
            tampon[static_cast<std::size_t>(i)] = f(i);
        return *this;
    }

    stEchangeAudio* Echange() { return &echange; }
    float& operator[](int i) { return tampon[static_cast<std::size_t>(i)]; }

    stEchangeAudio echange;

private:
    std::vector<float> tampon;
};
