// The curve display on a plain 200 x 120 background at (20, 20), zoom mode 1 (drawing area from (30, 23),
// 184 x 110, bar inset 2): the grid, the marker, the half and quarter lines, the legend, bars with their
// gates, ties and greyed colour read back from the pixels; the zoom images' scroll; data in and out with
// their bounds; selection and the velocity view; the mouse editing a curve and its trigger row; and the
// factory entry.
#include "gui/AffichageCourbe.h"
#include "FixtureAffichages.h"

#include <limits>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 504;
constexpr int kX = 20;
constexpr int kY = 20;
constexpr int kCapacite = 64;
constexpr int kCourbes = 4;
constexpr int kRangees = 2;
// Zoom mode 1's area: left offset 10, margins (6, 3, 5, 2).
constexpr int kL = kX + 10;
constexpr int kT = kY + 3;
constexpr int kH = 110;
constexpr int kRetrait = 2;
constexpr uint8_t kBleuFond = 250;
using A = CAffichageCourbe;
using Journal = std::vector<std::string>;

class Courbe : public FixtureAffichages
{
protected:
    void SetUp() override
    {
        FixtureAffichages::SetUp();
        fond = Bande(200, 120, 1, kBleuFond);
        affichages->courbes.emplace_back(fond, kCapacite, kCourbes, kRangees, 10, 12, 14, 150, 5, 6, 20);
        Ouvre();
        affichage = registre->InitAffichageCourbe(kX, kY, kTag, 0, &ecouteur, nullptr);
        ASSERT_NE(affichage, nullptr);
    }
    // n slots in use, every trigger and value 0 but those given.
    void Slots(int n, std::vector<std::pair<int, float>> pas = {}, float valeur = 0.0f)
    {
        std::vector<float> t(static_cast<std::size_t>(n), 0.0f), v(static_cast<std::size_t>(n), valeur);
        for (auto [slot, p] : pas)
            t[static_cast<std::size_t>(slot)] = p;
        affichage->MiseAJourTrigg(0, t.data(), n);
        affichage->MiseAJourCourbe(0, v.data(), n);
    }
    std::vector<float> Valeurs(int c)
    {
        std::vector<float> v(static_cast<std::size_t>(affichage->Points()), -1.0f);
        affichage->ExtractionCourbe(c, v.data(), affichage->Points());
        return v;
    }
    std::vector<float> Trigg(int r)
    {
        std::vector<float> v(static_cast<std::size_t>(affichage->Points()), -1.0f);
        affichage->ExtractionTrigg(r, v.data(), affichage->Points());
        return v;
    }
    static bool Meme(const CColor& a, const CColor& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    bool Est(int x, int y, const CColor& c) { return Meme(Pixel(x, y), c); }
    bool Fond(int x, int y) { return Meme(Pixel(x, y), CColor(0, 255, kBleuFond)); }

    SharedPointer<CBitmap> fond;
    CAffichageCourbe* affichage = nullptr;
};
} // namespace

