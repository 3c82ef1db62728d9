// The browser's mouse and keys over a real library: click, Shift, Control and double-click selection,
// loading, the right-click menu with a wheel scroll before "Yes", the rename field committed with Return,
// the thumb drag, the wheel, Up, Down and Return, the marks and the filter buttons.
#include "FixtureViewPreset.h"

#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

class ViewPresetSouris : public FixtureViewPreset
{
protected:
    void SetUp() override
    {
        FixtureViewPreset::SetUp();
        Bibliotheque();
        vue->InitTablePresetMajCurrent(kTypePreset);
        // Start from the top of the list with nothing ticked.
        vue->InitListePreset();
    }
    int Coches() const
    {
        int n = 0;
        for (int i = 0; i < vue->getNbrItem(CViewPreset::kColonnePresets); ++i)
            n += vue->Selectionne(CViewPreset::kColonnePresets, i) != 0;
        return n;
    }
    CPoint Preset(int ligne) const { return Cellule(CViewPreset::kColonnePresets, ligne); }
};

TEST_F(ViewPresetSouris, ClickShiftControlAndDoubleClickSelectPresets)
{
    Clic(Preset(2));
    EXPECT_EQ(vue->PresetSelectionne(), 2);
    EXPECT_EQ(Coches(), 1);
    EXPECT_EQ(vue->IsPresetSelected(), 1);
    Clic(Preset(5), MouseButton::Left, Modifiers(ModifierKey::Shift));
    EXPECT_EQ(Coches(), 4); // 2 to 5
    EXPECT_EQ(vue->plusieursCoches, 1);
    EXPECT_EQ(vue->PresetSelectionne(), -1);
    EXPECT_EQ(vue->IsPresetSelected(), 1);
    Clic(Preset(3), MouseButton::Left, Modifiers(ModifierKey::Control));
    EXPECT_EQ(Coches(), 3);
    EXPECT_EQ(vue->Selectionne(CViewPreset::kColonnePresets, 3), 0);
    Clic(Preset(0));
    EXPECT_EQ(Coches(), 1);
    EXPECT_EQ(vue->plusieursCoches, 0);
    // A single click loads nothing; a double click loads the preset into the program.
    const int numero = vue->Numero(7);
    EXPECT_NE(Librairie()->RetourneInfoCourant()->Numero, numero);
    DoubleClic(Preset(7));
    EXPECT_EQ(Librairie()->RetourneInfoCourant()->Numero, numero);
    EXPECT_STREQ(Librairie()->RetourneInfoCourant()->Nom, vue->NomPreset(7));
    EXPECT_EQ(Coches(), 1);
    // Below the last row nothing is selected.
    Clic(CPoint(Preset(0).x, 500));
    EXPECT_EQ(Coches(), 1);
}

TEST_F(ViewPresetSouris, TagClicksFilterThePresetColumn)
{
    const int pads = IndexValeur(0, "Pads");
    const int leads = IndexValeur(0, "Leads");
    Clic(Cellule(0, pads));
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 4);
    EXPECT_EQ(vue->Selectionne(0, 0), 0);
    Clic(Cellule(0, leads), MouseButton::Left, Modifiers(ModifierKey::Control));
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 7);
    // Under the Pads and Leads banks the author Cid's Bass type is not reachable.
    const int bass = IndexValeur(1, "Bass");
    EXPECT_EQ(vue->Active(1, bass), 0);
    EXPECT_EQ(vue->Active(1, IndexValeur(1, "Pad")), 1);
    Clic(Cellule(0, 0)); // "All"
    EXPECT_EQ(vue->Selectionne(0, 0), 1);
    EXPECT_EQ(vue->Selectionne(0, pads), 0);
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 20);
    EXPECT_EQ(vue->Active(1, bass), 1);
}

