#include "plugin/ConvertisseursParametres.h"

#include "plugin/TexteNombre.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using C = CConvertisseursParametres;

const float C::sTableWidthVardo[11] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1};
const float C::sTableNiv10[11] = {0, 0.01f, 0.05f, 0.1f, 0.3f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1};
const float C::sTableNiv20[11] = {0, 0.01f, 0.05f, 0.1f, 0.3f, 0.5f, 0.8f, 1, 1.3f, 1.5f, 2};
const float C::sTableNiv05[11] = {0, 0.07f, 0.13f, 0.17f, 0.2f, 0.23f, 0.27f, 0.3f, 0.4f, 0.5f, 0.7f};
const float C::sTableFreqFiltreDynamique[11] = {5, 10, 30, 50, 100, 300, 500, 1000, 3000, 5000, 18000};
const float C::sTableResFiltreDynamiqueRes[11] = {0.2f, 0.707f, 1, 2, 3, 5, 7, 10, 15, 20, 40};
const float C::sTableResFiltreDynamiqueSelf[11] = {0.1f, 0.2f, 0.3f, 0.7f, 1, 1.5f, 2.5f, 3, 3.5f, 3.7f, 4};
const float C::sTableFreqLfo[13] = {0.0005f, 0.03f, 0.05f, 0.1f, 0.3f, 0.5f, 1, 3, 5, 10, 30, 50, 100};
const float C::sTableNbrClock[10] = {2, 3, 4, 5, 6, 8, 16, 32, 64, 128};
const float C::sTableFreqPhaser[11] = {1000, 1500, 1700, 2000, 2500, 2700, 3000, 4000, 5000, 6000, 8000};
const float C::sTablePitchBendRange[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 24, 48};
const float C::sTableFreqFiltreStatiqueLow[11] = {30, 100, 200, 300, 500, 700, 1000, 1500, 2000, 2500, 3000};
const float C::sTableFreqFiltreStatiqueHigh[11] = {3000, 4000,  5000,  6000,  7000, 8000,
                                                   9000, 10000, 12000, 15000, 18000};
