#include "gui/MatriceSwitch.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr float kCourseInitiale = 200.0f;
constexpr float kCoursePresse = 80.0f;
constexpr float kPasClic = 0.125f;
constexpr float kSeuils[CMatriceSwitch::kNiveaux] = {0.75f, 0.5f, 0.25f, 0.0f};
constexpr int64_t kLimite = int64_t{1} << 40;

CRect Autour(int64_t x, int64_t y, int demiLargeur, int demiHauteur)
{
    return CRect(static_cast<double>(x - demiLargeur), static_cast<double>(y - demiHauteur),
                 static_cast<double>(x + demiLargeur), static_cast<double>(y + demiHauteur));
}
} // namespace

CMatriceSwitch::CMatriceSwitch(const CRect& taille, IControlListener* ecouteur, int tag,
                               CInterfaceEffetVst* interface, int nbrLignes, int nbrColonnes, int yTouche0,
                               int xTouche0, int yLumiereLigne0, int xLumiereLigne0, int yLumiereColonne0,
                               int xLumiereColonne0, int yDessin0, int xDessin0, int pasColonne, int pasLigne,
                               int hauteurTouche, int largeurTouche, CBitmap* positif1, CBitmap* positif2,
                               CBitmap* positif3, CBitmap* positif4, CBitmap* negatif1, CBitmap* negatif2,
                               CBitmap* negatif3, CBitmap* negatif4, CBitmap* libre, CBitmap* fond,
                               CBitmap* lumiereLigne, CBitmap* lumiereColonne)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), origineX(static_cast<int>(taille.left)),
      origineY(static_cast<int>(taille.top)), rectangleVue(taille), courseGlisse(kCourseInitiale),
      coefGlisse(1.0f / kCourseInitiale)
{
    ModifMatriceSwitch(origineX, origineY, nbrLignes, nbrColonnes, yTouche0, xTouche0, yLumiereLigne0,
                       xLumiereLigne0, yLumiereColonne0, xLumiereColonne0, yDessin0, xDessin0, pasColonne,
                       pasLigne, hauteurTouche, largeurTouche, positif1, positif2, positif3, positif4,
                       negatif1, negatif2, negatif3, negatif4, libre, fond, lumiereLigne, lumiereColonne);
    setDirty(false);
}

