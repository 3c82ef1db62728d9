// The preset library's sorting, two-level grouping, tag value lists and navigation getters.
#include "BibliothequeFixture.h"

#include <cstring>
#include <string>
#include <vector>

// Banks that differ only by case, and two types within one bank.
const std::vector<stInfoTest> kCinqPresets = {{.nom = "Warm", .banque = "Zeta", .type = "Pad"},
                                              {.nom = "Bright", .banque = "alpha", .type = "Lead"},
                                              {.nom = "Deep", .banque = "Alpha", .type = "Bass"},
                                              {.nom = "Air", .banque = "Zeta", .type = "Pad"},
                                              {.nom = "Cut", .banque = "Zeta", .type = "Lead"}};

class BibliothequeTri : public BibliothequeFixture
{
protected:
    // The listing as "group/sub-group/name" per place, in place order.
    std::vector<std::string> Arbre() const
    {
        std::vector<std::string> places;
        for (int g = 0; g < mGestion->RetourneNombreGroupe(8, 0); ++g)
            for (int s = 0; s < mGestion->RetourneNombreSousGroupe(8, g); ++s)
                for (int p = 0; p < mGestion->RetourneNombrePreset(7, s, g); ++p)
                {
                    char cleS[64], cleG[64], nom[64];
                    mGestion->RetourneNomPreset(cleS, cleG, nom, s, g, p);
                    places.push_back(std::string(cleG) + "/" + cleS + "/" + nom);
                }
        return places;
    }
    void Ecrit(const std::vector<stInfoTest>& presets)
    {
        for (std::size_t i = 0; i < presets.size(); ++i)
            EcritPreset(static_cast<int>(i), presets[i]);
        mGestion->InitImageDisquePresets();
    }
};

struct stCasTri
{
    const char* nom;
    int choixGroupe;
    int choixSousGroupe;
    std::vector<std::string> arbre;
};

TEST_F(BibliothequeTri, EverySortChoiceGroupsByItsTag)
{
    Ecrit(kCinqPresets);
    const stCasTri cas[] = {
        {"all, all: one group in name order",
         6,
         6,
         {"All/All/Air", "All/All/Bright", "All/All/Cut", "All/All/Deep", "All/All/Warm"}},
        {"bank then type",
         0,
         3,
         {"Alpha/Bass/Deep", "Zeta/Lead/Cut", "Zeta/Pad/Air", "Zeta/Pad/Warm", "alpha/Lead/Bright"}},
        {"bank, all",
         0,
         6,
         {"Alpha/All/Deep", "Zeta/All/Air", "Zeta/All/Cut", "Zeta/All/Warm", "alpha/All/Bright"}},
        {"type then bank",
         3,
         0,
         {"Bass/Alpha/Deep", "Lead/Zeta/Cut", "Lead/alpha/Bright", "Pad/Zeta/Air", "Pad/Zeta/Warm"}},
        {"the same tag twice",
         0,
         0,
         {"Alpha/Alpha/Deep", "Zeta/Zeta/Air", "Zeta/Zeta/Cut", "Zeta/Zeta/Warm", "alpha/alpha/Bright"}},
        {"author",
         1,
         6,
         {"Author/All/Air", "Author/All/Bright", "Author/All/Cut", "Author/All/Deep", "Author/All/Warm"}},
        {"project",
         2,
         6,
         {"Project/All/Air", "Project/All/Bright", "Project/All/Cut", "Project/All/Deep",
          "Project/All/Warm"}},
        {"style",
         4,
         6,
         {"Genre/All/Air", "Genre/All/Bright", "Genre/All/Cut", "Genre/All/Deep", "Genre/All/Warm"}},
        {"feeling",
         5,
         6,
         {"Feeling/All/Air", "Feeling/All/Bright", "Feeling/All/Cut", "Feeling/All/Deep",
          "Feeling/All/Warm"}},
        {"a choice out of range keeps the codes",
         7,
         -1,
         {"Feeling/All/Air", "Feeling/All/Bright", "Feeling/All/Cut", "Feeling/All/Deep",
          "Feeling/All/Warm"}},
    };
    const int codes[] = {0, 1, 2, 6, 5, 4, 3};
    for (const stCasTri& c : cas)
    {
        SCOPED_TRACE(c.nom);
        mGestion->ChangementTriGroupe(8, c.choixGroupe);
        mGestion->ChangementTriGroupe(7, c.choixSousGroupe);
        EXPECT_EQ(Arbre(), c.arbre);
        if (c.choixGroupe <= 6)
        {
            EXPECT_EQ(mGestion->RetourneTriCourant(8), codes[c.choixGroupe]);
            EXPECT_EQ(mGestion->RetourneTriCourant(7), codes[c.choixSousGroupe]);
        }
    }
}

