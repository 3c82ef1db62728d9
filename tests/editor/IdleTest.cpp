// The editor's idle: the value pop-up by hover (on the sixth idle over one control) and by drag, its
// placement by the mouse, the options that govern it, no plug-in refresh while a dialog is shown, and
// the marks a push from another thread leaves for the next idle.
#include "FixtureEditeur.h"
#include "gui/BoutonRotatif.h"
#include "gui/PopUp.h"

#include <thread>
#include <vstgui/lib/controls/coptionmenu.h>

using namespace VSTGUI;

namespace
{
constexpr int kBoutonGauche = 2; // the plug-in's left-button bit

class IdleEditeur : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        plugin->setParameter(326, 1.0f);
        plugin->setParameter(327, 1.0f);
        plugin->setParameter(328, 1.0f);
        ASSERT_TRUE(Ouvre());
        Idle(1); // the full push
    }
    CPoint Centre(int tag)
    {
        for (uint32_t i = 0; i < frame->getNbViews(); ++i)
            if (auto* c = dynamic_cast<CControl*>(frame->getView(i)); c && c->getTag() == tag)
                return c->getViewSize().getCenter();
        return {};
    }
    CBoutonRotatif* Bouton(int tag)
    {
        for (uint32_t i = 0; i < frame->getNbViews(); ++i)
            if (auto* c = dynamic_cast<CBoutonRotatif*>(frame->getView(i)); c && c->getTag() == tag) return c;
        return nullptr;
    }
};
} // namespace

TEST_F(IdleEditeur, PopUpShowsOnTheSixthIdleOverOneKnob)
{
    editeur->souris = Centre(0);
    Idle(5);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
    Idle(1);
    EXPECT_EQ(editeur->PopUpAffiche(), 1);
    EXPECT_EQ(editeur->PopUp()->getParentView(), frame);
    EXPECT_NE(std::string(editeur->PopUp()->Texte()).find(" : "), std::string::npos);
    // another knob hides it at once, and shows it six idles later
    editeur->souris = Centre(1);
    Idle(1);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
    EXPECT_EQ(editeur->PopUp()->getParentView(), nullptr);
    Idle(4);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
    Idle(1);
    EXPECT_EQ(editeur->PopUpAffiche(), 1);
    // the options menu is no pop-up index
    editeur->souris = Centre(400);
    Idle(10);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
}

// A menu open over the controls hides the pop-up, which never draws over it; closed, hover works again.
TEST_F(IdleEditeur, NoPopUpWhileAMenuIsOpen)
{
    editeur->souris = Centre(0);
    Idle(6);
    ASSERT_EQ(editeur->PopUpAffiche(), 1);
    Harnais::ChoixMenu(frame, Harnais::kMenuDessine);
    auto* menu = dynamic_cast<COptionMenu*>(frame->getView(0)); // the options menu
    ASSERT_NE(menu, nullptr);
    menu->popup();
    ASSERT_NE(frame->getModalView(), nullptr);
    Idle(1);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
    Idle(10);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
    Harnais::Touche(frame, VirtualKey::Escape);
    Harnais::Avance(1000); // the menu's closing animation
    ASSERT_EQ(frame->getModalView(), nullptr);
    Idle(6);
    EXPECT_EQ(editeur->PopUpAffiche(), 1);
}

TEST_F(IdleEditeur, HoverAndDragFollowTheOptions)
{
    struct
    {
        float actif, survol;
        bool parSurvol, parGlisse;
    } const cas[] = {{1, 1, true, true}, {1, 0, false, true}, {0, 1, false, false}};
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.actif * 10 + c.survol);
        plugin->setParameter(326, c.actif);
        plugin->setParameter(327, c.survol);
        editeur->souris = Centre(2);
        Idle(8);
        EXPECT_EQ(editeur->PopUpAffiche(), c.parSurvol ? 1 : 0);
        editeur->souris = CPoint(0, 300);
        Idle(1);
        EXPECT_EQ(editeur->PopUpAffiche(), 0);
        // a drag of knob 3: the pop-up follows the index the plug-in reports as edited, at once
        plugin->IndiqueBoutons(kBoutonGauche, 3);
        editeur->controlBeginEdit(Bouton(3));
        EXPECT_EQ(editeur->Drag(), 1);
        Idle(1);
        EXPECT_EQ(editeur->PopUpAffiche(), c.parGlisse ? 1 : 0);
        editeur->controlEndEdit(Bouton(3));
        plugin->IndiqueBoutons(0, 3);
        EXPECT_EQ(editeur->Drag(), 0);
        editeur->souris = CPoint(0, 300);
        Idle(1);
        EXPECT_EQ(editeur->PopUpAffiche(), 0);
    }
}

