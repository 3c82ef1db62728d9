// Updates for the editor's widgets that arrive on a thread other than the editor's (host automation on
// the host's thread, MIDI learn on the audio thread), kept until the editor's next idle delivers them on
// its own thread.
//
// One slot per index, holding the last value sent: a newer value replaces an older one not yet
// delivered, which is all a widget needs. Fixed size, lock-free, no allocation: safe from the audio
// thread, with any number of senders. An index outside 0 .. kNbrIndex - 1 is not kept and is counted.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

class CFileMisesAJour
{
public:
    static constexpr int kNbrIndex = 1024;

    bool Envoie(int index, float valeur)
    {
        if (index < 0 || index >= kNbrIndex)
        {
            perdus.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        valeurs[index].store(std::bit_cast<uint32_t>(valeur), std::memory_order_relaxed);
        enAttente[index].store(1, std::memory_order_release);
        return true;
    }

    // Calls livre(index, value) for every index with a value waiting, by ascending index, on the caller's
    // thread. A value sent during the pass is delivered now or at the next pass, never lost.
    template <typename Livraison> void Delivre(Livraison&& livre)
    {
        for (int i = 0; i < kNbrIndex; ++i)
            if (enAttente[i].load(std::memory_order_relaxed) &&
                enAttente[i].exchange(0, std::memory_order_acquire))
                livre(i, std::bit_cast<float>(valeurs[i].load(std::memory_order_relaxed)));
    }

    int Perdus() const { return perdus.load(std::memory_order_relaxed); }

private:
    std::array<std::atomic<uint32_t>, kNbrIndex> valeurs{};
    std::array<std::atomic<uint8_t>, kNbrIndex> enAttente{};
    std::atomic<int> perdus{0};
};
