#pragma once
// stNote: one note event as the engine's note ring hands it to the keyboards.

#include <cstdint>

struct stNote
{
    int32_t note = 0;     // MIDI note; -1 with on 0 means all notes off
    int32_t on = 0;       // 1 note-on, 0 note-off
    int32_t velocite = 0; // a note-off carries the velocity given with it
    int32_t canal = -1;   // MIDI channel; a keyboard listening on channel -1 ignores it
};
