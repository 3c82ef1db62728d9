// The dual knob: clicks on the ring at the four quarters (and reversed) as proxy calls, the radii that
// pick the element or let the press fall through, the default chords, the fine drag, the wheel per
// element, updates per tag as drawn frames, the drawing order and the factory's double registration.
#include "gui/BoutonRotatifDouble.h"
#include "FixtureWidgets.h"

#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kExterieur = 20, kInterieur = 21;
constexpr uint8_t kBleuInterieur = 100;
constexpr float kFin = 20.0f;
const CPoint kCentre(140, 140);
using Journal = std::vector<std::string>;

class BoutonRotatifDoubleTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        anneau = Bande(80, 80, 4);
        bouton = Bande(40, 40, 5, kBleuInterieur);
        // 0: plain; 1: reversed
        registre->doubles.emplace_back(anneau, bouton, 4, 5, false, -1, -1, 20, -1, -1, 0, 0, kFin);
        registre->doubles.emplace_back(anneau, bouton, 4, 5, false, -1, -1, 20, -1, -1, 0, 1, kFin);
        derriere = new Derriere;
        frame->addView(derriere);
        Ouvre();
    }
    CBoutonRotatifDouble* Cree(int type)
    {
        auto* d = registre->InitBoutonRotatifDouble(100, 100, kExterieur, kInterieur, type, 0, 0, &ecouteur,
                                                    nullptr);
        plugin.Appels();
        return d;
    }
    void Clic(CPoint ou, MouseButton b = MouseButton::Left, Modifiers m = {})
    {
        Harnais::Presse(frame, ou, b, m);
        Harnais::Relache(frame, ou, b, m);
    }
    // The calls, without the button states handed over.
    Journal Envois()
    {
        Journal r;
        for (const std::string& a : plugin.Appels())
            if (a.rfind("IndiqueBoutons", 0) != 0 && a.rfind("RetourneModeDualKnob", 0) != 0) r.push_back(a);
        return r;
    }
    SharedPointer<CBitmap> anneau, bouton;
    Derriere* derriere = nullptr;
};

TEST_F(BoutonRotatifDoubleTest, ClicksOnTheRingAndTheRadii)
{
    struct Cas
    {
        int type;
        CPoint decalage;
        Journal envois;
        bool prise;
    };
    const Cas cas[] = {
        {0, {-30, 0}, {"setParameterAutomated(20, 0.25)"}, true}, // 9 o'clock
        {0, {30, 0}, {"setParameterAutomated(20, 0.75)"}, true},  // 3 o'clock
        {0, {0, 30}, {"setParameterAutomated(20, 0)"}, true},     // bottom
        {0, {0, -30}, {"setParameterAutomated(20, 0.5)"}, true},  // top
        {1, {-30, 0}, {"setParameterAutomated(20, 0.75)"}, true},
        {1, {30, 0}, {"setParameterAutomated(20, 0.25)"}, true},
        {0, {0, 0}, {}, true}, // the inner knob: nothing
        {0, {19, 0}, {}, true},
        {0, {20, 0}, {"setParameterAutomated(20, 0.75)"}, true},      // the inner radius is the ring's
        {0, {-40, 0}, {"setParameterAutomated(20, 0.25)"}, true},     // the outer radius is still taken
        {0, {28, 29}, {"setParameterAutomated(20, 0.877792)"}, true}, // 40.3 truncates to 40
        {0, {29, 29}, {}, false},                                     // 41: outside
    };
    for (const Cas& c : cas)
    {
        auto* d = Cree(c.type);
        derriere->presses = 0;
        Clic(kCentre + c.decalage);
        EXPECT_EQ(Envois(), c.envois) << c.type << " " << c.decalage.x << "," << c.decalage.y;
        EXPECT_EQ(derriere->presses, c.prise ? 0 : 1);
        EXPECT_EQ(ecouteur.journal, c.prise ? (Journal{"debut", "fin"}) : Journal{});
        ecouteur.journal.clear();
        registre->removeParameterListener(kExterieur, d);
        registre->removeParameterListener(kInterieur, d);
        frame->removeView(d);
    }
}

