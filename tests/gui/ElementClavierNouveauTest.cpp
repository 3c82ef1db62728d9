// The on-screen keyboard on the editor's catalogue at the small size, placed as the player panel places
// it: the hit test (notches, gaps, edges), press, glide and release as NoteOnOff and button-state calls
// through the proxy, the learn chord, the edit bracket, the lights the plug-in sends and the frame each
// key draws (numbered filmstrips of the catalogue's sizes, read back from the pixels).
#include "gui/ElementClavierNouveau.h"
#include "BandesNumerotees.h"
#include "EnvironnementGui.h"
#include "FonctionsEnregistrees.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/InterfaceEffetVst.h"

#include <cstdlib>
#include <memory>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
constexpr int kTag = 414;
// Where the player panel puts it at the small size.
constexpr int kX = 121;
constexpr int kY = 170;
constexpr int kNoteBasse = 36;
constexpr int kHauteurNoire = 89;
using Journal = std::vector<std::string>;

// The catalogue's keyboard record, its filmstrips optionally swapped for numbered ones of the same
// sizes: frame k of a strip is (k, 255, b); the white keys' strips are clear above the black keys, so
// the black keys drawn first show through.
class CatalogueClavier : public CTeskVdInterfaceGUI
{
public:
    using CTeskVdInterfaceGUI::CTeskVdInterfaceGUI;
    bool numerote = false;

    void CreationTypeClavierNouveau() override
    {
        CTeskVdInterfaceGUI::CreationTypeClavierNouveau();
        if (!numerote) return;
        CTypeClavierNouveau& d = listeClavierNouveau[0];
        for (int s = 0; s < CTypeClavierNouveau::kNbrFormes; ++s)
        {
            const bool noire = d.hauteursZone[s] == kHauteurNoire;
            const int largeur = static_cast<int>(d.bitmaps[s]->getWidth());
            const int frames = d.nbrFrames[s];
            const int hauteur = static_cast<int>(d.bitmaps[s]->getHeight()) / frames;
            bandes.push_back(Numerotee(largeur, hauteur, frames, noire));
            d.bitmaps[s] = bandes.back();
        }
    }

private:
    static SharedPointer<CBitmap> Numerotee(int largeur, int hauteur, int frames, bool noire)
    {
        auto bande = BandesNumerotees::Bande(largeur, hauteur, frames, noire ? 1 : 0);
        if (noire) return bande;
        if (auto acces = owned(CBitmapPixelAccess::create(bande)))
            for (int y = 0; y < hauteur * frames; ++y)
                for (int x = 0; x < largeur; ++x)
                    if (y % hauteur <= kHauteurNoire)
                    {
                        acces->setPosition(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                        acces->setColor(CColor(0, 0, 0, 0));
                    }
        return bande;
    }
    std::vector<SharedPointer<CBitmap>> bandes;
};

class Clavier : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        frame = new CFrame(CRect(0, 0, 1000, 400), nullptr);
        frame->setBackgroundColor(kBlackCColor);
        catalogue = std::make_unique<CatalogueClavier>(frame);
        catalogue->setTypeGUI(CTeskVdInterfaceGUI::kModeReduit, 5.0 / 7.0);
        catalogue->setInterfaceEffetVst(&proxy);
        proxy.setInterfaceComposantGraphique(catalogue.get());
        ASSERT_TRUE(Harnais::OuvreHeadless(frame));
    }
    void TearDown() override
    {
        frame->close();
        catalogue.reset();
        GuiFixture::TearDown();
    }
    CElementClavierNouveau* Cree(bool numerote = false)
    {
        catalogue->numerote = numerote;
        clavier = catalogue->InitClavierNouveau(kX, kY, kTag, 0, &ecouteur, nullptr);
        return clavier;
    }
    static CPoint Frame(double x, double y) { return CPoint(kX + x, kY + y); }
    Journal Appels()
    {
        Journal j = plugin.appels;
        plugin.appels.clear();
        return j;
    }
    static std::string Note(int note, int velocite, int boutons = 2)
    {
        return "TraitEvenement(" + std::to_string(note) + ", " + std::to_string(velocite) + ", -1, -1, " +
               std::to_string(boutons) + ")";
    }
    // The frame key k shows at its picture's centre, in the white part or the black part.
    int FrameDessine(int k, bool noire)
    {
        auto image = Harnais::Dessine(frame);
        const CRect& r = clavier->RectangleImage(k);
        const double y = noire ? r.top + kHauteurNoire / 2 : r.top + 120;
        return BandesNumerotees::Frame(image, static_cast<int>(r.left + r.getWidth() / 2),
                                       static_cast<int>(y));
    }

    FonctionsEnregistrees plugin;
    CInterfaceEffetVst proxy{&plugin};
    std::unique_ptr<CatalogueClavier> catalogue;
    CFrame* frame = nullptr;
    CElementClavierNouveau* clavier = nullptr;
    BandesNumerotees::Ecouteur ecouteur;
};
} // namespace

