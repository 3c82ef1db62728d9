// The demo rendered twice through the render tool and the built plug-in, as ./run demo renders it: both
// files hold the same phrase, sample for sample within a tolerance far under what anyone hears.
#include "commun/DossierTemporaire.h"
#include "commun/MesuresAudio.h"

#include <sndfile.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
struct stRendu
{
    int frequence = 0, canaux = 0;
    std::vector<float> echantillons; // interleaved
};

// Runs the render tool with these arguments, its output sent to a file beside the WAV; the exit code.
int LanceRender(const std::vector<std::string>& arguments, const std::filesystem::path& journal)
{
    std::vector<std::string> tout{MORVEX_RENDER_PATH};
    tout.insert(tout.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : tout)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t enfant = 0;
    const int echec = posix_spawn(&enfant, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (echec != 0) return -1;
    int etat = 0;
    if (waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat);
}

stRendu LitWav(const std::filesystem::path& chemin)
{
    stRendu r;
    SF_INFO format{};
    SNDFILE* f = sf_open(chemin.c_str(), SFM_READ, &format);
    if (!f) return r;
    r.frequence = format.samplerate;
    r.canaux = format.channels;
    r.echantillons.resize(static_cast<size_t>(format.frames * format.channels));
    const sf_count_t lues = sf_readf_float(f, r.echantillons.data(), format.frames);
    r.echantillons.resize(static_cast<size_t>(lues * format.channels));
    sf_close(f);
    return r;
}
} // namespace

TEST(RenduDemo, TwoRendersOfTheDemoAreTheSame)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    setenv("XDG_DATA_DIRS", MORVEX_PARTAGE_CONSTRUIT, 1);
    stRendu rendus[2];
    for (int i = 0; i < 2; ++i)
    {
        const auto wav = dossier.Chemin() / ("demo" + std::to_string(i) + ".wav");
        const auto journal = dossier.Chemin() / ("render" + std::to_string(i) + ".txt");
        ASSERT_EQ(LanceRender({"--plugin", MORVEX_PLUGIN_PATH, "--out", wav.string(), "--rate", "48000",
                               "--block", "256", "--demo"},
                              journal),
                  0);
        rendus[i] = LitWav(wav);
        ASSERT_EQ(rendus[i].frequence, 48000);
        ASSERT_EQ(rendus[i].canaux, 2);
    }
    // The phrase lasts 8.5 s and 2 s of tail follow it.
    ASSERT_EQ(rendus[0].echantillons.size(), rendus[1].echantillons.size());
    EXPECT_GE(rendus[0].echantillons.size(), static_cast<size_t>(2 * 48000 * 10));
    const double niveau = Rms(rendus[0].echantillons);
    EXPECT_GT(niveau, 0.01); // the demo is heard
    std::vector<float> ecart(rendus[0].echantillons.size());
    double ecartMax = 0.0;
    for (size_t i = 0; i < ecart.size(); ++i)
    {
        ecart[i] = rendus[0].echantillons[i] - rendus[1].echantillons[i];
        ecartMax = std::fmax(ecartMax, std::fabs(static_cast<double>(ecart[i])));
    }
    // The difference at least 80 dB under the signal, and no sample apart by more than -80 dBFS.
    EXPECT_LT(Rms(ecart), niveau * 1e-4);
    EXPECT_LT(ecartMax, 1e-4);
}
