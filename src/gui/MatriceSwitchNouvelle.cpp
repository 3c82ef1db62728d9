#include "gui/MatriceSwitchNouvelle.h"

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
constexpr float kPresqueUn = 0.999f;          // a drag above it reaches the top exactly
constexpr int kCodeSansBouton = kDoubleClick; // what the wheel and Shift+key report
constexpr int64_t kLimite = int64_t{1} << 40;
const CColor kColorContourMatrice_TESK3 = MakeCColor(255, 255, 255, 255);

CRect Case(int64_t gauche, int64_t haut, int64_t largeur, int64_t hauteur)
{
    return CRect(static_cast<double>(gauche), static_cast<double>(haut),
                 static_cast<double>(gauche + largeur), static_cast<double>(haut + hauteur));
}
} // namespace

CMatriceSwitchNouvelle::CMatriceSwitchNouvelle(const CRect& taille, IControlListener* ecouteur, int tag,
                                               CInterfaceEffetVst* interface, int nbrLignes, int nbrColonnes,
                                               int yGrille, int xGrille, int decalageImageX,
                                               int decalageImageY, int largeurCase, int hauteurCase,
                                               int libre1, int libre2, CBitmap* image, CBitmap* bande,
                                               int nbrFrames, CBitmap* fond)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), origineX(static_cast<int>(taille.left)),
      origineY(static_cast<int>(taille.top)), sansBande(bande ? 0 : 1),
      nbrFrames(MesuresBitmap::Frames(nbrFrames)), rectangleVue(taille), courseGlisse(kCourseInitiale),
      coefGlisse(1.0f / kCourseInitiale)
{
    ModifMatriceSwitch(origineX, origineY, nbrLignes, nbrColonnes, yGrille, xGrille, decalageImageX,
                       decalageImageY, largeurCase, hauteurCase, libre1, libre2, image, bande, fond);
    setDirty(false);
}

void CMatriceSwitchNouvelle::ModifMatriceSwitch(int x, int y, int lignes, int colonnes, int yGrille,
                                                int xGrille, int decalageImageX, int decalageImageY,
                                                int largeurCase, int hauteurCase, int, int, CBitmap* image,
                                                CBitmap* bande, CBitmap* fond)
{
    origineX = x;
    origineY = y;
    rectangleMatrice = CRect(x, y, x + (fond ? fond->getWidth() : 0), y + (fond ? fond->getHeight() : 0));
    setViewSize(rectangleMatrice, true);
    bitmapFond = fond;
    setBackground(fond);
    largeurFond = MesuresBitmap::Largeur(fond);
    hauteurFond = MesuresBitmap::Hauteur(fond);
    bitmapPin = image;
    bandePin = bande;
    hauteurPin = MesuresBitmap::Hauteur(image);
    pins.Forme(lignes, colonnes);
    lignes = pins.nbrLignes;
    colonnes = pins.nbrColonnes;
    rectanglesPins.assign(static_cast<std::size_t>(pins.nbrPins), CRect());
    bandesLignes.assign(static_cast<std::size_t>(lignes), CRect());
    bandesColonnes.assign(static_cast<std::size_t>(colonnes), CRect());
    const int64_t l = largeurCase, h = hauteurCase;
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j)
        {
            const auto k = static_cast<std::size_t>(i * colonnes + j);
            const CRect c = Case(xGrille + j * l, yGrille + i * h, l, h);
            pins.zones[k] = c;
            const int64_t cx = static_cast<int64_t>((c.left + c.right) / 2),
                          cy = static_cast<int64_t>((c.top + c.bottom) / 2);
            rectanglesPins[k] =
                Case(cx - decalageImageX, cy - decalageImageY, MesuresBitmap::Largeur(image), hauteurPin);
        }
    // A row band steps and spans by the cell width and runs by the cell height, a column band the other way
    // round; with square cells they cover the cells, their far edge one grid origin further out.
    for (int i = 0; i < lignes; ++i)
        bandesLignes[static_cast<std::size_t>(i)] =
            Case(xGrille, yGrille + i * l, int64_t{xGrille} + colonnes * h, l);
    for (int j = 0; j < colonnes; ++j)
        bandesColonnes[static_cast<std::size_t>(j)] =
            Case(xGrille + j * h, yGrille, h, int64_t{yGrille} + lignes * l);
    pins.Lit(interface, getTag());
}

