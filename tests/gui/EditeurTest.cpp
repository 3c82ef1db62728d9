// The editor binding's open and close rules, its routing of keys, wheel, knob mode and edit gestures,
// the button correction of X11 motion events, and the editor's test panel; all headless.
#include "EditeurHeadless.h"
#include "EnvironnementGui.h"
#include "editor/TeskVdEdit.h"
#include "gui/CorrectionBoutonsX11.h"
#include "platform/AffichageX11.h"

#include <cstdlib>
#include <vstgui/lib/controls/cknob.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
int gParent;

struct EcouteurTexte : IControlListener
{
    int changements = 0;
    std::string texte;
    void valueChanged(CControl* c) override
    {
        ++changements;
        if (auto* edit = dynamic_cast<CTextEdit*>(c)) texte = edit->getText().getString();
    }
};

// A view that takes keys and notes what it was given.
struct VueClavier : CView
{
    VueClavier() : CView(CRect(0, 0, 10, 10)) { setWantsFocus(true); }
    void onKeyboardEvent(KeyboardEvent& e) override
    {
        dernier.type = e.type;
        dernier.character = e.character;
        dernier.virt = e.virt;
        dernier.modifiers = e.modifiers;
        e.consumed = true;
    }
    struct
    {
        EventType type;
        char32_t character;
        VirtualKey virt;
        Modifiers modifiers;
    } dernier{};
};

// The editor as the plug-in builds it, its window opened headless.
class TeskVdEditHeadless : public TeskVdEdit
{
public:
    using TeskVdEdit::TeskVdEdit;

protected:
    bool OuvreFrame(CFrame* nouveau, void*) override { return Harnais::OuvreHeadless(nouveau); }
};

// The binding's own opening, on the X display.
class EditeurX11 : public AEffGUIEditor
{
public:
    explicit EditeurX11(AudioEffect* e) : AEffGUIEditor(e) { rect = {0, 0, 50, 50}; }
};

class Editeur : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        editeur = new EditeurHeadless(&effet); // owned by the effect from here
    }
    EffetFactice effet;
    EditeurHeadless* editeur = nullptr;
};
} // namespace

TEST_F(Editeur, OpenTwiceOrOnNoWindowAnswersFalseAndChangesNothing)
{
    EXPECT_EQ(effet.getEditor(), editeur);
    EXPECT_FALSE(editeur->open(nullptr));
    EXPECT_FALSE(editeur->isOpen());
    ASSERT_TRUE(editeur->open(&gParent));
    CFrame* frame = editeur->getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getViewSize().getWidth(), EditeurHeadless::kLargeur);
    EXPECT_EQ(frame->getViewSize().getHeight(), EditeurHeadless::kHauteur);
    EXPECT_FALSE(editeur->open(&gParent));
    EXPECT_EQ(editeur->getFrame(), frame);
    EXPECT_EQ(editeur->ouvertures, 1);
    editeur->close();
    editeur->close(); // twice: nothing more
    EXPECT_EQ(editeur->fermetures, 1);
    EXPECT_FALSE(editeur->isOpen());
    // reopening works
    EXPECT_TRUE(editeur->open(&gParent));
    editeur->close();
}

TEST_F(Editeur, CloseWithoutOpenDoesNothing)
{
    editeur->close();
    editeur->idle();
    EXPECT_EQ(editeur->fermetures, 0);
    EXPECT_FALSE(editeur->onKeyDown('a', 0, 0.0f));
    EXPECT_FALSE(editeur->onWheel(1.0f));
}

TEST_F(Editeur, CloseEndsTheTextEditFirst)
{
    ASSERT_TRUE(editeur->open(&gParent));
    CFrame* frame = editeur->getFrame();
    EcouteurTexte ecouteur;
    auto* edit = new CTextEdit(CRect(10, 10, 100, 30), &ecouteur, 1, "abc");
    frame->addView(edit);
    Harnais::Presse(frame, CPoint(50, 20));
    Harnais::Relache(frame, CPoint(50, 20));
    ASSERT_EQ(frame->getFocusView(), edit);
    Harnais::Touche(frame, VirtualKey::None, U'x');
    editeur->close(); // VSTGUI crashes here if the edit is still open
    EXPECT_FALSE(editeur->isOpen());
    EXPECT_GE(ecouteur.changements, 1);
}

