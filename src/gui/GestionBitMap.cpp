#include "gui/GestionBitMap.h"

#include "gui/BitmapTuiles.h"

#include "gui/ManifesteArtwork.h"

#include <climits>
#include <cstdio>
#include <mutex>
#include <set>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/coffscreencontext.h>
#include <vstgui/lib/cresourcedescription.h>

using namespace VSTGUI;

std::map<int, CBitmap*> CGestionBitMap::ListeImages;
int CGestionBitMap::mCompteurInstance = 0;

namespace
{
std::recursive_mutex gVerrou;
// The ids already reported missing: each is reported once per process, however often it is reloaded.
std::set<int> gSignales;

constexpr long long kPoidsB = 100000;
constexpr long long kPoidsC = 1000000;
// Key of every request whose resource number leaves the int range: an empty bitmap.
constexpr int kIdHorsPlage = -1;

constexpr int kCaseDamier = 8;
const CColor kDamierA(255, 0, 255, 255);
const CColor kDamierB(0, 0, 0, 255);
const CColor kLigneFrame(255, 255, 0, 255);

// A loud checker of the manifest's size with a line at each frame boundary, so a missing picture shows
// where it belongs and how it is cut.
CBitmap* Remplacant(const CManifesteArtwork::Entree& entree)
{
    if (entree.largeur <= 0 || entree.hauteur <= 0) return nullptr;
    auto contexte = COffscreenContext::create(CPoint(entree.largeur, entree.hauteur), 1.0);
    if (!contexte) return nullptr;
    contexte->beginDraw();
    contexte->setDrawMode(kAliasing);
    for (int y = 0; y < entree.hauteur; y += kCaseDamier)
        for (int x = 0; x < entree.largeur; x += kCaseDamier)
        {
            contexte->setFillColor(((x + y) / kCaseDamier) % 2 ? kDamierA : kDamierB);
            contexte->drawRect(CRect(x, y, x + kCaseDamier, y + kCaseDamier), kDrawFilled);
        }
    const int frames = entree.frames < 1 ? 1 : entree.frames;
    contexte->setFillColor(kLigneFrame);
    for (int f = 0; f < frames; ++f)
    {
        const int y = entree.hauteur * f / frames;
        contexte->drawRect(CRect(0, y, entree.largeur, y + 1), kDrawFilled);
    }
    contexte->endDraw();
    CBitmap* bitmap = contexte->getBitmap();
    if (bitmap) bitmap->remember();
    return bitmap;
}
} // namespace

CBitmap* CGestionBitMap::Charge(int id)
{
    CBitmap* bitmap = new CBitmapTuiles(CResourceDescription(id));
    if (bitmap->getPlatformBitmap() && bitmap->getWidth() > 0) return bitmap;
    const CManifesteArtwork::Entree* entree = CManifesteArtwork::Cherche(id);
    if (!entree) return bitmap; // not an id of ours: the empty bitmap
    if (CBitmap* remplacant = Remplacant(*entree))
    {
        if (gSignales.insert(id).second)
            std::fprintf(stderr,
                         "morvEX II player: bitmap bmp%05d.png missing, drawn as a %dx%d placeholder\n", id,
                         entree->largeur, entree->hauteur);
        bitmap->forget();
        return remplacant;
    }
    return bitmap;
}

CBitmap* CGestionBitMap::getBitmap(int a, int b, int c)
{
    long long numero = a;
    if (b != 0) numero += kPoidsB * b;
    if (c != 0) numero += kPoidsC * c;
    const int id = (numero < 0 || numero > INT_MAX) ? kIdHorsPlage : static_cast<int>(numero);
    std::lock_guard<std::recursive_mutex> verrou(gVerrou);
    if (auto it = ListeImages.find(id); it != ListeImages.end()) return it->second;
    CBitmap* bitmap = Charge(id);
    ListeImages.emplace(id, bitmap);
    return bitmap;
}

void CGestionBitMap::forgetAll()
{
    std::lock_guard<std::recursive_mutex> verrou(gVerrou);
    for (auto& [id, bitmap] : ListeImages)
        bitmap->forget();
    ListeImages.clear();
}

void CGestionBitMap::EnregistrementInstance()
{
    std::lock_guard<std::recursive_mutex> verrou(gVerrou);
    ++mCompteurInstance;
}

void CGestionBitMap::LiberationInstance()
{
    std::lock_guard<std::recursive_mutex> verrou(gVerrou);
    if (mCompteurInstance <= 0) return;
    if (--mCompteurInstance == 0) forgetAll();
}

int CGestionBitMap::CompteurInstance()
{
    std::lock_guard<std::recursive_mutex> verrou(gVerrou);
    return mCompteurInstance;
}

int CGestionBitMap::NbrImages()
{
    std::lock_guard<std::recursive_mutex> verrou(gVerrou);
    return static_cast<int>(ListeImages.size());
}
