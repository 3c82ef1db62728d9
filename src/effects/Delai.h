#pragma once
// CDelai: stereo (or mono) delay on two fractional delay lines (third-order Hermite reads), with
// feedback on each side and cross feedback from the other side. The delay times glide toward their
// targets with a 50 ms one-pole, so a change bends the pitch like a tape delay instead of clicking. The
// fed-back part passes a gentle 12 kHz one-pole low-pass, and what is written passes a soft limiter
// (linear below 2, bounded by 4), so repeats darken slightly and even a full-scale loop at 0.99 stays
// bounded.
//
// Mix: output = wet x delayed + (1 - wet) x input, in place allowed.
// Modulation: input 0 (left time) and input 1 (right time), 16 slots each; the control sum m of an
// input (amount x element 0) scales its time by 2^m. The optional modulation frames of TraitementStereo
// and TraitementMono scale the time per sample the same way.
// The lines hold 10 s at the current rate (the longest time), allocated by Init and ChgtFreq only.
// When both times exceed the block, a block's reads run first (a settled time reads through a four-tap
// filter over contiguous samples) and its writes after, in loops the compiler vectorises; with both times
// settled and the block's reads and writes each in one piece of the lines, the same sums run in one pass,
// four samples of both sides at a time.
// Once the input is silent and every sample a read can reach has fallen below the silence level, a frame
// costs only its dry part: the lines take zeros and the times keep gliding until input returns.

#include "effects/DelaiCibles.h"
#include "effects/GestionFifo.h"
#include "modules/EntreesNumerotees.h"

class CDelai : public CModuleAEntrees<2, 0>
{
public:
    static constexpr float kTempsMaxMs = 10000.0f;
    static constexpr float kFeedbackMax = 0.99f;

    CDelai() = default;
    CDelai(const CDelai&) = delete;
    CDelai& operator=(const CDelai&) = delete;

    void Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Restart();

    // A frame of zeros processed in place without modulation frames (see Silence.h): true when the delay
    // slept through it.
    bool TrameSilencieuse(int n);
    void TraitementStereo(float* modL, float* modR, float* inL, float* inR, float* outL, float* outR, int n,
                          int);
    void TraitementMono(float* mod, float* in, float* out, long n, int);

    void SetTemps(float gaucheMs, float droiteMs, float offsetMs, double facteurGauche, double facteurDroite,
                  double facteurOffset, double tempo, int sync, int offsetSync);
    void SetLevel(float feedbackGauche, float feedbackDroite, float croiseGauche, float croiseDroite);
    void SetDryWet(float mix);

    // Tests switch the one-pass block off to compare it with the reads-then-writes block path.
    static inline bool sBlocFondu = true;

    // Settings as stored (times in ms after synchronisation and clamping).
    float GetTempsGauche() const { return tempsGauche; }
    float GetTempsDroite() const { return tempsDroite; }
    float GetTempsOffset() const { return tempsOffset; }
    float GetFeedbackGauche() const { return fbGauche; }
    float GetFeedbackDroite() const { return fbDroite; }
    float GetCroiseGauche() const { return croiseGauche; }
    float GetCroiseDroite() const { return croiseDroite; }
    float GetDryWet() const { return wet; }

private:
    struct stCote
    {
        CGestionFifo ligne;
        float retard = 1000.0f; // gliding delay in samples
        float passeBas = 0.0f;  // feedback low-pass state
        float sortie = 0.0f;    // last delayed sample (feeds the other side)
        int silence = 0;        // samples written since the last one at or above the silence level
        bool fort = false;      // a sample at or above the silence level was written this frame
    };

    float RetardCible(float ms, int entree);
    float Lit(stCote& c, float cible, const float* mod, int i);
    // Block path (no modulation frame, both times longer than the block): all reads of a block, then
    // all its writes, the same values as sample by sample.
    static bool BlocPossible(const stCote& c, float cible, int len);
    void LitBloc(stCote& c, float cible, float* d, int len);
    // A settled side's four-tap read filter and where its block reads and writes, when both lie in one
    // piece of the line and the writes come after every read: false otherwise.
    struct stPose
    {
        float poids[4];       // of the taps x[1] (the newer), x[0], x[-1], x[-2]
        const float* lecture; // x0 of the block's first read
        float* ecriture;      // the block's first write
    };
    bool Pose(stCote& c, float cible, int len, stPose& p) const;
    // Both sides settled: each group of four samples read, fed back, written and mixed in one pass (the
    // same values as the block path); false (nothing done) otherwise.
    bool BlocStereoFondu(const float* inL, const float* inR, float* outL, float* outR, float cibleG,
                         float cibleD, int len);
    void EcritBloc(stCote& c, const float* x, const float* retour, int len);
    void Ecrit(stCote& c, float x, float retour);
    void Securise(stCote& c, int n);
    bool Eteint(const stCote& c, float cible, const float* mod) const;
    void Saute(stCote& c, float cible, int n);

    stCote gauche, droite;
    const struct stNoyauxDelai* noyaux =
        nullptr; // the one-pass block's kernels (DelaiCibles.h), set by ChgtFreq
    // The one-pass block's record, kept from block to block so that a block does not clear it first.
    stBlocDelai bloc;

    float frequenceEch = 44100.0f;
    float echParMs = 44.1f;
    float coefRetard = 0.0f;
    float coefPasseBas = 1.0f;

    float tempsGauche = 500.0f, tempsDroite = 500.0f, tempsOffset = 0.0f;
    float fbGauche = 0.0f, fbDroite = 0.0f, croiseGauche = 0.0f, croiseDroite = 0.0f;
    float wet = 0.0f;
};
