// An instrument: a music device with no audio input, its outputs, and groups and parts for its notes.
#pragma once

#include "platform/au/MusicDeviceBase.h"

class AUInstrumentBase : public MusicDeviceBase
{
public:
    AUInstrumentBase(AudioComponentInstance instance, UInt32 entrees, UInt32 sorties, UInt32 groupes = 16,
                     UInt32 parties = 1)
        : MusicDeviceBase(instance, entrees, sorties, groupes, parties)
    {
    }
};
