// The time grid's drawing: background, measure, beat and sub-beat lines, the fixed horizontal lines, the
// elements (tinted box, fading locator lines, dashed frame when selected, fading level bands) and the play
// trace, all from the view's top-left corner; the three colour schemes; the trace history.
#include "gui/AffichageGrid.h"

#include "gui/EvenementsWidget.h"

#include <cmath>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cgraphicstransform.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
using S = CAffichageGrid;
constexpr int kSchemas = 3;
constexpr int kLignesHorizontales = 12; // on each side of the middle
constexpr int kMargeHorizontales = 5;
constexpr int kLigneTrameMax = 8192; // lines of one kind drawn at most
constexpr CCoord kLargeurCadre = 3;
constexpr double kAmplitude = 0.33, kMilieuTrace = 0.5;
constexpr double kMilieuSpline = 0.5, kTroisDemis = 1.5;
// The trace's fading per point for 1 to 4 measures.
constexpr float kDeclins[] = {0.992f, 0.99f, 0.97f, 0.95f};
constexpr int kMesuresTabulees = 4;
constexpr int kHistorique = 3;

// Scheme 0 (_Delay), 1 (_Quorl) and 2 (_Quorl_Or), slot by slot.
const CColor kColor_Delay[S::kCouleurs] = {
    MakeCColor(255, 255, 255, 255), MakeCColor(255, 255, 255, 255), MakeCColor(0, 132, 35, 255),
    MakeCColor(219, 88, 157, 255),  MakeCColor(204, 0, 0, 255),     MakeCColor(204, 125, 0, 255),
    MakeCColor(255, 255, 255, 255), MakeCColor(15, 69, 145, 255),   MakeCColor(215, 39, 67, 255),
    MakeCColor(255, 255, 255, 125), MakeCColor(0, 132, 52, 255),    MakeCColor(167, 241, 255, 150),
    MakeCColor(167, 241, 255, 200), MakeCColor(167, 211, 255, 150), MakeCColor(167, 211, 255, 200)};
const CColor kColor_Quorl[S::kCouleurs] = {
    MakeCColor(139, 0, 0, 255),     MakeCColor(178, 34, 34, 255),   MakeCColor(220, 20, 60, 255),
    MakeCColor(233, 150, 122, 255), MakeCColor(204, 0, 0, 255),     MakeCColor(204, 125, 0, 255),
    MakeCColor(255, 255, 255, 255), MakeCColor(255, 125, 255, 255), MakeCColor(215, 39, 67, 255),
    MakeCColor(125, 125, 125, 125), MakeCColor(150, 8, 9, 255),     MakeCColor(105, 105, 105, 150),
    MakeCColor(200, 200, 200, 150), MakeCColor(180, 180, 180, 150), MakeCColor(240, 240, 240, 150)};
const CColor kColor_Quorl_Or[S::kCouleurs] = {
    MakeCColor(255, 0, 0, 255),     MakeCColor(220, 20, 60, 255),   MakeCColor(255, 99, 71, 255),
    MakeCColor(255, 20, 60, 255),   MakeCColor(204, 0, 0, 255),     MakeCColor(204, 125, 0, 255),
    MakeCColor(255, 255, 255, 255), MakeCColor(255, 125, 255, 255), MakeCColor(229, 169, 127, 255),
    MakeCColor(125, 125, 125, 125), MakeCColor(150, 8, 9, 255),     MakeCColor(254, 181, 127, 75),
    MakeCColor(255, 225, 191, 150), MakeCColor(255, 225, 191, 90),  MakeCColor(255, 255, 191, 150)};
const CColor* const kSchemasCouleurs[kSchemas] = {kColor_Delay, kColor_Quorl, kColor_Quorl_Or};

int Tronque(double v)
{
    return static_cast<int>(v != v ? 0.0 : std::clamp(v, -1e9, 1e9));
}
CColor Alpha(CColor c, double a)
{
    c.alpha = static_cast<uint8_t>(std::clamp(a, 0.0, 255.0));
    return c;
}
} // namespace

