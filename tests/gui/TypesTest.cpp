// Sizes and fields the descriptor records derive at construction, with the examples of their
// definitions, and the guards: a null or empty bitmap measures 0, a frame count below 1 counts as 1.
#include "EnvironnementGui.h"
#include "gui/TypeAffichageCourbe.h"
#include "gui/TypeAffichageGrid.h"
#include "gui/TypeAffichageNivComp.h"
#include "gui/TypeAfficheTexte.h"
#include "gui/TypeBoutonLineaire.h"
#include "gui/TypeBoutonRotatif.h"
#include "gui/TypeBoutonRotatifDouble.h"
#include "gui/TypeChoix.h"
#include "gui/TypeClavierNouveau.h"
#include "gui/TypeComposant2D.h"
#include "gui/TypeKick.h"
#include "gui/TypeMatriceSwitch.h"
#include "gui/TypeSwitchXPos.h"
#include "gui/TypeVuMetre.h"

#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{
class Types : public GuiFixture
{
protected:
    CBitmap* Bitmap(CCoord largeur, CCoord hauteur)
    {
        bitmaps.push_back(makeOwned<CBitmap>(CPoint(largeur, hauteur)));
        return bitmaps.back();
    }
    std::vector<SharedPointer<CBitmap>> bitmaps;
};
} // namespace

