#pragma once
// The two records every DSP module shares: an output frame (stEchangeAudio) and one connection of an
// input (stEntree). Modules are plain classes wired at run time: a producer owns its stEchangeAudio and
// hands out a pointer to it; each numbered input of a consumer keeps a table of stEntree pointing at
// producer records (see TableEntrees.h).

#include <cstdint>

// Values of stEchangeAudio::type.
inline constexpr int32_t kTypeFlottant = 3; // a frame of float values (audio or modulation)
inline constexpr int32_t kTypeSynchro = 4;  // a frame of integer sync events (oscillator sync output only)

// Values of stEchangeAudio::cadence.
inline constexpr int32_t kCadenceEchantillon = 1; // donnees holds one value per sample of the frame
inline constexpr int32_t kCadenceControle = 2;    // the whole frame's value is donnees[0]; the rest is stale

// Values of stEchangeAudio::polarite.
inline constexpr int32_t kPolariteNonPrecisee = 0;
inline constexpr int32_t kPolariteUnipolaire = 1; // 0..1
inline constexpr int32_t kPolariteBipolaire = 2;

// One output of a module, owned by the producing module and read by every input connected to it.
struct stEchangeAudio
{
    int32_t type = kTypeFlottant;
    int32_t cadence = kCadenceEchantillon;
    int32_t polarite = kPolariteNonPrecisee;
    // 1 while every sample of the per-sample frame holds the value of donnees[0]: a producer that knows it
    // says so, so that a reader may take the frame as that one value; 0 claims nothing.
    int32_t constante = 0;
    float* donnees = nullptr;           // frame buffer of a float record (owned by the producer)
    int32_t* donneesEntieres = nullptr; // frame of a sync record (type 4); null in float records
    // Three free fields that a producer may fill (the oscillator writes 1/frequency into valeurAux1 of its
    // sync record); nothing reads them. 1.0, 1.0, -1 by default.
    float valeurAux1 = 1.0f;
    float valeurAux2 = 1.0f;
    int32_t indexAux = -1;
    // A producer that keeps a word in which this record's bit is clear only while donnees[0] holds 0
    // points here at that word and bit, so that a reader asking only whether element 0 passes a positive
    // threshold may read the word, which several records share, instead of the frame; null claims
    // nothing.
    const uint32_t* annonce = nullptr;
    uint32_t bitAnnonce = 0;
};

// One connection of one module input, copied by value into the input's table.
struct stEntree
{
    int32_t id = -1; // routing number of the source + sub-index; -1 in an empty slot
    stEchangeAudio* source =
        nullptr;                // the source output's record (never owned); empty slots use the null record
    float amount = 0.0f;        // target amount, set by AmountConnectionEntree
    float amountCourant = 0.0f; // amount in use; glides toward amount where a module smooths amounts
    int32_t mode1 = 0;          // per-module option (VCA family: 1 maps v in 0..1 to 2v - 1)
    int32_t mode2 = 0;          // per-module option (CVca1: 1 makes the contribution additive)
};

// Value of a float source at sample i, honouring its cadence: a control-rate record is read at element 0.
inline float LireSource(const stEchangeAudio& source, int i)
{
    return source.cadence == kCadenceControle ? source.donnees[0] : source.donnees[i];
}

// True when the record carries one value for the whole frame.
inline bool EstControle(const stEchangeAudio& source)
{
    return source.cadence == kCadenceControle;
}
