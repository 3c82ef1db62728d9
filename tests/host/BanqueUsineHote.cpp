// The factory bank through the ABI, with XDG_DATA_DIRS at the build's copy and a fresh user folder:
// start-up on preset 0, and every preset loaded by bank select and program change: its chord within the
// headroom, what its name promises, then an A4 and its knobs; and no two presets alike. A preset renders
// the same whatever was loaded before it, so the sweep runs in groups of presets, each group a test of
// its own that ctest runs beside the others; the comparison of presets has a pass of its own.
#include "JoueFixture.h"
#include "state/IndexParametres.h"
#include "state/ZoneChunk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
const std::filesystem::path kBanque = std::filesystem::path(MORVEX_PARTAGE_CONSTRUIT) / "Teskwerk/morvEX II";
constexpr int kLa4 = 69;
constexpr double kFrequenceLa4 = 440.0;

struct stPresetBanque
{
    int numero;
    std::string nom, type;
    int identificateur;
};

// The bank's presets as their information files give them.
std::vector<stPresetBanque> Presets()
{
    std::vector<stPresetBanque> presets;
    for (int n = 0; n < 1000; ++n)
    {
        char nom[32];
        std::snprintf(nom, sizeof nom, "preset%.4d.inf", n);
        std::ifstream f(kBanque / nom);
        if (!f) continue;
        stPresetBanque p{n, "", "", 0};
        std::string ligne;
        while (std::getline(f, ligne))
        {
            const auto valeur = [&](const char* cle)
            {
                const std::string debut = std::string("!") + cle + "#";
                return ligne.rfind(debut, 0) == 0
                           ? ligne.substr(debut.size(), ligne.size() - debut.size() - 1)
                           : std::string();
            };
            if (auto v = valeur("NOM_PRESET"); !v.empty()) p.nom = v;
            if (auto v = valeur("NOM_TYPE"); !v.empty()) p.type = v;
            if (auto v = valeur("IDENTIFICATEUR"); !v.empty()) p.identificateur = std::atoi(v.c_str());
        }
        presets.push_back(p);
    }
    return presets;
}

// A preset's position in name order, as program changes address it with one group and one sub-group.
unsigned char Position(const std::string& nom)
{
    std::vector<stPresetBanque> presets = Presets();
    std::sort(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.nom < b.nom; });
    const auto p = std::find_if(presets.begin(), presets.end(), [&](const auto& e) { return e.nom == nom; });
    return static_cast<unsigned char>(p - presets.begin());
}

std::map<std::string, std::string> Contenus(const std::filesystem::path& dossier)
{
    std::map<std::string, std::string> c;
    if (!std::filesystem::exists(dossier)) return c;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dossier))
        if (e.is_regular_file())
        {
            std::ifstream f(e.path(), std::ios::binary);
            std::ostringstream o;
            o << f.rdbuf();
            c[e.path().string()] = o.str();
        }
    return c;
}

// The presets in name order: with one group and one sub-group, program changes address them by these
// positions.
std::vector<stPresetBanque> PresetsParNom()
{
    std::vector<stPresetBanque> presets = Presets();
    std::sort(presets.begin(), presets.end(), [](const auto& a, const auto& b) { return a.nom < b.nom; });
    return presets;
}

constexpr int kGroupesBalayage = 20; // two or three presets a group: the sanitizer runs' longest test
constexpr int kNiveauHorsLigne = 4;  // the process level of an offline render

bool EstAccorde(const std::string& type)
{
    return type != "FX" && type != "Arpeggio" && type != "Sequence";
}

// Onsets (their first samples): 5 ms frames whose level rises above 1.5 times the lowest of the 40 ms
// before it and above a fifth of the loudest frame, at least 40 ms after the previous onset.
std::vector<size_t> Attaques(const std::vector<float>& x, double fe)
{
    const size_t trame = static_cast<size_t>(0.005 * fe);
    constexpr size_t kFenetre = 8;
    std::vector<double> niveaux;
    for (size_t i = 0; i + trame <= x.size(); i += trame)
        niveaux.push_back(Rms(x, i, i + trame));
    const double max = niveaux.empty() ? 0.0 : *std::max_element(niveaux.begin(), niveaux.end());
    std::vector<size_t> attaques;
    size_t derniere = 0;
    for (size_t i = kFenetre; i < niveaux.size(); ++i)
    {
        const double creux = *std::min_element(niveaux.begin() + static_cast<long>(i - kFenetre),
                                               niveaux.begin() + static_cast<long>(i));
        if (niveaux[i] > 1.5 * creux && niveaux[i] > 0.2 * max &&
            (attaques.empty() || i >= derniere + kFenetre))
        {
            attaques.push_back(i * trame);
            derniere = i;
        }
    }
    return attaques;
}

