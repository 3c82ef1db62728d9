// The catalogue's rows, kind by kind, at the three GUI sizes: every row in index order with its bitmaps
// (the id of the size; at the small size the generated picture at its manifest size), its numbers and
// the metrics that scale.
#include "FixtureCatalogue.h"

#include <vstgui/lib/cfont.h>

using namespace VSTGUI;

using CatalogueRangs = FixtureCatalogue;

namespace
{
constexpr int kAucune = -1;
// A zone of -1: half the picture's width or frame height.
constexpr int kMoitie = -1;
// Scaled metrics at modes 0, 1 and 2.
struct Echelle
{
    int n, moyen, reduit;
    int A(int mode) const { return mode == 1 ? moyen : mode == 2 ? reduit : n; }
};
constexpr Echelle kS10 = {10, 9, 7};
constexpr Echelle kS18 = {18, 16, 13};
} // namespace

TEST_F(CatalogueRangs, KnobsSwitchesLedsAndFaders)
{
    struct Bouton
    {
        int id, frames, rx, ry, cx, cy;
    };
    const Bouton boutons[] = {{1, 65, 20, 20, 40, 40},
                              {3, 65, 16, 14, 29, 21},
                              {4, 65, 10, 50, 26, 70},
                              {2, 65, 10, 10, 9, 8},
                              {5, 25, 10, 10, 9, 8}};
    struct Switch
    {
        int id, id1;
    };
    const Switch switchs[] = {{9006, 9007}, {9007, 9006}, {9001, kAucune}};
    const int leds[] = {30, 90};
    struct Fader
    {
        int poignee, fond, margeFin;
        float facteur;
        int debutCourse, finCourse; // at the small size, from the manifest's pictures
    };
    // travel: half the handle from the start, to the track's end less the end margin and half the handle
    const Fader faders[] = {
        {5003, 5001, 0, 20.0f, 5, 145}, {8803, 8801, 0, 20.0f, 5, 145}, {7, 6, -5, 1.0f, 5, 100}};

    for (int mode : kModes)
    {
        SCOPED_TRACE(mode);
        auto c = Cree(mode);
        for (int i = 0; i < 5; ++i)
        {
            const CTypeBoutonRotatif* r = c->GetTypeBoutonRotatif(i);
            ASSERT_NE(r, nullptr);
            VerifieImage(r->bitmap, boutons[i].id, mode);
            EXPECT_EQ(r->bitmap1, r->bitmap);
            EXPECT_EQ(r->nbrFrames, boutons[i].frames);
            // the zone is never scaled
            EXPECT_EQ(r->demiLargeur, boutons[i].rx);
            EXPECT_EQ(r->demiHauteur, boutons[i].ry);
            EXPECT_EQ(r->centreX, boutons[i].cx);
            EXPECT_EQ(r->centreY, boutons[i].cy);
            EXPECT_TRUE(r->transparent);
            EXPECT_FLOAT_EQ(r->facteurFin, 20.0f);
            EXPECT_FALSE(r->inverseBitmap);
        }
        for (int i = 0; i < 3; ++i)
        {
            const CTypeSwitch* s = c->GetTypeSwitch(i);
            ASSERT_NE(s, nullptr);
            VerifieImage(s->bitmap, switchs[i].id, mode);
            VerifieImage(s->bitmap1, switchs[i].id1, mode);
            EXPECT_EQ(s->nbrFrames, 2);
            EXPECT_EQ(s->survol, 0);
            EXPECT_EQ(s->ordreInverse, 0);
            EXPECT_EQ(s->bitmap2, nullptr);
            EXPECT_EQ(s->bitmap3, nullptr);
        }
        for (int i = 0; i < 2; ++i)
        {
            const CTypeLed* l = c->GetTypeLed(i);
            ASSERT_NE(l, nullptr);
            VerifieImage(l->bitmap, leds[i], mode);
            EXPECT_EQ(l->bitmap1, nullptr);
            EXPECT_EQ(l->nbrFrames, 2);
            EXPECT_EQ(l->inverse, 0);
        }
        for (int i = 0; i < 3; ++i)
        {
            const CTypeBoutonLineaire* f = c->GetTypeBoutonLineaire(i);
            ASSERT_NE(f, nullptr);
            VerifieImage(f->poignee, faders[i].poignee, mode);
            VerifieImage(f->fond, faders[i].fond, mode);
            EXPECT_FLOAT_EQ(f->facteurFin, faders[i].facteur);
            EXPECT_EQ(f->horizontal, 0);
            EXPECT_EQ(f->decalageX, 0);
            EXPECT_EQ(f->centre, 0);
            if (mode == 2)
            {
                EXPECT_EQ(f->debutCourse, faders[i].debutCourse);
                EXPECT_EQ(f->finCourse, faders[i].finCourse);
            }
        }
    }
}

