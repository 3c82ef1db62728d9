// The position pad: drags sent as parameter pairs (each step applying the event before it), picking and
// cycling, the Command-click reset, the rubber band with its focus and keys, the lock mode's fine drag,
// the slots, trajectories (recording, sending, clearing, copy and paste, origins following a drag), the
// drawing of frames and places, copies and the factory.
#include "gui/Composant2D.h"
#include "FixtureWidgets.h"

#include <functional>
#include <map>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
using Journal = std::vector<std::string>;
constexpr int kTag = 40;
constexpr int kL = 100, kT = 100; // the pad's top-left in the frame
constexpr int kW = 200, kH = 100; // its background
constexpr int kCote = 20;         // element pictures 20 x 20: travel 180 x 80
constexpr float kCourseX = kW - kCote, kCourseY = kH - kCote;
constexpr uint8_t kBleuFond = 50, kBleuImage = 100, kBleuImage1 = 150, kBleuImage3 = 200;

// A plug-in that keeps every parameter written and every list sent.
struct PluginPad : FonctionsEnregistrees
{
    std::map<int, float> valeurs;
    std::map<int, std::vector<float>> listes;
    float getParameter(int index) override
    {
        FonctionsEnregistrees::getParameter(index);
        auto v = valeurs.find(index);
        return v == valeurs.end() ? 0.5f : v->second;
    }
    void setParameterAutomated(int index, float valeur) override
    {
        FonctionsEnregistrees::setParameterAutomated(index, valeur);
        valeurs[index] = valeur;
    }
    void SetMatriceFloat(int index, float* points, int nombre) override
    {
        appels.push_back("SetMatriceFloat(" + std::to_string(index) + ", " + std::to_string(nombre) + ")");
        listes[index].assign(points, points + nombre);
    }
    Journal Appels()
    {
        Journal r;
        for (const std::string& a : appels)
            if (a.rfind("getParameter", 0) != 0) r.push_back(a);
        appels.clear();
        return r;
    }
};

