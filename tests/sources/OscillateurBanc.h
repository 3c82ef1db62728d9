#pragma once
// Test bench for COscillateur: shared tables, an oscillator set up as a voice does it (saw in output 0,
// level 1), rendering of whole frames, and spectrum measurements on what comes out.

#include "commun/Fft.h"
#include "commun/MesuresAudio.h"
#include "commun/SpectreFenetre.h"
#include "modules/TablesStatiques.h"
#include "sources/Oscillateur.h"
#include "sources/OscillateurTables.h"

#include <cmath>
#include <complex>
#include <vector>

namespace banc
{
constexpr int kTrame = 44;

// In-place forward FFT (FFTW).
inline void Fft(std::vector<std::complex<double>>& x)
{
    fft::Directe(x);
}

using ::DbPuissance;
using spectre::FrequencePic;
using spectre::PuissanceAutour;
using spectre::Spectre;

// One oscillator as a voice sets it up: saw in output 0, output level 1, drift off unless asked.
struct COsc
{
    explicit COsc(float fs, float hz, float width = 0.25f, bool derive = false, int numero = 1)
    {
        osc.Init(44100.0f, numero, tables.GetPtrTable(kTableSinus));
        if (fs != 44100.0f) osc.ChgtFreq(fs);
        if (!derive)
        {
            osc.DeTuneFreq(0.0f, 0.0f);
            osc.SetDeriveRapide(0);
        }
        osc.SetFrequence(hz);
        osc.SetWidth(width, 0, 0);
        osc.SetFormeOnde(1, 0, 0, 0, 0, 0);
        osc.SetLevel(1.0f, 0);
        sortie = osc.GetStructureEchangeSortie(0);
        osc.Actif(1);
    }
    ~COsc() { osc.Fin(); }

    void Trame()
    {
        if (osc.OnOff()) osc.Traitement();
    }

    // Renders n samples (rounded up to whole frames) of output 0 after skipping `saut` samples.
    std::vector<float> Rendu(int n, int saut = 0)
    {
        for (int i = 0; i < saut; i += kTrame)
            Trame();
        std::vector<float> s;
        s.reserve(static_cast<std::size_t>(n + kTrame));
        while (static_cast<int>(s.size()) < n)
        {
            Trame();
            s.insert(s.end(), sortie->donnees, sortie->donnees + kTrame);
        }
        s.resize(static_cast<std::size_t>(n));
        return s;
    }

    CTablesStatiques tables;
    COscillateur osc;
    stEchangeAudio* sortie = nullptr;
};
} // namespace banc
