// The browser's edits of stored tags: re-tagging and favourite marks, renaming a preset, a tag value or
// a group, deleting by tag value. Factory presets are never touched, presets whose user-folder file
// cannot be read are skipped, and deletions that removed nothing load nothing.
#include "BibliothequeFixture.h"

#include <string>
#include <vector>

namespace
{
const int kTous[] = {1};
const CGestionPreset::Selections kToutes = {kTous, kTous, kTous, kTous, kTous, kTous};
} // namespace

class BibliothequeTags : public BibliothequeFixture
{
protected:
    void SetUp() override
    {
        BibliothequeFixture::SetUp();
        EcritPreset(3, {.nom = "Fac", .banque = "Old", .usine = 1});
        EcritPreset(1001, {.nom = "Alpha", .banque = "Old", .type = "Lead"});
        EcritPreset(1002, {.nom = "Beta", .banque = "Old", .type = "Bass"});
        EcritPreset(1003, {.nom = "Gamma", .banque = "Other", .type = "Lead"});
        Scanne();
    }
    void Scanne()
    {
        mGestion->InitImageDisquePresets();
        mGestion->MiseAJourIndexCourant(mCourant.Numero);
    }
    void Charge(int numero)
    {
        ASSERT_EQ(mGestion->LecturePreset(numero), 0);
        mGestion->MiseAJourIndexCourant(numero);
    }
    // The value of one key in a preset's information file, as the file holds it.
    std::string Valeur(int numero, const std::string& cle) const
    {
        const std::string texte = LitFichier(Dossier(numero) / Nom(numero, ".inf"));
        const std::size_t debut = texte.find("!" + cle + "#");
        if (debut == std::string::npos) return "";
        const std::size_t valeur = debut + cle.size() + 2;
        return texte.substr(valeur, texte.find('#', valeur) - valeur);
    }
    std::string Champ(int numero, int code) const
    {
        return CGestionPreset::ChampDe(mGestion->MapPresets().at(numero), code);
    }
    std::vector<std::string> Banques() const
    {
        std::vector<std::string> b;
        for (int i = 0; i < mGestion->RetourneNbrListeChamp(CGestionPreset::kChampBanque); ++i)
        {
            char texte[CGestionPreset::kTailleTexte];
            mGestion->RetourneNomListeChamp(CGestionPreset::kChampBanque, texte, i);
            b.push_back(texte);
        }
        return b;
    }
};

TEST_F(BibliothequeTags, RetagChangesOnlyTheNonEmptyTextsOfAUserPreset)
{
    mGestion->ChangeNomChamp("", "", "Pad", "", "", "", nullptr, 1, 1002);
    EXPECT_EQ(Valeur(1002, "NOM_TYPE"), "Pad");
    EXPECT_EQ(Valeur(1002, "NOM_BANQUE"), "Old");
    EXPECT_EQ(Valeur(1002, "NOM_PRESET"), "Beta");
    EXPECT_EQ(Champ(1002, CGestionPreset::kChampType), "Pad");
    EXPECT_STREQ(mGestion->RetourneNomChampCourant(CGestionPreset::kChampType), "Pad");
    // A favourite other than -2 is not applied on this path; -2 is, and reaches "Favorite".
    EXPECT_EQ(mGestion->MapPresets().at(1002).Favori, 0);
    mGestion->ChangeNomChamp("New", "Ann", "", "", "", "", "Beta 2", -2, 1002);
    EXPECT_EQ(Valeur(1002, "NOM_BANQUE"), "New");
    EXPECT_EQ(Valeur(1002, "NOM_AUTEUR"), "Ann");
    EXPECT_EQ(Valeur(1002, "NOM_PRESET"), "Beta 2");
    EXPECT_EQ(Valeur(1002, "NOM_TYPE"), "Pad");
    EXPECT_EQ(mGestion->MapPresets().at(1002).Favori, -2);
    EXPECT_NE(LitFichier(mUtilisateur / "Favorite").find("!NUM#1002#"), std::string::npos);
    // The listing is rebuilt from the records: the new bank is listed.
    EXPECT_EQ(Banques(), (std::vector<std::string>{"New", "Old", "Other"}));

    // Nothing changes for a factory preset, an unlisted number, a vanished file or texts that the
    // sanitiser empties.
    std::filesystem::remove(mUtilisateur / Nom(1003, ".inf"));
    const auto avant = Contenus();
    struct stCas
    {
        const char* nom;
        const char* type;
        int numero;
    };
    const stCas cas[] = {
        {"factory preset", "Keys", 3},
        {"number not listed", "Keys", 1500},
        {"file gone since the scan", "Keys", 1003},
        {"text of rejected characters", "#!\n", 1001},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        mGestion->ChangeNomChamp("", "", c.type, "", "", "", "", 0, c.numero);
        EXPECT_EQ(Contenus(), avant);
    }
    EXPECT_EQ(Champ(3, CGestionPreset::kChampType), "Type");
    EXPECT_EQ(Champ(1003, CGestionPreset::kChampType), "Lead");
    EXPECT_EQ(Champ(1001, CGestionPreset::kChampType), "Lead");
    EXPECT_EQ(mGestion->MapPresets().count(1500), 0u);
}

