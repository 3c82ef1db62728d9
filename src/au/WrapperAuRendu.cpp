#include "au/WrapperAu.h"

#include <algorithm>

namespace
{
constexpr UInt32 kCanauxEntrelaces = 2;
constexpr UInt32 kOctetsEchantillon = sizeof(float);
} // namespace

OSStatus WrapperAu::Render(AudioUnitRenderActionFlags& drapeaux, const AudioTimeStamp&, UInt32 trames)
{
    AudioBufferList* liste = Output(0)->GetBufferList();
    if (!liste) return kAudioUnitErr_FormatNotSupported;
    if (liste->mNumberBuffers == 1)
    {
        AudioBuffer& tampon = liste->mBuffers[0];
        if (tampon.mNumberChannels != kCanauxEntrelaces || !tampon.mData ||
            tampon.mDataByteSize / (kCanauxEntrelaces * kOctetsEchantillon) < trames)
            return kAudioUnitErr_FormatNotSupported;
        float* ecriture = static_cast<float*>(tampon.mData);
        float* sorties[2] = {mRenderLeft, mRenderRight};
        for (UInt32 reste = trames; reste > 0;)
        {
            const int n = static_cast<int>(std::min<UInt32>(reste, kTailleRendu));
            if (mVstInterface) mVstInterface->processReplacing(nullptr, nullptr, sorties, n);
            for (int i = 0; i < n; ++i)
            {
                ecriture[2 * i] = mRenderLeft[i];
                ecriture[2 * i + 1] = mRenderRight[i];
            }
            ecriture += 2 * n;
            reste -= static_cast<UInt32>(n);
        }
    }
    else if (liste->mNumberBuffers == 2)
    {
        AudioBuffer* tampons = liste->mBuffers;
        for (int c = 0; c < 2; ++c)
            if (!tampons[c].mData || tampons[c].mDataByteSize / kOctetsEchantillon < trames)
                return kAudioUnitErr_FormatNotSupported;
        float* sorties[2] = {static_cast<float*>(tampons[0].mData), static_cast<float*>(tampons[1].mData)};
        if (mVstInterface)
            mVstInterface->processReplacing(nullptr, nullptr, sorties, static_cast<int>(trames));
    }
    else
        return kAudioUnitErr_FormatNotSupported;
    drapeaux &= ~static_cast<AudioUnitRenderActionFlags>(kAudioUnitRenderAction_OutputIsSilence);
    return noErr;
}
