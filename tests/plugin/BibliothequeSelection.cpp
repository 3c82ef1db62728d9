// The browser's selection over a small library: the six columns and the two mark filters, the enable
// flags of a column under the others' selections, positions outside the lists, and the display filters.
#include "BibliothequeFixture.h"

#include <algorithm>
#include <vector>

namespace
{
// Selection arrays for the columns, in the browser's order bank, author, type, genre, feeling, project.
struct stColonnes
{
    std::vector<int> banque{1}, auteur{1}, type{1}, genre{1}, feeling{1}, projet{1};
    CGestionPreset::Selections Pointeurs() const
    {
        return {banque.data(), auteur.data(), type.data(), genre.data(), feeling.data(), projet.data()};
    }
};
} // namespace

class BibliothequeSelection : public BibliothequeFixture
{
protected:
    void SetUp() override
    {
        BibliothequeFixture::SetUp();
        EcritPreset(3, {.nom = "Fac", .banque = "BankF", .auteur = "Ann", .type = "Pad", .usine = 1});
        EcritPreset(1001, {.nom = "Uno", .banque = "BankA", .auteur = "Ann", .type = "Pad"});
        EcritPreset(1002, {.nom = "Dos", .banque = "BankA", .auteur = "Bob", .type = "Lead"});
        EcritPreset(1003, {.nom = "Tres", .banque = "BankB", .auteur = "Cid", .type = "Pad"});
        mGestion->InitImageDisquePresets();
    }
    std::vector<int> Numeros()
    {
        std::vector<int> n;
        for (const InfoPreset& i : mGestion->ListePresetsSelect())
            n.push_back(i.Numero);
        return n;
    }
    // The 1-based position of a value in a tag list, for building selections.
    int Position(int code, const char* valeur)
    {
        return mGestion->RetourneIndexListeChamp(code, valeur, -1) + 1;
    }
};

TEST_F(BibliothequeSelection, ColumnsAndMarkFiltersChooseTheListedPresets)
{
    ASSERT_TRUE(mGestion->SetFavori(1001, 2));
    ASSERT_TRUE(mGestion->SetFavori(1002, -1));
    struct stCas
    {
        const char* nom;
        const char* banque; // null: "All"
        const char* type;
        int favorisSeuls, cacheNonAimes;
        std::vector<int> attendus;
    };
    const stCas cas[] = {
        {"everything", nullptr, nullptr, 0, 0, {3, 1001, 1002, 1003}},
        {"one bank", "BankA", nullptr, 0, 0, {1001, 1002}},
        {"bank and type", "BankA", "Pad", 0, 0, {1001}},
        {"favourites only", nullptr, nullptr, 1, 0, {1001}},
        {"disliked hidden", nullptr, nullptr, 0, 1, {3, 1001, 1003}},
        {"both filters", nullptr, nullptr, 1, 1, {1001}},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        stColonnes col;
        if (c.banque)
        {
            col.banque.assign(static_cast<std::size_t>(mGestion->RetourneNbrListeChamp(0)) + 1, 0);
            col.banque[static_cast<std::size_t>(Position(0, c.banque))] = 1;
        }
        if (c.type)
        {
            col.type.assign(static_cast<std::size_t>(mGestion->RetourneNbrListeChamp(6)) + 1, 0);
            col.type[static_cast<std::size_t>(Position(6, c.type))] = 1;
        }
        mCourant.FavorisSeuls = c.favorisSeuls;
        mCourant.CacheNonAimes = c.cacheNonAimes;
        EXPECT_EQ(mGestion->RetourneNbrListePresetSelect(col.Pointeurs()),
                  static_cast<int>(c.attendus.size()));
        std::vector<int> tries = Numeros();
        std::sort(tries.begin(), tries.end());
        EXPECT_EQ(tries, c.attendus);
    }
    // A null array counts as "All".
    EXPECT_EQ(mGestion->RetourneNbrListePresetSelect({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}),
              1);
}

