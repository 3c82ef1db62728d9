#include "gui/TraceurPoints.h"

#include "gui/MesuresBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;

namespace
{
constexpr float kOctet = 255.0f;
}

void CTraceurPoints::SetImage(CBitmap* nouvelle)
{
    image = nouvelle;
    hauteur = MesuresBitmap::Hauteur(nouvelle);
    largeur = MesuresBitmap::Largeur(nouvelle);
}

void CTraceurPoints::DrawMoveTo(int x, int y)
{
    penY = y - hauteur / 2;
    penX = x;
}

void CTraceurPoints::Point(int64_t x, int64_t y, float alpha, CDrawContext* contexte) const
{
    if (!image) return;
    const CRect r(static_cast<double>(x), static_cast<double>(y), static_cast<double>(x + largeur),
                  static_cast<double>(y + hauteur));
    image->draw(contexte, r, CPoint(0, 0), alpha);
}

void CTraceurPoints::DrawLineTo(int x, int y, float intensite, CDrawContext* contexte)
{
    if (x < 0) return;
    const int64_t haut = int64_t{y} - hauteur / 2;
    const int64_t dy = haut - penY, dx = int64_t{x} - penX;
    const float i = intensite == intensite ? intensite * kOctet : 0.0f;
    // the low byte of the truncated intensity
    const auto octet = static_cast<uint8_t>(static_cast<int64_t>(std::clamp(i, -1e9f, 1e9f)) & 0xff);
    const float alpha = static_cast<float>(octet) / kOctet;
    if (octet != 0)
    {
        const int64_t ax = std::min<int64_t>(std::llabs(dx), kPasMax),
                      ay = std::min<int64_t>(std::llabs(dy), kPasMax);
        if (ax >= 2 && ay >= 2)
        {
            const float pente = static_cast<float>(std::llabs(dy)) / static_cast<float>(std::llabs(dx));
            if (x < penX)
            {
                // anchored at the far end, y moving toward the pen
                const float signe = penY > haut ? 1.0f : -1.0f;
                for (int64_t k = 0; k < ax; ++k)
                    Point(x + k,
                          static_cast<int64_t>(static_cast<float>(haut) +
                                               signe * pente * static_cast<float>(k)),
                          alpha, contexte);
            }
            else
            {
                const float signe = haut > penY ? 1.0f : -1.0f;
                for (int64_t k = 1; k <= ax; ++k)
                    Point(penX + k,
                          static_cast<int64_t>(static_cast<float>(penY) +
                                               signe * pente * static_cast<float>(k)),
                          alpha, contexte);
            }
        }
        else if (ay >= 2)
            for (int64_t k = 1; k <= ay; ++k)
                Point(x, dy > 0 ? penY + k : penY - k, alpha, contexte);
        else if (ax >= 2)
            for (int64_t k = 1; k <= ax; ++k)
                Point(dx > 0 ? penX + k : penX - k, haut, alpha, contexte);
        else
            Point(x, haut, alpha, contexte);
    }
    penX = x;
    penY = static_cast<int>(std::clamp<int64_t>(haut, INT32_MIN, INT32_MAX));
}
