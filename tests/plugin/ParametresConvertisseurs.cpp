#include "commun/LocaleVirgule.h"
#include "plugin/ConvertisseursParametres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

using C = CConvertisseursParametres;

namespace
{
struct CasLoi
{
    const char* Nom;
    std::function<float(float)> Loi;
    float Entree;
    float Sortie;
};

void PrintTo(const CasLoi& c, std::ostream* os)
{
    *os << c.Nom << "(" << c.Entree << ")";
}

class ParametresLois : public testing::TestWithParam<CasLoi>
{
};

const stContexteConversion sHz;
} // namespace

TEST_P(ParametresLois, MapsInputToTheTabulatedOutput)
{
    const CasLoi& c = GetParam();
    EXPECT_NEAR(c.Loi(c.Entree), c.Sortie, 1e-4f * std::max(1.0f, std::fabs(c.Sortie))) << c.Nom;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParametresLois,
    testing::Values(
        CasLoi{"FreqFiltreDynamique", C::ParamVersFreqFiltreDynamique, 0.5f, 300},
        CasLoi{"FreqFiltreDynamique", C::ParamVersFreqFiltreDynamique, 0.55f, 400},
        CasLoi{"FreqFiltreDynamique", C::ParamVersFreqFiltreDynamique, 1.2f, 18000},
        CasLoi{"FreqFiltreDynamique", C::ParamVersFreqFiltreDynamique, -3.0f, 5},
        CasLoi{"FreqFiltreDynamiqueInverse", C::FreqFiltreDynamiqueVersParam, 400, 0.55f},
        CasLoi{"FreqFiltreDynamiqueInverse", C::FreqFiltreDynamiqueVersParam, 2, 0.0f},
        CasLoi{"FreqFiltreDynamiqueInverse", C::FreqFiltreDynamiqueVersParam, 20000, 1.0f},
        CasLoi{"Width", C::ParamVersWidth, 0.35f, 0.35f},
        CasLoi{"Niv10", [](float v) { return C::ParamVersNiv10(v, nullptr); }, 0.25f, 0.075f},
        CasLoi{"ResFiltreDynamiqueSelf", [](float v) { return C::ParamVersResFiltreDynamique(v, 1.0f); },
               0.3f, 0.7f},
        CasLoi{"ResFiltreDynamiqueRes", [](float v) { return C::ParamVersResFiltreDynamique(v, 0.0f); }, 0.3f,
               2},
        CasLoi{"TempsDelayLFO", C::ParamVersTempsDelayLFO, 0.95f, 7500},
        CasLoi{"TempsAttack", [](float v) { return C::ParamVersTempsAttack(v, 2.0f); }, 0.5f, 100},
        CasLoi{"TempsDecay", [](float v) { return C::ParamVersTempsDecay(v, 3.0f); }, 0.1f, 3},
        CasLoi{"TempsRelease", [](float v) { return C::ParamVersTempsRelease(v, 1.0f); }, 1.0f, 15000},
        CasLoi{"TempsAttackInverse", [](float ms) { return C::TempsAttackVersParam(ms, 2.0f); }, 100, 0.5f},
        CasLoi{"FreqFiltreStatiqueLow", [](float v) { return C::ParamVersFreqFiltreStatique(v, 0); }, 0.5f,
               700},
        CasLoi{"FreqFiltreStatiqueHigh", [](float v) { return C::ParamVersFreqFiltreStatique(v, 1); }, 0.5f,
               8000},
        CasLoi{"ResFiltreStatique", C::ParamVersResFiltreStatique, 0.5f, 0.7f},
        CasLoi{"ResFiltreStatiqueInverse", C::ResFiltreStatiqueVersParam, 1.4f, 5.0f / 6.0f},
        CasLoi{"GainFiltreStatique", C::ParamVersGainFiltreStatique, 0.5f, 0},
        CasLoi{"GainFiltreStatique", C::ParamVersGainFiltreStatique, 0.0f, -30},
        CasLoi{"FreqPhaser", C::ParamVersFreqPhaser, 0.25f, 1850},
        CasLoi{"TempsGlide", C::ParamVersTempsGlide, 0.9f, 1000},
        CasLoi{"TempsPreDelai", C::ParamVersTempsPreDelai, 0.95f, 600},
        CasLoi{"FreqLfoInverse", C::FreqLfoVersParam, 1.0f, 0.5f},
        CasLoi{"ClkRateInverse", C::ClkRateVersParam, 48.0f, 1.0f},
        CasLoi{"PitchBendRangeInverse", C::PitchBendRangeVersParam, 24.0f, 13.0f / 14.0f},
        CasLoi{"NbrClockInverse", C::NbrClockVersParam, 16.0f, 6.0f / 9.0f},
        CasLoi{"SyncLfo", C::ParamToSyncLfo, 0.49f, -4}, CasLoi{"SyncLfo", C::ParamToSyncLfo, 0.5f, -3},
        CasLoi{"SyncLfo", C::ParamToSyncLfo, 0.6f, 1}, CasLoi{"SyncLfo", C::ParamToSyncLfo, 0.64f, 2},
        CasLoi{"SyncLfo", C::ParamToSyncLfo, 0.0f, -128}, CasLoi{"SyncLfo", C::ParamToSyncLfo, 1.0f, 9},
        CasLoi{"SeuilGate", [](float v) { return C::ParamVersSeuilGate(v, nullptr); }, 1.0f, 0},
        CasLoi{"HystVoisement", C::ParamVersHystVoisement, 0.55f, 5.5f},
        CasLoi{"Niv05", [](float v) { return C::ParamVersNiv05(v, nullptr); }, 0.5f, 0.23f},
        CasLoi{"Niv05Inverse", C::Niv05VersParam, 0.4f, 0.8f},
        CasLoi{"FineTune", [](float v) { return C::ParamVersFineTune(v, nullptr, sHz); }, 0.5f, 1.0f},
        CasLoi{"FineTune", [](float v) { return C::ParamVersFineTune(v, nullptr, sHz); }, 1.0f,
               1.0594630943592953f}),
    [](const testing::TestParamInfo<CasLoi>& info)
    { return std::string(info.param.Nom) + "_" + std::to_string(info.index); });

