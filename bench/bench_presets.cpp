// Cost of one full scan of the preset library: 5,000 user presets and 30 factory ones read from their
// information files, listed, sorted and grouped by bank and type; and of deleting one preset from
// that library (the tombstone, the rescan and the load of the preset that takes its place).

#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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
    char nom[32];
    std::snprintf(nom, sizeof nom, "preset%.4d", n);
    std::ofstream f(dossier / (std::string(nom) + ".inf"), std::ios::binary);
    f << "!NOM_PRESET#Sound " << (n * 7919) % 10007 << "#\n!NOM_BANQUE#" << kBanques[n % 5]
      << "#\n!NOM_AUTEUR#A" << n % 13 << "#\n!NOM_PROJET#-Init-#\n!NOM_GENRE#G" << n % 9 << "#\n!NOM_TYPE#"
      << kTypes[n % 8] << "#\n!NOM_FEELING#F" << n % 4
      << "#\n!DATE_CREATION# 01/02/2021#\n!DATE_MODIFICATION# 01/02/2021#\n"
      << "!STEREO#01#\n!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n!PITCH#2.616200e+02#\n!IDENTIFICATEUR#" << 1000 + n
      << "#\n!DATE_MODIFICATION# 01/02/2021#\n!USINE#" << (n < 1000 ? "01" : "00") << "#\n!NUMERO_PRESET#"
      << n << "#\n";
    std::ofstream(dossier / (std::string(nom) + ".prt"), std::ios::binary) << "!DEBUT_PRESET#\n";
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
} // namespace
