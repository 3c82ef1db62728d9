// The browser's right-click menu over factory presets: on a factory preset it offers "Export Selected"
// alone, at the row clicked, and a click where "Rename" would stand does nothing; whatever the browser
// does to a factory preset or to the factory bank's value (export, delete, rename, a favourite mark),
// the factory folder stays byte for byte as it was and its presets keep their names and bank.
#include "FixtureViewPreset.h"

#include <fstream>
#include <map>
#include <sstream>

using namespace VSTGUI;

namespace
{
struct stUsine
{
    int numero;
    const char* nom;
    const char* identifiant;
};
constexpr stUsine kUsine[] = {{0, "Factory Strings", "10000001"}, {1, "Factory Bell", "10000002"}};
constexpr const char* kBanqueUsine = "Factory";

std::string Lit(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}
} // namespace

class ViewPresetUsine : public FixtureViewPreset
{
protected:
    void SetUp() override
    {
        FixtureViewPreset::SetUp();
        Bibliotheque(2);
        usine = dossier.Chemin() / "share/Teskwerk/morvEX II";
        std::filesystem::create_directories(usine);
        const std::filesystem::path corps = FichierInf(1001).replace_extension(".prt");
        for (const stUsine& u : kUsine)
        {
            char nom[32];
            std::snprintf(nom, sizeof nom, "preset%.4d", u.numero);
            std::ofstream(usine / (std::string(nom) + ".inf"), std::ios::binary)
                << "!NOM_PRESET#" << u.nom << "#\n!NOM_BANQUE#" << kBanqueUsine
                << "#\n!NOM_AUTEUR#Teskwerk#\n!NOM_PROJET#-Init-#\n!NOM_GENRE#Ambient#\n!NOM_TYPE#Strings#\n"
                   "!NOM_FEELING#Warm#\n!DATE_CREATION# 01/03/2021#\n!DATE_MODIFICATION# 01/03/2021#\n"
                   "!STEREO#01#\n!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n!PITCH#2.616200e+02#\n!IDENTIFICATEUR#"
                << u.identifiant << "#\n!USINE#01#\n!NUMERO_PRESET#" << nom + 6 << "#\n";
            std::filesystem::copy_file(corps, usine / (std::string(nom) + ".prt"));
        }
        plugin->InitImageDisqueRecherchePreset();
        Relit();
        avant = Contenu();
        ASSERT_EQ(avant.size(), 2 * std::size(kUsine));
    }
    void Relit()
    {
        vue->InitTablePresetMajCurrent(kTypePreset);
        vue->InitListePreset();
    }
    // Every file of the factory folder with its bytes.
    std::map<std::string, std::string> Contenu() const
    {
        std::map<std::string, std::string> c;
        for (const auto& e : std::filesystem::recursive_directory_iterator(usine))
            if (e.is_regular_file()) c[e.path().lexically_relative(usine).string()] = Lit(e.path());
        return c;
    }
    CPoint Preset(const char* nom) const { return Cellule(CViewPreset::kColonnePresets, IndexDe(nom)); }

    std::filesystem::path usine;
    std::map<std::string, std::string> avant;
};