void CAffichageGrid::setColorMasque(int schema)
{
    if (schema < 0 || schema >= kSchemas) return;
    for (int k = 0; k < kCouleurs; ++k)
        couleurs[k] = kSchemasCouleurs[schema][k];
}

void CAffichageGrid::setOnlyRefresh(int mode, int visible)
{
    modeNiveaux = mode;
    traceVisible = visible;
}

void CAffichageGrid::setImagePoint(CBitmap* image, int slot)
{
    if (slot < 0 || slot >= kImagesPoint || !image) return;
    imagesPoint[slot] = image;
    traceur.SetImage(image);
}

float CAffichageGrid::NiveauTrace(int j) const
{
    return j >= 0 && j < largeur ? niveauxTrace[static_cast<std::size_t>(j)] : 0.0f;
}

float CAffichageGrid::IntensiteTrace(int j) const
{
    return j >= 0 && j < largeur ? intensitesTrace[static_cast<std::size_t>(j)] : 0.0f;
}

void CAffichageGrid::DrawLineOffset(CPoint de, CPoint a, CDrawContext* contexte) const
{
    contexte->drawLine(de + CPoint(gauche, haut), a + CPoint(gauche, haut));
}

void CAffichageGrid::DrawRectOffset(CRect r, CDrawContext* contexte, CDrawStyle style) const
{
    r.offset(gauche, haut);
    contexte->drawRect(r, style);
}

void CAffichageGrid::MajPositionCourante(float position, float niveau)
{
    niveau = Borne(niveau, -1.0f, 1.0f);
    if (!(position >= 0.0f)) // negative or NaN: clear once
    {
        if (!traceEffacee)
        {
            traceEffacee = 1;
            std::fill(niveauxTrace.begin(), niveauxTrace.end(), 0.0f);
            std::fill_n(historiquePositions, kHistorique, 0);
            setDirty(true);
        }
        return;
    }
    position = std::min(position, 1.0f);
    traceEffacee = 0;
    const int x = static_cast<int>(position * static_cast<float>(largeur) + 0.5f);
    if (x == historiquePositions[0]) return;
    for (int k = kHistorique - 1; k > 0; --k)
    {
        historiquePositions[k] = historiquePositions[k - 1];
        historiqueNiveaux[k] = historiqueNiveaux[k - 1];
    }
    historiquePositions[0] = x;
    historiqueNiveaux[0] = niveau;
    int d = std::abs(historiquePositions[0] - historiquePositions[1]);
    if (largeur > 0)
    {
        if (longueurTrace + d < largeur)
            for (int j = longueurTrace; j >= 1; --j)
                niveauxTrace[static_cast<std::size_t>(j + d)] = niveauxTrace[static_cast<std::size_t>(j)];
        niveauxTrace[0] = historiqueNiveaux[0];
        d = std::min(d, largeur - 1);
        const double l0 = historiqueNiveaux[0], l1 = historiqueNiveaux[1], l2 = historiqueNiveaux[2];
        // the uniform quadratic B-spline segment of the three latest levels
        for (int k = 1; k <= d; ++k)
        {
            const double t = static_cast<double>(k) / d;
            niveauxTrace[static_cast<std::size_t>(k)] = static_cast<float>(
                l2 * t * t * kMilieuSpline + l1 * ((t + 1) * kMilieuSpline * (t + 1) - t * t * kTroisDemis) +
                l0 * (1 - t) * kMilieuSpline * (1 - t));
        }
    }
    const float declin = mesures >= 1 && mesures <= kMesuresTabulees ? kDeclins[mesures - 1] : 1.0f;
    float v = 1.0f;
    for (int j = 0; j < longueurTrace; ++j, v *= declin)
        intensitesTrace[static_cast<std::size_t>(j)] = v;
    elementJoue = -1;
    for (int i = 0; i < nbrElements; ++i)
        if (actifs[static_cast<std::size_t>(i)] && boitesIn[static_cast<std::size_t>(i)].left < x &&
            x < boitesOut[static_cast<std::size_t>(i)].right)
            elementJoue = i;
    setDirty(true);
}

