// The factory entries of the kinds outside the player's panels together: for each, the view rectangle
// from its record, the container or the frame as parent, the registration under its tag (or both tags),
// the transparency asked for, and nothing built for an index outside the catalogue.
#include "FixtureWidgets.h"
#include "gui/AffichageGrid.h"
#include "gui/AffichageNivComp.h"
#include "gui/AffichageStepSeq.h"
#include "gui/AnimationHorizontale.h"
#include "gui/BoutonLineaire.h"
#include "gui/BoutonRotatifDouble.h"
#include "gui/BoutonText.h"
#include "gui/Led.h"
#include "gui/MatriceSwitch.h"
#include "gui/MatriceSwitchNouvelle.h"

#include <functional>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
class InitAutres : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        bande = Bande(30, 20, 2);
        registre->leds.emplace_back(bande, nullptr, 2, 0, false, nullptr);
        registre->boutonsTexte.emplace_back(bande, nullptr, 2.0f, 0);
        registre->curseurs.emplace_back(nullptr, bande, 0, 0, 0, 0, 2.0f, 0);
        registre->doubles.emplace_back(bande, bande, 2, 2, false, -1, -1, 4, -1, -1, 0, 0, 2.0f);
        registre->animations.emplace_back(50, 10, 25);
        registre->matrices.emplace_back(bande, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr, 1, 1, 5, 5, 0, 0, 0, 0, 5, 5, 10,
                                        10, 4, 4, false);
        // second matrix, step, compressor and grid displays
        registre->matricesNouvelles.emplace_back(bande, bande, nullptr, 1, 1, 1, 0, 0, 0, 0, 10, 10, 0, 0,
                                                 true);
        registre->pas.emplace_back(bande, 1, 4, 0);
        registre->niveaux.emplace_back(bande, 1);
        registre->grilles.emplace_back(bande, 1, 0);
        Ouvre();
    }
    SharedPointer<CBitmap> bande;
};

using Fabrique = std::function<CView*(long type, CViewContainer* conteneur)>;

TEST_F(InitAutres, EveryEntryPlacesRegistersAndBoundsItsIndex)
{
    constexpr long kX = 10, kY = 20;
    struct Cas
    {
        const char* nom;
        Fabrique fabrique;
        CRect vue;
        bool transparent;
    };
    auto* l = &ecouteur;
    const Cas cas[] = {
        {"led", [&](long t, CViewContainer* c) { return registre->InitLed(kX, kY, 1, t, l, c); },
         CRect(10, 20, 40, 40), false}, // one frame high; the LED never becomes transparent
        {"texte",
         [&](long t, CViewContainer* c) { return registre->InitBoutonText(kX, kY, 2, t, 5, 5, l, c); },
         CRect(10, 20, 40, 60), false},
        {"lineaire",
         [&](long t, CViewContainer* c) { return registre->InitBoutonLineaire(kX, kY, 3, t, 5, 5, l, c); },
         CRect(10, 20, 40, 60), true},
        {"double",
         [&](long t, CViewContainer* c)
         { return registre->InitBoutonRotatifDouble(kX, kY, 4, 5, t, 5, 5, l, c); },
         CRect(10, 20, 40, 40), false},
        {"animation", [&](long t, CViewContainer* c) { return registre->InitAnimation(kX, kY, 6, t, c); },
         CRect(10, 20, 60, 30), false},
        {"matrice",
         [&](long t, CViewContainer* c) { return registre->InitMatriceSwitch(kX, kY, 7, t, l, c); },
         CRect(10, 20, 40, 60), false},
        {"matrice nouvelle",
         [&](long t, CViewContainer* c) { return registre->InitMatriceSwitchNouvelle(kX, kY, 8, t, l, c); },
         CRect(10, 20, 40, 60), true},
        {"pas", [&](long t, CViewContainer* c) { return registre->InitAffichageStepSeq(kX, kY, 9, t, l, c); },
         CRect(10, 20, 40, 60), false},
        {"niveaux",
         [&](long t, CViewContainer* c) { return registre->InitAffichageNivComp(kX, kY, 10, t, l, c); },
         CRect(10, 20, 40, 60), true},
        {"grille",
         [&](long t, CViewContainer* c) { return registre->InitAffichageGrid(kX, kY, 11, t, l, c); },
         CRect(10, 20, 40, 60), false},
    };
    auto* conteneur = new CViewContainer(CRect(100, 100, 400, 400));
    frame->addView(conteneur);
    for (const Cas& c : cas)
    {
        for (CViewContainer* parent : {conteneur, static_cast<CViewContainer*>(nullptr)})
        {
            CView* vue = c.fabrique(0, parent);
            ASSERT_NE(vue, nullptr) << c.nom;
            EXPECT_EQ(vue->getViewSize(), c.vue) << c.nom;
            EXPECT_EQ(vue->getParentView(), parent ? parent : static_cast<CView*>(frame)) << c.nom;
            EXPECT_EQ(vue->getTransparency(), c.transparent) << c.nom;
        }
        EXPECT_EQ(c.fabrique(1, conteneur), nullptr) << c.nom;
        EXPECT_EQ(c.fabrique(-1, nullptr), nullptr) << c.nom;
    }
    // each update reaches its widgets: one value per tag, read back
    registre->MiseAjourComposantGraphique(2, 0.5f);
    registre->MiseAjourComposantGraphique(3, 0.5f);
    registre->MiseAjourComposantGraphique(4, 0.3f);
    registre->MiseAjourComposantGraphique(5, 0.7f);
    for (CView* v : {conteneur->getView(1), frame->getView(2)})
        EXPECT_FLOAT_EQ(static_cast<CBoutonText*>(v)->getValue(), 0.5f);
    for (CView* v : {conteneur->getView(3), frame->getView(4)})
    {
        auto* d = static_cast<CBoutonRotatifDouble*>(v);
        EXPECT_FLOAT_EQ(d->ValeurExterieure(), 0.3f);
        EXPECT_FLOAT_EQ(d->ValeurInterieure(), 0.7f);
    }
}
} // namespace
