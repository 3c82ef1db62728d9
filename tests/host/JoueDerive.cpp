// Through the ABI: with the room drift selected, the voice positions the host reads move and stay
// within their bounds.
#include "JoueFixture.h"

#include <algorithm>

namespace
{
class JoueDerive : public JoueFixture
{
};
} // namespace

TEST_F(JoueDerive, DriftingPositionMovesWithinItsBounds)
{
    Demarre();
    Param(283, 1.0f);
    Param(143, 1.0f);
    Param(144, 1.0f);
    const float centre = LitParam(75);
    float bas = 1.0f, haut = 0.0f;
    for (int k = 0; k < 40; ++k)
    {
        Rend(Ech(0.1));
        const float x = LitParam(75);
        bas = std::min(bas, x);
        haut = std::max(haut, x);
        EXPECT_GE(x, std::max(centre - 0.5f, 0.1f) - 1e-6f);
        EXPECT_LE(x, std::min(centre + 0.5f, 0.9f) + 1e-6f);
        EXPECT_GE(LitParam(91), 0.3f - 1e-6f);
        EXPECT_LE(LitParam(91), 0.7f + 1e-6f);
    }
    EXPECT_GT(haut - bas, 0.01f);
}
