// The panel factory entries together: a panel of every kind built and torn down 50 times with some
// widgets hidden (the leak checker sees anything left), two widgets of one tag both updated, the menu's
// entries with a separator, and one knob's update among 200 controls invalidating that knob alone.
#include "FixtureWidgets.h"
#include "gui/AffichageDisplay.h"
#include "gui/AffichageGrid.h"
#include "gui/AffichageNivComp.h"
#include "gui/AffichageStepSeq.h"
#include "gui/AfficheTexte.h"
#include "gui/AnimationHorizontale.h"
#include "gui/BoutonLineaire.h"
#include "gui/BoutonRotatif.h"
#include "gui/BoutonRotatifDouble.h"
#include "gui/BoutonText.h"
#include "gui/Choix.h"
#include "gui/Composant2D.h"
#include "gui/EditTexte.h"
#include "gui/Kick.h"
#include "gui/Led.h"
#include "gui/MatriceSwitch.h"
#include "gui/MatriceSwitchNouvelle.h"
#include "gui/PopUp.h"
#include "gui/Switch.h"
#include "gui/SwitchXPos.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
class InitPanneau : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        bande = Bande(20, 20, 4);
        registre->boutons.emplace_back(bande, nullptr, 4, false, -1, -1, -1, -1, 2.0f, 0);
        registre->switchs.emplace_back(bande, nullptr, 4, 0, 0, nullptr, nullptr, nullptr);
        registre->selecteurs.emplace_back(bande, nullptr, 4, 0, 0, -1, -1, 0, 0, 0);
        registre->kicks.emplace_back(bande, nullptr, 4, 0, 0, nullptr, nullptr, nullptr);
        registre->bulles.emplace_back(bande, bande, bande, bande);
        registre->leds.emplace_back(bande, nullptr, 4, 0, false, nullptr);
        registre->boutonsTexte.emplace_back(bande, nullptr, 2.0f, 1);
        registre->animations.emplace_back(40, 20, 20);
        registre->curseurs.emplace_back(nullptr, bande, 0, 0, 0, 0, 2.0f, 0);
        registre->curseurs.emplace_back(bande, bande, 0, 0, 0, 0, 2.0f, 1);
        registre->doubles.emplace_back(bande, bande, 4, 4, true, -1, -1, 5, -1, -1, 0, 0, 2.0f);
        registre->matrices.emplace_back(bande, bande, bande, bande, bande, bande, bande, bande, bande,
                                        nullptr, bande, nullptr, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5, 10, 10, 8, 8,
                                        true);
        registre->menus.emplace_back(nullptr, 0, 0, kWhiteCColor, kBlackCColor, bande, nullptr, nullptr);
        registre->textes.emplace_back(bande, 0, nullptr, kWhiteCColor, kBlackCColor, nullptr);
        registre->pads.emplace_back(bande, nullptr, 3, false);
        registre->displays.emplace_back(bande, bande, 0);
        // second matrix, step, compressor and grid displays
        registre->matricesNouvelles.emplace_back(bande, bande, bande, 4, 2, 2, 0, 0, 2, 2, 10, 10, 0, 0,
                                                 true);
        registre->pas.emplace_back(bande, 2, 4, 0);
        registre->niveaux.emplace_back(bande, 2);
        registre->grilles.emplace_back(bande, 2, 1);
        Ouvre();
    }
    SharedPointer<CBitmap> bande;
};

