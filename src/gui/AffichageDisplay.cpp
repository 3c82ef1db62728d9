#include "gui/AffichageDisplay.h"

#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cgraphicstransform.h>

using namespace VSTGUI;

// Linear magnitudes in 5 dB steps: -60 to 0 dB, and -40 to +20 dB.
const float CAffichageDisplay::sTablePseudodB1[kTailleTable] = {
    0.001f,   0.0017783f, 0.003162f, 0.005623f, 0.01f,    0.01778f, 0.0316f,
    0.05623f, 0.1f,       0.17783f,  0.31622f,  0.56234f, 1.0f};
const float CAffichageDisplay::sTablePseudodB2[kTailleTable] = {
    0.01f,    0.01778f, 0.0316f, 0.05623f, 0.1f,    0.17783f, 0.31622f,
    0.56234f, 1.0f,     1.7783f, 3.16227f, 5.6234f, 10.0f};

namespace
{
const CColor kColorSpectre0 = MakeCColor(215, 215, 215, 255);
const CColor kColorSpectre1 = MakeCColor(215, 39, 67, 255);
const CColor kColorFreq = MakeCColor(255, 39, 255, 255);
const CColor kColorGrad = MakeCColor(170, 255, 0, 255);

// The grid's frequencies in Hz.
constexpr float kFrequencesGrille[CAffichageDisplay::kGraduations] = {100, 500, 1000, 5000, 10000};
// A curve count from 7 up falls back to 5.
constexpr int kCourbesRepli = 5;
// A frozen curve's level falls by this factor at each draw.
constexpr float kDecroissance = 0.9f;
// The trace's low-pass: corner 1/32 of the sub-column rate, Q 0.707, bilinear constant 0.5.
constexpr double kOmega = 6.2831847307179585 * 0.03125, kQ = 0.707, kK = 0.5;
// PseudoLog: chords of ln(1000 a + 1) between these breakpoints.
constexpr float kCassures[] = {0.0f, 0.05f, 0.25f, 1.0f};
constexpr float kEchelleLog = 1000.0f;
// The anti-aliased point's opacity: 500 x the distance of the fraction from the nearer row edge.
constexpr float kOpaciteAA = 500.0f;
constexpr int kOpaque = 255;
// A bin count this large would not fit any display; beyond it the call is ignored.
constexpr int kBinsMax = 1 << 20;
constexpr int kPasPlotLineaire = CAffichageDisplay::kSurechantillonnage;
} // namespace

CAffichageDisplay::CAffichageDisplay(const CRect& taille, IControlListener* ecouteur, int tag,
                                     CInterfaceEffetVst* interface, CBitmap* fond, CBitmap* imagePoint,
                                     int valeur)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), largeur(MesuresBitmap::Largeur(fond)),
      hauteur(MesuresBitmap::Hauteur(fond)),
      largeurSurechantillonnee(std::max(largeur, 0) * kSurechantillonnage), fond(fond),
      imagePointDefaut(imagePoint), valeur(valeur),
      colonnes(static_cast<size_t>(largeurSurechantillonnee), 0.0f), filtrees(colonnes)
{
    zoneFrame = taille;
    const double w2 = 1 / (kOmega * kOmega), kq = kK / (kQ * kOmega), k2 = kK * kK;
    const double d = w2 + kq + k2;
    b0 = b2 = static_cast<float>(k2 / d);
    b1 = static_cast<float>(2 * k2 / d);
    a1 = static_cast<float>(2 * (k2 - w2) / d);
    a2 = static_cast<float>((w2 - kq + k2) / d);
    for (size_t s = 0; s < pentes.size(); ++s)
    {
        const float x0 = kCassures[s], x1 = kCassures[s + 1];
        const float y0 = std::log(kEchelleLog * x0 + 1), y1 = std::log(kEchelleLog * x1 + 1);
        pentes[s] = (y1 - y0) / (x1 - x0);
        origines[s] = y0 - pentes[s] * x0;
    }
    for (int c = 0; c < kCourbes; ++c)
        courbes[static_cast<size_t>(c)].couleur = c == 1 ? kColorSpectre1 : kColorSpectre0;
    positionBande = Tronque(Axe(frequenceBande));
    setDirty(false);
}

