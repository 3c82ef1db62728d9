// What the editor asks of the browser, over a real library: the shared value of the ticked presets, the
// names it shows, re-tagging and saving through the selection (the copy is a real file), favourite marks,
// the export of the selection with its path and bank name checks, and a picture of the view.
#include "FixtureViewPreset.h"

#include "state/InfoPreset.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace VSTGUI;

class ViewPresetOperations : public FixtureViewPreset
{
protected:
    void SetUp() override
    {
        FixtureViewPreset::SetUp();
        Bibliotheque(2);
        vue->InitTablePresetMajCurrent(kTypePreset);
        vue->InitListePreset(); // nothing ticked
    }
    void Coche(std::initializer_list<const char*> noms)
    {
        bool premier = true;
        for (const char* nom : noms)
        {
            const int i = IndexDe(nom);
            ASSERT_GE(i, 0) << nom;
            Clic(Cellule(CViewPreset::kColonnePresets, i), MouseButton::Left,
                 premier ? Modifiers() : Modifiers(ModifierKey::Control));
            premier = false;
        }
    }
    static std::string Lit(const std::filesystem::path& p)
    {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        return o.str();
    }
};

TEST_F(ViewPresetOperations, IsMultipleAnswersTheValueEveryTickedPresetShares)
{
    const int pads = Librairie()->RetourneIndexListeChamp(CViewPreset::kChampBanque, "Pads", -1);
    struct stCas
    {
        std::vector<const char*> noms;
        int code, attendu;
    };
    const std::vector<stCas> cas = {
        {{}, CViewPreset::kChampBanque, -1},
        {{"Warm Pad", "Glass Pad", "Dust Pad"}, CViewPreset::kChampBanque, pads},
        {{"Warm Pad", "Glass Pad", "Solo Lead"}, CViewPreset::kChampBanque, -1},
        {{"Warm Pad", "Solo Lead", "Dust Pad"}, CViewPreset::kChampBanque, -1}, // A, B, A
        {{"Warm Pad", "Solo Lead"},
         CViewPreset::kChampProjet,
         Librairie()->RetourneIndexListeChamp(CViewPreset::kChampProjet, "Alpha", -1)},
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(c.noms.size());
        vue->InitListePreset();
        for (std::size_t i = 0; i < c.noms.size(); ++i)
            Clic(Cellule(CViewPreset::kColonnePresets, IndexDe(c.noms[i])), MouseButton::Left,
                 i == 0 ? Modifiers() : Modifiers(ModifierKey::Control));
        EXPECT_EQ(vue->IsMultiple(c.code), c.attendu);
    }
    EXPECT_GE(pads, 0);
}

TEST_F(ViewPresetOperations, NamesFollowTheSelectionOrTheCurrentPreset)
{
    EXPECT_STREQ(vue->GetNomPresetEdit(0), "Bass 11"); // nothing selected: the current row
    EXPECT_STREQ(vue->GetNomPresetEdit(1), "Bass 11");
    Coche({"Saw Lead"});
    EXPECT_STREQ(vue->GetNomPresetEdit(0), "Saw Lead");
    EXPECT_STREQ(vue->GetNomPresetEdit(1), "Bass 11");
    EXPECT_STREQ(vue->GetNomChamp(CViewPreset::kChampBanque, 0), vue->Valeur(0, 1));
    EXPECT_EQ(vue->GetNomChamp(CViewPreset::kChampBanque, 99), nullptr);
    EXPECT_EQ(vue->GetIndexChamp(CViewPreset::kChampBanque),
              Librairie()->RetourneIndexListeChamp(CViewPreset::kChampBanque, "Basses", -1));
    EXPECT_EQ(vue->GetNumPresetCourant(-1), vue->Numero(IndexDe("Bass 11")));
    EXPECT_EQ(vue->GetNumPresetCourant(0), vue->Numero(IndexDe("Saw Lead")));
}

