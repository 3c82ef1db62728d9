// Program memories of a layout-1.0 chunk into the zone: most values from the same position, the
// fields that sit elsewhere moved, what the old layout lacks filled with fixed values.
#include "state/Chunk.h"

#include "state/AccesFlottant.h"
#include "state/PlagesChunk.h"
#include "state/ProgrammesDefaut.h"

#include <iterator>

namespace
{
// Record floats [Debut, Fin] read from layout-1.0 float Debut + Decalage of the same memory.
struct stPlageMigration
{
    stPlageChunk Plage;
    int Decalage;
};

constexpr int kNoiseWheel = 29;
constexpr int kArpGate = 11779;

constexpr stPlageMigration sPlagesMigration[] = {
    {{0, 28, 0, 1, true}, 0},
    {{kNoiseWheel, kNoiseWheel, 0, 1, true}, 0},
    {{30, 80, 0, 1, true}, 0},
    {{81, 81, 0, 10, true}, 0},
    {{82, 98, 0, 1, true}, 0},
    {{99, 100, 0, 30, true}, 0},
    {{101, 104, 0, 50, true}, 0},
    {{105, 110, 0, 1, true}, 0},
    {{114, 124, 0, 1, true}, 0},
    {{125, 125, 0, 30, false}, 0},
    {{126, 131, 0, 1, true}, 0},
    {{132, 133, 0, 10, true}, 0},
    {{134, 134, 0, 30, false}, 0},
    {{135, 135, 0, 1, true}, 0},
    {{136, 136, 0, 10, true}, 0},
    {{313, 321, 0, 1, true}, 0},
    {{323, 323, 0, 1, true}, 0},
    {{324, 325, 0, 30, true}, 0},
    {{326, 326, 0, 30, false}, 0},
    {{327, 328, 0, 1, true}, 0},
    {{329, 329, 0, 30, true}, 0},
    {{332, 332, 0, 1, false}, 0},
    {{333, 333, 0, 1, true}, 0},
    {{335, 3420, 0, 1, true}, 0},
    {{3423, 3473, 0, 1, true}, 0},
    {{7603, 7638, 0, 1, true}, 3474 - 7603},
    {{7639, 7642, 0, 4000, false}, 3510 - 7639},
    {{11772, 11772, 0, 30, false}, 3514 - 11772},
    {{11773, 11776, 0, 1, true}, 3515 - 11773},
    {{11777, 11777, 0, 30, true}, 3519 - 11777},
    {{11778, 11778, 0, 1, true}, 3520 - 11778},
    {{kArpGate, kArpGate, 0, 1, true}, 3521 - kArpGate},
    {{11780, 11796, 0, 1, true}, 3522 - 11780},
    {{11836, 11843, 0, 1, true}, 3555 - 11836},
    {{11844, 11851, 0, 30, true}, 3563 - 11844},
};

// Layout-1.0 floats of the integers and texts.
constexpr int kInfo1 = 3571;
constexpr int kUsine1 = 3692;
constexpr int kNumero1 = 3693;
constexpr int kNom1 = 3694;
constexpr int kPresetEdite1 = 3702;
constexpr int kPresetEditeAffiche1 = 3703;
constexpr int kNumPattern1 = 3707;
constexpr int kPatternEdite1 = 3708;
constexpr int kPatternEditeAffiche1 = 3709;
constexpr int kAccord1 = 3710;

std::size_t BaseMemoire1(int memoire)
{
    return 4 + CChunk::kTailleMemoire1 * static_cast<std::size_t>(memoire);
}

void InfoFixe(InfoPreset& info)
{
    info.Favori = 0;
    info.NbrSampleTotal = -1;
    info.Stereo = 1;
    info.FreqEch = -1;
    info.Pitch = CProgrammesDefaut::PitchReference;
    info.FavorisSeuls = 0;
    info.CacheNonAimes = 0;
    info.CacheUsine = 0;
}
} // namespace

