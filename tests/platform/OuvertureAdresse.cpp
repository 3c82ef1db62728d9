// The desktop's opener: started with the address as its one argument (no shell reads it), never waited
// for by the caller (the host's UI thread), and reaped by the module so that no zombie is left.
#include "platform/OuvertureAdresse.h"
#include "commun/DossierTemporaire.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// Generous: the children are small programs, but the machine may be loaded.
constexpr auto kAttenteMax = std::chrono::seconds(30);

template <class Condition> bool AttendQue(Condition condition)
{
    const auto limite = std::chrono::steady_clock::now() + kAttenteMax;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// No child of this process is left, running or zombie (asked without reaping one).
bool AucunEnfant()
{
    siginfo_t info{};
    errno = 0;
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

// The process is gone, reaped: a zombie still answers kill.
bool Recolte(pid_t pid)
{
    errno = 0;
    return kill(pid, 0) == -1 && errno == ESRCH;
}

// PATH led by a folder of the test's for as long as it lives.
class CheminEnTete
{
public:
    explicit CheminEnTete(const fs::path& dossier)
    {
        const char* actuel = std::getenv("PATH");
        ancien = actuel ? actuel : "";
        setenv("PATH", (dossier.string() + ":" + ancien).c_str(), 1);
    }
    ~CheminEnTete() { setenv("PATH", ancien.c_str(), 1); }

private:
    std::string ancien;
};
} // namespace

TEST(OuvertureAdresse, AddressIsOneArgumentAndTheChildIsReaped)
{
    CDossierTemporaire dossier;
    // shell characters stay in the one argument: the file is created under its whole name
    const std::string nom = "a;touch b $(x) `y`";
    const fs::path cible = dossier.Chemin() / nom;
    EXPECT_EQ(OuvreAdresse(cible.c_str(), "touch"), 0);
    EXPECT_TRUE(AttendQue([&] { return fs::exists(cible); }));
    EXPECT_NE(OuvreAdresse("https://example.com/", "/nonexistent/opener"), 0);
    EXPECT_EQ(OuvreAdresse(nullptr, "touch"), 3);
    EXPECT_TRUE(AttendQue(AucunEnfant));
    EXPECT_FALSE(fs::exists(dossier.Chemin() / "b"));
}

// A desktop whose opener keeps the browser in the foreground: the call returns while the opener still
// runs, and once it ends it is reaped.
TEST(OuvertureAdresse, ReturnsWhileTheOpenerRunsAndLeavesNoZombie)
{
    CDossierTemporaire dossier;
    const fs::path bin = dossier.Chemin() / "bin";
    fs::create_directories(bin);
    const fs::path ouvreur = bin / "xdg-open";
    {
        std::ofstream script(ouvreur);
        script << "#!/bin/sh\n"
                  "echo $$ > \"$1.tmp\" && mv \"$1.tmp\" \"$1.pid\"\n"
                  "sleep 3\n"
                  ": > \"$1.fin\"\n";
    }
    fs::permissions(ouvreur, fs::perms::owner_all);
    CheminEnTete chemin(bin);
    const std::string adresse = (dossier.Chemin() / "page").string();

    ASSERT_EQ(OuvreAdresse(adresse.c_str()), 0);
    ASSERT_TRUE(AttendQue([&] { return fs::exists(adresse + ".pid"); }));
    EXPECT_FALSE(fs::exists(adresse + ".fin")); // the opener still runs: nobody waited for it
    pid_t pid = 0;
    std::ifstream(adresse + ".pid") >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(AttendQue([&] { return Recolte(pid); }));
    EXPECT_TRUE(fs::exists(adresse + ".fin"));
    EXPECT_TRUE(AucunEnfant());
}
