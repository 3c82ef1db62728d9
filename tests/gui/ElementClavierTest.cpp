// The classic keyboard over a record of plain pictures (one colour per key group): its geometry from the
// fractional key widths, the hit test (black keys first), the notes and button states the mouse sends,
// the lights and the playable range the plug-in sets, and what each lit key, dark key and range line
// draws, read back from the pixels.
#include "gui/ElementClavier.h"
#include "FixtureAffichages.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 500;
constexpr int kX = 20;
constexpr int kY = 30;
constexpr int kLargeur = 400;
constexpr int kHauteur = 60;
constexpr int kNoteBasse = 36; // octaves 3 to 8: 61 keys, 36 to 96
constexpr float kPas = 10.5f;
// The pictures' blue, by descriptor group (black, D, G, A, C, F, E, B, closing C), and the background's.
constexpr uint8_t kBleuGroupe[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
constexpr uint8_t kBleuFond = 250;
using Journal = std::vector<std::string>;

class ClavierClassique : public FixtureAffichages
{
protected:
    void SetUp() override
    {
        FixtureAffichages::SetUp();
        fond = Bande(kLargeur, kHauteur, 1, kBleuFond);
        for (int g = 0; g < 9; ++g)
            images.push_back(g == 0 ? Bande(6, 30, 1, kBleuGroupe[0]) : Bande(10, 50, 1, kBleuGroupe[g]));
        std::array<CTypeClavier::Groupe, CTypeClavier::kNbrGroupes> groupes{};
        for (int g = 0; g < CTypeClavier::kNbrGroupes; ++g)
            groupes[static_cast<std::size_t>(g)] = {images[static_cast<std::size_t>(g + 1)], 50, kPas, 0, 0};
        groupes[0].decalageImageX = 1; // D
        groupes[3].decalageImageX = 3; // C: never used
        groupes[3].decalageImageY = 2;
        affichages->claviers.emplace_back(fond, images[0], 30, 6.4f, 1, 0, 3, groupes, 2, 1, 3, 8, 0, 0,
                                          false);
        Ouvre();
        clavier = registre->InitClavier(kX, kY, kTag, 0, &ecouteur, nullptr);
        ASSERT_NE(clavier, nullptr);
        Appels();
    }
    static CPoint Frame(double x, double y) { return CPoint(kX + x, kY + y); }
    static std::string Note(int note, int velocite, int boutons = 2)
    {
        return "TraitEvenement(" + std::to_string(note) + ", " + std::to_string(velocite) + ", -1, -1, " +
               std::to_string(boutons) + ")";
    }
    bool Rouge(int x, int y)
    {
        const CColor c = Pixel(x, y);
        return c.red == 255 && c.green == 0 && c.blue == 0;
    }

    SharedPointer<CBitmap> fond;
    std::vector<SharedPointer<CBitmap>> images;
    CElementClavier* clavier = nullptr;
};
} // namespace

