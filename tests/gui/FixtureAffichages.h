// The widget fixture with catalogues for the classic keyboard, the three meters and the curve display,
// which the editor's catalogue leaves empty: each test fills the records it builds from.
#pragma once

#include "FixtureWidgets.h"

struct RegistreAffichages : RegistreTest
{
    using RegistreTest::RegistreTest;
    std::vector<CTypeClavier> claviers;
    void CreationTypeClavier() override { listeClavier = claviers; }
    std::vector<CTypeVuMetre> vuMetres;
    void CreationTypeVuMetre() override { listeVuMetre = vuMetres; }
    std::vector<CTypeVuMetreMulti> vuMetresMulti;
    void CreationTypeVuMetreMulti() override { listeVuMetreMulti = vuMetresMulti; }
    std::vector<CTypeVuMetreAiguille> aiguilles;
    void CreationTypeVuMetreAiguille() override { listeVuMetreAiguille = aiguilles; }
    std::vector<CTypeAffichageCourbe> courbes;
    void CreationTypeAffichageCourbe() override { listeAffichageCourbe = courbes; }
    // Empties the catalogues, so records added since are seen (only the keyboard keeps its record's
    // address, and it reads it at construction only).
    void Vide()
    {
        listeClavier.clear();
        listeVuMetre.clear();
        listeVuMetreMulti.clear();
        listeVuMetreAiguille.clear();
        listeAffichageCourbe.clear();
    }
};

class FixtureAffichages : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        auto r = std::make_unique<RegistreAffichages>(frame);
        affichages = r.get();
        registre = std::move(r);
        registre->setInterfaceEffetVst(&proxy);
        proxy.setInterfaceComposantGraphique(registre.get());
    }
    std::vector<std::string> Appels() { return plugin.Appels(); }
    // The colour of a frame pixel of the last picture drawn.
    VSTGUI::CColor Pixel(int x, int y) { return Harnais::Pixel(image, x, y); }
    void Dessine() { image = Harnais::Dessine(frame); }
    // Takes a widget out of the frame and the registry, released.
    template <typename Widget> void Retire(Widget* w, int tag)
    {
        registre->removeParameterListener(tag, w);
        frame->removeView(w);
    }

    RegistreAffichages* affichages = nullptr;
    VSTGUI::SharedPointer<VSTGUI::CBitmap> image;
};

// A frame or view picture written into $MORVEX_GUI_OUT, or the working folder.
inline std::string SortieGalerie(const char* nom)
{
    const char* dossier = std::getenv("MORVEX_GUI_OUT");
    return (dossier && *dossier ? std::string(dossier) + "/" : std::string()) + nom;
}
