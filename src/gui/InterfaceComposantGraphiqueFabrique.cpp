// The registry's factory entries: one widget per call, built from a record of its kind's catalogue.
#include "gui/AfficheTexte.h"
#include "gui/AnimationHorizontale.h"
#include "gui/BoutonLineaire.h"
#include "gui/BoutonRotatif.h"
#include "gui/BoutonRotatifDouble.h"
#include "gui/BoutonText.h"
#include "gui/Choix.h"
#include "gui/EditTexte.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/Kick.h"
#include "gui/Led.h"
#include "gui/MatriceSwitch.h"
#include "gui/PopUp.h"
#include "gui/Switch.h"
#include "gui/SwitchXPos.h"

#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
// Handed to every widget that takes an offset point.
const CPoint kPointOffset(1, 0);

// (x, y, x + largeur, y + hauteur), the sums formed in 64 bits.
CRect Rectangle(long x, long y, int largeur, int hauteur)
{
    const int64_t gauche = x, haut = y;
    return CRect(static_cast<double>(gauche), static_cast<double>(haut),
                 static_cast<double>(gauche + largeur), static_cast<double>(haut + hauteur));
}

// A record's view height: one frame of a filmstrip, or the background's height.
template <typename Desc> int Hauteur(const Desc& d)
{
    if constexpr (requires { d.hauteurFrame; })
        return d.hauteurFrame;
    else
        return d.hauteur;
}

struct Placement
{
    CViewContainer* parent;
    CRect vue;
    CRect frame;
};

// The parent, the view rectangle and its place in the frame: moved by the offsets with a container, the
// view rectangle itself without one.
Placement Place(CViewContainer* conteneur, CFrame* parentDefaut, long x, long y, int largeur, int hauteur,
                int offsetX, int offsetY)
{
    Placement p{conteneur ? conteneur : parentDefaut, Rectangle(x, y, largeur, hauteur), {}};
    p.frame = p.vue;
    if (conteneur) p.frame.offset(offsetX, offsetY);
    return p;
}
} // namespace

template <typename Widget, typename Desc, typename Construit>
Widget* CInterfaceComposantGraphique::Pose(Desc* desc, long x, long y, long tag, int offsetX, int offsetY,
                                           CViewContainer* conteneur, Construit&& construit)
{
    if (!desc || !proxy) return nullptr;
    const Placement p = Place(conteneur, parentDefaut, x, y, desc->largeur, Hauteur(*desc), offsetX, offsetY);
    if (!p.parent) return nullptr;
    Widget* widget = construit(*desc, p.vue, p.parent, p.frame);
    p.parent->addView(widget);
    addParameterListener(static_cast<int>(tag), widget);
    return widget;
}

CBoutonRotatif* CInterfaceComposantGraphique::InitBoutonRotatif(long x, long y, long tag, long type,
                                                                int offsetX, int offsetY,
                                                                IControlListener* ecouteur,
                                                                CViewContainer* conteneur)
{
    return Pose<CBoutonRotatif>(
        GetTypeBoutonRotatif(static_cast<int>(type)), x, y, tag, offsetX, offsetY, conteneur,
        [&](const CTypeBoutonRotatif& d, const CRect& vue, CViewContainer* parent, const CRect& zoneFrame)
        {
            auto* bouton = new CBoutonRotatif(vue, ecouteur, static_cast<int>(tag), d.nbrFrames,
                                              d.hauteurFrame, d.bitmap, d.bitmap1, kPointOffset, proxy,
                                              parent, d.demiHauteur, d.demiLargeur, d.centreX, d.centreY,
                                              d.facteurFin, zoneFrame, d.inverseBitmap ? 1 : 0);
            bouton->setTransparency(d.transparent);
            return bouton;
        });
}

