#pragma once
// The kernels that run the plain steps of several free-running oscillators side by side, one oscillator a
// lane of double vectors, for each SIMD target built in, and the ones chosen at run time (the best target
// this CPU runs, or the baseline when the environment says MORVEX_SIMD=sse2).
#include "sources/BloqueurDcCibles.h"
#include "sources/OscillateurCourse.h"

// What the lanes ask of the group step when a run stops: the run that lane takes on, given the run that
// stopped (its corner's correction due, or at its end): that oscillator's next run, another oscillator's,
// or nullptr (the lane is left empty).
struct stSuiteCourses
{
    void* contexte = nullptr;
    oscillateur::stCourse* (*suivante)(void* contexte, oscillateur::stCourse* c, bool due) = nullptr;
};

struct stNoyauxOscillateurGroupe
{
    const char* nom = "";
    int voies = 0; // oscillators side by side
    // The plain steps of the runs voies[0 .. nombre - 1] (nombre from 1 to `voies`), each in a lane from its
    // state on towards its end c->nbr: every run's state and ring entries are what its own
    // COscillateur::Course would give over as many steps, bit for bit. A run that stops (its corner's
    // correction due, or at its end) goes back to its state and the lane takes on what suite gives. Returns
    // once one lane or none holds a run, that one in voies[0], with their number.
    int (*courses)(oscillateur::stCourse** voies, int nombre, const stSuiteCourses& suite) = nullptr;
};

inline constexpr int kVoiesGroupeMax = 4;

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxOscillateurGroupe* NoyauxOscillateurGroupeCible(eCibleSimd t);
// The kernels COscillateur::TraitementGroupe goes through.
const stNoyauxOscillateurGroupe& NoyauxOscillateurGroupeChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxOscillateurGroupe NoyauxOscillateurGroupeSse2();
stNoyauxOscillateurGroupe NoyauxOscillateurGroupeAvx2();