int CAffichageDisplay::Tronque(float x)
{
    return EntierBorne(static_cast<double>(x), -(1 << 30), 1 << 30);
}

float CAffichageDisplay::Axe(float frequence) const
{
    const float bas = std::log10(frequenceBasse), etendue = std::log10(frequenceHaute) - bas;
    if (!(etendue > 0) || !(frequence > 0) || !std::isfinite(bas)) return -1;
    return (std::log10(frequence) - bas) / etendue * static_cast<float>(largeur - margeGauche - margeDroite);
}

// Axis positions ----------------------------------------------------------------------------------------

void CAffichageDisplay::ZonesAuFormat()
{
    for (int c = 0; c < nbrCourbes; ++c)
    {
        Courbe& courbe = courbes[static_cast<size_t>(c)];
        if (courbe.zone.size() == static_cast<size_t>(nbrBins)) continue;
        courbe.zone.assign(static_cast<size_t>(nbrBins), 0.0f);
        courbe.active = 0;
    }
}

void CAffichageDisplay::setNbrCourbe(int nbr, int bins, float frequenceEch)
{
    if (bins < 0 || bins > kBinsMax) return;
    nbrCourbes = std::max(nbr < kCourbes + 1 ? nbr : kCourbesRepli, 0);
    if (bins != nbrBins)
    {
        nbrBins = bins;
        for (int c = 0; c < nbrCourbes; ++c)
            courbes[static_cast<size_t>(c)].zone.clear(); // a new bin count: every zone starts empty
        positionsBins.assign(static_cast<size_t>(bins), -1.0f);
        binX.assign(static_cast<size_t>(bins), 0);
        binY.assign(static_cast<size_t>(bins), 0.0f);
        const float largeurBin = frequenceEch / (2.0f * static_cast<float>(std::max(bins, 1)));
        const float bas = std::log10(frequenceBasse), haut = std::log10(frequenceHaute);
        for (int k = 1; k < bins; ++k)
        {
            const float f = largeurBin * static_cast<float>(k);
            const float l = f > 0 ? std::log10(f) : -INFINITY;
            if (l >= bas && l <= haut) positionsBins[static_cast<size_t>(k)] = Axe(f) * kSurechantillonnage;
        }
        for (int i = 0; i < kGraduations; ++i)
            graduations[static_cast<size_t>(i)] = Tronque(Axe(kFrequencesGrille[i]));
        positionBande = Tronque(Axe(frequenceBande));
    }
    ZonesAuFormat();
}

void CAffichageDisplay::setPointeurZone(const float* donnees, int c)
{
    if (!CourbeValide(c) || c >= nbrCourbes) return;
    Courbe& courbe = courbes[static_cast<size_t>(c)];
    if (!donnees)
    {
        courbe.active = 0;
        return;
    }
    ZonesAuFormat();
    courbe.active = 1;
    if (!courbe.remanence) std::copy_n(donnees, nbrBins, courbe.zone.begin());
    setDirty(true);
}

const float* CAffichageDisplay::Zone(int c) const
{
    return CourbeValide(c) && !courbes[static_cast<size_t>(c)].zone.empty()
               ? courbes[static_cast<size_t>(c)].zone.data()
               : nullptr;
}

void CAffichageDisplay::setImagePoint(CBitmap* image, int table, int c)
{
    if (!CourbeValide(c)) return;
    courbes[static_cast<size_t>(c)].imagePoint = image;
    courbes[static_cast<size_t>(c)].table = table;
}

void CAffichageDisplay::setEchelLog(int log, int c)
{
    if (CourbeValide(c)) courbes[static_cast<size_t>(c)].echelleLog = log;
}

void CAffichageDisplay::StartRemanence(int actif, int c)
{
    if (!CourbeValide(c)) return;
    courbes[static_cast<size_t>(c)].remanence = actif;
    if (!actif) courbes[static_cast<size_t>(c)].niveau = 1;
}

void CAffichageDisplay::setMarges(int gauche, int droite, float basse, float haute)
{
    margeGauche = gauche;
    margeDroite = droite;
    frequenceBasse = basse;
    frequenceHaute = haute;
}