TEST_F(ViewPresetSouris, RightClickMenuThenWheelThenYesDeletesTheCapturedPreset)
{
    const int numero = vue->Numero(4);
    const std::string nom = vue->NomPreset(4);
    Clic(Preset(4), MouseButton::Right);
    ASSERT_TRUE(vue->MenuOuvert());
    EXPECT_STREQ(vue->AncienTexte(), nom.c_str());
    // In style 2 the items of column 6 start at x 116 + 6 x 103, the first half a row above the row.
    EXPECT_EQ(vue->RectangleMenu(0), CRect(734, 190 + 4 * 17 - 8, 834, 190 + 5 * 17 - 8));
    Clic(vue->RectangleMenu(0).getCenter()); // Delete
    EXPECT_TRUE(vue->ConfirmationEfface());
    EXPECT_FALSE(vue->MenuOuvert());
    // The list scrolls under the box; a click beside it keeps the box.
    Harnais::Molette(frame, Preset(3), -1.0);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 1);
    Clic(CPoint(20, 20));
    EXPECT_TRUE(vue->ConfirmationEfface());
    auto image = Harnais::Dessine(frame);
    Clic(vue->RectangleOui().getCenter());
    EXPECT_FALSE(vue->ConfirmationEfface());
    const auto effaces = plugin->Appels("EffaceChamp");
    ASSERT_EQ(effaces.size(), 1u);
    EXPECT_EQ(effaces[0].code, CViewPreset::kChampNom);
    EXPECT_EQ(effaces[0].numero, numero);
    EXPECT_EQ(effaces[0].texte1, nom);
    // "No" closes the box and sends nothing.
    Clic(Preset(2), MouseButton::Right);
    Clic(vue->RectangleMenu(0).getCenter());
    Clic(vue->RectangleNon().getCenter());
    EXPECT_FALSE(vue->ConfirmationEfface());
    EXPECT_EQ(plugin->Appels("EffaceChamp").size(), 1u);
}

TEST_F(ViewPresetSouris, RightClickOnAllOpensNoMenuAndOnSeveralValuesOpensAtTheHighest)
{
    Clic(Cellule(0, 0), MouseButton::Right);
    EXPECT_FALSE(vue->MenuOuvert());
    // Two values ticked with Control: the menu opens at the higher one and names it.
    const int pads = IndexValeur(0, "Pads"), leads = IndexValeur(0, "Leads");
    Clic(Cellule(0, leads), MouseButton::Left, Modifiers(ModifierKey::Control));
    Clic(Cellule(0, pads), MouseButton::Left, Modifiers(ModifierKey::Control));
    Clic(Cellule(0, std::min(pads, leads)), MouseButton::Right);
    ASSERT_TRUE(vue->MenuOuvert());
    EXPECT_STREQ(vue->AncienTexte(), vue->Valeur(0, std::max(pads, leads)));
    Clic(CPoint(20, 20)); // any left click closes the menu
    EXPECT_FALSE(vue->MenuOuvert());
}

TEST_F(ViewPresetSouris, RenameThroughTheFieldWithReturnSendsTheSanitisedText)
{
    const int numero = vue->Numero(1);
    const std::string ancien = vue->NomPreset(1);
    Clic(Preset(1), MouseButton::Right);
    Clic(vue->RectangleMenu(1).getCenter()); // Rename
    Harnais::Dessine(frame);                 // the field goes on screen at the next draw
    ASSERT_TRUE(vue->RenommeOuvert());
    CTextEdit* champ = vue->ChampRenomme();
    ASSERT_EQ(champ->getParentView(), frame);
    EXPECT_EQ(champ->getText(), ancien.c_str());
    EXPECT_EQ(champ->getViewSize(), CRect(668, 190 + 17, 868, 190 + 34));
    // The list scrolls before the commit; the rename still names the captured preset.
    Harnais::Molette(frame, Preset(5), -1.0);
    ASSERT_EQ(frame->getFocusView(), champ);
    for (char32_t c : std::u32string(70, U'n') + U"#!")
        Harnais::Touche(frame, VirtualKey::None, c);
    Harnais::Touche(frame, VirtualKey::Return);
    // What reaches the library: the typed text without the characters a stored text may not hold, cut
    // to the library's 63 characters.
    std::string attendu;
    for (char c : editeur.texteValide)
        if (c != '#' && c != '!') attendu += c;
    attendu.resize(std::min<std::size_t>(attendu.size(), 63));
    ASSERT_GT(editeur.texteValide.size(), 63u);
    const auto renommes = plugin->Appels("RenameChamp");
    ASSERT_EQ(renommes.size(), 1u);
    EXPECT_EQ(renommes[0].code, CViewPreset::kChampNom);
    EXPECT_EQ(renommes[0].numero, numero);
    EXPECT_EQ(renommes[0].texte1, ancien);
    EXPECT_EQ(renommes[0].texte2, attendu);
    EXPECT_FALSE(vue->RenommeOuvert());
    EXPECT_EQ(champ->getParentView(), nullptr);
    // Renaming to the same text sends nothing; Escape closes the field.
    Clic(Preset(1), MouseButton::Right);
    Clic(vue->RectangleMenu(1).getCenter());
    Harnais::Dessine(frame);
    vue->SuiviValueChanged();
    EXPECT_EQ(plugin->Appels("RenameChamp").size(), 1u);
    Clic(Preset(1), MouseButton::Right);
    Clic(vue->RectangleMenu(1).getCenter());
    Harnais::Dessine(frame);
    VstKeyCode echap{0, VKEY_ESCAPE, 0};
    vue->onKeyDown(echap);
    EXPECT_FALSE(vue->RenommeOuvert());
}

