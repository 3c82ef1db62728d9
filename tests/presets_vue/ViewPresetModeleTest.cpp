// The browser's model over a real library: geometry, palettes and headers by style as data, the rebuilds
// that keep or reset a column's selection, the scroll to the current preset, and copies that own their
// tables and rename field.
#include "FixtureViewPreset.h"

#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

using ViewPresetModele = FixtureViewPreset;

TEST_F(ViewPresetModele, StyleTwoPlacesColumnsRowsBoxAndFilterButtons)
{
    const auto& g = vue->Geometrie();
    const int gauches[] = {50, 153, 256, 359, 462, 565, 668};
    for (int c = 0; c < CViewPreset::kNbrColonnes; ++c)
        EXPECT_EQ(g.x0 + c * (g.largeurColonne + g.ecart), gauches[c]) << c;
    EXPECT_EQ(g.x0 + 6 * (g.largeurColonne + g.ecart) + g.largeurPreset, 868);
    EXPECT_EQ(g.y0 + g.lignes * g.hauteurLigne, 462);
    // The confirmation box is centred on the 960-pixel view: centre 480, buttons either side of it.
    EXPECT_EQ(vue->RectangleOui(), CRect(480 - 81, 215, 480 - 51, 235));
    EXPECT_EQ(vue->RectangleNon(), CRect(480 + 51, 215, 480 + 81, 235));
    // Filter buttons at y 130 from x 166: factory shown, then favourites 2 px on, disliked 10 px further.
    EXPECT_EQ(vue->RectangleBouton(CViewPreset::kFiltreUsine), CRect(166, 130, 178, 142));
    EXPECT_EQ(vue->RectangleBouton(CViewPreset::kFiltreFavoris), CRect(180, 130, 192, 142));
    EXPECT_EQ(vue->RectangleBouton(CViewPreset::kFiltreNonAimes), CRect(202, 130, 214, 142));
    EXPECT_EQ(vue->getNbrItem(7), 0);
    EXPECT_EQ(vue->getNbrItem(-1), 0);
}

TEST_F(ViewPresetModele, PalettesAndHeadersFollowTheStyle)
{
    struct stCas
    {
        int style, type, role;
        CColor attendue;
        const char* entete3; // the fourth header after InitTablePresetMajCurrent, null: unchanged (empty)
    };
    const stCas cas[] = {
        {0, 1, CViewPreset::kFondSelect, CColor(61, 69, 77), "SUB TYP"},
        {0, 14, CViewPreset::kFondCourant, CColor(74, 173, 107), "SYNTHESIS"},
        {1, 1, CViewPreset::kFondUnselect, CColor(135, 135, 135), "FEELING"},
        {2, 1, CViewPreset::kFondCourant, CColor(131, 179, 79), "FEELING"},
        {2, 3, CViewPreset::kFondCourantSelect, CColor(76, 129, 38), nullptr},
        {3, 38, CViewPreset::kTexteCourantDisable, CColor(74, 215, 177), "FEELING"},
        {4, 2, CViewPreset::kTexteEntete, CColor(30, 30, 30), nullptr},
        {7, 1, CViewPreset::kFondSelect, kWhiteCColor, nullptr},
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(c.style);
        CRect r(0, 0, 900, 500);
        auto* v = new CViewPreset(&editeur, r, nullptr, 1, proxy.get(), nullptr, c.style);
        EXPECT_EQ(v->Couleur(c.role), c.attendue);
        v->InitTablePresetMajCurrent(c.type);
        EXPECT_STREQ(v->Entete(3), c.entete3 ? c.entete3 : "");
        v->forget();
    }
}

TEST_F(ViewPresetModele, FirstShowListsTheLibraryAndMarksTheCurrentPreset)
{
    Bibliotheque(2);
    vue->InitTablePresetMajCurrent(kTypePreset);
    EXPECT_TRUE(vue->TablesValides());
    EXPECT_EQ(vue->TypeAffiche(), kTypePreset);
    EXPECT_EQ(vue->getNbrItem(0), 4); // All, Basses, Leads, Pads
    EXPECT_STREQ(vue->Valeur(0, 0), "All");
    EXPECT_EQ(vue->getNbrItem(2), 4); // All, Ann, Bob, Cid
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 9);
    EXPECT_STREQ(vue->Entete(4), "STYLE");
    for (int c = 0; c < CViewPreset::kNbrColonnesTag; ++c)
        EXPECT_EQ(vue->Selectionne(c, 0), 1) << c;
    // The last save is the current preset: its row is ticked and selected, its bank marked.
    const int courant = IndexDe("Bass 11");
    EXPECT_EQ(vue->LigneCourante(), courant);
    EXPECT_EQ(vue->PresetSelectionne(), courant);
    EXPECT_EQ(vue->Selectionne(CViewPreset::kColonnePresets, courant), 1);
    EXPECT_EQ(vue->Courant(0, IndexValeur(0, "Basses")), 1);
    EXPECT_EQ(vue->Courant(0, IndexValeur(0, "Pads")), 0);
    EXPECT_EQ(vue->modifie, 1);
    EXPECT_STREQ(vue->GetNomPresetEdit(1), "Bass 11");
    EXPECT_EQ(vue->GetFactory(), 0);
}

