// Cost of one full scan of the preset library: 5,000 user presets and 30 factory ones read from their
// information files, listed, sorted and grouped by bank and type.

#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    f << "!NOM_PRESET#Sound " << (n * 7919) % 10007 << "#\n!NOM_BANQUE#" << kBanques[n % 5] << "#\n!NOM_AUTEUR#A"
      << n % 13 << "#\n!NOM_PROJET#-Init-#\n!NOM_GENRE#G" << n % 9 << "#\n!NOM_TYPE#" << kTypes[n % 8]
      << "#\n!NOM_FEELING#F" << n % 4 << "#\n!DATE_CREATION# 01/02/2021#\n!DATE_MODIFICATION# 01/02/2021#\n"
      << "!STEREO#01#\n!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n!PITCH#2.616200e+02#\n!IDENTIFICATEUR#" << 1000 + n
      << "#\n!DATE_MODIFICATION# 01/02/2021#\n!USINE#" << (n < 1000 ? "01" : "00") << "#\n!NUMERO_PRESET#" << n << "#\n";
    std::ofstream(dossier / (std::string(nom) + ".prt"), std::ios::binary) << "!DEBUT_PRESET#\n";
}

void BM_ScanBibliotheque(benchmark::State& state)
{
    const auto racine = std::filesystem::temp_directory_path() / ("morvex-bench-presets-" + std::to_string(getpid()));
    const auto usine = racine / "usine", utilisateur = racine / "user";
    std::filesystem::create_directories(usine);
    std::filesystem::create_directories(utilisateur);
    for (int n = 0; n < kNbrUsine; ++n)
        EcritPreset(usine, n);
    for (int n = 1000; n < 1000 + kNbrUtilisateur; ++n)
        EcritPreset(utilisateur, n);
    setenv("XDG_CONFIG_HOME", (racine / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (racine / "share").c_str(), 1);
    CTimerIdle::SetModeManuel(true);
    {
        CTeskVd plugin(&Hote);
        const std::string u = usine.string() + "/", p = utilisateur.string() + "/";
        CGestionPreset gestion(&plugin, 1);
        gestion.SetPtInstall(u.c_str(), p.c_str());
        InfoPreset courant{};
        gestion.SetPtrZoneChunk(&courant);
        gestion.ChangementTriGroupe(CGestionPreset::kNiveauGroupe, 0);
        gestion.ChangementTriGroupe(CGestionPreset::kNiveauSousGroupe, 3);
        for (auto _ : state)
        {
            gestion.InitImageDisquePresets();
            benchmark::DoNotOptimize(gestion.NombreGroupe());
        }
        state.counters["presets"] = gestion.RetourneNombrePresetTotal();
    }
    std::filesystem::remove_all(racine);
}
BENCHMARK(BM_ScanBibliotheque)->Unit(benchmark::kMillisecond);
} // namespace
