#include "state/ProgrammesDefaut.h"

#include "state/AccesFlottant.h"
#include "state/TableMotsCles.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace F = FlottantMotCle;
namespace P = FlottantProgramme;

namespace
{
struct stPlage
{
    int Debut;
    int Fin; // inclusive
};

void Remplit(float* v, int debut, int fin, float valeur)
{
    for (int n = debut; n <= fin; ++n)
        v[n] = valeur;
}

void CopiePlages(float* destination, const float* source, const stPlage* plages, int nombre)
{
    for (int p = 0; p < nombre; ++p)
        for (int n = plages[p].Debut; n <= plages[p].Fin; ++n)
            EcrireFlottant(destination[n], LireFlottant(source[n]));
}

void CopieTexte(char* destination, std::size_t taille, const char* texte)
{
    std::snprintf(destination, taille, "%s", texte);
}

void InfoDefaut(InfoPreset& info, const char* nom, const char* banque, const char* auteur, const char* tag,
                const char* date, int identificateur)
{
    CopieTexte(info.Nom, sizeof(info.Nom), nom);
    CopieTexte(info.Banque, sizeof(info.Banque), banque);
    CopieTexte(info.Auteur, sizeof(info.Auteur), auteur);
    CopieTexte(info.Projet, sizeof(info.Projet), tag);
    CopieTexte(info.Genre, sizeof(info.Genre), tag);
    CopieTexte(info.Type, sizeof(info.Type), tag);
    CopieTexte(info.Feeling, sizeof(info.Feeling), tag);
    CopieTexte(info.DateCreation, sizeof(info.DateCreation), date);
    CopieTexte(info.DateModification, sizeof(info.DateModification), date);
    info.Favori = 0;
    info.Usine = 0;
    info.Numero = 0;
    info.Identificateur = identificateur;
    info.NbrSampleTotal = -1;
    info.Stereo = 1;
    info.FreqEch = -1;
    info.Pitch = CProgrammesDefaut::PitchReference;
    info.FavorisSeuls = 0;
    info.CacheNonAimes = 0;
    info.CacheUsine = 0;
    std::memset(info.Reserve, 0, sizeof(info.Reserve));
}

// Record floats that a program takes from the table when it is reset.
constexpr stPlage sPlagesPresetDefault[] = {
    {F::ACTIF_GENERAL, F::LFO1_MIDI_SYNC},
    {F::LFO2_TRIANGLE, F::GLISSENDO_ON},
    {F::PORTAMENTO_ON, F::ARP_NBR_STEP},
    {F::DETUNE_UPPER, F::DETUNE_UPPER},
    {F::BALANCE, F::STEREO_ON},
    {F::DETUNE, F::NBR_UNISSON},
    {F::PITCH_BEND_RANGE, F::NBR_VOICE_POLYPHONY},
    {F::SELECT_UPPER_LOWER, F::SEQ_NRB_CLOCK},
    {F::SEQ_CHECK1, F::ANGLE_MICRO},
    {F::REVERSE_TRAJECTOIRE_SPACE, F::SPACE_DYNAMIQUE_NUM_ON},
    {F::MODULE1_0_X, F::MENU2_DESTINATION1_Y},
    {F::REVERSE_TRAJECTOIRE_MODUL, F::MODU_DYNAMIQUE_NUM_ON},
    {P::KeybHold, F::LEVEL_DIFFUSION},
    {F::KNOB_PLAYER1, F::MEMU_PLAYER8},
};

// Record floats that the current program gives the table.
constexpr stPlage sPlagesMiseAJourTable[] = {
    {F::ACTIF_GENERAL, F::GLISSENDO_ON},
    {F::PORTAMENTO_ON, F::ADSR2_KEY_TRACK},
    {F::ARP_NBR_STEP, F::ARP_NBR_STEP},
    {F::DETUNE_UPPER, F::STEREO_ON},
    {F::DETUNE, F::NBR_VOICE_POLYPHONY},
    {F::SELECT_LFO, F::ANGLE_MICRO},
    {F::REVERSE_TRAJECTOIRE_SPACE, F::SPACE_DYNAMIQUE_NUM_ON},
    {F::MODULE1_0_X, F::MENU2_DESTINATION1_Y},
    {F::REVERSE_TRAJECTOIRE_MODUL, F::MODU_DYNAMIQUE_NUM_ON},
    {P::KeybHold, F::LEVEL_DIFFUSION},
    {F::KNOB_PLAYER1, F::MEMU_PLAYER8},
};

// Parameter indices whose default lives in the table.
constexpr stPlage sIndexAvecDefaut[] = {
    {0, 8},     {11, 24},   {28, 82},   {91, 98},   {107, 114}, {123, 130}, {139, 241},
    {244, 283}, {285, 287}, {289, 294}, {296, 299}, {301, 315}, {491, 491},
};
} // namespace

