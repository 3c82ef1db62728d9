// A host session that plays: the plug-in started at a rate and block size, its start-up fade let pass,
// and the playable test patch set through parameters (oscillator 1 at full level, oscillator 2 following
// the keyboard, a chosen polyphony). Measures of what it renders: level, pitch, spectral centroid.
#pragma once

#include "HoteFixture.h"
#include "commun/MesuresAudio.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

struct stSon
{
    std::vector<float> g, d;
};

class JoueFixture : public HoteFixture
{
protected:
    void Demarre(float frequence = 44100.0f, int bloc = 512, int polyphonie = 8)
    {
        mFrequence = frequence;
        mBloc = bloc;
        Dispatch(effOpen);
        Dispatch(effSetSampleRate, 0, 0, nullptr, frequence);
        Dispatch(effSetBlockSize, 0, bloc);
        Dispatch(effMainsChanged, 0, 1);
        // The start-up fade: out, silent until the timer's first reprogramming, then in.
        Rend(static_cast<int>(frequence / 4));
        AttendTimerPlugin(); // the timer reprograms the engine
        Rend(static_cast<int>(frequence / 4));
        Param(165, 1.0f);
        Param(166, 1.0f);
        Param(170, 1.0f);
        Param(304, static_cast<float>(polyphonie - 1));
    }
    void Param(int index, float valeur) { mEffet->setParameter(mEffet, index, valeur); }
    float LitParam(int index) { return mEffet->getParameter(mEffet, index); }
    void Note(int note, int velocite, int delta = 0)
    {
        mHote.EnvoieMidi(mEffet, {{delta, static_cast<unsigned char>(velocite ? 0x90 : 0x80),
                                   static_cast<unsigned char>(note), static_cast<unsigned char>(velocite)}});
    }
    void Midi(unsigned char statut, unsigned char d1, unsigned char d2)
    {
        mHote.EnvoieMidi(mEffet, {{0, statut, d1, d2}});
    }
    // Renders n samples in blocks of the session's size.
    stSon Rend(int n)
    {
        stSon s;
        std::vector<float> g, d;
        for (int p = 0; p < n; p += mBloc)
        {
            mHote.Rend(mEffet, g, d, std::min(mBloc, n - p));
            s.g.insert(s.g.end(), g.begin(), g.end());
            s.d.insert(s.d.end(), d.begin(), d.end());
        }
        return s;
    }
    int Ech(double secondes) const { return static_cast<int>(secondes * mFrequence); }

    float mFrequence = 44100.0f;
    int mBloc = 512;
};

inline bool ToutFini(const stSon& s)
{
    for (size_t i = 0; i < s.g.size(); ++i)
        if (!std::isfinite(s.g[i]) || !std::isfinite(s.d[i])) return false;
    return true;
}