void CMatriceSwitch::ModifMatriceSwitch(int x, int y, int lignes, int colonnes, int yTouche0, int xTouche0,
                                        int yLumiereLigne0, int xLumiereLigne0, int yLumiereColonne0,
                                        int xLumiereColonne0, int yDessin0, int xDessin0, int pasC, int pasL,
                                        int hauteurTouche, int largeurTouche, CBitmap* positif1,
                                        CBitmap* positif2, CBitmap* positif3, CBitmap* positif4,
                                        CBitmap* negatif1, CBitmap* negatif2, CBitmap* negatif3,
                                        CBitmap* negatif4, CBitmap* libreArg, CBitmap* fond,
                                        CBitmap* ligneArg, CBitmap* colonneArg)
{
    origineX = x;
    origineY = y;
    rectangleMatrice = CRect(x, y, x + (fond ? fond->getWidth() : 0), y + (fond ? fond->getHeight() : 0));
    setViewSize(rectangleMatrice, true);
    bitmapFond = fond;
    setBackground(fond);
    largeurFond = MesuresBitmap::Largeur(fond);
    hauteurFond = MesuresBitmap::Hauteur(fond);
    CBitmap* const pos[kNiveaux] = {positif1, positif2, positif3, positif4};
    CBitmap* const neg[kNiveaux] = {negatif1, negatif2, negatif3, negatif4};
    for (int n = 0; n < kNiveaux; ++n)
    {
        positifs[n] = pos[n];
        negatifs[n] = neg[n];
    }
    libre = libreArg;
    lumiereLigne = ligneArg;
    lumiereColonne = colonneArg;
    pins.Forme(lignes, colonnes);
    lignes = pins.nbrLignes;
    colonnes = pins.nbrColonnes;
    pasColonne = pasC;
    pasLigne = pasL;
    rectanglesPins.assign(static_cast<std::size_t>(pins.nbrPins), CRect());
    rectanglesLignes.assign(static_cast<std::size_t>(lignes), CRect());
    rectanglesColonnes.assign(static_cast<std::size_t>(colonnes), CRect());
    const int demiL = MesuresBitmap::Largeur(positifs[0]) / 2,
              demiH = MesuresBitmap::Hauteur(positifs[0]) / 2;
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j)
        {
            const auto k = static_cast<std::size_t>(i * colonnes + j);
            const int64_t dx = int64_t{j} * pasC, dy = int64_t{i} * pasL;
            pins.zones[k] = Autour(xTouche0 + dx, yTouche0 + dy, largeurTouche / 2, hauteurTouche / 2);
            rectanglesPins[k] = Autour(xDessin0 + dx, yDessin0 + dy, demiL, demiH);
        }
    for (int i = 0; i < lignes; ++i)
        rectanglesLignes[static_cast<std::size_t>(i)] =
            Autour(xLumiereLigne0 + (int64_t{pasC} * (colonnes - 1)) / 2, yLumiereLigne0 + int64_t{i} * pasL,
                   MesuresBitmap::Largeur(ligneArg) / 2, MesuresBitmap::Hauteur(ligneArg) / 2);
    for (int j = 0; j < colonnes; ++j)
        rectanglesColonnes[static_cast<std::size_t>(j)] =
            Autour(xLumiereColonne0 + int64_t{j} * pasC, yLumiereColonne0 + (int64_t{pasL} * lignes) / 2,
                   MesuresBitmap::Largeur(colonneArg) / 2, MesuresBitmap::Hauteur(colonneArg) / 2);
    pins.Lit(interface, getTag());
}

void CMatriceSwitch::SetLigneColonneEclairee(int ligne, int colonne, int etat)
{
    ligneEclairee = ligne;
    colonneEclairee = colonne;
    etatLumiere = etat;
    setDirty(true);
}

CMouseEventResult CMatriceSwitch::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    const CButtonState boutons = Boutons(etat);
    dernierPoint = CPoint(-1, -1);
    pointPointeur = CGrillePins::Relatif(ou, origineX, origineY);
    boutonsPresse = derniersBoutons = boutons;
    pointPresse = ou;
    valeurEntree = value;
    courseGlisse = kCoursePresse;
    coefGlisse = (getMax() - getMin()) / kCoursePresse;
    interface->IndiqueBoutons(boutons(), getTag());
    pris = 0;
    change = 0;
    pinPris = -1;
    presse = 1;
    beginEdit();
    invalid();
    return onMouseMoved(ou, etat);
}

CMouseEventResult CMatriceSwitch::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    if (!(etat() & kBoutons) || !presse) return kMouseEventHandled;
    const CButtonState boutons = Boutons(etat);
    // the double-click bit belongs to the press only
    boutonsPresse = CButtonState(boutons() | (boutonsPresse() & kDoubleClick));
    pointPointeur = CGrillePins::Relatif(ou, origineX, origineY);
    if (!isRightOrShiftButton(boutons)) TraitementSouris(ou, boutons);
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