TEST_F(ViewPresetOperations, SavesRetagTheSelectionAndSaveAsWritesACopy)
{
    char banque[] = "Keys", vide[] = "", nom[] = "Saw Lead 2";
    Coche({"Warm Pad", "Solo Lead"});
    vue->SaveMultiple(banque, vide, vide, vide, vide, vide, 0);
    auto appels = plugin->Appels("ChangeNomChamp");
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].texte1, "Keys");
    EXPECT_EQ(appels[0].texte2, "(null)");
    std::vector<int> numeros = {appels[0].numero, appels[1].numero};
    std::sort(numeros.begin(), numeros.end());
    std::vector<int> attendus = {vue->Numero(IndexDe("Warm Pad")), vue->Numero(IndexDe("Solo Lead"))};
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(numeros, attendus);
    // Without a selected row SaveEditPreset and SaveAsEditPreset do nothing.
    plugin->appels.clear();
    vue->InitListePreset();
    Clic(Cellule(CViewPreset::kColonnePresets, 0), MouseButton::Left, Modifiers(ModifierKey::Control));
    Clic(Cellule(CViewPreset::kColonnePresets, 1), MouseButton::Left, Modifiers(ModifierKey::Control));
    ASSERT_EQ(vue->PresetSelectionne(), -1);
    vue->SaveEditPreset(banque, vide, vide, vide, vide, vide, nom, 1);
    vue->SaveAsEditPreset(banque, vide, vide, vide, vide, vide, nom);
    EXPECT_TRUE(plugin->appels.empty());
    // With one: SaveEditPreset re-tags that preset's own file (here a rename and a new bank).
    Coche({"Saw Lead"});
    const int source = vue->Numero(IndexDe("Saw Lead"));
    vue->SaveEditPreset(banque, vide, vide, vide, vide, vide, nom, 1);
    ASSERT_EQ(plugin->Appels("ChangeNomChamp").size(), 1u);
    EXPECT_EQ(plugin->Appels("ChangeNomChamp")[0].numero, source);
    EXPECT_EQ(plugin->Appels("ChangeNomChamp")[0].favori, 1);
    const std::string infSource = Lit(FichierInf(source));
    EXPECT_NE(infSource.find("!NOM_PRESET#Saw Lead 2#"), std::string::npos) << infSource;
    EXPECT_NE(infSource.find("#Keys#"), std::string::npos) << infSource;
    EXPECT_LT(IndexDe("Saw Lead"), 0);
    // SaveAsEditPreset duplicates it into a new user file, then re-tags the copy, never the source.
    Coche({"Saw Lead 2"});
    const int total = Librairie()->RetourneNombrePresetTotal();
    char nomCopie[] = "Saw Lead 3";
    vue->SaveAsEditPreset(banque, vide, vide, vide, vide, vide, nomCopie);
    EXPECT_EQ(Librairie()->RetourneNombrePresetTotal(), total + 1);
    const auto copie = plugin->Appels("ChangeNomChamp").back();
    EXPECT_NE(copie.numero, source);
    EXPECT_EQ(copie.texte2, "Saw Lead 3");
    ASSERT_TRUE(std::filesystem::exists(FichierInf(copie.numero)));
    EXPECT_NE(Lit(FichierInf(copie.numero)).find("!NOM_PRESET#Saw Lead 3#"), std::string::npos);
    EXPECT_NE(Lit(FichierInf(source)).find("!NOM_PRESET#Saw Lead 2#"), std::string::npos);
    // The view lists both after its rebuild.
    EXPECT_GE(IndexDe("Saw Lead 2"), 0);
    EXPECT_GE(IndexDe("Saw Lead 3"), 0);
}

TEST_F(ViewPresetOperations, ExportSendsTheTickedNumbersWithACheckedPathAndBankName)
{
    const std::string dossierBanques = dossier.Chemin().string();
    struct stCas
    {
        const char* nom;
        std::string chemin;
        int reponse;
        bool exporte;
        const char* banque;
    };
    const stCas cas[] = {
        {"chosen", dossierBanques + "/My Bank#1.emvx", 1, true, "My Bank1.emvx"},
        {"cancelled", dossierBanques + "/x.emvx", -1, false, ""},
        {"path of 512 bytes", "/" + std::string(511, 'p'), 1, false, ""},
        {"path of 511 bytes", "/" + std::string(500, 'p') + "/" + std::string(70, 'b').substr(0, 9), 1, true,
         "bbbbbbbbb"},
        {"long file name", dossierBanques + "/" + std::string(80, 'L'), 1, true, nullptr},
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(c.nom);
        plugin->appels.clear();
        vue->InitListePreset();
        Coche({"Warm Pad", "Sync Lead"});
        const int i = IndexDe("Sync Lead");
        Clic(Cellule(CViewPreset::kColonnePresets, i), MouseButton::Right);
        ASSERT_TRUE(vue->MenuOuvert());
        Clic(vue->RectangleMenu(2).getCenter()); // Export Selected
        ASSERT_TRUE(vue->ConfirmationExport());
        editeur.cheminChoisi = c.chemin;
        editeur.reponse = c.reponse;
        Clic(vue->RectangleOui().getCenter());
        const auto exports = plugin->Appels("ExportSelectedItem");
        ASSERT_EQ(exports.size(), c.exporte ? 1u : 0u);
        if (!c.exporte) continue;
        EXPECT_EQ(exports[0].code, CViewPreset::kChampNom);
        EXPECT_EQ(exports[0].texte1, c.chemin);
        EXPECT_EQ(exports[0].texte2, c.banque ? std::string(c.banque) : std::string(63, 'L'));
        EXPECT_EQ(exports[0].nombre, vue->getNbrItem(CViewPreset::kColonnePresets));
        // The ticked flags became the numbers to export, in table order.
        std::vector<int> attendus(static_cast<std::size_t>(exports[0].nombre), 0);
        attendus[static_cast<std::size_t>(IndexDe("Warm Pad"))] = vue->Numero(IndexDe("Warm Pad"));
        attendus[static_cast<std::size_t>(i)] = vue->Numero(i);
        EXPECT_EQ(exports[0].numeros, attendus);
    }
}

