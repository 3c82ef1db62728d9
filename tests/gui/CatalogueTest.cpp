// The registry's catalogues: an empty kind is filled by its creation hook on first use and never again;
// record addresses stay put; the base registry's hooks append nothing; outside the catalogue the
// accessor answers null; destroying the registry leaves the cached bitmaps in the cache.
#include "EnvironnementGui.h"
#include "gui/InterfaceComposantGraphique.h"

using namespace VSTGUI;

namespace
{
// Stands in for the editor's catalogue class: two knob looks and one switch look, on cached bitmaps.
class CatalogueEssai : public CInterfaceComposantGraphique
{
public:
    using CInterfaceComposantGraphique::CInterfaceComposantGraphique;
    void CreationTypeBoutonRotatif() override
    {
        ++creationsBouton;
        CBitmap* bande = CGestionBitMap::getBitmap(20003, 0, 0);
        listeBoutonRotatif.push_back(CTypeBoutonRotatif(bande, bande, 65, true, 16, 14, 29, 21, 20.0f, 0));
        CBitmap* grand = CGestionBitMap::getBitmap(20001, 0, 0);
        listeBoutonRotatif.push_back(CTypeBoutonRotatif(grand, grand, 65, true, 20, 20, 40, 40, 20.0f, 0));
    }
    void CreationTypeSwitch() override
    {
        ++creationsSwitch;
        listeSwitch.push_back(
            CTypeSwitch(CGestionBitMap::getBitmap(9001, 0, 0), nullptr, 2, 0, 0, nullptr, nullptr, nullptr));
    }
    void CreationTypeLed() override { ++creationsLed; } // appends nothing
    int creationsBouton = 0, creationsSwitch = 0, creationsLed = 0;
};
} // namespace

using Catalogue = GuiFixture;

TEST_F(Catalogue, TheBaseRegistryHasNoRecords)
{
    CInterfaceComposantGraphique registre(nullptr);
    EXPECT_EQ(registre.GetTypeBoutonLineaire(0), nullptr);
    EXPECT_EQ(registre.GetTypeBoutonRotatif(0), nullptr);
    EXPECT_EQ(registre.GetTypeChoix(0), nullptr);
    EXPECT_EQ(registre.GetTypeClavierNouveau(0), nullptr);
    EXPECT_EQ(registre.GetTypeAffichageGrid(0), nullptr);
    EXPECT_EQ(registre.GetTypeVuMetreAiguille(0), nullptr);
    EXPECT_EQ(registre.GetTypeDisplay(0), nullptr);
}

TEST_F(Catalogue, FilledOnceWithStableAddresses)
{
    const int images = CGestionBitMap::NbrImages();
    {
        CatalogueEssai catalogue(nullptr);
        CTypeBoutonRotatif* premier = catalogue.GetTypeBoutonRotatif(1);
        ASSERT_NE(premier, nullptr);
        EXPECT_EQ(catalogue.creationsBouton, 1);
        EXPECT_EQ(premier->largeur, 60);
        EXPECT_EQ(premier->hauteurFrame, 60);
        CTypeBoutonRotatif* zero = catalogue.GetTypeBoutonRotatif(0);
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(zero->largeur, 45);
        EXPECT_EQ(zero->hauteurFrame, 35);
        EXPECT_EQ(zero->demiLargeur, 16);
        EXPECT_EQ(zero->centreY, 21);
        EXPECT_EQ(catalogue.GetTypeBoutonRotatif(1), premier);
        EXPECT_EQ(catalogue.creationsBouton, 1);
        // outside the catalogue: null, without creating again
        EXPECT_EQ(catalogue.GetTypeBoutonRotatif(2), nullptr);
        EXPECT_EQ(catalogue.GetTypeBoutonRotatif(-1), nullptr);
        EXPECT_EQ(catalogue.creationsBouton, 1);
        // kinds fill independently
        EXPECT_EQ(catalogue.creationsSwitch, 0);
        ASSERT_NE(catalogue.GetTypeSwitch(0), nullptr);
        EXPECT_EQ(catalogue.GetTypeSwitch(0)->hauteurFrame, 20);
        EXPECT_EQ(catalogue.creationsSwitch, 1);
        // a hook that appends nothing runs again on every access
        EXPECT_EQ(catalogue.GetTypeLed(0), nullptr);
        EXPECT_EQ(catalogue.GetTypeLed(0), nullptr);
        EXPECT_EQ(catalogue.creationsLed, 2);
    }
    // the records are gone; the bitmaps they named stay cached
    EXPECT_EQ(CGestionBitMap::NbrImages(), images + 3);
    EXPECT_EQ(CGestionBitMap::getBitmap(20003, 0, 0)->getWidth(), 45);
}
