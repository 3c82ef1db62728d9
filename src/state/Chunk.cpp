#include "state/Chunk.h"

#include "state/AccesFlottant.h"
#include "state/CaracteresTexte.h"
#include "state/IndexParametres.h"
#include "state/PlagesChunk.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// Zone floats of the header as layout 2.0 stores them.
constexpr int kTriPresetSousGroupe = 24543;
constexpr int kTriPresetGroupe = 24544;
constexpr int kTriPatternSousGroupe = 24545;
// The same in layout 1.0.
constexpr int kSelecteur1 = 7501;
constexpr int kTriPresetSousGroupe1 = 7511;
constexpr int kTriPresetGroupe1 = 7512;
constexpr std::size_t kReserve1 = 30056;
constexpr float kTriTous = kTRI_TOUS;

std::uint32_t Inverse(std::uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}
} // namespace

bool CChunk::LitVersion(const unsigned char* octets, bool inverse, float* version)
{
    std::uint32_t bits;
    std::memcpy(&bits, octets, 4);
    if (inverse) bits = Inverse(bits);
    const float v = static_cast<float>(static_cast<double>(std::bit_cast<float>(bits)) + 1e-6);
    *version = v;
    return std::isfinite(v) && v >= 1.0f && v < 4.0f;
}

void CChunk::DecideLayout(float version)
{
    const double v = version;
    if (v < 3.0)
    {
        MarqueVersion3 = 0.0f;
        FormatChunk2 = v >= 2.55 ? 1 : 0;
    }
    else
    {
        MarqueVersion3 = 1.0f;
        FormatChunk2 = v >= 3.05 ? 1 : 0;
    }
}

int CChunk::Charge(ZoneChunk_2_0& zone, const void* source, std::size_t taille)
{
    if (source == nullptr || taille < 4) return kErreurVersion;
    const auto* octets = static_cast<const unsigned char*>(source);
    EnveloppesSeparees = false;
    int status = kErreurVersion;
    for (int inverse = 0; inverse < 2 && status == kErreurVersion; ++inverse)
    {
        InversionOctets = inverse;
        float v = 0.0f;
        // A version that is no number in [1, 4) goes to the copier as 0, which refuses it.
        const int entier = LitVersion(octets, inverse != 0, &v) ? static_cast<int>(v) : 0;
        if (entier != 0) DecideLayout(v);
        status = CopieChunk(2, entier, zone, octets, taille);
    }
    return status;
}

int CChunk::CopieChunk(int genre, int version, ZoneChunk_2_0& destination, const unsigned char* source,
                       std::size_t taille)
{
    if (version < 1 || version > 3 || genre < 1 || genre > 3) return kErreurVersion;
    VersionCopie = version == 1 ? 1.0f : 2.0f;
    // A chunk shorter than its layout is refused before anything of it is read.
    if (taille < (FormatChunk2 != 0 ? kTailleLayout2 : kTailleLayout1)) return 0;
    int status = FormatChunk2 != 0 ? Copie1N_1N(destination, source) : Copie1_1N(destination, source);
    if (genre == 3)
        status += FormatChunk2 != 0 ? Copie3N_3N(destination, source) : Copie3_3N(destination, source);
    return status;
}

int CChunk::Copie1N_1N(ZoneChunk_2_0& destination, const unsigned char* source)
{
    int status = 1;
    EcrireFlottant(destination.TriPresetSousGroupe,
                   CopieVerifFloat(LitFloat(source, 4 * kTriPresetSousGroupe), &status, 0, 30, 1));
    EcrireFlottant(destination.TriPresetGroupe,
                   CopieVerifFloat(LitFloat(source, 4 * kTriPresetGroupe), &status, 0, 30, 1));
    EcrireFlottant(destination.SelecteurAB,
                   CopieVerifFloat(LitFloat(source, 4 * FlottantZone::SelecteurAB), &status, 0, 1, 1));
    EcrireFlottant(destination.TriPatternSousGroupe,
                   CopieVerifFloat(LitFloat(source, 4 * kTriPatternSousGroupe), &status, 0, 30, 1));
    EcrireFlottant(destination.TriPatternGroupe, kTriTous);
    EnveloppesSeparees = std::memcmp(source + kOctetMarqueEnveloppes, kMarqueEnveloppes, kTailleMarque) == 0;
    CopieMem1N_1N(destination, source, 0, &status);
    CopieMem1N_1N(destination, source, 1, &status);
    std::memcpy(destination.Reserve98192, source + offsetof(ZoneChunk_2_0, Reserve98192),
                sizeof destination.Reserve98192);
    return status;
}

