#pragma once
// An engine initialised at a rate with the playable test patch: oscillator 1 at full level, oscillator 2
// following the keyboard, the filter open, a chosen polyphony.

#include "commun/MesuresAudio.h"
#include "engine/AlgoTeskVd.h"

#include <cmath>
#include <memory>
#include <vector>

struct stRendu
{
    std::vector<float> gauche, droite;
};

class CMoteurTest
{
public:
    explicit CMoteurTest(float fe = 44100.0f, int polyphonie = 8) : moteur(std::make_unique<CAlgoTeskVd>())
    {
        moteur->Init(fe);
        PatchTest(polyphonie);
    }
    ~CMoteurTest() { moteur->Fin(); }

    void PatchTest(int polyphonie)
    {
        moteur->SetOscillateurCoarseTune(0, 1.0f);
        moteur->SetOscillateurCoarseTune(1, 1.0f);
        moteur->SetOscillateurLevel(0, 1.0f);
        moteur->SetOscillateurLevel(1, 0.0f);
        moteur->SetLevelNoise(0.0f);
        moteur->SetKeybOscillateur2(1);
        moteur->SetFiltreDynamique(0, 8, 18000.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0);
        moteur->SetEnveloppeAttaque(0, 2.0f);
        moteur->SetEnveloppeDecay(0, 100.0f);
        moteur->SetEnveloppeSustain(0, 1.0f);
        moteur->SetEnveloppeRelease(0, 50.0f);
        moteur->SetNbrPolyphonie(polyphonie);
        moteur->ProgrammationVoix(polyphonie, 0, -1, 1);
    }

    // Renders n samples in calls of `bloc` samples.
    stRendu Rend(int n, int bloc = 44)
    {
        stRendu r;
        r.gauche.resize(static_cast<size_t>(n));
        r.droite.resize(static_cast<size_t>(n));
        int p = 0;
        while (p < n)
        {
            const int m = std::min(bloc, n - p);
            int q = 0;
            while (q < m)
                q += moteur->Replace(nullptr, nullptr, r.gauche.data() + p + q, r.droite.data() + p + q,
                                     m - q, 0, 2);
            p += m;
        }
        return r;
    }

    std::unique_ptr<CAlgoTeskVd> moteur;
};