TEST_F(BibliothequeTri, BankAndTypeGroupingCountsAndPlaces)
{
    Ecrit(kCinqPresets);
    mGestion->ChangementTriGroupe(8, 0);
    mGestion->ChangementTriGroupe(7, 3);
    EXPECT_EQ(mGestion->RetourneNombreGroupe(8, 0), 3);
    EXPECT_EQ(mGestion->RetourneNombreGroupe(7, 1), 2);
    EXPECT_EQ(mGestion->RetourneNombreSousGroupe(8, 1), 2);
    EXPECT_EQ(mGestion->RetourneNombreSousGroupe(7, 1), 0);
    EXPECT_EQ(mGestion->RetourneNombrePreset(8, 0, 1), 3);
    EXPECT_EQ(mGestion->RetourneNombrePreset(7, 1, 1), 2);
    EXPECT_EQ(mGestion->RetourneNombrePreset(7, 3, 1), 0);
    // Place (sub-group 1 "Pad", group 1 "Zeta", position 1) is "Warm", number 0.
    EXPECT_EQ(mGestion->SelectionPreset(1, 1, 1), 0);
    EXPECT_EQ(mGestion->SelectionPreset(0, 0, -1), -1);
    EXPECT_EQ(mGestion->SelectionPreset(-1, 0, 0), -1);
    // A place beyond what was built reads the empty entry: the first listed preset, nothing added.
    EXPECT_EQ(mGestion->SelectionPreset(9, 9, 9), 2);
    EXPECT_EQ(mGestion->ListeGroupe().size(), 3u);

    mGestion->MiseAJourIndexCourant(0);
    EXPECT_EQ(mGestion->RetourneGroupeCourant(8), 1);
    EXPECT_EQ(mGestion->RetourneGroupeCourant(7), 1);
    EXPECT_EQ(mGestion->RetournePresetCourant(), 1);
    EXPECT_EQ(mCourant.Numero, 0);
    EXPECT_EQ(mCourant.Usine, 0);
    char texte[64];
    mGestion->RetourneNomGroupeCourant(texte, 7);
    EXPECT_STREQ(texte, "Zeta");
    mGestion->RetourneNomGroupeCourant(texte, 8);
    EXPECT_STREQ(texte, "Pad");
    mGestion->RetourneNomPresetCourant(texte);
    EXPECT_STREQ(texte, "Warm");
    mGestion->RetourneNomFichierCourant(texte);
    EXPECT_STREQ(texte, "p0000:5000");
    mGestion->RetourneDateModificationCourant(texte);
    EXPECT_STREQ(texte, " 01/02/2021");
    mGestion->RetourneNomCourant(texte, 6);
    EXPECT_STREQ(texte, "Pad");
    std::strcpy(texte, "kept");
    mGestion->RetourneNomCourant(texte, 3);
    EXPECT_STREQ(texte, "kept");
    EXPECT_EQ(mGestion->RetourneIdentificateurCourant(), 5000);

    // A number that is not listed leaves the place at (0, 0, 0).
    mCourant.Usine = 3;
    mGestion->MiseAJourIndexCourant(444);
    EXPECT_EQ(mGestion->RetourneGroupeCourant(8), 0);
    EXPECT_EQ(mGestion->RetournePresetCourant(), 0);
    EXPECT_EQ(mCourant.Usine, 3);
}