// --- the chord render and what is measured on it

constexpr int kAccord[] = {48, 60, 64, 67}; // C3 C4 E4 G4
constexpr int kVelociteAccord = 100;
constexpr double kTenueAccord = 2.0;   // seconds held
constexpr double kRelacheAccord = 1.0; // seconds after the release
constexpr double kDebutTenue = 0.5;    // the held level is measured from here to the release
constexpr double kPicMaxDb = -1.0;
constexpr double kRmsMinDb = -30.0;
constexpr double kDcMax = 0.003;
constexpr size_t kTrameSpectre = 4096;
constexpr size_t kTrameBruit = 16384; // bins of 2.7 Hz: partials stand apart from a noise floor
constexpr double kPlancherDb = -60.0;
constexpr double kDistanceMin = 2.5; // dB
// A knob's held A4 starts once the render before it has gone silent: below this level in a block (far
// under any level the knobs are measured at), and within this time.
constexpr double kSilenceDb = -100.0;
constexpr double kAttenteSilenceMax = 10.0; // seconds
// The player knobs.
constexpr int kBoutons = kKNOB_PLAYER8 - kKNOB_PLAYER1 + 1;

double Frequence(int note)
{
    return 440.0 * std::pow(2.0, (note - kLa4) / 12.0);
}

// Mean power spectrum of Hann frames of n samples, half overlapped, between two samples.
std::vector<double> PuissanceMoyenne(const std::vector<float>& x, size_t debut, size_t fin, size_t n)
{
    std::vector<double> p(n / 2 + 1, 0.0);
    int trames = 0;
    for (size_t d = debut; d + n <= fin; d += n / 2, ++trames)
    {
        std::vector<double> f(n);
        for (size_t i = 0; i < n; ++i)
            f[i] = (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n))) *
                   x[d + i];
        const auto spectre = fft::DirecteReelle(std::move(f));
        for (size_t k = 0; k < p.size(); ++k)
            p[k] += std::norm(spectre[k]);
    }
    for (double& v : p)
        v /= std::max(trames, 1);
    return p;
}

// What a render is compared by: its long-term spectrum in third-octave bands (dB from the total) and its
// level envelope in 50 ms frames (dB from the loudest), both floored at -60 dB.
struct stEmpreinte
{
    std::vector<double> bandes, enveloppe;
};

stEmpreinte Empreinte(const std::vector<float>& x, double fe)
{
    stEmpreinte e;
    const std::vector<double> p = PuissanceMoyenne(x, 0, x.size(), kTrameSpectre);
    const double total = std::accumulate(p.begin(), p.end(), 0.0) + 1e-30;
    for (double bas = 63.0; bas < 16000.0; bas *= std::pow(2.0, 1.0 / 3.0))
    {
        double s = 0.0;
        for (size_t k = 1; k < p.size(); ++k)
        {
            const double f = static_cast<double>(k) * fe / kTrameSpectre;
            if (f >= bas && f < bas * std::pow(2.0, 1.0 / 3.0)) s += p[k];
        }
        e.bandes.push_back(std::max(DbPuissance(s / total), kPlancherDb));
    }
    const size_t trame = static_cast<size_t>(0.05 * fe);
    for (size_t i = 0; i + trame <= x.size(); i += trame)
        e.enveloppe.push_back(Rms(x, i, i + trame));
    const double max = *std::max_element(e.enveloppe.begin(), e.enveloppe.end()) + 1e-30;
    for (double& v : e.enveloppe)
        v = std::max(DbAmplitude(v / max), kPlancherDb);
    return e;
}

// The root mean square difference in dB of two renders' spectra and envelopes together.
double Distance(const stEmpreinte& a, const stEmpreinte& b)
{
    double s = 0.0;
    for (size_t i = 0; i < a.bandes.size(); ++i)
        s += (a.bandes[i] - b.bandes[i]) * (a.bandes[i] - b.bandes[i]);
    for (size_t i = 0; i < a.enveloppe.size(); ++i)
        s += (a.enveloppe[i] - b.enveloppe[i]) * (a.enveloppe[i] - b.enveloppe[i]);
    return std::sqrt(s / static_cast<double>(a.bandes.size() + a.enveloppe.size()));
}