TEST_F(CatalogueRangs, MultiPositionSwitches)
{
    // zone: a plain number, kMoitie, or a scaled metric (kS10, kS18)
    struct Zone
    {
        int plain;
        const Echelle* echelle = nullptr;
    };
    struct Rang
    {
        int id, id1;
        bool direct;
        int frames, inverse;
        Zone demiLargeur, demiHauteur;
        int horizontal, discontinu;
    };
    const Zone m{kMoitie};
    const Zone s10{0, &kS10}, s18{0, &kS18};
    const Rang rangs[] = {
        {10, kAucune, false, 3, 1, {10}, {15}, 0, 1},
        {40, 41, false, 4, 0, m, m, 0, 1},
        {31, kAucune, false, 10, 0, s18, s18, 0, 0},
        {20, kAucune, false, 2, 0, {10}, {10}, 0, 1},
        {42, kAucune, false, 4, 0, m, m, 1, 0},
        {52, 53, false, 2, 0, {30}, {15}, 0, 1},
        {11, kAucune, false, 2, 0, s10, s18, 0, 1},
        {11, kAucune, false, 2, 1, s10, s18, 0, 1},
        {12, kAucune, false, 4, 0, s10, s18, 0, 1},
        {50, 51, false, 2, 0, {30}, {10}, 0, 1},
        {54, 55, false, 2, 1, {20}, {10}, 0, 1},
        {13, kAucune, false, 2, 0, s10, s18, 0, 1},
        {14, kAucune, false, 2, 0, s10, s18, 0, 1},
        {24, kAucune, false, 2, 0, s10, s18, 0, 1},
        {30, kAucune, false, 2, 0, {10}, {10}, 0, 1},
        {18, kAucune, false, 3, 0, s10, s18, 0, 1},
        {19, kAucune, false, 3, 0, s10, s18, 0, 1},
        {23, kAucune, false, 3, 0, s10, s18, 0, 1},
        {21, kAucune, false, 3, 0, s10, s18, 0, 1},
        {60, 61, false, 2, 0, {20}, {10}, 0, 1},
        {62, 63, false, 2, 0, {20}, {10}, 0, 1},
        {64, 65, false, 3, 0, m, m, 0, 1},
        {67, 66, false, 2, 0, m, m, 0, 1},
        {68, 69, false, 2, 1, m, m, 0, 1},
        {22, kAucune, false, 2, 1, m, m, 0, 1},
        {9019, kAucune, true, 2, 0, m, m, 0, 1},
        {8041, kAucune, true, 2, 0, m, m, 0, 1},
        {8042, kAucune, true, 2, 0, m, m, 0, 1},
        {8057, kAucune, true, 2, 0, m, m, 1, 1},
        {8058, kAucune, true, 2, 0, m, m, 1, 1},
        {45, kAucune, true, 2, 0, m, m, 1, 1},
        {70, kAucune, false, 2, 0, m, m, 1, 1},
        {71, kAucune, false, 2, 0, m, m, 1, 1},
        {72, kAucune, false, 2, 0, m, m, 1, 1},
        {73, kAucune, false, 2, 0, m, m, 1, 1},
        {74, kAucune, false, 2, 0, m, m, 1, 1},
        {75, kAucune, false, 2, 0, m, m, 1, 1},
        {76, kAucune, false, 2, 0, m, m, 1, 1},
        {77, kAucune, false, 2, 0, m, m, 1, 1},
        {78, kAucune, false, 2, 0, m, m, 1, 1},
    };
    static_assert(std::size(rangs) == 40);
    for (int mode : kModes)
    {
        auto c = Cree(mode);
        for (int i = 0; i < 40; ++i)
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + " row " + std::to_string(i));
            const Rang& r = rangs[i];
            const CTypeSwitchXPos* s = c->GetTypeSwitchXPos(i);
            ASSERT_NE(s, nullptr);
            VerifieImage(s->bitmap, r.id, mode, r.direct);
            VerifieImage(s->bitmap1, r.id1, mode);
            EXPECT_EQ(s->nbrFrames, r.frames);
            EXPECT_EQ(s->ordreInverse, r.inverse);
            EXPECT_EQ(s->survol, 1);
            EXPECT_EQ(s->selectionDirecte, 0);
            EXPECT_EQ(s->horizontal, r.horizontal);
            EXPECT_EQ(s->discontinu, r.discontinu);
            auto attendu = [&](const Zone& z, int taille) {
                return z.echelle ? z.echelle->A(mode) : z.plain == kMoitie ? taille / 2 : z.plain;
            };
            EXPECT_EQ(s->demiLargeur, attendu(r.demiLargeur, s->largeur));
            EXPECT_EQ(s->demiHauteur, attendu(r.demiHauteur, s->hauteurFrame));
        }
    }
    // the player's switches at the small size, from their pictures
    auto c = Cree(2);
    EXPECT_EQ(c->GetTypeSwitchXPos(6)->largeur, 14);
    EXPECT_EQ(c->GetTypeSwitchXPos(6)->hauteurFrame, 26);
    EXPECT_EQ(c->GetTypeSwitchXPos(14)->hauteurFrame, 20);
    EXPECT_EQ(c->GetTypeSwitchXPos(30)->demiLargeur, 10); // bitmap 45 at every size, 20 wide
    EXPECT_EQ(c->GetTypeSwitchXPos(39)->nbrFrames, 2);
}

