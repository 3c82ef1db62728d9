#include "gui/PopUp.h"

#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/cstring.h>
#include <vstgui/lib/platform/iplatformfont.h>

using namespace VSTGUI;

namespace
{
constexpr int kAucunIndex = -1;
constexpr const char* kSeparateur = " : ";
// The width estimate: 5 pixels a character, four characters of margin.
constexpr int kPixelsCaractere = 5;
constexpr int kMarge = 4;
constexpr CCoord kBasLibre = 10;
// Room left and right of the measured text when it is wider than the background.
constexpr int kMargeTexte = 6;

// The text's width in the bubble's font, as pango lays it out (0 without a font).
int LargeurTexte(const char* texte)
{
    const auto police = kNormalFontSmall ? kNormalFontSmall->getPlatformFont() : nullptr;
    const IFontPainter* peintre = police ? police->getPainter() : nullptr;
    if (!peintre) return 0;
    const UTF8String chaine(texte);
    return static_cast<int>(std::ceil(peintre->getStringWidth(nullptr, chaine.getPlatformString(), true)));
}
} // namespace

CPopUp::CPopUp(const CRect& taille, CBitmap* fond1, CBitmap* fond2, CBitmap* fond3, CBitmap* fond4,
               const CPoint&, CInterfaceEffetVst* interface, CViewContainer* conteneur)
    : CWidgetVst(interface, conteneur, taille), fonds{fond1, fond2, fond3, fond4}, fondCourant(fond1)
{
    setBackground(fond1);
    setMouseEnabled(false);
}

void CPopUp::Ajoute(const char* morceau)
{
    if (!morceau) return;
    const std::size_t n = std::strlen(texte);
    const std::size_t place = kTailleTexte - 1 - n;
    const std::size_t m = strnlen(morceau, place);
    std::memcpy(texte + n, morceau, m);
    texte[n + m] = 0;
}

void CPopUp::SetIndexParametre(int index, int avecNom, const char* donne)
{
    indexParametre = index;
    if (index == kAucunIndex) return;
    texte[0] = 0;
    if (avecNom)
    {
        Ajoute(interface->ParamName(index, 0));
        Ajoute(kSeparateur);
    }
    if (!donne)
    {
        // each text the plug-in returns is copied before the next call reuses its buffer
        const char* valeur = interface->ParamToValue(index);
        if (valeur && std::strlen(valeur) > 1)
        {
            Ajoute(valeur);
            Ajoute(" ");
            Ajoute(interface->ParamToUnit(index));
        }
    }
    else
    {
        Ajoute(kSeparateur);
        Ajoute(donne);
    }
    Redimensionne();
}

void CPopUp::SelectTaille()
{
    const int n = (static_cast<int>(std::strlen(texte)) + kMarge) * kPixelsCaractere;
    CBitmap* choisi = fonds[3];
    for (int i = 3; i > 0; --i)
        if (n > MesuresBitmap::Largeur(fonds[i])) choisi = fonds[i - 1];
    if (choisi)
    {
        fondCourant = choisi;
        setBackground(choisi);
    }
    Redimensionne();
}

void CPopUp::SetPosition(int x, int y)
{
    positionX = x;
    positionY = y;
    // the view moves with its corner, so that what it invalidates is where it draws
    Redimensionne();
}

void CPopUp::Redimensionne()
{
    // a text wider than the background widens the bubble: it is never cut
    const int largeur = std::max(MesuresBitmap::Largeur(fondCourant), LargeurTexte(texte) + 2 * kMargeTexte);
    const int hauteur = MesuresBitmap::Hauteur(fondCourant);
    setViewSize(CRect(positionX, positionY, positionX + largeur, positionY + hauteur), true);
}

void CPopUp::draw(CDrawContext* contexte)
{
    Redimensionne();
    DessineFond(contexte);
    contexte->setFont(kNormalFontSmall);
    contexte->setFontColor(kWhiteCColor);
    CRect zoneTexte = getViewSize();
    zoneTexte.bottom -= kBasLibre;
    contexte->drawString(texte, zoneTexte, kCenterText, true);
    setDirty(false);
}

void CPopUp::DessineFond(CDrawContext* contexte)
{
    CBitmap* fond = getDrawBackground();
    const CRect vue = getViewSize();
    const CCoord l = fond ? fond->getWidth() : 0;
    if (!fond || l <= 0 || vue.getWidth() <= l)
    {
        CView::draw(contexte);
        return;
    }
    // wider than its background: the background's left part, its right end at the bubble's right end and
    // its middle repeated between them, so both ends keep their border
    const CCoord milieu = std::max<CCoord>(1, l - 2 * kMargeTexte);
    fond->draw(contexte, CRect(vue.left, vue.top, vue.left + l - kMargeTexte, vue.bottom));
    for (CCoord x = vue.left + l - kMargeTexte; x < vue.right - l; x += milieu)
        fond->draw(contexte, CRect(x, vue.top, x + milieu, vue.bottom), CPoint(kMargeTexte, 0));
    fond->draw(contexte, CRect(vue.right - l, vue.top, vue.right, vue.bottom));
}