TEST_F(ViewPresetModele, RebuildKeepsAColumnWhoseCountStaysAndResetsOneThatChanged)
{
    Bibliotheque(2);
    vue->InitTablePresetMajCurrent(kTypePreset);
    const int pads = IndexValeur(0, "Pads");
    const int ann = IndexValeur(2, "Ann");
    Clic(Cellule(0, pads));
    Clic(Cellule(2, ann));
    ASSERT_EQ(vue->Selectionne(0, pads), 1);
    ASSERT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 2); // Warm Pad, Dust Pad
    // A new preset in a known bank by a new author: the bank column keeps its choice, the author column
    // has one more value and starts again from "All".
    Enregistre({{"Thin Pad", "Pads", "Dee", "Pad"}});
    vue->InitTablePreset(kTypePreset);
    EXPECT_EQ(vue->Selectionne(0, pads), 1);
    EXPECT_EQ(vue->Selectionne(0, 0), 0);
    EXPECT_EQ(vue->getNbrItem(2), 5);
    EXPECT_EQ(vue->Selectionne(2, 0), 1);
    EXPECT_EQ(vue->Selectionne(2, ann), 0);
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 5); // the pads of every author
    // Another kind's rebuild changes nothing; MiseAJourSelectPreset puts every column back to "All".
    vue->InitTablePreset(24);
    EXPECT_EQ(vue->Selectionne(0, pads), 1);
    vue->MiseAJourSelectPreset();
    EXPECT_EQ(vue->Selectionne(0, 0), 1);
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 10);
}

TEST_F(ViewPresetModele, CurrentPresetLandsOnRowTenWhenItLiesBeyondRowFourteen)
{
    Bibliotheque(); // 20 user presets
    vue->InitTablePresetMajCurrent(kTypePreset);
    const int n = vue->getNbrItem(CViewPreset::kColonnePresets);
    ASSERT_GT(n, 16);
    struct stCas
    {
        int index, defilement;
    };
    const stCas cas[] = {{3, 0}, {14, 0}, {15, 5}, {n - 1, n - 16}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(c.index);
        const int numero = vue->Numero(c.index);
        proxy->LecturePresetMaj(kTypePreset, numero);
        vue->ChargeNewPreset(kTypePreset);
        EXPECT_EQ(vue->LigneCourante(), c.index);
        EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), std::min(c.defilement, n - 16));
        EXPECT_EQ(vue->Selectionne(CViewPreset::kColonnePresets, c.index), 1);
        EXPECT_EQ(vue->Numero(vue->LigneCourante()), numero);
    }
    // A rebuild of the preset table scrolls back to the top.
    vue->InitListePreset();
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 0);
}

TEST_F(ViewPresetModele, EmptySelectionLeavesNoPresetTable)
{
    Bibliotheque(1);
    vue->InitTablePresetMajCurrent(kTypePreset);
    // Favourites only, with no favourite in the library: nothing is listed.
    Clic(vue->RectangleBouton(CViewPreset::kFiltreFavoris).getCenter());
    EXPECT_EQ(vue->UseFactory(CViewPreset::kFiltreFavoris), 1);
    vue->InitTablePreset(kTypePreset); // what the editor does after the plug-in's filter change
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 0);
    EXPECT_EQ(vue->LigneCourante(), -1);
    EXPECT_EQ(vue->NomPreset(0), nullptr);
    EXPECT_STREQ(vue->GetNomPresetEdit(0), "Unknown");
    // Return, Up and Down do nothing on an empty column; drawing it is safe.
    VstKeyCode k{};
    for (unsigned char touche : {VKEY_RETURN, VKEY_UP, VKEY_DOWN})
    {
        k.virt = touche;
        EXPECT_EQ(vue->onKeyDown(k), -1);
    }
    Harnais::Dessine(frame);
    EXPECT_FALSE(vue->EnDessin());
}

TEST_F(ViewPresetModele, CopyOwnsItsTablesAndRenameField)
{
    Bibliotheque(1);
    vue->InitTablePresetMajCurrent(kTypePreset);
    auto* copie = static_cast<CViewPreset*>(vue->newCopy());
    EXPECT_NE(copie->ChampRenomme(), vue->ChampRenomme());
    EXPECT_FALSE(copie->TablesValides());
    EXPECT_EQ(copie->getNbrItem(CViewPreset::kColonnePresets), 0);
    // The source goes first; the copy still rebuilds and reads its own tables.
    frame->removeView(vue, true);
    vue = nullptr;
    editeur.vue = copie;
    copie->InitTablePresetMajCurrent(kTypePreset);
    EXPECT_EQ(copie->getNbrItem(CViewPreset::kColonnePresets), 8);
    EXPECT_STREQ(copie->Valeur(0, 0), "All");
    copie->forget();
}

TEST_F(ViewPresetModele, NothingIsDrawnBeforeTheFirstRebuild)
{
    auto image = Harnais::Dessine(frame);
    EXPECT_FALSE(vue->EnDessin());
    EXPECT_NE(Harnais::Pixel(image, 5, 5), CColor(40, 44, 52, 255));
    Bibliotheque(1);
    vue->InitTablePresetMajCurrent(kTypePreset);
    image = Harnais::Dessine(frame);
    EXPECT_EQ(Harnais::Pixel(image, 5, 5), CColor(40, 44, 52, 255));
}
