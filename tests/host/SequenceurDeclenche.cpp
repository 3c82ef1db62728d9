// Through the ABI, the step sequencer's trigger-play modes on the factory bank's sequence presets, loaded
// by program change and given the mode by setParameter (a row may instead take the mode a preset stores).
// Without a key the sequencer is silent; a key starts the recorded pattern from its first step (onsets at the
// pattern's step times, pitches the pattern's steps over the key); a second key restarts it in mode 1 and
// leaves it running in mode 2; the release of every key ends it, and the next key starts it again from the
// top.
#include "JoueFixture.h"
#include "state/IndexParametres.h"
#include "state/ParamProgramme.h"
#include "state/ZoneChunk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path kBanque = std::filesystem::path(MORVEX_PARTAGE_CONSTRUIT) / "Teskwerk/morvEX II";
// A step's value A stores semitones around 0.5: the sequencer's pitch amount spans 48 semitones over
// its -1..1 range.
constexpr double kDemiTonsParPlan = 96.0;
constexpr float kEtatNote = 0.6f; // above: a note starts on the step
constexpr int kPiste = 0;
constexpr int kTouche = 48, kSecondeTouche = 55, kTroisiemeTouche = 50;
constexpr double kPremier = 0.9, kDeuxieme = 0.6, kRelache = 0.6, kReprise = 0.5; // seconds per phase
constexpr double kToleranceAttaque = 0.008; // seconds, for an onset's time
constexpr double kMarge = 0.02;             // onsets this close to a phase's end are left out of it
constexpr double kLatenceMax = 0.02;        // from the key to the first step's onset
// A note's pitch is read over 46 ms from 20 ms after its onset, past the attack's own pitch movement,
// within a semitone's three quarters: the patterns' steps lie two semitones apart or more.
constexpr double kDebutHauteur = 0.02;
constexpr double kToleranceDemiTons = 0.75;

// The position of a preset among the bank's names in order, as one group and one sub-group hold them.
int Position(const std::string& nom)
{
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(kBanque))
    {
        if (e.path().extension() != ".inf") continue;
        std::ifstream f(e.path());
        const std::string cle = "!NOM_PRESET#";
        for (std::string l; std::getline(f, l);)
            if (l.compare(0, cle.size(), cle) == 0 && l.size() > cle.size())
                noms.push_back(l.substr(cle.size(), l.size() - cle.size() - 1));
    }
    std::sort(noms.begin(), noms.end());
    return static_cast<int>(std::lower_bound(noms.begin(), noms.end(), nom) - noms.begin());
}

// Onset times (seconds): where the level over the 10 ms before (longer than a low note's period), in 1 ms
// hops, rises to 1.5 times its lowest of the 30 ms before and above a tenth of the loudest, at least 70 ms
// after the onset before. The render starts in silence.
std::vector<double> Debuts(const std::vector<float>& x, double fe)
{
    const size_t pas = static_cast<size_t>(0.001 * fe), largeur = 10 * pas;
    constexpr size_t kAvant = 30;
    std::vector<double> niveau;
    for (size_t i = 0; i + largeur <= x.size(); i += pas)
        niveau.push_back(Rms(x, i, i + largeur));
    const double plafond = niveau.empty() ? 0.0 : *std::max_element(niveau.begin(), niveau.end());
    std::vector<double> debuts;
    for (size_t k = kAvant; k < niveau.size(); ++k)
    {
        const double creux = *std::min_element(niveau.begin() + static_cast<long>(k - kAvant),
                                               niveau.begin() + static_cast<long>(k));
        const double t = static_cast<double>(k * pas + largeur) / fe; // the end of the window
        if (niveau[k] > 1.5 * creux && niveau[k] > 0.1 * plafond &&
            (debuts.empty() || t > debuts.back() + 0.07))
            debuts.push_back(t);
    }
    return debuts;
}

// The onsets between two times.
std::vector<double> Entre(const std::vector<double>& debuts, double a, double b)
{
    std::vector<double> r;
    std::copy_if(debuts.begin(), debuts.end(), std::back_inserter(r),
                 [&](double t) { return t >= a - 0.001 && t < b - kMarge; });
    return r;
}

std::string Liste(const std::vector<double>& v)
{
    std::ostringstream o;
    for (double t : v)
        o << " " << t;
    return o.str();
}

struct stCas
{
    const char* preset;
    int mode;              // 1: every key restarts the pattern; 2: only a key after all were released
    float valeurParametre; // negative: the mode the preset stores; else 239 set to this after the load
};