TEST(ParametresConvertisseurs, TablesAreStrictlyIncreasing)
{
    const struct
    {
        const float* t;
        int n;
    } tables[] = {{C::sTableFreqLfo, 13},          {C::sTableNbrClock, 10},
                  {C::sTablePitchBendRange, 15},   {C::sTableClkRate, 14},
                  {C::sTableResFiltreStatique, 7}, {C::sTableDecompTempoDelay, 37},
                  {C::sTableDecompTempoClk, 33},   {C::TableFreqNote() + 11, 133}};
    for (const auto& t : tables)
        for (int k = 1; k < t.n; ++k)
            EXPECT_LT(t.t[k - 1], t.t[k]) << k;
}

TEST(ParametresConvertisseurs, SnappingConvertersRewriteTheValue)
{
    float v = 0.7f;
    EXPECT_EQ(C::ParamVersNbrClock(&v), 21.0f);
    EXPECT_NEAR(C::ParamVersTable(v, C::sTableNbrClock, 10), 21.0f, 1e-4f);

    stContexteConversion bpm;
    bpm.FreqEnBpm = true;
    char texte[C::TailleTexte];
    const float lfo = C::TableVersParam(2.0083f, C::sTableFreqLfo, 13);
    v = lfo;
    EXPECT_NEAR(C::ParamVersFreqLfo(&v, 0, texte, bpm), 2.0f, 1e-5f);
    EXPECT_STREQ(texte, "120.00");
    EXPECT_NEAR(C::ParamVersTable(v, C::sTableFreqLfo, 13), 2.0f, 1e-5f);
    bpm.ModificateurFin = true;
    v = lfo;
    C::ParamVersFreqLfo(&v, 0, texte, bpm);
    EXPECT_STREQ(texte, "120.50");
    EXPECT_EQ(v, lfo);
    v = lfo;
    C::ParamVersFreqLfo(&v, 0, texte, sHz);
    EXPECT_STREQ(texte, "2.01");
}

struct CasTexte
{
    const char* Nom;
    std::function<void(char*)> Ecrit;
    const char* Attendu;
};

void PrintTo(const CasTexte& c, std::ostream* os)
{
    *os << c.Nom;
}

class ParametresTextesConvertisseurs : public testing::TestWithParam<CasTexte>
{
};

TEST_P(ParametresTextesConvertisseurs, WritesTheText)
{
    char texte[C::TailleTexte] = "garbage";
    GetParam().Ecrit(texte);
    EXPECT_STREQ(texte, GetParam().Attendu);
}

namespace
{
float Tune(float v, const stContexteConversion& c)
{
    char t[C::TailleTexte];
    return C::ParamVersTuneOsc(1, &v, t, 0, 0, 0, c);
}
} // namespace