void CProgrammesDefaut::InitValeurDefautUpperLower(ParamProgramme_2_0& table, int couche)
{
    float* v = table.Valeurs + 156 * couche;
    auto regle = [v](int debut, int fin, float valeur) { Remplit(v, debut, fin, valeur); };
    regle(1, 11, 0.5f);
    regle(12, 13, 0.0f);
    regle(14, 16, 0.5f);
    regle(17, 17, 0.0f);
    regle(18, 20, 0.5f);
    regle(21, 58, 0.0f);
    regle(59, 60, 1.0f);
    regle(61, 65, 0.0f);
    regle(66, 67, 1.0f);
    regle(68, 84, 0.0f);
    regle(85, 86, 0.5f);
    regle(87, 88, 0.0f);
    regle(89, 90, 0.5f);
    regle(91, 92, 0.0f);
    regle(93, 98, 0.5f);
    regle(99, 110, 0.0f);
    regle(114, 122, 0.0f);
    regle(123, 124, 0.5f);
    regle(125, 128, 0.0f);
    regle(129, 130, 1.0f);
    regle(131, 137, 0.0f);
    regle(138, 156, 0.0f);
}

void CProgrammesDefaut::InitValeurDefaut(ParamProgramme_2_0& table)
{
    InitValeurDefautUpperLower(table, 0);
    InitValeurDefautUpperLower(table, 1);
    float* v = table.Valeurs;
    v[F::ACTIF_GENERAL] = 1.0f;
    v[F::DETUNE_UPPER] = 0.0f;
    v[F::VOLUME_GENERAL] = 1.0f;
    v[F::BALANCE] = 0.5f;
    v[F::STEREO_ON] = 1.0f;
    Remplit(v, F::GLOBAL_TUNE, F::CLOCK_RATE, 0.5f);
    v[F::CLOCK_RATE_SYNC] = 0.0f;
    Remplit(v, F::GLIDE, P::PitchBend, 0.5f);
    Remplit(v, F::MOLETTE, F::SELECT_AFFICHAGE_EFFECT, 0.0f);
    v[F::PITCH_BEND_RANGE] = 0.5f;
    v[F::NBR_VOICE_POLYPHONY] = 0.0f;
    Remplit(v, F::SELECT_LFO, F::SEQUENCER_STEP, 0.0f);
    v[F::SEQ_NRB_CLOCK] = 0.5f;
    Remplit(v, P::PlanSequenceur0, P::PlanSequenceurFin, 0.0f);
    Remplit(v, F::SEQ_CHECK1, F::SEQ_ZOOM_OCTAVE, 1.0f);
    Remplit(v, F::SEQ_ZOOM_OCTAVE_OFFSET, F::CHORUS_SPEED, 0.5f);
    v[F::CHORUS_TYPE] = 0.0f;
    Remplit(v, F::CHORUS_AMOUNT, F::CHORUS_DRYWET, 0.5f);
    v[F::CHORUS_ON] = 0.0f;
    Remplit(v, F::DELAY_TIME_LEFT, F::DELAY_DRYWET, 0.5f);
    Remplit(v, F::DELAY_SYNCHRO, F::DELAY_ON, 0.0f);
    Remplit(v, P::SourceX0, F::ANGLE_MICRO, 0.5f);
    Remplit(v, P::TrajectoireSpaceX, P::TrajectoireSpaceFin, 0.0f);
    Remplit(v, F::REVERSE_TRAJECTOIRE_SPACE, F::SPACE_DYNAMIQUE_NUM_ON, 0.0f);
    Remplit(v, F::SPACE_DYNAMIQUE_NUM_ON + 1, F::MODULE1_0_X - 1, 0.0f);
    Remplit(v, F::MODULE1_0_X, F::MODULE1_AMOUNT2_Y, 0.5f);
    Remplit(v, F::MENU1_DESTINATION1_X, F::MENU2_DESTINATION1_Y, 0.0f);
    Remplit(v, P::TrajectoireModulX, P::TrajectoireModulFin, 0.0f);
    Remplit(v, F::REVERSE_TRAJECTOIRE_MODUL, P::NbrPointsModulFin, 0.0f);
    v[F::VITESSE_RANDOM_MODUL] = 0.2f;
    Remplit(v, F::TYPE_MODUL_DYNAMIQUE, F::TYPE_VELO_VCA_ADDITIVE, 0.0f);
    v[F::TYPE_MODULATION_NOUVELLE] = 1.0f;
    Remplit(v, F::AMPLITUDE_RANDOM_DYNAMIQUE, F::VITESSE_RANDOM_DYNAMIQUE, 0.1f);
    Remplit(v, F::TYPE_SPACE_DYNAMIQUE, F::ARP_SWING, 0.0f);
    v[F::ARP_GATE] = 1.0f;
    v[F::PHASER_ON] = 0.0f;
    const float phaser[] = {0.2f, 0.7f, 0.5f, 0.1f, 0.2f, 0.5f};
    for (int k = 0; k < 6; ++k)
        v[F::PHASER_SPEED + k] = phaser[k];
    Remplit(v, F::MURS_SPACE, F::EQ_F2_ON, 0.0f);
    Remplit(v, F::EQ_FREQ1, F::EQ_GAIN2, 0.5f);
    v[F::REVERB_ON] = 0.0f;
    v[F::TEMPS_PREDELAI] = 0.33f;
    v[F::TEMPS_DIFFUSION] = 0.25f;
    v[F::FREQ_DIFFUSION] = 0.2f;
    Remplit(v, F::TYPE_DIFFUSION, F::TYPE_HP_DIFFUSION, 0.0f);
    v[F::LEVEL_DIFFUSION] = 0.3f;
    Remplit(v, P::ByPassEffets + 1, F::KNOB_PLAYER1 - 1, 0.0f);
    Remplit(v, F::KNOB_PLAYER1, F::KNOB_PLAYER8, 0.5f);
    const float menus[] = {9, 10, 1, 5, 2, 6, 4, 8};
    for (int k = 0; k < 8; ++k)
        v[FlottantProgramme::MemuPlayer1 + k] = menus[k];
    std::memset(table.SequenceAccord, 0, sizeof(table.SequenceAccord));
    CopieTexte(table.SequenceAccord, sizeof(table.SequenceAccord), "00c7");
    std::memset(table.Reserve12234, 0, sizeof(table.Reserve12234));
}

