#pragma once
// CReverbe: a stereo reverb. The mean of both inputs passes a one-pole high-pass, a pre-delay line (up to
// 700 ms, Hermite reads), an input diffuser of four Schroeder all-passes (CDiffusionSimple, gain b) and
// feeds the eight-line feedback delay network of CDiffusion (the late field). The diffused input itself,
// scaled by a, joins the output as the early part.
//   time 0..1 -> decay time T60 = 0.2 x 100^time s (0.2 s .. 20 s);
//   damping 0..1 -> loop low-pass corner 16 kHz x 2^(-4.5 damping) (16 kHz .. 700 Hz);
//   type 1 room, 2 hall, 3 plate (line lengths of CDiffusion).
// Mode 0: output = mix x wet + (1 - mix) x input; mode 1: output = mix x wet (the wet signal only).
// Inputs: 0 pre-delay (the control sum m scales it by 2^m) and 1 mix (m is added to the mix), 16 slots
// each; the first two frame arguments of TraitementStereo, when not null, do the same per sample.
// The stages run over blocks of samples. Once the input, the pre-delay line and the networks have all
// fallen below the silence level, a frame costs only its dry part until input returns.

#include "effects/Diffusion.h"
#include "effects/DiffusionSimple.h"
#include "effects/GestionFifo.h"
#include "modules/EntreesNumerotees.h"

class CReverbe : public CModuleAEntrees<2, 0>
{
public:
    static constexpr float kPreDelaiMaxMs = 700.0f;

    CReverbe() = default;
    CReverbe(const CReverbe&) = delete;
    CReverbe& operator=(const CReverbe&) = delete;

    void Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Restart();

    // A frame of zeros without modulation frames (see Silence.h): true when the reverb slept through it;
    // its output frame, the dry part of zeros, would then be the input, so nothing is written.
    bool TrameSilencieuse(int n);
    void TraitementStereo(float* modPreDelai, float* modMix, float* inL, float* inR, float* outL, float* outR,
                          int n, int);

    void SetModeDryWet(int mode) { modeDryWet = mode; }
    void SetTemps(float preDelaiMs);
    void SetLevel(float temps, float amortissement, float a, float b, float passeHaut);
    void SetDryWet(float mix);
    void SetTypeDiffusion(float type);

    float GetPreDelai() const { return preDelaiMs; }
    float GetDecroissance() const { return diffusion.GetTemps(); }
    int GetTypeDiffusion() const { return diffusion.GetType(); }
    float GetDryWet() const { return mix; }
    float GetA() const { return a; }
    float GetB() const { return b; }
    float GetPasseHaut() const { return passeHaut; }

private:
    void AppliqueDiffusion();
    bool Eteint(const float* inL, const float* inR, int n) const;
    bool EtatsEteints() const;
    void Dort(float retardCible, int n);
    float PasseHaut(const float* inL, const float* inR, float* hp, int len);
    float RetardCible();

    CGestionFifo preDelai;
    CDiffusionSimple diffuseur;
    CDiffusion diffusion;

    float frequenceEch = 44100.0f;
    float echParMs = 44.1f;
    float coefPasseHaut = 0.0f;
    float etatPasseHaut = 0.0f;
    int silencePreDelai = 0; // samples since one at or above the silence level entered the pre-delay
    float retardLisse = 0.0f;
    float coefRetard = 0.0f;

    int modeDryWet = 0;
    float preDelaiMs = 10.0f;
    float temps = 0.5f;
    float amortissement = 0.5f;
    float a = 0.25f;
    float b = 0.75f;
    float passeHaut = 5.0f;
    float mix = 0.0f;
    int type = 2;
};