TEST_F(ViewPresetSouris, ThumbDragWheelAndArrowsScrollWithinTheList)
{
    Harnais::Dessine(frame);
    const CRect curseur = vue->RectangleCurseur();
    // 20 presets in 16 rows: a thumb of 12 rows that moves one row a step.
    EXPECT_EQ(curseur.getHeight(), 12 * 17);
    // Range 255 px, 4 rows to go: 30 px gives (int)(30 / 255 x 4 + 0.5) = 0, then 1 row for a drag > 8 px.
    const CPoint de = curseur.getCenter();
    Harnais::Glisse(frame, de, CPoint(de.x, de.y + 5), 1);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 0);
    Harnais::Glisse(frame, de, CPoint(de.x, de.y + 9), 1);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 1);
    Harnais::Glisse(frame, de, CPoint(de.x, de.y + 250), 1);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 4);
    // The wheel: positive up, negative down, held within 0..4; over a short column nothing moves.
    Harnais::Molette(frame, Preset(1), 1.0);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 3);
    for (int i = 0; i < 6; ++i)
        Harnais::Molette(frame, Preset(1), -1.0);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 4);
    Harnais::Molette(frame, Cellule(0, 1), -1.0);
    EXPECT_EQ(vue->Defilement(0), 0);
    vue->PressFlecheKb(1);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 3);
}

TEST_F(ViewPresetSouris, UpDownAndReturnMoveTheTickAndLoad)
{
    Clic(Preset(3));
    VstKeyCode bas{0, VKEY_DOWN, 0}, haut{0, VKEY_UP, 0}, retour{0, VKEY_RETURN, 0};
    vue->onKeyDown(bas);
    vue->onKeyDown(bas);
    EXPECT_EQ(vue->PresetSelectionne(), 5);
    EXPECT_EQ(vue->Selectionne(CViewPreset::kColonnePresets, 5), 1);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 2); // more presets than rows: one row a key
    vue->onKeyDown(haut);
    EXPECT_EQ(vue->PresetSelectionne(), 4);
    const int numero = vue->Numero(4);
    EXPECT_NE(Librairie()->RetourneInfoCourant()->Numero, numero); // nothing loaded yet
    vue->onKeyDown(retour);
    EXPECT_EQ(Librairie()->RetourneInfoCourant()->Numero, numero);
    // Two ticked: Return loads nothing.
    Clic(Preset(8), MouseButton::Left, Modifiers(ModifierKey::Control));
    vue->onKeyDown(retour);
    EXPECT_EQ(Librairie()->RetourneInfoCourant()->Numero, numero);
    // In current-only mode clicks and Return are ignored.
    vue->SetCurrentPresetOnly(1);
    Clic(Preset(0));
    EXPECT_EQ(Coches(), 2);
    vue->onKeyDown(retour);
    EXPECT_EQ(Librairie()->RetourneInfoCourant()->Numero, numero);
}