void CAffichageGrid::AfficheScope(CDrawContext* contexte)
{
    if (!traceur.Image() || largeur <= 0) return; // a trace needs its point image
    contexte->setFrameColor(kWhiteCColor);
    const double amplitude = std::trunc(hauteur * kAmplitude), milieu = std::trunc(hauteur * kMilieuTrace);
    int& pos = historiquePositions[0];
    if (pos < 0 || pos >= largeur) pos = 0;
    const int x0 = TraiteZoomInH(pos);
    if (TraiteZoomInH(pos - longueurTrace + 1) >= largeur || x0 < 1) return;
    const auto y = [&](int j)
    { return Tronque(milieu - niveauxTrace[static_cast<std::size_t>(j)] * amplitude + 0.5); };
    // the trace's points are placed from the view's top-left corner too
    CDrawContext::Transform local(*contexte, CGraphicsTransform().translate(gauche, haut));
    bool dedans = x0 < largeur;
    for (int j = 0; j < longueurTrace && !dedans; ++j)
        dedans = TraiteZoomInH(pos - j) < largeur;
    if (dedans) traceur.DrawMoveTo(x0, y(0));
    bool replie = false;
    for (int j = 0; j < longueurTrace; ++j)
    {
        const int yj = y(j);
        const double brut = std::trunc(static_cast<float>(pos - j) * zoomFacteur + zoomOffset + 0.5f);
        int x = Tronque(std::min<double>(brut, largeur));
        if (brut < 0)
        {
            // a point left of the grid wraps to its right end, the first one moving the pen there
            x = Tronque(brut + largeur);
            if (!replie && x < largeur) traceur.DrawMoveTo(x, yj);
            replie = true;
        }
        if (x < largeur) traceur.DrawLineTo(x, yj, intensitesTrace[static_cast<std::size_t>(j)], contexte);
    }
}

void CAffichageGrid::Lignes(CDrawContext* contexte, double pas, int modulo, const CColor& couleur) const
{
    if (!(pas > 0)) return;
    contexte->setFrameColor(couleur);
    int j = 0;
    for (double f = 0; f < largeur && j < kLigneTrameMax; f += pas, ++j)
        if (modulo <= 1 || j % modulo != 0)
        {
            const int x = TraiteZoomInH(static_cast<int>(f + 0.5));
            DrawLineOffset(CPoint(x, 0), CPoint(x, hauteur), contexte);
        }
}

