// Program memories of a layout-2.0 chunk into the zone, value by value.
#include "state/Chunk.h"

#include "state/AccesFlottant.h"
#include "state/PlagesChunk.h"
#include "state/ProgrammesDefaut.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int kNoiseWheel = 29;
constexpr int kArpGate = 11779;
constexpr float kMaxPointsLus = 128.0f; // a trajectory holds 128 points

std::size_t BaseMemoire2(int memoire)
{
    return offsetof(ZoneChunk_2_0, Programmes) +
           sizeof(ParamProgramme_2_0) * static_cast<std::size_t>(memoire);
}

bool EstNombrePoints(int n)
{
    return (n >= FlottantProgramme::NbrPointsSpace && n < FlottantProgramme::NbrPointsSpace + 16) ||
           (n >= FlottantProgramme::NbrPointsModul && n < FlottantProgramme::NbrPointsModul + 16);
}
} // namespace

void CChunk::CopieInfoPreset(InfoPreset& d, const unsigned char* source, std::size_t base, int* status) const
{
    const auto texte = [&](std::size_t champ)
    { return reinterpret_cast<const char*>(source + base + champ); };
    CopieVerifChaine(d.DateCreation, texte(offsetof(InfoPreset, DateCreation)), status,
                     sizeof d.DateCreation);
    CopieVerifChaine(d.DateModification, texte(offsetof(InfoPreset, DateModification)), status,
                     sizeof d.DateModification);
    CopieVerifChaine(d.Nom, texte(offsetof(InfoPreset, Nom)), status, sizeof d.Nom);
    CopieVerifChaine(d.Banque, texte(offsetof(InfoPreset, Banque)), status, sizeof d.Banque);
    CopieVerifChaine(d.Auteur, texte(offsetof(InfoPreset, Auteur)), status, sizeof d.Auteur);
    CopieVerifChaine(d.Projet, texte(offsetof(InfoPreset, Projet)), status, sizeof d.Projet);
    CopieVerifChaine(d.Genre, texte(offsetof(InfoPreset, Genre)), status, sizeof d.Genre);
    CopieVerifChaine(d.Type, texte(offsetof(InfoPreset, Type)), status, sizeof d.Type);
    CopieVerifChaine(d.Feeling, texte(offsetof(InfoPreset, Feeling)), status, sizeof d.Feeling);
    const auto entier = [&](std::size_t champ) { return LitInt(source, base + champ); };
    d.Numero = CopieVerifInt(entier(offsetof(InfoPreset, Numero)), status, 0, -1, 0);
    // Factory kinds 0-4 and the favourite marks -1, 0, 1 all occur in presets; identifiers are large
    // positive numbers. None of them may make a project unloadable.
    d.Usine = CopieVerifInt(entier(offsetof(InfoPreset, Usine)), status, 0, 4, 0);
    d.Favori = CopieVerifInt(entier(offsetof(InfoPreset, Favori)), status, -1, 1, 0);
    d.Identificateur = CopieVerifInt(entier(offsetof(InfoPreset, Identificateur)), status, -1, INT_MAX, 0);
    d.NbrSampleTotal = -1;
    d.Stereo = 1;
    d.FreqEch = -1;
    d.Pitch = CProgrammesDefaut::PitchReference;
    d.FavorisSeuls = CopieVerifInt(entier(offsetof(InfoPreset, FavorisSeuls)), status, -1, -1, 0);
    d.CacheNonAimes = CopieVerifInt(entier(offsetof(InfoPreset, CacheNonAimes)), status, -1, -1, 0);
    d.CacheUsine = CopieVerifInt(entier(offsetof(InfoPreset, CacheUsine)), status, -1, -1, 0);
}

void CChunk::CopieMem1N_1N(ZoneChunk_2_0& destination, const unsigned char* source, int memoire, int* status)
{
    ParamProgramme_2_0& p = destination.Programmes[memoire];
    float* r = p.Valeurs;
    const std::size_t base = BaseMemoire2(memoire);
    for (const stPlageChunk& plage : CPlagesChunk::Plages())
    {
        if (VersionCopie < 2.0f && plage.Debut == kNoiseWheel)
        {
            EcrireFlottant(r[kNoiseWheel], 0.0f); // layouts of version 1 had no noise wheel
            continue;
        }
        if (VersionCopie < 2.0f && plage.Debut == kArpGate)
        {
            EcrireFlottant(r[kArpGate], 1.0f);
            continue;
        }
        CopiePlage(r, source, base, plage, 0, status);
    }
    // A count up to 1024 passes the check, but whatever reads a trajectory reads 128 points at most.
    for (int n = 0; n < FlottantProgramme::NombreFlottants; ++n)
        if (EstNombrePoints(n)) EcrireFlottant(r[n], std::min(LireFlottant(r[n]), kMaxPointsLus));
    CopieEnveloppe2(r);
    EcrireFlottant(r[FlottantProgramme::PitchBend], 0.5f);
    EcrireFlottant(r[FlottantProgramme::SequencerRec], 0.0f);

    const auto entier = [&](std::size_t champ) { return LitInt(source, base + champ); };
    p.PresetEdite = CopieVerifInt(entier(offsetof(ParamProgramme_2_0, PresetEdite)), status, 0, 1, 1);
    p.PresetEditeAffiche =
        CopieVerifInt(entier(offsetof(ParamProgramme_2_0, PresetEditeAffiche)), status, 0, 1, 1);
    p.PatternEdite = CopieVerifInt(entier(offsetof(ParamProgramme_2_0, PatternEdite)), status, 0, 1, 1);
    p.PatternEditeAffiche =
        CopieVerifInt(entier(offsetof(ParamProgramme_2_0, PatternEditeAffiche)), status, 0, 1, 1);
    p.NumPresetSequencer =
        CopieVerifInt(entier(offsetof(ParamProgramme_2_0, NumPresetSequencer)), status, 0, -1, 0);
    CopieVerifChaine(
        p.NomProgramme,
        reinterpret_cast<const char*>(source + base + offsetof(ParamProgramme_2_0, NomProgramme)), status,
        sizeof p.NomProgramme);
    CopieVerifChaine(
        p.SequenceAccord,
        reinterpret_cast<const char*>(source + base + offsetof(ParamProgramme_2_0, SequenceAccord)), status,
        sizeof p.SequenceAccord);
    CopieInfoPreset(p.InfoPresetCourant, source, base + offsetof(ParamProgramme_2_0, InfoPresetCourant),
                    status);
    CopieInfoPreset(p.InfoPatternCourant, source, base + offsetof(ParamProgramme_2_0, InfoPatternCourant),
                    status);
}