CSwitch* CInterfaceComposantGraphique::InitSwitch(long x, long y, long tag, long type, int offsetX,
                                                  int offsetY, IControlListener* ecouteur,
                                                  CViewContainer* conteneur)
{
    return Pose<CSwitch>(
        GetTypeSwitch(static_cast<int>(type)), x, y, tag, offsetX, offsetY, conteneur,
        [&](const CTypeSwitch& d, const CRect& vue, CViewContainer* parent, const CRect& zoneFrame)
        {
            auto* s = new CSwitch(vue, ecouteur, static_cast<int>(tag), d.nbrFrames, d.hauteurFrame,
                                  d.ordreInverse, d.bitmap, d.bitmap1, d.bitmap2, d.bitmap3, kPointOffset,
                                  proxy, parent, zoneFrame, d.survol);
            s->setTransparency(true);
            return s;
        });
}

CSwitchXPos* CInterfaceComposantGraphique::InitSwitchXPos(long x, long y, long tag, long type, int offsetX,
                                                          int offsetY, IControlListener* ecouteur,
                                                          CViewContainer* conteneur)
{
    return Pose<CSwitchXPos>(
        GetTypeSwitchXPos(static_cast<int>(type)), x, y, tag, offsetX, offsetY, conteneur,
        [&](const CTypeSwitchXPos& d, const CRect& vue, CViewContainer* parent, const CRect& zoneFrame)
        {
            auto* s = new CSwitchXPos(vue, ecouteur, static_cast<int>(tag), d.nbrFrames, d.hauteurFrame,
                                      d.ordreInverse, d.bitmap, d.bitmap1, kPointOffset, proxy, d.demiHauteur,
                                      d.demiLargeur, d.selectionDirecte, d.horizontal, d.discontinu, parent,
                                      zoneFrame, d.survol);
            s->setTransparency(true);
            return s;
        });
}

CKick* CInterfaceComposantGraphique::InitKick(long x, long y, int rapporteIndex, long tag, long type,
                                              int offsetX, int offsetY, IControlListener* ecouteur,
                                              CViewContainer* conteneur)
{
    return Pose<CKick>(
        GetTypeKick(static_cast<int>(type)), x, y, tag, offsetX, offsetY, conteneur,
        [&](const CTypeKick& d, const CRect& vue, CViewContainer* parent, const CRect& zoneFrame)
        {
            auto* k = new CKick(vue, ecouteur, static_cast<int>(tag), d.nbrFrames, d.hauteurFrame,
                                d.ordreInverse, d.bitmap, d.bitmap1, d.bitmap2, d.bitmap3, kPointOffset,
                                rapporteIndex, proxy, parent, zoneFrame, d.survol);
            k->setTransparency(true);
            return k;
        });
}

CPopUp* CInterfaceComposantGraphique::InitPopUp(long x, long y, long tag, long type,
                                                CViewContainer* conteneur)
{
    CTypePopUp* desc = GetTypePopUp(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!desc || !proxy || !parent) return nullptr;
    const CRect vue =
        Rectangle(x, y, MesuresBitmap::Largeur(desc->fond1), MesuresBitmap::Hauteur(desc->fond1));
    auto* bulle =
        new CPopUp(vue, desc->fond1, desc->fond2, desc->fond3, desc->fond4, kPointOffset, proxy, parent);
    parent->addView(bulle);
    addParameterListener(static_cast<int>(tag), bulle);
    return bulle;
}

CEditTexte* CInterfaceComposantGraphique::InitEditTexte(long x, long y, long tag, long type,
                                                        IControlListener* ecouteur, CViewContainer* conteneur)
{
    return Pose<CEditTexte>(
        GetTypeAfficheTexte(static_cast<int>(type)), x, y, tag, 0, 0, conteneur,
        [&](const CTypeAfficheTexte& d, const CRect& vue, CViewContainer* parent, const CRect&)
        {
            auto* t = new CEditTexte(vue, ecouteur, static_cast<int>(tag), d.fond, d.style, proxy, parent);
            t->setFontColor(d.couleurPolice);
            if (d.police) t->setFont(d.police);
            t->setBackColor(d.couleurFond);
            t->setTransparency(true);
            return t;
        });
}