void CMatriceSwitchNouvelle::SetLigneColonneEclairee(int ligne, int colonne, int etat)
{
    ligneEclairee = ligne;
    colonneEclairee = colonne;
    etatLumiere = etat;
    setDirty(true);
}

void CMatriceSwitchNouvelle::StopEclairage()
{
    if (colonneEclairee != -1 || ligneEclairee != -1 || etatLumiere != -1) setDirty(true);
    colonneEclairee = ligneEclairee = etatLumiere = -1;
}

CPoint CMatriceSwitchNouvelle::Relatif(const CPoint& ou) const
{
    return CGrillePins::Relatif(ou, origineX, origineY);
}

CMouseEventResult CMatriceSwitchNouvelle::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    const CButtonState boutons = Boutons(etat);
    dernierPoint = CPoint(-1, -1);
    pointPointeur = Relatif(ou);
    pointDebutLigne = ou;
    boutonsPresse = derniersBoutons = boutons;
    pressionDroite = isRightOrShiftButton(boutons) ? 1 : 0;
    pointPresse = ou;
    valeurEntree = value;
    courseGlisse = kCoursePresse;
    coefGlisse = (getMax() - getMin()) / kCoursePresse;
    if (!(boutons() & kDoubleClick)) interface->IndiqueBoutons(boutons(), getTag());
    ligneMet = pris = change = ligneEnCours = 0;
    pinPris = colonnePrise = lignePrise = -1;
    colonneDebut = ligneDebut = colonneFin = ligneFin = -1;
    presse = 1;
    beginEdit();
    invalid();
    TraitementSouris(ou, boutons);
    if (change) pins.Ecrit(interface, getTag());
    return kMouseEventHandled;
}

void CMatriceSwitchNouvelle::TraitementSouris(const CPoint& ou, const CButtonState& boutons)
{
    pointCourant = ou;
    if (pointPointeur == dernierPoint)
    {
        if ((boutons() & kBoutons) != (derniersBoutons() & kBoutons)) derniersBoutons = boutons;
        return;
    }
    const int k = pins.PinSous(pointPointeur);
    if (k >= 0 && !pris)
    {
        pinPris = k;
        colonnePrise = colonneDebut = k % pins.nbrColonnes;
        lignePrise = ligneDebut = k / pins.nbrColonnes;
        float& niveau = pins.valeurs[static_cast<std::size_t>(k)];
        if (isRightOrShiftButton(boutonsPresse))
        {
            niveau = 0.0f;
            value = 0.5f;
            ligneMet = 0;
        }
        else
        {
            ligneMet = 1;
            if (niveau == 0.0f)
                niveau = value = valeurEntree = 1.0f;
            else if (sansBande)
            {
                niveau = 0.0f;
                value = 0.5f;
                ligneMet = 0;
            }
            else
                value = valeurEntree = 0.5f + 0.5f * niveau;
        }
        change = 1;
        pris = 1;
        setDirty(true);
    }
    else if (k >= 0)
    {
        colonneFin = k % pins.nbrColonnes;
        ligneFin = k / pins.nbrColonnes;
        setDirty(true);
    }
    dernierPoint = pointPointeur;
}