TEST_F(CatalogueRangs, PushButtons)
{
    struct Rang
    {
        int id, id1;
        bool direct;
        int frames, survol;
    };
    const Rang rangs[] = {
        {9008, 9009, false, 2, 0},    {9010, 9011, false, 2, 0},    {8008, kAucune, false, 1, 1},
        {8011, kAucune, false, 2, 1}, {8010, kAucune, false, 2, 1}, {9016, kAucune, false, 2, 1},
        {9017, kAucune, false, 2, 1}, {17, kAucune, false, 2, 1},   {5004, kAucune, false, 2, 1},
        {5005, kAucune, false, 2, 1}, {15, kAucune, false, 2, 1},   {16, kAucune, false, 2, 1},
        {9014, kAucune, false, 2, 0}, {8012, kAucune, false, 2, 0}, {22, kAucune, false, 2, 0},
        {8804, kAucune, true, 2, 0},  {8805, kAucune, true, 2, 0},  {9021, kAucune, false, 2, 0},
        {8032, kAucune, false, 2, 0}, {8037, kAucune, false, 2, 1}, {8033, kAucune, false, 2, 1},
        {8032, kAucune, false, 2, 1}, {8012, kAucune, false, 2, 0}, {8021, kAucune, false, 2, 0},
        {8060, kAucune, true, 2, 0},  {8059, kAucune, true, 2, 0},
    };
    static_assert(std::size(rangs) == 26);
    for (int mode : kModes)
    {
        auto c = Cree(mode);
        for (int i = 0; i < 26; ++i)
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + " row " + std::to_string(i));
            const CTypeKick* k = c->GetTypeKick(i);
            ASSERT_NE(k, nullptr);
            VerifieImage(k->bitmap, rangs[i].id, mode, rangs[i].direct);
            VerifieImage(k->bitmap1, rangs[i].id1, mode);
            EXPECT_EQ(k->nbrFrames, rangs[i].frames);
            EXPECT_EQ(k->survol, rangs[i].survol);
            EXPECT_EQ(k->ordreInverse, 0);
            EXPECT_EQ(k->bitmap2, nullptr);
            EXPECT_EQ(k->bitmap3, nullptr);
        }
    }
    auto c = Cree(2);
    EXPECT_EQ(c->GetTypeKick(2)->hauteurFrame, 20); // one frame: the whole picture
    EXPECT_EQ(c->GetTypeKick(5)->hauteurFrame, 14);
    EXPECT_EQ(c->GetTypeKick(13)->bitmap, c->GetTypeKick(22)->bitmap);
}