TEST_F(ClavierClassique, GeometryFromTheFractionalWidths)
{
    EXPECT_EQ(clavier->getViewSize(), CRect(kX, kY, kX + kLargeur, kY + kHauteur));
    EXPECT_EQ(clavier->GetBackground(), fond.get());
    EXPECT_EQ(clavier->NbrTouches(), 61);
    struct Cas
    {
        int touche;
        CRect zone;  // widget pixels
        CRect image; // frame pixels
        int groupe;
        bool noire;
    };
    const Cas cas[] = {
        {0, CRect(2, 1, 13, 51), CRect(22, 31, 32, 81), 4, false},           // C: no image offsets
        {1, CRect(9, 1, 15, 31), CRect(28.5, 31, 34.5, 61), 0, true},        // C sharp: shifted by 3, then 1
        {2, CRect(12, 1, 23, 51), CRect(31.5, 31, 41.5, 81), 1, false},      // D: x 10.5, its image 1 left
        {4, CRect(23, 1, 34, 51), CRect(43, 31, 53, 81), 6, false},          // E after D: x 21
        {12, CRect(75, 1, 86, 51), CRect(95.5, 31, 105.5, 81), 4, false},    // the next C: x 73.5
        {59, CRect(359, 1, 370, 51), CRect(379, 31, 389, 81), 7, false},     // the last B: x 357
        {60, CRect(369, 1, 380, 51), CRect(389.5, 31, 399.5, 81), 8, false}, // the closing C: C's geometry
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.touche);
        EXPECT_EQ(clavier->Zone(c.touche).zone, c.zone);
        EXPECT_EQ(clavier->RectangleImage(c.touche), c.image);
        EXPECT_EQ(clavier->Image(c.touche), c.groupe);
        EXPECT_EQ(clavier->Noire(c.touche), c.noire);
    }
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(36), 0);
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(35), -1); // below the first octave
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(-1), -1);
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(120), 60); // above the last octave: the last key
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(107), 71); // in the last octave past the keys: callers test
    // a record the kind does not hold builds nothing
    EXPECT_EQ(registre->InitClavier(0, 0, kTag, 1, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(frame->getNbViews(), 1u);
}

TEST_F(ClavierClassique, HitTestTriesTheBlackKeysFirst)
{
    struct Cas
    {
        double x, y;
        int note; // -1: nothing
    };
    const Cas cas[] = {
        {5, 20, 36},   {10, 20, 37},                // C sharp's zone over C's
        {10, 40, 36},  {14, 20, 37},  {15, 20, 38}, // below it, C; its right edge is D's
        {12, 40, 36},                               // C and D overlap by a pixel: the lower key wins
        {13, 40, 38},  {2, 20, 36},   {1, 20, -1},  // a zone's left edge belongs to it
        {5, 1, -1},    {5, 51, -1},                 // neither the top nor the bottom edge does
        {375, 40, 96}, {380, 40, -1},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(clavier->ToucheA(CPoint(c.x, c.y)), c.note < 0 ? -1 : c.note - kNoteBasse);
        Harnais::Presse(frame, Frame(c.x, c.y));
        Harnais::Relache(frame, Frame(c.x, c.y));
        Journal attendu{"IndiqueBoutons(2, 500)"};
        if (c.note >= 0) attendu.insert(attendu.end(), {Note(c.note, 60), Note(c.note, 0)});
        EXPECT_EQ(Appels(), attendu);
    }
}

TEST_F(ClavierClassique, PressGlideReleaseAndCancel)
{
    Harnais::Presse(frame, Frame(5, 20));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 500)", Note(36, 60)}));
    // the glide reaches D one event late; a gap keeps the note; the release reports no buttons
    Harnais::Deplace(frame, Frame(18, 40));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 500)"}));
    Harnais::Deplace(frame, Frame(19, 40));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 500)", Note(36, 0), Note(38, 60)}));
    Harnais::Deplace(frame, Frame(19, 55));
    Harnais::Deplace(frame, Frame(19, 56));
    EXPECT_EQ(Appels(), (Journal(2, "IndiqueBoutons(2, 500)")));
    Harnais::Relache(frame, Frame(19, 56));
    EXPECT_EQ(Appels(), (Journal{Note(38, 0)}));
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));

    // the notes carry the modifiers as well as the buttons
    struct Cas
    {
        MouseButton bouton;
        Modifiers modifs;
        int etat;
    };
    const Cas cas[] = {
        {MouseButton::Right, {}, 8},
        {MouseButton::Left, Modifiers(ModifierKey::Shift), 2 | 16},
        {MouseButton::Left, Deux(ModifierKey::Control, ModifierKey::Alt), 2 | 32 | 128}, // the learn chord
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.etat);
        Harnais::Presse(frame, Frame(5, 20), c.bouton, c.modifs);
        Harnais::Relache(frame, Frame(5, 20), c.bouton, c.modifs);
        const std::string etat = std::to_string(c.etat);
        EXPECT_EQ(Appels(),
                  (Journal{"IndiqueBoutons(" + etat + ", 500)", Note(36, 60, c.etat), Note(36, 0, c.etat)}));
    }

    // a cancelled press ends its note and its edit bracket
    ecouteur.journal.clear();
    Harnais::Presse(frame, Frame(5, 20));
    Appels();
    clavier->onMouseCancel();
    EXPECT_EQ(Appels(), (Journal{Note(36, 0)}));
    EXPECT_FALSE(clavier->isEditing());
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
}