TEST_F(IdleEditeur, PopUpPlacedByTheMouse)
{
    editeur->SetPositionPopUp(0, 1, -1);
    const int l = static_cast<int>(editeur->PopUp()->getWidth());
    const int h = static_cast<int>(editeur->PopUp()->getHeight());
    editeur->SetPositionPopUp(-1, 1, -1);
    ASSERT_GT(h, 0);
    struct
    {
        int x, y, gauche, haut;
    } const cas[] = {
        {100, 40, 115, 40 + 15 + h},            // too close to the top: below the mouse by h + 15
        {100, 100, 115, 100 - 15 - h},          // above the mouse
        {950, 100, 950 - 15 - l, 100 - 15 - h}, // past x 1000: left of the mouse
        {1000 - 15 - l, 100, 1000 - l, 100 - 15 - h},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.x * 1000 + c.y);
        editeur->souris = CPoint(c.x, c.y);
        editeur->SetPositionPopUp(0, 1, -1);
        EXPECT_EQ(editeur->PopUpX(), c.gauche);
        EXPECT_EQ(editeur->PopUpY(), c.haut);
        EXPECT_EQ(editeur->PopUp()->getViewSize().left, c.gauche);
        EXPECT_EQ(editeur->PopUp()->getViewSize().top, c.haut);
        // shown already: it keeps its place
        editeur->souris = CPoint(10, 10);
        editeur->SetPositionPopUp(1, 1, -1);
        EXPECT_EQ(editeur->PopUpX(), c.gauche);
        editeur->SetPositionPopUp(-1, 1, -1);
    }
}

TEST_F(IdleEditeur, NoPluginRefreshWhileADialogIsShown)
{
    const int avant = plugin->idles;
    Idle(2);
    EXPECT_EQ(plugin->idles, avant + 2);
    editeur->OuvreDialogue(TeskVdEdit::kDialogueAbout);
    plugin->setParameter(8, 0.9f); // marked for the editor, waits
    Idle(3);
    EXPECT_EQ(plugin->idles, avant + 2);
    EXPECT_NE(Bouton(8)->getValue(), 0.9f);
    editeur->FermetureDialogueOuverts();
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    Idle(1);
    EXPECT_EQ(plugin->idles, avant + 3);
    EXPECT_FLOAT_EQ(Bouton(8)->getValue(), 0.9f);
}

TEST_F(IdleEditeur, PushesFromAnotherThreadWaitForTheNextIdle)
{
    editeur->Vide();
    std::thread autre(
        [this]
        {
            editeur->MiseAjourComposantGraphique(9, 0.25f);
            editeur->MiseAJourClavier(414, 60, 1);
            editeur->MiseAjourMenuPreset(1);
        });
    autre.join();
    EXPECT_NE(Bouton(9)->getValue(), 0.25f);
    EXPECT_EQ(editeur->ReconstructionMenus(), 1);
    editeur->Vide();
    Idle(1);
    EXPECT_FLOAT_EQ(Bouton(9)->getValue(), 0.25f);
    EXPECT_EQ(editeur->ReconstructionMenus(), 0);
    bool lumiere = false;
    for (auto [note, etat] : editeur->clavier)
        lumiere |= note == 60 && etat == 1;
    EXPECT_TRUE(lumiere);
}

TEST_F(IdleEditeur, NothingAfterClose)
{
    editeur->souris = Centre(0);
    Idle(6);
    ASSERT_EQ(editeur->PopUpAffiche(), 1); // shown at close: it goes with the frame
    editeur->close();
    const int avant = plugin->idles;
    Idle(3);
    editeur->SetPositionPopUp(0, 1, -1);
    editeur->MiseAjourComposantGraphique(0, 0.5f);
    EXPECT_EQ(plugin->idles, avant);
    EXPECT_EQ(editeur->PopUp(), nullptr);
    EXPECT_EQ(editeur->GetIndexVST(420, 60), -1);
}
