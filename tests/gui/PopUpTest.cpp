// The value bubble: composed texts from the proxy's name, value and unit or a given text, the background
// chosen for the text's length and widened for a text wider than it, placement at the next draw, a text cut
// at 259 characters.
#include "gui/PopUp.h"
#include "FixtureWidgets.h"

#include <algorithm>
#include <cstring>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/cstring.h>
#include <vstgui/lib/platform/iplatformfont.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 900;
const int kLargeurs[] = {200, 150, 100, 60};
constexpr double kMarges = 13; // what a widened bubble leaves around its text, at most

// The text's width in the bubble's font.
double TexteLargeur(const char* texte)
{
    const auto police = kNormalFontSmall->getPlatformFont();
    const UTF8String chaine(texte);
    return police && police->getPainter()
               ? police->getPainter()->getStringWidth(nullptr, chaine.getPlatformString())
               : 0.0;
}

class PopUpTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        for (int j = 0; j < 4; ++j)
            fonds.push_back(Bande(kLargeurs[j], 30, 1, static_cast<uint8_t>(10 * j)));
        registre->bulles.emplace_back(fonds[0], fonds[1], fonds[2], fonds[3]);
        bulle = registre->InitPopUp(300, 300, kTag, 0, nullptr);
        Ouvre();
        plugin.Appels();
    }
    std::vector<SharedPointer<CBitmap>> fonds;
    CPopUp* bulle = nullptr;
};

TEST_F(PopUpTest, ANewBubbleDrawsOnItsWidestBackgroundAtTenTen)
{
    Harnais::Dessine(frame);
    EXPECT_EQ(bulle->getViewSize(), CRect(10, 10, 210, 40));
    EXPECT_STREQ(bulle->Texte(), " ");
    EXPECT_EQ(bulle->GetIndexVST(20, 20), -1);
    EXPECT_FALSE(bulle->getMouseEnabled());
}

TEST_F(PopUpTest, TheNarrowestBackgroundThatHoldsTheText)
{
    struct Cas
    {
        int longueur;
        int largeur;
    };
    const Cas cas[] = {{7, 60}, {8, 60}, {9, 100}, {40, 200}, {0, 60}, {26, 150}, {27, 200}, {90, 200}};
    for (const Cas& c : cas)
    {
        const std::string donne(static_cast<std::size_t>(c.longueur < 3 ? 0 : c.longueur - 3), 'x');
        bulle->SetIndexParametre(kTag, 0, c.longueur < 3 ? "" : donne.c_str());
        bulle->SelectTaille();
        // the background the length's estimate chooses; a text wider than it widens the bubble
        const int i = static_cast<int>(std::find(std::begin(kLargeurs), std::end(kLargeurs), c.largeur) -
                                       std::begin(kLargeurs));
        EXPECT_EQ(bulle->getDrawBackground(), fonds[static_cast<std::size_t>(i)]) << c.longueur;
        const double texte = TexteLargeur(bulle->Texte());
        EXPECT_GE(bulle->getViewSize().getWidth(), std::max<double>(c.largeur, texte)) << c.longueur;
        EXPECT_LE(bulle->getViewSize().getWidth(), std::max<double>(c.largeur, texte + kMarges))
            << c.longueur;
    }
}

TEST_F(PopUpTest, ComposedTexts)
{
    struct Cas
    {
        int avecNom;
        const char* donne;
        const char* valeur;
        const char* attendu;
        std::vector<std::string> appels;
    };
    const Cas cas[] = {
        {1, nullptr, "12", "nom : 12 unite", {"ParamName(5, 0)", "ParamToValue(5)", "ParamToUnit(5)"}},
        {0, nullptr, "12", "12 unite", {"ParamToValue(5)", "ParamToUnit(5)"}},
        {1, nullptr, "5", "nom : ", {"ParamName(5, 0)", "ParamToValue(5)"}},
        {0, "T", "12", " : T", {}},
        {1, "T", "12", "nom :  : T", {"ParamName(5, 0)"}},
    };
    // one shared buffer, as the plug-in has: each text must be copied before the next call
    struct Plugin : PluginReglable
    {
        const char* valeurTexte = "";
        char* ParamName(int i, int m) override { return Rend(PluginReglable::ParamName(i, m), "nom"); }
        char* ParamToValue(int i) override { return Rend(PluginReglable::ParamToValue(i), valeurTexte); }
        char* ParamToUnit(int i) override { return Rend(PluginReglable::ParamToUnit(i), "unite"); }
        char* Rend(char* tampon, const char* t)
        {
            std::snprintf(tampon, 16, "%s", t);
            return tampon;
        }
    } partage;
    CInterfaceEffetVst proxyPartage(&partage);
    auto* b = new CPopUp(CRect(0, 0, 200, 30), fonds[0], fonds[1], fonds[2], fonds[3], CPoint(1, 0),
                         &proxyPartage, frame);
    frame->addView(b);
    for (const Cas& c : cas)
    {
        partage.valeurTexte = c.valeur;
        b->SetIndexParametre(5, c.avecNom, c.donne);
        EXPECT_STREQ(b->Texte(), c.attendu);
        EXPECT_EQ(partage.Appels(true), c.appels);
    }
    b->SetIndexParametre(-1, 1, "ignored");
    EXPECT_STREQ(b->Texte(), "nom :  : T");
    const std::string long_(400, 'y');
    b->SetIndexParametre(5, 0, long_.c_str());
    EXPECT_EQ(std::strlen(b->Texte()), 259u);
}

TEST_F(PopUpTest, SetPositionMovesTheViewAtOnce)
{
    bulle->SetPosition(50, 60);
    EXPECT_EQ(bulle->getViewSize(), CRect(50, 60, 250, 90));
    Harnais::Dessine(frame);
    EXPECT_EQ(bulle->getViewSize(), CRect(50, 60, 250, 90));
    // the text is drawn in white over the background, above the bottom 10 pixels
    bulle->SetIndexParametre(kTag, 0, "MMMMMMMMMMMMMMMM");
    auto image = Harnais::Dessine(frame);
    int encre = 0, encreBas = 0;
    for (int y = 60; y < 90; ++y)
        for (int x = 50; x < 250; ++x)
        {
            const CColor c = Harnais::Pixel(image, x, y);
            const bool blanc = c.red > 128 && c.blue > 128;
            encre += blanc;
            encreBas += blanc && y >= 80;
        }
    EXPECT_GT(encre, 20);
    EXPECT_EQ(encreBas, 0);
}
} // namespace