void CAffichageDisplay::setFrequenceBande(float frequence)
{
    frequenceBande = frequence;
    positionBande = Tronque(Axe(frequence));
}

void CAffichageDisplay::setNbrOtherGrad(int n)
{
    if (n >= 0 && n < kAutresGraduations) nbrAutresGraduations = n;
}

void CAffichageDisplay::setOtherGrad(int i, float frequence)
{
    if (i >= 0 && i <= nbrAutresGraduations && i < kAutresGraduations)
        autresGraduations[static_cast<size_t>(i)] = Tronque(Axe(frequence));
}

// Pop-up ------------------------------------------------------------------------------------------------

void CAffichageDisplay::SetIndexParametre(int index, int avecNom)
{
    if (index == -1) return;
    // Each text is appended before the next call reuses the plug-in's buffer. Appends only: GCC 12 at -O3
    // raises a false -Wrestrict on `" " + std::string`.
    std::string s;
    const auto ajoute = [&s](const char* t, const char* suite)
    {
        if (t) s += t;
        s += suite;
    };
    if (avecNom) ajoute(interface->ParamName(index, 0), " : ");
    ajoute(interface->ParamToValue(index), " ");
    ajoute(interface->ParamToUnit(index), "");
    std::snprintf(textePopup, sizeof textePopup, "%s", s.c_str());
}

void CAffichageDisplay::SetPopupPosition(int x, int y, int l, int h)
{
    popupX = x < 0 ? largeur / 2 - l / 2 : x;
    popupY = y < 0 ? hauteur - h : y;
    popupLargeur = l;
    popupHauteur = h;
}

CRect CAffichageDisplay::RectanglePopup() const
{
    return CRect(popupX, popupY, popupX + popupLargeur, popupY + popupHauteur);
}

// Scales ------------------------------------------------------------------------------------------------

float CAffichageDisplay::TableVersParam(float v, const float* t, int n)
{
    if (v >= t[n - 1]) return 1;
    if (!(v >= t[0])) return 0; // NaN too
    int i = 0;
    while (i + 1 < n - 1 && v >= t[i + 1])
        ++i;
    return (static_cast<float>(i) + (v - t[i]) / (t[i + 1] - t[i])) / static_cast<float>(n - 1);
}

float CAffichageDisplay::ParamVersTable(float p, const float* t, int n)
{
    if (p >= 1) return t[n - 1];
    if (!(p > 0)) return t[0];
    const float q = p * static_cast<float>(n - 1);
    const int i = static_cast<int>(q);
    const float f = q - static_cast<float>(i);
    return (1 - f) * t[i] + f * t[i + 1];
}

float CAffichageDisplay::PseudoLog(float v) const
{
    if (v != v) return 0;
    const float a = std::fabs(v);
    const size_t s = a < kCassures[1] ? 0 : a < kCassures[2] ? 1 : 2;
    return std::copysign(pentes[s] * a + origines[s], v);
}

// Zoom --------------------------------------------------------------------------------------------------

void CAffichageDisplay::setZoom(float zoom, float position)
{
    facteurZoom = zoom >= 1 && zoom <= FLT_MAX ? zoom : 1;
    decalageZoom = -position * (static_cast<float>(largeur) * facteurZoom - static_cast<float>(largeur));
    setDirty(true);
}

int CAffichageDisplay::TraiteZoomInH(int x) const
{
    return EntierBorne(static_cast<double>(static_cast<float>(x) * facteurZoom + decalageZoom + 0.5f), 0,
                       std::max(largeur, 0));
}

int CAffichageDisplay::TraiteZoomOutH(int x) const
{
    return EntierBorne(static_cast<double>((static_cast<float>(x) - decalageZoom) / facteurZoom + 0.5f), 0,
                       std::max(largeur, 0));
}

// Trace -------------------------------------------------------------------------------------------------