TEST_F(ClavierClassique, LitKeysAndRangeLines)
{
    const int bas = kY + kHauteur;
    auto lignes = [&](int x) {
        return std::vector<bool>{Rouge(x, bas - 2), Rouge(x, bas - 3), Rouge(x, bas - 4)};
    };
    Dessine();
    // all dark: the background shows everywhere, and the range lines have no length
    for (int x : {24, 30, 38, 60, 200, 350, 394})
    {
        EXPECT_EQ(Pixel(x, 70).blue, kBleuFond) << x;
        EXPECT_EQ(lignes(x), (std::vector<bool>{false, false, false})) << x;
    }

    // C, C sharp, D and the closing C lit: each its group's picture, in key order; E stays dark
    for (int note : {36, 37, 38, 96})
        registre->MiseAJourClavier(kTag, note, 1);
    EXPECT_TRUE(clavier->isDirty());
    Dessine();
    EXPECT_EQ(Pixel(24, 70).blue, kBleuGroupe[4]);
    EXPECT_EQ(Pixel(30, 45).blue, kBleuGroupe[0]);
    EXPECT_EQ(Pixel(38, 70).blue, kBleuGroupe[1]);
    EXPECT_EQ(Pixel(394, 70).blue, kBleuGroupe[8]);
    EXPECT_EQ(Pixel(48, 70).blue, kBleuFond);

    // the range from key 12 to key 48: one line from key 0 to key 12, two from key 48 to the end
    registre->MiseAJourLimiteClavier(kTag, 48, 84);
    EXPECT_EQ(clavier->LimiteBasse(), 12);
    EXPECT_EQ(clavier->LimiteHaute(), 48);
    Dessine();
    ASSERT_TRUE(Harnais::EcritPng(image, SortieGalerie("clavier_classique.png")));
    EXPECT_EQ(lignes(24), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(lignes(94), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(lignes(97), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(lignes(320), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(lignes(327), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(lignes(398), (std::vector<bool>{false, true, true}));
}

TEST_F(ClavierClassique, WhatThePlugInSends)
{
    // the range from two MIDI notes, each held to the keys
    struct Limites
    {
        int basse, haute, toucheBasse, toucheHaute;
    };
    for (const Limites& l :
         {Limites{-1, 200, 0, 60}, Limites{35, 97, 0, 60}, Limites{120, 10, 60, 0}, Limites{40, 41, 4, 5}})
    {
        registre->MiseAJourLimiteClavier(kTag, l.basse, l.haute);
        EXPECT_EQ(clavier->LimiteBasse(), l.toucheBasse) << l.basse;
        EXPECT_EQ(clavier->LimiteHaute(), l.toucheHaute) << l.haute;
    }

    // lights: any state but 0 lights; a note far above lights the last key, one below the octaves none;
    // a note below 0 darkens all; the update marks the widget dirty and leaves the redraw to the next
    Dessine();
    Harnais::RectanglesInvalides(frame);
    registre->MiseAJourClavier(kTag, 40, 5);
    registre->MiseAJourClavier(kTag, 127, 1);
    registre->MiseAJourClavier(kTag, 20, 1);
    EXPECT_TRUE(clavier->isDirty());
    EXPECT_TRUE(Harnais::RectanglesInvalides(frame).empty());
    std::vector<int> allumees;
    for (int k = 0; k < clavier->NbrTouches(); ++k)
        if (clavier->Allumee(k)) allumees.push_back(k);
    EXPECT_EQ(allumees, (std::vector<int>{4, 60}));
    registre->MiseAJourClavier(kTag, -1, 1);
    for (int k = 0; k < clavier->NbrTouches(); ++k)
        EXPECT_FALSE(clavier->Allumee(k)) << k;
    // the mouse lights nothing
    Harnais::Presse(frame, Frame(5, 20));
    Harnais::Relache(frame, Frame(5, 20));
    EXPECT_FALSE(clavier->Allumee(0));

    // a copy owns its keys
    std::unique_ptr<CView, void (*)(CView*)> copie(clavier->newCopy(), [](CView* v) { v->forget(); });
    auto* autre = static_cast<CElementClavier*>(copie.get());
    autre->MiseAJourClavier(kTag, 36, 1);
    EXPECT_TRUE(autre->Allumee(0));
    EXPECT_FALSE(clavier->Allumee(0));
}