TEST_F(BibliothequeSelection, EnableFlagsFollowTheOtherColumnsOnly)
{
    stColonnes col;
    col.banque.assign(static_cast<std::size_t>(mGestion->RetourneNbrListeChamp(0)) + 1, 0);
    col.banque[static_cast<std::size_t>(Position(0, "BankA"))] = 1;
    col.type.assign(static_cast<std::size_t>(mGestion->RetourneNbrListeChamp(6)) + 1, 0);
    col.type[static_cast<std::size_t>(Position(6, "Pad"))] = 1;
    // The author column itself selects only Cid: that does not narrow its own flags.
    col.auteur.assign(static_cast<std::size_t>(mGestion->RetourneNbrListeChamp(1)) + 1, 0);
    col.auteur[static_cast<std::size_t>(Position(1, "Cid"))] = 1;
    const int* actif = mGestion->getListChampEnable(CGestionPreset::kChampAuteur, col.Pointeurs());
    ASSERT_NE(actif, nullptr);
    ASSERT_EQ(mGestion->RetourneNbrListeChamp(1), 3);
    EXPECT_EQ(actif[Position(1, "Ann") - 1], 1);
    EXPECT_EQ(actif[Position(1, "Bob") - 1], 0);
    EXPECT_EQ(actif[Position(1, "Cid") - 1], 0);
    for (int code : {3, 7, 8, 9, 10, 11, -1})
        EXPECT_EQ(mGestion->getListChampEnable(code, col.Pointeurs()), nullptr) << code;
}

TEST_F(BibliothequeSelection, PositionsOutsideTheListsAnswerNothing)
{
    const stColonnes col;
    ASSERT_EQ(mGestion->RetourneNbrListePresetSelect(col.Pointeurs()), 4);
    for (int i : {-1, 4, 1 << 30})
    {
        EXPECT_EQ(mGestion->RetourneNumPresetListSelect(i), -1) << i;
        EXPECT_EQ(mGestion->RetourneNomPresetListSelect(i), nullptr) << i;
    }
    EXPECT_EQ(mGestion->RetourneIndexChampCourant(CGestionPreset::kChampFavori, -1), -1);
    EXPECT_EQ(mGestion->RetourneIndexChampCourant(CGestionPreset::kChampFavori, 4444), 0);
    EXPECT_EQ(mGestion->RetourneIndexChampCourant(CGestionPreset::kChampBanque, 1003),
              Position(0, "BankB") - 1);
    const std::vector<int> selection = Numeros();
    const auto ou = std::find(selection.begin(), selection.end(), 1002);
    EXPECT_EQ(mGestion->RetourneIndexChampCourant(CGestionPreset::kChampNom, 1002), ou - selection.begin());
    for (int code : {3, 7, 8, 11, -4})
        EXPECT_EQ(mGestion->RetourneIndexChampCourant(code, 1001), 0) << code;
    // Through the plug-in, a name handed out is a copy; another kind answers null.
    auto* l = mPlugin->Librairie(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(mPlugin->RetourneNomPresetListSelect(5, 0), nullptr);
    EXPECT_STREQ(mPlugin->RetourneNomPresetListSelect(1, 99), "");
    EXPECT_EQ(mPlugin->RetourneNumPresetListSelect(5, 0), 0);
    EXPECT_EQ(mPlugin->getListChampEnable(5, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(BibliothequeSelection, DisplayFiltersToggleAndHideFactoryPresets)
{
    struct stCas
    {
        int code;
        int InfoPreset::*drapeau;
    };
    for (const stCas c : {stCas{12, &InfoPreset::FavorisSeuls}, stCas{13, &InfoPreset::CacheNonAimes}})
    {
        const int avant = mCourant.*c.drapeau;
        mGestion->ChangementUsine(c.code);
        EXPECT_NE(mCourant.*c.drapeau, avant);
        mGestion->ChangementUsine(c.code);
        EXPECT_EQ(mCourant.*c.drapeau, avant);
    }
    mGestion->ChangementUsine(42);

    // Hiding factory presets while one is loaded loads the first user preset listed.
    ASSERT_EQ(mGestion->LecturePreset(3), 0);
    mGestion->MiseAJourIndexCourant(3);
    mGestion->ChangementUsine(CGestionPreset::kFiltreUsine);
    EXPECT_EQ(mCourant.CacheUsine, 1);
    EXPECT_EQ(mGestion->ListePresets().size(), 3u);
    EXPECT_GE(mCourant.Numero, 1001);
    EXPECT_EQ(mCourant.Usine, 0);
    const int charge = mCourant.Numero;
    // Showing them again only rebuilds the listing.
    mGestion->ChangementUsine(CGestionPreset::kFiltreUsine);
    EXPECT_EQ(mCourant.CacheUsine, 0);
    EXPECT_EQ(mGestion->ListePresets().size(), 4u);
    EXPECT_EQ(mCourant.Numero, charge);
    // A user preset loaded stays loaded when factory presets are hidden.
    mGestion->ChangementUsine(CGestionPreset::kFiltreUsine);
    EXPECT_EQ(mCourant.Numero, charge);
}
