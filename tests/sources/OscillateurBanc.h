#pragma once
// Test bench for COscillateur: shared tables, an oscillator set up as a voice does it (saw in output 0,
// level 1), rendering of whole frames, and spectrum measurements on what comes out.

#include "commun/Fft.h"
#include "commun/MesuresAudio.h"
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

// Power spectrum (bins 0 .. n/2) of a signal under a 4-term Blackman-Harris window (side lobes -92 dB).
inline std::vector<double> Spectre(const std::vector<float>& s)
{
    const std::size_t n = s.size();
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        const double w =
            0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        x[i] = s[i] * w;
    }
    Fft(x);
    std::vector<double> p(n / 2 + 1);
    for (std::size_t i = 0; i <= n / 2; ++i)
        p[i] = std::norm(x[i]);
    return p;
}

// Power summed over the window's main lobe around a frequency.
inline double PuissanceAutour(const std::vector<double>& p, double frequence, double fs, int demiLargeur = 4)
{
    const double n = 2.0 * static_cast<double>(p.size() - 1);
    const long centre = std::lround(frequence / fs * n);
    double somme = 0.0;
    for (long b = centre - demiLargeur; b <= centre + demiLargeur; ++b)
        if (b >= 0 && b < static_cast<long>(p.size())) somme += p[static_cast<std::size_t>(b)];
    return somme;
}

// Frequency of the strongest peak between fMin and fMax, refined by a parabola through the log powers.
inline double FrequencePic(const std::vector<double>& p, double fs, double fMin, double fMax)
{
    const double n = 2.0 * static_cast<double>(p.size() - 1);
    const std::size_t b0 = static_cast<std::size_t>(std::max(1.0, fMin / fs * n));
    const std::size_t b1 =
        static_cast<std::size_t>(std::min(static_cast<double>(p.size() - 2), fMax / fs * n));
    std::size_t best = b0;
    for (std::size_t b = b0; b <= b1; ++b)
        if (p[b] > p[best]) best = b;
    const double a = std::log(p[best - 1] + 1e-300), b = std::log(p[best] + 1e-300),
                 c = std::log(p[best + 1] + 1e-300);
    const double d = 0.5 * (a - c) / (a - 2 * b + c);
    return (static_cast<double>(best) + d) * fs / n;
}

using ::DbPuissance;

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