TEST_F(Types, KnobSizesAndZoneDefaults)
{
    struct Cas
    {
        CCoord largeur, hauteur;
        int frames, demiL, demiH, cx, cy;
        int largeurAttendue, hauteurFrame, demiLAttendue, demiHAttendue, cxAttendu, cyAttendu;
    };
    const Cas cas[] = {
        {64, 64 * 101, 101, -1, -1, -1, -1, 64, 64, 32, 32, 32, 32}, // every default: half the view
        {64, 64 * 101, 101, 0, 5, 0, 7, 64, 64, 0, 5, 0, 7},         // 0 stands: only -1 selects the default
        {45, 100, 3, -1, -1, -1, -1, 45, 33, 22, 16, 22, 16},        // 100 / 3 truncated; 45 / 2 = 22
        {45, 100, 0, -1, -1, -1, -1, 45, 100, 22, 50, 22, 50},       // frame count 0 counts as 1
    };
    for (const Cas& c : cas)
    {
        const CTypeBoutonRotatif r(Bitmap(c.largeur, c.hauteur), nullptr, c.frames, true, c.demiL, c.demiH,
                                   c.cx, c.cy, 20.0f, 0);
        EXPECT_EQ(r.largeur, c.largeurAttendue);
        EXPECT_EQ(r.hauteurFrame, c.hauteurFrame);
        EXPECT_EQ(r.demiLargeur, c.demiLAttendue);
        EXPECT_EQ(r.demiHauteur, c.demiHAttendue);
        EXPECT_EQ(r.centreX, c.cxAttendu);
        EXPECT_EQ(r.centreY, c.cyAttendu);
        EXPECT_GE(r.nbrFrames, 1);
    }
    // a null or empty bitmap measures 0 and divides nothing
    const CTypeBoutonRotatif vide(nullptr, nullptr, 0, false, -1, -1, -1, -1, 1.0f, 1);
    EXPECT_EQ(vide.largeur, 0);
    EXPECT_EQ(vide.hauteurFrame, 0);
    EXPECT_EQ(vide.nbrFrames, 1);
    EXPECT_TRUE(vide.inverseBitmap);
    const CTypeSwitchXPos pos(Bitmap(0, 0), nullptr, -3, 0, 0, -1, -1, 1, 0, 0);
    EXPECT_EQ(pos.hauteurFrame, 0);
    EXPECT_EQ(pos.nbrFrames, 1);
    const CTypeKick kick(Bitmap(60, 40), nullptr, 2, 1, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(kick.hauteurFrame, 20);
    EXPECT_EQ(kick.ordreInverse, 1);
}

TEST_F(Types, SliderTravel)
{
    struct Cas
    {
        bool poignee;
        CCoord largeurFond, hauteurFond;
        int margeFin, margeDebut, horizontal, debut, fin;
    };
    const Cas cas[] = {
        {true, 20, 200, 5, 5, 0, 15, 185},  // vertical: margins plus half the 20-pixel handle
        {false, 150, 20, 10, 4, 1, 4, 140}, // horizontal without handle
        {true, 20, 200, -5, 0, 0, 10, 195}, // a negative end margin runs past the groove's end
    };
    for (const Cas& c : cas)
    {
        CBitmap* poignee = c.poignee ? Bitmap(20, 20) : nullptr;
        const CTypeBoutonLineaire r(poignee, Bitmap(c.largeurFond, c.hauteurFond), 0, c.margeFin,
                                    c.margeDebut, 0, 20.0f, c.horizontal);
        EXPECT_EQ(r.debutCourse, c.debut);
        EXPECT_EQ(r.finCourse, c.fin);
        EXPECT_TRUE(r.transparent);
    }
}

TEST_F(Types, MenuAndTextRecords)
{
    const CTypeChoix sansFond(nullptr, 10, 7169, kWhiteCColor, kBlackCColor, nullptr, nullptr, nullptr);
    EXPECT_EQ(sansFond.largeur, 0);
    EXPECT_EQ(sansFond.hauteur, 0);
    const CTypeChoix avecFond(nullptr, 4, 1024, kRedCColor, kBlackCColor, Bitmap(80, 14), nullptr, nullptr);
    EXPECT_EQ(avecFond.largeur, 80);
    EXPECT_EQ(avecFond.hauteur, 14);
    EXPECT_EQ(avecFond.couleurPolice, kRedCColor);

    const CTypeAfficheTexte sansPrefixe(Bitmap(120, 16), 0, nullptr, kWhiteCColor, kBlackCColor, nullptr);
    EXPECT_STREQ(sansPrefixe.prefixe, "");
    EXPECT_EQ(sansPrefixe.largeur, 120);
    const std::string long_(400, 'x');
    const CTypeAfficheTexte coupe(Bitmap(1, 1), 0, nullptr, kWhiteCColor, kBlackCColor, long_.c_str());
    EXPECT_EQ(std::string(coupe.prefixe), std::string(255, 'x'));
    const CTypeAfficheTexte court(Bitmap(1, 1), 0, nullptr, kWhiteCColor, kBlackCColor, "Hz ");
    EXPECT_STREQ(court.prefixe, "Hz ");
}

TEST_F(Types, KeyboardRecord)
{
    std::array<CTypeClavierNouveau::Forme, CTypeClavierNouveau::kNbrFormes> formes{};
    for (int i = 0; i < CTypeClavierNouveau::kNbrFormes; ++i)
        formes[i] = {Bitmap(23, 144 * 3), 3, 144, 23, i, 13, 1, 2, 3, 4, 5, 6};
    formes[1].nbrFrames = 0;
    CBitmap* fond = Bitmap(830, 150);
    const CTypeClavierNouveau r(fond, formes, 0, 1, 3, 8, 0, 0, true);
    EXPECT_EQ(r.NbrTouches(), 61);
    EXPECT_EQ(r.largeur, 830);
    EXPECT_EQ(r.hauteur, 150);
    EXPECT_EQ(r.yOrigine, 1);
    EXPECT_EQ(r.nbrFrames[0], 3);
    EXPECT_EQ(r.nbrFrames[1], 1);
    // each argument reaches the field of its name, whatever the argument order
    EXPECT_EQ(r.hauteursZone[4], 144);
    EXPECT_EQ(r.largeursZone[4], 23);
    EXPECT_EQ(r.decalagesZoneX[4], 4);
    EXPECT_EQ(r.avances[4], 13);
    EXPECT_EQ(r.hauteursEncocheDroite[12], 6);
    const CTypeClavierNouveau uneTouche(fond, formes, 0, 0, 4, 4, 7, 7, false);
    EXPECT_EQ(uneTouche.NbrTouches(), 1);
    // copies (vector growth) keep the bitmap pointers
    std::vector<CTypeClavierNouveau> catalogue;
    for (int i = 0; i < 10; ++i)
        catalogue.push_back(r);
    EXPECT_EQ(catalogue.front().fond, fond);
    EXPECT_EQ(catalogue.back().bitmaps[12], formes[12].bitmap);
}

TEST_F(Types, FieldsStoredInTheirOwnOrder)
{
    const CTypeVuMetre vu(Bitmap(20, 100), nullptr, nullptr, nullptr, nullptr, 6, 14, 1, 3, 4, 5, 2, true);
    EXPECT_EQ(vu.pasSegment, 6);
    EXPECT_EQ(vu.nbrSegments, 14);
    EXPECT_EQ(vu.variante, 1);
    EXPECT_EQ(vu.colonneX, 3);
    EXPECT_EQ(vu.colonneY, 4);
    EXPECT_EQ(vu.correctionX, 5);
    EXPECT_EQ(vu.correctionY, 2);
    const CTypeAffichageCourbe courbe(Bitmap(300, 150), 128, 16, 8, 19, 15, 15, 1, 13, 11, 4);
    EXPECT_EQ(courbe.nbrPoints, 128);
    EXPECT_EQ(courbe.nbrCourbes, 16);
    EXPECT_EQ(courbe.nbrCourbesDeclenchement, 8);
    EXPECT_EQ(courbe.largeur, 300);
    const CTypeMatriceSwitch matrice(Bitmap(200, 100), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, 4, 8, 15, 16, 17, 18, 19,
                                     20, 21, 22, 23, 24, 25, 26, false);
    EXPECT_EQ(matrice.yToucheOrigine, 15);
    EXPECT_EQ(matrice.xToucheOrigine, 16);
    EXPECT_EQ(matrice.yDessinOrigine, 21);
    EXPECT_EQ(matrice.largeurTouche, 26);
    const CTypeComposant2D pad(Bitmap(200, 100), nullptr, 19, true);
    EXPECT_EQ(pad.largeur, 200);
    EXPECT_EQ(pad.drapeau, 1);
    const CTypeAffichageNivComp niv(nullptr, 3);
    EXPECT_EQ(niv.largeur, 0);
    const CTypeAffichageGrid grille(Bitmap(64, 32), 10, 1);
    EXPECT_EQ(grille.largeur, 64);
    EXPECT_EQ(grille.hauteur, 32);
    const CTypeBoutonRotatifDouble double_(Bitmap(60, 600), Bitmap(30, 300), 10, 0, false, -1, 7, 10, -1, -1,
                                           0, 1, 2.0f);
    EXPECT_EQ(double_.hauteurFrameExterieur, 60);
    EXPECT_EQ(double_.hauteurFrameInterieur, 300);
    EXPECT_EQ(double_.nbrFramesInterieur, 1);
    EXPECT_EQ(double_.demiLargeurExterieur, 30);
    EXPECT_EQ(double_.demiHauteurExterieur, 7);
    EXPECT_EQ(double_.centreX, -1); // left to the widget
}