TEST_F(ViewPresetOperations, FavouritesOfTheSelectedAndTheTickedPresets)
{
    Clic(Cellule(0, 0)); // "All": no preset selected or ticked
    ASSERT_EQ(vue->PresetSelectionne(), -1);
    vue->MakeFavori(1);
    vue->MakeFavoriMultiple(1);
    EXPECT_TRUE(plugin->Appels("ChangeNomChamp").empty());
    Coche({"Dust Pad"});
    vue->MakeFavori(-1);
    ASSERT_EQ(plugin->Appels("ChangeNomChamp").size(), 1u);
    EXPECT_EQ(plugin->Appels("ChangeNomChamp")[0].favori, -1);
    EXPECT_EQ(plugin->Appels("ChangeNomChamp")[0].texte1, "(null)");
    Coche({"Dust Pad", "Slow Pad", "Saw Lead"});
    vue->MakeFavoriMultiple(1);
    EXPECT_EQ(plugin->Appels("ChangeNomChamp").size(), 4u);
}

TEST_F(ViewPresetOperations, DrawsColumnsSelectionCurrentValuesAndTheMenu)
{
    Clic(Cellule(0, IndexValeur(0, "Pads")));
    Clic(Cellule(CViewPreset::kColonnePresets, 1));
    vue->MiseAJourCurrentPreset(kTypePreset);
    Clic(Cellule(CViewPreset::kColonnePresets, 2), MouseButton::Right);
    auto image = Harnais::Dessine(frame);
    EXPECT_TRUE(Harnais::EcritPng(image, Sortie("viewpreset.png")));
    const auto& g = vue->Geometrie();
    auto fondCellule = [&](int colonne, int ligne)
    {
        const int x = g.x0 + colonne * (g.largeurColonne + g.ecart) + 3;
        return Harnais::Pixel(image, x, g.y0 + ligne * g.hauteurLigne + 3);
    };
    // The bank column: "Pads" selected (its row in the selected colour), the rows of a column that holds
    // the current value drawn in the current colour, unselected rows in the plain one.
    EXPECT_EQ(fondCellule(0, IndexValeur(0, "Pads")), vue->Couleur(CViewPreset::kFondSelect));
    EXPECT_EQ(fondCellule(0, 0), vue->Couleur(CViewPreset::kFondUnselect));
    EXPECT_EQ(fondCellule(2, IndexValeur(2, "Ann")), vue->Couleur(CViewPreset::kFondUnselect));
    EXPECT_EQ(fondCellule(1, IndexValeur(1, "Lead")), vue->Couleur(CViewPreset::kFondDisable));
    EXPECT_EQ(fondCellule(5, 1), vue->Couleur(CViewPreset::kFondCourant)); // "Alpha", every preset's project
    // The menu opened on the preset column, over the column's right part.
    const CRect menu = vue->RectangleMenu(0);
    EXPECT_EQ(Harnais::Pixel(image, static_cast<int>(menu.left) + 3, static_cast<int>(menu.top) + 3),
              vue->Couleur(CViewPreset::kFondMenu));
    // Three filter buttons in their frames: factory shown lit (frame 1) while the library shows factory
    // presets.
    const CRect usine = vue->RectangleBouton(CViewPreset::kFiltreUsine);
    EXPECT_EQ(
        BandesNumerotees::Frame(image, static_cast<int>(usine.left) + 2, static_cast<int>(usine.top) + 2),
        vue->UseFactory(CViewPreset::kFiltreUsine) ? 1 : 0);
}