class SequenceurDeclenche : public JoueFixture, public ::testing::WithParamInterface<stCas>
{
protected:
    void SetUp() override
    {
        mDossier.RedirigeXdg();
        setenv("XDG_DATA_DIRS", MORVEX_PARTAGE_CONSTRUIT, 1);
        ASSERT_TRUE(mHote.Charge(MORVEX_PLUGIN_PATH)) << mHote.Erreur();
        mEffet = mHote.Cree();
        ASSERT_NE(mEffet, nullptr);
    }
    // Bank select and program change (one group, one sub-group: positions in name order), then the timer
    // loads the preset and reprograms the engine.
    void Charge(const std::string& nom)
    {
        Param(kOPTION_TRI_PRESET_GROUPE, 6.0f);
        Param(kOPTION_TRI_PRESET_SOUS_GROUPE, 6.0f);
        mHote.EnvoieMidi(
            mEffet,
            {{0, 0xB0, 0, 0}, {0, 0xB0, 32, 0}, {0, 0xC0, static_cast<unsigned char>(Position(nom)), 0}});
        Rend(mBloc);
        AttendTimerPlugin();
        Rend(Ech(0.3));
        AttendTimerPlugin();
        Rend(Ech(0.3));
    }
    // Track 0 of the current program's pattern: per step, the semitones over the key of a note that
    // starts there, or nothing.
    std::vector<std::optional<double>> Motif()
    {
        void* donnees = nullptr;
        EXPECT_EQ(Dispatch(effGetChunk, 0, 0, &donnees), static_cast<VstIntPtr>(sizeof(ZoneChunk_2_0)));
        const auto* zone = static_cast<const ZoneChunk_2_0*>(donnees);
        const float* r = zone->Programmes[zone->SelecteurAB < 0.5f ? 0 : 1].Valeurs;
        std::vector<std::optional<double>> pas;
        for (int s = 0; s < FlottantProgramme::NombrePas; ++s)
        {
            const int i = FlottantProgramme::NombrePas * kPiste + s;
            if (r[FlottantProgramme::PlanSequenceur2 + i] > kEtatNote)
                pas.emplace_back(kDemiTonsParPlan * (r[FlottantProgramme::PlanSequenceur0 + i] - 0.5));
            else
                pas.emplace_back();
        }
        return pas;
    }
    static std::vector<float> Mono(const stSon& s)
    {
        std::vector<float> m(s.g.size());
        for (size_t i = 0; i < m.size(); ++i)
            m[i] = 0.5f * (s.g[i] + s.d[i]);
        return m;
    }
};

// The note-start steps that begin between two times, with their times: the pattern's step 0 at a time and
// the steps a period apart (never wrapped: the windows here are shorter than the patterns).
std::vector<std::pair<double, int>> Prevus(const std::vector<std::optional<double>>& motif, double zero,
                                           double periode, double a, double b)
{
    std::vector<std::pair<double, int>> r;
    for (size_t k = 0; k < motif.size(); ++k)
    {
        const double debut = zero + static_cast<double>(k) * periode;
        if (motif[k] && debut > a - kToleranceAttaque && debut < b - kMarge)
            r.emplace_back(debut, static_cast<int>(k));
    }
    return r;
}

double DemiTons(const std::vector<float>& x, double fe, double debut)
{
    return 12.0 * std::log2(Hauteur(x, fe, static_cast<size_t>((debut + kDebutHauteur) * fe), 2048) / 440.0) +
           69.0;
}
} // namespace

