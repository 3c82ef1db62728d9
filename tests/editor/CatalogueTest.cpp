// The editor's catalogue as a whole: the size conversions, the count of every kind at each size, a kind
// filled once with the size current at its first lookup, and a lookup outside a kind that gives null and
// builds nothing.
#include "../gui/FonctionsEnregistrees.h"
#include "FixtureCatalogue.h"
#include "gui/InterfaceEffetVst.h"

#include <functional>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

using Catalogue = FixtureCatalogue;

TEST_F(Catalogue, StartsAtFullSize)
{
    CTeskVdInterfaceGUI c(nullptr);
    EXPECT_EQ(c.GetTypeGUI(), 0);
    EXPECT_EQ(c.GetFacteur(), 1.0);
    EXPECT_EQ(c.gestionFullReduced(1), 1);
    EXPECT_EQ(c.TraiteFactor(202), 202);
}

TEST_F(Catalogue, BitmapIdsAndMetricsAtEachSize)
{
    struct Cas
    {
        int mode;
        double facteur;
        int id, idAttendu;
    };
    const Cas ids[] = {
        {2, 5.0 / 7.0, 7999, 27999}, {2, 5.0 / 7.0, 8000, 8000}, {2, 5.0 / 7.0, 1, 20001},
        {1, 6.0 / 7.0, 7999, 17999}, {1, 6.0 / 7.0, 8000, 8000}, {1, 6.0 / 7.0, 1, 10001},
        {0, 1.0, 7999, 7999},        {0, 1.0, 8000, 8000},       {0, 1.0, 1, 1},
        {3, 5.0 / 7.0, 1, 1}, // any other mode keeps full-size ids
    };
    for (const Cas& c : ids)
    {
        CTeskVdInterfaceGUI catalogue(nullptr);
        catalogue.setTypeGUI(c.mode, c.facteur);
        EXPECT_EQ(catalogue.gestionFullReduced(c.id), c.idAttendu) << c.mode << " " << c.id;
    }

    struct CasMesure
    {
        int mode;
        double facteur;
        int valeurs[5];
        int attendus[5];
    };
    const CasMesure mesures[] = {
        {2, 5.0 / 7.0, {202, 121, 32, 18, 0}, {144, 86, 23, 13, 0}},
        {1, 6.0 / 7.0, {202, 121, 32, 18, 0}, {173, 104, 28, 16, 0}},
        {2, 5.0 / 7.0, {21, 10, 125, 33, 19}, {15, 7, 89, 24, 14}},
        {1, 6.0 / 7.0, {21, 10, 125, 33, 19}, {18, 9, 107, 28, 16}},
        {0, 0.5, {202, 121, 32, 18, 0}, {202, 121, 32, 18, 0}}, // mode 0 ignores the factor
        {4, 0.5, {202, 121, 32, 18, 0}, {202, 121, 32, 18, 0}}, // and so does any other mode
    };
    for (const CasMesure& c : mesures)
    {
        CTeskVdInterfaceGUI catalogue(nullptr);
        catalogue.setTypeGUI(c.mode, c.facteur);
        EXPECT_EQ(catalogue.GetFacteur(), c.facteur); // stored as given
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(catalogue.TraiteFactor(c.valeurs[i]), c.attendus[i]) << c.mode << " " << c.valeurs[i];
    }

    // the factor is stored unchecked; a result past int clamps instead of overflowing
    CTeskVdInterfaceGUI extreme(nullptr);
    extreme.setTypeGUI(2, 1e300);
    EXPECT_EQ(extreme.TraiteFactor(1), INT_MAX);
    EXPECT_EQ(extreme.TraiteFactor(-1), INT_MIN);
}

