// What stands in the user folder is outside input: settings files with legal but unusual values, FIFOs,
// links to devices and links to files that are not ours. Every instance must start, sound, and leave
// all of it as it found it.
#include "commun/DossierTemporaire.h"
#include "commun/FichierTexte.h"
#include "hote/HoteVst.h"
#include "state/IndexParametres.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

} // namespace

class FichiersHostiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDossier.RedirigeXdg();
        fs::create_directories(Utilisateur());
        ASSERT_TRUE(mHote.Charge(MORVEX_PLUGIN_PATH)) << mHote.Erreur();
    }
    void TearDown() override
    {
        for (AEffect* e : mEffets)
            mHote.Ferme(e);
    }
    fs::path Utilisateur() const { return mDossier.DossierUtilisateur(); }
    AEffect* Cree()
    {
        AEffect* e = mHote.Cree();
        if (e) mEffets.push_back(e);
        return e;
    }
    static float Niveau(AEffect* e) { return e->getParameter(e, kVOLUME_GENERAL); }
    // The output level of an instance started over an untouched folder.
    float NiveauOrigine()
    {
        AEffect* e = Cree();
        return e ? Niveau(e) : -1.0f;
    }

    CDossierTemporaire mDossier;
    CHoteVst mHote;
    std::vector<AEffect*> mEffets;
};

// The option that keeps the output level across preset loads, set off (or to what reads as off),
// must not silence new instances nor the reset of a refused chunk.
TEST_F(FichiersHostiles, LevelOptionOffNeverSilencesANewInstanceOrARefusedChunk)
{
    const float origine = NiveauOrigine();
    ASSERT_GT(origine, 0.1f);
    for (const char* valeur : {"0", "-1", "0.5", "abc", "nan"})
    {
        EcritFichier(Utilisateur() / "optionsPlayer",
                     std::string("!OUTPUTLEVEL_FOLLOW_PRESET#") + valeur + "#\n");
        AEffect* e = Cree();
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(Niveau(e), origine) << valeur;
        std::vector<unsigned char> refuse(100, 0xFF);
        mHote.Dispatch(e, effSetChunk, 0, static_cast<VstIntPtr>(refuse.size()), refuse.data());
        EXPECT_FLOAT_EQ(Niveau(e), origine) << valeur << ", refused chunk";
    }
}

// In the defaults file an empty or text value is a missing value: the built-in level stays, and an
// empty field does not take the next line's key as its value.
TEST_F(FichiersHostiles, DefaultsFileEmptyOrTextValuesCountAsMissing)
{
    const float origine = NiveauOrigine();
    ASSERT_GT(origine, 0.1f);
    struct stCas
    {
        const char* texte;
        float attendu; // < 0: the built-in level
    };
    const stCas cas[] = {
        {"!VOLUME_GENERAL#0.25#\n", 0.25f},
        {"!VOLUME_GENERAL##\n!GLOBAL_TUNE#0.5#\n", -1.0f},
        {"!VOLUME_GENERAL#\n!GLOBAL_TUNE#0.5#\n", -1.0f},
        {"!VOLUME_GENERAL#abc#\n", -1.0f},
        {"!VOLUME_GENERAL# #\n", -1.0f},
        {"!VOLUME_GENERAL#", -1.0f},
        {"!VOLUME_GENERAL##\n!VOLUME_GENERAL#0.25#\n", 0.25f},
    };
    for (const stCas& c : cas)
    {
        EcritFichier(Utilisateur() / "InitSettings", c.texte);
        AEffect* e = Cree();
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(Niveau(e), c.attendu < 0.0f ? origine : c.attendu) << c.texte;
    }
}

// A FIFO or a link to an endless device in place of a settings file: the instance starts at once,
// sounds, and the thing is left standing.
TEST_F(FichiersHostiles, SpecialFilesInPlaceOfSettingsFilesAreSkipped)
{
    enum class eGenre
    {
        Fifo,
        LienZero,
        LienAleatoire
    };
    for (const char* nom : {"optionsPlayer", "InitSettings", "ControlMIDIplayer", "Modif"})
        for (eGenre genre : {eGenre::Fifo, eGenre::LienZero, eGenre::LienAleatoire})
        {
            const fs::path chemin = Utilisateur() / nom;
            fs::remove(chemin);
            if (genre == eGenre::Fifo)
                ASSERT_EQ(mkfifo(chemin.c_str(), 0600), 0);
            else
                fs::create_symlink(genre == eGenre::LienZero ? "/dev/zero" : "/dev/urandom", chemin);
            AEffect* e = Cree();
            ASSERT_NE(e, nullptr) << nom;
            EXPECT_GT(Niveau(e), 0.1f) << nom;
            const fs::file_status etat = fs::symlink_status(chemin);
            EXPECT_EQ(etat.type(), genre == eGenre::Fifo ? fs::file_type::fifo : fs::file_type::symlink)
                << nom;
            fs::remove(chemin);
        }
}

// A link named like the change notice: instances remove the notice at start-up, and the link's target
// (a file of the user's, outside our folder) must come through untouched.
TEST_F(FichiersHostiles, LinkNamedModifLeavesItsTargetAlone)
{
    const fs::path precieux = mDossier.Chemin() / "precious.txt";
    const std::string contenu = "a file that is not ours\n";
    EcritFichier(precieux, contenu);
    fs::create_symlink(precieux, Utilisateur() / "Modif");
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(Cree(), nullptr);
    EXPECT_EQ(LitFichier(precieux), contenu);
}

// A rewrite killed part-way leaves its temporary file; the next start-up removes it when its process
// is gone, and leaves alone a live process's and anything not named as ours.
TEST_F(FichiersHostiles, StartUpRemovesOrphanedTemporaryFiles)
{
    const pid_t mort = fork();
    if (mort == 0) _exit(0);
    ASSERT_GT(mort, 0);
    waitpid(mort, nullptr, 0);
    const std::string pidMort = std::to_string(mort);
    const std::string pidVivant = std::to_string(getpid());
    fs::create_directories(Utilisateur() / "Sequencer");
    const fs::path orphelins[] = {Utilisateur() / ("optionsPlayer.tmp" + pidMort + ".0"),
                                  Utilisateur() / "Sequencer" / ("pattern.tmp" + pidMort + ".12")};
    const fs::path gardes[] = {Utilisateur() / ("InitSettings.tmp" + pidVivant + ".3"),
                               Utilisateur() / ("notes.tmp" + pidMort),
                               Utilisateur() / ("x.tmp" + pidMort + ".1.bak")};
    const auto ancien = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& groupe : {std::vector<fs::path>(std::begin(orphelins), std::end(orphelins)),
                               std::vector<fs::path>(std::begin(gardes), std::end(gardes))})
        for (const fs::path& p : groupe)
        {
            EcritFichier(p, "part");
            fs::last_write_time(p, ancien);
        }
    ASSERT_NE(Cree(), nullptr);
    for (const fs::path& p : orphelins)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : gardes)
        EXPECT_TRUE(fs::exists(p)) << p;
}
