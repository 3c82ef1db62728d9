// Writes the widgets' pictures for review and checks them: frames.png (640 x 80), the row of numbered
// strips (frame k coloured (k, 255, 0)) and the row of pop-up backgrounds (j-th coloured (10 j, 0, 200));
// gallery.png (640 x 400), every kind built here at a value other than its default. Into $MORVEX_GUI_OUT,
// or the working folder.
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

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kCellule = 40;
const int kLargeursBulles[] = {200, 150, 100, 60};

std::string Sortie(const char* nom)
{
    const char* dossier = std::getenv("MORVEX_GUI_OUT");
    return (dossier && *dossier ? std::string(dossier) + "/" : std::string()) + nom;
}

class Gallery : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        b65 = Bande(kCellule, kCellule, 65);
        b4 = Bande(kCellule, kCellule, 4);
        b2 = Bande(kCellule, kCellule, 2);
        b4x = Bande(kCellule, kCellule, 4);
        for (int j = 0; j < 4; ++j)
            bulles.push_back(Bande(kLargeursBulles[j], 30, 1));
        for (int j = 0; j < 4; ++j) // recoloured (10 j, 0, 200)
            if (auto acces = owned(CBitmapPixelAccess::create(bulles[static_cast<std::size_t>(j)])))
                for (uint32_t y = 0; y < 30; ++y)
                    for (uint32_t x = 0; x < static_cast<uint32_t>(kLargeursBulles[j]); ++x)
                    {
                        acces->setPosition(x, y);
                        acces->setColor(CColor(static_cast<uint8_t>(10 * j), 0, 200, 255));
                    }
        registre->boutons.emplace_back(b65, nullptr, 65, false, -1, -1, -1, -1, 2.0f, 0);
        registre->boutons.emplace_back(b65, nullptr, 65, false, -1, -1, -1, -1, 2.0f, 1);
        registre->switchs.emplace_back(b4, nullptr, 4, 0, 0, nullptr, nullptr, nullptr);
        registre->switchs.emplace_back(b2, nullptr, 2, 1, 0, nullptr, nullptr, nullptr);
        registre->selecteurs.emplace_back(b4x, nullptr, 4, 0, 0, -1, -1, 0, 0, 0);
        registre->kicks.emplace_back(b2, nullptr, 2, 0, 0, nullptr, nullptr, nullptr);
        registre->leds.emplace_back(b2, nullptr, 2, 0, false, nullptr);
        registre->leds.emplace_back(b2, nullptr, 2, 1, false, nullptr);
        registre->bulles.emplace_back(bulles[0], bulles[1], bulles[2], bulles[3]);
        fond = Bande(160, 20, 1, 90);
        registre->menus.emplace_back(nullptr, 0, 0, kWhiteCColor, kBlackCColor, fond, nullptr, nullptr);
        registre->textes.emplace_back(fond, 0, nullptr, kWhiteCColor, kBlackCColor, "v ");
        registre->boutonsTexte.emplace_back(fond, nullptr, 2.0f, 0);
        registre->animations.emplace_back(300, 20, 160);
        rainure = Bande(20, 100, 1, 60);
        registre->curseurs.emplace_back(nullptr, rainure, 0, 0, 0, 0, 2.0f, 0);
        registre->curseurs.emplace_back(b2, rainure, 0, 0, 0, 0, 2.0f, 0);
        interieur = Bande(40, 40, 5, 120);
        registre->doubles.emplace_back(b4, interieur, 4, 5, false, -1, -1, 10, -1, -1, 0, 0, 2.0f);
        pin = Bande(8, 8, 1, 250);
        registre->matrices.emplace_back(rainure, pin, pin, pin, pin, pin, pin, pin, pin, nullptr, nullptr,
                                        nullptr, 4, 2, 12, 10, 0, 0, 0, 0, 12, 10, 10, 20, 10, 10, true);
        plan = Bande(200, 100, 1, 30);
        registre->pads.emplace_back(plan, nullptr, 4, false);
        point = Bande(1, 2, 1, 255);
        registre->displays.emplace_back(plan, point, 0);
    }

    // Row 0: the strips at x = 40 i; the tags are the cells.
    void RangeeFrames()
    {
        registre->InitBoutonRotatif(0, 0, 0, 0, 0, 0, &ecouteur, nullptr);
        registre->InitBoutonRotatif(40, 0, 1, 0, 0, 0, &ecouteur, nullptr);
        registre->InitBoutonRotatif(80, 0, 2, 1, 0, 0, &ecouteur, nullptr);
        registre->InitSwitch(120, 0, 3, 0, 0, 0, &ecouteur, nullptr);
        registre->InitSwitch(160, 0, 4, 1, 0, 0, &ecouteur, nullptr);
        registre->InitSwitchXPos(200, 0, 5, 0, 0, 0, &ecouteur, nullptr);
        registre->InitKick(240, 0, 1, 6, 0, 0, 0, &ecouteur, nullptr);
        registre->InitKick(280, 0, 1, 7, 0, 0, 0, &ecouteur, nullptr);
        // the LEDs: parameter mode, then the lamp state in inverse order (the plug-in answers 0.25)
        registre->InitLed(320, 0, 8, 0, &ecouteur, nullptr)->setLedParametre(0);
        registre->InitLed(360, 0, 9, 1, &ecouteur, nullptr);
        const float valeurs[] = {1.7f, 0.5f, 0.25f, 1.0f, 0.75f, 0.375f, 0.6f, 0.0f, 0.24f};
        for (int i = 0; i < 9; ++i)
            registre->MiseAjourComposantGraphique(i, valeurs[i]);
        // Row 1: given texts of 7, 9 and 40 characters in all (" : " and the text)
        const int longueurs[] = {7, 9, 40};
        for (int i = 0; i < 3; ++i)
        {
            auto* b = registre->InitPopUp(0, 0, 100 + i, 0, nullptr);
            b->SetPosition(210 * i, 45);
            b->SetIndexParametre(100 + i, 0,
                                 std::string(static_cast<std::size_t>(longueurs[i] - 3), 'w').c_str());
            b->SelectTaille();
        }
    }

    // Row 2 and below: one of every other kind, at a value other than its default.
    void ToutesSortes()
    {
        char* entrees[] = {const_cast<char*>("un"), const_cast<char*>("-"), const_cast<char*>("trois")};
        plugin.valeur = 2.0f;
        menu = registre->InitChoix(0, 100, 200, 0, 3, entrees, &ecouteur, nullptr);
        affiche = registre->InitAfficheTexte(200, 100, 201, 0, &ecouteur, nullptr);
        edite = registre->InitEditTexte(400, 100, 202, 0, &ecouteur, nullptr);
        registre->MiseAjourComposantGraphique(202, 0.5f);
        texte = registre->InitBoutonText(0, 140, 203, 0, 0, 0, &ecouteur, nullptr);
        registre->MiseAjourComposantGraphique(203, 0.425f);
        animation = registre->InitAnimation(200, 140, 204, 0, nullptr);
        animation->SetNewBitmapOffscreen(fond, 0);
        animation->SetNewBitmapOffscreen(b2, 1);
        animation->SetNewOffset(CPoint(40, 0));
        registre->InitBoutonLineaire(520, 140, 205, 0, 0, 0, &ecouteur, nullptr);
        registre->InitBoutonLineaire(560, 140, 206, 1, 0, 0, &ecouteur, nullptr);
        registre->MiseAjourComposantGraphique(205, 0.6f);
        registre->MiseAjourComposantGraphique(206, 0.3f);
        dual = registre->InitBoutonRotatifDouble(0, 200, 207, 208, 0, 0, 0, &ecouteur, nullptr);
        registre->MiseAjourComposantGraphique(207, 0.6f);
        registre->MiseAjourComposantGraphique(208, 0.5f);
        plugin.matrice = {1.0f, 0.0f, 0.0f, -0.5f, 0.3f, 0.0f, 0.0f, 1.0f};
        matrice = registre->InitMatriceSwitch(100, 200, 209, 0, &ecouteur, nullptr);
        // the pad: two elements (the plug-in answers 2 for every position: held to the top right corner,
        // frame 3 of b4), a ring and a room; the display: one curve of 64 bins at -20 dB on the first table
        pad = registre->InitComposant2D(200, 250, 210, 0, &ecouteur, nullptr);
        pad->AddElement(b4, b4, 210, 211, 212, 4, 0, 0, 0, 1, CComposant2D::kModePad);
        pad->AddElement(b2, b2, 213, 214, -1, 2, 0, 0, 0, 1, CComposant2D::kModeGauche);
        pad->SetDrawCircle(0.2f);
        pad->SetDrawRoom(0.5f);
        display = registre->InitDisplay(420, 250, 215, 0, 0, 0, &ecouteur, nullptr);
        display->setNbrCourbe(1, 64, 44100.0f);
        display->setImagePoint(point, 1, 0);
        zone.assign(64, 0.1f); // kept by the display
        display->setPointeurZone(zone.data(), 0);
        // second matrix, step, compressor and grid displays, along the bottom
        fondBas = BandesNumerotees::Uni(100, 70, CColor(30, 30, 60, 255));
        petiteBande = Bande(8, 8, 4);
        registre->matricesNouvelles.emplace_back(fondBas, pin, petiteBande, 4, 2, 3, 10, 10, 4, 4, 20, 20, 0,
                                                 0, false);
        registre->pas.emplace_back(fondBas, 2, 8, 0);
        registre->niveaux.emplace_back(fondBas, 1);
        fondGrille = BandesNumerotees::Uni(200, 70, CColor(0, 0, 40, 255));
        registre->grilles.emplace_back(fondGrille, 2, 0);
        matriceNouvelle = registre->InitMatriceSwitchNouvelle(0, 400, 230, 0, &ecouteur, nullptr);
        matriceNouvelle->SetLigneColonneEclairee(1, 2, 1);
        pas = registre->InitAffichageStepSeq(120, 400, 231, 0, &ecouteur, nullptr);
        pas->SetNbrBeat(2);
        pas->SetActifStep(1, 1, 0);
        pas->SetHighlightStep(2, 1, 1);
        niveaux = registre->InitAffichageNivComp(240, 400, 232, 0, &ecouteur, nullptr);
        niveaux->SetNbThrehold(0, 3);
        niveaux->SetThreshold(0, 1, 0.6f, 0.6f);
        niveaux->SetThreshold(0, 2, 1.0f, 0.8f);
        for (int k = 0; k < 6; ++k)
            niveaux->SetValueComp(0, 0.1f * k, 0.12f * k);
        plugin.valeur = 0.0f; // the grid's elements start inactive: a click creates one
        grille = registre->InitAffichageGrid(440, 400, 233, 0, &ecouteur, nullptr);
        grille->AddElement(240, 241, 242, 243, 244, -1);
        grille->MiseAJourComposant(233, 0.0f);
        Harnais::Presse(frame, CPoint(520, 430));
        Harnais::Relache(frame, CPoint(520, 430));
        grille->setImagePoint(petiteBande, 0);
        grille->setOnlyRefresh(0, 1);
        grille->MajPositionCourante(0.2f, 0.3f);
        grille->MajPositionCourante(0.45f, -0.4f);
        plugin.valeur = 2.0f;
    }

    SharedPointer<CBitmap> b65, b4, b2, b4x, fond, rainure, interieur, pin, plan, point, fondBas, petiteBande,
        fondGrille;
    CChoix* menu = nullptr;
    CAfficheTexte* affiche = nullptr;
    CEditTexte* edite = nullptr;
    CBoutonText* texte = nullptr;
    CAnimationHorizontale* animation = nullptr;
    CBoutonRotatifDouble* dual = nullptr;
    CMatriceSwitch* matrice = nullptr;
    CComposant2D* pad = nullptr;
    CAffichageDisplay* display = nullptr;
    CMatriceSwitchNouvelle* matriceNouvelle = nullptr;
    CAffichageStepSeq* pas = nullptr;
    CAffichageNivComp* niveaux = nullptr;
    CAffichageGrid* grille = nullptr;
    std::vector<SharedPointer<CBitmap>> bulles;
    std::vector<float> zone;
};