TEST_F(Editeur, EffectCloseClosesTheOpenWindowFirst)
{
    ASSERT_TRUE(editeur->open(&gParent));
    effet.dispatcher(effClose, 0, 0, nullptr, 0.0f);
    EXPECT_FALSE(editeur->isOpen());
    EXPECT_EQ(editeur->fermetures, 1);
}

TEST_F(Editeur, KeysReachTheFocusedViewAsVstguiEvents)
{
    ASSERT_TRUE(editeur->open(&gParent));
    auto* vue = new VueClavier;
    editeur->getFrame()->addView(vue);
    editeur->getFrame()->setFocusView(vue);
    struct Cas
    {
        VstInt32 caractere, touche;
        float modifs;
        char32_t caractereAttendu;
        VirtualKey toucheAttendue;
        bool shift, alt, controle, super;
    };
    const Cas cas[] = {
        {0, 12, 1 + 8, 0, VirtualKey::Up, true, false, true, false}, // up arrow, shift and control
        {'a', 0, 2 + 4, U'a', VirtualKey::None, false, true, false, true},
        {0, 57, 0, 0, VirtualKey::Equals, false, false, false, false}, // the last virtual key
        {0, 58, 0, 0, VirtualKey::None, false, false, false, false},   // one past it
        {0, 200, 0, 0, VirtualKey::None, false, false, false, false},  // unknown: no virtual key
    };
    for (const Cas& c : cas)
    {
        EXPECT_TRUE(editeur->onKeyDown(c.caractere, c.touche, c.modifs));
        EXPECT_EQ(vue->dernier.type, EventType::KeyDown);
        EXPECT_EQ(vue->dernier.character, c.caractereAttendu);
        EXPECT_EQ(vue->dernier.virt, c.toucheAttendue);
        EXPECT_EQ(vue->dernier.modifiers.has(ModifierKey::Shift), c.shift);
        EXPECT_EQ(vue->dernier.modifiers.has(ModifierKey::Alt), c.alt);
        EXPECT_EQ(vue->dernier.modifiers.has(ModifierKey::Control), c.controle);
        EXPECT_EQ(vue->dernier.modifiers.has(ModifierKey::Super), c.super);
    }
    EXPECT_TRUE(editeur->onKeyUp('b', 0, 0.0f));
    EXPECT_EQ(vue->dernier.type, EventType::KeyUp);
    editeur->close();
}

TEST_F(Editeur, KnobModeWheelAndEditGesturesGoThroughTheBinding)
{
    ASSERT_TRUE(editeur->open(&gParent));
    CFrame* frame = editeur->getFrame();
    EXPECT_TRUE(editeur->setKnobMode(kLinearMode));
    EXPECT_EQ(frame->getKnobMode(), kLinearMode);
    CBitmap* bande = CGestionBitMap::getBitmap(20003, 0, 0);
    auto* bouton = new CAnimKnob(CRect(0, 0, 45, 35), nullptr, 3, 65, 35, bande);
    frame->addView(bouton);
    bouton->setValue(0.5f);
    Harnais::Glisse(frame, CPoint(22, 17), CPoint(22, 0));
    EXPECT_GT(bouton->getValue(), 0.5f);
    EXPECT_EQ(effet.debuts, std::vector<VstInt32>{3});
    EXPECT_EQ(effet.fins, std::vector<VstInt32>{3});
    // the wheel goes to the view under the pointer (the headless pointer rests at 0, 0)
    const float avant = bouton->getValue();
    EXPECT_TRUE(editeur->onWheel(-1.0f));
    EXPECT_LT(bouton->getValue(), avant);
    editeur->close();
}

using CorrectionBoutonsX11 = GuiFixture; // events read the platform's clock

