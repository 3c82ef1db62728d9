// Editor synchronisation and the GUI-only parameter actions.
//
// Temporary form: the editor builds no panel yet, so its refresh pushes nothing and leaves the dirty
// flags for later, and the actions that editor buttons trigger are only recorded.
#include "plugin/TeskVd.h"

#include "state/IndexParametres.h"

void CTeskVd::IdleFunction() {}

void CTeskVd::MajGUIParametre(int, float) {}

void CTeskVd::ActionParticuliereGUIParametre(int index, float)
{
    // Every option change made in the editor rewrites the options file.
    const bool option = index >= kOPTION_PREMIERE && index <= kOPTION_RAFRAICHISSEMENT_VUMETRE;
    if (option || index == kOPTION_SUSTAIN_PEDAL) EcritureOptions();
}