// Spectral flatness (geometric over arithmetic mean of the power) of one frame's third-octave bands
// between 400 Hz and 8 kHz, averaged with the bands' powers as weights: near 0 for partials, about 0.56
// for noise (one frame's power spectrum of white noise).
double Platitude(const std::vector<double>& p, double fe, size_t n)
{
    double somme = 0.0, ponderee = 0.0;
    for (double bas = 400.0; bas < 8000.0; bas *= std::pow(2.0, 1.0 / 3.0))
    {
        double logs = 0.0, puissance = 0.0;
        int k = 0;
        for (size_t i = 1; i < p.size(); ++i)
        {
            const double f = static_cast<double>(i) * fe / static_cast<double>(n);
            if (f < bas || f >= bas * std::pow(2.0, 1.0 / 3.0)) continue;
            logs += std::log(p[i] + 1e-30);
            puissance += p[i];
            ++k;
        }
        if (k == 0) continue;
        ponderee += puissance * std::exp(logs / k) / (puissance / k + 1e-30);
        somme += puissance;
    }
    return somme > 0.0 ? ponderee / somme : 0.0;
}

// The median flatness of the frames between two samples: a noise floor, not spectra averaged over
// changing notes.
double PlatitudeMediane(const std::vector<float>& x, double fe, size_t debut, size_t fin)
{
    std::vector<double> platitudes;
    for (size_t d = debut; d + kTrameBruit <= fin; d += kTrameBruit / 2)
        platitudes.push_back(
            Platitude(PuissanceMoyenne(x, d, d + kTrameBruit, kTrameBruit), fe, kTrameBruit));
    if (platitudes.empty()) return 0.0;
    std::nth_element(platitudes.begin(), platitudes.begin() + static_cast<long>(platitudes.size() / 2),
                     platitudes.end());
    return platitudes[platitudes.size() / 2];
}

// Among the twelve strongest spectral peaks between 100 Hz and 4 kHz within 30 dB of the strongest, the
// number lying more than 1 % away from every harmonic of the chord's notes.
int PartiellesInharmoniques(const std::vector<double>& p, double fe, size_t n)
{
    std::vector<std::pair<double, double>> pics; // power, frequency
    for (size_t i = 2; i + 2 < p.size(); ++i)
    {
        const double f = static_cast<double>(i) * fe / static_cast<double>(n);
        if (f >= 100.0 && f <= 4000.0 && p[i] > p[i - 1] && p[i] >= p[i + 1] && p[i] > p[i - 2] &&
            p[i] >= p[i + 2])
            pics.emplace_back(p[i], f);
    }
    std::sort(pics.begin(), pics.end(), std::greater<>());
    if (pics.size() > 12) pics.resize(12);
    int n0 = 0;
    for (const auto& [puissance, f] : pics)
    {
        if (puissance < 1e-3 * pics.front().first) continue;
        bool harmonique = false;
        for (int note : kAccord)
        {
            const double f0 = Frequence(note);
            harmonique = harmonique || std::fabs(f - f0 * std::round(f / f0)) < 0.01 * f;
        }
        n0 += harmonique ? 0 : 1;
    }
    return n0;
}

// How far the spectrum moves while the chord is held: the ratio (at least 1) of the mean spectral
// centroids of its first and its last half second, the attack left out.
double MouvementCentroide(const std::vector<float>& x, double fe, size_t fin)
{
    const auto moyenne = [&](size_t debut)
    {
        double s = 0.0;
        int n = 0;
        for (size_t d = debut; d + kTrameSpectre <= debut + static_cast<size_t>(0.5 * fe);
             d += kTrameSpectre / 4, ++n)
            s += Centroide(x, fe, d, kTrameSpectre);
        return s / std::max(n, 1);
    };
    const double debut = moyenne(static_cast<size_t>(0.1 * fe)),
                 finale = moyenne(fin - static_cast<size_t>(0.5 * fe));
    return std::max(debut, finale) / std::max(std::min(debut, finale), 1e-9);
}

