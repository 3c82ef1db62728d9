// The macro-target menus' faces: whichever target is chosen, its text leaves the arrow that the artwork
// draws at the face's right end as it is with the shortest text.
#include "FixtureEditeur.h"
#include "gui/Choix.h"

#include "state/IndexParametres.h"

#include <string>

using namespace VSTGUI;

namespace
{
class FacesMenus : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        ASSERT_TRUE(Ouvre());
        Idle(1);
    }
    CChoix* Menu(int tag)
    {
        for (uint32_t i = 0; i < frame->getNbViews(); ++i)
            if (auto* c = dynamic_cast<CChoix*>(frame->getView(i)); c && c->getTag() == tag) return c;
        return nullptr;
    }
    // The arrow's zone of the face: its pixels, row by row.
    std::string ZoneFleche(CChoix* menu)
    {
        auto image = Harnais::Dessine(frame);
        const CRect r = menu->getViewSize();
        std::string pixels;
        for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y)
            for (int x = static_cast<int>(r.right - CChoix::kZoneFleche); x < static_cast<int>(r.right); ++x)
            {
                const CColor c = Harnais::Pixel(image, x, y);
                pixels += {static_cast<char>(c.red), static_cast<char>(c.green), static_cast<char>(c.blue)};
            }
        return pixels;
    }
};
} // namespace

TEST_F(FacesMenus, NoTargetTextCoversTheArrow)
{
    for (int tag = kMEMU_PLAYER1; tag <= kMEMU_PLAYER8; ++tag)
    {
        CChoix* menu = Menu(tag);
        ASSERT_NE(menu, nullptr) << tag;
        plugin->setParameter(tag, 0.0f); // "none", the shortest text
        Idle(2);
        const std::string libre = ZoneFleche(menu);
        for (int32_t e = 1; e < menu->getNbEntries(); ++e)
        {
            plugin->setParameter(tag, static_cast<float>(e));
            Idle(2);
            EXPECT_EQ(ZoneFleche(menu), libre) << tag << " " << menu->getEntry(e)->getTitle().data();
        }
    }
}