TEST_F(Courbe, GridMarkerLinesAndLegend)
{
    // nothing is drawn until slots are in use
    Dessine();
    EXPECT_FALSE(Fond(kX + 5, kY + 5));
    Slots(32); // slot width 5.75: boundary k at (int)(0.5 + 5.75 k)
    affichage->MiseAJourTimeSlotCourant(3);
    Dessine();
    ASSERT_TRUE(Harnais::EcritPng(image, SortieGalerie("affichage_courbe_grille.png")));
    const int y = kT + 20;
    struct Ligne
    {
        int x;
        CColor couleur;
    };
    const Ligne grille[] = {
        {kL - 1, A::kCouleurNoirClair},   {kL, A::kCouleurNoirClair},
        {kL + 1, A::kCouleurNoirClair}, // line 0 tripled
        {kL + 6, A::kCouleurNoirClair},   {kL + 23, A::kCouleurNoirMoyen},
        {kL + 46, A::kCouleurNoirFonce},  {kL + 69, A::kCouleurNoirMoyen},
        {kL + 92, A::kCouleurNoirFonce},  {kL + 93, A::kCouleurNoirFonce}, // 16
        {kL + 138, A::kCouleurNoirFonce}, {kL + 161, A::kCouleurNoirMoyen},
    };
    for (const Ligne& l : grille)
        EXPECT_TRUE(Est(l.x, y, l.couleur)) << l.x - kL;
    for (int x : {kL + 91, kL + 139, kL + 184}) // beside 16, after 24, and no line 32
        EXPECT_TRUE(Fond(x, y)) << x - kL;
    // the marker under slot 3, two rows above the bottom of image 0
    for (int rangee : {kY + 118, kY + 119})
        EXPECT_TRUE(Est(kL + 20, rangee, A::kCouleurLight)) << rangee;
    EXPECT_TRUE(Fond(kL + 20, kY + 117));
    // the half line, then the quarters
    EXPECT_TRUE(Est(kL + 3, kT + 55 + kRetrait, A::kCouleurNoirMoyen));
    EXPECT_TRUE(Est(kL + 3, kT + 28 + kRetrait, A::kCouleurNoirClair));
    EXPECT_TRUE(Est(kL + 3, kT + 83 + kRetrait, A::kCouleurNoirClair));
    // curve 0's legend: two rows at (150, 5)
    EXPECT_TRUE(Est(kX + 162, kY + 5, A::kCouleurs[0]));
    EXPECT_TRUE(Est(kX + 162, kY + 6, A::kCouleurs[0]));
    EXPECT_TRUE(Fond(kX + 162, kY + 7));
}

TEST_F(Courbe, BarsGatesTiesAndGreyedColour)
{
    // 16 slots of 11.5 px; curve 0 at 0.4 draws its bars on rows 91 and 90; gate 0.5 slot: 5 px
    Slots(16, {{2, 1.0f}, {5, 1.0f}, {6, 0.5f}, {12, 0.5f}, {13, 1.0f}}, 0.4f);
    affichage->SetTemps(0, 0.5f);
    Dessine();
    ASSERT_TRUE(Harnais::EcritPng(image, SortieGalerie("affichage_courbe.png")));
    const CColor rouge = A::kCouleurs[0];
    auto grisee = [&](int x, int yy)
    {
        const CColor c = Pixel(x, yy); // 100/255 of the red over the background
        return c.red > 85 && c.red < 112 && c.green > 145 && c.green < 165;
    };
    for (int yy : {kT + 68, kT + 67})
    {
        SCOPED_TRACE(yy);
        // slot 2 (from 23): the gate, then the greyed rest
        EXPECT_TRUE(Est(kL + 25, yy, rouge));
        EXPECT_TRUE(Est(kL + 27, yy, rouge));
        EXPECT_TRUE(grisee(kL + 30, yy));
        EXPECT_TRUE(grisee(kL + 32, yy));
        // slot 5 (from 58), tied to slot 6: the whole slot in the curve's colour
        EXPECT_TRUE(Est(kL + 65, yy, rouge));
        // slot 6 (from 69), a tied step itself, next step empty: gate and greyed rest
        EXPECT_TRUE(Est(kL + 71, yy, rouge));
        EXPECT_TRUE(grisee(kL + 77, yy));
        // slot 9 (from 104) has no step
        EXPECT_TRUE(Fond(kL + 107, yy));
        // slot 12 is tied to a plain step: not stretched
        EXPECT_TRUE(grisee(kL + 145, yy));
    }
    EXPECT_TRUE(Fond(kL + 25, kT + 66));

    // an inset above 3 draws four rows
    affichage->SetMarge(0, 6, 3, 5, 4); // height 108: 0.4 at (int)(64.8 + 0.5) + 4
    Dessine();
    for (int yy : {kT + 69, kT + 68, kT + 67, kT + 66})
        EXPECT_TRUE(Est(kL + 25, yy, rouge)) << yy;
    EXPECT_TRUE(Fond(kL + 25, kT + 65));
    affichage->SetMarge(0, 6, 3, 5, 2);

    // the other colour scheme recolours curve 0; with the velocity view disabled curve 1 shows in its own
    // colour, its legend one spacing lower, on the pair's trigger row
    affichage->SetCouleurGUI(1);
    affichage->DisableSelectVelocite(1);
    affichage->SelectCourbe(1, 1);
    Dessine();
    EXPECT_TRUE(Est(kL + 25, kT + 68, A::kCouleur1bis));
    EXPECT_TRUE(Est(kX + 162, kY + 11, A::kCouleurs[1]));
    EXPECT_TRUE(Est(kL + 25, kT + kH + kRetrait, A::kCouleurs[1])); // curve 1 at 0: the bottom row
}