void CChunk::CopieMem1_1N(ZoneChunk_2_0& destination, const unsigned char* source, int memoire, int* status)
{
    ParamProgramme_2_0& p = destination.Programmes[memoire];
    float* r = p.Valeurs;
    const std::size_t base = BaseMemoire1(memoire);
    for (const stPlageMigration& m : sPlagesMigration)
    {
        if (VersionCopie < 2.0f && m.Plage.Debut == kNoiseWheel)
        {
            EcrireFlottant(r[kNoiseWheel], 0.0f);
            continue;
        }
        if (VersionCopie < 2.0f && m.Plage.Debut == kArpGate)
        {
            EcrireFlottant(r[kArpGate], 1.0f);
            continue;
        }
        CopiePlage(r, source, base, m.Plage, m.Decalage, status);
    }
    CopieEnveloppe2(r);
    EcrireFlottant(r[FlottantProgramme::PitchBend], 0.5f);
    EcrireFlottant(r[FlottantProgramme::SequencerRec], 0.0f);
    // The old layout had no reverb, no effects bypass and no recorded trajectories.
    for (int n = 11797; n <= FlottantProgramme::ByPassEffets; ++n)
        EcrireFlottant(r[n], 0.0f);
    for (int n = FlottantProgramme::TrajectoireSpaceX; n < FlottantProgramme::TrajectoireSpaceY + 16 * 128;
         ++n)
        EcrireFlottant(r[n], 0.0f);
    for (int n = FlottantProgramme::TrajectoireModulX; n < FlottantProgramme::TrajectoireModulY + 16 * 128;
         ++n)
        EcrireFlottant(r[n], 0.0f);

    const auto octet = [&](int flottant) { return base + 4 * static_cast<std::size_t>(flottant); };
    const auto texte = [&](std::size_t o) { return reinterpret_cast<const char*>(source + o); };
    p.PresetEditeAffiche = CopieVerifInt(LitInt(source, octet(kPresetEditeAffiche1)), status, 0, 1, 1);
    p.PresetEdite = CopieVerifInt(LitInt(source, octet(kPresetEdite1)), status, 0, 1, 1);
    p.PatternEditeAffiche = CopieVerifInt(LitInt(source, octet(kPatternEditeAffiche1)), status, 0, 1, 1);
    p.PatternEdite = CopieVerifInt(LitInt(source, octet(kPatternEdite1)), status, 0, 1, 1);
    p.NumPresetSequencer = CopieVerifInt(LitInt(source, octet(kNumPattern1)), status, 0, -1, 0);
    CopieVerifChaine(p.NomProgramme, texte(octet(kNom1)), status, sizeof p.NomProgramme);
    CopieVerifChaine(p.SequenceAccord, texte(octet(kAccord1)), status, sizeof p.SequenceAccord);

    InfoPreset& info = p.InfoPresetCourant;
    const std::size_t i = octet(kInfo1);
    CopieVerifChaine(info.DateCreation, texte(i + offsetof(InfoPreset, DateCreation)), status,
                     sizeof info.DateCreation);
    CopieVerifChaine(info.DateModification, texte(i + offsetof(InfoPreset, DateModification)), status,
                     sizeof info.DateModification);
    CopieVerifChaine(info.Auteur, texte(i + offsetof(InfoPreset, Auteur)), status, sizeof info.Auteur);
    CopieVerifChaine(info.Banque, texte(i + offsetof(InfoPreset, Banque)), status, sizeof info.Banque);
    CopieVerifChaine(info.Nom, texte(i + offsetof(InfoPreset, Nom)), status, sizeof info.Nom);
    CopieVerifChaine(info.Projet, texte(i + offsetof(InfoPreset, Projet)), status, sizeof info.Projet);
    CopieVerifChaine(info.Type, texte(i + offsetof(InfoPreset, Type)), status, sizeof info.Type);
    CopieVerifChaine(info.Genre, texte(i + offsetof(InfoPreset, Genre)), status, sizeof info.Genre);
    CopieVerifChaine(info.Feeling, texte(i + offsetof(InfoPreset, Feeling)), status, sizeof info.Feeling);
    info.Numero = CopieVerifInt(LitInt(source, octet(kNumero1)), status, 0, -1, 0);
    info.Usine = CopieVerifInt(LitInt(source, octet(kUsine1)), status, 0, 4, 0);
    InfoFixe(info);
    info.Identificateur = -1;

    InfoPreset& pattern = p.InfoPatternCourant;
    pattern.Numero = CopieVerifInt(LitInt(source, octet(kNumPattern1)), status, 0, -1, 0);
    InfoFixe(pattern);
    pattern.Identificateur = CProgrammesDefaut::IdentificateurPatternDefaut;
}