TEST_F(Clavier, BuiltFromTheCatalogueRecord)
{
    ASSERT_NE(Cree(), nullptr);
    EXPECT_EQ(clavier->getViewSize(), CRect(kX, kY, kX + 830, kY + 150));
    EXPECT_EQ(clavier->getTag(), kTag);
    EXPECT_EQ(clavier->GetBackground(), CGestionBitMap::getBitmap(24000, 0, 0));
    EXPECT_EQ(clavier->NbrTouches(), 61);
    EXPECT_EQ(clavier->NoteAfficheToNoteMidi(0), 36);
    EXPECT_EQ(clavier->NoteAfficheToNoteMidi(60), 96);
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(96), 60);
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(35), -1);
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(-3), -1);
    EXPECT_EQ(clavier->NoteMidiToNoteAffiche(107), 71); // octave 8 holds it: past the keys, callers test
    // the closing C sits after five octaves of 161 pixels; its zones are C's
    EXPECT_EQ(clavier->Zone(60).zone, CRect(805, 0, 828, 144));
    EXPECT_EQ(clavier->Zone(60).encoches[1], CRect(818, 0, 828, 86));
    EXPECT_EQ(clavier->RectangleImage(60), CRect(kX + 805, kY, kX + 828, kY + 144));
    // F's picture one pixel left of its zone
    EXPECT_EQ(clavier->Zone(5).zone.left, 56 + 15);
    EXPECT_EQ(clavier->RectangleImage(5).left, kX + 56 + 15 - 1);
    // a record the kind does not hold builds nothing
    EXPECT_EQ(catalogue->InitClavierNouveau(0, 0, kTag, 1, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(frame->getNbViews(), 1u);
}

TEST_F(Clavier, HitTest)
{
    Cree();
    struct Cas
    {
        double x, y;
        int note; // -1: nothing
    };
    const Cas cas[] = {
        {5, 100, 36},   // C below the black keys
        {20, 50, 37},   // in C's right notch: C sharp
        {30, 120, 38},  // D
        {25, 50, 37},   // in D's left notch: C sharp again
        {35, 50, 38},   // D between its two notches
        {0, 100, 36},   // a zone's left edge belongs to it
        {23, 100, 38},  // and its right edge to the next key
        {5, 0, -1},     // the top edge does not
        {5, 144, -1},   // nor the bottom one
        {820, 40, -1},  // the closing C's right notch: no black key there
        {815, 40, 96},  // the closing C beside it
        {-1, 100, -1},  // left of the keyboard
        {829, 100, -1}, // right of the last zone
        {161, 100, 48}, // the next octave's C
        {175, 40, 49},  // and its C sharp
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(clavier->ToucheA(CPoint(c.x, c.y)), c.note < 0 ? -1 : c.note - kNoteBasse);
        // the same point pressed and released, in frame coordinates
        Harnais::Presse(frame, Frame(c.x, c.y));
        Harnais::Relache(frame, Frame(c.x, c.y));
        const bool dedans = c.x >= 0 && c.x < 830 && c.y >= 0 && c.y < 150;
        Journal attendu;
        if (dedans) attendu.push_back("IndiqueBoutons(2, 414)");
        if (c.note >= 0) attendu.push_back(Note(c.note, 60));
        if (dedans) attendu.push_back("IndiqueBoutons(0, 414)");
        if (c.note >= 0) attendu.push_back(Note(c.note, 0));
        EXPECT_EQ(Appels(), attendu);
    }
}

TEST_F(Clavier, PressGlideAndRelease)
{
    Cree();
    // a press plays at once, the release ends the note; the edit bracket opens and closes, no value
    Harnais::Presse(frame, Frame(5, 100));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 414)", Note(36, 60)}));
    EXPECT_TRUE(clavier->isEditing());
    Harnais::Relache(frame, Frame(5, 100));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(0, 414)", Note(36, 0)}));
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
    EXPECT_FALSE(clavier->isEditing());

    // a glide from C to D: the first move inside D plays nothing new, the next releases C, then plays D
    Harnais::Presse(frame, Frame(5, 100));
    Appels();
    Harnais::Deplace(frame, Frame(30, 120));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 414)"}));
    Harnais::Deplace(frame, Frame(31, 120));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 414)", Note(36, 0), Note(38, 60)}));
    // moves within the key, into a gap and off the keyboard keep D sounding
    Harnais::Deplace(frame, Frame(32, 120));
    Harnais::Deplace(frame, Frame(820, 40));
    Harnais::Deplace(frame, Frame(820, 41));
    Harnais::Deplace(frame, Frame(900, 300));
    Harnais::Deplace(frame, Frame(901, 300));
    Journal boutons(5, "IndiqueBoutons(2, 414)");
    EXPECT_EQ(Appels(), boutons);
    Harnais::Relache(frame, Frame(901, 300));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(0, 414)", Note(38, 0)}));

    // a press in a notch no black key covers plays nothing, and its release sends no note
    Harnais::Presse(frame, Frame(820, 40));
    Harnais::Relache(frame, Frame(820, 40));
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 414)", "IndiqueBoutons(0, 414)"}));
}

