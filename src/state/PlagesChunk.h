// The range that the chunk loader accepts for each float of a program record, and whether a value
// outside it counts against the chunk. Values stored through the parameter interface are kept inside
// these ranges so that the instrument's own chunk always loads again.
#pragma once

#include <span>

struct stPlageChunk
{
    int Debut;
    int Fin; // inclusive record floats
    float Min;
    float Max;
    bool Compte; // a value outside the range rejects the chunk
};

class CPlagesChunk
{
public:
    // Every checked record float, in ascending order, without overlaps.
    static std::span<const stPlageChunk> Plages();
    // The range of one record float; null for a float the loader does not check.
    static const stPlageChunk* Plage(int flottant);
    // A finite value forced into the range of its record float. Floats that the loader does not
    // check, or sets itself, take the normalised range 0..1.
    static float DansPlage(int flottant, float valeur);
};