TEST_F(CatalogueRangs, MenusAndTextDisplays)
{
    struct Menu
    {
        CFontRef* police;
        long entier, style;
        int fond, libre, enfonce;
    };
    const Menu menus[] = {
        {&kNormalFont, 10, 1024, 9100, kAucune, kAucune},
        {&kNormalFont, 10, 3073, 9003, 9002, 9002},
        {&kNormalFontSmall, 4, 1024, 9005, 9004, 9004},
        {&kNormalFont, 10, 7169, kAucune, kAucune, kAucune},
        {&kNormalFont, 10, 3073, 9012, 9013, 9013},
        {&kNormalFont, 10, 3073, 56, 57, 57},
        {&kNormalFontSmaller, 8, 1024, 9100, kAucune, kAucune},
        {&kNormalFontSmaller, 8, 1024, 9100, kAucune, kAucune},
        {&kNormalFont, 10, 2048, 58, 59, 59},
        {&kNormalFontSmall, 4, 1024, 203, kAucune, kAucune},
        {&kNormalFontSmall, 4, 1024, 204, kAucune, kAucune},
        {&kNormalFont, 10, 2048, 9018, kAucune, kAucune},
        {&kNormalFontSmall, 4, 1024, 205, kAucune, kAucune},
        {&kNormalFontSmall, 4, 1024, 9015, kAucune, kAucune},
        {&kNormalFontSmall, 4, 1024, 207, 206, 206},
        {&kNormalFont, 10, 3072, 9018, kAucune, kAucune},
        {&kNormalFontVerySmall, 4, 1024, 203, kAucune, kAucune},
        {&kNormalFontVerySmall, 4, 1024, 207, 206, 206},
    };
    static_assert(std::size(menus) == 18);
    struct Texte
    {
        int fond;
        CFontRef* police;
    };
    const Texte textes[] = {
        {9100, &kNormalFontSmall},    {9101, &kNormalFontSmall}, {9100, &kNormalFontVerySmall},
        {200, &kNormalFontVerySmall}, {9100, &kNormalFontSmall}, {9100, &kNormalFontSmall},
        {200, &kNormalFontSmall},     {205, &kNormalFontSmall},  {205, &kNormalFontSmall}};
    static_assert(std::size(textes) == 9);
    const CColor blanc(255, 255, 255, 255), noir(0, 0, 0, 255);
    EXPECT_EQ(kColorAffValue, blanc);
    EXPECT_EQ(kColorFondValue, noir);
    EXPECT_EQ(kCColorNoir, noir);
    EXPECT_EQ(kCColorBlanc, blanc);

    for (int mode : kModes)
    {
        auto c = Cree(mode);
        for (int i = 0; i < 18; ++i)
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + " menu " + std::to_string(i));
            const CTypeChoix* m = c->GetTypeChoix(i);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->police, *menus[i].police);
            EXPECT_NE(m->police, nullptr);
            EXPECT_EQ(m->entierLibre, menus[i].entier);
            EXPECT_EQ(m->style, menus[i].style);
            EXPECT_EQ(m->couleurPolice, blanc);
            VerifieImage(m->fond, menus[i].fond, mode);
            VerifieImage(m->bitmapLibre, menus[i].libre, mode);
            VerifieImage(m->bitmapEnfonce, menus[i].enfonce, mode);
        }
        for (int i = 0; i < 9; ++i)
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + " text " + std::to_string(i));
            const CTypeAfficheTexte* t = c->GetTypeAfficheTexte(i);
            ASSERT_NE(t, nullptr);
            VerifieImage(t->fond, textes[i].fond, mode);
            EXPECT_EQ(t->police, *textes[i].police);
            EXPECT_EQ(t->style, 1);
            EXPECT_EQ(t->couleurPolice, blanc);
            EXPECT_EQ(t->couleurFond, noir);
            EXPECT_STREQ(t->prefixe, "");
        }
    }
    // without a background a menu has no size (the sub-menus' record)
    auto c = Cree(2);
    EXPECT_EQ(c->GetTypeChoix(3)->largeur, 0);
    EXPECT_EQ(c->GetTypeChoix(3)->hauteur, 0);
    EXPECT_EQ(c->GetTypeChoix(2)->largeur, 136);
    EXPECT_EQ(c->GetTypeAfficheTexte(3)->largeur, 120);
}

