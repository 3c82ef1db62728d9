// The private X server's two waits are bounded: stand-in servers (shell scripts taking Xvfb's options) that
// print no display, or ignore SIGTERM, are killed and reaped instead of hanging the test that started them.
#include "hote/ServeurX.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace
{
using std::chrono::milliseconds;

// A stand-in's behaviour: what it prints on the display's pipe (its second argument), whether it ignores
// SIGTERM. Each writes its process id to a file first, and then execs sleep, which keeps that id.
struct CasServeur
{
    const char* nom;
    bool afficheNumero;
    bool ignoreTerm;
    milliseconds attenteAffichage;
    milliseconds attenteArret;
    bool demarre;   // Demarre returns true (else it throws)
    bool arretDoux; // Arrete returns true: the server went on SIGTERM
};

// The case's name in the test's listing, rather than its bytes.
void PrintTo(const CasServeur& cas, std::ostream* os)
{
    *os << cas.nom;
}

const CasServeur kCas[] = {
    {"Docile", true, false, CServeurX::kAttenteAffichage, CServeurX::kAttenteArret, true, true},
    {"SourdATerm", true, true, CServeurX::kAttenteAffichage, milliseconds(300), true, false},
    {"Muet", false, false, milliseconds(1000), CServeurX::kAttenteArret, false, true},
};

class ServeurXBornes : public ::testing::TestWithParam<CasServeur>
{
protected:
    void SetUp() override
    {
        char modele[] = "/tmp/morvex-serveurx-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        dossier = modele;
        const CasServeur& cas = GetParam();
        std::ofstream script(dossier / "serveur");
        script << "#!/bin/sh\necho $$ > '" << (dossier / "pid").string() << "'\n";
        if (cas.ignoreTerm) script << "trap '' TERM\n";
        if (cas.afficheNumero) script << "echo 99 >&$2\n";
        script << "exec sleep 600\n";
        script.close();
        std::filesystem::permissions(dossier / "serveur", std::filesystem::perms::owner_all);
    }
    void TearDown() override
    {
        std::error_code ignore;
        std::filesystem::remove_all(dossier, ignore);
    }
    // The stand-in's process id as it wrote it, or 0.
    pid_t PidEcrit() const
    {
        std::ifstream f(dossier / "pid");
        long pid = 0;
        f >> pid;
        return static_cast<pid_t>(pid);
    }
    // Gone and reaped: a zombie still answers kill(pid, 0).
    static bool Reaped(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

    std::filesystem::path dossier;
};

TEST_P(ServeurXBornes, EachWaitEndsAndTheServerIsReaped)
{
    const CasServeur& cas = GetParam();
    CServeurX serveur("640x480x24", (dossier / "serveur").string(), cas.attenteAffichage, cas.attenteArret);
    if (cas.demarre)
    {
        ASSERT_TRUE(serveur.Demarre());
        EXPECT_EQ(serveur.nom, ":99");
        EXPECT_EQ(serveur.Arrete(), cas.arretDoux);
    }
    else
    {
        try
        {
            serveur.Demarre();
            ADD_FAILURE() << "a server that prints no display must make Demarre throw";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find("printed no display within 1000 ms"), std::string::npos)
                << e.what();
        }
    }
    const pid_t pid = PidEcrit();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Reaped(pid)) << pid;
}

INSTANTIATE_TEST_SUITE_P(Serveurs, ServeurXBornes, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<CasServeur>& info)
                         { return std::string(info.param.nom); });
} // namespace
