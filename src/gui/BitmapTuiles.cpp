#include "gui/BitmapTuiles.h"

#include <algorithm>
#include <cmath>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/coffscreencontext.h>

using namespace VSTGUI;

int CBitmapTuiles::NbrTuiles() const
{
    return static_cast<int>(
        std::count_if(tuiles.begin(), tuiles.end(), [](auto& t) { return t != nullptr; }));
}

CBitmap* CBitmapTuiles::Tuile(int colonne, int rangee)
{
    auto& tuile = tuiles[static_cast<std::size_t>(rangee * colonnes + colonne)];
    if (tuile) return tuile;
    const CCoord x = colonne * kCoteTuile, y = rangee * kCoteTuile;
    const CPoint taille(std::min<CCoord>(kCoteTuile, getWidth() - x),
                        std::min<CCoord>(kCoteTuile, getHeight() - y));
    auto hors = COffscreenContext::create(taille);
    if (!hors) return nullptr;
    hors->beginDraw();
    hors->drawBitmap(this, CRect(CPoint(0, 0), taille), CPoint(x, y));
    hors->endDraw();
    tuile = shared(hors->getBitmap());
    return tuile;
}

void CBitmapTuiles::draw(CDrawContext* contexte, const CRect& rect, const CPoint& offset, float alpha)
{
    const CCoord largeur = getWidth(), hauteur = getHeight();
    if (!contexte || bitmaps.size() != 1 || bitmaps[0]->getScaleFactor() != 1.0 || largeur <= 0 ||
        hauteur <= 0)
        return CBitmap::draw(contexte, rect, offset, alpha);
    CRect visible(rect), clip;
    contexte->getClipRect(clip);
    visible.bound(clip);
    // What is seen, in the bitmap's coordinates.
    CRect source(visible);
    source.offset(offset.x - rect.left, offset.y - rect.top);
    source.bound(CRect(0, 0, largeur, hauteur));
    if (source.isEmpty()) return;
    if (tuiles.empty())
    {
        colonnes = static_cast<int>(std::ceil(largeur / kCoteTuile));
        rangees = static_cast<int>(std::ceil(hauteur / kCoteTuile));
        tuiles.resize(static_cast<std::size_t>(colonnes * rangees));
    }
    const int c0 = static_cast<int>(source.left) / kCoteTuile;
    const int r0 = static_cast<int>(source.top) / kCoteTuile;
    const int c1 = std::min(colonnes - 1, static_cast<int>(std::ceil(source.right)) / kCoteTuile);
    const int r1 = std::min(rangees - 1, static_cast<int>(std::ceil(source.bottom)) / kCoteTuile);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
        {
            const CRect zone(c * kCoteTuile, r * kCoteTuile, std::min<CCoord>((c + 1) * kCoteTuile, largeur),
                             std::min<CCoord>((r + 1) * kCoteTuile, hauteur));
            CRect partie(zone);
            partie.bound(source);
            if (partie.isEmpty()) continue;
            CBitmap* tuile = Tuile(c, r);
            CRect destination(partie);
            destination.offset(rect.left - offset.x, rect.top - offset.y);
            if (tuile)
                contexte->drawBitmap(tuile, destination,
                                     CPoint(partie.left - zone.left, partie.top - zone.top), alpha);
            else
                contexte->drawBitmap(this, destination, partie.getTopLeft(), alpha);
        }
}