TEST_F(CatalogueRangs, PopUpPadsAndCurveDisplays)
{
    struct Courbe
    {
        int fond, marges[3], legende[4];
    };
    const Courbe parTaille[] = {
        {5000, {28, 21, 23}, {1, 22, 15, 4}},
        {5000, {24, 18, 19}, {1, 17, 13, 4}},
        {5000, {19, 15, 15}, {1, 13, 11, 4}},
    };
    const Courbe zoom = {8800, {37, 38, 41}, {0, 49, 27, 6}};
    auto verifieCourbe = [](const CTypeAffichageCourbe* a, const Courbe& e, int mode)
    {
        ASSERT_NE(a, nullptr);
        VerifieImage(a->fond, e.fond, mode);
        EXPECT_EQ(a->nbrPoints, 128);
        EXPECT_EQ(a->nbrCourbes, 16);
        EXPECT_EQ(a->nbrCourbesDeclenchement, 8);
        EXPECT_EQ(a->margeZoom1, e.marges[0]);
        EXPECT_EQ(a->margeZoom2, e.marges[1]);
        EXPECT_EQ(a->margeZoom4, e.marges[2]);
        EXPECT_EQ(a->legendeX, e.legende[0]);
        EXPECT_EQ(a->legendeY, e.legende[1]);
        EXPECT_EQ(a->espacementLegende, e.legende[2]);
        EXPECT_EQ(a->longueurLegende, e.legende[3]);
    };
    for (int mode : kModes)
    {
        SCOPED_TRACE(mode);
        auto c = Cree(mode);
        const CTypePopUp* p = c->GetTypePopUp(0);
        ASSERT_NE(p, nullptr);
        VerifieImage(p->fond1, 8100, mode);
        VerifieImage(p->fond2, 8101, mode);
        VerifieImage(p->fond3, 8102, mode);
        VerifieImage(p->fond4, 8103, mode);
        const int pads[][2] = {{100, 19}, {104, 17}};
        for (int i = 0; i < 2; ++i)
        {
            const CTypeComposant2D* d = c->GetTypeComposant2D(i);
            ASSERT_NE(d, nullptr);
            VerifieImage(d->fond, pads[i][0], mode);
            EXPECT_EQ(d->second, nullptr);
            EXPECT_EQ(d->capacite, pads[i][1]);
            EXPECT_EQ(d->drapeau, 0);
        }
        verifieCourbe(c->GetTypeAffichageCourbe(0), parTaille[mode], mode);
        verifieCourbe(c->GetTypeAffichageCourbe(1), zoom, mode);
        EXPECT_EQ(c->GetTypeClavier(0), nullptr);
    }
    // outside modes 0 to 2 only the zoom panel's display, at index 0
    auto c = Cree(7);
    verifieCourbe(c->GetTypeAffichageCourbe(0), zoom, 0);
    EXPECT_EQ(c->GetTypeAffichageCourbe(1), nullptr);
}

