// Loading a chunk that comes from outside into the state zone: the version decides the layout
// (2.0 or the older 1.0), every value is copied through a range check in the chunk's byte order, a
// chunk whose version makes sense in neither byte order is refused, and one whose counted values or
// texts fail the checks comes back with a status below 1. Nothing is ever read beyond the chunk.
#pragma once

#include "state/ZoneChunk.h"

#include <cstddef>

struct stPlageChunk;

class CChunk
{
public:
    static constexpr int kErreurVersion = -10000;
    static constexpr std::size_t kTailleLayout2 = sizeof(ZoneChunk_2_0);
    static constexpr std::size_t kTailleLayout1 = 30104;
    static constexpr std::size_t kTailleMemoire1 = 15000; // one program record of layout 1.0
    // Saved in the last 8 reserved bytes (which loaders carry through): the envelope-2 time factor and
    // key tracking of this chunk are its own, not copies of envelope 1's.
    static constexpr std::size_t kOctetMarqueEnveloppes = 98232;
    static constexpr unsigned char kMarqueEnveloppes[8] = {'E', 'N', 'V', '2', 'S', 'E', 'P', 1};
    static constexpr int kTailleMarque = 8;

    // Loader state of the last load.
    int InversionOctets = 0;
    int FormatChunk2 = 1;
    float VersionCopie = 2.0f;
    float MarqueVersion3 = 0.0f;
    bool EnveloppesSeparees = false; // the chunk carries the envelope marker

    // Steps of a load after the zone was reset: the version, the layout decision, the copy in native
    // byte order and, when the version is not recognised, once more byte-reversed. Returns the status
    // (accepted when 1 or more), or kErreurVersion when neither byte order gives a known version.
    int Charge(ZoneChunk_2_0& zone, const void* source, std::size_t taille);

    // The copies; `source` holds `taille` bytes. A chunk shorter than its layout gives status 0.
    int CopieChunk(int genre, int version, ZoneChunk_2_0& destination, const unsigned char* source,
                   std::size_t taille);
    int Copie1N_1N(ZoneChunk_2_0& destination, const unsigned char* source);
    int Copie1_1N(ZoneChunk_2_0& destination, const unsigned char* source);
    int Copie3N_3N(ZoneChunk_2_0&, const unsigned char*) { return 1; }
    int Copie3_3N(ZoneChunk_2_0&, const unsigned char*) { return 1; }
    void CopieMem1N_1N(ZoneChunk_2_0& destination, const unsigned char* source, int memoire, int* status);
    void CopieMem1_1N(ZoneChunk_2_0& destination, const unsigned char* source, int memoire, int* status);
    void CopieMem3N_3N(ZoneChunk_2_0&, const unsigned char*, int, int*) {}
    void CopieMem3_3N(ZoneChunk_2_0&, const unsigned char*, int, int*) {}

    // Checked copies. A value outside [min, max] (NaN included) becomes the nearest bound (NaN the
    // minimum) and, when `compte` is 1, lowers the status by 1.
    float CopieVerifFloat(float valeur, int* status, float min, float max, int compte) const;
    int CopieVerifInt(int valeur, int* status, int min, int max, int compte) const;
    // A text of `longueur` bytes at most, NUL included, made only of accepted characters; otherwise
    // the destination receives "error" and the status falls to 0.
    char* CopieVerifChaine(char* destination, const char* source, int* status, unsigned longueur) const;

    float EndianSwapFloat(float valeur) const;
    int EndianSwapInt(int valeur) const;

    // Writes the envelope marker into the zone's reserved bytes.
    static void MarqueEnveloppes(ZoneChunk_2_0& zone);

    // The version as the loader reads it from four bytes: the float plus 1e-6. False when it is no
    // finite number in [1, 4), so that it never reaches an integer conversion.
    static bool LitVersion(const unsigned char* octets, bool inverse, float* version);

private:
    void DecideLayout(float version);
    float LitFloat(const unsigned char* source, std::size_t octet) const;
    int LitInt(const unsigned char* source, std::size_t octet) const;
    void CopiePlage(float* destination, const unsigned char* source, std::size_t baseSource,
                    const stPlageChunk& plage, int decalageSource, int* status) const;
    void CopieInfoPreset(InfoPreset& destination, const unsigned char* source, std::size_t base,
                         int* status) const;
    void CopieEnveloppe2(float* r) const;
};