TEST_F(Gallery, FramesRow)
{
    Ouvre();
    RangeeFrames();
    auto image = Harnais::Dessine(frame);
    ASSERT_TRUE(Harnais::EcritPng(image, Sortie("frames.png")));
    const int attendues[] = {64, 32, 48, 3, 0, 1, 1, 0, 0, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(BandesNumerotees::Frame(image, 40 * i + 20, 20), attendues[i]) << "cell " << i;
    // the pop-ups' backgrounds: 4, 3 and 1
    const int rouges[] = {30, 20, 0};
    for (int i = 0; i < 3; ++i)
    {
        const CColor c = Harnais::Pixel(image, 210 * i + 2, 47);
        EXPECT_EQ(c.red, rouges[i]) << "pop-up " << i;
        EXPECT_EQ(c.blue, 200);
    }
}

TEST_F(Gallery, EveryKind)
{
    Ouvre();
    RangeeFrames();
    ToutesSortes();
    auto image = Harnais::Dessine(frame);
    ASSERT_TRUE(Harnais::EcritPng(image, Sortie("gallery.png")));
    EXPECT_EQ(menu->getCurrentIndex(true), 2);
    EXPECT_EQ(std::string(affiche->TexteCompose()), "v reponse");
    EXPECT_EQ(edite->getText(), "reponse");
    EXPECT_FLOAT_EQ(texte->getValue(), 0.425f);
    EXPECT_FLOAT_EQ(dual->ValeurExterieure(), 0.6f);
    EXPECT_FLOAT_EQ(matrice->Niveau(1, 1), -0.5f);
    EXPECT_EQ(BandesNumerotees::Frame(image, 200 + 200 - 20, 250 + 20), 3); // the pad's element, top right
    EXPECT_EQ(display->NbrBins(), 64);
    EXPECT_EQ(matriceNouvelle->GetColonneEclairee(), 2);
    EXPECT_EQ(pas->EtatStep(1, 0), 1);
    EXPECT_EQ(niveaux->PositionEcriture(), 6);
    EXPECT_EQ(grille->ElementJoue(), 0);
    EXPECT_GE(image->getWidth(), 600);
    EXPECT_GE(image->getHeight(), 400);
}

// VSTGUI's view copy keeps the original's attached flag: a copy of a shown widget believed itself
// attached with no parent, so adding it to a container did not attach it and its invalid() reached no
// frame. Every kind's copy starts detached and attaches, draws and detaches like a new widget.
TEST_F(Gallery, EveryKindCopiesDetached)
{
    Ouvre();
    RangeeFrames();
    ToutesSortes();
    std::vector<CView*> originaux;
    frame->forEachChild([&](CView* v) { originaux.push_back(v); });
    auto* accueil = new CViewContainer(CRect(0, 0, 640, 480));
    frame->addView(accueil);
    int copies = 0;
    for (CView* v : originaux)
    {
        ASSERT_TRUE(v->isAttached());
        auto* copie = static_cast<CView*>(v->newCopy());
        if (!copie) // the animation owns its offscreen and is never copied
            continue;
        ++copies;
        SCOPED_TRACE(typeid(*v).name());
        EXPECT_FALSE(copie->isAttached());
        EXPECT_FALSE(copie->isSubview());
        EXPECT_EQ(copie->getViewSize(), v->getViewSize());
        accueil->addView(copie);
        EXPECT_TRUE(copie->isAttached());
        EXPECT_EQ(copie->getFrame(), frame);
        copie->invalid();
        accueil->removeView(copie);
    }
    EXPECT_GE(copies, 20);
    Harnais::Dessine(frame);
}
} // namespace