TEST_F(BoutonRotatifDoubleTest, DefaultChordsAndTheFineDrag)
{
    auto* d = Cree(0);
    registre->MiseAjourComposantGraphique(kExterieur, 0.6f);
    registre->MiseAjourComposantGraphique(kInterieur, 0.5f);
    // left + Command on the ring: the default, and no click at the release
    Clic(kCentre + CPoint(-30, 0), MouseButton::Left, Modifiers(ModifierKey::Control));
    EXPECT_EQ(Envois(), (Journal{"GetValeurDefaut(20)", "setParameterAutomated(20, 0.25)"}));
    EXPECT_FLOAT_EQ(d->ValeurExterieure(), 0.25f);
    // right + Command (Ctrl+Alt gives Command + Control key) stores at the press and at each step
    Harnais::Presse(frame, kCentre, MouseButton::Right, Deux(ModifierKey::Control, ModifierKey::Alt));
    Harnais::Deplace(frame, kCentre - CPoint(0, 100), MouseButton::Right,
                     Deux(ModifierKey::Control, ModifierKey::Alt));
    Harnais::Relache(frame, kCentre - CPoint(0, 100), MouseButton::Right,
                     Deux(ModifierKey::Control, ModifierKey::Alt));
    EXPECT_EQ(Envois(), (Journal{"SetValeurDefaut(21, 0.5)", "setParameterAutomated(21, 0.525)",
                                 "SetValeurDefaut(21, 0.525)"}));
    // a right drag on the inner knob: 4000 px for the range; a left drag 200 px; the ring 150 px
    Harnais::Presse(frame, kCentre, MouseButton::Right);
    Harnais::Deplace(frame, kCentre + CPoint(50, -50), MouseButton::Right);
    Harnais::Relache(frame, kCentre + CPoint(50, -50), MouseButton::Right);
    EXPECT_NEAR(d->ValeurInterieure(), 0.55f, 1e-5);
    Harnais::Presse(frame, kCentre);
    Harnais::Deplace(frame, kCentre + CPoint(0, -20));
    Harnais::Relache(frame, kCentre + CPoint(0, -20));
    EXPECT_NEAR(d->ValeurInterieure(), 0.65f, 1e-5);
    Harnais::Presse(frame, kCentre + CPoint(30, 0));
    Harnais::Deplace(frame, kCentre + CPoint(30, -15));
    Harnais::Relache(frame, kCentre + CPoint(30, -15)); // moved: no click
    EXPECT_NEAR(d->ValeurExterieure(), 0.35f, 1e-5);
    // left of the centre the ring turns the other way
    Harnais::Presse(frame, kCentre + CPoint(-30, 0));
    Harnais::Deplace(frame, kCentre + CPoint(-30, -15));
    Harnais::Relache(frame, kCentre + CPoint(-30, -15));
    EXPECT_NEAR(d->ValeurExterieure(), 0.25f, 1e-5);
    // with the plug-in's dual-knob mode on, both sides turn it the same way
    plugin.modeDual = 1;
    Harnais::Presse(frame, kCentre + CPoint(-30, 0));
    Harnais::Deplace(frame, kCentre + CPoint(-30, -15));
    Harnais::Relache(frame, kCentre + CPoint(-30, -15));
    EXPECT_NEAR(d->ValeurExterieure(), 0.35f, 1e-5);
    EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "debut"), 7);
    EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "fin"), 7);
}

TEST_F(BoutonRotatifDoubleTest, WheelPerElement)
{
    auto* d = Cree(0);
    plugin.increment = 0.1f;
    registre->MiseAjourComposantGraphique(kExterieur, 0.5f);
    registre->MiseAjourComposantGraphique(kInterieur, 0.5f);
    d->onWheel(kCentre, kMouseWheelAxisY, 1.0f, CButtonState(kShift));
    EXPECT_FLOAT_EQ(d->ValeurInterieure(), 0.505f);
    d->onWheel(kCentre + CPoint(30, 0), kMouseWheelAxisY, 1.0f, CButtonState(kShift));
    EXPECT_FLOAT_EQ(d->ValeurExterieure(), 0.6f);
    d->onWheel(kCentre + CPoint(100, 0), kMouseWheelAxisY, -1.0f, CButtonState());
    EXPECT_FLOAT_EQ(d->ValeurExterieure(), 0.5f); // beyond the outer radius, still the ring
    EXPECT_EQ(Envois(), (Journal{"setParameterAutomated(21, 0.505)", "setParameterAutomated(20, 0.6)",
                                 "setParameterAutomated(20, 0.5)"}));
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin", "debut", "fin", "debut", "fin"}));
}

