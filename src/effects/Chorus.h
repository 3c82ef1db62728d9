#pragma once
// CChorus: a modulated-delay chorus. The input (the mean of both channels) feeds one delay line; two or
// three voices read it at delays swept by sine LFOs (CLfoSin) with Hermite interpolation and are spread
// across the stereo field.
//   type 0: two voices, LFOs in opposition, one per side (a classic stereo chorus), 3 ms shortest delay;
//   type 1: three voices, LFOs 120 degrees apart, left, centre and right, 5 ms shortest delay;
//   type 2: three voices as type 1 with a faster second LFO (6.3 x the rate, a fifth of the depth) on
//           each, 7 ms shortest delay: a denser ensemble.
// The sweep amplitude is half the depth (ms) times the amount; depth and amount glide per sample
// with the coefficient of mode 0 (100 ms) or mode 1 (10 ms). The wet voices are scaled by level.
// Mix: output = wet x chorus + (1 - wet) x input, in place allowed.
// Input 0 (rate): the control sum m (amount x element 0) multiplies the rate by 1.059463094^m.
// The voices' delays are computed every few samples (at least 128 points per cycle of the fastest LFO,
// at most every 16 samples) and move linearly in between. A segment whose reads all reach behind its
// own samples reads each voice in the widest vectors this CPU runs (contiguous taps while the integer
// delay stands) before writing its input, the same values as sample by sample on every SIMD target;
// segments in a row are read together while their reads all reach behind the first one's samples.
// Once the input has stayed below the silence level for longer than the line, a frame costs only its dry
// part: the line takes zeros while the LFOs and glides go on.

#include "effects/GestionFifo.h"
#include "effects/LectureHermiteCibles.h"
#include "effects/LfoSin.h"
#include "modules/EntreesNumerotees.h"
#include "modules/OptimFunction.h"

class CChorus : public CModuleAEntrees<1, 0>
{
public:
    static constexpr int kNbrVoix = 3;
    static constexpr int kBloc = 64;
    static constexpr float kProfondeurMaxMs = 40.0f;

    CChorus() = default;
    CChorus(const CChorus&) = delete;
    CChorus& operator=(const CChorus&) = delete;

    void Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Restart();

    void Traitement(float* inL, float* inR, float* outL, float* outR, int n);
    void TraitementMono(float* in, float* out, int n);
    // A frame of zeros processed in place (see Silence.h): true when the chorus slept through it.
    bool TrameSilencieuse(int n);

    void SetParamChorus(float profondeur, float amount, int type, int mode, float level);
    void SetDryWet(float mix);
    void SetFreqChorus(float frequence);

    int GetType() const { return type; }
    float GetAmount() const { return amount; }
    float GetDryWet() const { return wet; }
    // Rate of the chorus LFOs in use (after modulation), Hz.
    double GetFrequenceLfo() const { return lfo[0].Frequence(); }

private:
    void PrepareTrame();
    // Targets of the voices' delays at the end of the next control segment.
    void NouveauSegment();
    // One sample of the voices into left and right wet values.
    void Voix(float x, float* l, float* r);
    // n samples of the voices (as n calls of Voix), n at most kBloc.
    void VoixBloc(const float* x, int n, float* l, float* r);
    // Whether every voice's delay over the len samples of a segment from its sample j0 on is at least
    // portee + 2: the segment's reads then reach only samples written before the portee samples that end
    // with it.
    bool LitAvant(int j0, int len, int portee) const;
    void FinTrame();
    // Whether this frame can be skipped (updates the count of silent input).
    bool Saute(const float* inL, const float* inR, int n);
    void Dort(int n);

    const stNoyauxHermite* noyaux = &NoyauxHermiteChoisis(); // the voices' reads (LectureHermiteCibles.h)
    COptimFunction optim;
    CGestionFifo ligne;
    CLfoSin lfo[kNbrVoix];
    CLfoSin lfoRapide[kNbrVoix];

    float frequenceEch = 44100.0f;
    float echParMs = 44.1f;
    float coefGlisse[2] = {1.0f, 1.0f};

    float profondeur = 10.0f;
    float amount = 0.0f;
    int type = 0;
    int mode = 0;
    float level = 1.0f;
    float wet = 0.0f;
    float frequence = 0.5f;

    float amplitudeLisse = 0.0f; // sweep amplitude in samples
    float amplitudeCible = 0.0f;
    float baseRetard = 0.0f;           // shortest delay in samples
    int silence = 0;                   // samples of silent input written in a row
    double frequenceAppliquee = -1.0;  // LFO rate the steps below were computed for
    int pasControle = 1;               // samples per control segment
    float declinPas[2] = {0.0f, 0.0f}; // depth glide's decay over a segment, per mode
    // Each voice's delay (samples) before the segment and its step per sample; the voices are read side
    // by side in SIMD lanes, the fourth lane idle at the shortest delay.
    alignas(16) float debutVoix[kNbrVoix + 1] = {2.0f, 2.0f, 2.0f, 2.0f};
    alignas(16) float pasVoix[kNbrVoix + 1] = {};
    int longueurSegment = 1;   // samples in the current segment
    int resteSegment = 0;      // samples left in it
    bool reinit = true;        // the next segment starts at its target (no glide from before)
    bool rapidesFixes = false; // the unused fast LFOs stand where their normalisation changes nothing
};