CAfficheTexte* CInterfaceComposantGraphique::InitAfficheTexte(long x, long y, long tag, long type,
                                                              IControlListener* ecouteur,
                                                              CViewContainer* conteneur)
{
    return Pose<CAfficheTexte>(
        GetTypeAfficheTexte(static_cast<int>(type)), x, y, tag, 0, 0, conteneur,
        [&](const CTypeAfficheTexte& d, const CRect& vue, CViewContainer* parent, const CRect&)
        {
            auto* t = new CAfficheTexte(vue, ecouteur, static_cast<int>(tag), d.fond, d.style, proxy, parent,
                                        d.prefixe);
            t->setFontColor(d.couleurPolice);
            if (d.police) t->setFont(d.police);
            t->setTransparency(true);
            return t;
        });
}

CChoix* CInterfaceComposantGraphique::InitChoix(long x, long y, long tag, long type, long nombre,
                                                char** entrees, IControlListener* ecouteur,
                                                CViewContainer* conteneur)
{
    CTypeChoix* desc = GetTypeChoix(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!desc || !proxy || !parent) return nullptr;
    // without a background the menu has no size, wherever it was asked for
    const CRect vue = desc->fond ? Rectangle(x, y, desc->largeur, desc->hauteur) : CRect(0, 0, 0, 0);
    auto* menu = new CChoix(vue, ecouteur, static_cast<int>(tag), desc->fond, desc->bitmapEnfonce,
                            desc->bitmapLibre, desc->style, desc->entierLibre, proxy);
    parent->addView(menu);
    addParameterListener(static_cast<int>(tag), menu);
    for (long i = 0; entrees && i < nombre; ++i)
        menu->AjoutMenu(entrees[i], 1);
    menu->MiseAJourComposant(static_cast<int>(tag), proxy->getParameter(static_cast<int>(tag)));
    if (desc->police) menu->setFont(desc->police);
    menu->setFontColor(desc->couleurPolice);
    return menu;
}

CLed* CInterfaceComposantGraphique::InitLed(long x, long y, long tag, long type, IControlListener* ecouteur,
                                            CViewContainer* conteneur)
{
    return Pose<CLed>(GetTypeLed(static_cast<int>(type)), x, y, tag, 0, 0, conteneur,
                      [&](const CTypeLed& d, const CRect& vue, CViewContainer* parent, const CRect&)
                      {
                          auto* led =
                              new CLed(vue, ecouteur, static_cast<int>(tag), d.nbrFrames, d.hauteurFrame,
                                       d.inverse, d.bitmap, d.bitmap1, kPointOffset, proxy, parent);
                          led->setTransparency(true);
                          return led;
                      });
}

CBoutonText* CInterfaceComposantGraphique::InitBoutonText(long x, long y, long tag, long type, int offsetX,
                                                          int offsetY, IControlListener* ecouteur,
                                                          CViewContainer* conteneur)
{
    return Pose<CBoutonText>(
        GetTypeBoutonText(static_cast<int>(type)), x, y, tag, offsetX, offsetY, conteneur,
        [&](const CTypeBoutonText& d, const CRect& vue, CViewContainer* parent, const CRect& zoneFrame)
        {
            return new CBoutonText(vue, ecouteur, static_cast<int>(tag), d.bitmap, d.bitmap1, proxy, parent,
                                   d.copieHauteur, d.copieLargeur, d.facteurFin, zoneFrame, d.blancAZero);
        });
}

CAnimationHorizontale* CInterfaceComposantGraphique::InitAnimation(long x, long y, long tag, long type,
                                                                   CViewContainer* conteneur)
{
    return Pose<CAnimationHorizontale>(
        GetTypeAnimation(static_cast<int>(type)), x, y, tag, 0, 0, conteneur,
        [&](const CTypeAnimation& d, const CRect& vue, CViewContainer* parent, const CRect&)
        { return new CAnimationHorizontale(vue, d.largeurTuile, proxy, parent); });
}

