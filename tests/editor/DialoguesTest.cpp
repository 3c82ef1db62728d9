// The dialogs: placement, the eight constructions (background, widgets, tags and positions), which ones
// open builds, opening and closing with the dialog-open flag, the close and cancel buttons, the help
// switch, the about text, FermetureDialogueOuverts' order, and the confirm button performing only the
// action its dialog was opened for.
#include "FixtureEditeur.h"
#include "gui/AfficheTexte.h"
#include "gui/EditTexte.h"
#include "gui/Kick.h"

#include <span>
#include <string>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
using E = TeskVdEdit;

class CPluginEffacement : public CTeskVdEnregistreur
{
public:
    void EffacePreset(int type, int sousGroupe, int groupe, int position) override
    {
        effacements.push_back("preset " + std::to_string(type) + " " + std::to_string(sousGroupe) + " " +
                              std::to_string(groupe) + " " + std::to_string(position));
    }
    void EffaceBanque(int selecteur, int index) override
    {
        effacements.push_back("banque " + std::to_string(selecteur) + " " + std::to_string(index));
    }
    int RetournePresetCourant(int type) override { return type == 24 ? 6 : 5; }
    std::vector<std::string> effacements;
};

class Dialogues : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        effaceur = RemplacePlugin<CPluginEffacement>();
        effaceur->nbrGroupes = 3; // current group 4, current sub-group 0 (the fixture's counts)
        effaceur->nbrSousGroupes = 2;
        effaceur->nbrSousGroupesCourant = 2;
        ASSERT_TRUE(Ouvre());
    }
    void Bouton(int tag)
    {
        Envoie(tag, 0.75f);
        Envoie(tag, 0.25f);
    }
    void ConstruitLesAutres()
    {
        editeur->ConstructionConfirmationDeleteAllSeq();
        editeur->ConstructionConfirmationDeletePreset();
        editeur->ConstructionChoixInitNouveauPreset();
        editeur->ConstructionEditNom();
        editeur->ConstructionEditRename();
    }
    std::vector<int> Affiches()
    {
        std::vector<int> v;
        for (int i = 0; i < E::kNbrDialogues; ++i)
            if (editeur->DialogueAffiche(i)) v.push_back(i);
        return v;
    }
    CControl* HelpSwitch()
    {
        for (uint32_t i = 0; i < frame->getNbViews(); ++i)
            if (auto* c = dynamic_cast<CControl*>(frame->getView(i)); c && c->getTag() == 412) return c;
        return nullptr;
    }
    // The help switch turned on, as a click leaves it.
    void OuvreHelp()
    {
        CControl* s = HelpSwitch();
        ASSERT_NE(s, nullptr);
        s->setValue(1.0f);
        editeur->valueChanged(s);
        ASSERT_GT(s->getValue(), 0.5f);
    }
    bool HelpSwitchEteint() { return HelpSwitch()->getValue() < 0.5f; }

    CPluginEffacement* effaceur = nullptr;
};
} // namespace

TEST(PositionDialogue, CentresOverTheBackground)
{
    struct
    {
        int fond, dialogue, x;
    } const cas[] = {{1000, 431, 285}, {1000, 430, 285}, {980, 600, 190}, {980, 430, 275}, {981, 431, 275}};
    for (const auto& c : cas)
        EXPECT_EQ(TeskVdEdit::PositionDialogue(c.fond, c.dialogue), c.x) << c.fond << " " << c.dialogue;
}