TEST_F(BibliothequeTags, FavouriteMarkWritesFavoriteOnlyAndTellsOtherInstances)
{
    const auto informations = LitFichier(mUtilisateur / Nom(1001, ".inf"));
    std::filesystem::remove(mUtilisateur / "Modif");
    mGestion->ChangeNomChamp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1001);
    EXPECT_EQ(mGestion->MapPresets().at(1001).Favori, 1);
    EXPECT_NE(LitFichier(mUtilisateur / "Favorite").find("!NUM#1001#"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(mUtilisateur / "Modif"));
    EXPECT_EQ(LitFichier(mUtilisateur / Nom(1001, ".inf")), informations);
    // A factory preset takes a mark too (it lives in "Favorite", not in its files); an unlisted number
    // does nothing.
    mGestion->ChangeNomChamp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1, 3);
    EXPECT_EQ(mGestion->MapPresets().at(3).Favori, -1);
    const auto avant = Contenus();
    mGestion->ChangeNomChamp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, 4444);
    EXPECT_EQ(Contenus(), avant);
    EXPECT_EQ(mGestion->MapPresets().size(), 4u);
}

TEST_F(BibliothequeTags, RenamingAPresetTouchesOnlyItsOwnUserRecord)
{
    Charge(1001);
    mGestion->RenameChamp(CGestionPreset::kChampNom, kToutes, nullptr, "Alpha One", 1001);
    EXPECT_EQ(Valeur(1001, "NOM_PRESET"), "Alpha One");
    EXPECT_STREQ(mGestion->MapPresets().at(1001).Nom, "Alpha One");
    // The current record and text keep the old name until the next load.
    EXPECT_STREQ(mCourant.Nom, "Alpha");
    EXPECT_STREQ(mGestion->RetourneNomChampCourant(CGestionPreset::kChampNom), "Alpha");

    const auto avant = Contenus();
    struct stCas
    {
        const char* nom;
        const char* ancien;
        const char* nouveau;
        int numero;
    };
    const stCas cas[] = {
        {"factory preset", nullptr, "Renamed", 3},
        {"old name that is not the preset's", "Beta 9", "Renamed", 1002},
        {"same name", "Beta", "Beta", 1002},
        {"empty name", "Beta", "", 1002},
        {"number not listed", nullptr, "Renamed", 4444},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        mGestion->RenameChamp(CGestionPreset::kChampNom, kToutes, c.ancien, c.nouveau, c.numero);
        EXPECT_EQ(Contenus(), avant);
    }
}