CMouseEventResult CMatriceSwitchNouvelle::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    if (!(etat() & kBoutons) || !presse) return kMouseEventHandled;
    const CButtonState boutons = Boutons(etat);
    pressionDroite = isRightOrShiftButton(boutonsPresse) ? 1 : 0;
    boutonsPresse = boutons;
    if (modeSouris == kModeLigne)
    {
        ligneEnCours = 1;
        if (pinPris != -1)
        {
            pointPointeur = Relatif(ou);
            TraitementSouris(ou, boutons);
        }
    }
    else if (pinPris != -1 && !pressionDroite)
    {
        deltaGlisse = EntierBorne((pointPresse.y - ou.y) + (ou.x - pointPresse.x), -kLimite, kLimite);
        value = valeurEntree + static_cast<float>(deltaGlisse) * coefGlisse;
        if (value > kPresqueUn) value = 1.0f;
        bounceValue();
        const float niveau = 2.0f * value - 1.0f;
        pins.valeurs[static_cast<std::size_t>(pinPris)] = niveau;
        interface->SetMatriceElement(getTag(), niveau, pinPris, lignePrise, colonnePrise);
        setDirty(true);
    }
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

void CMatriceSwitchNouvelle::Pose(int ligne, int colonne, float niveau)
{
    if (pins.Dedans(ligne, colonne))
        pins.valeurs[static_cast<std::size_t>(ligne * pins.nbrColonnes + colonne)] = niveau;
}

void CMatriceSwitchNouvelle::RemplitLigne()
{
    const float niveau = ligneMet ? 1.0f : 0.0f;
    if (ligneDebut == ligneFin)
        for (int c = colonneDebut; c <= colonneFin; ++c)
            Pose(ligneDebut, c, niveau);
    else if (colonneDebut == colonneFin)
        for (int l = ligneDebut; l <= ligneFin; ++l)
            Pose(l, colonneDebut, niveau);
    else
    {
        const float pente =
            static_cast<float>(ligneDebut - ligneFin) / static_cast<float>(colonneDebut - colonneFin);
        const float base = static_cast<float>(ligneDebut) - pente * static_cast<float>(colonneDebut);
        for (int c = colonneDebut; c <= colonneFin; ++c)
            Pose(static_cast<int>(pente * static_cast<float>(c) + base + 0.5f), c, niveau);
    }
}

CMouseEventResult CMatriceSwitchNouvelle::onMouseUp(CPoint&, const CButtonState&)
{
    if (!presse) return kMouseEventHandled;
    presse = 0;
    interface->IndiqueBoutons(0, getTag());
    pinPris = colonnePrise = lignePrise = -1;
    pris = 0;
    if (modeSouris == kModeLigne && ligneEnCours)
    {
        // both ends taken in this press, or the line writes nothing
        if (ligneDebut >= 0 && ligneFin >= 0) RemplitLigne();
        setDirty(true);
        pins.Ecrit(interface, getTag());
    }
    ligneEnCours = 0;
    colonneDebut = ligneDebut = -1;
    if (isDirty()) invalid();
    endEdit();
    boutonsPresse = CButtonState();
    return kMouseEventHandled;
}

CMouseEventResult CMatriceSwitchNouvelle::onMouseCancel()
{
    CPoint ou;
    return onMouseUp(ou, CButtonState());
}

bool CMatriceSwitchNouvelle::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    interface->IndiqueBoutons(kCodeSansBouton, getTag());
    return true;
}

int32_t CMatriceSwitchNouvelle::onKeyDown(VstKeyCode& touche)
{
    if (touche.modifier == MODIFIER_SHIFT) interface->IndiqueBoutons(kCodeSansBouton, getTag());
    return 1;
}

void CMatriceSwitchNouvelle::onMouseWheelEvent(MouseWheelEvent& evenement)
{
    Molette(evenement, [this](const CPoint& ou, const CMouseWheelAxis& axe, float distance,
                              const CButtonState& boutons) { return onWheel(ou, axe, distance, boutons); });
}

void CMatriceSwitchNouvelle::onKeyboardEvent(KeyboardEvent& evenement)
{
    Touche(evenement, [this](VstKeyCode& code) { return onKeyDown(code); });
}

