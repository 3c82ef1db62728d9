// Numbered filmstrips for the widget tests: frame k of a strip is filled with the colour (k, 255, 0), so
// the frame a widget drew is read back from one pixel; and a recording listener that acts as the editor.
#pragma once

#include "harnais/HarnaisGui.h"

#include <string>
#include <vector>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/controls/ccontrol.h>
#include <vstgui/lib/controls/icontrollistener.h>
#include <vstgui/lib/platform/iplatformbitmap.h>
#include <vstgui/lib/platform/platformfactory.h>

namespace BandesNumerotees
{
inline constexpr int kAucune = -1;

inline VSTGUI::SharedPointer<VSTGUI::CBitmap> Bande(int largeur, int hauteurFrame, int nbrFrames,
                                                    uint8_t bleu = 0)
{
    auto plateforme =
        VSTGUI::getPlatformFactory().createBitmap(VSTGUI::CPoint(largeur, hauteurFrame * nbrFrames));
    auto bande = VSTGUI::makeOwned<VSTGUI::CBitmap>(plateforme);
    if (auto acces = VSTGUI::owned(VSTGUI::CBitmapPixelAccess::create(bande)))
        for (int y = 0; y < hauteurFrame * nbrFrames; ++y)
            for (int x = 0; x < largeur; ++x)
            {
                acces->setPosition(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                acces->setColor(VSTGUI::CColor(static_cast<uint8_t>(y / hauteurFrame), 255, bleu, 255));
            }
    return bande;
}

// A picture of one colour.
inline VSTGUI::SharedPointer<VSTGUI::CBitmap> Uni(int largeur, int hauteur, VSTGUI::CColor couleur)
{
    auto bitmap = VSTGUI::makeOwned<VSTGUI::CBitmap>(
        VSTGUI::getPlatformFactory().createBitmap(VSTGUI::CPoint(largeur, hauteur)));
    if (auto acces = VSTGUI::owned(VSTGUI::CBitmapPixelAccess::create(bitmap)))
        for (int y = 0; y < hauteur; ++y)
            for (int x = 0; x < largeur; ++x)
            {
                acces->setPosition(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                acces->setColor(couleur);
            }
    return bitmap;
}

// The frame shown at (x, y) of a drawn picture, or kAucune where no strip was drawn.
inline int Frame(VSTGUI::CBitmap* image, int x, int y)
{
    const VSTGUI::CColor c = Harnais::Pixel(image, x, y);
    return c.green == 255 ? c.red : kAucune;
}

struct Ecouteur : VSTGUI::IControlListener
{
    std::vector<std::string> journal;
    void valueChanged(VSTGUI::CControl* c) override
    {
        char texte[32];
        std::snprintf(texte, sizeof texte, "valeur %g", static_cast<double>(c->getValue()));
        journal.push_back(texte);
    }
    void controlBeginEdit(VSTGUI::CControl*) override { journal.push_back("debut"); }
    void controlEndEdit(VSTGUI::CControl*) override { journal.push_back("fin"); }
};
} // namespace BandesNumerotees
