// Engine programming from the parameters.
//
// Temporary form: a full reprogramming only clears the request and restarts the engine, so that the
// program-change fade completes; single parameters program nothing but the option copies, and each
// programming is recorded.
#include "plugin/TeskVd.h"

void CTeskVd::ReprogrammationSynchrone()
{
    mChargementChunk.store(1);
    mProgrammationActive.store(1);
    mAlgo.DemandeRestart();
    mReprogrammationDemandee.store(0);
    mChargementChunk.store(0);
}

void CTeskVd::ReProgramationParameter(int) {}

void CTeskVd::ProgLibrairieParametre(int index)
{
    mProgrammationsEnregistrees.fetch_add(1, std::memory_order_relaxed);
    mDernierIndexProgramme.store(index, std::memory_order_relaxed);
    ProgrammationOptions(index);
}