TEST_F(BoutonRotatifDoubleTest, UpdatesPerTagAsDrawnFramesAndTheOrder)
{
    auto* d = Cree(0);
    struct Cas
    {
        int tag;
        float valeur;
        int frameAnneau;
        int frameBouton;
    };
    const Cas cas[] = {
        {kExterieur, 0.6f, 2, 0}, {kInterieur, 0.6f, 2, 2},          {kExterieur, 1.0f, 3, 2},
        {kInterieur, 1.0f, 3, 4}, {kExterieur, std::nanf(""), 0, 4}, {kInterieur, -2.0f, 0, 0},
    };
    for (const Cas& c : cas)
    {
        registre->MiseAjourComposantGraphique(c.tag, c.valeur);
        auto image = Harnais::Dessine(frame);
        EXPECT_EQ(BandesNumerotees::Frame(image, 102, 102), c.frameAnneau) << c.tag << " " << c.valeur;
        EXPECT_EQ(BandesNumerotees::Frame(image, 140, 140), c.frameBouton);
        EXPECT_EQ(Harnais::Pixel(image, 140, 140).blue, kBleuInterieur);
    }
    // the same value again invalidates nothing
    Harnais::Avance(100);
    Harnais::RectanglesInvalides(frame);
    registre->MiseAjourComposantGraphique(kInterieur, 0.0f);
    Harnais::Avance(100);
    EXPECT_TRUE(Harnais::RectanglesInvalides(frame).empty());
    d->ForceDrawExtAfter(1);
    d->invalid();
    EXPECT_EQ(Harnais::Pixel(Harnais::Dessine(frame), 140, 140).blue, 0); // the ring over the knob
    d->ForceDrawExtAfter(2);
    d->invalid();
    EXPECT_EQ(BandesNumerotees::Frame(Harnais::Dessine(frame), 102, 102), BandesNumerotees::kAucune);
    EXPECT_TRUE(ecouteur.journal.empty());
}

TEST_F(BoutonRotatifDoubleTest, FactoryRegistersBothTagsAndHitZones)
{
    auto* conteneur = new CViewContainer(CRect(300, 200, 500, 400));
    frame->addView(conteneur);
    auto* d =
        registre->InitBoutonRotatifDouble(10, 10, kExterieur, kInterieur, 0, 20, 30, &ecouteur, conteneur);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getViewSize(), CRect(10, 10, 90, 90));
    registre->MiseAjourComposantGraphique(kExterieur, 0.3f);
    registre->MiseAjourComposantGraphique(kInterieur, 0.7f);
    EXPECT_FLOAT_EQ(d->ValeurExterieure(), 0.3f);
    EXPECT_FLOAT_EQ(d->ValeurInterieure(), 0.7f);
    // the frame zone (30, 40, 110, 120) centred on (70, 80): inner 20 around it, outer 40
    EXPECT_EQ(d->GetIndexVST(70, 80), kInterieur);
    EXPECT_EQ(d->GetIndexVST(50, 80), kInterieur);
    EXPECT_EQ(d->GetIndexVST(49, 80), kExterieur);
    EXPECT_EQ(d->GetIndexVST(30, 40), kExterieur);
    EXPECT_EQ(d->GetIndexVST(29, 40), -1);
    registre->AddRemoveComposant(kExterieur, 0);
    EXPECT_EQ(d->GetIndexVST(70, 80), -1);
    registre->AddRemoveComposant(kExterieur, 1);
    EXPECT_TRUE(conteneur->isChild(d));
    auto* copie = static_cast<CBoutonRotatifDouble*>(d->newCopy());
    EXPECT_FLOAT_EQ(copie->ValeurInterieure(), 0.7f);
    copie->forget();
    EXPECT_EQ(registre->InitBoutonRotatifDouble(0, 0, 1, 2, 2, 0, 0, &ecouteur, nullptr), nullptr);
}
} // namespace