TEST_F(Clavier, ButtonsAndTheLearnChord)
{
    auto Deux = [](ModifierKey a, ModifierKey b)
    {
        Modifiers m(a);
        m.add(b);
        return m;
    };
    Cree();
    struct Cas
    {
        MouseButton bouton;
        Modifiers modifs;
        int etat;   // reported with IndiqueBoutons
        int souris; // carried by the notes
    };
    const Cas cas[] = {
        {MouseButton::Right, {}, 8, 8}, // the right button plays like the left
        {MouseButton::Left, Modifiers(ModifierKey::Shift), 2 | 16, 2},
        // Ctrl+Alt stands for the learn chord: Command and Control, Alt dropped
        {MouseButton::Left, Deux(ModifierKey::Control, ModifierKey::Alt), 2 | 32 | 128, 2},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.etat);
        Harnais::Presse(frame, Frame(5, 100), c.bouton, c.modifs);
        Harnais::Relache(frame, Frame(5, 100), c.bouton, c.modifs);
        EXPECT_EQ(Appels(),
                  (Journal{"IndiqueBoutons(" + std::to_string(c.etat) + ", 414)", Note(36, 60, c.souris),
                           "IndiqueBoutons(0, 414)", Note(36, 0, c.souris)}));
    }
}

// A cancelled press, or a second press before the release, ends the sounding note and its edit bracket.
TEST_F(Clavier, NoNoteOutlivesItsPress)
{
    Cree();
    Harnais::Presse(frame, Frame(5, 100));
    Appels();
    clavier->onMouseCancel();
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(0, 414)", Note(36, 0)}));
    EXPECT_FALSE(clavier->isEditing());
    clavier->onMouseCancel(); // nothing pressed: nothing to end
    EXPECT_TRUE(Appels().empty());
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));

    // a second press before the release: the frame cancels the first, which ends its note and bracket
    ecouteur.journal.clear();
    Harnais::Presse(frame, Frame(5, 100));
    Harnais::Presse(frame, Frame(30, 120), MouseButton::Right);
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 414)", Note(36, 60), "IndiqueBoutons(0, 414)",
                                 Note(36, 0), "IndiqueBoutons(8, 414)", Note(38, 60, 8)}));
    Harnais::Relache(frame, Frame(30, 120), MouseButton::Right);
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(0, 414)", Note(38, 0, 8)}));
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin", "debut", "fin"}));
}

