#include "platform/au/AUElement.h"

#include <cmath>

namespace
{
constexpr Float64 kFrequenceDefaut = 44100.0;
constexpr UInt32 kCanauxDefaut = 2;
constexpr UInt32 kCanauxMax = 64;
constexpr UInt32 kOctetsFlottant = 4;
constexpr UInt32 kBitsFlottant = 32;
} // namespace

AUElement::AUElement() : mFormat(FormatFlottant(kFrequenceDefaut, kCanauxDefaut, false)) {}

bool AUElement::GetParameter(AudioUnitParameterID id, AudioUnitParameterValue& valeur) const
{
    const auto p = mParametres.find(id);
    if (p == mParametres.end()) return false;
    valeur = p->second;
    return true;
}

AudioStreamBasicDescription AUElement::FormatFlottant(Float64 frequence, UInt32 canaux, bool entrelace)
{
    AudioStreamBasicDescription f{};
    f.mSampleRate = frequence;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked |
                     (entrelace ? 0u : static_cast<UInt32>(kAudioFormatFlagIsNonInterleaved));
    f.mBytesPerFrame = entrelace ? kOctetsFlottant * canaux : kOctetsFlottant;
    f.mBytesPerPacket = f.mBytesPerFrame;
    f.mFramesPerPacket = 1;
    f.mChannelsPerFrame = canaux;
    f.mBitsPerChannel = kBitsFlottant;
    return f;
}

bool AUElement::FormatValide(const AudioStreamBasicDescription& f)
{
    if (f.mFormatID != kAudioFormatLinearPCM || !(f.mFormatFlags & kAudioFormatFlagIsFloat) ||
        f.mBitsPerChannel != kBitsFlottant || f.mChannelsPerFrame == 0 || f.mChannelsPerFrame > kCanauxMax ||
        f.mFramesPerPacket != 1 || !std::isfinite(f.mSampleRate) || f.mSampleRate <= 0.0)
        return false;
    const bool entrelace = !(f.mFormatFlags & kAudioFormatFlagIsNonInterleaved);
    const UInt32 octets = entrelace ? kOctetsFlottant * f.mChannelsPerFrame : kOctetsFlottant;
    return f.mBytesPerFrame == octets && f.mBytesPerPacket == octets;
}