TEST_F(Courbe, ZoomImagesScroll)
{
    auto zoom = Bande(200, 10, 24); // 240 high, numbered every 10 rows
    affichage->setImageBouton(1, zoom);
    affichage->setImageBouton(2, nullptr); // ignored
    Slots(8);
    struct Cas
    {
        int k;
        float position;
        int mode;
        float positionAttendue;
    };
    for (const Cas& c :
         {Cas{3, 0.7f, 1, 0.0f}, Cas{4, 0.7f, 1, 0.0f}, Cas{2, 0.7f, 2, 0.7f}, Cas{1, 0.3f, 4, 0.3f}})
    {
        affichage->SelectZoomOctave(c.k, c.position);
        EXPECT_EQ(affichage->ModeZoom(), c.mode) << c.k;
        EXPECT_FLOAT_EQ(affichage->PositionZoom(), c.positionAttendue) << c.k;
    }
    // mode 2 at 0.7: image 1 from row (1 - 0.7) x (240 - 120) = 36
    affichage->SelectZoomOctave(2, 0.7f);
    Dessine();
    EXPECT_EQ(BandesNumerotees::Frame(image, kX + 1, kY), 3);
    EXPECT_EQ(BandesNumerotees::Frame(image, kX + 1, kY + 10), 4);
    const A::Zone z = affichage->CalculOffset();
    EXPECT_EQ(z.gauche, kX + 12);
    EXPECT_EQ(z.haut, kY + 9);
    EXPECT_EQ(z.largeur, 200 - 12 - 7);
    EXPECT_EQ(z.hauteur, 240 - 9 - 8 - 4);
    // mode 4 has no image of its own here: image 0's size, no scroll
    affichage->SelectZoomOctave(1, 0.3f);
    EXPECT_EQ(affichage->CalculOffset().hauteur, 120 - 9 - 8 - 8);
    EXPECT_FLOAT_EQ(affichage->CalculOffset().decalageZoom, 0.0f);
    // the looks: an image given becomes the background, a missing one changes nothing
    registre->ChangementTypeComposantGraphique(kTag, 1);
    EXPECT_EQ(affichage->GetBackground(), zoom.get());
    registre->ChangementTypeComposantGraphique(kTag, 2);
    EXPECT_EQ(affichage->GetBackground(), zoom.get());
    registre->ChangementTypeComposantGraphique(kTag, 0);
    EXPECT_EQ(affichage->GetBackground(), fond.get());
}

TEST_F(Courbe, DataInAndOutWithTheirBounds)
{
    EXPECT_EQ(affichage->Points(), 0);
    std::vector<float> cent(100);
    for (std::size_t i = 0; i < cent.size(); ++i)
        cent[i] = static_cast<float>(i) / 100.0f;
    affichage->MiseAJourCourbe(2, cent.data(), 100); // more than the capacity: the capacity
    EXPECT_EQ(affichage->Points(), kCapacite);
    std::vector<float> sortie(100, -1.0f);
    affichage->ExtractionCourbe(2, sortie.data(), 100);
    EXPECT_EQ(std::vector<float>(sortie.begin(), sortie.begin() + kCapacite),
              std::vector<float>(cent.begin(), cent.begin() + kCapacite));
    EXPECT_EQ(sortie[kCapacite], -1.0f); // nothing written past it
    // indices outside the curves and rows change nothing
    const float un[] = {1.0f, 1.0f};
    for (int c : {-1, kCourbes})
    {
        affichage->MiseAJourCourbe(c, un, 2);
        affichage->ExtractionCourbe(c, sortie.data(), 2);
        affichage->SetTemps(c, 3.0f);
    }
    for (int r : {-1, kRangees})
    {
        affichage->MiseAJourTrigg(r, un, 2);
        affichage->ExtractionTrigg(r, sortie.data(), 2);
    }
    EXPECT_EQ(affichage->Points(), kCapacite);
    // an extraction sets the slots in use too
    affichage->ExtractionTrigg(1, sortie.data(), 10);
    EXPECT_EQ(affichage->Points(), 10);
    EXPECT_EQ(std::vector<float>(sortie.begin(), sortie.begin() + 10), std::vector<float>(10, 0.0f));
    affichage->MiseAJourTrigg(1, un, -5);
    EXPECT_EQ(affichage->Points(), 0);
}

