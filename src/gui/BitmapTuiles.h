// A bitmap that draws itself through tiles of kCoteTuile pixels, each a bitmap of its own made the first
// time it is drawn.
//
// Why: on X11 every draw of an image uploads the whole source image to the server, whatever part of it
// is shown. A knob redrawn under automation drew the panel's background (980 x 320) and the knob's whole
// filmstrip (45 x 2275) behind a 45 x 35 rectangle: 1.6 MB sent per redraw. Drawn through tiles, a redraw
// sends only the tiles it covers.
//   draw   only the tiles that meet both the rectangle and the context's clip, each clipped to its part;
//          the pixels are those of the whole bitmap's draw. A bitmap with several scale factors, or a
//          tile that cannot be made, draws as a plain bitmap.
// Everything else (size, frames, pixel access) is the plain bitmap's.
#pragma once

#include <vector>
#include <vstgui/lib/cbitmap.h>

class CBitmapTuiles : public VSTGUI::CBitmap
{
public:
    static constexpr int kCoteTuile = 64;

    using VSTGUI::CBitmap::CBitmap;

    void draw(VSTGUI::CDrawContext* contexte, const VSTGUI::CRect& rect,
              const VSTGUI::CPoint& offset = VSTGUI::CPoint(0, 0), float alpha = 1.f) override;

    // The tiles made so far.
    int NbrTuiles() const;

private:
    VSTGUI::CBitmap* Tuile(int colonne, int rangee);

    std::vector<VSTGUI::SharedPointer<VSTGUI::CBitmap>> tuiles; // by row, empty until drawn
    int colonnes = 0;
    int rangees = 0;
};
