// The change notice "Modif" shared by instances over one user folder, and the instance numbers.
#include "PluginFixture.h"
#include "commun/FichierTexte.h"
#include "platform/FichierLecture.h"
#include "presets/GestionPreset.h"

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace
{
char NumeroTexte[16];
const char* Numero(int n)
{
    std::snprintf(NumeroTexte, sizeof NumeroTexte, "%.6d", n);
    return NumeroTexte;
}

void CentTicks(CTeskVd& plugin)
{
    for (int i = 0; i < 100; ++i)
        plugin.TimerIdle().TickManuel();
}
} // namespace

using FichierModif = PluginFixture;

TEST_F(FichierModif, NoticeIsTakenOnceByEachInstanceAndKeptForTheOthers)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    auto autre = Cree();
    auto troisieme = Cree();
    const int a = mPlugin->NumInstance();
    const int b = autre->NumInstance();
    ASSERT_NE(a, b);
    EcritFichier(modif, std::string("!NUM_INSTANCE_MOD#") + Numero(a) + "#\n");

    // B rescans once: its line is appended and it answers 1.
    EXPECT_EQ(autre->GetFichierModif(), 1);
    EXPECT_NE(LitFichier(modif).find(std::string("!NUM_INSTANCE#") + Numero(b) + "#\n"), std::string::npos);
    // A made the change: it appends its line without a rescan.
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
    // Coming back to a notice already seen changes nothing, so an instance that has not looked yet
    // still finds it.
    const std::string vu = LitFichier(modif);
    EXPECT_EQ(autre->GetFichierModif(), 0);
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
    EXPECT_EQ(LitFichier(modif), vu);
    EXPECT_EQ(troisieme->GetFichierModif(), 1);
    EXPECT_EQ(troisieme->GetFichierModif(), 0);
    // The next change replaces the notice.
    mPlugin->Librairie(1)->IndiqueModificationDisque();
    EXPECT_EQ(LitFichier(modif), std::string("!NUM_INSTANCE_MOD#") + Numero(a) + "#\n");
    EXPECT_EQ(autre->GetFichierModif(), 1);
}

TEST_F(FichierModif, EachInstanceLooksAtItsHundredthTick)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    EcritFichier(modif, "!NUM_INSTANCE_MOD#000001#\n");
    for (int i = 0; i < 99; ++i)
        mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(LitFichier(modif), "!NUM_INSTANCE_MOD#000001#\n");
    mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(LitFichier(modif), std::string("!NUM_INSTANCE_MOD#000001#\n!NUM_INSTANCE#") +
                                     Numero(mPlugin->NumInstance()) + "#\n");
    const std::string vu = LitFichier(modif);
    CentTicks(*mPlugin);
    EXPECT_EQ(LitFichier(modif), vu);
}

TEST_F(FichierModif, RemovedNoticeIsDeletedWithoutRescan)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    EcritFichier(modif, "!removed#");
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
    EXPECT_FALSE(std::filesystem::exists(modif));
}

TEST_F(FichierModif, InstanceStartingWhileANoticeExistsLeavesItForTheOthers)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    EcritFichier(modif, "!NUM_INSTANCE_MOD#000042#\n");
    auto autre = Cree();
    EXPECT_EQ(LitFichier(modif), "!NUM_INSTANCE_MOD#000042#\n");
    EXPECT_EQ(mPlugin->GetFichierModif(), 1);
}

TEST_F(FichierModif, DamagedNoticesAreReadSafely)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    const std::string cas[] = {"",           "!NUM_INSTANCE_MOD",    "!NUM_INSTANCE_MOD#",
                               "####\n\n\r", std::string(5000, 'Z'), std::string("!NUM_INSTANCE#\0\0\0#", 18),
                               "!x#y#z"};
    for (const auto& texte : cas)
    {
        EcritFichier(modif, texte);
        const int r = mPlugin->GetFichierModif();
        EXPECT_TRUE(r == 0 || r == 1);
        std::filesystem::remove(modif);
    }
}

TEST_F(FichierModif, LibraryNoticeNamesTheInstance)
{
    CGestionPreset gestion(nullptr, 1);
    const std::string dossier = mDossier.DossierUtilisateur().string() + "/";
    gestion.SetPtInstall("", dossier.c_str());
    gestion.SetNumInstance(1234);
    gestion.IndiqueModificationDisque();
    EXPECT_EQ(LitFichier(mDossier.DossierUtilisateur() / "Modif"), "!NUM_INSTANCE_MOD#001234#\n");
}

TEST_F(FichierModif, InstanceNumbersAreInRangeAndVary)
{
    std::set<int> vus;
    for (int i = 0; i < 50; ++i)
    {
        const int n = mPlugin->GetNumInstance();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 262144);
        vus.insert(n);
    }
    EXPECT_GT(vus.size(), 40u);
}

TEST(Ticks, MillisecondsFromSixtieths)
{
    const std::uint32_t a = CTeskVd::getTicks();
    const std::uint32_t b = CTeskVd::getTicks();
    EXPECT_LE(b - a, 1000u);
}

// The notice is written in place (appended, truncated, rewritten by the library): a link named Modif
// never gets its target written, whichever of the writers meets it.
TEST_F(FichierModif, LinkNamedModifNeverGetsItsTargetWritten)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    const auto precieux = mDossier.Chemin() / "precious";
    const std::string notices[] = {"!NUM_INSTANCE_MOD#000001#\n",
                                   std::string("!NUM_INSTANCE#") + Numero(mPlugin->NumInstance()) + "#\n"};
    for (const std::string& notice : notices)
    {
        EcritFichier(precieux, notice);
        std::filesystem::remove(modif);
        std::filesystem::create_symlink(precieux, modif);
        EXPECT_EQ(mPlugin->GetFichierModif(), 0);
        EXPECT_EQ(LitFichier(precieux), notice);
    }
    std::filesystem::remove(modif);
    std::filesystem::create_symlink(precieux, modif);
    CGestionPreset gestion(nullptr, 1);
    const std::string dossier = mDossier.DossierUtilisateur().string() + "/";
    gestion.SetPtInstall("", dossier.c_str());
    gestion.IndiqueModificationDisque();
    EXPECT_EQ(LitFichier(precieux), notices[1]);
}

// The timer's look at the notice meets a FIFO or a link to an endless device: it answers at once.
TEST_F(FichierModif, SpecialFilesNamedModifAreSkippedAtOnce)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    ASSERT_EQ(mkfifo(modif.c_str(), 0600), 0);
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
    EXPECT_EQ(std::filesystem::symlink_status(modif).type(), std::filesystem::file_type::fifo);
    std::filesystem::remove(modif);
    std::filesystem::create_symlink("/dev/zero", modif);
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(modif));
}

TEST_F(FichierModif, OversizedNoticeIsReplacedByAFreshOne)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    EcritFichier(modif, "!NUM_INSTANCE_MOD#000001#\n" +
                            std::string(static_cast<std::size_t>(kTailleMaxFichierReglages), 'x'));
    auto autre = Cree();
    // The instance that meets it rescans and leaves a notice the others can read.
    EXPECT_EQ(mPlugin->GetFichierModif(), 1);
    EXPECT_EQ(LitFichier(modif), std::string("!NUM_INSTANCE_MOD#") + Numero(mPlugin->NumInstance()) + "#\n");
    EXPECT_EQ(autre->GetFichierModif(), 1);
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
}