CBoutonLineaire* CInterfaceComposantGraphique::InitBoutonLineaire(long x, long y, long tag, long type,
                                                                  int offsetX, int offsetY,
                                                                  IControlListener* ecouteur,
                                                                  CViewContainer* conteneur)
{
    CTypeBoutonLineaire* d = GetTypeBoutonLineaire(static_cast<int>(type));
    if (!d || !proxy) return nullptr;
    // the groove gives the size
    const Placement p = Place(conteneur, parentDefaut, x, y, MesuresBitmap::Largeur(d->fond),
                              MesuresBitmap::Hauteur(d->fond), offsetX, offsetY);
    if (!p.parent) return nullptr;
    auto* curseur = new CBoutonLineaire(p.vue, ecouteur, static_cast<int>(tag), d->debutCourse, d->finCourse,
                                        d->poignee, d->fond, CPoint(d->decalageX, 0), proxy, p.parent,
                                        d->facteurFin, p.frame, d->horizontal, d->centre);
    curseur->setTransparency(d->transparent);
    p.parent->addView(curseur);
    addParameterListener(static_cast<int>(tag), curseur);
    return curseur;
}

CBoutonRotatifDouble* CInterfaceComposantGraphique::InitBoutonRotatifDouble(long x, long y, long tagExterieur,
                                                                            long tagInterieur, long type,
                                                                            int offsetX, int offsetY,
                                                                            IControlListener* ecouteur,
                                                                            CViewContainer* conteneur)
{
    CTypeBoutonRotatifDouble* d = GetTypeBoutonRotatifDouble(static_cast<int>(type));
    if (!d || !proxy) return nullptr;
    const Placement p =
        Place(conteneur, parentDefaut, x, y, d->largeurExterieur, d->hauteurFrameExterieur, offsetX, offsetY);
    if (!p.parent) return nullptr;
    auto* bouton = new CBoutonRotatifDouble(
        p.vue, ecouteur, static_cast<int>(tagExterieur), static_cast<int>(tagInterieur),
        d->nbrFramesExterieur, d->nbrFramesInterieur, d->hauteurFrameExterieur, d->hauteurFrameInterieur,
        d->bitmapExterieur, d->bitmapInterieur, d->centreX, d->centreY, d->rayonInterieur,
        d->demiHauteurExterieur, d->demiLargeurExterieur, d->valeurAuxiliaire, d->inverse, kPointOffset,
        proxy, p.parent, d->facteurFin, p.frame);
    bouton->setTransparency(d->transparent);
    p.parent->addView(bouton);
    addParameterListener(static_cast<int>(tagExterieur), bouton);
    addParameterListener(static_cast<int>(tagInterieur), bouton);
    return bouton;
}

CMatriceSwitch* CInterfaceComposantGraphique::InitMatriceSwitch(long x, long y, long tag, long type,
                                                                IControlListener* ecouteur,
                                                                CViewContainer* conteneur)
{
    CTypeMatriceSwitch* d = GetTypeMatriceSwitch(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!d || !proxy || !parent || !d->fond) return nullptr;
    // the background's exact size
    const CRect vue(static_cast<double>(x), static_cast<double>(y),
                    static_cast<double>(x) + d->fond->getWidth(),
                    static_cast<double>(y) + d->fond->getHeight());
    auto* matrice = new CMatriceSwitch(
        vue, ecouteur, static_cast<int>(tag), proxy, d->nbrLignes, d->nbrColonnes, d->yToucheOrigine,
        d->xToucheOrigine, d->yLumiereLigne, d->xLumiereLigne, d->yLumiereColonne, d->xLumiereColonne,
        d->yDessinOrigine, d->xDessinOrigine, d->pasColonne, d->pasLigne, d->hauteurTouche, d->largeurTouche,
        d->positifs[0], d->positifs[1], d->positifs[2], d->positifs[3], d->negatifs[0], d->negatifs[1],
        d->negatifs[2], d->negatifs[3], d->libre, d->fond, d->lumiereLigne, d->lumiereColonne);
    matrice->setTransparency(d->transparent);
    parent->addView(matrice);
    addParameterListener(static_cast<int>(tag), matrice);
    return matrice;
}
