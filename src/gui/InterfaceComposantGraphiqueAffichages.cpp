// The registry's factory entries of the second switch matrix and the step, compressor and grid displays:
// one widget per call from a record of its kind's catalogue, added to the container (the frame without
// one) and registered under its tag; a record index outside the catalogue builds nothing.
#include "gui/AffichageGrid.h"
#include "gui/AffichageNivComp.h"
#include "gui/AffichageStepSeq.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MatriceSwitchNouvelle.h"

#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
// (x, y, x + largeur, y + hauteur), the sums formed in double.
CRect Rectangle(long x, long y, double largeur, double hauteur)
{
    return CRect(static_cast<double>(x), static_cast<double>(y), static_cast<double>(x) + largeur,
                 static_cast<double>(y) + hauteur);
}

template <typename Widget>
Widget* Ajoute(CInterfaceComposantGraphique& registre, CViewContainer* parent, long tag, Widget* widget)
{
    parent->addView(widget);
    registre.addParameterListener(static_cast<int>(tag), widget);
    return widget;
}
} // namespace

CMatriceSwitchNouvelle* CInterfaceComposantGraphique::InitMatriceSwitchNouvelle(long x, long y, long tag,
                                                                                long type,
                                                                                IControlListener* ecouteur,
                                                                                CViewContainer* conteneur)
{
    CTypeMatriceSwitchNouvelle* d = GetTypeMatriceSwitchNouvelle(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!d || !proxy || !parent || !d->fond || !d->image) return nullptr;
    // the background's exact size
    auto* matrice = new CMatriceSwitchNouvelle(
        Rectangle(x, y, d->fond->getWidth(), d->fond->getHeight()), ecouteur, static_cast<int>(tag), proxy,
        d->nbrLignes, d->nbrColonnes, d->yGrille, d->xGrille, d->decalageImageX, d->decalageImageY,
        d->largeurCase, d->hauteurCase, d->libre1, d->libre2, d->image, d->bande, d->nbrFrames, d->fond);
    matrice->setTransparency(d->transparent);
    return Ajoute(*this, parent, tag, matrice);
}

CAffichageStepSeq* CInterfaceComposantGraphique::InitAffichageStepSeq(long x, long y, long tag, long type,
                                                                      IControlListener* ecouteur,
                                                                      CViewContainer* conteneur)
{
    CTypeAffichageStepSeq* d = GetTypeAffichageStepSeq(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!d || !proxy || !parent) return nullptr;
    return Ajoute(*this, parent, tag,
                  new CAffichageStepSeq(Rectangle(x, y, d->largeur, d->hauteur), ecouteur,
                                        static_cast<int>(tag), proxy, d->fond, d->nbrLignes, d->capacite,
                                        d->troisieme));
}

CAffichageNivComp* CInterfaceComposantGraphique::InitAffichageNivComp(long x, long y, long tag, long type,
                                                                      IControlListener* ecouteur,
                                                                      CViewContainer* conteneur)
{
    CTypeAffichageNivComp* d = GetTypeAffichageNivComp(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!d || !proxy || !parent) return nullptr;
    // the display keeps the container it is added to, for showing and hiding
    auto* affichage = new CAffichageNivComp(
        Rectangle(x, y, static_cast<double>(d->largeur), static_cast<double>(d->hauteur)), ecouteur,
        static_cast<int>(tag), proxy, d->lignes, d->bitmap, parent);
    affichage->setTransparency(true);
    return Ajoute(*this, parent, tag, affichage);
}

CAffichageGrid* CInterfaceComposantGraphique::InitAffichageGrid(long x, long y, long tag, long type,
                                                                IControlListener* ecouteur,
                                                                CViewContainer* conteneur)
{
    CTypeAffichageGrid* d = GetTypeAffichageGrid(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!d || !proxy || !parent || !d->fond) return nullptr;
    return Ajoute(*this, parent, tag,
                  new CAffichageGrid(Rectangle(x, y, d->largeur, d->hauteur), ecouteur, static_cast<int>(tag),
                                     proxy, d->fond, d->nbrElements, d->couleurs));
}
