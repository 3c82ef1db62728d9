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
