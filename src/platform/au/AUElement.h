// One element (bus) of an Audio Unit scope: its stream format, the base's store of parameter values and,
// for an output, the buffer list of the render call in progress.
#pragma once

#include "platform/au/CoreAudioTypes.h"

#include <map>

class AUElement
{
public:
    AUElement();

    const AudioStreamBasicDescription& GetStreamFormat() const { return mFormat; }
    void SetStreamFormat(const AudioStreamBasicDescription& format) { mFormat = format; }
    UInt32 GetNumberOfChannels() const { return mFormat.mChannelsPerFrame; }

    // The base's own parameter values; a parameter exists once it has been set.
    bool GetParameter(AudioUnitParameterID id, AudioUnitParameterValue& valeur) const;
    void SetParameter(AudioUnitParameterID id, AudioUnitParameterValue valeur) { mParametres[id] = valeur; }
    const std::map<AudioUnitParameterID, AudioUnitParameterValue>& Parametres() const { return mParametres; }

    // The host's buffers during a render call, null outside one.
    AudioBufferList* GetBufferList() const { return mListe; }
    void SetBufferList(AudioBufferList* liste) { mListe = liste; }

    // A stream format this layer renders: linear PCM of 32-bit floats, 1 to 64 channels, packed, at a finite
    // positive rate.
    static bool FormatValide(const AudioStreamBasicDescription& format);
    static AudioStreamBasicDescription FormatFlottant(Float64 frequence, UInt32 canaux, bool entrelace);

private:
    AudioStreamBasicDescription mFormat;
    std::map<AudioUnitParameterID, AudioUnitParameterValue> mParametres;
    AudioBufferList* mListe = nullptr;
};
