#include "platform/au/MusicDeviceBase.h"

OSStatus MusicDeviceBase::StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID*, UInt32,
                                    const MusicDeviceNoteParams&)
{
    return noErr;
}

OSStatus MusicDeviceBase::StopNote(MusicDeviceGroupID, NoteInstanceID, UInt32)
{
    return noErr;
}

OSStatus MusicDeviceBase::DoStartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupe,
                                      NoteInstanceID* note, UInt32 decalage,
                                      const MusicDeviceNoteParams* parametres)
{
    if (!IsInitialized()) return kAudioUnitErr_Uninitialized;
    if (!parametres) return kAudioUnitErr_InvalidParameter;
    return StartNote(instrument, groupe, note, decalage, *parametres);
}

OSStatus MusicDeviceBase::DoStopNote(MusicDeviceGroupID groupe, NoteInstanceID note, UInt32 decalage)
{
    if (!IsInitialized()) return kAudioUnitErr_Uninitialized;
    return StopNote(groupe, note, decalage);
}
