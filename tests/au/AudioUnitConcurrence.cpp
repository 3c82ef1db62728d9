// Rendering on one thread while another sets parameters and plays MIDI and a third saves the state: the
// wrapper adds no lock, and nothing it shares between those threads may race (run under ThreadSanitizer).
#include "AuFixture.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using AudioUnitConcurrence = AuFixture;
constexpr int kBlocs = 300;
constexpr UInt32 kTrames = 256;
constexpr int kParametres = 29;
} // namespace

TEST_F(AudioUnitConcurrence, RenderParametersMidiAndStateSavesAtOnce)
{
    InstalleVst(MORVEX_PLUGIN_PATH);
    AudioUnit u = Prepare(true);
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(Liste(u).size(), static_cast<size_t>(kParametres));
    std::atomic<bool> fini{false};
    std::atomic<int> erreurs{0};
    std::atomic<bool> nonFini{false};

    std::thread rendu(
        [&]
        {
            stSonAu s;
            for (int b = 0; b < kBlocs; ++b)
            {
                if (RendUneFois(u, true, kTrames, s) != noErr) ++erreurs;
                for (float x : s.g)
                    if (!std::isfinite(x)) nonFini = true;
            }
            fini = true;
        });
    std::thread controle(
        [&]
        {
            for (int k = 0; !fini; ++k)
            {
                const auto id = static_cast<AudioUnitParameterID>(k % kParametres);
                if (AudioUnitSetParameter(u, id, kAudioUnitScope_Global, 0, static_cast<float>(k % 7) / 7.0f,
                                          0) != noErr)
                    ++erreurs;
                AudioUnitParameterValue v = 0.0f;
                if (AudioUnitGetParameter(u, id, kAudioUnitScope_Global, 0, &v) != noErr) ++erreurs;
                const UInt32 note = 48 + static_cast<UInt32>(k % 24);
                MusicDeviceMIDIEvent(u, 0x90, note, 100, static_cast<UInt32>(k % kTrames));
                MusicDeviceMIDIEvent(u, 0x80, note, 0, 0);
                std::this_thread::yield();
            }
        });
    std::thread etat(
        [&]
        {
            while (!fini)
            {
                OSStatus r = noErr;
                CFDictionaryRef d = Sauve(u, &r);
                if (r != noErr || !d) ++erreurs;
                CFRelease(d);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    rendu.join();
    controle.join();
    etat.join();
    EXPECT_EQ(erreurs.load(), 0);
    EXPECT_FALSE(nonFini.load());
}