TEST_F(BibliothequeTags, RenamingATagValueRewritesTheSelectedUserPresets)
{
    Charge(1002);
    mGestion->RenameChamp(CGestionPreset::kChampBanque, kToutes, "Old", "New", -1);
    EXPECT_EQ(Valeur(1001, "NOM_BANQUE"), "New");
    EXPECT_EQ(Valeur(1002, "NOM_BANQUE"), "New");
    EXPECT_EQ(Valeur(3, "NOM_BANQUE"), "Old");
    // Rescanned: the factory preset keeps the old value, so both are listed; the current record follows.
    EXPECT_EQ(Banques(), (std::vector<std::string>{"New", "Old", "Other"}));
    EXPECT_STREQ(mCourant.Banque, "New");

    // The type column restricted to "Lead": only 1001 of bank New changes.
    const int lead = mGestion->RetourneIndexListeChamp(CGestionPreset::kChampType, "Lead", -1) + 1;
    std::vector<int> types(8, 0);
    types[static_cast<std::size_t>(lead)] = 1;
    const CGestionPreset::Selections selection = {kTous, kTous, types.data(), kTous, kTous, kTous};
    mGestion->RenameChamp(CGestionPreset::kChampBanque, selection, "New", "Leads", -1);
    EXPECT_EQ(Valeur(1001, "NOM_BANQUE"), "Leads");
    EXPECT_EQ(Valeur(1002, "NOM_BANQUE"), "New");

    // A value renamed to itself, codes without a tag, and a preset whose file went: nothing written.
    std::filesystem::remove(mUtilisateur / Nom(1003, ".inf"));
    const auto avant = Contenus();
    mGestion->RenameChamp(CGestionPreset::kChampBanque, kToutes, "New", "New", -1);
    mGestion->RenameChamp(CGestionPreset::kChampAucun, kToutes, "New", "X", -1);
    mGestion->RenameChamp(CGestionPreset::kChampFavori, kToutes, "New", "X", -1);
    mGestion->RenameChamp(CGestionPreset::kChampBanque, kToutes, "Other", "Else", -1);
    mGestion->RenameChamp(CGestionPreset::kChampBanque, kToutes, nullptr, "Else", -1);
    EXPECT_EQ(Contenus(), avant);
    EXPECT_TRUE(mGestion->MapPresets().contains(1003)); // not rescanned
}

// Two instances over one user folder: library B gives preset P a new value of a tag after library A
// read its listing, then A renames P's old value. P keeps B's value and every other preset still
// holding the old value takes the new one; A's listing then shows what the files hold.
TEST_F(BibliothequeTags, RenamingATagValueKeepsAValueAnotherInstanceGaveSince)
{
    struct stCas
    {
        const char* nom;
        int code;
        const char* cle;
        const char* banqueB; // the re-tag's bank text: empty leaves the bank as it is
        const char* typeB;
        const char* ancien;
        const char* nouveau;
        std::vector<int> renommes; // the other presets that held the old value
    };
    const stCas cas[] = {
        {"a bank others still hold",
         CGestionPreset::kChampBanque,
         "NOM_BANQUE",
         "Mine",
         nullptr,
         "Old",
         "New",
         {1002}},
        {"a type P alone held", CGestionPreset::kChampType, "NOM_TYPE", "", "Pad", "Bass", "Sub", {}},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        const int p = c.renommes.empty() ? 1002 : 1001;
        EcritPreset(1001, {.nom = "Alpha", .banque = "Old", .type = "Lead"});
        EcritPreset(1002, {.nom = "Beta", .banque = "Old", .type = "Bass"});
        EcritPreset(1003, {.nom = "Gamma", .banque = "Other", .type = "Lead"});
        Scanne();
        DansUneAutreInstance(
            [&](CGestionPreset& b)
            { b.ChangeNomChamp(c.banqueB, nullptr, c.typeB, nullptr, nullptr, nullptr, nullptr, 0, p); });
        const std::string valeurB = c.code == CGestionPreset::kChampBanque ? c.banqueB : c.typeB;
        ASSERT_EQ(Valeur(p, c.cle), valeurB);
        ASSERT_EQ(Champ(p, c.code), c.ancien); // A's listing was read before

        mGestion->RenameChamp(c.code, kToutes, c.ancien, c.nouveau, -1);
        EXPECT_EQ(Valeur(p, c.cle), valeurB);
        EXPECT_EQ(Champ(p, c.code), valeurB);
        for (int n : c.renommes)
        {
            EXPECT_EQ(Valeur(n, c.cle), c.nouveau) << n;
            EXPECT_EQ(Champ(n, c.code), c.nouveau) << n;
        }
    }
}