void CAffichageDisplay::AfficheSpectreInterp(int decalageY, float niveau, CDrawContext* contexte)
{
    const int n = nbrBins, ow = largeurSurechantillonnee;
    if (n < 1 || ow < 1) return;
    const float dy = static_cast<float>(decalageY);
    for (int i = 0; i <= std::min(binX[0], ow - 1); ++i)
        colonnes[static_cast<size_t>(i)] = binY[0] + dy;
    bool crete = false; // a run of bins sharing sub-columns keeps its peak
    for (int k = 1; k < n; ++k)
    {
        const int x = binX[static_cast<size_t>(k)];
        if (x < 0 || x >= ow) continue;
        const int d = x - binX[static_cast<size_t>(k - 1)];
        if (d > 0) crete = false;
        const float y0 = binY[static_cast<size_t>(k)], y1 = binY[static_cast<size_t>(k - 1)];
        if (d >= 2)
        {
            const float y2 = k >= 2 ? binY[static_cast<size_t>(k - 2)] : y1;
            for (int j = 1; j <= d; ++j)
            {
                const int i = x - d + j;
                if (i < 0) continue; // the previous bin lay left of the axis
                const float t = 1 - static_cast<float>(j) / static_cast<float>(d);
                colonnes[static_cast<size_t>(i)] = y0 * 0.5f * (1 - t) * (1 - t) +
                                                   y1 * (0.5f * (1 + t) * (1 + t) - 1.5f * t * t) +
                                                   y2 * 0.5f * t * t + dy;
            }
            continue;
        }
        const float v = static_cast<float>(Tronque(y0 + dy));
        float& entree = colonnes[static_cast<size_t>(x)];
        if (!crete)
        {
            entree = v;
            crete = true;
        }
        else if (y0 < static_cast<float>(hauteur) ? v <= std::trunc(entree) : v >= std::trunc(entree))
            entree = v;
    }
    filtrees[0] = colonnes[0];
    if (ow > 1) filtrees[1] = colonnes[1];
    float x1 = colonnes[0], y1 = colonnes[0];
    float x2 = ow > 1 ? colonnes[1] : colonnes[0], y2 = x2;
    for (int i = 2; i < ow / 2; ++i)
    {
        const float x = colonnes[static_cast<size_t>(i)];
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        filtrees[static_cast<size_t>(i)] = y;
        y2 = y1;
        y1 = y;
        x2 = x1;
        x1 = x;
    }
    for (int i = std::max(ow / 2, 2); i < ow; ++i)
        filtrees[static_cast<size_t>(i)] = colonnes[static_cast<size_t>(i)];
    dernierY = filtrees[0];
    for (int x = 0; x < largeur; ++x)
    {
        const auto debut = filtrees.begin() + x * kSurechantillonnage;
        DrawLineVertAntiAlias(x, *std::min_element(debut, debut + kSurechantillonnage), contexte, niveau);
    }
}

void CAffichageDisplay::DrawLineVertAntiAlias(int x, float y, CDrawContext* contexte, float niveau)
{
    if (x < 0) return;
    const float d = y - dernierY;
    if (std::fabs(d) > 1)
    {
        // a jump is filled row by row, never beyond the display's height
        const int pas = EntierBorne(static_cast<double>(std::fabs(d)), 0, std::max(hauteur, 0) + 1);
        const float sens = d < 0 ? -1.0f : 1.0f;
        for (int i = 1; i <= pas; ++i)
            AffichePointAA(x, dernierY + sens * static_cast<float>(i), contexte, niveau);
    }
    else
        AffichePointAA(x, y, contexte, niveau);
    dernierY = y;
}

void CAffichageDisplay::AffichePointAA(int x, float y, CDrawContext* contexte, float niveau)
{
    if (!imageCourante) return;
    const int yi = Tronque(y + 0.5f);
    const float fraction = y - static_cast<float>(yi);
    // taken as a byte: a negative product wraps
    const auto a =
        static_cast<unsigned char>(static_cast<int>(kOpaciteAA * (0.5f - std::fabs(0.5f - fraction))));
    const auto pose = [&](int ligne, int opacite)
    {
        const float alpha = static_cast<float>(opacite) * niveau / kOpaque;
        if (!(alpha > 0)) return;
        imageCourante->draw(contexte, CRect(x, ligne, x + largeurImage, ligne + hauteurImage), CPoint(0, 0),
                            std::min(alpha, 1.0f));
    };
    pose(yi, a);
    pose(fraction >= 0.5f ? yi + 1 : yi - 1, kOpaque - a);
}