TEST_F(InitPanneau, EveryKindBuiltAndTornDownFiftyTimes)
{
    char* entrees[] = {const_cast<char*>("a"), const_cast<char*>("-"), const_cast<char*>("c")};
    for (int tour = 0; tour < 50; ++tour)
    {
        auto* panneau = new CViewContainer(CRect(0, 0, 300, 300));
        frame->addView(panneau);
        auto registrePanneau = std::make_unique<RegistreTest>(frame);
        registrePanneau->boutons = registre->boutons;
        registrePanneau->switchs = registre->switchs;
        registrePanneau->selecteurs = registre->selecteurs;
        registrePanneau->kicks = registre->kicks;
        registrePanneau->bulles = registre->bulles;
        registrePanneau->menus = registre->menus;
        registrePanneau->textes = registre->textes;
        registrePanneau->leds = registre->leds;
        registrePanneau->boutonsTexte = registre->boutonsTexte;
        registrePanneau->animations = registre->animations;
        registrePanneau->curseurs = registre->curseurs;
        registrePanneau->doubles = registre->doubles;
        registrePanneau->matrices = registre->matrices;
        registrePanneau->pads = registre->pads;
        registrePanneau->displays = registre->displays;
        registrePanneau->matricesNouvelles = registre->matricesNouvelles;
        registrePanneau->pas = registre->pas;
        registrePanneau->niveaux = registre->niveaux;
        registrePanneau->grilles = registre->grilles;
        registrePanneau->setInterfaceEffetVst(&proxy);
        proxy.setInterfaceComposantGraphique(registrePanneau.get());
        auto& r = *registrePanneau;
        r.InitBoutonRotatif(0, 0, 1, 0, 0, 0, &ecouteur, panneau);
        r.InitSwitch(20, 0, 2, 0, 0, 0, &ecouteur, panneau);
        r.InitSwitchXPos(40, 0, 3, 0, 0, 0, &ecouteur, panneau);
        r.InitKick(60, 0, 1, 4, 0, 0, 0, &ecouteur, panneau);
        r.InitPopUp(80, 0, 5, 0, panneau);
        auto* menu = r.InitChoix(100, 0, 6, 0, 3, entrees, &ecouteur, panneau);
        r.InitEditTexte(120, 0, 7, 0, &ecouteur, panneau);
        r.InitAfficheTexte(140, 0, 8, 0, &ecouteur, panneau);
        r.InitLed(160, 0, 9, 0, &ecouteur, panneau);
        r.InitBoutonText(180, 0, 10, 0, 0, 0, &ecouteur, panneau);
        r.InitAnimation(200, 0, 11, 0, panneau)->SetNewBitmapOffscreen(bande, 0);
        r.InitBoutonLineaire(240, 0, 12, 0, 0, 0, &ecouteur, panneau);
        r.InitBoutonLineaire(260, 0, 13, 1, 0, 0, &ecouteur, panneau);
        r.InitBoutonRotatifDouble(0, 40, 14, 15, 0, 0, 0, &ecouteur, panneau);
        r.InitMatriceSwitch(20, 40, 16, 0, &ecouteur, panneau);
        auto* pad = r.InitComposant2D(40, 40, 17, 0, &ecouteur, panneau);
        pad->AddElement(bande, bande, 17, 18, 19, 4, 0, 0, 0, 1, CComposant2D::kModePad);
        pad->SetTailleTraject(16);
        auto* display = r.InitDisplay(60, 40, 20, 0, 0, 0, &ecouteur, panneau);
        display->setNbrCourbe(2, 64, 44100.0f);
        display->setImagePoint(bande, 1, 1);
        const std::vector<float> zone(64, 0.3f);
        display->setPointeurZone(zone.data(), 1);
        r.InitMatriceSwitchNouvelle(0, 80, 30, 0, &ecouteur, panneau);
        r.InitAffichageStepSeq(20, 80, 31, 0, &ecouteur, panneau)->SetNbrBeat(2);
        r.InitAffichageNivComp(40, 80, 32, 0, &ecouteur, panneau)->SetValueComp(1, 0.5f, 0.5f);
        r.InitAffichageGrid(60, 80, 33, 0, &ecouteur, panneau)->AddElement(34, 35, 36, 37, 38, 39);
        ASSERT_EQ(menu->getNbEntries(), 3);
        EXPECT_TRUE(menu->getEntry(1)->isSeparator());
        for (int tag : {1, 3, 4, 5, 7, 8, 9, 11, 12, 14, 32})
            r.AddRemoveComposant(tag, tour % 2);
        Harnais::Dessine(frame);
        frame->removeView(panneau); // releases the shown widgets
        // the registry releases the hidden ones
    }
    proxy.setInterfaceComposantGraphique(registre.get());
}

TEST_F(InitPanneau, TwoWidgetsOfOneTagBothTakeItsUpdates)
{
    auto* a = registre->InitBoutonRotatif(0, 0, 9, 0, 0, 0, &ecouteur, nullptr);
    auto* b = registre->InitSwitch(40, 0, 9, 0, 0, 0, &ecouteur, nullptr);
    registre->MiseAjourComposantGraphique(9, 1.0f);
    EXPECT_FLOAT_EQ(a->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(b->getValue(), 0.875f);
}

TEST_F(InitPanneau, OneUpdateAmongTwoHundredControlsInvalidatesOneControl)
{
    std::vector<CBoutonRotatif*> boutons;
    for (int i = 0; i < 200; ++i)
        boutons.push_back(
            registre->InitBoutonRotatif(20 * (i % 25), 20 * (i / 25), i, 0, 0, 0, &ecouteur, nullptr));
    Harnais::Dessine(frame);
    Harnais::Avance(100);
    Harnais::RectanglesInvalides(frame);
    registre->MiseAjourComposantGraphique(57, 0.9f);
    Harnais::Avance(100);
    const auto invalides = Harnais::RectanglesInvalides(frame);
    ASSERT_EQ(invalides.size(), 1u);
    EXPECT_EQ(invalides[0], boutons[57]->getViewSize());
}
} // namespace
