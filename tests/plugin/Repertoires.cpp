// The user, factory, pattern and manual paths, and the creation of the user folder chain.
#include "PluginFixture.h"

#include <filesystem>

using Repertoires = PluginFixture;

TEST_F(Repertoires, PathsFromTheXdgFolders)
{
    const std::string config = (mDossier.Chemin() / "config").string();
    const std::string share = (mDossier.Chemin() / "share").string();
    EXPECT_EQ(std::string(mPlugin->DossierUtilisateur()), config + "/Teskwerk/morvEX II/User/");
    EXPECT_EQ(std::string(mPlugin->DossierSequenceurUtilisateur()),
              config + "/Teskwerk/morvEX II/User/Sequencer/");
    EXPECT_EQ(std::string(mPlugin->DossierUsine()), share + "/Teskwerk/morvEX II/");
    EXPECT_EQ(std::string(mPlugin->DossierSequenceurUsine()), share + "/Teskwerk/morvEX II/Sequencer/");
    EXPECT_EQ(std::string(mPlugin->CheminManuel()), share + "/doc/Teskwerk/MorvEX/morvEX2_user_manual.pdf");
    EXPECT_TRUE(std::filesystem::is_directory(mDossier.DossierUtilisateur() / "Sequencer"));
    EXPECT_FALSE(std::filesystem::exists(mDossier.Chemin() / "share/Teskwerk"))
        << "factory folders are never created";
}

TEST_F(Repertoires, FactoryFolderIsTheFirstDataFolderHoldingTheMaker)
{
    std::filesystem::create_directories(mDossier.Chemin() / "b/Teskwerk");
    const std::string a = (mDossier.Chemin() / "a").string();
    const std::string b = (mDossier.Chemin() / "b").string();
    setenv("XDG_DATA_DIRS", (a + ":" + b).c_str(), 1);
    mPlugin = Cree();
    EXPECT_EQ(std::string(mPlugin->DossierUsine()), b + "/Teskwerk/morvEX II/");
    setenv("XDG_DATA_DIRS", (a + ":relative:" + b + "/x").c_str(), 1);
    mPlugin = Cree();
    EXPECT_EQ(std::string(mPlugin->DossierUsine()), a + "/Teskwerk/morvEX II/");
}

TEST_F(Repertoires, ExistingLevelsArePassedOver)
{
    std::filesystem::remove_all(mDossier.Chemin() / "config/Teskwerk");
    std::filesystem::create_directories(mDossier.Chemin() / "config/Teskwerk");
    mPlugin = Cree();
    EXPECT_TRUE(std::filesystem::is_directory(mDossier.DossierUtilisateur() / "Sequencer"));
}

TEST_F(Repertoires, NoConfigurationFolderMeansNoPathAndNoFile)
{
    struct
    {
        const char* config;
        const char* maison;
    } cas[] = {{"/nonexistent/morvex", "/nonexistent/home"}, {nullptr, nullptr}, {"relative/path", nullptr}};
    for (const auto& c : cas)
    {
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.maison ? setenv("HOME", c.maison, 1) : unsetenv("HOME");
        mPlugin = Cree();
        EXPECT_STREQ(mPlugin->DossierUtilisateur(), "");
        EXPECT_STREQ(mPlugin->DossierUsine(), "");
        EXPECT_STREQ(mPlugin->DossierSequenceurUtilisateur(), "");
        EXPECT_STREQ(mPlugin->DossierSequenceurUsine(), "");
        EXPECT_STREQ(mPlugin->CheminManuel(), "");
        EXPECT_EQ(mPlugin->GetFichierModif(), 0);
        for (int i = 0; i < 100; ++i)
            mPlugin->TimerIdle().TickManuel();
    }
    EXPECT_FALSE(std::filesystem::exists("Modif"));
}

TEST_F(Repertoires, TooLongAConfigurationPathCountsAsNotFound)
{
    std::filesystem::path profond = mDossier.Chemin();
    while (profond.string().size() < 140)
        profond /= "niveau-de-dossier";
    std::filesystem::create_directories(profond);
    setenv("XDG_CONFIG_HOME", profond.c_str(), 1);
    mPlugin = Cree();
    EXPECT_STREQ(mPlugin->DossierUtilisateur(), "");
}

// A home with no .config yet (a fresh account): the configuration folder is created as the XDG rules ask
// (mode 0700), so the factory bank is listed and the first save lands in the user folder.
TEST_F(Repertoires, AMissingConfigurationFolderIsCreatedPrivate)
{
    const std::filesystem::path maison = mDossier.Chemin() / "maison";
    const std::filesystem::path usine = mDossier.Chemin() / "share/Teskwerk/morvEX II";
    std::filesystem::create_directories(maison);
    std::filesystem::create_directories(usine.parent_path());
    std::filesystem::copy(MORVEX_BANQUE_USINE, usine, std::filesystem::copy_options::recursive);
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", maison.c_str(), 1);
    mPlugin = Cree();
    const std::filesystem::path config = maison / ".config";
    ASSERT_TRUE(std::filesystem::is_directory(config));
    EXPECT_EQ(std::filesystem::status(config).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    const std::filesystem::path utilisateur = config / "Teskwerk/morvEX II/User";
    EXPECT_EQ(std::string(mPlugin->DossierUtilisateur()), utilisateur.string() + "/");
    // the factory bank is listed and current
    EXPECT_GT(mPlugin->RetourneNombreGroupe(1, 8, -1), 0);
    EXPECT_EQ(mPlugin->RetourneUsineCourant(1), 1);
    // a save writes into the created user folder
    char nom[] = "Mine";
    mPlugin->ChangeNomPreset(1, nom);
    mPlugin->NouveauPreset(1, 0);
    std::size_t fichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(utilisateur))
        fichiers += e.is_regular_file() ? 1 : 0;
    EXPECT_GE(fichiers, 2u); // the preset's body and its information
    // a home that does not exist gets nothing created
    setenv("HOME", (mDossier.Chemin() / "absente").c_str(), 1);
    mPlugin = Cree();
    EXPECT_STREQ(mPlugin->DossierUtilisateur(), "");
    EXPECT_FALSE(std::filesystem::exists(mDossier.Chemin() / "absente"));
}
