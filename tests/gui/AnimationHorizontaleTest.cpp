// The horizontal animation: tiles whose pixels carry their own x (red) and index (blue) show where each
// tile lands and from which x, for a view wider and one narrower than a tile; the references it holds;
// updates that change nothing drawn; hiding; the factory with and without a container.
#include "gui/AnimationHorizontale.h"
#include "FixtureWidgets.h"

#include <limits>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
constexpr int kTag = 61;
constexpr int kHauteur = 20;
constexpr int kLargeurTuile = 120;
const CPoint kCoin(100, 50);

// A tile whose pixel at x is coloured (x, 255, bleu).
SharedPointer<CBitmap> Tuile(uint8_t bleu)
{
    auto tuile = makeOwned<CBitmap>(getPlatformFactory().createBitmap(CPoint(kLargeurTuile, kHauteur)));
    if (auto acces = owned(CBitmapPixelAccess::create(tuile)))
        for (uint32_t y = 0; y < kHauteur; ++y)
            for (uint32_t x = 0; x < kLargeurTuile; ++x)
            {
                acces->setPosition(x, y);
                acces->setColor(CColor(static_cast<uint8_t>(x), 255, bleu, 255));
            }
    return tuile;
}

class AnimationHorizontaleTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        for (uint8_t i = 0; i < 3; ++i)
            tuiles.push_back(Tuile(static_cast<uint8_t>(10 * (i + 1))));
        registre->animations.emplace_back(300, kHauteur, kLargeurTuile);
        registre->animations.emplace_back(100, kHauteur, kLargeurTuile);
        Ouvre();
    }
    CAnimationHorizontale* Cree(int type)
    {
        auto* a = registre->InitAnimation(kCoin.x, kCoin.y, kTag, type, nullptr);
        for (int i = 0; i < 3; ++i)
            a->SetNewBitmapOffscreen(tuiles[static_cast<std::size_t>(i)], i);
        return a;
    }
    // (tile, x in the tile) drawn at x of the view, or (-1, -1) where nothing is.
    std::pair<int, int> A(int x)
    {
        const CColor c = Harnais::Pixel(Harnais::Dessine(frame), static_cast<int>(kCoin.x) + x,
                                        static_cast<int>(kCoin.y) + 5);
        if (c.green != 255) return {-1, -1};
        return {c.blue / 10 - 1, c.red};
    }
    std::vector<SharedPointer<CBitmap>> tuiles;
};

using Place = std::pair<int, int>;

TEST_F(AnimationHorizontaleTest, TilesSlideLeftByTheOffset)
{
    struct Cas
    {
        int type;
        double d;
        int x;
        Place attendue;
    };
    const Cas cas[] = {
        // 300 wide, tiles of 120, d = 20
        {0, 20, 0, {0, 20}},
        {0, 20, 99, {0, 119}},
        {0, 20, 100, {1, 0}},
        {0, 20, 219, {1, 119}},
        {0, 20, 220, {2, 0}},
        {0, 20, 299, {2, 79}},
        {0, 20, 300, {-1, -1}},
        // 100 wide: tiles 0 and 1 only, d = 30
        {1, 30, 0, {0, 30}},
        {1, 30, 69, {0, 99}},
        {1, 30, 70, {1, 0}},
        {1, 30, 99, {1, 29}},
        // an offset that is not a number counts as 0
        {0, std::numeric_limits<double>::quiet_NaN(), 5, {0, 5}},
        // an offset past the first tile leaves no room for it
        {0, 150, 0, {1, 30}},
    };
    for (const Cas& c : cas)
    {
        auto* a = Cree(c.type);
        a->SetNewOffset(CPoint(c.d, 0));
        EXPECT_EQ(A(c.x), c.attendue) << c.type << " d " << c.d << " x " << c.x;
        registre->removeParameterListener(kTag, a);
        frame->removeView(a);
    }
}

TEST_F(AnimationHorizontaleTest, TilesAreHeldOnceAndUpdatesDrawNothingNew)
{
    auto* a = Cree(0);
    const int32_t avant = tuiles[0]->getNbReference();
    a->SetNewBitmapOffscreen(tuiles[0], 0);
    EXPECT_EQ(tuiles[0]->getNbReference(), avant);
    a->SetNewBitmapOffscreen(tuiles[0], 3); // outside the tiles: ignored
    a->SetNewBitmapOffscreen(tuiles[0], -1);
    EXPECT_EQ(tuiles[0]->getNbReference(), avant);
    a->SetNewOffset(CPoint(20, 0));
    EXPECT_EQ(A(0), Place(0, 20));
    registre->MiseAjourComposantGraphique(kTag, 0.9f);
    EXPECT_EQ(A(0), Place(0, 20));
    EXPECT_EQ(a->GetIndexVST(110, 55), -1);
    a->SetNewBitmapOffscreen(nullptr, 0);
    EXPECT_EQ(tuiles[0]->getNbReference(), avant - 1);
    EXPECT_EQ(A(0), Place(-1, -1));
    EXPECT_EQ(a->getWidth(), 300);
    EXPECT_EQ(a->getHeight(), kHauteur);
}

TEST_F(AnimationHorizontaleTest, FactoryHidingAndTheContainer)
{
    auto* conteneur = new CViewContainer(CRect(200, 200, 600, 400));
    frame->addView(conteneur);
    auto* a = registre->InitAnimation(10, 10, kTag, 1, conteneur);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getViewSize(), CRect(10, 10, 110, 30));
    EXPECT_TRUE(conteneur->isChild(a));
    a->SetNewBitmapOffscreen(tuiles[1], 0);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_FALSE(conteneur->isChild(a));
    registre->AddRemoveComposant(kTag, 0);
    registre->AddRemoveComposant(kTag, 1);
    EXPECT_TRUE(conteneur->isChild(a));
    registre->AddRemoveComposant(kTag, 0); // still hidden at close: the registry releases it
    auto* b = registre->InitAnimation(0, 0, kTag + 1, 0, nullptr);
    EXPECT_TRUE(frame->isChild(b));
    EXPECT_EQ(registre->InitAnimation(0, 0, kTag, 2, nullptr), nullptr);
}
} // namespace
