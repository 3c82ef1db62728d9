#include "gui/GesteContinu.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"

#include <vstgui/lib/controls/ccontrol.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr float kPixelsCourseComplete = 200.0f;
constexpr int64_t kDistanceLimite = int64_t{1} << 40;
} // namespace

CGesteContinu::CGesteContinu(CInterfaceEffetVst* interface, float facteurFin)
    : interface(interface), facteurFin(FacteurFin(facteurFin))
{
}

void CGesteContinu::Valeur(CControl& controle, float v)
{
    controle.setValue(Borne01(v));
}

void CGesteContinu::DecodeFin(const CButtonState& boutons, int typeRaccourcis, int& fin, int& clicSimple)
{
    const bool droite = boutons.getButtonState() == kDroite;
    const int modificateur = typeRaccourcis == 0 ? kMaj : kCommande;
    fin = droite || (boutons() & modificateur) ? 1 : 0;
    clicSimple = fin == 0 && boutons.getButtonState() == kGauche ? kGauche : 0;
}

float CGesteContinu::LongueurGlisse() const
{
    return fin ? kPixelsCourseComplete * facteurFin : kPixelsCourseComplete;
}

void CGesteContinu::Presse(CControl& controle, const CPoint& ou, const CButtonState& boutons)
{
    const int tag = controle.getTag();
    presse = 1;
    typeRaccourcis = interface->GetTypeRaccourcis();
    DecodeFin(boutons, typeRaccourcis, fin, clicSimple);
    const int modificateurs = boutons() & kModificateurs;
    if (typeRaccourcis == 0)
    {
        modifDefaut = (boutons() & kCommande) && !(boutons() & kToucheControl) ? kCommande : 0;
        if (modifDefaut && clicSimple)
        {
            Valeur(controle, interface->GetValeurDefaut(tag));
            controle.valueChanged();
        }
        if (modifDefaut && fin) interface->SetValeurDefaut(tag, controle.getValue());
    }
    else
    {
        modifDefaut = 0;
        if (modificateurs == (kMaj | kCommande)) interface->SetValeurDefaut(tag, controle.getValue());
        if (modificateurs == kOpt) Valeur(controle, interface->GetValeurDefaut(tag));
    }
    interface->IndiqueBoutons(boutons(), tag);
    valeurDepart = controle.getValue();
    boutonsReference = boutons;
    longueurGlisse = LongueurGlisse();
    pointDepart = ou;
    valeurParPixel = (controle.getMax() - controle.getMin()) / longueurGlisse;
    dernierPoint = CPoint(-1, -1);
}

void CGesteContinu::Glisse(CControl& controle, const CPoint& ou, const CButtonState& boutons, bool inverse)
{
    DecodeFin(boutons, typeRaccourcis, fin, clicSimple);
    interface->IndiqueBoutons(boutons(), controle.getTag());
    if (ou != dernierPoint)
    {
        dernierPoint = ou;
        distanceGlisse =
            EntierBorne((ou.x - pointDepart.x) + (pointDepart.y - ou.y), -kDistanceLimite, kDistanceLimite);
        if (boutons() != boutonsReference())
        {
            longueurGlisse = LongueurGlisse();
            const float nouvelle = (controle.getMax() - controle.getMin()) / longueurGlisse;
            valeurDepart += static_cast<float>(distanceGlisse) * (valeurParPixel - nouvelle);
            valeurParPixel = nouvelle;
            boutonsReference = boutons;
        }
        const float pas = static_cast<float>(distanceGlisse) * valeurParPixel;
        Valeur(controle, inverse ? valeurDepart - pas : valeurDepart + pas);
        controle.valueChanged();
        if (controle.isDirty()) controle.invalid();
    }
    else if (boutons.getButtonState() != boutonsReference.getButtonState())
        controle.valueChanged();
}

void CGesteContinu::Relache(CControl& controle, const CButtonState& boutons, bool raccourcis)
{
    if (raccourcis)
    {
        const int modificateurs = boutons() & kModificateurs;
        const int tag = controle.getTag();
        if (typeRaccourcis != 0)
        {
            if (modificateurs == (kMaj | kCommande)) interface->SetValeurDefaut(tag, controle.getValue());
            if (modificateurs == kOpt) Valeur(controle, interface->GetValeurDefaut(tag));
        }
        else if (modifDefaut && fin)
            interface->SetValeurDefaut(tag, controle.getValue());
    }
    Termine(controle);
}

void CGesteContinu::Termine(CControl& controle)
{
    interface->IndiqueBoutons(0, controle.getTag());
    presse = 0;
    if (controle.isDirty()) controle.invalid();
    controle.endEdit();
}

void CGesteContinu::Molette(CControl& controle, float distance, const CButtonState& boutons)
{
    if (boutons.getButtonState()) interface->IndiqueBoutons(boutons(), controle.getTag());
    const float increment = interface->RetourneIncrementMolette();
    const bool finMolette = (boutons() & (typeRaccourcis != 0 ? kToucheControl : kMaj)) != 0;
    float pas = distance * increment;
    if (finMolette) pas /= facteurFin;
    Valeur(controle, controle.getValue() + pas);
    if (controle.isDirty() && controle.getListener())
    {
        controle.beginEdit();
        controle.valueChanged();
        controle.endEdit();
    }
}