void CProgrammesDefaut::InitDefautInfo(ParamProgramme_2_0& programme)
{
    InfoDefaut(programme.InfoPresetCourant, "default", "default", "default", "default", "default", -1);
    InfoDefaut(programme.InfoPatternCourant, "- Init -", "FactorySeq", "Teskwerk", "-Init-", " 07/06/2008",
               IdentificateurPatternDefaut);
}

void CProgrammesDefaut::DefaultSequencer(ParamProgramme_2_0& programme, const ParamProgramme_2_0& table)
{
    constexpr stPlage plans[] = {
        {FlottantProgramme::PlanSequenceur0, FlottantProgramme::PlanSequenceur2 + 1023}};
    CopiePlages(programme.Valeurs, table.Valeurs, plans, 1);
}

void CProgrammesDefaut::PresetDefault(ZoneChunk_2_0& zone, int memoire, const ParamProgramme_2_0& table,
                                      const stOptionsPresetDefaut& options)
{
    ParamProgramme_2_0& p = zone.Programmes[memoire != 0 ? 1 : 0];
    std::memset(p.NomProgramme, 0, sizeof(p.NomProgramme));
    std::snprintf(p.NomProgramme, sizeof(p.NomProgramme), "%s%.6d%c", NomProduit, options.NumInstance,
                  memoire != 0 ? 'B' : 'A');
    p.PresetEdite = 0;
    p.PresetEditeAffiche = 0;
    p.Reserve12220[0] = 0;
    p.NumPresetSequencer = 0;
    p.PatternEdite = 0;
    p.PatternEditeAffiche = 0;
    CopiePlages(p.Valeurs, table.Valeurs, sPlagesPresetDefault,
                static_cast<int>(std::size(sPlagesPresetDefault)));
    if (options.GuiSuitPreset)
    {
        constexpr stPlage affichage[] = {{326, 327}, {332, 332}};
        CopiePlages(p.Valeurs, table.Valeurs, affichage, 2);
    }
    if (options.NiveauSuitPreset)
    {
        constexpr stPlage niveau[] = {{314, 314}};
        CopiePlages(p.Valeurs, table.Valeurs, niveau, 1);
    }
    std::memcpy(p.SequenceAccord, table.SequenceAccord, sizeof(p.SequenceAccord));
    p.SequenceAccord[sizeof(p.SequenceAccord) - 1] = 0;
    DefaultSequencer(p, table);
}