TEST_F(CorrectionBoutonsX11, MotionEventsGetTheirMiddleAndRightButtonsBack)
{
    CCorrectionBoutonsX11 correction;
    struct Cas
    {
        MouseButton rapporte, attendu;
    };
    for (const Cas& c :
         {Cas{MouseButton::Right, MouseButton::Middle}, Cas{MouseButton::Middle, MouseButton::Right},
          Cas{MouseButton::Left, MouseButton::Left}})
    {
        MouseMoveEvent e(CPoint(1, 1), MouseEventButtonState(c.rapporte));
        correction.onMouseEvent(e, nullptr);
        EXPECT_EQ(e.buttonState, MouseEventButtonState(c.attendu));
    }
    MouseEventButtonState deux(MouseButton::Left);
    deux.add(MouseButton::Right);
    MouseEventButtonState attendu(MouseButton::Left);
    attendu.add(MouseButton::Middle);
    EXPECT_EQ(CCorrectionBoutonsX11::EchangeMilieuDroite(deux), attendu);
    // presses are reported right: left alone
    MouseDownEvent presse(CPoint(1, 1), MouseEventButtonState(MouseButton::Right));
    correction.onMouseEvent(presse, nullptr);
    EXPECT_EQ(presse.buttonState, MouseEventButtonState(MouseButton::Right));
}

TEST_F(Editeur, WithoutADisplayOpenAnswersFalseAndTheRestWorks)
{
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    EXPECT_FALSE(AffichageX11Joignable());
    setenv("DISPLAY", ":97", 1); // no server there
    EXPECT_FALSE(AffichageX11Joignable());
    EffetFactice autre;
    auto* x11 = new EditeurX11(&autre);
    EXPECT_FALSE(x11->open(&gParent));
    EXPECT_FALSE(x11->isOpen());
    ERect* r = nullptr;
    EXPECT_TRUE(x11->getRect(&r));
    EXPECT_EQ(r->right, 50);
    EXPECT_FALSE(x11->open(&gParent));
    unsetenv("DISPLAY");
}

TEST_F(Editeur, TestPanelOnTheBackgroundsSize)
{
    delete editeur; // one editor per effect: the plug-in's own takes its place
    editeur = nullptr;
    auto* panneau = new TeskVdEditHeadless(&effet, 2);
    ERect* r = nullptr;
    ASSERT_TRUE(panneau->getRect(&r));
    EXPECT_EQ(r->right - r->left, 980);
    EXPECT_EQ(r->bottom - r->top, 320);
    ASSERT_TRUE(panneau->open(&gParent));
    CFrame* frame = panneau->getFrame();
    // an effect without the instrument's own interface gets a bare frame; the test panel goes on it
    EXPECT_EQ(frame->getNbViews(), 0u);
    struct : IControlListener
    {
        EffetFactice* effet = nullptr;
        void valueChanged(CControl* c) override { effet->setParameterAutomated(c->getTag(), c->getValue()); }
    } ecouteur;
    ecouteur.effet = &effet;
    TeskVdEdit::ConstructionPanneauTest(frame, &ecouteur, &effet);
    EXPECT_EQ(frame->getNbViews(), 10u);
    auto* bouton = dynamic_cast<CAnimKnob*>(frame->getView(0));
    ASSERT_NE(bouton, nullptr);
    EXPECT_FLOAT_EQ(bouton->getValue(), EffetFactice::kValeurParametre);
    const CRect zone = bouton->getViewSize();
    Harnais::Glisse(frame, zone.getCenter(), zone.getCenter() - CPoint(0, 30));
    ASSERT_FALSE(effet.parametres.empty());
    EXPECT_EQ(effet.parametres.back().first, 0);
    EXPECT_GT(effet.parametres.back().second, EffetFactice::kValeurParametre);
    // the background is drawn: a pixel of the panel is not the frame's default
    auto image = Harnais::Dessine(frame);
    EXPECT_GT(Harnais::Pixel(image, 200, 200).alpha, 0);
    panneau->close();
}
