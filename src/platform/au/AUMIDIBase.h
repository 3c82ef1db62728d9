// The MIDI intake of a unit: each message from the host is split into its status and channel and handed to
// a note-on, note-off or other-event handler. A note-on of velocity 0 is a note-off; data bytes keep their
// low 7 bits; MIDI before initialisation is refused with kAudioUnitErr_Uninitialized.
#pragma once

#include "platform/au/AUBase.h"

class AUMIDIBase : public AUBase
{
public:
    using AUBase::AUBase;

    virtual OSStatus HandleNoteOn(UInt8 canal, UInt8 note, UInt8 velocite, UInt32 trameDebut);
    virtual OSStatus HandleNoteOff(UInt8 canal, UInt8 note, UInt8 velocite, UInt32 trameDebut);
    virtual OSStatus HandleNonNoteEvent(UInt8 statut, UInt8 canal, UInt8 donnee1, UInt8 donnee2,
                                        UInt32 trameDebut);

    // What the MIDI selector calls.
    OSStatus DoMIDIEvent(UInt32 statut, UInt32 donnee1, UInt32 donnee2, UInt32 trameDebut);
};
