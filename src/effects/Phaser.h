#pragma once
// CPhaser: a stereo phaser of six first-order all-pass sections per channel (trapezoidal one-poles,
// prewarped), all at one swept frequency, with feedback from the last section to the input. A sine LFO
// read from the shared sine table sweeps the frequency from the sweep frequency down by up to five
// octaves (amount 0..1); the right channel's LFO runs ahead by the phase spread (0..1 = 0..180 degrees).
// Resonance 0..1 sets the feedback (up to 0.85). Mix: output = wet x phased + (1 - wet) x input, so a
// mix of 0.5 gives the deepest notches. In place allowed.
// Input 0 (rate): the control sum m (amount x element 0) multiplies the rate by 1.059463094^m.
// The swept coefficient is computed every few samples (at least 128 points per LFO cycle, at most every
// 16 samples) and moves linearly in between, the points of up to 16 segments computed ahead of the sections
// (they do not depend on them), their exponentials in SIMD vectors (PhaserCibles.h); both channels run side
// by side in one SIMD register (a run of up to 64 samples converted to and mixed from double precision
// through the kernels once a run), three sections at a time through the powers of their gain so a sample
// waits on the last through a short chain. With silent input and a state that has died away, a frame costs
// only its dry part and the LFO's advance. States are flushed below kSeuilRepos (1e-20).

#include "modules/EntreesNumerotees.h"
#include "modules/OptimFunction.h"
#include "modules/TablesStatiques.h"

class CPhaser : public CModuleAEntrees<1, 0>
{
public:
    static constexpr int kNbrEtages = 6;
    static constexpr float kOctaves = 5.0f;
    static constexpr float kFeedbackMax = 0.85f;
    static constexpr int kPointsMax = 32; // sweep points of both channels formed at once

    CPhaser() = default;
    CPhaser(const CPhaser&) = delete;
    CPhaser& operator=(const CPhaser&) = delete;

    void Init(float frequenceEch, stTable* sinus, int nbrEch, int);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Restart();

    void TraitementStereo(float* inL, float* inR, float* outL, float* outR, int n);
    // A frame of zeros processed in place (see Silence.h): true when the phaser slept through it.
    bool TrameSilencieuse(int n);

    void setParametre(float sweep, float amount, float resonance, float rate, float dephasage);
    void SetDryWet(float mix);

    float GetAmount() const { return amount; }
    float GetFeedback() const { return feedback; }
    float GetRate() const { return rate; }
    float GetDephasage() const { return dephasage; }
    float GetDryWet() const { return wet; }

    // The trapezoidal integrator gains G = g / (1 + g) of the sections at nbr (at most kPointsMax) LFO
    // phases p (turns), into coefs, in one pass.
    void Coefficients(const double* p, double* coefs, int nbr) const;

private:
    struct stCanal
    {
        double etat[kNbrEtages] = {};
        double retour = 0.0; // last section's output, fed back
    };

    double Sinus(double phase) const;
    bool Eteint() const;
    void PasPhaseTrame();
    void Dort(int n);

    COptimFunction optim;
    const stTable* tableSinus = nullptr;
    stCanal gauche, droite;

    float frequenceEch = 44100.0f;
    double phase = 0.0; // LFO phase in turns
    // The sections' coefficients a = 2G - 1 at the end of the last frame and what they were computed from:
    // the next frame starts from them when nothing changed in between.
    double coefFin[2] = {};
    double phaseFin = -1.0, decalageFin = 0.0;
    float sweepFin = 0.0f, amountFin = 0.0f, frequenceFin = 0.0f;
    double pasPhase = 0.0;

    float sweep = 2000.0f;
    float amount = 0.5f;
    float feedback = 0.0f;
    float rate = 0.5f;
    float dephasage = 0.0f;
    float wet = 0.0f;
};
