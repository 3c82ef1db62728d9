#pragma once
// CSurechantillonneur4: four-times oversampling of a mono signal frame by frame, for a nonlinear stage
// that must not fold its harmonics back.
//
// Two 2x stages each way, all linear-phase FIRs (Kaiser-windowed sincs) run as polyphase branches with
// their symmetric taps folded:
//   large (between the rate and 2x): kPrisesLarge taps at 2x, beta kBetaLarge, passband to
//     kBordPassant x the rate (16.0 kHz at 44.1 kHz), flat within +-0.0005 dB per pass; stopband from the
//     rate's Nyquist, under -94 dB. Its stopband starts at Nyquist rather than its -6 dB point (a half-band
//     would put that at Nyquist): going up, every image of the band (its top octave included) lies at or
//     above Nyquist and is rejected before the nonlinear stage; going down, a harmonic just above Nyquist
//     (the third of a tone just above a sixth of the rate) is gone instead of folding back just below it.
//   half-band (between 2x and 4x): kPrisesDemiBande taps at 4x, beta kBetaDemiBande; every other tap is
//     0 and one branch is a plain delay. Under -98 dB from 2x's Nyquist less the large stage's passband
//     edge, where the images of that passband and what folds onto it lie; passband flat within 0.0001 dB.
// Up and down together: flat within 0.002 dB up to kBordPassant x the rate, delayed by kRetard samples of
// the rate exactly (the decimators keep the samples that make the delay whole). Monte has gain 4 (each
// stage 2) so the level holds.
// Each direction keeps its own histories between frames; Retient feeds the upward histories without
// producing output, so a stage that starts oversampling sees its input's past.
//
// Init allocates for frames of up to n low-rate samples; the rest runs without allocation.

#include "modules/Tampon.h"

struct stNoyauxSurechantillonneur4;

class CSurechantillonneur4
{
public:
    static constexpr int kFacteur = 4;
    static constexpr int kPrisesLarge = 89;     // odd: 44 taps either side of its centre, at 2x
    static constexpr int kPrisesDemiBande = 23; // 4 k - 1: its centre and 6 non-zero taps either side, at 4x
    static constexpr double kBetaLarge = 9.4;
    static constexpr double kBetaDemiBande = 10.0;
    static constexpr double kBordPassant = 0.363; // passband edge / rate
    // Each filter's half-length twice over (44 at 2x twice, 11 at 4x twice: 44 + 5.5), less the half
    // sample by which the last decimator keeps the second of each pair.
    static constexpr int kRetard = (kPrisesLarge - 1) / 2 + (kPrisesDemiBande + 1) / 4 - 1;

    void Init(int n);
    void Fin();
    void Efface();       // every history to silence
    void EffaceSortie(); // the downward histories only

    // x (n samples) into x4 (4 n samples), through the kernels k (by default the chosen target's).
    void Monte(const float* x, int n, float* x4);
    void Monte(const float* x, int n, float* x4, const stNoyauxSurechantillonneur4& k);
    // The last samples of x times poids into the upward histories, as Monte would have kept them.
    void Retient(const float* x, int n, float poids);
    // x4 (4 n samples) into y (n samples), through the kernels k (by default the chosen target's).
    void Descend(const float* x4, int n, float* y);
    void Descend(const float* x4, int n, float* y, const stNoyauxSurechantillonneur4& k);

    // Monte and Descend of nombre resamplers (distinct, all initialised for frames of n or more) at once,
    // each one's frame as its own call would compute it, the voices side by side in the lanes of the
    // kernels k (by default the chosen target's, Surechantillonneur4Cibles.h).
    static void MonteGroupe(CSurechantillonneur4* const* s, const float* const* x, int n, float* const* x4,
                            int nombre);
    static void MonteGroupe(CSurechantillonneur4* const* s, const float* const* x, int n, float* const* x4,
                            int nombre, const stNoyauxSurechantillonneur4& k);
    static void DescendGroupe(CSurechantillonneur4* const* s, const float* const* x4, int n, float* const* y,
                              int nombre);
    static void DescendGroupe(CSurechantillonneur4* const* s, const float* const* x4, int n, float* const* y,
                              int nombre, const stNoyauxSurechantillonneur4& k);

private:
    // Monte's start: the 2x history rebuilt after Retient, the frame x into the input's buffer.
    void Reprend(const float* x, int n, const stNoyauxSurechantillonneur4& k);
    template <typename S, typename F>
    static void ParLots(CSurechantillonneur4* const* s, int nombre, int n,
                        const stNoyauxSurechantillonneur4& k, S seul, F lance);

    // Each buffer holds its history, then the frame.
    CTampon entree;          // the low-rate input
    CTampon entree2;         // the 2x signal going up
    CTampon paires;          // going down, the 4x samples of even index
    CTampon impaires;        // ... and of odd index
    CTampon descentePaire;   // going down, the 2x samples of even index
    CTampon descenteImpaire; // ... and of odd index
    CTampon travail;         // scratch of 4 n (and of the 2x history's rebuilding)
    int capacite = 0;
    bool retenu = false; // Retient ran last: the 2x history is to be rebuilt from the input's
};
