// Parameter value laws: a normalised value 0..1 to the unit the engine expects (milliseconds, hertz,
// resonance, level, clocks, tempo ratios) and back, most of them as linear interpolation through a
// short table of points spread evenly over 0..1. Some also write a display text.
//
// Texts are written into a caller's buffer of at least TailleTexte bytes. Inputs outside 0..1 clamp to
// the table ends; an input that is not a number gives the first table point (or 0 for an inverse).
#pragma once

#include "modules/Numerique.h"

struct stContexteConversion
{
    bool FreqEnBpm = false;           // option FREQ_AS_BPM: frequencies shown in beats per minute
    bool ModificateurFin = false;     // fine-adjust modifier of the current mouse gesture
    bool ModificateurSpecial = false; // snap modifier of the current mouse gesture
    double RapportDemiTon = kDemiTonExact;
};

class CConvertisseursParametres
{
public:
    static constexpr int TailleTexte = 64;

    // --- tables
    static const float sTableWidthVardo[11];
    static const float sTableNiv10[11];
    static const float sTableNiv20[11];
    static const float sTableNiv05[11];
    static const float sTableFreqFiltreDynamique[11];
    static const float sTableResFiltreDynamiqueRes[11];
    static const float sTableResFiltreDynamiqueSelf[11];
    static const float sTableFreqLfo[13];
    static const float sTableNbrClock[10];
    static const float sTableFreqPhaser[11];
    static const float sTablePitchBendRange[15];
    static const float sTableFreqFiltreStatiqueLow[11];
    static const float sTableFreqFiltreStatiqueHigh[11];
    static const float sTableResFiltreStatique[7];
    static const float sTableGainFiltreStatique[11];
    static const float sTableTempsGlide[11];
    static const float sTableTempsPreDelay[11];
    static const float sTableTempsDelayLFO[11];
    static const float sTableTempsAttack[11];
    static const float sTableTempsDecay[11];
    static const float sTableTempsRelease[11];
    static const float sTableResonnance[11];
    static const float sTablePenteRes[11];
    static const float sTableSeuilAbsVoise[11];
    static const float sTableSeuilGate[11];
    static const float sTableSeuilVoise[11];
    static const float sTableHystVoise[11];
    static const float sTableTempsDelayLfo[11];
    static const float sTableTempsTrack[11];
    static const float sTableClkRate[14];
    static const float sTableLowFreqOsc1[11];
    static const float sTableLowFreqOsc3[11];
    static const float sTableDecompTempoDelay[37];
    static const char* const sTableDecompTempoAffDelay[37];
    static const float sTableDecompTempoClk[33];
    static const char* const sTableDecompTempoAffClk[33];
    static const float sTableSyncLfo[22];
    // Note display: 144 frequencies and 144 four-character names indexed by MIDI note number.
    static const float* TableFreqNote();
    static const char (*TableNameNote())[5];

    // --- table routines
    static float ParamVersTable(float v, const float* table, int n);
    static float TableVersParam(float y, const float* table, int n);
    static float AccrochageTable(float v, const float* table, int n, int* index);

    // --- converters that program the engine
    static float ParamVersWidth(float v);
    static float ParamVersNiv10(float v, char* texte);
    static float ParamVersFreqFiltreDynamique(float v);
    static float ParamVersResFiltreDynamique(float v, float type);
    static float ParamVersFreqLfo(float* v, int exact, char* texte, const stContexteConversion& c);
    static float ParamToSyncLfo(float v);
    static float ParamVersTempsDelayLFO(float v);
    static float ParamVersTempsAttack(float v, float facteur);
    static float ParamVersTempsDecay(float v, float facteur);
    static float ParamVersTempsRelease(float v, float facteur);
    static float ParamVersPitchBendRange(float v, char* texte);
    static float ParamVersFreqFiltreStatique(float v, int haut);
    static float ParamVersResFiltreStatique(float v);
    static float ParamVersGainFiltreStatique(float v);
    static float ParamVersFreqPhaser(float v);
    static float ParamVersTempsGlide(float v);
    static float ParamVersTempsPreDelai(float v);
    static float ParamVersNbrClock(float* v);
    static float NbrClockVersParam(float n);
    static float ParamToDecompositionTempoDelay(char* texte, float v);

    // --- converters of the value texts
    static float ParamVersTuneOsc(int table, float* v, char* texte, int exact, int bassesFrequences,
                                  int reecriture, const stContexteConversion& c);
    static float ParamVersNiv05(float v, char* texte);
    static float ParamVersClkRate(float* v, int exact, char* texte, const stContexteConversion& c);
    static float ParamToDecompositionTempoClk(char* texte, float v);

    // --- the rest of the family (nothing in the instrument calls them)
    static float WidthVersParam(float y);
    static float Niv10VersParam(float y);
    static float ParamVersNiv20(float v, char* texte);
    static float Niv20VersParam(float y);
    static float Niv05VersParam(float y);
    static float FreqFiltreDynamiqueVersParam(float y);
    static float ResFiltreDynamiqueVersParam(float y, float type);
    static float FreqLfoVersParam(float y);
    static float ClkRateVersParam(float y);
    static float FreqPhaserVersParam(float y);
    static float PitchBendRangeVersParam(float y);
    static float GainFiltreStatiqueVersParam(float y);
    static float ResFiltreStatiqueVersParam(float y);
    static float FreqFiltreStatiqueVersParam(float y);
    static float TempsGlideVersParam(float y);
    static float TempsDelayLFOVersParam(float y);
    static float TempsAttackVersParam(float ms, float facteur);
    static float TempsDecayVersParam(float ms, float facteur);
    static float TempsReleaseVersParam(float ms, float facteur);
    static float ParamVersResonnance(float v);
    static float ResonnanceVersParam(float y);
    static float ParamVersPenteRes(float v);
    static float PenteResVersParam(float y);
    static float ParamVersSeuilAbsVoisement(float v);
    static float SeuilAbsVoisementVersParam(float y);
    static float ParamVersSeuilGate(float v, char* texte);
    static float SeuilGateVersParam(float y);
    static float ParamVersSeuilVoisement(float v);
    static float SeuilVoisementVersParam(float y);
    static float ParamVersHystVoisement(float v);
    static float HystVoisementVersParam(float y);
    static float ParamVersTempsDelaiLfo(float v);
    static float TempsDelaiLfoVersParam(float y);
    static float ParamVersTempsTrack(float v);
    static float TempsTrackVersParam(float y);
    static int ParamVersRangeOsc(int oscillateur, float v, char* texte);
    static float ParamVersFineTune(float v, char* texte, const stContexteConversion& c);
    static void AfficheFreqNotes(float freq, int modeNote, char* texte);

    // --- text formatters (nothing in the instrument calls them)
    static void DisplayFloatPositif(float v, char* texte);
    static void DisplayFloatSym(float v, char* texte);
    static void DisplayAmount(float v, float plage, char* texte);
    // Returns 1: the text carries its unit.
    static int AffichTemp(float v, int tempo, char* texte);
    static void AffichePan(float v, char* texte);
};
