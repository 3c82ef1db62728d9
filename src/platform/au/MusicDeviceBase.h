// A music device: a unit that plays notes started and stopped by the host, besides MIDI. Note calls before
// initialisation are refused like MIDI.
#pragma once

#include "platform/au/AUMIDIBase.h"

class MusicDeviceBase : public AUMIDIBase
{
public:
    using AUMIDIBase::AUMIDIBase;

    virtual OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupe,
                               NoteInstanceID* note, UInt32 decalage,
                               const MusicDeviceNoteParams& parametres);
    virtual OSStatus StopNote(MusicDeviceGroupID groupe, NoteInstanceID note, UInt32 decalage);

    // What the note selectors call.
    OSStatus DoStartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupe, NoteInstanceID* note,
                         UInt32 decalage, const MusicDeviceNoteParams* parametres);
    OSStatus DoStopNote(MusicDeviceGroupID groupe, NoteInstanceID note, UInt32 decalage);
};