TEST_F(Dialogues, EachDialogIsItsBackgroundWithItsWidgetsInOrder)
{
    enum eGenre
    {
        kBouton,
        kTexte,
        kSaisie
    };
    struct stWidget
    {
        eGenre genre;
        int tag, x, y;
    };
    struct
    {
        int dialogue;
        CRect rect;
        std::vector<stWidget> widgets;
    } const cas[] = {
        {E::kDialogueHelp, {190, 20, 790, 300}, {{kBouton, 403, 30, 10}}},
        {E::kDialogueAbout, {190, 20, 790, 300}, {{kBouton, 403, 30, 10}, {kTexte, 409, 150, 40}}},
        {E::kDialogueDeleteBank, {275, 100, 705, 230}, {{kBouton, 407, 96, 91}, {kBouton, 406, 303, 91}}},
        {E::kDialogueDeleteAllSeq, {275, 100, 705, 230}, {{kBouton, 407, 96, 91}, {kBouton, 406, 303, 91}}},
        {E::kDialogueDeletePreset, {275, 100, 705, 230}, {{kBouton, 407, 96, 91}, {kBouton, 406, 303, 91}}},
        {E::kDialogueChoixNouveauPreset,
         {275, 100, 705, 270},
         {{kBouton, 405, 96, 91},
          {kBouton, 404, 303, 91},
          {kBouton, 406, 201, 141},
          {kSaisie, 366, 160, 115}}},
        {E::kDialogueEditNom,
         {340, 300, 640, 340},
         {{kSaisie, 363, 10, 10}, {kBouton, 407, 145, 5}, {kBouton, 406, 215, 5}}},
        {E::kDialogueEditRename, {340, 300, 640, 340}, {{kSaisie, 363, 10, 10}, {kBouton, 406, 200, 5}}},
    };
    // open builds help, about and the delete-bank confirmation; the others only when asked
    EXPECT_EQ(editeur->Dialogue(E::kDialogueEditNom), nullptr);
    editeur->OuvreDialogue(E::kDialogueEditNom);
    EXPECT_EQ(editeur->DialogueAffiche(E::kDialogueEditNom), 0);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    EXPECT_EQ(frame->getNbViews(), 46u);
    ConstruitLesAutres();
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.dialogue);
        CViewContainer* d = editeur->Dialogue(c.dialogue);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getViewSize(), c.rect);
        ASSERT_NE(d->getBackground(), nullptr);
        EXPECT_EQ(d->getBackground()->getWidth(), c.rect.getWidth());
        EXPECT_EQ(d->getParentView(), nullptr); // built detached
        ASSERT_EQ(d->getNbViews(), c.widgets.size());
        for (uint32_t i = 0; i < d->getNbViews(); ++i)
        {
            auto* v = dynamic_cast<CControl*>(d->getView(i));
            ASSERT_NE(v, nullptr);
            const stWidget& w = c.widgets[i];
            EXPECT_EQ(v->getTag(), w.tag);
            EXPECT_EQ(v->getViewSize().getTopLeft(), CPoint(w.x, w.y));
            const bool genre = w.genre == kBouton  ? dynamic_cast<CKick*>(v) != nullptr
                               : w.genre == kTexte ? dynamic_cast<CAfficheTexte*>(v) != nullptr
                                                   : dynamic_cast<CEditTexte*>(v) != nullptr;
            EXPECT_TRUE(genre) << w.tag;
        }
    }
    ASSERT_NE(editeur->EditNom(), nullptr);
    EXPECT_EQ(editeur->EditNom(), editeur->Dialogue(E::kDialogueEditNom)->getView(0));
}

TEST_F(Dialogues, HelpAndAboutOpenAndClose)
{
    OuvreHelp(); // the help switch
    EXPECT_EQ(Affiches(), std::vector<int>{E::kDialogueHelp});
    EXPECT_EQ(editeur->Dialogue(E::kDialogueHelp)->getParentView(), frame);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 1);
    Envoie(403, 0.75f); // the close button acts on release
    EXPECT_EQ(Affiches(), std::vector<int>{E::kDialogueHelp});
    Envoie(403, 0.25f);
    EXPECT_TRUE(Affiches().empty());
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    EXPECT_TRUE(HelpSwitchEteint());

    Envoie(400, 5.0f); // "morvEX About"
    EXPECT_EQ(Affiches(), std::vector<int>{E::kDialogueAbout});
    Harnais::Dessine(frame);
    CViewContainer* about = editeur->Dialogue(E::kDialogueAbout);
    auto* version = dynamic_cast<CAfficheTexte*>(about->getView(1));
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version->TexteCompose(), "PL2.5.60 Aug 25 2020");
    Bouton(403);
    EXPECT_TRUE(Affiches().empty());
    EXPECT_EQ(frame->getNbViews(), 46u);
}

TEST_F(Dialogues, CloseButtonClosesEveryOpenPanel)
{
    OuvreHelp();
    Envoie(400, 5.0f); // about, without closing help
    Envoie(400, 3.0f); // the MIDI settings panel
    EXPECT_EQ(Affiches(), (std::vector<int>{E::kDialogueHelp, E::kDialogueAbout, E::kPanneauMidi}));
    EXPECT_EQ(frame->getNbViews(), 49u);
    Bouton(403);
    EXPECT_TRUE(Affiches().empty());
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    EXPECT_TRUE(HelpSwitchEteint());
    EXPECT_EQ(frame->getNbViews(), 46u);
    // opening an open dialog and closing a closed one do nothing
    Envoie(400, 5.0f);
    Envoie(400, 5.0f);
    EXPECT_EQ(frame->getNbViews(), 47u);
    editeur->FermeDialogue(E::kDialogueHelp);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 1);
}

TEST_F(Dialogues, NameEntryIsClosedAloneAndTheFlagFollowsWhatIsShown)
{
    ConstruitLesAutres();
    OuvreHelp();
    Envoie(400, 5.0f);
    editeur->OuvreDialogue(E::kDialogueEditNom);
    editeur->FermetureDialogueOuverts();
    EXPECT_EQ(Affiches(), (std::vector<int>{E::kDialogueHelp, E::kDialogueAbout}));
    EXPECT_EQ(editeur->IsFenetreOuverte(), 1); // help and about are still shown
    editeur->FermetureDialogueOuverts();
    EXPECT_TRUE(Affiches().empty());
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    EXPECT_TRUE(HelpSwitchEteint());
    // the rename dialog too
    editeur->OuvreDialogue(E::kDialogueEditRename);
    Envoie(400, 5.0f);
    editeur->FermetureDialogueOuverts();
    EXPECT_EQ(Affiches(), std::vector<int>{E::kDialogueAbout});
    // with nothing open it is harmless
    editeur->FermetureDialogueOuverts();
    editeur->FermetureDialogueOuverts();
    EXPECT_TRUE(Affiches().empty());
}