TEST_F(Clavier, LightsFromThePlugInAndTheFrameEachKeyShows)
{
    Cree(true);
    // keys by display index: C 0, C sharp 1, D 2, ...; the last octave's B 59, the closing C 60
    struct Essai
    {
        std::vector<int> allumees;
        int touche;
        bool noire;
        int frame;
    };
    const Essai essais[] = {
        {{}, 0, false, 0},     {{}, 1, true, 0},         {{}, 60, false, 0},       {{1}, 0, false, 0},
        {{1}, 1, true, 1},     {{1}, 2, false, 1},       {{0, 1, 2}, 0, false, 1}, {{0, 1, 2}, 2, false, 7},
        {{0, 2}, 2, false, 6}, {{0, 2}, 1, true, 0},     {{59, 60}, 60, false, 2}, {{60}, 60, false, 1},
        {{59}, 59, false, 4},  {{57, 58}, 59, false, 3}, {{4, 5}, 5, false, 2},    {{3}, 4, false, 1},
        {{2}, 4, false, 2},    {{2, 3, 4}, 4, false, 7},
    };
    for (const Essai& e : essais)
    {
        SCOPED_TRACE("key " + std::to_string(e.touche));
        catalogue->MiseAJourClavier(kTag, -1, 0); // all dark
        for (int k : e.allumees)
            catalogue->MiseAJourClavier(kTag, kNoteBasse + k, 1);
        EXPECT_EQ(clavier->FrameTouche(e.touche), e.frame);
        EXPECT_EQ(FrameDessine(e.touche, e.noire), e.frame);
    }

    // any state other than 0 lights; a note outside the keys changes nothing, yet redraws
    catalogue->MiseAJourClavier(kTag, -1, 0);
    catalogue->MiseAJourClavier(kTag, kNoteBasse, 5);
    EXPECT_EQ(clavier->FrameTouche(0), 1);
    std::vector<int> avant;
    for (int k = 0; k < 61; ++k)
        avant.push_back(clavier->FrameTouche(k));
    Harnais::Dessine(frame);
    Harnais::RectanglesInvalides(frame);
    for (int note : {kNoteBasse - 1, 97, 127, 200})
        catalogue->MiseAJourClavier(kTag, note, 1);
    EXPECT_FALSE(Harnais::RectanglesInvalides(frame).empty());
    for (int k = 0; k < 61; ++k)
        EXPECT_EQ(clavier->FrameTouche(k), avant[static_cast<std::size_t>(k)]) << k;
    // a note below 0 darkens every key
    catalogue->MiseAJourClavier(kTag, -1, 1);
    EXPECT_EQ(clavier->FrameTouche(0), 0);
    // nothing the mouse does lights a key
    catalogue->MiseAJourClavier(kTag, -1, 0);
    Harnais::Presse(frame, Frame(5, 100));
    EXPECT_EQ(clavier->FrameTouche(0), 0);
    Harnais::Relache(frame, Frame(5, 100));
}

// The keyboard on its generated artwork, a C major chord lit, written as clavier.png (830 x 150) into
// $MORVEX_GUI_OUT or the working folder; the lit keys' pictures differ from the dark ones.
TEST_F(Clavier, GalleryPicture)
{
    CBitmap* fond = CGestionBitMap::getBitmap(24000, 0, 0);
    ASSERT_TRUE(frame->setSize(fond->getWidth(), fond->getHeight()));
    frame->setBackground(fond);
    clavier = catalogue->InitClavierNouveau(0, 0, kTag, 0, &ecouteur, nullptr);
    ASSERT_NE(clavier, nullptr);
    const int accord[] = {60, 64, 67}; // keys 24, 28 and 31
    auto centre = [&](int note)
    {
        const CRect& r = clavier->RectangleImage(note - kNoteBasse);
        return CPoint(r.left + r.getWidth() / 2, r.top + 120);
    };
    auto sombre = Harnais::Dessine(frame);
    for (int note : accord)
        catalogue->MiseAJourClavier(kTag, note, 1);
    auto image = Harnais::Dessine(frame);
    const char* dossier = std::getenv("MORVEX_GUI_OUT");
    const std::string chemin =
        (dossier && *dossier ? std::string(dossier) + "/" : std::string()) + "clavier.png";
    ASSERT_TRUE(Harnais::EcritPng(image, chemin));
    EXPECT_EQ(image->getWidth(), 830);
    EXPECT_EQ(image->getHeight(), 150);
    for (int note : accord)
    {
        const CPoint p = centre(note);
        EXPECT_NE(Harnais::Pixel(sombre, static_cast<int>(p.x), static_cast<int>(p.y)),
                  Harnais::Pixel(image, static_cast<int>(p.x), static_cast<int>(p.y)))
            << note;
    }
    const CPoint eteinte = centre(72); // neither lit nor beside a lit key
    EXPECT_EQ(Harnais::Pixel(sombre, static_cast<int>(eteinte.x), static_cast<int>(eteinte.y)),
              Harnais::Pixel(image, static_cast<int>(eteinte.x), static_cast<int>(eteinte.y)));
}
