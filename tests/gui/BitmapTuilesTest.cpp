// The tiled bitmap: its draws give the plain bitmap's pixels for any rectangle, offset and clip (tile
// edges, the bitmap's ragged last row and column, parts outside the bitmap), and make only the tiles
// they show.
#include "gui/BitmapTuiles.h"
#include "EnvironnementGui.h"
#include "harnais/HarnaisGui.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/coffscreencontext.h>

using namespace VSTGUI;

namespace
{
// Not a multiple of the tile's side either way, so the last tiles are partial.
constexpr int kLargeur = 150;
constexpr int kHauteur = 100;
constexpr int kSortie = 120;

// Every pixel different from its neighbours, half of them translucent.
template <class Bitmap> SharedPointer<Bitmap> Motif()
{
    auto b = makeOwned<Bitmap>(CPoint(kLargeur, kHauteur));
    auto acces = owned(CBitmapPixelAccess::create(b));
    for (int y = 0; y < kHauteur; ++y)
        for (int x = 0; x < kLargeur; ++x)
        {
            acces->setPosition(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            const auto a = static_cast<uint8_t>((x + y) % 2 ? 255 : 128);
            acces->setColor(CColor(static_cast<uint8_t>(x * 7 % a), static_cast<uint8_t>(y * 5 % a),
                                   static_cast<uint8_t>((x * y) % a), a));
        }
    return b;
}

struct stCas
{
    const char* nom;
    CRect rect;
    CPoint offset;
    CRect clip;
};

// The bitmap drawn into a kSortie-pixel square over grey, under the clip.
SharedPointer<CBitmap> Trace(CBitmap& b, const stCas& c)
{
    auto hors = COffscreenContext::create(CPoint(kSortie, kSortie));
    hors->beginDraw();
    hors->setFillColor(CColor(90, 90, 90, 255));
    hors->drawRect(CRect(0, 0, kSortie, kSortie), kDrawFilled);
    hors->setClipRect(c.clip);
    b.draw(hors, c.rect, c.offset);
    hors->endDraw();
    return shared(hors->getBitmap());
}

class BitmapTuiles : public GuiFixture
{
};
} // namespace

TEST_F(BitmapTuiles, DrawsThePlainBitmapsPixelsAndMakesOnlyTheTilesItShows)
{
    const CRect tout(0, 0, kSortie, kSortie);
    struct stAttendu
    {
        stCas cas;
        int tuiles;
    };
    const stAttendu table[] = {
        {{"inside one tile", CRect(10, 10, 40, 40), CPoint(5, 5), tout}, 1},
        {{"across a tile corner", CRect(0, 0, 45, 35), CPoint(40, 50), tout}, 4},
        {{"the ragged last column and row", CRect(20, 20, 120, 120), CPoint(100, 60), tout}, 4},
        {{"the whole bitmap, clipped to a band", CRect(0, 0, kLargeur, kHauteur), CPoint(0, 0),
          CRect(0, 70, kSortie, 80)},
         2},
        {{"a frame of a strip: offset down", CRect(30, 30, 75, 65), CPoint(0, 60), tout}, 2},
        {{"clip outside the rectangle", CRect(0, 0, 50, 50), CPoint(0, 0), CRect(60, 60, 90, 90)}, 0},
        {{"past the bitmap's end", CRect(0, 0, 60, 60), CPoint(140, 90), tout}, 1},
    };
    auto plain = Motif<CBitmap>();
    for (const stAttendu& t : table)
    {
        SCOPED_TRACE(t.cas.nom);
        auto tuiles = Motif<CBitmapTuiles>();
        auto a = Trace(*plain, t.cas);
        auto b = Trace(*tuiles, t.cas);
        EXPECT_EQ(tuiles->NbrTuiles(), t.tuiles);
        int differents = 0;
        for (int y = 0; y < kSortie; ++y)
            for (int x = 0; x < kSortie; ++x)
                differents += Harnais::Pixel(a, x, y) != Harnais::Pixel(b, x, y);
        EXPECT_EQ(differents, 0);
    }
}