const CasTexte sCasTextes[] = {
    CasTexte{"PitchBend12", [](char* t) { C::ParamVersPitchBendRange(12.0f / 14.0f, t); }, "1 octave"},
    CasTexte{"PitchBend18", [](char* t) { C::ParamVersPitchBendRange(0.893f, t); }, "18 semitone"},
    CasTexte{"PitchBend5", [](char* t) { C::ParamVersPitchBendRange(5.0f / 14.0f, t); }, "05 semitone"},
    CasTexte{"PitchBend24", [](char* t) { C::ParamVersPitchBendRange(0.93f, t); }, "2 octaves"},
    CasTexte{"PitchBend48", [](char* t) { C::ParamVersPitchBendRange(1.0f, t); }, "4 octaves"},
    CasTexte{"Delay05",
             [](char* t) { EXPECT_FLOAT_EQ(C::ParamToDecompositionTempoDelay(t, 0.5f), -4.0f / 3); },
             "Tempo*3/4"},
    CasTexte{"Delay056", [](char* t) { EXPECT_EQ(C::ParamToDecompositionTempoDelay(t, 0.56f), 1.0f); },
             "Tempo"},
    CasTexte{"Delay1", [](char* t) { EXPECT_EQ(C::ParamToDecompositionTempoDelay(t, 1.0f), 8.0f); }, "Tempo"},
    CasTexte{"Delay0", [](char* t) { EXPECT_EQ(C::ParamToDecompositionTempoDelay(t, 0.0f), -128.0f); },
             "Tempo/128"},
    CasTexte{"DelayNaN",
             [](char* t) { C::ParamToDecompositionTempoDelay(t, std::numeric_limits<float>::quiet_NaN()); },
             "Tempo/128"},
    CasTexte{"Clk0", [](char* t) { EXPECT_EQ(C::ParamToDecompositionTempoClk(t, 0.0f), -8.0f); }, "Tempo/8"},
    CasTexte{"Clk05", [](char* t) { EXPECT_EQ(C::ParamToDecompositionTempoClk(t, 0.5f), 1.0f); }, "Tempo"},
    CasTexte{"Clk053", [](char* t) { C::ParamToDecompositionTempoClk(t, 0.53125f); }, "Tempo*5/4"},
    CasTexte{"Clk9", [](char* t) { EXPECT_EQ(C::ParamToDecompositionTempoClk(t, 9.0f), 8.0f); }, "Tempo*8"},
    CasTexte{"ClkRate0",
             [](char* t)
             {
                 float v = 0;
                 C::ParamVersClkRate(&v, 0, t, sHz);
             },
             "0.10"},
    CasTexte{"ClkRate1",
             [](char* t)
             {
                 float v = 1;
                 C::ParamVersClkRate(&v, 0, t, sHz);
             },
             "48.0"},
    CasTexte{"ClkRateBpm",
             [](char* t)
             {
                 stContexteConversion bpm;
                 bpm.FreqEnBpm = true;
                 float v = 1;
                 C::ParamVersClkRate(&v, 0, t, bpm);
             },
             "2880.00"},
    CasTexte{"Tune05",
             [](char* t)
             {
                 float v = 0.5f;
                 C::ParamVersTuneOsc(1, &v, t, 0, 0, 0, sHz);
             },
             "0.00"},
    CasTexte{"Tune1",
             [](char* t)
             {
                 float v = 1;
                 C::ParamVersTuneOsc(1, &v, t, 0, 0, 0, sHz);
             },
             "48.00"},
    CasTexte{"Tune0",
             [](char* t)
             {
                 float v = 0;
                 C::ParamVersTuneOsc(1, &v, t, 0, 0, 0, sHz);
             },
             "-48.00"},
    CasTexte{"TuneSnap",
             [](char* t)
             {
                 stContexteConversion s;
                 s.ModificateurSpecial = true;
                 float v = 0.5f + 2.5f / 96.0f;
                 C::ParamVersTuneOsc(1, &v, t, 0, 0, 1, s);
                 EXPECT_FLOAT_EQ(v, 0.5f + 3.0f / 96.0f);
                 EXPECT_NEAR(Tune(0.75f, sHz), std::pow(2.0, 2.0), 1e-4);
             },
             "3.00"},
    CasTexte{"LowFreqOsc",
             [](char* t)
             {
                 float v = 1;
                 C::ParamVersTuneOsc(0, &v, t, 0, 1, 0, sHz);
             },
             "16.35"},
    CasTexte{"Niv05", [](char* t) { C::ParamVersNiv05(0.123f, t); }, "0.12"},
    CasTexte{"Niv10", [](char* t) { C::ParamVersNiv10(0.5f, t); }, "0.50"},
    CasTexte{"LfoHz",
             [](char* t)
             {
                 float v = 1;
                 C::ParamVersFreqLfo(&v, 0, t, sHz);
             },
             "100"},
    CasTexte{"LfoHz",
             [](char* t)
             {
                 float v = 0.75f;
                 C::ParamVersFreqLfo(&v, 0, t, sHz);
             },
             "10.0"},
    CasTexte{"RangeOsc0", [](char* t) { EXPECT_EQ(C::ParamVersRangeOsc(0, 0.2f, t), 6); }, "-3 oct."},
    CasTexte{"RangeOsc1", [](char* t) { EXPECT_EQ(C::ParamVersRangeOsc(1, 0.9f, t), 10); }, "+1 oct."},
    CasTexte{"RangeOsc2", [](char* t) { EXPECT_EQ(C::ParamVersRangeOsc(2, 0.5f, t), 9); }, "0 oct."},
    CasTexte{"FineTune", [](char* t) { C::ParamVersFineTune(0.2025f, t, sHz); }, "-59 %"},
    CasTexte{"FineTuneUp", [](char* t) { C::ParamVersFineTune(1.0f, t, sHz); }, "+100 %"},
    CasTexte{"SeuilGate", [](char* t) { C::ParamVersSeuilGate(0.0f, t); }, "-inf"},
    CasTexte{"NoteHz", [](char* t) { C::AfficheFreqNotes(440.0f, 0, t); }, "440.00 Hz"},
    CasTexte{"NoteA4", [](char* t) { C::AfficheFreqNotes(440.0f, 1, t); }, "A3  (440.00 Hz)"},
    CasTexte{"NoteA4Plus", [](char* t) { C::AfficheFreqNotes(445.0f, 1, t); }, "A3  +(445.00 Hz)"},
    CasTexte{"NoteBbMinus", [](char* t) { C::AfficheFreqNotes(455.0f, 1, t); }, "Bb3 -(455.00 Hz)"},
    CasTexte{"NoteC-1", [](char* t) { C::AfficheFreqNotes(16.35f, 1, t); }, "C-1 (16.35 Hz)"},
    CasTexte{"Pan", [](char* t) { C::AffichePan(0.25f, t); }, "L:50.00%"},
    CasTexte{"Amount", [](char* t) { C::DisplayAmount(0.75f, 48.0f, t); }, "24.0 st"},
    CasTexte{"Temps", [](char* t) { C::AffichTemp(1500.0f, 0, t); }, "1.50 s"},
    CasTexte{"TempsTempo", [](char* t) { C::AffichTemp(-2.0f, 1, t); }, "Tempo/2.0"}};

