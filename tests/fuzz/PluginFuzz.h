// The plug-in object a fuzz target drives: one per process, built once, with a manual idle timer and
// a user folder that does not exist, so that no run reads or writes any file.
#pragma once

#include "plugin/TeskVd.h"

#include <cstdlib>

inline VstIntPtr HoteFuzz(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

inline CTeskVd* PluginFuzz()
{
    static CTeskVd* plugin = []
    {
        setenv("XDG_CONFIG_HOME", "/nonexistent/morvex-fuzz", 1);
        CTimerIdle::SetModeManuel(true);
        return new CTeskVd(&HoteFuzz);
    }();
    return plugin;
}