// Another instance deleted preset 1002 after this library's scan: an edit of it writes nothing and
// the listing, found out of date, is rescanned.
TEST_F(BibliothequeTags, AnEditOfAPresetAnotherInstanceDeletedRescans)
{
    struct stCas
    {
        const char* nom;
        void (*edite)(CGestionPreset&);
    };
    const stCas cas[] = {
        {"re-tag", [](CGestionPreset& g)
         { g.ChangeNomChamp("Mine", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 1002); }},
        {"rename",
         [](CGestionPreset& g) { g.RenameChamp(CGestionPreset::kChampNom, kToutes, nullptr, "X", 1002); }},
        {"rename its type",
         [](CGestionPreset& g) { g.RenameChamp(CGestionPreset::kChampType, kToutes, "Bass", "Sub", -1); }},
        {"delete",
         [](CGestionPreset& g) { g.EffaceChamp(CGestionPreset::kChampNom, kToutes, nullptr, 1002); }},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        EcritPreset(1002, {.nom = "Beta", .banque = "Old", .type = "Bass"});
        Scanne();
        ASSERT_TRUE(mGestion->MapPresets().contains(1002));
        DansUneAutreInstance([](CGestionPreset& b)
                             { b.EffaceChamp(CGestionPreset::kChampNom, kToutes, nullptr, 1002); });
        const auto avant = Contenus();
        c.edite(*mGestion);
        EXPECT_EQ(Contenus(), avant);
        EXPECT_FALSE(mGestion->MapPresets().contains(1002));
        EXPECT_EQ(mGestion->MapPresets().size(), 3u);
    }
}

TEST_F(BibliothequeTags, GroupRenameFollowsTheCurrentPresetsKeyInUserPresets)
{
    mGestion->ChangementTriGroupe(CGestionPreset::kNiveauGroupe, 0);     // groups by bank
    mGestion->ChangementTriGroupe(CGestionPreset::kNiveauSousGroupe, 6); // one sub-group: "All"
    Charge(1001);
    mGestion->ChangeAllNomGroupe(CGestionPreset::kNiveauGroupe, "Renamed");
    EXPECT_EQ(Valeur(1001, "NOM_BANQUE"), "Renamed");
    EXPECT_EQ(Valeur(1002, "NOM_BANQUE"), "Renamed");
    EXPECT_EQ(Valeur(1003, "NOM_BANQUE"), "Other");
    EXPECT_EQ(Valeur(3, "NOM_BANQUE"), "Old");
    EXPECT_EQ(Banques(), (std::vector<std::string>{"Old", "Other", "Renamed"}));
    // The current place follows the current preset into its renamed group.
    EXPECT_EQ(mGestion->SelectionPreset(mGestion->RetourneGroupeCourant(7),
                                        mGestion->RetourneGroupeCourant(8),
                                        mGestion->RetournePresetCourant()),
              1001);

    // The sub-group level under sort code 3 has no key; an empty name changes nothing either.
    const auto avant = Contenus();
    mGestion->ChangeAllNomGroupe(CGestionPreset::kNiveauSousGroupe, "Else");
    mGestion->ChangeAllNomGroupe(CGestionPreset::kNiveauGroupe, "");
    EXPECT_EQ(Contenus(), avant);

    // Sub-groups by type inside the current group: only the current preset's type is renamed there.
    mGestion->ChangementTriGroupe(CGestionPreset::kNiveauSousGroupe, 3); // menu choice 3: type
    mGestion->ChangeAllNomGroupe(CGestionPreset::kNiveauSousGroupe, "Solo");
    EXPECT_EQ(Valeur(1001, "NOM_TYPE"), "Solo");
    EXPECT_EQ(Valeur(1002, "NOM_TYPE"), "Bass");
    EXPECT_EQ(Valeur(1003, "NOM_TYPE"), "Lead");
}

