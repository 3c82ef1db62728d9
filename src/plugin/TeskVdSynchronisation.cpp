// Editor synchronisation and the GUI-only parameter actions.
//
// Temporary form: the editor builds no panel yet, so its refresh pushes nothing and leaves the dirty
// flags for later, and the actions that editor buttons trigger are only recorded.
#include "plugin/TeskVd.h"

void CTeskVd::IdleFunction() {}

void CTeskVd::MajGUIParametre(int, float) {}

void CTeskVd::ActionParticuliereGUIParametre(int index, float)
{
    // Every option change made in the editor rewrites the options file.
    if ((index >= 319 && index <= 330) || index == 333) EcritureOptions();
}