TEST_P(SequenceurDeclenche, AKeyStartsThePatternFromItsFirstStep)
{
    const stCas& cas = GetParam();
    Demarre(44100.0f, 512, 1);
    Charge(cas.preset);
    // A plain plucked tone whose onsets and pitch read well: oscillator 1 alone, no drive, the low-pass
    // open without resonance, the amplifier's envelope decaying to silence.
    for (int index : {kLEVEL_OSCILLATEUR2, kPRE_FILTER_DRIVE, kOVERDRIVE_FILTRE, kRESONNANCE_FILTRE,
                      kADSR1_SUSTAIN, kADSR1_RELEASE})
        Param(index, 0.0f);
    Param(kFREQUENCE_FILTRE, 1.0f);
    Param(kADSR1_DECAY, 0.4f);
    if (cas.valeurParametre >= 0.0f)
    {
        Param(kSEQUENCER_TRIGG_PLAY, 0.0f);
        Param(kSEQUENCER_TRIGG_PLAY, cas.valeurParametre);
        Rend(Ech(0.5)); // the notes that were running die away
    }
    EXPECT_EQ(cas.mode == 1, LitParam(kSEQUENCER_TRIGG_PLAY) >= 2.0f / 3.0f);
    ASSERT_GT(LitParam(kSEQUENCER_PLAY), 0.5f);
    const auto motif = Motif();
    ASSERT_TRUE(motif[0].has_value()) << "the pattern starts with a rest";

    // Phases of one render, each a key event at its start: none, the first key, a second key, both
    // released, a third key.
    std::vector<float> son;
    const auto phase = [&](double duree)
    {
        const double debut = static_cast<double>(son.size()) / mFrequence;
        const std::vector<float> m = Mono(Rend(Ech(duree)));
        son.insert(son.end(), m.begin(), m.end());
        return debut;
    };
    phase(0.3);
    Note(kTouche, 100);
    const double t1 = phase(kPremier);
    Note(kSecondeTouche, 100);
    const double t2 = phase(kDeuxieme);
    Note(kTouche, 0);
    Note(kSecondeTouche, 0);
    const double t3 = phase(kRelache);
    Note(kTroisiemeTouche, 100);
    const double t4 = phase(kReprise);
    Note(kTroisiemeTouche, 0);
    const std::vector<double> tous = Debuts(son, mFrequence);
    const auto niveau = [&](double a, double b) { return Rms(son, Ech(a), Ech(b)); };

    // No key: the sequencer waits.
    EXPECT_LT(niveau(0.0, t1), 1e-4);

    // The first key: the pattern from step 0, over the key.
    const std::vector<double> debuts = Entre(tous, t1, t2);
    ASSERT_GE(debuts.size(), 4u) << Liste(tous);
    EXPECT_LT(debuts[0] - t1, kLatenceMax);
    // Heard onsets against the expected steps: their times, and their pitches over the lowest key.
    const auto verifie = [&](const std::vector<double>& entendus,
                             const std::vector<std::pair<double, int>>& prevus, int touche)
    {
        std::vector<double> temps;
        for (const auto& [t, k] : prevus)
            temps.push_back(t);
        ASSERT_EQ(entendus.size(), prevus.size())
            << "heard" << Liste(entendus) << ", expected" << Liste(temps);
        for (size_t j = 0; j < entendus.size(); ++j)
        {
            const auto [t, k] = prevus[j];
            EXPECT_NEAR(entendus[j], t, kToleranceAttaque) << "step " << k;
            EXPECT_NEAR(DemiTons(son, mFrequence, entendus[j]), touche + *motif[static_cast<size_t>(k)],
                        kToleranceDemiTons)
                << "step " << k;
        }
    };
    // The step period: from the first two onsets (step 0 and the next note start), then fitted to all.
    size_t second = 1;
    while (second < motif.size() && !motif[second])
        ++second;
    double periode = (debuts[1] - debuts[0]) / static_cast<double>(second);
    const auto premiers = Prevus(motif, debuts[0], periode, t1, t2);
    ASSERT_EQ(premiers.size(), debuts.size()) << "heard" << Liste(debuts) << ", period " << periode;
    double sxy = 0.0, sxx = 0.0;
    for (size_t j = 0; j < debuts.size(); ++j)
    {
        sxy += premiers[j].second * (debuts[j] - debuts[0]);
        sxx += premiers[j].second * premiers[j].second;
    }
    periode = sxy / sxx;
    verifie(debuts, Prevus(motif, debuts[0], periode, t1, t2), kTouche);

    // A second, higher key while the first is held: mode 1 starts the pattern again, mode 2 goes on; the
    // first key, the lowest, still transposes it.
    const double latence = debuts[0] - t1;
    verifie(Entre(tous, t2, t3), Prevus(motif, cas.mode == 1 ? t2 + latence : debuts[0], periode, t2, t3),
            kTouche);

    // Every key released: no step starts any more, and the sound dies away.
    EXPECT_TRUE(Entre(tous, t3, t4).empty()) << Liste(Entre(tous, t3, t4));
    EXPECT_LT(niveau(t4 - 0.2, t4), 0.05 * niveau(t2, t3));

    // The next key starts the pattern from the top again, over the new key.
    verifie(Entre(tous, t4, t4 + kReprise), Prevus(motif, t4 + latence, periode, t4, t4 + kReprise),
            kTroisiemeTouche);
}

INSTANTIATE_TEST_SUITE_P(ModesEtChargements, SequenceurDeclenche,
                         ::testing::Values(stCas{"Step Sequence", 2, 0.5f}, stCas{"Bass Sequence", 1, 1.0f},
                                           stCas{"Step Sequence", 2, -1.0f},
                                           stCas{"Bass Sequence", 1, -1.0f}),
                         [](const auto& info)
                         {
                             std::string n = info.param.preset;
                             std::erase(n, ' ');
                             return n + "Mode" + std::to_string(info.param.mode) +
                                    (info.param.valeurParametre < 0.0f ? "ByProgramChange"
                                                                       : "BySetParameter");
                         });