int CMatriceSwitchNouvelle::EclaireLigneColonne(int effaceLigne, int effaceColonne, const CPoint& ou,
                                                int* ligne, int* colonne, float* valeur)
{
    const auto rend = [&](float niveau)
    {
        if (valeur) *valeur = niveau;
        if (ligne) *ligne = ligneEclairee;
        if (colonne) *colonne = colonneEclairee;
    };
    if (etatLumiere != -1)
    {
        etatLumiere = -1;
        setDirty(true);
    }
    const bool dedans = rectangleMatrice.pointInside(ou);
    if (dedans) etatLumiere = 1;
    if (pinPris != -1)
    {
        rend(pins.valeurs[static_cast<std::size_t>(pinPris)]);
        return etatLumiere;
    }
    if (!dedans) return etatLumiere;
    const int k = pins.PinSous(Relatif(ou));
    if (k >= 0)
    {
        ligneEclairee = k / pins.nbrColonnes;
        colonneEclairee = k % pins.nbrColonnes;
    }
    if (effaceLigne || pins.nbrLignes < 2) ligneEclairee = -1;
    if (effaceColonne || pins.nbrColonnes < 2) colonneEclairee = -1;
    setDirty(true);
    invalid();
    rend(k >= 0 ? pins.valeurs[static_cast<std::size_t>(k)] : 0.0f);
    return etatLumiere;
}

void CMatriceSwitchNouvelle::draw(CDrawContext* contexte)
{
    if (CBitmap* fond = getDrawBackground()) fond->draw(contexte, rectangleVue, CPoint(0, 0));
    if (modeSouris == kModeLigne && ligneEnCours) contexte->drawLine(pointDebutLigne, pointCourant);
    if (etatLumiere != -1)
    {
        const bool ligneVue = ligneEclairee >= 0 && ligneEclairee < pins.nbrLignes;
        const bool colonneVue = colonneEclairee >= 0 && colonneEclairee < pins.nbrColonnes;
        CRect r = ligneVue ? bandesLignes[static_cast<std::size_t>(ligneEclairee)] : CRect();
        CRect c = colonneVue ? bandesColonnes[static_cast<std::size_t>(colonneEclairee)] : CRect();
        r.offset(origineX, origineY);
        c.offset(origineX, origineY);
        const double hy = std::trunc((r.bottom - r.top) / 2), hx = std::trunc((c.right - c.left) / 2);
        contexte->setFrameColor(kColorContourMatrice_TESK3);
        if (ligneVue && colonneVue)
        {
            contexte->drawLine(CPoint(r.left, r.top + hy), CPoint(c.left + hx, r.top + hy));
            contexte->drawLine(CPoint(c.left + hx, r.top + hy), CPoint(c.left + hx, c.top));
        }
        else if (ligneVue)
            contexte->drawLine(CPoint(r.left, r.top + hy), CPoint(r.right, r.top + hy));
        else if (colonneVue)
            contexte->drawLine(CPoint(c.left + hx, c.top), CPoint(c.left + hx, c.bottom));
    }
    const int64_t total = int64_t{hauteurPin} * (nbrFrames - 1);
    for (int k = 0; k < pins.nbrPins; ++k)
    {
        const float v = pins.valeurs[static_cast<std::size_t>(k)];
        if (v == 0.0f || v != v) continue;
        CRect r = rectanglesPins[static_cast<std::size_t>(k)];
        r.offset(origineX, origineY);
        if (sansBande)
        {
            if (bitmapPin) bitmapPin->draw(contexte, r, CPoint(0, 0));
        }
        else if (bandePin && hauteurPin > 0)
        {
            int64_t y =
                static_cast<int64_t>((0.5 + 0.5 * static_cast<double>(v)) * static_cast<double>(total));
            y = std::clamp<int64_t>(y - y % hauteurPin, 0, total);
            bandePin->draw(contexte, r, CPoint(0, static_cast<double>(y)));
        }
    }
    setDirty(false);
}

void CMatriceSwitchNouvelle::MiseAJourComposant(int, float)
{
    pins.Lit(interface, getTag());
    setDirty(true);
    invalid();
}