namespace
{
// One kind of the catalogue: its lookup, as "is there a record i".
struct Genre
{
    const char* nom;
    std::function<bool(CTeskVdInterfaceGUI&, int)> existe;
    int nombre; // at modes 0 to 2
};

template <typename Type>
std::function<bool(CTeskVdInterfaceGUI&, int)> Lit(Type* (CInterfaceComposantGraphique::*acces)(int))
{
    return [acces](CTeskVdInterfaceGUI& c, int i) { return (c.*acces)(i) != nullptr; };
}

const Genre kGenres[] = {
    {"BoutonLineaire", Lit(&CTeskVdInterfaceGUI::GetTypeBoutonLineaire), 3},
    {"BoutonText", Lit(&CTeskVdInterfaceGUI::GetTypeBoutonText), 0},
    {"BoutonRotatif", Lit(&CTeskVdInterfaceGUI::GetTypeBoutonRotatif), 5},
    {"BoutonRotatifDouble", Lit(&CTeskVdInterfaceGUI::GetTypeBoutonRotatifDouble), 0},
    {"Switch", Lit(&CTeskVdInterfaceGUI::GetTypeSwitch), 3},
    {"SwitchXPos", Lit(&CTeskVdInterfaceGUI::GetTypeSwitchXPos), 40},
    {"Led", Lit(&CTeskVdInterfaceGUI::GetTypeLed), 2},
    {"Kick", Lit(&CTeskVdInterfaceGUI::GetTypeKick), 26},
    {"Composant2D", Lit(&CTeskVdInterfaceGUI::GetTypeComposant2D), 2},
    {"AffichageCourbe", Lit(&CTeskVdInterfaceGUI::GetTypeAffichageCourbe), 2},
    {"AffichageNivComp", Lit(&CTeskVdInterfaceGUI::GetTypeAffichageNivComp), 0},
    {"AffichageGrid", Lit(&CTeskVdInterfaceGUI::GetTypeAffichageGrid), 0},
    {"AffichageStepSeq", Lit(&CTeskVdInterfaceGUI::GetTypeAffichageStepSeq), 0},
    {"Choix", Lit(&CTeskVdInterfaceGUI::GetTypeChoix), 18},
    {"AfficheTexte", Lit(&CTeskVdInterfaceGUI::GetTypeAfficheTexte), 9},
    {"PopUp", Lit(&CTeskVdInterfaceGUI::GetTypePopUp), 1},
    {"Animation", Lit(&CTeskVdInterfaceGUI::GetTypeAnimation), 0},
    {"ClavierNouveau", Lit(&CTeskVdInterfaceGUI::GetTypeClavierNouveau), 1},
    {"Clavier", Lit(&CTeskVdInterfaceGUI::GetTypeClavier), 0},
    {"MatriceSwitch", Lit(&CTeskVdInterfaceGUI::GetTypeMatriceSwitch), 0},
    {"MatriceSwitchNouvelle", Lit(&CTeskVdInterfaceGUI::GetTypeMatriceSwitchNouvelle), 0},
    {"VuMetre", Lit(&CTeskVdInterfaceGUI::GetTypeVuMetre), 0},
    {"VuMetreMulti", Lit(&CTeskVdInterfaceGUI::GetTypeVuMetreMulti), 0},
    {"VuMetreAiguille", Lit(&CTeskVdInterfaceGUI::GetTypeVuMetreAiguille), 0},
    {"Display", Lit(&CTeskVdInterfaceGUI::GetTypeDisplay), 0},
};
} // namespace

TEST_F(Catalogue, CountOfEveryKindAtEachSize)
{
    for (int mode : {0, 1, 2, 5})
        for (const Genre& g : kGenres)
        {
            SCOPED_TRACE(std::string(g.nom) + " at mode " + std::to_string(mode));
            auto c = Cree(mode);
            // outside modes 0 to 2 the curve kind keeps only its last row
            const int nombre = mode == 5 && std::string(g.nom) == "AffichageCourbe" ? 1 : g.nombre;
            for (int i = 0; i < nombre; ++i)
                EXPECT_TRUE(g.existe(*c, i)) << i;
            EXPECT_FALSE(g.existe(*c, nombre));
            EXPECT_FALSE(g.existe(*c, -1));
        }
}

TEST_F(Catalogue, AKindKeepsTheSizeOfItsFirstLookup)
{
    auto c = Cree(2);
    CTypeBoutonRotatif* bouton = c->GetTypeBoutonRotatif(0);
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->bitmap, CGestionBitMap::getBitmap(20001, 0, 0));
    CTypeSwitchXPos* zone = c->GetTypeSwitchXPos(6);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->demiLargeur, 7);

    c->setTypeGUI(1, 6.0 / 7.0);
    // filled kinds keep their records, at the same addresses
    EXPECT_EQ(c->GetTypeBoutonRotatif(0), bouton);
    EXPECT_EQ(bouton->bitmap, CGestionBitMap::getBitmap(20001, 0, 0));
    EXPECT_EQ(c->GetTypeSwitchXPos(6)->demiLargeur, 7);
    // kinds first used afterwards follow the new size
    EXPECT_EQ(c->GetTypeLed(0)->bitmap, CGestionBitMap::getBitmap(10030, 0, 0));
    EXPECT_EQ(c->GetTypeClavierNouveau(0)->xOrigine, 2);
}

// A lookup outside a kind answers null, and the factory entries then build nothing.
TEST_F(Catalogue, AnIndexOutsideItsKindBuildsNothing)
{
    FonctionsEnregistrees plugin;
    CInterfaceEffetVst proxy(&plugin);
    auto* frame = new CFrame(CRect(0, 0, 640, 480), nullptr);
    {
        CTeskVdInterfaceGUI c(frame);
        c.setTypeGUI(2, 5.0 / 7.0);
        c.setInterfaceEffetVst(&proxy);
        EXPECT_EQ(c.InitKick(0, 0, 1, 416, 26, 0, 0, nullptr, nullptr), nullptr);
        EXPECT_EQ(c.InitSwitchXPos(0, 0, 13, 40, 0, 0, nullptr, nullptr), nullptr);
        EXPECT_EQ(c.InitBoutonRotatif(0, 0, 8, -1, 0, 0, nullptr, nullptr), nullptr);
        EXPECT_EQ(c.InitChoix(0, 0, 400, 18, 0, nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(c.InitAfficheTexte(0, 0, 409, 9, nullptr, nullptr), nullptr);
        EXPECT_EQ(c.InitPopUp(0, 0, 415, 1, nullptr), nullptr);
        EXPECT_EQ(frame->getNbViews(), 0u);
        EXPECT_EQ(c.GetIndexVST(5, 5), -1);
        // the same entries with an index of the kind build
        EXPECT_NE(c.InitKick(0, 0, 1, 416, 5, 0, 0, nullptr, nullptr), nullptr);
        EXPECT_EQ(frame->getNbViews(), 1u);
        frame->forget(); // the widgets go before the registry they are registered with
    }
}
