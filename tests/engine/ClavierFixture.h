#pragma once
// A keyboard manager set up as the engine sets it up: keyboard 0 owns voices 0..7, accepts notes 1..127 on
// every channel and plays "POLY Circular" without unison.

#include "engine/GestionClaviers.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

class ClavierFixture : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(44100.0f); }

    void Prepare(float fe, int polyphonie = 8)
    {
        g.Fin();
        g.Init(fe, 44, nullptr, nullptr, 0);
        for (int v = 0; v < polyphonie; ++v)
            g.AffectationSEM(0, v);
        g.ProgrammationClavier(0, 1, 127, -1);
        g.TypeClavier(0, 0, 1);
    }

    CClavier& k() { return *g.GetClavier(0); }
    void On(int note, int velocite = 100) { g.TraitementNote(stNote{note, 1, velocite, 0}); }
    void Off(int note, int velocite = 0) { g.TraitementNote(stNote{note, 0, velocite, 0}); }
    // The keyboards' part of one engine frame: notes are handled before, the per-frame pass, then the
    // end-of-frame trigger reset.
    void Trame()
    {
        g.LissageControles(0, 1);
        g.ReInitTrigg();
    }
    float Gate(int v) { return g.DonneesSortieVoie(CGestionClaviers::kSortieGate, v)[0]; }
    float Trigger(int v) { return g.DonneesSortieVoie(CGestionClaviers::kSortieTrigger, v)[0]; }
    float Suivi1(int v) { return g.DonneesSortieVoie(CGestionClaviers::kSortieSuivi1, v)[0]; }
    // Gated voices and the note each plays.
    std::map<int, int> Sonnantes()
    {
        std::map<int, int> r;
        for (int v = 0; v < CGestionClaviers::kNbrVoix; ++v)
            if (Gate(v) > 0.0f) r[v] = g.NumNoteTrig(v, 0);
        return r;
    }
    // Voices whose trigger output is set (a note-on frame), then clears the triggers.
    std::vector<int> Declenchees()
    {
        std::vector<int> r;
        for (int v = 0; v < CGestionClaviers::kNbrVoix; ++v)
            if (Trigger(v) > 0.0f) r.push_back(v);
        g.ReInitTrigg();
        return r;
    }

    CGestionClaviers g;
};