class Composant2DTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        registre->setInterfaceEffetVst(&proxyPad);
        fond = Bande(kW, kH, 1, kBleuFond);
        image = Bande(kCote, kCote, 31, kBleuImage);
        image1 = Bande(kCote, kCote, 31, kBleuImage1);
        image3 = Bande(kCote, kCote, 31, kBleuImage3);
        registre->pads.emplace_back(fond, nullptr, 4, false);
        registre->pads.emplace_back(fond, nullptr, 19, false);
        Ouvre();
    }
    // A pad of capacity 4 at (kL, kT) with `n` elements; element i on parameters 2i (x) and 2i + 1 (y).
    CComposant2D* Pad(int n, int type = 0)
    {
        auto* p = registre->InitComposant2D(kL, kT, kTag, type, &ecouteur, nullptr);
        for (int i = 0; i < n; ++i)
            p->AddElement(image1, image, 2 * i, 2 * i + 1, -1, 31, 0, 0, 0, 1, CComposant2D::kModePad);
        return p;
    }
    void Place(int i, float x, float y)
    {
        pluginPad.valeurs[2 * i] = x;
        pluginPad.valeurs[2 * i + 1] = y;
    }
    // Where element i's centre lies in the frame for the values (x, y).
    static CPoint Centre(float x, float y)
    {
        return CPoint(kL + kCote / 2 + x * kCourseX, kT + kCote / 2 + (1 - y) * kCourseY);
    }
    // The hit rectangles follow the places of the latest draw.
    void Dessine(CComposant2D* p)
    {
        p->invalid();
        Harnais::Dessine(frame);
    }
    float X(int i) { return pluginPad.valeurs[2 * i]; }
    float Y(int i) { return pluginPad.valeurs[2 * i + 1]; }
    CColor Couleur(CPoint p)
    {
        return Harnais::Pixel(Harnais::Dessine(frame), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Clic(CPoint p, MouseButton b = MouseButton::Left, Modifiers m = {})
    {
        Harnais::Presse(frame, p, b, m);
        Harnais::Relache(frame, p, b, m);
    }
    // A press, moves through the points and the release at the last one.
    void Trace(const std::vector<CPoint>& points, MouseButton b = MouseButton::Left)
    {
        Harnais::Presse(frame, points.front(), b);
        for (const CPoint& p : points)
            Harnais::Deplace(frame, p, b);
        Harnais::Relache(frame, points.back(), b);
    }

    PluginPad pluginPad;
    CInterfaceEffetVst proxyPad{&pluginPad};
    SharedPointer<CBitmap> fond, image, image1, image3;
};

TEST_F(Composant2DTest, EachDragStepSendsThePositionOfTheEventBefore)
{
    auto* p = Pad(1);
    Place(0, 0.5f, 0.5f);
    const CPoint a = Centre(0.5f, 0.5f);
    Harnais::Presse(frame, a);
    // the press runs one step at its own place: the element stays
    EXPECT_EQ(pluginPad.Appels(), (Journal{"IndiqueBoutons(2, 40)", "setParameterAutomated(0, 0.5)",
                                           "setParameterAutomated(1, 0.5)"}));
    Harnais::Deplace(frame, a + CPoint(18, -8)); // the step applies the press point again: nothing moves
    EXPECT_EQ(pluginPad.Appels(), Journal{});
    Harnais::Deplace(frame, a + CPoint(36, -16)); // applies (18, -8): +0.1 right, +0.1 up
    EXPECT_NEAR(X(0), 0.6f, 1e-6f);
    EXPECT_NEAR(Y(0), 0.6f, 1e-6f);
    Harnais::Deplace(frame, a + CPoint(400, 400)); // applies (36, -16)
    EXPECT_NEAR(X(0), 0.7f, 1e-6f);
    Harnais::Deplace(frame, a + CPoint(400, 400)); // past the lower right: held at the edges
    EXPECT_FLOAT_EQ(X(0), 1.0f);
    EXPECT_FLOAT_EQ(Y(0), 0.0f);
    pluginPad.Appels();
    Harnais::Relache(frame, a); // the release applies nothing
    EXPECT_EQ(pluginPad.Appels(), Journal{"IndiqueBoutons(0, 40)"});
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
    EXPECT_EQ(p->NbrSelectionnes(), 0);
    // a move without a button does nothing
    Harnais::Deplace(frame, a, MouseButton::None);
    EXPECT_EQ(pluginPad.Appels(), Journal{});
}

TEST_F(Composant2DTest, ClicksCycleThroughOverlappingElementsAndCommandClickCentres)
{
    auto* p = Pad(3, 1);
    for (int i = 0; i < 3; ++i)
        Place(i, 0.2f, 0.2f);
    Dessine(p);
    const int attendus[] = {1, 2, 0, 1};
    for (int attendu : attendus)
    {
        Clic(Centre(0.2f, 0.2f));
        const Journal appels = pluginPad.Appels();
        ASSERT_GE(appels.size(), 2u);
        EXPECT_EQ(appels[1], "setParameterAutomated(" + std::to_string(2 * attendu) + ", 0.2)");
    }
    // element 2 hidden, element 3 not enabled for clicks: Command+click centres elements 0 and 1 only
    p->ActifElement(4, 5, 0);
    p->AddElement(image1, image, 6, 7, -1, 1, 0, 0, 0, 0, CComposant2D::kModePad);
    ecouteur.journal.clear();
    Clic(Centre(0.9f, 0.9f), MouseButton::Left, Modifiers(ModifierKey::Control));
    EXPECT_EQ(pluginPad.Appels(), (Journal{"IndiqueBoutons(34, 40)", "setParameterAutomated(0, 0.5)",
                                           "setParameterAutomated(1, 0.5)", "setParameterAutomated(2, 0.5)",
                                           "setParameterAutomated(3, 0.5)", "IndiqueBoutons(0, 40)"}));
    EXPECT_EQ(ecouteur.journal, Journal{}); // no gesture opened
    EXPECT_EQ(p->NbrSelectionnes(), 0);
    // Ctrl+Alt is the MIDI-learn chord (Command + Control key): reported, nothing reset
    Place(0, 0.2f, 0.2f);
    Clic(Centre(0.9f, 0.9f), MouseButton::Left, Deux(ModifierKey::Control, ModifierKey::Alt));
    EXPECT_EQ(pluginPad.Appels(), (Journal{"IndiqueBoutons(162, 40)", "IndiqueBoutons(0, 40)"}));
    EXPECT_FLOAT_EQ(X(0), 0.2f);
}

TEST_F(Composant2DTest, SlotsBeyondTheCapacityOverwriteTheLast)
{
    auto* p = Pad(3); // capacity 4: three counted
    EXPECT_EQ(p->NbrElements(), 3);
    Place(0, 0.0f, 0.0f);
    Place(1, 0.0f, 0.0f);
    Place(2, 0.0f, 0.0f);
    pluginPad.valeurs[20] = pluginPad.valeurs[21] = 1.0f;
    p->AddElement(image1, image, 20, 21, -1, 1, 0, 0, 0, 1, CComposant2D::kModePad);
    EXPECT_EQ(p->NbrElements(), 3); // landed in slot 3, the last, uncounted
    p->invalid();
    EXPECT_EQ(Couleur(Centre(1.0f, 1.0f)).blue, kBleuFond); // slot 3 is not drawn
    EXPECT_EQ(Couleur(Centre(0.0f, 0.0f)).blue, kBleuImage);
    // out-of-range indices are ignored
    p->ChangementImageSource(7, 1);
    p->ChangementImageSource(-1, 1);
    p->SetTrajectoire(9, nullptr, nullptr, 4);
    p->SetTrajectoireInit(-2, 0, 0);
    p->EnregistrerTrajectoire(CPoint(0, 0), 5);
    EXPECT_EQ(p->NbrPoints(9), 0);
}

TEST_F(Composant2DTest, RubberBandSelectsMovesTogetherAndTakesTheKeys)
{
    auto* p = Pad(3);
    p->SetDrawNumber(0, 1); // element 0 cannot be selected by the band
    Place(0, 0.2f, 0.5f);
    Place(1, 0.3f, 0.5f);
    Place(2, 0.9f, 0.5f);
    Dessine(p);
    // towards the upper left: nothing
    Trace({Centre(0.5f, 0.1f), Centre(0.1f, 0.9f), Centre(0.0f, 1.0f)});
    EXPECT_EQ(p->NbrSelectionnes(), 0);
    auto* focus = new CView(CRect(0, 0, 10, 10));
    focus->setWantsFocus(true);
    frame->addView(focus);
    frame->setFocusView(focus);
    ASSERT_EQ(frame->getFocusView(), focus);
    // towards the lower right: elements 1 (0 excluded by the numbering) and not 2
    Trace({Centre(0.1f, 0.9f), Centre(0.5f, 0.1f), Centre(0.5f, 0.1f)});
    EXPECT_EQ(p->NbrSelectionnes(), 1);
    EXPECT_EQ(p->IsElementSelected(1), 0);
    EXPECT_EQ(frame->getFocusView(), p);
    // keys need trajectories on
    EXPECT_FALSE(Harnais::Touche(frame, VirtualKey::Left));
    p->SetTrajectOn(1);
    pluginPad.Appels();
    ecouteur.journal.clear();
    EXPECT_TRUE(Harnais::Touche(frame, VirtualKey::Left));
    EXPECT_TRUE(Harnais::Touche(frame, VirtualKey::Up));
    EXPECT_NEAR(X(1), 0.3f - 1.0f / kW, 1e-6f);
    EXPECT_NEAR(Y(1), 0.5f + 1.0f / kH, 1e-6f);
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin", "debut", "fin"}));
    EXPECT_FALSE(Harnais::Touche(frame, VirtualKey::None, 'x', Modifiers(ModifierKey::Control)));
    Place(1, 0.0f, 0.5f);
    Harnais::Touche(frame, VirtualKey::Left); // at 0: 0 sent again
    EXPECT_EQ(pluginPad.Appels().back(), "setParameterAutomated(2, 0)");
    // a press anywhere moves the selection; the release gives the focus back and clears the selection
    Place(1, 0.5f, 0.5f);
    Harnais::Presse(frame, CPoint(kL + 50, kT + 50));
    Harnais::Deplace(frame, CPoint(kL + 68, kT + 50));
    Harnais::Deplace(frame, CPoint(kL + 86, kT + 50));
    Harnais::Relache(frame, CPoint(kL + 86, kT + 50));
    EXPECT_NEAR(X(1), 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(X(2), 0.9f);
    EXPECT_EQ(p->NbrSelectionnes(), 0);
    EXPECT_EQ(frame->getFocusView(), focus);
    EXPECT_FALSE(Harnais::Touche(frame, VirtualKey::Left));
}

TEST_F(Composant2DTest, LockModeRightDragRunsAtAQuarterAndSurvivesTheRelease)
{
    auto* p = Pad(1);
    p->SetLockMouse(1);
    Place(0, 0.5f, 0.5f);
    const CPoint a = Centre(0.5f, 0.5f);
    Harnais::Presse(frame, a, MouseButton::Right);
    EXPECT_EQ(p->getMouseableArea(), CRect(0, 0, kL + 3 * kW, kT + 3 * kH));
    Harnais::Deplace(frame, a + CPoint(72, 0), MouseButton::Right);
    Harnais::Deplace(frame, a + CPoint(72, 0), MouseButton::Right);
    EXPECT_NEAR(X(0), 0.6f, 1e-6f); // 72 px over four travels of 180
    Harnais::Relache(frame, a + CPoint(72, 0), MouseButton::Right);
    EXPECT_EQ(p->NbrSelectionnes(), 1);
    EXPECT_EQ(ecouteur.journal, Journal{"debut"}); // the gesture goes on
    // a press far outside the pad but inside the area grabs it again, with no second begin
    Harnais::Presse(frame, CPoint(kL + 2 * kW, kT), MouseButton::Right);
    Harnais::Relache(frame, CPoint(kL + 2 * kW, kT), MouseButton::Right);
    EXPECT_EQ(ecouteur.journal, Journal{"debut"});
    // a left press ends the fine mode: its release ends the gesture
    Clic(a);
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
    EXPECT_EQ(p->getMouseableArea(), CRect(kL, kT, kL + kW, kT + kH));
    EXPECT_EQ(p->NbrSelectionnes(), 0);
}

TEST_F(Composant2DTest, RightDragsRecordTrajectoriesSentAtTheRelease)
{
    auto* p = Pad(1);
    p->SetTailleTraject(128);
    p->SetTrajectOn(1);
    Place(0, 0.2f, 0.5f);
    Dessine(p);
    struct Cas
    {
        float longueur; // of a straight drag to the right, in x units
        int maxPoints;
    };
    const Cas cas[] = {{0.02f, 0}, {0.5f, 16}};
    for (const Cas& c : cas)
    {
        std::vector<CPoint> points;
        for (int k = 0; k <= 50; ++k)
            points.push_back(Centre(0.2f + c.longueur * k / 50, 0.5f));
        pluginPad.Appels();
        Trace(points, MouseButton::Right);
        EXPECT_FLOAT_EQ(X(0), 0.2f) << "the element stays at its origin while recording";
        const int n = p->NbrPoints(0);
        EXPECT_LE(n, c.maxPoints);
        EXPECT_GE(n, c.maxPoints * 3 / 4);
        float precedent = 0;
        for (int j = 0; j < n; ++j)
        {
            EXPECT_GT(p->ListeX(0)[j] - precedent, 0.03f);
            precedent = p->ListeX(0)[j];
        }
        const std::string compte = std::to_string(n);
        EXPECT_EQ(pluginPad.Appels(),
                  (Journal{"IndiqueBoutons(8, 40)", "SetMatriceFloat(0, " + compte + ")",
                           "SetMatriceFloat(1, " + compte + ")", "IndiqueBoutons(0, 40)"}));
    }
    // a long recording fills 127 points
    std::vector<CPoint> aller{Centre(0.2f, 0.5f)};
    for (int k = 0; k < 400; ++k)
        aller.push_back(Centre(k % 2 ? 0.0f : 1.0f, (k % 20) / 20.0f));
    Trace(aller, MouseButton::Right);
    EXPECT_EQ(p->NbrPoints(0), 127);
    EXPECT_EQ(pluginPad.listes[0].size(), 127u);
    // a plain drag moves the origin: the lists stay, the drawn path moves with the element
    const float dix[] = {0.1f};
    p->SetTrajectoire(0, dix, dix, 1);
    p->SetDrawTrajectOn(1);
    pluginPad.Appels();
    Trace({Centre(0.2f, 0.5f), Centre(0.3f, 0.5f), Centre(0.4f, 0.5f), Centre(0.4f, 0.5f)});
    EXPECT_NEAR(X(0), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(p->ListeX(0)[0], 0.1f);
    for (const std::string& a : pluginPad.Appels())
        EXPECT_EQ(a.rfind("SetMatrice", 0), std::string::npos) << a;
    p->invalid();
    auto dessin = Harnais::Dessine(frame);
    const CPoint point = Centre(0.5f, 0.6f);
    int blancs = 0; // the point's pixel, wherever the rounding puts it
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            blancs += Harnais::Pixel(dessin, static_cast<int>(point.x) + dx,
                                     static_cast<int>(point.y) + dy) == kWhiteCColor;
    EXPECT_GE(blancs, 1);
}

TEST_F(Composant2DTest, DoubleClickClearsTheLastSelectionAndKeysCopyAndPaste)
{
    auto* p = Pad(2);
    p->SetTailleTraject(128);
    p->SetTrajectOn(1);
    const float x[] = {0.1f, 0.2f, 0.3f}, y[] = {0.0f, 0.1f, 0.2f};
    p->SetTrajectoire(0, x, y, 3);
    const std::vector<float> longue(200, 0.0f);
    p->SetTrajectoire(1, longue.data(), longue.data(), 200); // more than the list holds: 128
    EXPECT_EQ(p->NbrPoints(1), 128);
    p->SetTrajectoire(1, x, y, 2);
    Place(0, 0.1f, 0.5f);
    Place(1, 0.2f, 0.5f);
    Dessine(p);
    // select both with the band and drag them together
    Trace({CPoint(kL + 1, kT + 1), CPoint(kL + kW - 1, kT + kH - 1), CPoint(kL + kW - 1, kT + kH - 1)});
    ASSERT_EQ(p->NbrSelectionnes(), 2);
    // copy from element 0, paste on both
    EXPECT_FALSE(Harnais::Touche(frame, VirtualKey::None, 'c', Modifiers(ModifierKey::Control)));
    pluginPad.Appels();
    EXPECT_FALSE(Harnais::Touche(frame, VirtualKey::None, 'V', Modifiers(ModifierKey::Control)));
    EXPECT_EQ(pluginPad.Appels(), (Journal{"SetMatriceFloat(0, 3)", "SetMatriceFloat(1, 3)",
                                           "SetMatriceFloat(2, 3)", "SetMatriceFloat(3, 3)"}));
    EXPECT_EQ(p->NbrPoints(1), 3);
    Trace({Centre(0.5f, 0.5f), Centre(0.6f, 0.5f)});
    pluginPad.Appels();
    CPoint c = Centre(0.5f, 0.5f);
    p->onMouseDown(c, CButtonState(kLButton | kDoubleClick));
    p->onMouseUp(c, CButtonState());
    EXPECT_EQ(pluginPad.Appels(),
              (Journal{"IndiqueBoutons(1026, 40)", "SetMatriceFloat(0, 0)", "SetMatriceFloat(1, 0)",
                       "SetMatriceFloat(2, 0)", "SetMatriceFloat(3, 0)", "IndiqueBoutons(0, 40)"}));
    EXPECT_EQ(p->NbrPoints(0) + p->NbrPoints(1), 0);
    // copying from an element without points empties the clipboard: the paste does nothing
    Trace({CPoint(kL + 1, kT + 1), CPoint(kL + kW - 1, kT + kH - 1), CPoint(kL + kW - 1, kT + kH - 1)});
    Harnais::Touche(frame, VirtualKey::None, 'c', Modifiers(ModifierKey::Control));
    pluginPad.Appels();
    Harnais::Touche(frame, VirtualKey::None, 'v', Modifiers(ModifierKey::Control));
    EXPECT_EQ(pluginPad.Appels(), Journal{});
}

TEST_F(Composant2DTest, DrawsTheFrameAndPlaceOfEachElement)
{
    struct Cas
    {
        const char* nom;
        float x, y, frame;
        int inverse, mode;
        CPoint centre; // in the frame
        int attendue;
    };
    const Cas cas[] = {
        {"middle frame", 0.5f, 0.5f, 0.5f, 0, CComposant2D::kModePad, Centre(0.5f, 0.5f), 15},
        {"inverted middle", 0.5f, 0.5f, 0.5f, 1, CComposant2D::kModePad, Centre(0.5f, 0.5f), 15},
        {"last frame", 0.5f, 0.5f, 1.0f, 0, CComposant2D::kModePad, Centre(0.5f, 0.5f), 30},
        {"inverted last", 0.5f, 0.5f, 1.0f, 1, CComposant2D::kModePad, Centre(0.5f, 0.5f), 0},
        {"top", 0.0f, 1.0f, 0.0f, 0, CComposant2D::kModePad, CPoint(kL + 10, kT + 10), 0},
        {"right half at 0", 0.0f, 0.0f, 0.0f, 0, CComposant2D::kModeDroite, CPoint(kL + kW / 2, kT + kH - 20),
         0},
    };
    for (const Cas& c : cas)
    {
        auto* p = registre->InitComposant2D(kL, kT, kTag, 0, &ecouteur, nullptr);
        p->AddElement(image1, image, 0, 1, 2, 31, c.inverse, 0, 0, 1, c.mode);
        Place(0, c.x, c.y);
        pluginPad.valeurs[2] = c.frame;
        p->invalid();
        const CColor couleur = Couleur(c.centre + CPoint(1, 1));
        EXPECT_EQ(couleur.blue, kBleuImage) << c.nom;
        EXPECT_EQ(couleur.red, c.attendue) << c.nom;
        frame->removeView(p);
        registre->removeParameterListener(kTag, p);
    }
}

TEST_F(Composant2DTest, PicturesFollowTheSourceAndSelectionAndSafeValues)
{
    auto* p = Pad(2);
    p->AddImage3(0, image3);
    Place(0, 0.2f, 0.5f);
    Place(1, 0.8f, 0.5f);
    p->invalid();
    EXPECT_EQ(Couleur(Centre(0.2f, 0.5f)).blue, kBleuImage);
    p->ChangementImageSource(1, 1);
    EXPECT_EQ(Couleur(Centre(0.8f, 0.5f)).blue, kBleuImage1);
    Trace({CPoint(kL + 1, kT + 1), CPoint(kL + kW - 1, kT + kH - 1), CPoint(kL + kW - 1, kT + kH - 1)});
    EXPECT_EQ(Couleur(Centre(0.2f, 0.5f)).blue, kBleuImage3); // selected
    // NaN and infinities from the plug-in place the element at the edges
    pluginPad.valeurs[0] = std::nanf("");
    pluginPad.valeurs[1] = INFINITY;
    p->invalid();
    EXPECT_EQ(Couleur(Centre(0.0f, 1.0f)).blue, kBleuImage3);
    // a copy owns its trajectories
    p->SetTailleTraject(8);
    const float x[] = {0.1f};
    p->SetTrajectoire(0, x, x, 1);
    auto* copie = static_cast<CComposant2D*>(p->newCopy());
    p->SetTrajectoire(0, x, x, 0);
    EXPECT_EQ(copie->NbrPoints(0), 1);
    EXPECT_FLOAT_EQ(copie->ListeX(0)[0], 0.1f);
    copie->forget();
    // elements added after the size get lists; a size below 1 is ignored
    p->SetTailleTraject(0);
    p->AddElement(image1, image, 4, 5, -1, 1, 0, 0, 0, 1, CComposant2D::kModePad);
    EXPECT_EQ(p->ListeX(2).size(), 8u);
}

TEST_F(Composant2DTest, AnElementWithoutTravelTakesNoPressAndIsNotDrawn)
{
    auto* p = Pad(0);
    auto large = Bande(kW, kCote, 1, kBleuImage); // as wide as the pad: no horizontal travel
    p->AddElement(large, large, 0, 1, -1, 1, 0, 0, 0, 1, CComposant2D::kModePad);
    p->invalid();
    EXPECT_EQ(Couleur(CPoint(kL + kW / 2, kT + kH / 2)).blue, kBleuFond);
    pluginPad.Appels();
    Clic(CPoint(kL + kW / 2, kT + kH / 2));
    EXPECT_EQ(pluginPad.Appels(), (Journal{"IndiqueBoutons(2, 40)", "IndiqueBoutons(0, 40)"}));
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
}

TEST_F(Composant2DTest, FactoryPlacesRegistersAndBoundsItsIndex)
{
    auto* conteneur = new CViewContainer(CRect(10, 10, 400, 400));
    frame->addView(conteneur);
    auto* p = registre->InitComposant2D(5, 6, kTag, 1, &ecouteur, conteneur);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getViewSize(), CRect(5, 6, 5 + kW, 6 + kH));
    EXPECT_EQ(p->getParentView(), conteneur);
    EXPECT_TRUE(p->getTransparency());
    for (int i = 0; i < 19; ++i)
        p->AddElement(image1, image, i, i, -1, 1, 0, 0, 0, 1, CComposant2D::kModePad);
    EXPECT_EQ(p->NbrElements(), 18); // capacity 19
    Harnais::Dessine(frame);
    Harnais::RectanglesInvalides(frame);
    registre->MiseAjourComposantGraphique(kTag, 0.3f);
    EXPECT_FALSE(Harnais::RectanglesInvalides(frame).empty());
    EXPECT_EQ(p->GetTagVST(), kTag);
    EXPECT_EQ(registre->GetIndexVST(20, 20), -1);
    EXPECT_EQ(registre->InitComposant2D(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(registre->InitComposant2D(0, 0, kTag, -1, &ecouteur, nullptr), nullptr);
}
} // namespace

namespace
{
TEST_F(Composant2DTest, RoomCircleAndRaysDrawOnlyOverElements)
{
    struct Cas
    {
        const char* nom;
        std::function<void(CComposant2D*)> regle;
        CPoint ou; // a pixel of the outline, bar or ring
    };
    // 200 x 100: room 0.5 puts the outline's top line at 0.325 of the half diagonal times sin(tan(0.5))
    const float r = 0.325f * std::sqrt(200.0f * 200.0f + 100.0f * 100.0f) / 2;
    const int yPiece = static_cast<int>(std::sin(std::tan(0.5f)) * r);
    const Cas cas[] = {
        {"room", [](CComposant2D* p) { p->SetDrawRoom(0.5f); }, CPoint(kL + 60, kT + yPiece)},
        {"circle", [](CComposant2D* p) { p->SetDrawCircle(0.3f); }, CPoint(kL + 40, kT + 50)},
        {"ray", [](CComposant2D* p) { p->SetDrawRay(0, 1, 1); }, CPoint(kL + 70, kT + 90)},
    };
    const auto rougeMax = [&](CPoint ou) // around the point, wherever the antialiasing puts the stroke
    {
        auto dessin = Harnais::Dessine(frame);
        int rouge = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                rouge = std::max<int>(
                    rouge,
                    Harnais::Pixel(dessin, static_cast<int>(ou.x) + dx, static_cast<int>(ou.y) + dy).red);
        return rouge;
    };
    for (const Cas& c : cas)
    {
        for (int n : {0, 1})
        {
            auto* p = Pad(n);
            Place(0, 0.2f, 0.5f);
            p->SetDrawNumber(1, 0); // numbers and labels in the context's font, wherever they fall
            c.regle(p);
            p->invalid();
            if (n == 0)
                EXPECT_EQ(rougeMax(c.ou), 0) << c.nom << ": no element, background only";
            else
                EXPECT_GT(rougeMax(c.ou), 20) << c.nom; // white drawn over the background (0, 255, 50)
            frame->removeView(p);
            registre->removeParameterListener(kTag, p);
        }
    }
}
} // namespace
