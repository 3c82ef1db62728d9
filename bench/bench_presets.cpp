// Cost of one full scan of the preset library: 5,000 user presets and 30 factory ones read from their
// information files, listed, sorted and grouped by bank and type; of deleting one preset from that
// library (the tombstone, the rescan and the load of the preset that takes its place); and of
// importing a bank of 1,000 presets of 15 kB into an empty library.

#include "PresetEcrit.h"
#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace
{
constexpr int kNbrUtilisateur = 5000;
constexpr int kNbrUsine = 30;
const char* const kBanques[] = {"Factory", "Mine", "Live", "Studio", "Old"};
const char* const kTypes[] = {"Bass", "Lead", "Pad", "Keys", "Pluck", "Brass", "Strings", "FX"};

VstIntPtr Hote(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

void EcritPreset(const std::filesystem::path& dossier, int n)
{
    const auto n_ = [](const char* prefixe, int v) { return prefixe + std::to_string(v); };
    EcritPresetBanc(dossier, n,
                    {n_("Sound ", (n * 7919) % 10007), kBanques[n % 5], n_("A", n % 13), "-Init-",
                     n_("G", n % 9), kTypes[n % 8], n_("F", n % 4)});
}

// 5,000 user presets and 30 factory ones in a folder of their own, and a library over them grouped by
// bank, the plug-in serving as its callback.
class CBibliothequeBanc
{
public:
    explicit CBibliothequeBanc(const char* nom)
        : mRacine(std::filesystem::temp_directory_path() / (std::string(nom) + std::to_string(getpid()))),
          mUsine(mRacine / "usine"), mUtilisateur(mRacine / "user")
    {
        std::filesystem::create_directories(mUsine);
        std::filesystem::create_directories(mUtilisateur);
        for (int n = 0; n < kNbrUsine; ++n)
            EcritPreset(mUsine, n);
        for (int n = 1000; n < 1000 + kNbrUtilisateur; ++n)
            EcritPreset(mUtilisateur, n);
        setenv("XDG_CONFIG_HOME", (mRacine / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (mRacine / "share").c_str(), 1);
        CTimerIdle::SetModeManuel(true);
        mPlugin = std::make_unique<CTeskVd>(&Hote);
        mCheminUsine = mUsine.string() + "/";
        mCheminUtilisateur = mUtilisateur.string() + "/";
        mGestion = std::make_unique<CGestionPreset>(mPlugin.get(), 1);
        mGestion->SetPtInstall(mCheminUsine.c_str(), mCheminUtilisateur.c_str());
        mGestion->SetPtrZoneChunk(&mCourant);
        mGestion->ChangementTriGroupe(CGestionPreset::kNiveauGroupe, 0);
        mGestion->ChangementTriGroupe(CGestionPreset::kNiveauSousGroupe, 3);
    }
    ~CBibliothequeBanc()
    {
        mGestion.reset();
        mPlugin.reset();
        std::filesystem::remove_all(mRacine);
    }
    CGestionPreset& Gestion() { return *mGestion; }
    const std::filesystem::path& Utilisateur() const { return mUtilisateur; }

private:
    std::filesystem::path mRacine, mUsine, mUtilisateur;
    std::string mCheminUsine, mCheminUtilisateur;
    std::unique_ptr<CTeskVd> mPlugin;
    std::unique_ptr<CGestionPreset> mGestion;
    InfoPreset mCourant{};
};

void BM_ScanBibliotheque(benchmark::State& state)
{
    CBibliothequeBanc banc("morvex-bench-presets-");
    CGestionPreset& gestion = banc.Gestion();
    for (auto _ : state)
    {
        gestion.InitImageDisquePresets();
        benchmark::DoNotOptimize(gestion.NombreGroupe());
    }
    state.counters["presets"] = gestion.RetourneNombrePresetTotal();
}
BENCHMARK(BM_ScanBibliotheque)->Unit(benchmark::kMillisecond);

void BM_EffacePreset(benchmark::State& state)
{
    CBibliothequeBanc banc("morvex-bench-efface-");
    CGestionPreset& gestion = banc.Gestion();
    gestion.InitImageDisquePresets();
    const int groupe = gestion.NombreGroupe() - 1;
    // The first user preset of the last group: factory presets are never deleted.
    const auto placeUtilisateur = [&]
    {
        int p = 0;
        while (gestion.SelectionPreset(0, groupe, p) >= 0 && gestion.SelectionPreset(0, groupe, p) < 1000)
            ++p;
        return p;
    };
    int place = placeUtilisateur();
    for (auto _ : state)
    {
        const int numero = gestion.SelectionPreset(0, groupe, place);
        gestion.EffacePreset(0, groupe, place);
        state.PauseTiming();
        if (gestion.MapPresets().contains(numero)) state.SkipWithError("the preset was not deleted");
        EcritPreset(banc.Utilisateur(), numero);
        gestion.InitImageDisquePresets();
        place = placeUtilisateur();
        state.ResumeTiming();
    }
    state.counters["presets"] = gestion.RetourneNombrePresetTotal();
}
BENCHMARK(BM_EffacePreset)->Unit(benchmark::kMillisecond);

constexpr int kNbrBanque = 1000;
constexpr std::size_t kTailleCorps = 15000; // about a factory preset's parameter file

// A bank of kNbrBanque presets as the export writes it, with distinct identifiers.
void EcritBanque(const std::filesystem::path& chemin)
{
    std::ofstream f(chemin, std::ios::binary);
    f << "!TYPE_PRESET#GLOBAL#\n!TYPE_EXPORT#morvEX II#\n!VERSION#2.56#\n";
    std::mt19937 alea(1);
    std::string corps = "!DEBUT_PRESET#\n";
    while (corps.size() < kTailleCorps)
        corps +=
            "!KNOB_PLAYER" + std::to_string(alea() % 8) + "#" + std::to_string(alea() % 1000) + "e-03#\n";
    for (int i = 0; i < kNbrBanque; ++i)
        f << "!DEBUT_INFORMATION_PRESET#\n!NOM_PRESET#Sound " << i << "#\n!NOM_BANQUE#Imported#\n"
          << "!NOM_AUTEUR#A#\n!NOM_PROJET#-Init-#\n!NOM_GENRE#G#\n!NOM_TYPE#" << kTypes[i % 8]
          << "#\n!NOM_FEELING#F#\n!DATE_CREATION# 01/02/2021#\n!STEREO#00#\n!FREQECH#0#\n"
          << "!NBRSAMPLETOTAL#0#\n!PITCH#0.000000e+00#\n!IDENTIFICATEUR#" << 200000 + i
          << "#\n!DATE_MODIFICATION# 01/02/2021#\n!USINE#00#\n!NUMERO_PRESET#0000#\n"
          << "!FIN_INFORMATION_PRESET#\n!DEBUT_PRESET#\n"
          << corps << "!FIN_PRESET#\n";
}

void BM_ImportBanque(benchmark::State& state)
{
    const std::filesystem::path racine =
        std::filesystem::temp_directory_path() / ("morvex-bench-import-" + std::to_string(getpid()));
    const std::filesystem::path utilisateur = racine / "user";
    std::filesystem::create_directories(utilisateur);
    const std::string banque = (racine / "bank.emvx").string();
    EcritBanque(banque);
    setenv("XDG_CONFIG_HOME", (racine / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (racine / "share").c_str(), 1);
    CTimerIdle::SetModeManuel(true);
    {
        CTeskVd plugin(&Hote);
        const std::string usine = (racine / "usine").string() + "/";
        const std::string dossier = utilisateur.string() + "/";
        for (auto _ : state)
        {
            state.PauseTiming();
            std::filesystem::remove_all(utilisateur);
            std::filesystem::create_directories(utilisateur);
            InfoPreset courant{};
            CGestionPreset gestion(&plugin, 1);
            gestion.SetPtInstall(usine.c_str(), dossier.c_str());
            gestion.SetPtrZoneChunk(&courant);
            state.ResumeTiming();
            const int resultat = gestion.ImportBanque(banque.c_str(), "GLOBAL", 0, "morvEX II", "morvEX",
                                                      "MorvEX II", "morvEX II");
            state.PauseTiming();
            if (resultat != 0 || gestion.RetourneNombrePresetTotal() != kNbrBanque)
                state.SkipWithError("the bank was not imported whole");
            state.ResumeTiming();
        }
    }
    state.counters["presets"] = kNbrBanque;
    std::filesystem::remove_all(racine);
}
BENCHMARK(BM_ImportBanque)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