TEST_F(ViewPresetUsine, AFactoryPresetsMenuOffersExportAlone)
{
    const int hauteur = vue->Geometrie().hauteurLigne;
    struct
    {
        const char* nom;
        bool usine;
    } const cas[] = {{kUsine[0].nom, true}, {kUsine[1].nom, true}, {"Warm Pad", false}};
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        Relit();
        ASSERT_GE(IndexDe(c.nom), 0);
        Clic(Preset(c.nom), MouseButton::Right);
        ASSERT_TRUE(vue->MenuOuvert());
        const CRect exporte = vue->RectangleMenu(2);
        ASSERT_FALSE(exporte.isEmpty());
        EXPECT_EQ(vue->RectangleMenu(0).isEmpty(), c.usine);
        EXPECT_EQ(vue->RectangleMenu(1).isEmpty(), c.usine);
        if (!c.usine)
        {
            EXPECT_EQ(vue->RectangleMenu(0).top, exporte.top - 2 * hauteur);
            Clic(CPoint(20, 20));
            continue;
        }
        // Export Selected stands where Delete stands in a full menu; a click one row below it, where
        // Rename would be, only closes the menu.
        EXPECT_LE(exporte.top, Preset(c.nom).y);
        EXPECT_GE(exporte.bottom, Preset(c.nom).y);
        CPoint renomme = exporte.getCenter();
        renomme.y += hauteur;
        Clic(renomme);
        Harnais::Dessine(frame);
        EXPECT_FALSE(vue->MenuOuvert());
        EXPECT_FALSE(vue->RenommeOuvert());
        EXPECT_FALSE(vue->ConfirmationEfface());
        EXPECT_FALSE(vue->ConfirmationExport());
    }
    EXPECT_TRUE(plugin->Appels("RenameChamp").empty());
    EXPECT_TRUE(plugin->Appels("EffaceChamp").empty());
}

TEST_F(ViewPresetUsine, NothingTheMenuDoesWritesToTheFactoryFolder)
{
    // The factory preset exported: the bank goes where the dialog says, never into the factory folder.
    const std::filesystem::path banque = dossier.Chemin() / "banques/usine.emvx";
    std::filesystem::create_directories(banque.parent_path());
    // (Preset 0 could not be: the selection hands over numbers, and 0 stands for "not ticked".)
    Clic(Preset(kUsine[1].nom), MouseButton::Right);
    Clic(vue->RectangleMenu(2).getCenter());
    ASSERT_TRUE(vue->ConfirmationExport());
    editeur.cheminChoisi = banque.string();
    editeur.reponse = 1;
    Clic(vue->RectangleOui().getCenter());
    ASSERT_EQ(plugin->Appels("ExportSelectedItem").size(), 1u);
    EXPECT_NE(Lit(banque).find(kUsine[1].nom), std::string::npos);

    // The factory bank's value deleted, then renamed, from the bank column.
    const int valeur = IndexValeur(0, kBanqueUsine);
    ASSERT_GT(valeur, 0);
    Clic(Cellule(0, valeur), MouseButton::Right);
    ASSERT_TRUE(vue->MenuOuvert());
    Clic(vue->RectangleMenu(0).getCenter()); // Delete
    ASSERT_TRUE(vue->ConfirmationEfface());
    Clic(vue->RectangleOui().getCenter());
    ASSERT_EQ(plugin->Appels("EffaceChamp").size(), 1u);
    Relit();
    ASSERT_EQ(IndexValeur(0, kBanqueUsine), valeur);
    Clic(Cellule(0, valeur), MouseButton::Right);
    Clic(vue->RectangleMenu(1).getCenter()); // Rename
    Harnais::Dessine(frame);
    ASSERT_TRUE(vue->RenommeOuvert());
    vue->ChampRenomme()->setText("Mine");
    vue->SuiviValueChanged();
    ASSERT_EQ(plugin->Appels("RenameChamp").size(), 1u);
    // A favourite mark on a factory preset.
    Relit();
    Clic(Preset(kUsine[1].nom));
    vue->MakeFavori(1);
    ASSERT_EQ(plugin->Appels("ChangeNomChamp").size(), 1u);

    EXPECT_EQ(Contenu(), avant);
    // After a rescan the factory presets are listed under their own names and bank.
    plugin->InitImageDisqueRecherchePreset();
    Relit();
    for (const stUsine& u : kUsine)
    {
        const int i = IndexDe(u.nom);
        ASSERT_GE(i, 0) << u.nom;
        EXPECT_LT(vue->Numero(i), CGestionPreset::kPremierUtilisateur);
    }
    EXPECT_GT(IndexValeur(0, kBanqueUsine), 0);
}