int CChunk::Copie1_1N(ZoneChunk_2_0& destination, const unsigned char* source)
{
    int status = 1;
    EcrireFlottant(destination.TriPresetSousGroupe,
                   CopieVerifFloat(LitFloat(source, 4 * kTriPresetSousGroupe1), &status, 0, 30, 1));
    EcrireFlottant(destination.TriPresetGroupe,
                   CopieVerifFloat(LitFloat(source, 4 * kTriPresetGroupe1), &status, 0, 30, 1));
    EcrireFlottant(destination.SelecteurAB,
                   CopieVerifFloat(LitFloat(source, 4 * kSelecteur1), &status, 0, 1, 1));
    EcrireFlottant(destination.TriPatternSousGroupe, kTriTous);
    EcrireFlottant(destination.TriPatternGroupe, kTriTous);
    CopieMem1_1N(destination, source, 0, &status);
    CopieMem1_1N(destination, source, 1, &status);
    std::memcpy(destination.Reserve98192, source + kReserve1, sizeof destination.Reserve98192);
    return status;
}

float CChunk::CopieVerifFloat(float valeur, int* status, float min, float max, int compte) const
{
    const float v = EndianSwapFloat(valeur);
    if (std::isnan(v) || min > v)
    {
        if (compte == 1) --*status;
        return min;
    }
    if (v > max)
    {
        if (compte == 1) --*status;
        return max;
    }
    return v;
}

int CChunk::CopieVerifInt(int valeur, int* status, int min, int max, int compte) const
{
    const int v = EndianSwapInt(valeur);
    if (v < min)
    {
        if (compte == 1) --*status;
        return min;
    }
    if (v > max)
    {
        int r = v;
        if (max > 0)
        {
            r = max;
            if (compte == 1) --*status;
        }
        return r > 100000 ? min : r;
    }
    return v;
}

char* CChunk::CopieVerifChaine(char* destination, const char* source, int* status, unsigned longueur) const
{
    unsigned n = 0;
    bool bon = true;
    while (n < longueur && source[n] != 0)
    {
        if (!CaractereTexteAccepte(static_cast<unsigned char>(source[n]))) bon = false;
        ++n;
    }
    if (n >= longueur) bon = false;
    if (!bon)
    {
        *status = 0;
        std::strcpy(destination, "error");
        return destination;
    }
    std::memcpy(destination, source, n);
    destination[n] = 0;
    return destination;
}

float CChunk::EndianSwapFloat(float valeur) const
{
    if (InversionOctets == 0) return valeur;
    return std::bit_cast<float>(Inverse(std::bit_cast<std::uint32_t>(valeur)));
}

int CChunk::EndianSwapInt(int valeur) const
{
    if (InversionOctets == 0) return valeur;
    return static_cast<int>(Inverse(static_cast<std::uint32_t>(valeur)));
}

void CChunk::MarqueEnveloppes(ZoneChunk_2_0& zone)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&zone) + kOctetMarqueEnveloppes, kMarqueEnveloppes,
                kTailleMarque);
}

float CChunk::LitFloat(const unsigned char* source, std::size_t octet) const
{
    float v;
    std::memcpy(&v, source + octet, sizeof v);
    return v; // in the chunk's byte order; the checks turn it round
}

int CChunk::LitInt(const unsigned char* source, std::size_t octet) const
{
    int v;
    std::memcpy(&v, source + octet, sizeof v);
    return v;
}

void CChunk::CopiePlage(float* destination, const unsigned char* source, std::size_t baseSource,
                        const stPlageChunk& plage, int decalageSource, int* status) const
{
    for (int n = plage.Debut; n <= plage.Fin; ++n)
    {
        const float brut = LitFloat(source, baseSource + 4 * static_cast<std::size_t>(n + decalageSource));
        EcrireFlottant(destination[n],
                       CopieVerifFloat(brut, status, plage.Min, plage.Max, plage.Compte ? 1 : 0));
    }
}

void CChunk::CopieEnveloppe2(float* r) const
{
    // Chunks of layouts before 3 held one time factor and key tracking for both envelopes.
    if (MarqueVersion3 != 0.0f || EnveloppesSeparees) return;
    EcrireFlottant(r[FlottantProgramme::Adsr2TimeFactor], LireFlottant(r[FlottantProgramme::AdsrTimeFactor]));
    EcrireFlottant(r[FlottantProgramme::Adsr2KeyTrack], LireFlottant(r[FlottantProgramme::AdsrKeyTrack]));
}
