#pragma once
// CDiffusion: the reverb's late field, a feedback delay network of eight lines mixed through an
// orthogonal 8 x 8 Hadamard matrix (lossless mixing), each line with its decay gain
// 10^(-3 d / (T60 fs)) for its length d and a one-pole low-pass that makes high frequencies die sooner
// (damping). Two lines sway their length by a few tenths of a millisecond with slow sines (read every 16
// samples, linear in between), which breaks up metallic ringing. Three sets of line lengths: 1 room, 2 hall,
// 3 plate (shorter, denser). Every gain stays below 1, so the network decays at every setting. States are
// flushed below 1e-15. The eight lines lie one after the other in one buffer. A block no longer than the
// shortest reach of the reads (every line is far longer) reads the swaying lines four samples at a time, then
// runs in one pass a group of samples at a time (DiffusionNoyau.h, the target chosen at run time): the still
// lines read in place (a copy where their reads wrap), the outputs, the damping low-passes sample by sample
// with the eight lines in one AVX2 vector or two SSE2 ones, then gains, mixing, input and writes, eight
// samples a group with AVX2, four with SSE2; the same values as sample by sample on every target.

#include "effects/LfoSin.h"
#include "modules/Tampon.h"

class CDiffusion
{
public:
    static constexpr int kNbrLignes = 8;
    static constexpr int kTypeMin = 1;
    static constexpr int kTypeMax = 3;

    void Init(float frequenceEch);
    void Fin();
    void Effacer();

    // Type 1..3 (clamped), decay time T60 in seconds, loop low-pass corner in Hz.
    void SetType(int type);
    void SetTemps(float t60);
    void SetAmortissement(float frequence);
    int GetType() const { return type; }
    float GetTemps() const { return temps; }

    // One sample: a mono input into a stereo late field (the sample-by-sample path).
    void Traitement(float x, float* l, float* r);
    // n samples of x into l and r (as n calls of Traitement).
    void TraitementBloc(const float* x, float* l, float* r, int n);
    // Advances the swaying LFOs by n samples without processing (the network is silent).
    void Saute(int n);
    void FinTrame();
    // True when the network's state and everything it wrote within its longest delay stayed below the
    // silence level (a silent input then gives a silent output).
    bool Eteint() const;

private:
    void Calcule();
    void SegmentBalancement();
    // n samples one by one (any n), or a block of at most blocMax samples in passes.
    void Echantillons(const float* x, float* l, float* r, int n);
    void Bloc(const float* x, float* l, float* r, int len);
    void FinBloc(int len, int dernierFort);
    void Precharge(int n) const;

    CTampon tampon;  // kNbrLignes lines of masque + 1 samples each
    int masque = 0;  // samples per line - 1 (a power of two)
    int blocMax = 0; // longest block whose reads all reach behind it (0: sample by sample only)
    int position = 0;
    int silence = 0;       // samples since a value at or above the silence level was written
    int retardLecture = 1; // longest read reach, in samples
    CLfoSin balancement[2];
    // The sways are read every kPasBalancement samples and move linearly in between.
    float debutBalancement[2] = {}, pasBalancement[2] = {};
    int resteBalancement = 0;
    bool balancementAuRepos = true;
    float retards[kNbrLignes] = {};
    int retardsEntiers[kNbrLignes] = {};
    float gains[kNbrLignes] = {};
    float passeBas[kNbrLignes] = {};
    float sorties[kNbrLignes] = {};
    float frequenceEch = 44100.0f;
    float coefPasseBas = 1.0f;
    float retenuePasseBas = 0.0f; // 1 - coefPasseBas: the low-pass as y = retenue y + coef x
    float profondeurBalancement = 0.0f;
    int type = 2;
    float temps = 2.0f;
    float amortissement = 8000.0f;
};