TEST_F(BibliothequeTri, TagValueListsHoldDistinctValuesInByteOrder)
{
    Ecrit({{.nom = "One", .banque = "B", .auteur = "x"},
           {.nom = "Two", .banque = "A", .auteur = "x"},
           {.nom = "Three", .banque = "B", .auteur = "y"}});
    EXPECT_EQ(mGestion->RetourneNbrListeChamp(0), 2);
    EXPECT_EQ(mGestion->RetourneNbrListeChamp(1), 2);
    EXPECT_EQ(mGestion->RetourneNbrListeChamp(3), 0);
    EXPECT_EQ(mGestion->RetourneNbrListeChamp(9), 0);
    char texte[64];
    mGestion->RetourneNomListeChamp(0, texte, 1);
    EXPECT_STREQ(texte, "B");
    mGestion->RetourneNomListeChamp(0, texte, 2);
    EXPECT_STREQ(texte, "");
    mGestion->RetourneNomListeChamp(9, texte, 0);
    EXPECT_STREQ(texte, "");
    EXPECT_EQ(mGestion->RetourneIndexListeChamp(1, "y", -1), 1);
    EXPECT_EQ(mGestion->RetourneIndexListeChamp(1, "z", -1), -1);
    EXPECT_EQ(mGestion->RetourneIndexListeChamp(7, "y", -1), 0);
    mGestion->setListeChamp(0, 0);
    EXPECT_STREQ(mGestion->RetourneNomChampCourant(0), "A");
    mGestion->setListeChamp(0, 5);
    EXPECT_STREQ(mGestion->RetourneNomChampCourant(0), "A");
    EXPECT_EQ(mGestion->RetourneNomChampCourant(3), nullptr);
    EXPECT_STREQ(mGestion->RetourneNomChampPreset(9, 2), "Three");
    EXPECT_STREQ(mGestion->RetourneNomChampPreset(0, 77), "");
    EXPECT_EQ(mGestion->MapPresets().size(), 3u);
}

TEST_F(BibliothequeTri, EmptyListingAnswersNoPreset)
{
    mGestion->InitImageDisquePresets();
    mGestion->ChangementTriGroupe(8, 0);
    for (int selecteur : {7, 8})
    {
        EXPECT_EQ(mGestion->RetourneNombreGroupe(selecteur, 0), -1);
        EXPECT_EQ(mGestion->RetourneNombreSousGroupe(selecteur, 0), -1);
        EXPECT_EQ(mGestion->RetourneNombrePreset(selecteur, 0, 0), -1);
    }
    EXPECT_EQ(mGestion->SelectionPreset(0, 0, 0), -1);
    EXPECT_EQ(mGestion->RetourneIdentificateur(0, 0, 0), -1);
    char a[64], b[64], c[64];
    mGestion->RetourneNomPreset(a, b, c, 0, 0, 0);
    EXPECT_STREQ(a, "-");
    EXPECT_STREQ(b, "-");
    EXPECT_STREQ(c, "-");
    mGestion->RetourneNomFichierCourant(a);
    EXPECT_STREQ(a, "-");
    mGestion->MiseAJourIndexCourant(-1);
    EXPECT_EQ(mGestion->RetourneGroupeCourant(8), -1);
    EXPECT_EQ(mGestion->RetournePresetCourant(), -1);
    EXPECT_EQ(mGestion->ChangeGroupePreset(0, 0, 0), 1);
    EXPECT_EQ(mGestion->RetourneNbrListeChamp(0), 0);
}

TEST_F(BibliothequeTri, LoadFillsTheCurrentRecordOnlyWhenBothFilesRead)
{
    Ecrit({{.nom = "Good", .banque = "B", .type = "Pad"}, {.nom = "NoBody", .banque = "C", .type = "Lead"}});
    std::filesystem::remove(mUsine / Nom(1, ".prt"));
    std::strcpy(mCourant.Nom, "Before");
    EXPECT_EQ(mGestion->LecturePreset(1, 0), 1);
    EXPECT_STREQ(mCourant.Nom, "Before");
    EXPECT_STREQ(mGestion->RetourneNomChampCourant(9), "-");
    EXPECT_EQ(mGestion->LecturePreset(0, 0), 0);
    EXPECT_STREQ(mCourant.Nom, "Good");
    EXPECT_STREQ(mGestion->RetourneNomChampCourant(6), "Pad");
    EXPECT_EQ(mGestion->LecturePreset(-1, 0), 1);
    EXPECT_EQ(mGestion->LecturePreset(1000, 0), 1);
}
