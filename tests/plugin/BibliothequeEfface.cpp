// Deleting and duplicating presets: factory presets never touched, deletions that removed nothing
// loading nothing, the tombstone written before the parameter file goes, duplicates of factory presets
// going to the user folder, " copy" on a cut name, and failures leaving nothing.
#include "BibliothequeFixture.h"

#include <string>

class BibliothequeEfface : public BibliothequeFixture
{
protected:
    void SetUp() override
    {
        BibliothequeFixture::SetUp();
        EcritPreset(3, {.nom = "Pad", .banque = " Factory", .projet = "Factory", .usine = 1});
        EcritPreset(1001, {.nom = "Alpha"});
        EcritPreset(1002, {.nom = "Beta"});
        Scanne();
    }
    void Scanne()
    {
        mGestion->InitImageDisquePresets();
        mGestion->MiseAJourIndexCourant(mCourant.Numero);
    }
    // The place of a listed number in the single group of the default grouping, or -1.
    int Position(int numero) const
    {
        for (int p = 0; p < mGestion->RetourneNombrePreset(7, 0, 0); ++p)
            if (mGestion->SelectionPreset(0, 0, p) == numero) return p;
        return -1;
    }
    void Charge(int numero)
    {
        ASSERT_EQ(mGestion->LecturePreset(numero), 0);
        mGestion->MiseAJourIndexCourant(numero);
    }
};

TEST_F(BibliothequeEfface, DeletionsThatRemoveNothingChangeAndLoadNothing)
{
    Charge(1002);
    std::snprintf(mCourant.Nom, sizeof mCourant.Nom, "Unsaved edit");
    const auto avant = Contenus();
    struct stCas
    {
        const char* nom;
        int sousGroupe, groupe, position;
    };
    const stCas cas[] = {
        {"factory preset", 0, 0, Position(3)},
        {"negative place", -1, 0, 0},
        {"position not listed", 0, 0, 99},
        {"group not listed", 0, 7, 0},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        mGestion->EffacePreset(c.sousGroupe, c.groupe, c.position);
        EXPECT_EQ(Contenus(), avant);
        EXPECT_STREQ(mCourant.Nom, "Unsaved edit");
        EXPECT_EQ(mGestion->MapPresets().size(), 3u);
    }
    // A group holding only factory presets: nothing removed, nothing loaded.
    std::filesystem::remove(mUtilisateur / Nom(1001, ".inf"));
    std::filesystem::remove(mUtilisateur / Nom(1002, ".inf"));
    Scanne();
    const auto usine = Contenus();
    EXPECT_EQ(mGestion->EffaceBanque(8, 0), 1);
    EXPECT_EQ(Contenus(), usine);
    EXPECT_STREQ(mCourant.Nom, "Unsaved edit");
}

TEST_F(BibliothequeEfface, TombstoneComesFirstAndAFailedOneRemovesNothing)
{
    Charge(1001);
    mGestion->EffacePreset(0, 0, Position(1002));
    EXPECT_EQ(LitFichier(mUtilisateur / Nom(1002, ".inf")), "!removed#");
    EXPECT_FALSE(std::filesystem::exists(mUtilisateur / Nom(1002, ".prt")));
    EXPECT_FALSE(mGestion->MapPresets().contains(1002));
    EXPECT_TRUE(std::filesystem::exists(mUtilisateur / "Modif"));
    EXPECT_EQ(mCourant.Numero, mGestion->SelectionPreset(0, 0, 0));

    // A directory where the information file goes: no tombstone, so the parameters stay.
    std::filesystem::remove(mUtilisateur / Nom(1001, ".inf"));
    std::filesystem::create_directory(mUtilisateur / Nom(1001, ".inf"));
    std::snprintf(mCourant.Nom, sizeof mCourant.Nom, "Unsaved edit");
    mGestion->EffacePreset(0, 0, Position(1001));
    EXPECT_TRUE(std::filesystem::exists(mUtilisateur / Nom(1001, ".prt")));
    EXPECT_STREQ(mCourant.Nom, "Unsaved edit");
}

TEST_F(BibliothequeEfface, GroupDeletionTakesOnlyUserPresets)
{
    const auto usine = LitFichier(mUsine / Nom(3, ".inf"));
    EXPECT_EQ(mGestion->EffaceBanque(8, 0), 0);
    EXPECT_EQ(LitFichier(mUsine / Nom(3, ".inf")), usine);
    for (int n : {1001, 1002})
        EXPECT_EQ(LitFichier(mUtilisateur / Nom(n, ".inf")), "!removed#") << n;
    EXPECT_EQ(mGestion->MapPresets().size(), 1u);
    EXPECT_EQ(mCourant.Numero, 3);
    EXPECT_EQ(mGestion->RetourneGroupeCourant(8), 0);
    EXPECT_EQ(mGestion->RetournePresetCourant(), 0);
}

TEST_F(BibliothequeEfface, DuplicatesGoToTheUserFolderOrLeaveNothing)
{
    const std::string corps = "!DEBUT_PRESET#\n" + std::string(3000, 'x') + "\n!FIN_PRESET#\n";
    EcritFichier(mUsine / Nom(3, ".prt"), corps);
    const auto usine = LitFichier(mUsine / Nom(3, ".inf"));
    const int n = mGestion->DuplicatePreset(3);
    ASSERT_EQ(n, 1003);
    const InfoPreset& copie = mGestion->MapPresets().at(n);
    EXPECT_STREQ(copie.Nom, "Pad copy");
    EXPECT_STREQ(copie.Banque, "User");
    EXPECT_STREQ(copie.Projet, "Any");
    EXPECT_EQ(copie.Usine, 0);
    EXPECT_EQ(copie.Favori, 0);
    EXPECT_NE(copie.Identificateur, mGestion->MapPresets().at(3).Identificateur);
    EXPECT_EQ(LitFichier(mUtilisateur / Nom(n, ".prt")), corps);
    EXPECT_EQ(LitFichier(mUsine / Nom(3, ".inf")), usine);
    EXPECT_EQ(mGestion->RetourneNombrePresetTotal(), 4);

    // A 63-character name keeps 58 of them before " copy".
    const std::string long63(63, 'N');
    EcritPreset(1010, {.nom = long63});
    Scanne();
    const int m = mGestion->DuplicatePreset(1010);
    ASSERT_GT(m, 0);
    EXPECT_EQ(std::string(mGestion->MapPresets().at(m).Nom), std::string(58, 'N') + " copy");

    // Sources that cannot be read: nothing is written and nothing is listed.
    std::filesystem::remove(mUtilisateur / Nom(1002, ".prt"));
    const auto avant = Contenus();
    const std::size_t listes = mGestion->MapPresets().size();
    for (int source : {1002, 4444, -3, 30000})
    {
        SCOPED_TRACE(source);
        EXPECT_EQ(mGestion->DuplicatePreset(source), -1);
        EXPECT_EQ(Contenus(), avant);
        EXPECT_EQ(mGestion->MapPresets().size(), listes);
    }
    // A deleted number is the next duplicate's.
    mGestion->EffacePreset(0, 0, Position(1001));
    EXPECT_EQ(mGestion->DuplicatePreset(1010), 1001);
}
