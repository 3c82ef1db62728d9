#include "gui/AnimationHorizontale.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;

CAnimationHorizontale::CAnimationHorizontale(const CRect& taille, int largeurTuile,
                                             CInterfaceEffetVst* interface, CViewContainer* conteneur)
    : CWidgetVst(interface, conteneur, taille), hauteur(static_cast<int>(taille.getHeight())),
      largeur(static_cast<int>(taille.getWidth())), largeurTuile(largeurTuile)
{
}

CAnimationHorizontale::~CAnimationHorizontale()
{
    for (CBitmap* tuile : tuiles)
        if (tuile) tuile->forget();
}

void CAnimationHorizontale::SetNewBitmapOffscreen(CBitmap* bitmap, int index)
{
    if (index < 0 || index >= kTuiles) return;
    CBitmap*& tuile = tuiles[index];
    if (bitmap) bitmap->remember();
    if (tuile) tuile->forget();
    tuile = bitmap;
}

void CAnimationHorizontale::SetNewOffset(const CPoint& nouveau)
{
    offset = nouveau;
    setDirty(true);
    invalid();
}

void CAnimationHorizontale::draw(CDrawContext* contexte)
{
    const int64_t w = largeur, t = largeurTuile;
    constexpr int64_t kLimite = int64_t{1} << 31;
    const int64_t d = offset.x == offset.x ? EntierBorne(offset.x, -kLimite, kLimite) : 0;
    const CPoint origine = getViewSize().getTopLeft();
    // tile i into [gauche, droite) of the view, from its x = source
    const auto pose = [&](int i, int64_t gauche, int64_t droite, int64_t source)
    {
        if (gauche < 0) source -= gauche; // the part left of the view stays unseen
        gauche = std::max<int64_t>(gauche, 0);
        droite = std::min<int64_t>(droite, w);
        if (!tuiles[i] || droite <= gauche) return;
        CRect place(static_cast<double>(gauche), 0, static_cast<double>(droite), hauteur);
        place.offset(origine.x, origine.y);
        tuiles[i]->draw(contexte, place, CPoint(static_cast<double>(source), 0));
    };
    if (w > t)
    {
        pose(0, 0, t - d, d);
        pose(1, t - d, 2 * t - d, 0);
        pose(2, 2 * t - d, w, 0);
    }
    else
    {
        pose(0, 0, w - d, d);
        pose(1, w - d, w, 0);
    }
    setDirty(false);
}

void CAnimationHorizontale::MiseAJourComposant(int, float)
{
    setDirty(true);
}
