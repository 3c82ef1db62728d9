#include "gui/AffichageNivComp.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cgraphicstransform.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr int kCroixDessinees = CAffichageNivComp::kAnneau - 2; // the newest and the oldest are left out

bool Ligne(int ligne)
{
    return ligne >= 0 && ligne < CAffichageNivComp::kLignesMax;
}
} // namespace

CAffichageNivComp::CAffichageNivComp(const CRect& taille, IControlListener* ecouteur, int tag,
                                     CInterfaceEffetVst* interface, int nbrLignes, CBitmap* bitmap,
                                     CViewContainer* conteneur)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, bitmap), images{bitmap, nullptr, nullptr},
      largeur(MesuresBitmap::Largeur(bitmap)), hauteur(MesuresBitmap::Hauteur(bitmap)),
      lignes(std::clamp(nbrLignes, 0, kLignesMax)), rectangle(taille)
{
    setDirty(false);
}

void CAffichageNivComp::SetNbThrehold(int ligne, int nombre)
{
    if (Ligne(ligne)) nbrPoints[ligne] = std::clamp(nombre, 0, kPointsMax);
}

void CAffichageNivComp::SetThreshold(int ligne, int point, float x, float y)
{
    if (!Ligne(ligne) || point < 0 || point >= kPointsMax) return;
    seuilX[ligne][point] = Borne01(x);
    seuilY[ligne][point] = Borne01(y);
}

void CAffichageNivComp::SetValueComp(int ligne, float x, float y)
{
    if (!Ligne(ligne)) return;
    niveauX[ligne][position] = Borne01(x);
    niveauY[ligne][position] = Borne01(y);
    position = (position + 1) % kAnneau;
}

void CAffichageNivComp::ReinitValueComp(int ligne)
{
    if (efface || !Ligne(ligne)) return;
    for (int k = 0; k < kAnneau; ++k)
        niveauX[ligne][k] = niveauY[ligne][k] = 0.0f;
    position = 0;
    efface = 1;
}

void CAffichageNivComp::setImageBouton(int laquelle, CBitmap* bitmap)
{
    if (laquelle >= 0 && laquelle < kImages && bitmap) images[laquelle] = bitmap;
}

CPoint CAffichageNivComp::Place(float x, float y) const
{
    return CPoint(static_cast<double>(x) * largeur, hauteur - static_cast<double>(y) * hauteur);
}

void CAffichageNivComp::draw(CDrawContext* contexte)
{
    if (images[0]) images[0]->draw(contexte, rectangle, CPoint(0, 0));
    const CRect vue = getViewSize();
    CDrawContext::Transform local(*contexte, CGraphicsTransform().translate(vue.left, vue.top));
    contexte->setDrawMode(kAntiAliasing);
    contexte->setLineWidth(1);
    contexte->setFrameColor(kBlackCColor);
    for (int r = 0; r < lignes; ++r)
    {
        CPoint avant = Place(seuilX[r][0], seuilY[r][0]);
        for (int j = 0; j < nbrPoints[r]; ++j)
        {
            const CPoint p = Place(seuilX[r][j], seuilY[r][j]);
            contexte->drawLine(avant, p);
            avant = p;
        }
    }
    contexte->setFrameColor(kGreenCColor);
    for (int r = 0; r < lignes; ++r)
    {
        int k = (position + 1) % kAnneau;
        for (int n = 0; n < kCroixDessinees; ++n, k = (k + 1) % kAnneau)
        {
            const CPoint p = Place(niveauX[r][k], niveauY[r][k]);
            for (const CPoint& d : {CPoint(1, 0), CPoint(-1, 0), CPoint(0, 1), CPoint(0, -1)})
                contexte->drawLine(p, p + d);
        }
    }
    setDirty(false);
}

CMouseEventResult CAffichageNivComp::onMouseDown(CPoint& ou, const CButtonState& boutons)
{
    return onMouseMoved(ou, boutons);
}

CMouseEventResult CAffichageNivComp::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

CMouseEventResult CAffichageNivComp::onMouseUp(CPoint&, const CButtonState&)
{
    interface->IndiqueBoutons(0, getTag());
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

void CAffichageNivComp::MiseAJourComposant(int, float)
{
    setDirty(true);
    invalid();
}

void CAffichageNivComp::ChangementTypeComposant(int, long type)
{
    if (type >= 0 && type < kImages && images[type]) setBackground(images[type]);
    setDirty(true);
    invalid();
}