void CProgrammesDefaut::InitTotalePresetDefault(ZoneChunk_2_0& zone, ParamProgramme_2_0& table, int totale,
                                                const stOptionsPresetDefaut& options)
{
    EcrireFlottant(zone.Version, FlottantZone::VersionCourante);
    EcrireFlottant(zone.TriPresetSousGroupe, 3.0f);
    EcrireFlottant(zone.TriPresetGroupe, 0.0f);
    EcrireFlottant(zone.TriPatternSousGroupe, 3.0f);
    EcrireFlottant(zone.TriPatternGroupe, 0.0f);
    EcrireFlottant(zone.ExpressionAsAfter, 0.0f);
    table.Valeurs[FlottantProgramme::ByPassEffets] = 0.0f;
    InitValeurDefaut(table);
    InitDefautInfo(zone.Programmes[0]);
    InitDefautInfo(zone.Programmes[1]);
    // A full reset always takes the output level from the table: the option that keeps the level across
    // preset loads has no level to keep here (the zone was cleared), and skipping it would leave every
    // new instance, and every refused chunk, silent.
    stOptionsPresetDefaut reset = options;
    reset.NiveauSuitPreset = true;
    EcrireFlottant(zone.SelecteurAB, 1.0f);
    PresetDefault(zone, 1, table, reset);
    EcrireFlottant(zone.SelecteurAB, 0.0f);
    PresetDefault(zone, 0, table, reset);
    if (totale != 0)
        for (ParamProgramme_2_0& p : zone.Programmes)
            EcrireFlottant(p.Valeurs[FlottantProgramme::GlobalTune], 0.5f);
}

void CProgrammesDefaut::MiseAJourTableValeurDefaut(ParamProgramme_2_0& table,
                                                   const ParamProgramme_2_0& programme)
{
    CopiePlages(table.Valeurs, programme.Valeurs, sPlagesMiseAJourTable,
                static_cast<int>(std::size(sPlagesMiseAJourTable)));
    std::memcpy(table.SequenceAccord, programme.SequenceAccord, sizeof(table.SequenceAccord));
    table.SequenceAccord[sizeof(table.SequenceAccord) - 1] = 0;
}

int CProgrammesDefaut::FlottantValeurDefaut(int index)
{
    bool avecDefaut = false;
    for (const stPlage& p : sIndexAvecDefaut)
        avecDefaut = avecDefaut || (index >= p.Debut && index <= p.Fin);
    if (!avecDefaut) return -1;
    const stMotCle* e = CTableMotsCles::ParIndex(index);
    return e != nullptr && e->Flottant >= 0 ? e->Flottant : -1;
}

float CProgrammesDefaut::GetValeurDefaut(const ParamProgramme_2_0& table, int index)
{
    const int n = FlottantValeurDefaut(index);
    return n >= 0 ? LireFlottant(table.Valeurs[n]) : 0.0f;
}

bool CProgrammesDefaut::SetValeurDefaut(ParamProgramme_2_0& table, int index, float valeur)
{
    const int n = FlottantValeurDefaut(index);
    if (n < 0) return false;
    EcrireFlottant(table.Valeurs[n], valeur);
    return true;
}