TEST_F(ViewPresetSouris, MarksAndFilterButtonsReachTheLibrary)
{
    Harnais::Dessine(frame);
    const auto& g = vue->Geometrie();
    const int xFavori = 868 + g.largeurBarre + 6; // inside the favourite mark, after the scroll bar
    const int xNonAime = xFavori + 12;
    const int numero = vue->Numero(2);
    Clic(CPoint(xFavori, Preset(2).y));
    EXPECT_EQ(vue->Favori(2), 1);
    Clic(CPoint(xNonAime, Preset(2).y));
    EXPECT_EQ(vue->Favori(2), -1);
    const auto marques = plugin->Appels("ChangeNomChamp");
    ASSERT_EQ(marques.size(), 2u);
    EXPECT_EQ(marques[0].numero, numero);
    EXPECT_EQ(marques[0].favori, 1);
    EXPECT_EQ(marques[0].texte1, "(null)");
    EXPECT_EQ(marques[1].favori, -1);
    // The factory filter: pressed, then sent and read back on release.
    const int avant = Librairie()->RetourneUseFactory(CViewPreset::kFiltreUsine);
    Clic(vue->RectangleBouton(CViewPreset::kFiltreUsine).getCenter());
    EXPECT_NE(Librairie()->RetourneUseFactory(CViewPreset::kFiltreUsine), avant);
    EXPECT_EQ(vue->UseFactory(CViewPreset::kFiltreUsine),
              Librairie()->RetourneUseFactory(CViewPreset::kFiltreUsine));
}

TEST_F(ViewPresetSouris, ArrowsScrollOneRowAndAHeldArrowEveryFourthMove)
{
    Harnais::Dessine(frame);
    // Under the preset column (centre x 768), one row below its 16 rows: down arrow left of the centre.
    const int y = 190 + 16 * 17 + 2 + 6;
    const CPoint bas(768 - 5 - 6, y), haut(768 + 5 + 6, y);
    Clic(haut); // at the top only the down arrow is there
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 0);
    Clic(bas);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 1);
    Clic(haut);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 0);
    // Held: the press scrolls once, then every fourth move downwards one more row.
    Harnais::Presse(frame, bas);
    for (int i = 1; i <= 8; ++i)
        Harnais::Deplace(frame, CPoint(bas.x, bas.y + i));
    Harnais::Relache(frame, CPoint(bas.x, bas.y + 8));
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 3);
    for (int i = 0; i < 5; ++i)
        Clic(bas);
    EXPECT_EQ(vue->Defilement(CViewPreset::kColonnePresets), 4); // 20 presets, 16 rows
}

using ViewPresetColonneLongue = FixtureViewPreset;

TEST_F(ViewPresetColonneLongue, CurrentValueOfALongTagColumnScrollsAsFarAsTheColumnAllows)
{
    // 20 banks (count 21) in 16 rows: the current bank at index 19 would scroll to 10, at most 5.
    std::vector<std::string> banques;
    for (int i = 0; i < 20; ++i)
        banques.push_back("Bank " + std::to_string(10 + i));
    std::vector<stPresetFixture> presets;
    for (const std::string& b : banques)
        presets.push_back({b.c_str(), b.c_str(), "Ann", "Pad"});
    Enregistre(presets);
    vue->InitTablePresetMajCurrent(kTypePreset);
    ASSERT_EQ(vue->getNbrItem(0), 21);
    EXPECT_EQ(vue->Courant(0, IndexValeur(0, "Bank 29")), 1);
    EXPECT_EQ(vue->Defilement(0), 5);
    // Drawn scrolled: row 0 still shows "All", row 1 the sixth bank.
    Harnais::Dessine(frame);
    Clic(Cellule(0, 1));
    EXPECT_EQ(vue->Selectionne(0, 6), 1);
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 1);
    // Shift-click three rows further: indices 6 to 9 selected; "All" stays clear.
    Clic(Cellule(0, 4), MouseButton::Left, Modifiers(ModifierKey::Shift));
    for (int i = 6; i <= 9; ++i)
        EXPECT_EQ(vue->Selectionne(0, i), 1) << i;
    EXPECT_EQ(vue->Selectionne(0, 0), 0);
    EXPECT_EQ(vue->getNbrItem(CViewPreset::kColonnePresets), 4);
}