// The onsets whose pitch lies more than 50 cents away from every pitch class of the chord: notes the
// chord does not hold, which an arpeggiator of the held keys cannot play.
int NotesHorsAccord(const std::vector<float>& x, double fe, const std::vector<size_t>& attaques)
{
    int n = 0;
    for (size_t a : attaques)
    {
        const size_t debut = a + static_cast<size_t>(0.02 * fe);
        if (debut + 2048 > x.size()) continue;
        const double f = Hauteur(x, fe, debut, 2048);
        if (f <= 0.0) continue;
        const double demiTons = 12.0 * std::log2(f / Frequence(kAccord[0]));
        double ecart = 12.0;
        for (int classe : {0, 4, 7})
        {
            const double d = std::fmod(std::fabs(demiTons - classe), 12.0);
            ecart = std::min({ecart, d, 12.0 - d});
        }
        n += ecart > 0.5 ? 1 : 0;
    }
    return n;
}

bool Contient(const std::string& nom, std::initializer_list<const char*> mots)
{
    return std::any_of(mots.begin(), mots.end(),
                       [&](const char* m) { return nom.find(m) != std::string::npos; });
}
} // namespace

class BanqueUsineHote : public JoueFixture
{
protected:
    void SetUp() override
    {
        mDossier.RedirigeXdg();
        setenv("XDG_DATA_DIRS", MORVEX_PARTAGE_CONSTRUIT, 1);
        mAvant = Contenus(kBanque);
        ASSERT_TRUE(mHote.Charge(MORVEX_PLUGIN_PATH)) << mHote.Erreur();
        mEffet = mHote.Cree();
        ASSERT_NE(mEffet, nullptr);
    }
    void TearDown() override
    {
        JoueFixture::TearDown();
        mEffet = nullptr;
        // Nothing was written: no preset file nor favourites in the user folders, the bank unchanged.
        for (const auto& [chemin, octets] : Contenus(mDossier.DossierUtilisateur()))
        {
            const std::string nom = std::filesystem::path(chemin).filename().string();
            EXPECT_TRUE(nom.find("preset") == std::string::npos && nom != "Favorite") << chemin;
        }
        EXPECT_EQ(Contenus(kBanque), mAvant);
    }
    std::string NomProgramme()
    {
        char nom[64] = {};
        Dispatch(effGetProgramName, 0, 0, nom);
        return nom;
    }
    // A parameter's text as the ABI gives it: at most 8 characters, blanks at the end left out.
    std::string Texte(int index)
    {
        char texte[256] = {};
        Dispatch(effGetParamDisplay, index, 0, texte);
        std::string t = texte;
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    }
    static std::string Court(const std::string& texte)
    {
        std::string t = texte.substr(0, 8);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    }
    // Loads the preset at a position of group 0, sub-group 0 by bank select and program change, and
    // lets the timer load it, the fade pass and the timer reprogram the engine. Each wait on the timer
    // ends as soon as what it waits for is seen through the ABI (the program's name, then the display
    // update the reprogramming sends), or after 2 s (ten of the timer's periods) when it never comes.
    bool Charge(const stPresetBanque& p, int position)
    {
        const auto charge = [&] { return NomProgramme() == Court(p.nom) || NomProgramme() == p.nom; };
        mHote.EnvoieMidi(
            mEffet, {{0, 0xB0, 0, 0}, {0, 0xB0, 32, 0}, {0, 0xC0, static_cast<unsigned char>(position), 0}});
        Rend(mBloc);
        Attend(charge); // the timer loads the preset
        const int misesAJour = mHote.NombreMisesAJourAffichage();
        Rend(Ech(0.2));                                                         // the fade out
        Attend([&] { return mHote.NombreMisesAJourAffichage() > misesAJour; }); // the timer reprograms
        Rend(Ech(0.2));                                                         // the fade in
        return charge();
    }
    template <class Condition> static void Attend(Condition condition)
    {
        constexpr auto kPas = std::chrono::milliseconds(10);
        constexpr auto kLimite = std::chrono::milliseconds(2000);
        const auto fin = std::chrono::steady_clock::now() + kLimite;
        while (!condition() && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(kPas);
    }

    // Renders blocks until one is silent: the tails of what was played before (delay, reverb) have died.
    void AttendSilence()
    {
        for (int n = 0; n < Ech(kAttenteSilenceMax); n += mBloc)
        {
            const stSon s = Rend(mBloc);
            if (DbAmplitude(std::max(Rms(s.g), Rms(s.d))) < kSilenceDb) return;
        }
        ADD_FAILURE() << "still sounding " << kAttenteSilenceMax << " s after the release";
    }
    // Level (dB) and spectral centroid of a fresh A4 held for a second, from silence: the renders of a
    // knob's two ends do not carry the delay and reverb tails of the render before each, which differ.
    std::pair<double, double> Tenue()
    {
        AttendSilence();
        Note(kLa4, 100);
        const stSon s = Rend(Ech(1.0));
        Note(kLa4, 0);
        mHote.EnvoieMidi(mEffet, {{0, 0xB0, 123, 0}});
        Rend(Ech(1.0));
        std::vector<float> somme(s.g.size());
        for (size_t i = 0; i < s.g.size(); ++i)
            somme[i] = s.g[i] + s.d[i];
        return {20.0 * std::log10(Rms(somme, 0, Ech(1.0)) + 1e-12),
                Centroide(somme, mFrequence, Ech(0.5), 1024)};
    }
    // Each player knob, turned from 0 to 1 on the preset as loaded, changes the level by 1 dB or the
    // centroid by 5 %: the preset is loaded again before each end's render, so that each is what a
    // musician who loads the preset and turns that one knob hears, from an engine at rest.
    void VerifieBoutons(const stPresetBanque& p, int position)
    {
        for (int bouton = 0; bouton < kBoutons; ++bouton)
        {
            const auto tourne = [&](float valeur)
            {
                EXPECT_TRUE(Charge(p, position)) << NomProgramme();
                Param(kKNOB_PLAYER1 + bouton, valeur);
                return Tenue();
            };
            const auto [niveau0, centroide0] = tourne(0.0f);
            const auto [niveau1, centroide1] = tourne(1.0f);
            const bool niveau = std::fabs(niveau1 - niveau0) >= 1.0;
            const bool spectre = std::fabs(centroide1 / centroide0 - 1.0) >= 0.05;
            EXPECT_TRUE(niveau || spectre)
                << "knob " << bouton + 1 << ": " << niveau0 << " dB, " << centroide0 << " Hz to " << niveau1
                << " dB, " << centroide1 << " Hz";
        }
    }

    // The chord, held then released, rendered once: every check of the bank reads this render.
    stSon Accord()
    {
        for (int note : kAccord)
            Note(note, kVelociteAccord);
        stSon s = Rend(Ech(kTenueAccord));
        for (int note : kAccord)
            Note(note, 0);
        const stSon relache = Rend(Ech(kRelacheAccord));
        s.g.insert(s.g.end(), relache.g.begin(), relache.g.end());
        s.d.insert(s.d.end(), relache.d.begin(), relache.d.end());
        mHote.EnvoieMidi(mEffet, {{0, 0xB0, 123, 0}});
        Rend(Ech(1.0));
        return s;
    }
    static std::vector<float> Mono(const stSon& s)
    {
        std::vector<float> mono(s.g.size());
        for (size_t i = 0; i < s.g.size(); ++i)
            mono[i] = 0.5f * (s.g[i] + s.d[i]);
        return mono;
    }
    // The sweep's start: one group and one sub-group ("All", "All"), so that the positions are the
    // presets in name order, and offline rendering, so that each load is made as soon as it is asked
    // for instead of at the timer's next tick.
    void DemarreBalayage()
    {
        Demarre();
        Param(332, 6.0f);
        Param(331, 6.0f);
        mHote.Reglages().niveauTraitement = kNiveauHorsLigne;
    }
    // The chord's checks.
    void VerifieAccord(const stPresetBanque& p)
    {
        const stSon s = Accord();
        EXPECT_TRUE(ToutFini(s));
        const std::vector<float> mono = Mono(s);
        double pic = 0.0, dcG = 0.0, dcD = 0.0;
        for (size_t i = 0; i < s.g.size(); ++i)
        {
            pic = std::max(
                {pic, std::fabs(static_cast<double>(s.g[i])), std::fabs(static_cast<double>(s.d[i]))});
            dcG += s.g[i];
            dcD += s.d[i];
        }
        const size_t debut = static_cast<size_t>(Ech(kDebutTenue)),
                     fin = static_cast<size_t>(Ech(kTenueAccord));
        const double rms = std::max(Rms(s.g, debut, fin), Rms(s.d, debut, fin));
        EXPECT_LE(DbAmplitude(pic), kPicMaxDb);
        EXPECT_GT(DbAmplitude(rms), kRmsMinDb);
        EXPECT_LT(std::fabs(dcG) / static_cast<double>(s.g.size()), kDcMax);
        EXPECT_LT(std::fabs(dcD) / static_cast<double>(s.d.size()), kDcMax);

        const std::vector<double> puissance = PuissanceMoyenne(mono, debut, fin, kTrameBruit);
        const double platitude = PlatitudeMediane(mono, mFrequence, debut, fin);
        const int inharmoniques = PartiellesInharmoniques(puissance, mFrequence, kTrameBruit);
        const double mouvement = MouvementCentroide(mono, mFrequence, fin);
        const std::vector<size_t> attaques =
            Attaques(std::vector<float>(mono.begin(), mono.begin() + static_cast<long>(fin)), mFrequence);
        const int horsAccord = NotesHorsAccord(mono, mFrequence, attaques);
        if (Contient(p.nom, {"Noise", "Wind"}))
        {
            EXPECT_GT(platitude, 0.25) << "no noise floor";
        }
        // A sync preset sweeps oscillator 2 with an envelope: synchronised, its pitch moves the spectrum
        // while the notes keep oscillator 1's pitch.
        if (Contient(p.nom, {"Sync"}))
        {
            EXPECT_GT(LitParam(kSYNCHRO_OSCILLATEUR2), 0.5f);
            EXPECT_GT(mouvement, 1.3) << "oscillator 2's sweep does not move the spectrum";
        }
        if (Contient(p.nom, {"Bell"}))
        {
            EXPECT_GE(inharmoniques, 4);
        }
        if (Contient(p.nom, {"Sweep", "Riser"}))
        {
            EXPECT_GT(mouvement, 2.0) << "no sweep";
        }
        if (p.type == "Sequence")
        {
            EXPECT_GT(LitParam(kSEQUENCER_PLAY), 0.5f);
            EXPECT_GT(LitParam(kSEQUENCER_TRIGG_PLAY), 1.0f / 3.0f)
                << "the pattern does not start at the key";
            EXPECT_LT(LitParam(kARP_ON), 0.5f);
            EXPECT_GE(attaques.size(), 6u);
            EXPECT_GE(horsAccord, 2) << "plays only the held keys";
        }
    }
    // The chord's checks, then an A4 held and its knobs.
    void VerifiePreset(const stPresetBanque& p, int position)
    {
        VerifieAccord(p);
        Note(kLa4, 100);
        const stSon s = Rend(Ech(2.0));
        Note(kLa4, 0);
        mHote.EnvoieMidi(mEffet, {{0, 0xB0, 123, 0}});
        Rend(Ech(1.5)); // the release
        EXPECT_TRUE(ToutFini(s));
        float pic = 0.0f;
        for (size_t i = 0; i < s.g.size(); ++i)
            pic = std::max({pic, std::fabs(s.g[i]), std::fabs(s.d[i])});
        EXPECT_LT(pic, 1.0f);
        EXPECT_GT(Rms(s.g, Ech(0.5), Ech(2.0)), 0.003);
        if (EstAccorde(p.type))
        {
            const double f = Hauteur(s.g, mFrequence, Ech(1.0), 4096);
            const double c = Cents(f, kFrequenceLa4);
            const double octaves = std::round(c / 1200.0);
            EXPECT_LT(std::fabs(c - 1200.0 * octaves), 25.0) << f << " Hz";
            EXPECT_GE(octaves, -3.0);
            EXPECT_LE(octaves, 2.0);
        }
        if (p.type == "Arpeggio" || p.type == "Sequence")
        {
            EXPECT_GE(Attaques(s.g, mFrequence).size(), 3u);
        }
        VerifieBoutons(p, position);
    }

    std::map<std::string, std::string> mAvant;
};

TEST_F(BanqueUsineHote, StartsOnFactoryPresetZero)
{
    const std::vector<stPresetBanque> presets = Presets();
    ASSERT_GE(presets.size(), 24u);
    const stPresetBanque& zero = presets.front();
    ASSERT_EQ(zero.numero, 0);
    Demarre();
    void* donnees = nullptr;
    ASSERT_EQ(Dispatch(effGetChunk, 0, 0, &donnees), static_cast<VstIntPtr>(sizeof(ZoneChunk_2_0)));
    const auto* zone = static_cast<const ZoneChunk_2_0*>(donnees);
    for (const ParamProgramme_2_0& p : zone->Programmes)
    {
        EXPECT_EQ(p.InfoPresetCourant.Nom, zero.nom);
        EXPECT_EQ(p.InfoPresetCourant.Numero, 0);
        EXPECT_EQ(p.InfoPresetCourant.Usine, 1);
        EXPECT_EQ(p.InfoPresetCourant.Identificateur, zero.identificateur);
    }
    EXPECT_EQ(NomProgramme(), zero.nom);
    // The texts as far as the ABI's 8 characters carry them; the fresh sort keys are bank and type.
    EXPECT_EQ(Texte(370), Court(zero.nom));
    EXPECT_EQ(Texte(356), Court(zero.nom));
    EXPECT_EQ(Texte(360), Court(zero.type));
    EXPECT_EQ(Texte(374), Court(zero.type));
    EXPECT_EQ(Texte(371), "Factory");
    EXPECT_EQ(Texte(357), "Factory");
    EXPECT_EQ(Texte(372), "Teskwerk");
    EXPECT_EQ(Texte(358), "Teskwerk");
    EXPECT_EQ(Texte(349), "Factory");
    EXPECT_EQ(Texte(350), Court(zero.type));
    EXPECT_EQ(Texte(380), Court("p0000:" + std::to_string(zero.identificateur)));

    Note(kLa4, 100);
    const stSon s = Rend(Ech(1.0));
    EXPECT_TRUE(ToutFini(s));
    EXPECT_GT(Rms(s.g, Ech(0.5), Ech(1.0)), 0.003);
    const double f = Hauteur(s.g, mFrequence, Ech(0.5), 4096);
    const double c = Cents(f, kFrequenceLa4);
    EXPECT_LT(std::fabs(c - 1200.0 * std::round(c / 1200.0)), 25.0) << f << " Hz";
}

// Group g of kGroupesBalayage: its share of the presets in name order, each loaded by program change
// and checked.
class BanqueUsineGroupe : public BanqueUsineHote, public ::testing::WithParamInterface<int>
{
};

TEST_P(BanqueUsineGroupe, EveryPresetHoldsAnA4)
{
    const std::vector<stPresetBanque> presets = PresetsParNom();
    ASSERT_GE(presets.size(), 48u);
    DemarreBalayage();
    const size_t debut = presets.size() * static_cast<size_t>(GetParam()) / kGroupesBalayage,
                 fin = presets.size() * static_cast<size_t>(GetParam() + 1) / kGroupesBalayage;
    for (size_t position = debut; position < fin; ++position)
    {
        const stPresetBanque& p = presets[position];
        SCOPED_TRACE(p.nom);
        ASSERT_TRUE(Charge(p, static_cast<int>(position))) << NomProgramme();
        VerifiePreset(p, static_cast<int>(position));
    }
}

INSTANTIATE_TEST_SUITE_P(Groupes, BanqueUsineGroupe, ::testing::Range(0, kGroupesBalayage));

// No two presets render alike: every preset's chord, rendered as the groups render it.
TEST_F(BanqueUsineHote, NoTwoPresetsRenderAlike)
{
    const std::vector<stPresetBanque> presets = PresetsParNom();
    ASSERT_GE(presets.size(), 48u);
    DemarreBalayage();
    std::vector<stEmpreinte> empreintes;
    for (size_t position = 0; position < presets.size(); ++position)
    {
        ASSERT_TRUE(Charge(presets[position], static_cast<int>(position))) << presets[position].nom;
        empreintes.push_back(Empreinte(Mono(Accord()), mFrequence));
    }
    for (size_t a = 0; a < presets.size(); ++a)
        for (size_t b = a + 1; b < presets.size(); ++b)
        {
            const double d = Distance(empreintes[a], empreintes[b]);
            EXPECT_GT(d, kDistanceMin) << presets[a].nom << " and " << presets[b].nom << " render alike";
        }
}

// A program change heard through the ABI: a sounding note fades out over 0.125 s to exact silence, the
// output stays silent until the plug-in's own timer has reprogrammed the engine, and then plays again.
TEST_F(BanqueUsineHote, ProgramChangeFadesOutStaysSilentUntilTheTimerThenPlays)
{
    Demarre();
    Param(332, 6.0f); // one group and one sub-group: positions in name order
    Param(331, 6.0f);
    const unsigned char organKeys = Position("Organ Keys");
    mHote.EnvoieMidi(mEffet, {{0, 0xB0, 0, 0}, {0, 0xB0, 32, 0}, {0, 0xC0, organKeys, 0}});
    Rend(mBloc);
    AttendTimerPlugin();
    Rend(Ech(0.5));
    AttendTimerPlugin();
    Rend(Ech(0.5));
    ASSERT_EQ(NomProgramme(), "Organ Keys");
    Note(69, 100);
    Rend(Ech(1.0));
    // The same preset again: the timer loads it and starts the fade at the next block.
    mHote.EnvoieMidi(mEffet, {{0, 0xC0, organKeys, 0}});
    Rend(mBloc);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const int fondu = 5512; // 0.125 s
    const stSon sortie = Rend(fondu + 1024);
    EXPECT_TRUE(ToutFini(sortie));
    EXPECT_GT(Rms(sortie.g, 0, 1024), 2.0 * Rms(sortie.g, 3500, 4500));
    EXPECT_GT(Rms(sortie.g, 3500, 4500), 0.0);
    // From the fade's end the output is silent until the timer reprograms the engine, which may happen at
    // any moment from then on (it ticks on the wall clock): from the first sample heard again, the sound
    // can only fade back in from silence, never come back at its level.
    std::vector<float> suite(sortie.g.begin() + fondu, sortie.g.end());
    const stSon encore = Rend(4096);
    suite.insert(suite.end(), encore.g.begin(), encore.g.end());
    double niveau = 0.0; // the note's level before the fade's gain
    for (int i = 0; i < 4000; ++i)
        niveau = std::max(niveau, std::fabs(sortie.g[i]) / (1.0 - (i + 1.0) / fondu));
    const auto entendu = std::find_if(suite.begin(), suite.end(), [](float x) { return x != 0.0f; });
    EXPECT_GT(entendu - suite.begin(), 0);
    for (auto it = entendu; it != suite.end(); ++it)
        ASSERT_LE(std::fabs(*it), 2.0 * niveau * static_cast<double>(it - entendu + 1) / fondu)
            << "sample " << it - suite.begin() << " after the fade";

    AttendTimerPlugin();
    Note(69, 0);
    Note(69, 100);
    const stSon retour = Rend(Ech(0.5));
    EXPECT_TRUE(ToutFini(retour));
    EXPECT_GT(Rms(retour.g, Ech(0.25)), 0.02);
    EXPECT_NEAR(Cents(Hauteur(retour.g, mFrequence, Ech(0.25), 4096), 440.0), 0.0, 5.0);
}

// Offline (the host answers process level 4), a program change's silence does not depend on the wall
// clock: rendering far faster than real time with a program change every 2 s, the exact silence of each
// change lasts at most the rest of the block its fade-out ends in plus the new note's onset, whereas
// waiting for the timer's next tick would leave tens of blocks of silence.
TEST_F(BanqueUsineHote, OfflineProgramChangesLeaveGapsOfAtMostOneBlock)
{
    constexpr int kTrame = 44;
    const std::vector<stPresetBanque> presets = PresetsParNom();
    const unsigned char alternes[2] = {Position("Organ Keys"), Position("Warm Strings")};
    ASSERT_LT(alternes[0], presets.size());
    ASSERT_LT(alternes[1], presets.size());
    Demarre();
    Param(332, 6.0f); // one group and one sub-group: positions in name order
    Param(331, 6.0f);
    mHote.EnvoieMidi(mEffet, {{0, 0xB0, 0, 0}, {0, 0xB0, 32, 0}});
    mHote.Reglages().niveauTraitement = kNiveauHorsLigne;
    for (int changement = 0; changement < 4; ++changement)
    {
        SCOPED_TRACE(changement);
        mHote.EnvoieMidi(mEffet, {{0, 0xC0, alternes[changement % 2], 0}});
        int silence = 0;
        int plusLongue = 0;
        bool dernierNul = true;
        for (int rendu = 0; rendu < Ech(2.0); rendu += mBloc)
        {
            if (dernierNul)
            {
                // The load released the note, or the patch's own envelope ended: play it again.
                Note(69, 0);
                Note(69, 100, 1);
            }
            const stSon s = Rend(mBloc);
            for (float x : s.g)
            {
                silence = x == 0.0f ? silence + 1 : 0;
                plusLongue = std::max(plusLongue, silence);
            }
            dernierNul = s.g.back() == 0.0f;
        }
        EXPECT_EQ(NomProgramme(), presets[alternes[changement % 2]].nom.substr(0, 23));
        EXPECT_GT(plusLongue, 0);
        EXPECT_LE(plusLongue, mBloc + 3 * kTrame);
        EXPECT_FALSE(dernierNul);
    }
}
