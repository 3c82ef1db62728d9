// Feeds arbitrary VstEvents lists to processEvents and renders blocks of arbitrary sizes after each.
// Input: records of 8 bytes: event type selector, delta (2 bytes), three MIDI bytes, block size (2 bytes).
#include "PluginFuzz.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    CTeskVd* plugin = PluginFuzz();
    const std::size_t nombre = taille / 8;
    std::vector<VstMidiEvent> midi(nombre);
    std::vector<unsigned char> bloc(sizeof(VstEvents) + sizeof(VstEvent*) * (nombre + 1));
    auto* liste = reinterpret_cast<VstEvents*>(bloc.data());
    liste->numEvents = static_cast<VstInt32>(nombre);
    int tailleBloc = 64;
    for (std::size_t i = 0; i < nombre; ++i)
    {
        const std::uint8_t* r = donnees + 8 * i;
        VstMidiEvent& e = midi[i];
        e = VstMidiEvent{};
        e.type = (r[0] & 0x0F) == 0 ? kVstSysExType : ((r[0] & 0x0F) == 1 ? 0 : kVstMidiType);
        e.byteSize = r[0] >> 4;
        e.deltaFrames = static_cast<std::int16_t>(r[1] | (r[2] << 8));
        e.midiData[0] = static_cast<char>(r[3]);
        e.midiData[1] = static_cast<char>(r[4]);
        e.midiData[2] = static_cast<char>(r[5]);
        EvenementsDeListe(liste)[i] = (r[0] & 0xF0) == 0xF0 ? nullptr : reinterpret_cast<VstEvent*>(&e);
        tailleBloc = (r[6] | (r[7] << 8)) % 2049;
    }
    plugin->processEvents(liste);
    static float gauche[2048], droite[2048];
    float* sorties[2] = {gauche, droite};
    plugin->processReplacing(nullptr, sorties, tailleBloc);
    plugin->TimerIdle().TickManuel();
    return 0;
}
