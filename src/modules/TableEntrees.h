#pragma once
// CTableEntrees<N>: the connection table of one module input, with N slots and at most N - 1 live
// connections. Every module builds its inputs from it, so the append, removal and amount rules are the
// same everywhere:
//  - Connection appends at the live count; when the count would reach N the entry lands in the last slot,
//    beyond the count (never processed), and the call returns 1;
//  - Deconnection removes every live entry of an id and keeps the order of the others;
//  - InitAmount sets the target amount of every slot (live or not) whose id matches.
// Empty slots point at the owning module's null record, so a slot never holds a null source.

#include "modules/EchangeAudio.h"

#include <cmath>

// Result of Connection / ConnectionEntree.
inline constexpr int kConnectionFaite = 0;
inline constexpr int kConnectionRefusee = 1;

// Threshold below which a gliding amount snaps to its target.
inline constexpr float kSeuilGlissementAmount = 0.0001f;

// Moves a connection's current amount one frame toward its target with the per-frame coefficient kTrame and
// returns the value the frame uses.
inline float GlisseAmount(stEntree& entree, float kTrame)
{
    if (std::fabs(entree.amountCourant - entree.amount) > kSeuilGlissementAmount)
        entree.amountCourant += kTrame * (entree.amount - entree.amountCourant);
    else
        entree.amountCourant = entree.amount;
    return entree.amountCourant;
}

template <int N> class CTableEntrees
{
    static_assert(N >= 2, "an input table needs at least two slots");

public:
    static constexpr int kNbrSlots = N;

    // Empties every slot (each pointing at the module's null record) and sets the live count to 0.
    void Vider(stEchangeAudio* nul)
    {
        for (auto& slot : slots)
            slot = stEntree{-1, nul, 0.0f, 0.0f, 0, 0};
        nbr = 0;
    }

    // The append rule on an already built entry.
    int Connection(const stEntree& entree)
    {
        slots[nbr] = entree;
        ++nbr;
        if (nbr >= N)
        {
            nbr = N - 1;
            return kConnectionRefusee;
        }
        return kConnectionFaite;
    }

    // ConnectionEntree of a float input: builds { id, source, 0, 0, mode1, mode2 } and appends it. A null
    // source, or a sync record (type 4, which only the oscillator's sync input takes), is refused without
    // touching the table.
    int Connecter(stEchangeAudio* source, int id, int mode1, int mode2)
    {
        if (source == nullptr || source->type != kTypeFlottant) return kConnectionRefusee;
        return Connection(stEntree{id, source, 0.0f, 0.0f, mode1, mode2});
    }

    // ConnectionTrigg: a trigger input's entry carries amount 0 and modes 0.
    int ConnecterTrigg(stEchangeAudio* source, int id) { return Connecter(source, id, 0, 0); }

    // Removes every live connection of the id, moving the later slots down.
    void Deconnection(int id)
    {
        int k = 0;
        while (k < nbr)
        {
            if (slots[k].id == id)
            {
                for (int j = k; j + 1 < N; ++j)
                    slots[j] = slots[j + 1];
                --nbr;
            }
            else
                ++k;
        }
    }

    // Sets the target amount of every slot whose id matches, live or not; amountCourant is left alone.
    void InitAmount(float amount, int id)
    {
        for (auto& slot : slots)
            if (slot.id == id) slot.amount = amount;
    }

    // Actif(1): every live connection takes its target amount at once.
    void SnapAmounts()
    {
        for (int k = 0; k < nbr; ++k)
            slots[k].amountCourant = slots[k].amount;
    }

    // Sum of element 0 of every live source: what trigger and gate inputs read each frame. A sum that is
    // not finite counts as 0.
    float SommeElement0() const
    {
        float somme = 0.0f;
        for (int k = 0; k < nbr; ++k)
            if (const float* d = slots[k].source->donnees) somme += d[0];
        return std::isfinite(somme) ? somme : 0.0f;
    }

    // Sum of element 0 of every live source weighted by its target amount (what control-rate modulation
    // inputs read once per frame, whatever the source's cadence). Sources without a frame are skipped; a
    // sum that is not finite counts as 0.
    float SommeModulation() const
    {
        float somme = 0.0f;
        for (int k = 0; k < nbr; ++k)
            if (const float* d = slots[k].source->donnees) somme += d[0] * slots[k].amount;
        return std::isfinite(somme) ? somme : 0.0f;
    }

    int Nombre() const { return nbr; }
    bool Vide() const { return nbr == 0; }
    stEntree& operator[](int k) { return slots[k]; }
    const stEntree& operator[](int k) const { return slots[k]; }
    // Live connections, in table order.
    stEntree* begin() { return slots; }
    stEntree* end() { return slots + nbr; }
    const stEntree* begin() const { return slots; }
    const stEntree* end() const { return slots + nbr; }

private:
    // The live count first: a frame's check of an input and its first connection read one cache line.
    int nbr = 0;
    stEntree slots[N];
};