TEST_F(BibliothequeTags, DeletingByValueTakesSelectedUserPresetsOrNothing)
{
    Charge(1003);
    std::snprintf(mCourant.Nom, sizeof mCourant.Nom, "Unsaved edit");
    const auto avant = Contenus();
    // No user preset carries the value, the code has no tag, or the preset is a factory one: nothing
    // is deleted, and nothing is loaded over the unsaved edit.
    mGestion->EffaceChamp(CGestionPreset::kChampBanque, kToutes, "Nowhere", -1);
    mGestion->EffaceChamp(CGestionPreset::kChampAucun, kToutes, "Old", -1);
    mGestion->EffaceChamp(CGestionPreset::kChampNom, kToutes, nullptr, 3);
    mGestion->EffaceChamp(CGestionPreset::kChampNom, kToutes, nullptr, 4444);
    EXPECT_EQ(Contenus(), avant);
    EXPECT_STREQ(mCourant.Nom, "Unsaved edit");
    EXPECT_EQ(mGestion->MapPresets().size(), 4u);

    // The bank Old: the two user presets go, the factory one stays, the first preset is loaded.
    mGestion->EffaceChamp(CGestionPreset::kChampBanque, kToutes, "Old", -1);
    for (int n : {1001, 1002})
    {
        EXPECT_EQ(LitFichier(mUtilisateur / Nom(n, ".inf")), "!removed#") << n;
        EXPECT_FALSE(std::filesystem::exists(mUtilisateur / Nom(n, ".prt"))) << n;
    }
    EXPECT_EQ(LitFichier(mUsine / Nom(3, ".inf")), avant.at((mUsine / Nom(3, ".inf")).string()));
    EXPECT_EQ(mGestion->MapPresets().size(), 2u);
    EXPECT_EQ(mCourant.Numero, mGestion->SelectionPreset(0, 0, 0));
    EXPECT_STRNE(mCourant.Nom, "Unsaved edit");
}

TEST_F(BibliothequeTags, DeletingTheCurrentPresetByNumberKeepsItsRecord)
{
    Charge(1002);
    std::filesystem::remove(mUtilisateur / "Modif");
    mGestion->EffaceChamp(CGestionPreset::kChampNom, kToutes, nullptr, 1002);
    EXPECT_EQ(LitFichier(mUtilisateur / Nom(1002, ".inf")), "!removed#");
    EXPECT_FALSE(mGestion->MapPresets().contains(1002));
    EXPECT_EQ(mCourant.Numero, 1002);
    EXPECT_STREQ(mCourant.Nom, "Beta");
    EXPECT_TRUE(std::filesystem::exists(mUtilisateur / "Modif"));
}

TEST_F(BibliothequeTags, RenamedTagsSurviveTheNextSaveOfTheCurrentPreset)
{
    struct stCas
    {
        const char* nom;
        void (*renomme)(CGestionPreset&);
        const char* attendu;
    };
    const stCas cas[] = {
        {"a tag value",
         [](CGestionPreset& g) { g.RenameChamp(CGestionPreset::kChampBanque, kToutes, "Old", "New", -1); },
         "New"},
        {"the current group",
         [](CGestionPreset& g)
         {
             g.ChangementTriGroupe(CGestionPreset::kNiveauGroupe, 0); // groups by bank
             g.ChangeAllNomGroupe(CGestionPreset::kNiveauGroupe, "Renamed");
         },
         "Renamed"},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        EcritPreset(1001, {.nom = "Alpha", .banque = "Old", .type = "Lead"});
        Scanne();
        Charge(1001);
        c.renomme(*mGestion);
        ASSERT_EQ(Valeur(1001, "NOM_BANQUE"), c.attendu);
        EXPECT_STREQ(mGestion->RetourneNomChampCourant(CGestionPreset::kChampBanque), c.attendu);
        ASSERT_EQ(mGestion->EcriturePreset(0, 0, 0), 0);
        EXPECT_EQ(mCourant.Numero, 1001);
        Scanne();
        EXPECT_EQ(Valeur(1001, "NOM_BANQUE"), c.attendu);
        EXPECT_EQ(Champ(1001, CGestionPreset::kChampBanque), c.attendu);
    }
}