void CAffichageDisplay::AfficheSpectre(int decalageY, CDrawContext* contexte)
{
    for (int k = 1; k < nbrBins; ++k)
        contexte->drawLine(
            CPoint(binX[static_cast<size_t>(k - 1)], Tronque(binY[static_cast<size_t>(k - 1)]) + decalageY),
            CPoint(binX[static_cast<size_t>(k)], Tronque(binY[static_cast<size_t>(k)]) + decalageY));
}

void CAffichageDisplay::DrawLineTo(int x, int y, CDrawContext* contexte)
{
    if (x >= 0 && imageCourante)
        imageCourante->draw(contexte, CRect(x, y, x + largeurImage, y + hauteurImage), CPoint(0, 0), 1.0f);
}

// Drawing -----------------------------------------------------------------------------------------------

void CAffichageDisplay::draw(CDrawContext* contexte)
{
    if (!fond) return;
    const CRect vue = getViewSize();
    CDrawContext::Transform decale(*contexte, CGraphicsTransform().translate(vue.left, vue.top));
    contexte->beginDraw();
    contexte->setDrawMode(kAntiAliasing);
    const auto verticale = [&](int x) { contexte->drawLine(CPoint(x, 0), CPoint(x, hauteur)); };
    contexte->setFrameColor(kColorFreq);
    for (int x : graduations)
        verticale(x);
    if (nbrAutresGraduations > 0)
    {
        contexte->setFrameColor(kColorGrad);
        for (int i = 0; i < nbrAutresGraduations; ++i)
            verticale(autresGraduations[static_cast<size_t>(i)]);
    }
    const float h = static_cast<float>(hauteur);
    const int largeurPlot = largeur - margeGauche - margeDroite;
    for (int c = 0; c < nbrCourbes && nbrBins > 0; ++c)
    {
        Courbe& courbe = courbes[static_cast<size_t>(c)];
        if (!courbe.active || courbe.zone.size() != static_cast<size_t>(nbrBins) || !courbe.imagePoint)
            continue;
        float niveau = 1;
        if (courbe.remanence)
        {
            niveau = courbe.niveau;
            courbe.niveau *= kDecroissance;
        }
        imageCourante = courbe.imagePoint;
        largeurImage = MesuresBitmap::Largeur(imageCourante);
        hauteurImage = MesuresBitmap::Hauteur(imageCourante);
        tableCourante = courbe.table == 1 ? sTablePseudodB1 : sTablePseudodB2;
        const float pas = static_cast<float>(largeurPlot * kPasPlotLineaire) / static_cast<float>(nbrBins);
        const auto x = [&](int k)
        {
            return courbe.echelleLog
                       ? Tronque(static_cast<float>(margeGauche) + positionsBins[static_cast<size_t>(k)])
                   : k == 0 ? margeGauche
                            : Tronque(static_cast<float>(margeGauche) + static_cast<float>(k) * pas);
        };
        binX[0] = x(0);
        binY[0] = h * (1 - PseudodB(courbe.zone[0]));
        float somme = 0;
        int nombre = 0;
        for (int k = 1; k < nbrBins; ++k)
        {
            const int xk = x(k);
            const float m = courbe.zone[static_cast<size_t>(k)];
            if (xk == binX[static_cast<size_t>(k - 1)])
            {
                somme += m;
                ++nombre;
            }
            else
            {
                somme = m;
                nombre = 1;
            }
            binX[static_cast<size_t>(k)] = xk;
            binY[static_cast<size_t>(k)] = h * (1 - PseudodB(somme / static_cast<float>(nombre)));
        }
        CColor couleur = courbe.couleur;
        couleur.alpha = kOpaque;
        contexte->setFrameColor(couleur);
        AfficheSpectreInterp(-(hauteurImage / 2), niveau, contexte);
    }
    if (popupVisible)
    {
        contexte->setFontColor(kWhiteCColor);
        contexte->setFont(kNormalFontSmall);
        contexte->drawString(textePopup, RectanglePopup(), kCenterText, true);
    }
    contexte->endDraw();
    setDirty(false);
}

void CAffichageDisplay::MiseAJourComposant(int, float)
{
    setDirty(true);
    invalid();
}
