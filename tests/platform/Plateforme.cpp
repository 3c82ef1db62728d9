// The platform layer: the idle timer, folder lookup, module lookup and the denormal guard.
#include "commun/DossierTemporaire.h"
#include "platform/Bundle.h"
#include "platform/Denormaux.h"
#include "platform/Dossiers.h"
#include "platform/TimerIdle.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{
void Compte(void* utilisateur)
{
    static_cast<std::atomic<int>*>(utilisateur)->fetch_add(1);
}
} // namespace

TEST(TimerIdle, ManualTicksRunOnlyWhileStarted)
{
    CTimerIdle::SetModeManuel(true);
    std::atomic<int> ticks{0};
    CTimerIdle timer;
    timer.TickManuel();
    EXPECT_EQ(ticks.load(), 0);
    ASSERT_TRUE(timer.Demarre(&Compte, &ticks, 0.2));
    EXPECT_FALSE(timer.Demarre(&Compte, &ticks, 0.2));
    timer.TickManuel();
    timer.TickManuel();
    EXPECT_EQ(ticks.load(), 2);
    timer.Arrete();
    timer.TickManuel();
    EXPECT_EQ(ticks.load(), 2);
    CTimerIdle::SetModeManuel(false);
}

TEST(TimerIdle, ThreadTicksAtOnceAndStopsPromptly)
{
    CTimerIdle::SetModeManuel(false);
    std::atomic<int> ticks{0};
    CTimerIdle timer;
    ASSERT_TRUE(timer.Demarre(&Compte, &ticks, 0.01));
    while (ticks.load() < 3)
        std::this_thread::yield();
    timer.Arrete();
    const int arret = ticks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(ticks.load(), arret) << "no tick after Arrete returned";
    EXPECT_FALSE(timer.EstActif());
}

TEST(Dossiers, PreferencesFollowXdgConfigHome)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    char chemin[128];
    ASSERT_TRUE(TrouveDossierPreferences(chemin, sizeof chemin));
    EXPECT_EQ(std::string(chemin), (dossier.Chemin() / "config").string());
    char petit[8];
    EXPECT_FALSE(TrouveDossierPreferences(petit, sizeof petit));
    EXPECT_STREQ(petit, "");
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", dossier.Chemin().c_str(), 1);
    ASSERT_TRUE(TrouveDossierPreferences(chemin, sizeof chemin)) << "a missing ~/.config is created";
    EXPECT_EQ(std::string(chemin), (dossier.Chemin() / ".config").string());
    EXPECT_EQ(std::filesystem::status(chemin).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    ASSERT_TRUE(TrouveDossierPreferences(chemin, sizeof chemin)) << "and found the next time";
    EXPECT_EQ(std::string(chemin), (dossier.Chemin() / ".config").string());
    // only the base folder: a home that does not exist is not made
    setenv("HOME", (dossier.Chemin() / "absente").c_str(), 1);
    EXPECT_FALSE(TrouveDossierPreferences(chemin, sizeof chemin));
    EXPECT_FALSE(std::filesystem::exists(dossier.Chemin() / "absente"));
}

TEST(Dossiers, LocalSupportDefaultsWhenUnset)
{
    unsetenv("XDG_DATA_DIRS");
    char chemin[128];
    ASSERT_TRUE(TrouveDossierSupportLocal("no-such-maker-folder", chemin, sizeof chemin));
    EXPECT_STREQ(chemin, "/usr/local/share");
}

TEST(Bundle, ModuleOfAnAddress)
{
    char chemin[4096];
    ASSERT_TRUE(
        CheminModule(reinterpret_cast<const void*>(&TrouveDossierPreferences), chemin, sizeof chemin));
    EXPECT_NE(std::string(chemin).find("test_platform"), std::string::npos);
    char petit[4];
    EXPECT_FALSE(CheminModule(reinterpret_cast<const void*>(&TrouveDossierPreferences), petit, sizeof petit));
}

TEST(Denormaux, FlushedInsideTheGuardRestoredAfter)
{
    volatile float petit = 1e-38f;
    volatile float facteur = 1e-3f;
    {
        CDenormauxAZero garde;
        const float produit = petit * facteur;
        EXPECT_EQ(produit, 0.0f);
    }
    const float produit = petit * facteur;
    EXPECT_NE(produit, 0.0f);
}
