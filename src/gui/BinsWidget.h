// The discrete widgets' values: with n states, state k holds the bin centre (k + 0.5) / n and shows frame
// trunc(v n) of its filmstrip, (n - 1) - frame in inverse order. A count below 1 counts as 1; a value that
// is not finite never becomes a frame (NaN shows frame 0).
#pragma once

#include "gui/EvenementsWidget.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

namespace BinsWidget
{
inline float CentreBas(int n)
{
    return 0.5f / static_cast<float>(EvenementsWidget::AuMoinsUn(n));
}
inline float CentreHaut(int n)
{
    return 1.0f - CentreBas(n);
}
// v held between the centres of the first and the last of n bins (NaN gives the first).
inline float EntreCentres(float v, int n)
{
    return ::Borne(v, CentreBas(n), CentreHaut(n));
}
inline int Frame(float v, int n, bool inverse)
{
    n = EvenementsWidget::AuMoinsUn(n);
    const int frame = EntierBorne(static_cast<double>(v) * n, 0, n - 1);
    return inverse ? (n - 1) - frame : frame;
}
// Frame `frame` of a vertical strip into `rectangle`, fully opaque; nothing for a missing or empty strip.
inline void Dessine(VSTGUI::CDrawContext* contexte, VSTGUI::CBitmap* bande, const VSTGUI::CRect& rectangle,
                    int frame, double hauteurFrame)
{
    if (!bande || hauteurFrame <= 0 || bande->getWidth() <= 0) return;
    bande->draw(contexte, rectangle, VSTGUI::CPoint(0, frame * hauteurFrame));
}
} // namespace BinsWidget