INSTANTIATE_TEST_SUITE_P(Table, ParametresTextesConvertisseurs, testing::ValuesIn(sCasTextes),
                         [](const testing::TestParamInfo<CasTexte>& info)
                         {
                             std::string n = std::string(info.param.Nom) + "_" + std::to_string(info.index);
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(ParametresConvertisseurs, TextsIgnoreACommaLocale)
{
    CLocaleVirgule virgule;
    if (!virgule.Active()) GTEST_SKIP() << "no comma locale on this machine";
    char controle[16];
    std::snprintf(controle, sizeof(controle), "%.1f", 1.5);
    ASSERT_STREQ(controle, "1,5");
    for (const CasTexte& c : sCasTextes)
    {
        char texte[C::TailleTexte] = "garbage";
        c.Ecrit(texte);
        EXPECT_STREQ(texte, c.Attendu) << c.Nom;
    }
}

TEST(ParametresConvertisseurs, NoteTableRunsFromC1ToB9)
{
    EXPECT_FLOAT_EQ(C::TableFreqNote()[0], 0.1f);
    EXPECT_FLOAT_EQ(C::TableFreqNote()[12], 16.35f);
    EXPECT_FLOAT_EQ(C::TableFreqNote()[143], 31608.53f);
    EXPECT_STREQ(C::TableNameNote()[0], " _  ");
    EXPECT_STREQ(C::TableNameNote()[13], "Db-1");
    EXPECT_STREQ(C::TableNameNote()[143], "B9  ");
}

TEST(ParametresConvertisseurs, InputsThatAreNotNumbersGiveTheFirstPoint)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(C::ParamVersFreqFiltreDynamique(nan), 5.0f);
    EXPECT_EQ(C::FreqFiltreDynamiqueVersParam(nan), 0.0f);
    EXPECT_EQ(C::ParamToSyncLfo(nan), -128.0f);
    int i = -1;
    EXPECT_EQ(C::AccrochageTable(nan, C::sTableNbrClock, 10, &i), 2.0f);
    EXPECT_EQ(i, 0);
}