TEST_F(Dialogues, ConfirmPerformsTheActionItsDialogWasOpenedFor)
{
    ConstruitLesAutres();
    struct
    {
        int action;
        int dialogue;
        std::vector<std::string> effacements;
        std::vector<std::pair<int, float>> regles;
    } const cas[] = {
        {E::kConfirmeEffacePreset, E::kDialogueDeletePreset, {"preset 1 0 4 5"}, {}},
        {E::kConfirmeEffacePattern, E::kDialogueDeletePreset, {"preset 24 0 4 6"}, {}},
        {E::kConfirmeEffaceGroupe, E::kDialogueDeleteBank, {"banque 8 4"}, {}},
        {E::kConfirmeEffaceSousGroupe, E::kDialogueDeleteBank, {"banque 7 0"}, {}},
        {E::kConfirmeEffaceSequences, E::kDialogueDeleteAllSeq, {}, {{364, 1.0f}}},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.action);
        effaceur->effacements.clear();
        editeur->DemandeConfirmation(c.action);
        EXPECT_EQ(Affiches(), std::vector<int>{c.dialogue});
        Envoie(407, 0.75f); // nothing on press
        EXPECT_TRUE(effaceur->effacements.empty());
        plugin->regles.clear();
        Envoie(407, 0.25f);
        EXPECT_EQ(effaceur->effacements, c.effacements);
        EXPECT_EQ(plugin->regles, c.regles);
        EXPECT_TRUE(Affiches().empty());
        // a second confirm finds nothing pending
        Bouton(407);
        EXPECT_EQ(effaceur->effacements, c.effacements);
    }
}

TEST_F(Dialogues, CancelLeavesNoPendingAction)
{
    ConstruitLesAutres();
    editeur->DemandeConfirmation(E::kConfirmeEffaceGroupe);
    Bouton(406);
    EXPECT_TRUE(Affiches().empty());
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    editeur->DemandeConfirmation(E::kConfirmeEffacePreset);
    Bouton(407);
    EXPECT_EQ(effaceur->effacements, std::vector<std::string>{"preset 1 0 4 5"});
    // another request closes the confirmation already open, and its action with it
    effaceur->effacements.clear();
    editeur->DemandeConfirmation(E::kConfirmeEffaceSequences);
    editeur->DemandeConfirmation(E::kConfirmeEffaceSousGroupe);
    EXPECT_EQ(Affiches(), std::vector<int>{E::kDialogueDeleteBank});
    plugin->regles.clear();
    Bouton(407);
    EXPECT_EQ(effaceur->effacements, std::vector<std::string>{"banque 7 0"});
    EXPECT_TRUE(plugin->regles.empty());
}

TEST_F(Dialogues, ClosedEditorOpensNothing)
{
    OuvreHelp();
    editeur->close();
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    EXPECT_EQ(editeur->Dialogue(E::kDialogueHelp), nullptr);
    editeur->DemandeConfirmation(E::kConfirmeEffaceGroupe);
    editeur->FermetureDialogueOuverts();
    Bouton(407);
    EXPECT_TRUE(effaceur->effacements.empty());
    // reopened: the dialogs are built afresh, closed, with nothing pending from the last opening
    ASSERT_TRUE(Ouvre());
    ConstruitLesAutres();
    editeur->DemandeConfirmation(E::kConfirmeEffacePreset);
    editeur->close();
    ASSERT_TRUE(Ouvre());
    EXPECT_TRUE(Affiches().empty());
    EXPECT_NE(editeur->Dialogue(E::kDialogueHelp), nullptr);
    EXPECT_EQ(editeur->EditNom(), nullptr);
    editeur->OuvreDialogue(E::kDialogueDeleteBank);
    Bouton(407);
    EXPECT_TRUE(effaceur->effacements.empty());
    // a confirmation this opening did not build is never asked for
    editeur->DemandeConfirmation(E::kConfirmeEffaceSequences);
    EXPECT_TRUE(Affiches().empty());
    editeur->OuvreDialogue(E::kDialogueDeleteBank);
    plugin->regles.clear();
    Bouton(407);
    EXPECT_TRUE(plugin->regles.empty());
}

TEST_F(Dialogues, ButtonsAnswerClicksInTheFrame)
{
    // the confirmation's own confirm button, clicked where it shows in the frame
    editeur->DemandeConfirmation(E::kConfirmeEffaceGroupe);
    CViewContainer* d = editeur->Dialogue(E::kDialogueDeleteBank);
    CRect bouton = d->getView(0)->getViewSize();
    bouton.offset(d->getViewSize().getTopLeft());
    Harnais::Presse(frame, bouton.getCenter());
    EXPECT_TRUE(effaceur->effacements.empty());
    Harnais::Relache(frame, bouton.getCenter());
    EXPECT_EQ(effaceur->effacements, std::vector<std::string>{"banque 8 4"});
    EXPECT_TRUE(Affiches().empty());
}