void CAffichageGrid::DessineElement(int i, CDrawContext* contexte) const
{
    const auto e = static_cast<std::size_t>(i);
    const bool marque = selections[e] || i == survolElement;
    const bool joue = i == elementJoue;
    const CRect& corps = boitesCorps[e];
    const CRect boite(TraiteZoomInH(Tronque(corps.left)), corps.top, TraiteZoomInH(Tronque(corps.right)),
                      corps.bottom);
    const int a0 = TraiteZoomInH(Tronque(boitesIn[e].right)), b0 = TraiteZoomInH(Tronque(boitesOut[e].left));
    if (boite.left != boite.right)
    {
        const CColor c =
            couleurs[marque ? (joue ? kFondActifSelect : kFondSelect) : (joue ? kFondActif : kFond)];
        contexte->setFrameColor(c);
        contexte->setFillColor(c);
        DrawRectOffset(boite, contexte, kDrawFilled);
        DrawRectOffset(boite, contexte, kDrawStroked);
    }
    // the locators: n lines outward from the box's edges, the outermost the most opaque
    CColor in = couleurs[marque && survolType == kIn ? kLocatorVertInSelect : kLocatorVertIn];
    CColor out = couleurs[marque && survolType == kOut ? kLocatorVertOutSelect : kLocatorVertOut];
    const int n = std::min(Tronque(zoomFacteur * static_cast<float>(largeurLocator)), kLigneTrameMax);
    const double alphaIn = in.alpha, r = 1.0f / static_cast<float>(n + 2);
    int a = a0, b = b0;
    for (int k = 0; k < n; ++k, --a, ++b)
    {
        const double alpha = std::max(0.0, std::trunc(alphaIn * (k + 1) * r));
        contexte->setFrameColor(Alpha(in, alpha));
        DrawLineOffset(CPoint(a, 0), CPoint(a, hauteur), contexte);
        contexte->setFrameColor(Alpha(out, alpha));
        DrawLineOffset(CPoint(b, 0), CPoint(b, hauteur), contexte);
    }
    if (selections[e])
    {
        contexte->setLineStyle(kLineOnOffDash);
        contexte->setLineWidth(kLargeurCadre);
        contexte->setFrameColor(kBlackCColor);
        DrawLineOffset(CPoint(a0, hauteur - 1), CPoint(a0, 1), contexte);
        DrawLineOffset(CPoint(b0, 1), CPoint(a0, 1), contexte);
        DrawLineOffset(CPoint(b0, 1), CPoint(b0, hauteur - 1), contexte);
        DrawLineOffset(CPoint(a0, hauteur - 1), CPoint(b0, hauteur - 1), contexte);
        contexte->setLineWidth(1);
        contexte->setLineStyle(kLineSolid);
    }
    if (modeNiveaux == 0 || modeNiveaux == 2)
    {
        const int h = demiHauteurNiveau;
        const auto bande = [&](const CRect& boite, CColor c)
        {
            const int xa = TraiteZoomInH(Tronque(boite.left)), xb = TraiteZoomInH(Tronque(boite.right));
            const int y = Tronque(boite.top + h);
            const double alpha = c.alpha, rh = 1.0f / static_cast<float>(h + 2);
            for (int k = 0; k < h; ++k)
            {
                contexte->setFrameColor(Alpha(c, std::max(0.0, std::trunc(alpha * (h - k) * rh))));
                DrawLineOffset(CPoint(xa, y + k), CPoint(xb, y + k), contexte);
                DrawLineOffset(CPoint(xa, y - k), CPoint(xb, y - k), contexte);
            }
        };
        bande(boitesNiveau1[e],
              couleurs[marque && survolType == kNiveau1 ? kLocatorHorz1Select : kLocatorHorz1]);
        if (Deux(i))
            bande(boitesNiveau2[e],
                  couleurs[marque && survolType == kNiveau2 ? kLocatorHorz2Select : kLocatorHorz2]);
    }
    contexte->setFrameColor(kWhiteCColor);
}

void CAffichageGrid::draw(CDrawContext* contexte)
{
    if (!fond || largeur <= 0 || hauteur <= 0) return;
    fond->draw(contexte, CRect(gauche, haut, gauche + largeur, haut + hauteur), CPoint(0, 0));
    if (!misAJour) MiseAJourComposant(0, 0.0f);
    contexte->setLineWidth(1);
    contexte->setLineStyle(kLineSolid);
    const double W = largeur;
    Lignes(contexte, W / mesures, 1, couleurs[kMesure]);
    Lignes(contexte, W / (static_cast<double>(mesures) * beats), beats, couleurs[kBeat]);
    if (subdivisions > 1)
        Lignes(contexte, W / (static_cast<double>(mesures) * beats * subdivisions), subdivisions,
               couleurs[kInterBeat]);
    contexte->setFrameColor(couleurs[kBeat]);
    const float s = static_cast<float>(hauteur - kMargeHorizontales) / (2 * kLignesHorizontales);
    const int milieu = hauteur / 2;
    for (int k = 1; k <= kLignesHorizontales; ++k)
    {
        const int bas = Tronque(s * static_cast<float>(k) + static_cast<float>(milieu + 1) + 0.5f);
        const int dessus = Tronque(-s * static_cast<float>(k) + static_cast<float>(milieu) + 0.5f);
        DrawLineOffset(CPoint(0, bas), CPoint(largeur, bas), contexte);
        DrawLineOffset(CPoint(0, dessus), CPoint(largeur, dessus), contexte);
    }
    contexte->setFrameColor(kWhiteCColor);
    DrawLineOffset(CPoint(0, milieu + 1), CPoint(largeur, milieu + 1), contexte);
    for (int i = 0; i < nbrElements; ++i)
        if (actifs[static_cast<std::size_t>(i)]) DessineElement(i, contexte);
    if (traceVisible) AfficheScope(contexte);
    setDirty(false);
}
