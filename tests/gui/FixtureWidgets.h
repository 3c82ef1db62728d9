// The fixture of the widget tests: a headless frame on black, a recording fake of the plug-in functions
// behind the GUI proxy (its answers set per test), the registry with catalogues the test fills, and a
// recording listener acting as the editor.
#pragma once

#include "BandesNumerotees.h"
#include "EnvironnementGui.h"
#include "FonctionsEnregistrees.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/InterfaceEffetVst.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vstgui/lib/cframe.h>

struct PluginReglable : FonctionsEnregistrees
{
    float valeur = 0.0f;
    float defaut = 0.25f;
    float increment = 0.25f;
    int schema = 0;
    int look = 0;
    float etatLed = 0.25f;
    int modeDual = 0;
    std::vector<float> matrice; // what GetMatriceFloat answers and SetMatriceFloat keeps
    void GetMatriceFloat(int index, float* points, int nombre) override
    {
        FonctionsEnregistrees::GetMatriceFloat(index, points, nombre);
        std::copy_n(matrice.begin(), std::min<std::size_t>(matrice.size(), static_cast<std::size_t>(nombre)),
                    points);
    }
    void SetMatriceFloat(int index, float* points, int nombre) override
    {
        FonctionsEnregistrees::SetMatriceFloat(index, points, nombre);
        matrice.assign(points, points + nombre);
    }
    int RetourneModeDualKnob() override { return FonctionsEnregistrees::RetourneModeDualKnob(), modeDual; }
    float GetEtatLed(int index) override { return FonctionsEnregistrees::GetEtatLed(index), etatLed; }
    float getParameter(int index) override { return FonctionsEnregistrees::getParameter(index), valeur; }
    float GetValeurDefaut(int index) override
    {
        return FonctionsEnregistrees::GetValeurDefaut(index), defaut;
    }
    float RetourneIncrementMolette() override
    {
        return FonctionsEnregistrees::RetourneIncrementMolette(), increment;
    }
    int GetTypeRaccourcis() override { return FonctionsEnregistrees::GetTypeRaccourcis(), schema; }
    int GetTypeComposantGraphique(int index) override
    {
        return FonctionsEnregistrees::GetTypeComposantGraphique(index), look;
    }
    // The calls recorded since the last look, without the ones every widget makes to read its state.
    std::vector<std::string> Appels(bool tous = false)
    {
        std::vector<std::string> r;
        for (const std::string& a : appels)
            if (tous || (a.rfind("getParameter", 0) != 0 && a.rfind("GetTypeComposant", 0) != 0 &&
                         a.rfind("RetourneIncrement", 0) != 0 && a.rfind("GetTypeRaccourcis", 0) != 0))
                r.push_back(a);
        appels.clear();
        return r;
    }
};

// Two modifier keys held together.
inline VSTGUI::Modifiers Deux(VSTGUI::ModifierKey a, VSTGUI::ModifierKey b)
{
    VSTGUI::Modifiers m(a);
    m.add(b);
    return m;
}

// A view under the whole frame that takes every press the widgets in front decline.
struct Derriere : VSTGUI::CView
{
    Derriere() : CView(VSTGUI::CRect(0, 0, 640, 480)) {}
    int presses = 0;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override
    {
        ++presses;
        return VSTGUI::kMouseEventHandled;
    }
};

struct RegistreTest : CInterfaceComposantGraphique
{
    using CInterfaceComposantGraphique::CInterfaceComposantGraphique;
    std::vector<CTypeLed> leds;
    void CreationTypeLed() override { listeLed = leds; }
    std::vector<CTypeBoutonText> boutonsTexte;
    void CreationTypeBoutonText() override { listeBoutonText = boutonsTexte; }
    std::vector<CTypeAnimation> animations;
    void CreationTypeAnimation() override { listeAnimation = animations; }
    std::vector<CTypeBoutonLineaire> curseurs;
    void CreationTypeBoutonLineaire() override { listeBoutonLineaire = curseurs; }
    std::vector<CTypeBoutonRotatifDouble> doubles;
    void CreationTypeBoutonRotatifDouble() override { listeBoutonRotatifDouble = doubles; }
    std::vector<CTypeMatriceSwitch> matrices;
    void CreationTypeMatriceSwitch() override { listeMatriceSwitch = matrices; }
    // second matrix, step, compressor and grid displays
    std::vector<CTypeMatriceSwitchNouvelle> matricesNouvelles;
    void CreationTypeMatriceSwitchNouvelle() override { listeMatriceSwitchNouvelle = matricesNouvelles; }
    std::vector<CTypeAffichageStepSeq> pas;
    void CreationTypeAffichageStepSeq() override { listeAffichageStepSeq = pas; }
    std::vector<CTypeAffichageNivComp> niveaux;
    void CreationTypeAffichageNivComp() override { listeAffichageNivComp = niveaux; }
    std::vector<CTypeAffichageGrid> grilles;
    void CreationTypeAffichageGrid() override { listeAffichageGrid = grilles; }
    std::vector<CTypeBoutonRotatif> boutons;
    std::vector<CTypeSwitch> switchs;
    std::vector<CTypeSwitchXPos> selecteurs;
    std::vector<CTypeKick> kicks;
    std::vector<CTypePopUp> bulles;
    std::vector<CTypeAfficheTexte> textes;
    std::vector<CTypeChoix> menus;
    void CreationTypeChoix() override { listeChoix = menus; }
    void CreationTypeAfficheTexte() override { listeAfficheTexte = textes; }
    void CreationTypePopUp() override { listePopUp = bulles; }
    void CreationTypeKick() override { listeKick = kicks; }
    void CreationTypeSwitchXPos() override { listeSwitchXPos = selecteurs; }
    void CreationTypeBoutonRotatif() override { listeBoutonRotatif = boutons; }
    void CreationTypeSwitch() override { listeSwitch = switchs; }
    // position pad and curve/spectrum display
    std::vector<CTypeComposant2D> pads;
    void CreationTypeComposant2D() override { listeComposant2D = pads; }
    std::vector<CTypeAffichageDisplay> displays;
    void CreationTypeDisplay() override { listeDisplay = displays; }
};

class FixtureWidgets : public GuiFixture
{
protected:
    static constexpr int kLargeurFrame = 640;
    static constexpr int kHauteurFrame = 480;

    void SetUp() override
    {
        GuiFixture::SetUp();
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, kLargeurFrame, kHauteurFrame), nullptr);
        frame->setBackgroundColor(VSTGUI::kBlackCColor);
        registre = std::make_unique<RegistreTest>(frame);
        registre->setInterfaceEffetVst(&proxy);
        proxy.setInterfaceComposantGraphique(registre.get());
    }
    void Ouvre() { ASSERT_TRUE(Harnais::OuvreHeadless(frame)); }
    void TearDown() override
    {
        frame->setFocusView(nullptr); // VSTGUI crashes closing a frame on an open text edit
        frame->close();
        registre.reset();
        GuiFixture::TearDown();
    }
    int FrameA(int x, int y)
    {
        auto image = Harnais::Dessine(frame);
        return BandesNumerotees::Frame(image, x, y);
    }

    PluginReglable plugin;
    CInterfaceEffetVst proxy{&plugin};
    std::unique_ptr<RegistreTest> registre;
    VSTGUI::CFrame* frame = nullptr;
    BandesNumerotees::Ecouteur ecouteur;
};
