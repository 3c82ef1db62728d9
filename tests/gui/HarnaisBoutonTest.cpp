// The harness drives a plain VSTGUI knob on the generated filmstrip: mouse drags and the wheel change
// its value, and the frame read back from the pixels follows the value.
#include "EnvironnementGui.h"
#include "harnais/HarnaisGui.h"

#include <cmath>
#include <vstgui/lib/controls/cknob.h>
#include <vstgui/lib/controls/icontrollistener.h>

using namespace VSTGUI;

namespace
{
constexpr int kIdBande = 20003;
constexpr int kFrames = 65;

struct Ecouteur : IControlListener
{
    int changements = 0, debuts = 0, fins = 0;
    void valueChanged(CControl*) override { ++changements; }
    void controlBeginEdit(CControl*) override { ++debuts; }
    void controlEndEdit(CControl*) override { ++fins; }
};

class HarnaisBouton : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        bande = CGestionBitMap::getBitmap(kIdBande, 0, 0);
        largeur = bande->getWidth();
        hauteur = bande->getHeight() / kFrames;
        frame = new CFrame(CRect(0, 0, 200, 100), nullptr);
        frame->setBackgroundColor(kBlackCColor);
        bouton = new CAnimKnob(CRect(CPoint(50, 30), CPoint(largeur, hauteur)), &ecouteur, 1, kFrames,
                               hauteur, bande);
        frame->addView(bouton);
        CFrame::kDefaultKnobMode = kLinearMode;
        ASSERT_TRUE(Harnais::OuvreHeadless(frame));
    }
    void TearDown() override
    {
        frame->close();
        GuiFixture::TearDown();
    }
    CPoint Centre() const { return CPoint(50 + largeur / 2, 30 + hauteur / 2); }
    // The strip frame the knob shows, found by comparing the drawn knob with each frame of the strip.
    int FrameAffichee()
    {
        auto image = Harnais::Dessine(frame);
        int meilleure = -1;
        double ecartMin = 1e30;
        for (int f = 0; f < kFrames; ++f)
        {
            double ecart = 0;
            for (int y = 0; y < static_cast<int>(hauteur); y += 2)
                for (int x = 0; x < static_cast<int>(largeur); x += 2)
                {
                    const CColor a = Harnais::Pixel(image, 50 + x, 30 + y);
                    const CColor b = Harnais::Pixel(bande, x, f * static_cast<int>(hauteur) + y);
                    // the strip is drawn over black: compare premultiplied by its alpha
                    const double alpha = b.alpha / 255.0;
                    ecart += std::abs(a.red - b.red * alpha) + std::abs(a.green - b.green * alpha) +
                             std::abs(a.blue - b.blue * alpha);
                }
            if (ecart < ecartMin)
            {
                ecartMin = ecart;
                meilleure = f;
            }
        }
        return meilleure;
    }

    Ecouteur ecouteur;
    CBitmap* bande = nullptr;
    CCoord largeur = 0, hauteur = 0;
    CFrame* frame = nullptr;
    CAnimKnob* bouton = nullptr;
};
} // namespace

TEST_F(HarnaisBouton, DragUpRaisesTheValueAndTheFrameShown)
{
    bouton->setValue(0.0f);
    EXPECT_EQ(FrameAffichee(), 0);
    Harnais::Glisse(frame, Centre(), Centre() - CPoint(0, 40));
    EXPECT_GT(bouton->getValue(), 0.1f);
    EXPECT_EQ(ecouteur.debuts, 1);
    EXPECT_EQ(ecouteur.fins, 1);
    EXPECT_GT(ecouteur.changements, 0);
    const int attendue = static_cast<int>(bouton->getValue() * (kFrames - 1) + 0.5f);
    EXPECT_NEAR(FrameAffichee(), attendue, 1);
    EXPECT_FALSE(Harnais::RectanglesInvalides(frame).empty());
}

TEST_F(HarnaisBouton, WheelStepsTheValueBothWays)
{
    bouton->setValue(0.5f);
    ASSERT_TRUE(Harnais::Molette(frame, Centre(), 1.0));
    const float haut = bouton->getValue();
    EXPECT_GT(haut, 0.5f);
    Harnais::Molette(frame, Centre(), -1.0);
    Harnais::Molette(frame, Centre(), -1.0);
    EXPECT_LT(bouton->getValue(), 0.5f);
    bouton->setValue(1.0f);
    EXPECT_EQ(FrameAffichee(), kFrames - 1);
}
