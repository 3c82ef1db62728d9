#include "au/WrapperAu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr UInt8 kStatutNoteOff = 0x80;
constexpr UInt8 kStatutNoteOn = 0x90;
constexpr UInt32 kMasqueCanal = 0x0F;
constexpr UInt32 kMasqueDonnee = 0x7F;
constexpr float kDonneeMax = 127.0f;

// A note's pitch or velocity as a MIDI data byte: truncated, held to 0..127, NaN as 0.
UInt8 Donnee(float v)
{
    if (!(v > 0.0f)) return 0;
    return static_cast<UInt8>(std::min(std::trunc(v), kDonneeMax));
}
} // namespace

void WrapperAu::EnvoieMidi(UInt8 octet0, UInt8 octet1, UInt8 octet2, long trameDebut)
{
    if (!Charge()) return;
    VstMidiEvent e{};
    e.type = kVstMidiType;
    e.byteSize = VstInterface::kTailleEvenementMidi;
    e.deltaFrames =
        static_cast<VstInt32>(std::clamp<long>(trameDebut, 0, std::numeric_limits<VstInt32>::max()));
    e.midiData[0] = static_cast<char>(octet0);
    e.midiData[1] = static_cast<char>(octet1);
    e.midiData[2] = static_cast<char>(octet2);
    VstEvents liste{};
    liste.numEvents = 1;
    liste.events[0] = reinterpret_cast<VstEvent*>(&e);
    dispatch(0, effProcessEvents, 0, 0, &liste, 0.0f);
}

OSStatus WrapperAu::HandleNoteOn(UInt8 canal, UInt8 note, UInt8 velocite, UInt32 trameDebut)
{
    EnvoieMidi(static_cast<UInt8>(kStatutNoteOn + (canal & kMasqueCanal)), note & kMasqueDonnee,
               velocite & kMasqueDonnee, trameDebut);
    return noErr;
}

OSStatus WrapperAu::HandleNoteOff(UInt8 canal, UInt8 note, UInt8, UInt32 trameDebut)
{
    EnvoieMidi(static_cast<UInt8>(kStatutNoteOff + (canal & kMasqueCanal)), note & kMasqueDonnee, 0,
               trameDebut);
    return noErr;
}

OSStatus WrapperAu::HandleNonNoteEvent(UInt8 statut, UInt8 canal, UInt8 donnee1, UInt8 donnee2,
                                       UInt32 trameDebut)
{
    EnvoieMidi(static_cast<UInt8>(statut + canal), donnee1 & kMasqueDonnee, donnee2 & kMasqueDonnee,
               trameDebut);
    return noErr;
}

OSStatus WrapperAu::HandleMidiEvent(UInt8 statut, UInt8 canal, UInt8 donnee1, UInt8 donnee2, long trameDebut)
{
    EnvoieMidi(static_cast<UInt8>(statut + canal), donnee1 & kMasqueDonnee, donnee2 & kMasqueDonnee,
               trameDebut);
    return noErr;
}

OSStatus WrapperAu::StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID groupe, NoteInstanceID* note,
                              UInt32 decalage, const MusicDeviceNoteParams& parametres)
{
    const UInt8 hauteur = Donnee(parametres.mPitch);
    EnvoieMidi(static_cast<UInt8>(kStatutNoteOn + (groupe & kMasqueCanal)), hauteur,
               Donnee(parametres.mVelocity), decalage);
    // The pitch is the note's id, so that StopNote stops the note it started.
    if (note) *note = hauteur;
    return noErr;
}

OSStatus WrapperAu::StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID& note,
                              UInt32 decalage, const MusicDeviceNoteParams& parametres)
{
    const UInt8 hauteur = Donnee(parametres.mPitch);
    EnvoieMidi(kStatutNoteOn, hauteur, Donnee(parametres.mVelocity), decalage);
    note = hauteur;
    return noErr;
}

OSStatus WrapperAu::StopNote(MusicDeviceGroupID, NoteInstanceID note, UInt32 decalage)
{
    EnvoieMidi(kStatutNoteOff, static_cast<UInt8>(note & kMasqueDonnee), 0, decalage);
    return noErr;
}
