#include "state/PlagesChunk.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr stPlageChunk sPlages[] = {
    {0, 28, 0, 1, true},
    {29, 29, 0, 1, true}, // NOISE_WHEEL, from chunks of version 2 and above
    {30, 80, 0, 1, true},
    {81, 81, 0, 10, true},
    {82, 98, 0, 1, true},
    {99, 100, 0, 30, true},
    {101, 104, 0, 50, true},
    {105, 110, 0, 1, true},
    {114, 124, 0, 1, true},
    {125, 125, 0, 30, false},
    {126, 131, 0, 1, true},
    {132, 133, 0, 10, true},
    {134, 134, 0, 30, false},
    {135, 135, 0, 1, true},
    {136, 136, 0, 10, true},
    {137, 137, 0, 100, true},
    {313, 321, 0, 1, true},
    {323, 323, 0, 1, true},
    {324, 325, 0, 30, true},
    {326, 326, 0, 30, false},
    {327, 328, 0, 1, true},
    {329, 329, 0, 30, true},
    {332, 332, 0, 1, false},
    {333, 333, 0, 1, true},
    {335, 3420, 0, 1, true},
    {3423, 3473, 0, 1, true},
    {3474, 7569, -1000, 1000, true},
    {7570, 7570, 0, 1, true},
    {7571, 7586, 0, 1024, true},
    {7587, 7588, 0, 30, true},
    {7603, 7638, 0, 1, true},
    {7639, 7642, 0, 4000, false},
    {7643, 11738, -1000, 1000, true},
    {11739, 11739, 0, 1, true},
    {11740, 11755, 0, 1024, true},
    {11756, 11756, 0, 1, true},
    {11757, 11759, 0, 100, true},
    {11772, 11772, 0, 30, false},
    {11773, 11776, 0, 1, true},
    {11777, 11777, 0, 30, true},
    {11778, 11778, 0, 1, true},
    {11779, 11779, 0, 1, true}, // ARP_GATE, from chunks of version 2 and above
    {11780, 11796, 0, 1, true},
    {11797, 11804, -1, 2, true},
    {11836, 11843, 0, 1, true},
    {11844, 11851, 0, 30, true},
};

constexpr bool Ordonnees()
{
    for (std::size_t i = 0; i < std::size(sPlages); ++i)
    {
        if (sPlages[i].Debut > sPlages[i].Fin) return false;
        if (i > 0 && sPlages[i].Debut <= sPlages[i - 1].Fin) return false;
    }
    return true;
}
static_assert(Ordonnees());
} // namespace

std::span<const stPlageChunk> CPlagesChunk::Plages()
{
    return sPlages;
}

const stPlageChunk* CPlagesChunk::Plage(int flottant)
{
    const auto* fin = std::end(sPlages);
    const auto* p = std::upper_bound(std::begin(sPlages), fin, flottant,
                                     [](int f, const stPlageChunk& e) { return f < e.Debut; });
    if (p == std::begin(sPlages)) return nullptr;
    --p;
    return flottant <= p->Fin ? p : nullptr;
}

float CPlagesChunk::Borne(int flottant, float valeur)
{
    const stPlageChunk* p = Plage(flottant);
    const float min = p != nullptr ? p->Min : 0.0f;
    const float max = p != nullptr ? p->Max : 1.0f;
    return std::clamp(valeur, min, max);
}