void CMatriceSwitch::TraitementSouris(const CPoint& ou, const CButtonState& boutons)
{
    if (pointPointeur == dernierPoint)
    {
        if ((boutons() & kBoutons) != (derniersBoutons() & kBoutons)) derniersBoutons = boutons;
        return;
    }
    for (int k = 0; k < pins.nbrPins; ++k)
    {
        if (!pins.Actif(k) || !CGrillePins::Sur(pins.zones[static_cast<std::size_t>(k)], pointPointeur))
            continue;
        if (!pris)
        {
            float& niveau = pins.valeurs[static_cast<std::size_t>(k)];
            if (boutonsPresse() & kDoubleClick)
                niveau = value = 0.0f;
            else
            {
                if (niveau == 0.0f)
                    value = 1.0f;
                else
                {
                    value -= kPasClic;
                    if (value < 0.0f) value = 1.0f;
                }
                niveau = 2.0f * value - 1.0f;
            }
            change = 1;
            pinPris = k;
            pris = 1;
        }
        else
        {
            deltaGlisse = EntierBorne((pointPresse.y - ou.y) + (ou.x - pointPresse.x), -kLimite, kLimite);
            value = valeurEntree + static_cast<float>(deltaGlisse) * coefGlisse;
            bounceValue();
            pins.valeurs[static_cast<std::size_t>(pinPris)] = 2.0f * value - 1.0f;
        }
        if (change) pins.Ecrit(interface, getTag());
        setDirty(true);
    }
    dernierPoint = pointPointeur;
}

CMouseEventResult CMatriceSwitch::onMouseUp(CPoint&, const CButtonState&)
{
    if (!presse) return kMouseEventHandled;
    presse = 0;
    interface->IndiqueBoutons(0, getTag());
    if (isDirty()) invalid();
    endEdit();
    boutonsPresse = CButtonState();
    return kMouseEventHandled;
}

CMouseEventResult CMatriceSwitch::onMouseCancel()
{
    CPoint ou;
    return onMouseUp(ou, CButtonState());
}

int CMatriceSwitch::EclaireLigneColonne(int effaceLigne, int effaceColonne, const CPoint& ou)
{
    if (etatLumiere != -1)
    {
        etatLumiere = -1;
        setDirty(true);
    }
    if (!rectangleMatrice.pointInside(ou)) return etatLumiere;
    etatLumiere = 1;
    const int k = pins.PinSous(CGrillePins::Relatif(ou, origineX, origineY));
    if (k >= 0)
    {
        ligneEclairee = k / pins.nbrColonnes;
        colonneEclairee = k % pins.nbrColonnes;
    }
    if (effaceLigne || pins.nbrLignes < 2) ligneEclairee = -1;
    if (effaceColonne || pins.nbrColonnes < 2) colonneEclairee = -1;
    setDirty(true);
    return etatLumiere;
}

void CMatriceSwitch::draw(CDrawContext* contexte)
{
    const CPoint origine(origineX, origineY);
    if (CBitmap* fond = getDrawBackground()) fond->draw(contexte, rectangleVue, CPoint(0, 0));
    const auto pose = [&](CBitmap* image, CRect r)
    {
        if (!image) return;
        r.offset(origine.x, origine.y);
        image->draw(contexte, r, CPoint(0, 0));
    };
    if (etatLumiere != -1)
    {
        if (ligneEclairee >= 0 && ligneEclairee < pins.nbrLignes)
            pose(lumiereLigne, rectanglesLignes[static_cast<std::size_t>(ligneEclairee)]);
        if (colonneEclairee >= 0 && colonneEclairee < pins.nbrColonnes)
            pose(lumiereColonne, rectanglesColonnes[static_cast<std::size_t>(colonneEclairee)]);
    }
    for (int k = 0; k < pins.nbrPins; ++k)
    {
        const float v = pins.valeurs[static_cast<std::size_t>(k)];
        if (v == 0.0f || v != v) continue;
        const float a = v > 0 ? v : -v;
        int n = kNiveaux - 1;
        for (int s = 0; s < kNiveaux; ++s)
            if (v > 0 ? a > kSeuils[s] : (s == kNiveaux - 1 || a > kSeuils[s]))
            {
                n = s;
                break;
            }
        pose(v > 0 ? positifs[n] : negatifs[n], rectanglesPins[static_cast<std::size_t>(k)]);
    }
    setDirty(false);
}

void CMatriceSwitch::MiseAJourComposant(int, float)
{
    pins.Lit(interface, getTag());
    setDirty(true);
    invalid();
}
