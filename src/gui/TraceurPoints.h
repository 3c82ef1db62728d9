// The pen of the scope traces: a chain of point images from the last point drawn to the next, one image per
// column (or per row on a steep or vertical run), each at the opacity given for the segment. The pen keeps
// the top-left corner of the last point; y arguments are centres, moved up by half the point's height.
// Without a point image, or at opacity 0, nothing is drawn; runs are bounded by kPasMax points.
#pragma once

#include <cstdint>

namespace VSTGUI
{
class CBitmap;
class CDrawContext;
} // namespace VSTGUI

class CTraceurPoints
{
public:
    static constexpr int64_t kPasMax = 1 << 14;

    void SetImage(VSTGUI::CBitmap* image);
    VSTGUI::CBitmap* Image() const { return image; }
    void DrawMoveTo(int x, int y);
    void DrawLineTo(int x, int y, float intensite, VSTGUI::CDrawContext* contexte);
    int PenX() const { return penX; }
    int PenY() const { return penY; }

private:
    void Point(int64_t x, int64_t y, float alpha, VSTGUI::CDrawContext* contexte) const;

    VSTGUI::CBitmap* image = nullptr;
    int hauteur = 0, largeur = 0;
    int penY = 0, penX = 0;
};
