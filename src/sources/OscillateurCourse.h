#pragma once
// What the free-running oscillator's plain steps read and write (COscillateur's free loop), shared by the
// one-oscillator loop and the kernels that run the plain steps of several oscillators side by side in SIMD
// lanes (OscillateurGroupe.h).

#include "modules/Numerique.h"

namespace oscillateur
{
inline constexpr int kAucun = 0, kCoin = 1, kSynchro = 2; // a corner's pending marks
inline constexpr int kCoinMontant = 13;                   // ends when level >= threshold
inline constexpr int kCoinDescendant = 14;                // ends when threshold >= level
inline constexpr int kCoinPhase = 15;                     // ends when threshold >= phase
inline constexpr int kPasDeFront = -1;                    // sync frame sample without an edge

// What the shaped sine value reads, gathered for the sample loop.
struct stFormeSinus
{
    const double* table;
    int masque;
    int points;
    int forme;
    bool largeur; // width in use above 0.5
    double c1, c2, a2, K, moins1MoinsK;
};
double ValeurSinus(const stFormeSinus& f, double theta);

// The state of the automaton and what a run of plain steps reads, copied out of the members: the rings
// are written through pointers that the compiler cannot tell apart from the members, so that with the
// members it would store and reload the state around every write.
struct stCourse
{
    double phase, phaseSinus, niveau;
    double pasPhase, incrementSinus, pente, seuil, points;
    double periode, penteTick; // what the corner's offset reads: the period, the segment's slope a tick
    int genre;                 // the current segment's kind of corner
    int n, nbr, indexEcriture, compteur, attente, decalage, avances;
    int masque, retard, os;
    int resultat; // the last parameter step's result (runs of one step while it is not 0)
    bool sinus;   // the sine is written
    double* onde;
    int* marques;
    double* anneauSinus;
    stFormeSinus forme;
};

// Ticks by which the current segment's corner lies before the sample of level niv and phase ph, within
// +-3 os.
inline int DecalageCourse(const stCourse& c, double niv, double ph)
{
    double d;
    if (c.genre != kCoinMontant && c.genre != kCoinDescendant)
        d = 0.5 + (c.seuil - ph) * c.periode;
    else
        d = 0.5 + (c.seuil - niv) / -c.penteTick;
    return EntierBorne(d, -3 * c.os, 3 * c.os);
}
// About how many plain steps a run takes before its corner's correction falls due (from the distance to
// the threshold at the segment's slope; a large number where that says nothing).
inline double PasAvantCorrection(const stCourse& c)
{
    if (c.attente != kAucun) return c.retard - c.compteur + 1;
    double d;
    if (c.genre == kCoinMontant || c.genre == kCoinDescendant)
        d = (c.seuil - c.niveau) / c.pente;
    else
        d = (c.phase - c.seuil) / c.pasPhase;
    return d >= 0.0 && d < 1e9 ? d + c.retard + 1 : 1e9;
}
} // namespace oscillateur
