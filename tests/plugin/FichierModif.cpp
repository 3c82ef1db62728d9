// The change notice "Modif" shared by instances over one user folder, and the instance numbers.
#include "PluginFixture.h"
#include "presets/GestionPreset.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
std::string Lit(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Ecrit(const std::filesystem::path& chemin, const std::string& texte)
{
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
}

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

TEST_F(FichierModif, NoticeFromAnotherInstanceIsTakenOnceThenWithdrawn)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    auto autre = Cree();
    const int a = mPlugin->NumInstance();
    const int b = autre->NumInstance();
    ASSERT_NE(a, b);
    Ecrit(modif, std::string("!NUM_INSTANCE_MOD#") + Numero(a) + "#\n");

    // B rescans once: its line is appended and it answers 1.
    EXPECT_EQ(autre->GetFichierModif(), 1);
    EXPECT_NE(Lit(modif).find(std::string("!NUM_INSTANCE#") + Numero(b) + "#\n"), std::string::npos);
    // A made the change: it appends its line without a rescan.
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
    EXPECT_TRUE(std::filesystem::exists(modif));
    // The first to come back to a notice it has already seen deletes it.
    EXPECT_EQ(autre->GetFichierModif(), 0);
    EXPECT_FALSE(std::filesystem::exists(modif));
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
}

TEST_F(FichierModif, EachInstanceLooksAtItsHundredthTick)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    Ecrit(modif, "!NUM_INSTANCE_MOD#000001#\n");
    for (int i = 0; i < 99; ++i)
        mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(Lit(modif), "!NUM_INSTANCE_MOD#000001#\n");
    mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(Lit(modif), std::string("!NUM_INSTANCE_MOD#000001#\n!NUM_INSTANCE#") + Numero(mPlugin->NumInstance()) + "#\n");
    CentTicks(*mPlugin);
    EXPECT_FALSE(std::filesystem::exists(modif));
}

TEST_F(FichierModif, RemovedNoticeIsDeletedWithoutRescan)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    Ecrit(modif, "!removed#");
    EXPECT_EQ(mPlugin->GetFichierModif(), 0);
    EXPECT_FALSE(std::filesystem::exists(modif));
}

TEST_F(FichierModif, InstanceStartingWhileANoticeExistsDeletesIt)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    Ecrit(modif, "!NUM_INSTANCE_MOD#000042#\n");
    auto autre = Cree();
    EXPECT_FALSE(std::filesystem::exists(modif));
}

TEST_F(FichierModif, DamagedNoticesAreReadSafely)
{
    const auto modif = mDossier.DossierUtilisateur() / "Modif";
    const std::string cas[] = {"", "!NUM_INSTANCE_MOD", "!NUM_INSTANCE_MOD#", "####\n\n\r",
                               std::string(5000, 'Z'), std::string("!NUM_INSTANCE#\0\0\0#", 18), "!x#y#z"};
    for (const auto& texte : cas)
    {
        Ecrit(modif, texte);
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
    EXPECT_EQ(Lit(mDossier.DossierUtilisateur() / "Modif"), "!NUM_INSTANCE_MOD#001234#\n");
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
