// The process-wide bitmap cache: one load per id, ids from (a, b, c), the instance count's life cycle,
// missing files (a placeholder of the manifest's size for our ids, an empty bitmap for any other).
#include "gui/GestionBitMap.h"
#include "commun/DossierTemporaire.h"
#include "gui/ManifesteArtwork.h"
#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"

#include <gtest/gtest.h>
#include <vstgui/lib/cbitmap.h>

using namespace VSTGUI;

namespace
{
class GestionBitMap : public ::testing::Test
{
protected:
    void SetUp() override { CPlateformeGui::Acquiert(); }
    void TearDown() override
    {
        while (CGestionBitMap::CompteurInstance() > 0)
            CGestionBitMap::LiberationInstance();
        CGestionBitMap::forgetAll();
        CPlateformeGui::RemplaceCheminRessources(MORVEX_RESSOURCES);
        CPlateformeGui::Relache();
    }
};
} // namespace

TEST_F(GestionBitMap, OneLoadPerIdSharedByEveryRequest)
{
    CGestionBitMap::EnregistrementInstance();
    CBitmap* a = CGestionBitMap::getBitmap(20003, 0, 0);
    EXPECT_EQ(CGestionBitMap::NbrImages(), 1);
    EXPECT_EQ(CGestionBitMap::getBitmap(20003, 0, 0), a);
    EXPECT_EQ(CGestionBitMap::NbrImages(), 1);
    EXPECT_EQ(a->getWidth(), 45);
    EXPECT_EQ(a->getHeight(), 35 * 65);
    // (a, b, c) names a + 100000 b + 1000000 c; each id has its own entry
    CBitmap* b = CGestionBitMap::getBitmap(4000, 1, 0);
    CBitmap* c = CGestionBitMap::getBitmap(4000, 0, 2);
    EXPECT_NE(b, c);
    EXPECT_EQ(CGestionBitMap::NbrImages(), 3);
    EXPECT_EQ(CGestionBitMap::getBitmap(104000, 0, 0), b);
    EXPECT_EQ(CGestionBitMap::getBitmap(2004000, 0, 0), c);
    // a resource number outside the int range never wraps onto another id
    CBitmap* hors = CGestionBitMap::getBitmap(0, 0, 1 << 30);
    ASSERT_NE(hors, nullptr);
    EXPECT_EQ(hors->getWidth(), 0);
}

TEST_F(GestionBitMap, TheLastInstanceOutForgetsEverythingOnce)
{
    CGestionBitMap::EnregistrementInstance();
    CGestionBitMap::EnregistrementInstance();
    CBitmap* fond = CGestionBitMap::getBitmap(40000, 0, 0);
    fond->remember(); // a reference of our own, to watch the cache let go of its one
    const auto references = fond->getNbReference();
    CGestionBitMap::getBitmap(20003, 0, 0);
    CGestionBitMap::LiberationInstance();
    EXPECT_EQ(CGestionBitMap::NbrImages(), 2);
    EXPECT_EQ(CGestionBitMap::getBitmap(40000, 0, 0), fond);
    CGestionBitMap::LiberationInstance();
    EXPECT_EQ(CGestionBitMap::NbrImages(), 0);
    EXPECT_EQ(fond->getNbReference(), references - 1);
    // a release without registration never takes the count below 0
    CGestionBitMap::LiberationInstance();
    EXPECT_EQ(CGestionBitMap::CompteurInstance(), 0);
    CGestionBitMap::EnregistrementInstance();
    EXPECT_EQ(CGestionBitMap::CompteurInstance(), 1);
    CBitmap* recharge = CGestionBitMap::getBitmap(40000, 0, 0);
    EXPECT_EQ(recharge->getWidth(), 980);
    EXPECT_EQ(CGestionBitMap::NbrImages(), 1);
    fond->forget();
}

TEST_F(GestionBitMap, MissingFilesGiveAPlaceholderOrAnEmptyBitmap)
{
    CDossierTemporaire vide;
    CPlateformeGui::RemplaceCheminRessources(vide.Chemin().string());
    CGestionBitMap::EnregistrementInstance();
    CBitmap* fond = CGestionBitMap::getBitmap(40000, 0, 0);
    ASSERT_NE(fond, nullptr);
    EXPECT_EQ(fond->getWidth(), 980);
    EXPECT_EQ(fond->getHeight(), 320);
    CBitmap* bande = CGestionBitMap::getBitmap(20003, 0, 0);
    EXPECT_EQ(bande->getWidth(), 45);
    EXPECT_EQ(bande->getHeight(), 35 * 65);
    // a checker of two loud colours, with a line at each frame boundary
    const CColor coin = Harnais::Pixel(bande, 1, 1);
    const CColor voisin = Harnais::Pixel(bande, 9, 1);
    EXPECT_NE(coin, voisin);
    const CColor ligne = Harnais::Pixel(bande, 20, 35);
    EXPECT_EQ(ligne.red, 255);
    EXPECT_EQ(ligne.green, 255);
    EXPECT_EQ(ligne.blue, 0);
    // not an id of ours: the empty bitmap, cached like any other
    CBitmap* inconnu = CGestionBitMap::getBitmap(12345, 0, 0);
    ASSERT_NE(inconnu, nullptr);
    EXPECT_EQ(inconnu->getWidth(), 0);
    EXPECT_EQ(inconnu->getHeight(), 0);
    EXPECT_EQ(CGestionBitMap::getBitmap(12345, 0, 0), inconnu);
}
