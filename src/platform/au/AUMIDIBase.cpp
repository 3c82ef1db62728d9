#include "platform/au/AUMIDIBase.h"

namespace
{
constexpr UInt32 kMasqueStatut = 0xF0;
constexpr UInt32 kMasqueCanal = 0x0F;
constexpr UInt32 kMasqueDonnee = 0x7F;
constexpr UInt32 kStatutNoteOff = 0x80;
constexpr UInt32 kStatutNoteOn = 0x90;
} // namespace

OSStatus AUMIDIBase::HandleNoteOn(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleNoteOff(UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::HandleNonNoteEvent(UInt8, UInt8, UInt8, UInt8, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::DoMIDIEvent(UInt32 statut, UInt32 donnee1, UInt32 donnee2, UInt32 trameDebut)
{
    if (!IsInitialized()) return kAudioUnitErr_Uninitialized;
    if (statut < kStatutNoteOff || statut > 0xFF) return kAudioUnitErr_InvalidParameter;
    const auto type = static_cast<UInt8>(statut & kMasqueStatut);
    const auto canal = static_cast<UInt8>(statut & kMasqueCanal);
    const auto d1 = static_cast<UInt8>(donnee1 & kMasqueDonnee);
    const auto d2 = static_cast<UInt8>(donnee2 & kMasqueDonnee);
    if (type == kStatutNoteOn && d2 > 0) return HandleNoteOn(canal, d1, d2, trameDebut);
    if (type == kStatutNoteOn || type == kStatutNoteOff) return HandleNoteOff(canal, d1, d2, trameDebut);
    return HandleNonNoteEvent(type, canal, d1, d2, trameDebut);
}