TEST_F(CatalogueRangs, KeyboardVariantOfEachSize)
{
    const int frames[13] = {3, 2, 8, 2, 8, 3, 2, 8, 2, 8, 2, 8, 3};
    // per shape, C to the closing C: zone width, advance, zone x offset, image x offset,
    // left notch width, right notch width
    struct Variante
    {
        int mode;
        int origineX;
        int hauteurBlanche, hauteurNoire, hauteurEncoche;
        int largeurs[13], avances[13], decalagesZone[13], decalagesImage[13], gauches[13], droites[13];
    };
    const Variante variantes[] = {
        {0,
         0,
         202,
         125,
         121,
         {32, 20, 32, 20, 32, 33, 19, 32, 18, 32, 19, 32, 32},
         {18, 21, 19, 20, 18, 18, 19, 19, 18, 18, 19, 19, 32},
         {0, 0, 7, 0, 14, 0, 0, 4, 0, 9, 0, 14, 0},
         {0, 0, 7, 0, 14, 0, 0, 4, 0, 9, 0, 14, 0},
         {0, 0, 7, 0, 14, 0, 0, 4, 0, 9, 0, 14, 0},
         {14, 0, 6, 0, 0, 15, 0, 9, 0, 5, 0, 0, 0}},
        {1,
         2,
         173,
         107,
         104,
         {28, 17, 28, 17, 28, 28, 16, 28, 16, 28, 16, 28, 28},
         {15, 18, 16, 17, 16, 16, 17, 16, 15, 16, 15, 16, 28},
         {0, 0, 6, 0, 12, 0, 0, 4, 0, 8, 0, 12, 0},
         {0, 0, 6, 0, 12, 0, 0, 4, 0, 8, 0, 12, 0},
         {0, 0, 6, 0, 12, 0, 0, 4, 0, 8, 0, 12, 0},
         {12, 0, 5, 0, 0, 12, 0, 8, 0, 4, 0, 0, 0}},
        {2,
         0,
         144,
         89,
         86,
         {23, 14, 23, 14, 23, 24, 14, 23, 13, 23, 14, 23, 23},
         {13, 15, 14, 14, 15, 12, 14, 13, 12, 12, 14, 13, 23},
         {0, 0, 5, 0, 10, 0, 0, 3, 0, 6, 0, 10, 0},
         {0, 0, 5, 0, 10, 1, 0, 3, 0, 6, 0, 10, 0},
         {0, 0, 5, 0, 10, 0, 0, 3, 0, 6, 0, 10, 0},
         {10, 0, 4, 0, 0, 11, 0, 6, 0, 4, 0, 0, 0}},
    };
    const bool noire[13] = {false, true, false, true, false, false, true,
                            false, true, false, true, false, false};
    for (const Variante& v : variantes)
    {
        auto c = Cree(v.mode);
        const CTypeClavierNouveau* k = c->GetTypeClavierNouveau(0);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(c->GetTypeClavierNouveau(1), nullptr);
        VerifieImage(k->fond, 4000, v.mode);
        EXPECT_EQ(k->xOrigine, v.origineX);
        EXPECT_EQ(k->yOrigine, 0);
        EXPECT_EQ(k->premiereOctave, 3);
        EXPECT_EQ(k->derniereOctave, 8);
        EXPECT_EQ(k->premiereNote, 0);
        EXPECT_EQ(k->derniereNote, 0);
        EXPECT_EQ(k->NbrTouches(), 61);
        EXPECT_TRUE(k->drapeau);
        int octave = 0;
        for (int s = 0; s < 13; ++s)
        {
            SCOPED_TRACE("mode " + std::to_string(v.mode) + " shape " + std::to_string(s));
            VerifieImage(k->bitmaps[s], 4100 + s, v.mode);
            EXPECT_EQ(k->nbrFrames[s], frames[s]);
            EXPECT_EQ(k->hauteursZone[s], noire[s] ? v.hauteurNoire : v.hauteurBlanche);
            EXPECT_EQ(k->largeursZone[s], v.largeurs[s]);
            EXPECT_EQ(k->avances[s], v.avances[s]);
            EXPECT_EQ(k->decalagesZoneX[s], v.decalagesZone[s]);
            EXPECT_EQ(k->decalagesImageX[s], v.decalagesImage[s]);
            EXPECT_EQ(k->decalagesImageY[s], 0);
            EXPECT_EQ(k->largeursEncocheGauche[s], v.gauches[s]);
            EXPECT_EQ(k->hauteursEncocheGauche[s], v.gauches[s] ? v.hauteurEncoche : 0);
            EXPECT_EQ(k->largeursEncocheDroite[s], v.droites[s]);
            EXPECT_EQ(k->hauteursEncocheDroite[s], v.droites[s] ? v.hauteurEncoche : 0);
            if (s < 12) octave += k->avances[s];
        }
        if (v.mode == 2)
        {
            EXPECT_EQ(octave, 161);
            EXPECT_EQ(k->largeur, 830); // the background's size
            EXPECT_EQ(k->hauteur, 150);
        }
    }
    // any other size: the small variant, unscaled
    auto c = Cree(9);
    const CTypeClavierNouveau* k = c->GetTypeClavierNouveau(0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->xOrigine, 0);
    EXPECT_EQ(k->avances[4], 20);
    EXPECT_EQ(k->avances[5], 17);
    EXPECT_EQ(k->decalagesImageX[5], 1);
    EXPECT_EQ(k->hauteursZone[0], 202);
    EXPECT_EQ(k->bitmaps[0], CGestionBitMap::getBitmap(4100, 0, 0));
}
