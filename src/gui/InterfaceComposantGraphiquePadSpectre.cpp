// The factory entries of the position pad and of the curve/spectrum display.
#include "gui/AffichageDisplay.h"
#include "gui/Composant2D.h"
#include "gui/InterfaceComposantGraphique.h"

#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
// (x, y, x + largeur, y + hauteur), the sums formed in 64 bits.
CRect Vue(long x, long y, int largeur, int hauteur)
{
    const int64_t gauche = x, haut = y;
    return CRect(static_cast<double>(gauche), static_cast<double>(haut),
                 static_cast<double>(gauche + largeur), static_cast<double>(haut + hauteur));
}

// Adds a transparent widget to its parent and registers it under its tag.
template <typename Widget>
Widget* Attache(Widget* widget, CViewContainer* parent, CInterfaceComposantGraphique& registre, long tag)
{
    widget->setTransparency(true);
    parent->addView(widget);
    registre.addParameterListener(static_cast<int>(tag), widget);
    return widget;
}
} // namespace

CComposant2D* CInterfaceComposantGraphique::InitComposant2D(long x, long y, long tag, long type,
                                                            IControlListener* ecouteur,
                                                            CViewContainer* conteneur)
{
    CTypeComposant2D* d = GetTypeComposant2D(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!d || !proxy || !parent) return nullptr;
    auto* pad = new CComposant2D(Vue(x, y, d->largeur, d->hauteur), ecouteur, static_cast<int>(tag), proxy,
                                 d->fond, d->second, d->capacite);
    return Attache(pad, parent, *this, tag);
}

CAffichageDisplay* CInterfaceComposantGraphique::InitDisplay(long x, long y, long tag, long type, int, int,
                                                             IControlListener* ecouteur,
                                                             CViewContainer* conteneur)
{
    CTypeAffichageDisplay* d = GetTypeDisplay(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!d || !proxy || !parent) return nullptr;
    auto* affichage = new CAffichageDisplay(Vue(x, y, d->largeur, d->hauteur), ecouteur,
                                            static_cast<int>(tag), proxy, d->fond, d->imagePoint, d->valeur);
    return Attache(affichage, parent, *this, tag);
}