const float C::sTableResFiltreStatique[7] = {0.3f, 0.4f, 0.52f, 0.7f, 1, 1.4f, 2};
const float C::sTableGainFiltreStatique[11] = {-30, -15, -12, -6, -3, 0, 1, 2, 3, 6, 12};
const float C::sTableTempsGlide[11] = {1, 5, 10, 50, 100, 200, 300, 500, 700, 1000, 5000};
const float C::sTableTempsPreDelay[11] = {1, 3, 5, 7, 10, 20, 30, 50, 100, 500, 700};
const float C::sTableTempsDelayLFO[11] = {0, 10, 50, 100, 300, 700, 1000, 1500, 2000, 5000, 10000};
const float C::sTableTempsAttack[11] = {0.2f, 1, 3, 5, 10, 50, 100, 300, 500, 700, 1000};
const float C::sTableTempsDecay[11] = {0.2f, 1, 3, 5, 10, 50, 100, 300, 500, 700, 1000};
const float C::sTableTempsRelease[11] = {0.2f, 5, 10, 30, 50, 100, 500, 1000, 5000, 10000, 15000};
const float C::sTableResonnance[11] = {0.7f, 1, 3, 5, 7, 10, 12, 15, 17, 18, 20};
const float C::sTablePenteRes[11] = {0, 0.5f, 1, 3, 5, 7, 10, 12, 15, 17, 20};
const float C::sTableSeuilAbsVoise[11] = {-15, -10, -7, -5, -3, 0, 3, 5, 7, 10, 15};
const float C::sTableSeuilGate[11] = {-100, -70, -50, -30, -20, -15, -10, -5, -3, -1, 0};
const float C::sTableSeuilVoise[11] = {-30, -25, -20, -15, -10, -5, -3, -1, 0, 1, 5};
const float C::sTableHystVoise[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const float C::sTableTempsDelayLfo[11] = {0.01f, 10, 100, 300, 500, 700, 1000, 1500, 2000, 3000, 5000};
const float C::sTableTempsTrack[11] = {1, 3, 5, 7, 10, 30, 50, 70, 100, 300, 500};
const float C::sTableClkRate[14] = {0.1f, 0.5f, 0.7f, 1, 2, 3, 4, 8, 10, 12, 16, 18, 20, 48};
const float C::sTableLowFreqOsc1[11] = {1, 1.5f, 2, 3, 4, 5, 6, 7, 10, 12, 16.35f};
const float C::sTableLowFreqOsc3[11] = {0.02f, 0.03f, 0.04f, 0.05f, 0.07f, 0.1f,
                                        0.2f,  0.3f,  0.5f,  0.7f,  4.0f};

const float C::sTableDecompTempoDelay[37] = {
    -128,  -32,  -16,    -12,       -8,    -7,        -6,     -5.5f, -5,    -4.5f,    -4,   -3.5f,    -3,
    -2.5f, -2,   -1.75f, -5.0f / 3, -1.5f, -4.0f / 3, -1.25f, 1,     1.25f, 4.0f / 3, 1.5f, 5.0f / 3, 1.75f,
    2,     2.5f, 3,      3.5f,      4,     4.5f,      5,      5.5f,  6,     7,        8};
const char* const C::sTableDecompTempoAffDelay[37] = {
    "/128", "/32",  "/16",  "/12",  "/8",   "/7",   "/6",   "*2/11", "/5",   "*2/9", "/4",   "*2/7", "/3",
    "*2/5", "/2",   "*4/7", "*3/5", "*2/3", "*3/4", "*4/5", "",      "*5/4", "*4/3", "*3/2", "*5/3", "*7/4",
    "*2",   "*5/2", "*3",   "*7/2", "*4",   "*9/2", "*5",   "*11/2", "*6",   "*7",   "*8"};
const float C::sTableDecompTempoClk[33] = {
    -8,     -7,        -6,    -5.5f,     -5,     -4.5f, -4,    -3.5f,    -3,   -2.5f,    -2,
    -1.75f, -5.0f / 3, -1.5f, -4.0f / 3, -1.25f, 1,     1.25f, 4.0f / 3, 1.5f, 5.0f / 3, 1.75f,
    2,      2.5f,      3,     3.5f,      4,      4.5f,  5,     5.5f,     6,    7,        8};
const char* const C::sTableDecompTempoAffClk[33] = {
    "/8",   "/7",   "/6",   "*2/11", "/5",   "*2/9", "/4",   "*2/7",  "/3",   "*2/5", "/2",
    "*4/7", "*3/5", "*2/3", "*3/4",  "*4/5", "",     "*5/4", "*4/3",  "*3/2", "*5/3", "*7/4",
    "*2",   "*5/2", "*3",   "*7/2",  "*4",   "*9/2", "*5",   "*11/2", "*6",   "*7",   "*8"};
const float C::sTableSyncLfo[22] = {-128, -64, -32, -24, -16, -12, -8, -7, -6, -5, -4,
                                    -3,   -2,  1,   2,   3,   4,   5,  6,  7,  8,  9};

namespace
{
constexpr int kNbrNotes = 144;

struct stNotes
{
    float Freq[kNbrNotes];
    char Nom[kNbrNotes][5];
};

const stNotes& Notes()
{
    static const stNotes notes = []
    {
        stNotes n{};
        static const char* const noms[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
        for (int k = 0; k < kNbrNotes; ++k)
        {
            if (k < 12)
            {
                n.Freq[k] = 0.1f;
                std::memcpy(n.Nom[k], " _  ", 5);
                continue;
            }
            const double f = 440.0 * std::pow(2.0, (k - 69) / 12.0);
            n.Freq[k] = static_cast<float>(std::round(f * 100.0) / 100.0);
            char nom[16] = {};
            AjouteTexte(nom, sizeof(nom), noms[k % 12]);
            AjouteEntier(nom, sizeof(nom), k / 12 - 2);
            std::snprintf(n.Nom[k], 5, "%-4s", nom);
        }
        return n;
    }();
    return notes;
}

void Fixe(char* texte, double v, int decimales)
{
    if (texte == nullptr) return;
    texte[0] = 0;
    AjouteFixe(texte, C::TailleTexte, v, decimales);
}

// "%.2f" below 10, "%.1f" below 100, else "%.0f".
void FixeSelonGrandeur(char* texte, double v)
{
    Fixe(texte, v, v < 10.0 ? 2 : (v < 100.0 ? 1 : 0));
}

// A whole number of beats per minute.
float ArrondiBpm(float f)
{
    return static_cast<float>(static_cast<int>(60.0f * f + 0.5f)) / 60.0f;
}

// An index int(echelle * v) kept within 0..max, also for values that are not numbers.
int IndexBorne(float v, float echelle, int max)
{
    const float x = v * echelle;
    if (!(x >= 0.0f)) return 0;
    if (x >= static_cast<float>(max)) return max;
    return static_cast<int>(x);
}
} // namespace

const float* C::TableFreqNote()
{
    return Notes().Freq;
}

const char (*C::TableNameNote())[5]
{
    return Notes().Nom;
}

float C::ParamVersTable(float v, const float* t, int n)
{
    if (v >= 1.0f) return t[n - 1];
    if (v <= 0.0f || std::isnan(v)) return t[0];
    const double x = static_cast<double>(v) * (n - 1);
    const int i = static_cast<int>(x);
    const double f = x - i;
    return static_cast<float>((1.0 - f) * t[i] + f * t[i + 1]);
}

float C::TableVersParam(float y, const float* t, int n)
{
    if (y >= t[n - 1]) return 1.0f;
    if (y < t[0] || std::isnan(y)) return 0.0f;
    for (int k = 0; k < n; ++k)
    {
        if (t[k] > y)
        {
            const int i = k - 1;
            const double d = (n - 1) * (static_cast<double>(t[i + 1]) - t[i]);
            return static_cast<float>(
                y / d + (i * static_cast<double>(t[i + 1]) - (i + 1) * static_cast<double>(t[i])) / d);
        }
    }
    return 0.0f;
}

float C::AccrochageTable(float v, const float* t, int n, int* index)
{
    const float w = v + 0.01f;
    if (w >= t[n - 1])
    {
        *index = n - 1;
        return t[n - 1];
    }
    if (t[0] >= w || std::isnan(w))
    {
        *index = 0;
        return t[0];
    }
    for (int k = 1; k < n; ++k)
    {
        if (t[k] > w)
        {
            *index = k - 1;
            return t[k - 1];
        }
    }
    *index = n - 1;
    return t[n - 1];
}

float C::ParamVersWidth(float v)
{
    return ParamVersTable(v, sTableWidthVardo, 11);
}

float C::ParamVersNiv10(float v, char* texte)
{
    Fixe(texte, v, 2);
    return ParamVersTable(v, sTableNiv10, 11);
}

float C::ParamVersFreqFiltreDynamique(float v)
{
    return ParamVersTable(v, sTableFreqFiltreDynamique, 11);
}

float C::ParamVersResFiltreDynamique(float v, float type)
{
    return type < 1.0f / 3.0f ? ParamVersTable(v, sTableResFiltreDynamiqueRes, 11)
                              : ParamVersTable(v, sTableResFiltreDynamiqueSelf, 11);
}

float C::ParamVersFreqLfo(float* v, int exact, char* texte, const stContexteConversion& c)
{
    float f = ParamVersTable(*v, sTableFreqLfo, 13);
    if (c.FreqEnBpm)
    {
        if (!c.ModificateurFin && exact == 0)
        {
            f = ArrondiBpm(f);
            *v = TableVersParam(f, sTableFreqLfo, 13);
        }
        Fixe(texte, 60.0 * f, 2);
    }
    else
    {
        FixeSelonGrandeur(texte, f);
    }
    return f;
}

float C::ParamToSyncLfo(float v)
{
    int zone = 0;
    for (int k = 1; k < 22; ++k)
        if (v >= static_cast<float>(k) / 22.0f) zone = k;
    return sTableSyncLfo[zone];
}

float C::ParamVersTempsDelayLFO(float v)
{
    return ParamVersTable(v, sTableTempsDelayLFO, 11);
}
float C::ParamVersTempsAttack(float v, float facteur)
{
    return ParamVersTable(v, sTableTempsAttack, 11) * facteur;
}
float C::ParamVersTempsDecay(float v, float facteur)
{
    return ParamVersTable(v, sTableTempsDecay, 11) * facteur;
}
float C::ParamVersTempsRelease(float v, float facteur)
{
    return ParamVersTable(v, sTableTempsRelease, 11) * facteur;
}

float C::ParamVersPitchBendRange(float v, char* texte)
{
    const int n = static_cast<int>(ParamVersTable(v, sTablePitchBendRange, 15));
    if (texte != nullptr)
    {
        texte[0] = 0;
        if (n == 48)
            AjouteTexte(texte, TailleTexte, "4 octaves");
        else if (n == 24)
            AjouteTexte(texte, TailleTexte, "2 octaves");
        else if (n == 12)
            AjouteTexte(texte, TailleTexte, "1 octave");
        else
        {
            AjouteEntierChiffres(texte, TailleTexte, n, 2);
            AjouteTexte(texte, TailleTexte, " semitone");
        }
    }
    return static_cast<float>(n);
}

float C::ParamVersFreqFiltreStatique(float v, int haut)
{
    return haut == 0 ? ParamVersTable(v, sTableFreqFiltreStatiqueLow, 11)
                     : ParamVersTable(v, sTableFreqFiltreStatiqueHigh, 11);
}

float C::ParamVersResFiltreStatique(float v)
{
    return ParamVersTable(v, sTableResFiltreStatique, 7);
}
float C::ParamVersGainFiltreStatique(float v)
{
    return ParamVersTable(v, sTableGainFiltreStatique, 11);
}
float C::ParamVersFreqPhaser(float v)
{
    return ParamVersTable(v, sTableFreqPhaser, 11);
}
float C::ParamVersTempsGlide(float v)
{
    return ParamVersTable(v, sTableTempsGlide, 11);
}
float C::ParamVersTempsPreDelai(float v)
{
    return ParamVersTable(v, sTableTempsPreDelay, 11);
}

float C::ParamVersNbrClock(float* v)
{
    const int n = static_cast<int>(0.5f + ParamVersTable(*v, sTableNbrClock, 10));
    *v = NbrClockVersParam(static_cast<float>(n));
    return static_cast<float>(n);
}

float C::NbrClockVersParam(float n)
{
    return TableVersParam(n, sTableNbrClock, 10);
}

float C::ParamToDecompositionTempoDelay(char* texte, float v)
{
    const int i = IndexBorne(v, 36.0f, 36);
    if (texte != nullptr)
    {
        texte[0] = 0;
        AjouteTexte(texte, TailleTexte, "Tempo");
        if (v != 1.0f) AjouteTexte(texte, TailleTexte, sTableDecompTempoAffDelay[i]);
    }
    return sTableDecompTempoDelay[i];
}

float C::ParamVersTuneOsc(int table, float* v, char* texte, int exact, int bassesFrequences, int reecriture,
                          const stContexteConversion& c)
{
    if (bassesFrequences != 0)
    {
        const float* t = table != 0 ? sTableLowFreqOsc3 : sTableLowFreqOsc1;
        float f = ParamVersTable(*v, t, 11);
        float valeur = *v;
        if (c.FreqEnBpm && !c.ModificateurFin && exact == 0)
        {
            f = ArrondiBpm(f);
            valeur = TableVersParam(f, t, 11);
        }
        if (c.FreqEnBpm)
        {
            Fixe(texte, 60.0 * f, 2);
            *v = valeur;
        }
        else
        {
            Fixe(texte, f, 2);
        }
        return f;
    }
    double s = 96.0 * static_cast<double>(*v) - 48.0;
    if (!c.ModificateurFin && exact == 0 && c.ModificateurSpecial) s = std::round(s);
    const double f = std::pow(c.RapportDemiTon, s);
    Fixe(texte, s, 2);
    if (reecriture != 0) *v = static_cast<float>((s + 48.0) / 96.0);
    return static_cast<float>(f);
}

float C::ParamVersNiv05(float v, char* texte)
{
    Fixe(texte, v, 2);
    return ParamVersTable(v, sTableNiv05, 11);
}

float C::ParamVersClkRate(float* v, int exact, char* texte, const stContexteConversion& c)
{
    float f = ParamVersTable(*v, sTableClkRate, 14);
    float valeur = *v;
    if (c.FreqEnBpm && !c.ModificateurFin && exact == 0)
    {
        f = ArrondiBpm(f);
        valeur = TableVersParam(f, sTableClkRate, 14);
    }
    if (c.FreqEnBpm)
    {
        Fixe(texte, 60.0 * f, 2);
        *v = valeur;
    }
    else
    {
        FixeSelonGrandeur(texte, f);
    }
    return f;
}

float C::ParamToDecompositionTempoClk(char* texte, float v)
{
    const int i = IndexBorne(v, 32.0f, 32);
    if (texte != nullptr)
    {
        texte[0] = 0;
        AjouteTexte(texte, TailleTexte, "Tempo");
        AjouteTexte(texte, TailleTexte, sTableDecompTempoAffClk[i]);
    }
    return sTableDecompTempoClk[i];
}

float C::WidthVersParam(float y)
{
    return TableVersParam(y, sTableWidthVardo, 11);
}
float C::Niv10VersParam(float y)
{
    return TableVersParam(y, sTableNiv10, 11);
}
float C::ParamVersNiv20(float v, char* texte)
{
    Fixe(texte, v, 2);
    return ParamVersTable(v, sTableNiv20, 11);
}
float C::Niv20VersParam(float y)
{
    return TableVersParam(y, sTableNiv20, 11);
}
float C::Niv05VersParam(float y)
{
    return TableVersParam(y, sTableNiv05, 11);
}
float C::FreqFiltreDynamiqueVersParam(float y)
{
    return TableVersParam(y, sTableFreqFiltreDynamique, 11);
}
float C::ResFiltreDynamiqueVersParam(float y, float type)
{
    return type < 1.0f / 3.0f ? TableVersParam(y, sTableResFiltreDynamiqueRes, 11)
                              : TableVersParam(y, sTableResFiltreDynamiqueSelf, 11);
}
float C::FreqLfoVersParam(float y)
{
    return TableVersParam(y, sTableFreqLfo, 13);
}
float C::ClkRateVersParam(float y)
{
    return TableVersParam(y, sTableClkRate, 14);
}
float C::FreqPhaserVersParam(float y)
{
    return TableVersParam(y, sTableFreqPhaser, 11);
}
float C::PitchBendRangeVersParam(float y)
{
    return TableVersParam(y, sTablePitchBendRange, 15);
}
float C::GainFiltreStatiqueVersParam(float y)
{
    return TableVersParam(y, sTableGainFiltreStatique, 11);
}
float C::ResFiltreStatiqueVersParam(float y)
{
    return TableVersParam(y, sTableResFiltreStatique, 7);
}
float C::FreqFiltreStatiqueVersParam(float y)
{
    return TableVersParam(y, sTableFreqFiltreStatiqueLow, 11);
}
float C::TempsGlideVersParam(float y)
{
    return TableVersParam(y, sTableTempsGlide, 11);
}
float C::TempsDelayLFOVersParam(float y)
{
    return TableVersParam(y, sTableTempsDelayLFO, 11);
}
float C::TempsAttackVersParam(float ms, float facteur)
{
    return TableVersParam(ms / facteur, sTableTempsAttack, 11);
}
float C::TempsDecayVersParam(float ms, float facteur)
{
    return TableVersParam(ms / facteur, sTableTempsDecay, 11);
}
float C::TempsReleaseVersParam(float ms, float facteur)
{
    return TableVersParam(ms / facteur, sTableTempsRelease, 11);
}
float C::ParamVersResonnance(float v)
{
    return ParamVersTable(v, sTableResonnance, 11);
}
float C::ResonnanceVersParam(float y)
{
    return TableVersParam(y, sTableResonnance, 11);
}
float C::ParamVersPenteRes(float v)
{
    return ParamVersTable(v, sTablePenteRes, 11);
}
float C::PenteResVersParam(float y)
{
    return TableVersParam(y, sTablePenteRes, 11);
}
float C::ParamVersSeuilAbsVoisement(float v)
{
    return ParamVersTable(v, sTableSeuilAbsVoise, 11);
}
float C::SeuilAbsVoisementVersParam(float y)
{
    return TableVersParam(y, sTableSeuilAbsVoise, 11);
}
float C::ParamVersSeuilGate(float v, char* texte)
{
    if (texte != nullptr)
    {
        if (v == 0.0f)
            std::strcpy(texte, "-inf");
        else
            Fixe(texte, v, 2);
    }
    return ParamVersTable(v, sTableSeuilGate, 11);
}
float C::SeuilGateVersParam(float y)
{
    return TableVersParam(y, sTableSeuilGate, 11);
}
float C::ParamVersSeuilVoisement(float v)
{
    return ParamVersTable(v, sTableSeuilVoise, 11);
}
float C::SeuilVoisementVersParam(float y)
{
    return TableVersParam(y, sTableSeuilVoise, 11);
}
float C::ParamVersHystVoisement(float v)
{
    return ParamVersTable(v, sTableHystVoise, 11);
}
float C::HystVoisementVersParam(float y)
{
    return TableVersParam(y, sTableHystVoise, 11);
}
float C::ParamVersTempsDelaiLfo(float v)
{
    return ParamVersTable(v, sTableTempsDelayLfo, 11);
}
float C::TempsDelaiLfoVersParam(float y)
{
    return TableVersParam(y, sTableTempsDelayLfo, 11);
}
float C::ParamVersTempsTrack(float v)
{
    return ParamVersTable(v, sTableTempsTrack, 11);
}
float C::TempsTrackVersParam(float y)
{
    return TableVersParam(y, sTableTempsTrack, 11);
}

int C::ParamVersRangeOsc(int oscillateur, float v, char* texte)
{
    struct stRange
    {
        int Code;
        const char* Texte;
    };
    static const stRange ranges[3][6] = {
        {{0, "Low"}, {6, "-3 oct."}, {8, "-1 oct."}, {10, "+1 oct."}, {12, "+3 oct."}, {14, "+5 oct."}},
        {{0, "Low"}, {2, "-7 oct."}, {4, "-5 oct."}, {6, "-3 oct."}, {8, "-1 oct."}, {10, "+1 oct."}},
        {{7, "-2 oct."}, {7, "-2 oct."}, {8, "-1 oct."}, {9, "0 oct."}, {10, "+1 oct."}, {11, "+2 oct."}},
    };
    static const float limites[5] = {1.0f / 6, 1.0f / 3, 0.5f, 2.0f / 3, 5.0f / 6};
    int zone = 0;
    while (zone < 5 && v >= limites[zone])
        ++zone;
    const stRange& r = ranges[oscillateur == 0 ? 0 : (oscillateur == 1 ? 1 : 2)][zone];
    if (texte != nullptr) std::strcpy(texte, r.Texte);
    return r.Code;
}

float C::ParamVersFineTune(float v, char* texte, const stContexteConversion& c)
{
    const double s = c.RapportDemiTon;
    const double r = v < 0.5f ? 2.0 * (1.0 - 1.0 / s) * v + 1.0 / s : 2.0 * (s - 1.0) * v + 2.0 - s;
    if (texte != nullptr)
    {
        texte[0] = 0;
        double centiemes = -100.0 + 200.0 * static_cast<double>(v);
        centiemes = std::isnan(centiemes) ? 0.0 : std::clamp(centiemes, -1e9, 1e9);
        AjouteEntier(texte, TailleTexte, static_cast<long>(centiemes), true);
        AjouteTexte(texte, TailleTexte, " %");
    }
    return static_cast<float>(r);
}

void C::AfficheFreqNotes(float freq, int modeNote, char* texte)
{
    if (texte == nullptr) return;
    texte[0] = 0;
    if (modeNote == 0)
    {
        AjouteFixe(texte, TailleTexte, freq, 2);
        AjouteTexte(texte, TailleTexte, " Hz");
        return;
    }
    const stNotes& n = Notes();
    int i = 0;
    AccrochageTable(freq, n.Freq, kNbrNotes, &i);
    if (freq > 1.029f * n.Freq[i])
    {
        if (i >= kNbrNotes - 1)
        {
            AjouteTexte(texte, TailleTexte, n.Nom[i]);
            AjouteTexte(texte, TailleTexte, "+");
        }
        else
        {
            AjouteTexte(texte, TailleTexte, n.Nom[i + 1]);
            AjouteTexte(texte, TailleTexte, "-");
        }
    }
    else
    {
        AjouteTexte(texte, TailleTexte, n.Nom[i]);
        if (freq > 1.005f * n.Freq[i]) AjouteTexte(texte, TailleTexte, "+");
    }
    AjouteTexte(texte, TailleTexte, "(");
    AjouteFixe(texte, TailleTexte, freq, 2);
    AjouteTexte(texte, TailleTexte, " Hz)");
}

void C::DisplayFloatPositif(float v, char* texte)
{
    if (v < 0.99f)
        Fixe(texte, 100.0 * v, 2);
    else
        std::strcpy(texte, "100");
}

void C::DisplayFloatSym(float v, char* texte)
{
    Fixe(texte, 100.0 * (1.0 - 2.0 * v), 2);
}

void C::DisplayAmount(float v, float plage, char* texte)
{
    if (plage == 48.0f || plage == 24.0f || plage == 12.0f)
    {
        Fixe(texte, 96.0 * v - 48.0, 1);
        AjouteTexte(texte, TailleTexte, " st");
    }
    else if (v < 0.001f)
        std::strcpy(texte, "-100 %");
    else if (v > 0.999f)
        std::strcpy(texte, "100 %");
    else
    {
        Fixe(texte, 200.0 * v - 100.0, 2);
        AjouteTexte(texte, TailleTexte, " %");
    }
}

int C::AffichTemp(float v, int tempo, char* texte)
{
    if (tempo != 0)
    {
        texte[0] = 0;
        if (v == 1.0f)
            AjouteTexte(texte, TailleTexte, "Tempo");
        else if (v >= 0.0f)
        {
            AjouteTexte(texte, TailleTexte, "Tempo*");
            AjouteFixe(texte, TailleTexte, v, 1);
        }
        else
        {
            AjouteTexte(texte, TailleTexte, "Tempo/");
            AjouteFixe(texte, TailleTexte, -v, 1);
        }
        return 1;
    }
    if (v < 10.0f)
        Fixe(texte, v, 2);
    else if (v < 100.0f)
        Fixe(texte, v, 1);
    else if (v < 1000.0f)
        Fixe(texte, v, 0);
    else
    {
        Fixe(texte, v / 1000.0, 2);
        AjouteTexte(texte, TailleTexte, " s");
        return 1;
    }
    AjouteTexte(texte, TailleTexte, " ms");
    return 1;
}

void C::AffichePan(float v, char* texte)
{
    if (v == 0.5f)
        std::strcpy(texte, " C ");
    else if (v == 0.0f)
        std::strcpy(texte, "L ");
    else if (v == 1.0f)
        std::strcpy(texte, "R ");
    else if (v < 0.5f)
    {
        std::strcpy(texte, "L:");
        AjouteFixe(texte, TailleTexte, 200.0 * (0.5 - v), 2);
        AjouteTexte(texte, TailleTexte, "%");
    }
    else
    {
        std::strcpy(texte, "R:");
        AjouteFixe(texte, TailleTexte, 200.0 * (v - 0.5), 2);
        AjouteTexte(texte, TailleTexte, "%");
    }
}
