// The registry's factory entries of the classic keyboard, the three meters and the curve display.
#include "gui/AffichageCourbe.h"
#include "gui/ElementClavier.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/VuMetre.h"
#include "gui/VuMetreAiguille.h"
#include "gui/VuMetreMulti.h"

#include <cstdint>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
// (x, y, x + largeur, y + hauteur), the sums formed in 64 bits.
CRect Vue(long x, long y, double largeur, double hauteur)
{
    const int64_t gauche = x, haut = y;
    return CRect(static_cast<double>(gauche), static_cast<double>(haut),
                 static_cast<double>(gauche) + largeur, static_cast<double>(haut) + hauteur);
}
} // namespace

// The common steps: the record, the parent, the widget built, added and registered.
template <typename Widget, typename Desc, typename Construit>
static Widget* PoseAffichage(CInterfaceComposantGraphique& registre, Desc* desc, long tag,
                             CViewContainer* conteneur, Construit&& construit)
{
    CViewContainer* parent = conteneur ? conteneur : registre.GetParentDefaut();
    if (!desc || !registre.getInterfaceEffetVst() || !parent) return nullptr;
    Widget* widget = construit(*desc, parent);
    if (!widget) return nullptr;
    parent->addView(widget);
    registre.addParameterListener(static_cast<int>(tag), widget);
    return widget;
}

CElementClavier* CInterfaceComposantGraphique::InitClavier(long x, long y, long tag, long type,
                                                           IControlListener* ecouteur,
                                                           CViewContainer* conteneur)
{
    return PoseAffichage<CElementClavier>(
        *this, GetTypeClavier(static_cast<int>(type)), tag, conteneur,
        [&](CTypeClavier& d, CViewContainer*)
        {
            return new CElementClavier(Vue(x, y, d.largeur, d.hauteur), ecouteur, static_cast<int>(tag),
                                       proxy, d.premiereOctave, d.derniereOctave, d.premiereNote,
                                       d.derniereNote, &d, d.fond);
        });
}

CVuMetre* CInterfaceComposantGraphique::InitVuMetre(long x, long y, long tag, long type,
                                                    IControlListener* ecouteur, CViewContainer* conteneur)
{
    return PoseAffichage<CVuMetre>(
        *this, GetTypeVuMetre(static_cast<int>(type)), tag, conteneur,
        [&](CTypeVuMetre& d, CViewContainer* parent) -> CVuMetre*
        {
            if (!d.fond) return nullptr;
            auto* m = new CVuMetre(Vue(x, y, d.fond->getWidth(), d.fond->getHeight()), ecouteur,
                                   static_cast<int>(tag), proxy, parent, d.variante, d.nbrSegments,
                                   d.pasSegment, d.colonneX, d.colonneY, d.correctionX, d.correctionY, d.fond,
                                   d.segmentEteint, d.segmentTiers, d.segmentDeuxTiers, d.segmentPlein);
            m->setTransparency(d.transparent);
            return m;
        });
}

CVuMetreMulti* CInterfaceComposantGraphique::InitVuMetreMulti(long x, long y, long tag, long type,
                                                              IControlListener* ecouteur,
                                                              CViewContainer* conteneur)
{
    return PoseAffichage<CVuMetreMulti>(*this, GetTypeVuMetreMulti(static_cast<int>(type)), tag, conteneur,
                                        [&](CTypeVuMetreMulti& d, CViewContainer*) -> CVuMetreMulti*
                                        {
                                            if (!d.fond) return nullptr;
                                            auto* m = new CVuMetreMulti(
                                                Vue(x, y, d.fond->getWidth(), d.fond->getHeight()), ecouteur,
                                                static_cast<int>(tag), proxy, d.nbrVoies, d.nbrSegments,
                                                d.fond, d.eteint, d.normal, d.alerte, d.sommet);
                                            m->setTransparency(d.transparent);
                                            return m;
                                        });
}

CVuMetreAiguille* CInterfaceComposantGraphique::InitVuMetreAiguille(long x, long y, long tag, long type,
                                                                    IControlListener* ecouteur,
                                                                    CViewContainer* conteneur)
{
    return PoseAffichage<CVuMetreAiguille>(
        *this, GetTypeVuMetreAiguille(static_cast<int>(type)), tag, conteneur,
        [&](CTypeVuMetreAiguille& d, CViewContainer*) -> CVuMetreAiguille*
        {
            if (!d.fond) return nullptr;
            auto* m = new CVuMetreAiguille(Vue(x, y, d.fond->getWidth(), d.fond->getHeight()), ecouteur,
                                           static_cast<int>(tag), proxy, d.nbrFrames, d.calibration, d.fond,
                                           d.aiguille);
            m->setTransparency(true);
            return m;
        });
}

CAffichageCourbe* CInterfaceComposantGraphique::InitAffichageCourbe(long x, long y, long tag, long type,
                                                                    IControlListener* ecouteur,
                                                                    CViewContainer* conteneur)
{
    return PoseAffichage<CAffichageCourbe>(
        *this, GetTypeAffichageCourbe(static_cast<int>(type)), tag, conteneur,
        [&](CTypeAffichageCourbe& d, CViewContainer* parent)
        {
            auto* a = new CAffichageCourbe(
                Vue(x, y, static_cast<double>(d.largeur), static_cast<double>(d.hauteur)), ecouteur,
                static_cast<int>(tag), proxy, d.nbrPoints, d.nbrCourbes, d.nbrCourbesDeclenchement,
                d.margeZoom1, d.margeZoom2, d.margeZoom4, d.legendeX, d.legendeY, d.espacementLegende,
                d.longueurLegende, d.fond);
            a->setTransparency(true);
            a->SetConteneur(parent);
            return a;
        });
}