TEST_F(Courbe, SelectionAndTheVelocityView)
{
    EXPECT_EQ(affichage->CourbeEditee(), -1);
    EXPECT_EQ(affichage->Visible(0), 1);
    affichage->SelectEdit(10); // past the curves: the last
    EXPECT_EQ(affichage->CourbeEditee(), 3);
    affichage->SelectEdit(0); // pair 0's normal curve
    EXPECT_EQ(affichage->CourbeEditee(), 0);
    affichage->SelectCourbe(1, 1); // pair 1's normal curve
    auto visibles = [&]
    {
        std::vector<int> v;
        for (int c = 0; c < kCourbes; ++c)
            v.push_back(affichage->Visible(c));
        return v;
    };
    EXPECT_EQ(visibles(), (std::vector<int>{1, 0, 1, 0}));
    // the velocity view moves every pair to its odd curve, and the edit with it
    affichage->SelectVelocite(1);
    EXPECT_EQ(visibles(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(affichage->CourbeEditee(), 1);
    affichage->SelectEdit(1);
    EXPECT_EQ(affichage->CourbeEditee(), 3);
    affichage->SelectVelocite(1); // unchanged: nothing moves
    EXPECT_EQ(affichage->CourbeEditee(), 3);
    affichage->SelectVelocite(0);
    EXPECT_EQ(visibles(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(affichage->CourbeEditee(), 2);
    // no curve edited stays so across the views
    affichage->SelectEdit(-1);
    EXPECT_LT(affichage->CourbeEditee(), 0);
    affichage->SelectVelocite(1);
    EXPECT_LT(affichage->CourbeEditee(), 0);
    affichage->SelectVelocite(0);
    // disabled: curves by their own index, and the view does not switch
    affichage->DisableSelectVelocite(1);
    affichage->SelectVelocite(1);
    EXPECT_EQ(affichage->VueVelocite(), 0);
    affichage->SelectEdit(1);
    EXPECT_EQ(affichage->CourbeEditee(), 1);
    affichage->SelectCourbe(3, 1);
    EXPECT_EQ(visibles(), (std::vector<int>{1, 0, 1, 1}));
}

TEST_F(Courbe, MouseEditsACurveAndItsTriggerRow)
{
    auto* derriere = new Derriere;
    frame->addView(derriere);
    frame->changeViewZOrder(derriere, 0);
    // no curve to edit: a press does nothing and goes to the view behind
    Slots(32);
    Harnais::Presse(frame, CPoint(kL + 30, kT + 32));
    Harnais::Relache(frame, CPoint(kL + 30, kT + 32));
    EXPECT_TRUE(Appels().empty());
    EXPECT_EQ(derriere->presses, 1);
    EXPECT_EQ(Trigg(0)[5], 0.0f);

    affichage->SelectEdit(0);
    const int x5 = kL + 30;           // slot 5: 28.75 to 34.5
    const int y = kT + kRetrait + 30; // 1 - 30/110, quantised: 69/96
    // a plain click on an empty step: the step set, the pair's other curve at 0.5, the value from the height
    Harnais::Presse(frame, CPoint(x5, y));
    Harnais::Relache(frame, CPoint(x5, y));
    EXPECT_EQ(Trigg(0)[5], 1.0f);
    EXPECT_EQ(Valeurs(1)[5], 0.5f);
    EXPECT_FLOAT_EQ(Valeurs(0)[5], 69.0f / 96.0f);
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 504)", "IndiqueBoutons(0, 504)"}));
    EXPECT_EQ(ecouteur.journal, (Journal{"valeur 0"})); // reported, no edit bracket

    // a drag edits the slot of the press, wherever it goes
    ecouteur.journal.clear();
    Harnais::Presse(frame, CPoint(x5, y));
    Harnais::Deplace(frame, CPoint(kL + 50, kT + kRetrait + 55));
    Harnais::Relache(frame, CPoint(kL + 50, kT + kRetrait + 55));
    EXPECT_FLOAT_EQ(Valeurs(0)[5], 0.5f);
    EXPECT_EQ(Valeurs(0)[8], 0.0f);
    EXPECT_EQ(ecouteur.journal.size(), 2u);
    Appels();

    struct Cas
    {
        const char* nom;
        MouseButton bouton;
        Modifiers modifs;
        int slot;
        float avant, apres; // the trigger
        float partenaire;   // curve 1 at the slot afterwards
        float valeur;       // curve 0 at the slot afterwards
    };
    const float fin = 1.0f - 30.0f / 110.0f;
    const Cas cas[] = {
        {"Alt: not quantised", MouseButton::Left, Modifiers(ModifierKey::Alt), 9, 0.0f, 1.0f, 0.5f, fin},
        {"Control on a set step: tied", MouseButton::Left, Modifiers(ModifierKey::Control), 9, 1.0f, 0.5f,
         0.5f, 69.0f / 96.0f},
        {"Control on an empty step", MouseButton::Left, Modifiers(ModifierKey::Control), 11, 0.0f, 0.5f, 0.5f,
         69.0f / 96.0f},
        {"right button on a set step: cleared", MouseButton::Right, {}, 11, 0.5f, 0.0f, 0.5f, 69.0f / 96.0f},
        {"right button on an empty step", MouseButton::Right, {}, 13, 0.0f, 0.0f, 0.0f, 69.0f / 96.0f},
        {"plain click on a set step", MouseButton::Left, {}, 5, 1.0f, 1.0f, 0.5f, 69.0f / 96.0f},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Trigg(0)[static_cast<std::size_t>(c.slot)], c.avant);
        const int x = kL + static_cast<int>(0.5f + 5.75f * static_cast<float>(c.slot)) + 2;
        Harnais::Presse(frame, CPoint(x, y), c.bouton, c.modifs);
        Harnais::Relache(frame, CPoint(x, y), c.bouton, c.modifs);
        EXPECT_EQ(Trigg(0)[static_cast<std::size_t>(c.slot)], c.apres);
        EXPECT_EQ(Valeurs(1)[static_cast<std::size_t>(c.slot)], c.partenaire);
        EXPECT_NEAR(Valeurs(0)[static_cast<std::size_t>(c.slot)], c.valeur, 1e-6);
    }
    Appels();

    // past the last slot: the buttons are reported, nothing edited
    const std::vector<float> avant = Trigg(0), valeurs = Valeurs(0);
    Harnais::Presse(frame, CPoint(kL + 186, y));
    Harnais::Relache(frame, CPoint(kL + 186, y));
    EXPECT_EQ(Trigg(0), avant);
    EXPECT_EQ(Valeurs(0), valeurs);
    EXPECT_EQ(Appels(), (Journal{"IndiqueBoutons(2, 504)", "IndiqueBoutons(0, 504)"}));
    // with no drawing height, or no slot in use, a press does nothing
    affichage->SetMarge(0, 6, 100, 100, 2);
    Harnais::Presse(frame, CPoint(x5, y));
    Harnais::Relache(frame, CPoint(x5, y));
    affichage->SetMarge(0, 6, 3, 5, 2);
    Slots(0);
    Harnais::Presse(frame, CPoint(x5, y));
    Harnais::Relache(frame, CPoint(x5, y));
    EXPECT_TRUE(Appels().empty());
    EXPECT_EQ(derriere->presses, 3);
}

TEST_F(Courbe, FactoryAndShowing)
{
    EXPECT_EQ(affichage->getViewSize(), CRect(kX, kY, kX + 200, kY + 120));
    EXPECT_TRUE(affichage->getTransparency());
    EXPECT_EQ(affichage->GetTagVST(), kTag);
    // the record's curve and row counts, in the constructor's places
    const float un[] = {1.0f};
    affichage->MiseAJourCourbe(kCourbes - 1, un, 1);
    EXPECT_EQ(Valeurs(kCourbes - 1)[0], 1.0f);
    affichage->MiseAJourTrigg(kRangees - 1, un, 1);
    EXPECT_EQ(Trigg(kRangees - 1)[0], 1.0f);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_EQ(affichage->getParentView(), nullptr);
    registre->AddRemoveComposant(kTag, 1);
    EXPECT_EQ(affichage->getParentView(), frame);
    // in a container, which showing and hiding use
    auto* conteneur = new CViewContainer(CRect(300, 200, 600, 400));
    frame->addView(conteneur);
    CAffichageCourbe* dedans = registre->InitAffichageCourbe(5, 5, kTag + 1, 0, &ecouteur, conteneur);
    ASSERT_NE(dedans, nullptr);
    registre->AddRemoveComposant(kTag + 1, 0);
    EXPECT_EQ(dedans->getParentView(), nullptr);
    registre->AddRemoveComposant(kTag + 1, 1);
    EXPECT_EQ(dedans->getParentView(), conteneur);
    EXPECT_EQ(registre->InitAffichageCourbe(0, 0, kTag, 1, &ecouteur, nullptr), nullptr);
    // a copy owns its arrays
    std::unique_ptr<CView, void (*)(CView*)> copie(affichage->newCopy(), [](CView* v) { v->forget(); });
    static_cast<CAffichageCourbe*>(copie.get())->MiseAJourCourbe(0, un, 1);
    EXPECT_EQ(Valeurs(0)[0], 0.0f);
}

// Values from outside that no drawing can use: a huge slot, NaN and infinite gates, values and zoom
// positions draw no bar from them and overflow nothing.
TEST_F(Courbe, OutsideValuesDrawSafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    Slots(4, {{0, 1.0f}, {1, 1.0f}, {2, 1.0f}, {3, 1.0f}});
    const float valeurs[] = {nan, inf, -inf, 0.4f};
    affichage->MiseAJourCourbe(0, valeurs, 4);
    affichage->SetTemps(0, nan);
    affichage->MiseAJourTimeSlotCourant(std::numeric_limits<int>::max());
    Dessine();
    // slot 3 (from 138) at 0.4 keeps its bar row; its gate is none, so the whole slot is greyed
    const CColor c = Pixel(kL + 150, kT + 68);
    EXPECT_FALSE(Fond(kL + 150, kT + 68));
    EXPECT_LT(c.red, 120);
    EXPECT_TRUE(Fond(kL + 100, kT + 68)); // nothing drawn leftward out of slot 3
    // slot 0's NaN value draws no bar anywhere in its slot
    for (int yy = kT; yy < kT + kH; ++yy)
        EXPECT_FALSE(Meme(Pixel(kL + 20, yy), A::kCouleurs[0])) << yy;
    affichage->SetTemps(0, inf);
    affichage->SelectZoomOctave(2, nan);
    auto zoom = Bande(200, 240, 1, 100); // the widget does not own its images
    affichage->setImageBouton(1, zoom);
    Dessine();
    affichage->SelectEdit(0);
    Harnais::Presse(frame, CPoint(kL + 20, kT + 40));
    Harnais::Relache(frame, CPoint(kL + 20, kT + 40));
    EXPECT_GE(Valeurs(0)[0], 0.0f);
    EXPECT_LE(Valeurs(0)[0], 1.0f);
}
