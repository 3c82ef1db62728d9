// The process-wide bitmap cache: every picture of the editors is loaded once per process and shared by
// every instance. A request (a, b, c) names resource a + 100000 b + 1000000 c, loaded from the bundle's
// bmp%05d.png on the first request and served from the cache afterwards; the cache keeps the one
// reference it took, callers that keep a bitmap longer take their own.
//
// Editors count themselves in (EnregistrementInstance) and out (LiberationInstance); when the last goes,
// every bitmap is forgotten, so a later editor loads them again. The count never goes below 0.
//
// A missing file never crashes. For an id the artwork manifest lists, the cache gives a placeholder of the
// manifest's size (a loud checker with a line at every frame boundary), reported once on stderr; any
// other id gives an empty 0 x 0 bitmap. Never null.
//
// Locked: hosts may construct instances on any thread. VSTGUI must be initialised (CPlateformeGui).
#pragma once

#include <map>

namespace VSTGUI
{
class CBitmap;
}

class CGestionBitMap
{
public:
    static VSTGUI::CBitmap* getBitmap(int a, int b, int c);
    static void forgetAll();
    static void EnregistrementInstance();
    static void LiberationInstance();

    static int CompteurInstance();
    static int NbrImages();

private:
    static VSTGUI::CBitmap* Charge(int id);

    static std::map<int, VSTGUI::CBitmap*> ListeImages;
    static int mCompteurInstance;
};
