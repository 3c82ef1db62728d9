#include "gui/AffichageStepSeq.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"

#include <cmath>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cgraphicstransform.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr int kBeatsDefaut = 4;
constexpr int kStepsParBeatDefaut = 4;
constexpr int kDivisionsDefaut = 1;
constexpr float kZoomMax = 1e4f; // keeps the mapping finite
constexpr float kPositionMax = 1e4f;
constexpr int kLignesBeatMax = 4096; // beat lines drawn at most
constexpr int kHautMarque = 3, kBasMarque = 2;
constexpr double kAmplitude = 0.33, kMilieuScope = 0.5;

const CColor kColorMesure_Vrak = MakeCColor(215, 39, 67, 255);
const CColor kColorBeat_Vrak = MakeCColor(255, 255, 255, 255);
const CColor kColorFond_Vrak = MakeCColor(80, 80, 80, 255);
const CColor kColorFondActif_Vrak = MakeCColor(130, 130, 130, 255);
const CColor kColorFondSelect_Vrak = MakeCColor(143, 196, 231, 255);
const CColor kColorFondActifSelect_Vrak = MakeCColor(100, 100, 100, 255);
const CColor kColorTour_Vrak = MakeCColor(133, 133, 133, 255);
const CColor kColorTourActif_Vrak = MakeCColor(255, 255, 255, 255);
const CColor kColorTourSelect_Vrak = MakeCColor(199, 227, 248, 255);
const CColor kColorTourActifSelect_Vrak = MakeCColor(199, 227, 248, 255);

int Tronque(double v, double bas, double haut)
{
    return static_cast<int>(v != v ? bas : std::clamp(v, bas, haut));
}
} // namespace

CAffichageStepSeq::CAffichageStepSeq(const CRect& taille, IControlListener* ecouteur, int tag,
                                     CInterfaceEffetVst* interface, CBitmap* fond, int lignes,
                                     int capaciteArg, int)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), largeur(MesuresBitmap::Largeur(fond)),
      hauteur(MesuresBitmap::Hauteur(fond)), origineX(static_cast<int>(taille.left)),
      origineY(static_cast<int>(taille.top)), fond(fond), nbrLignes(std::max(lignes, 0)),
      capacite(std::max(capaciteArg, 0)), nbrBeats(kBeatsDefaut)
{
    if (static_cast<int64_t>(nbrLignes) * capacite > kStepsMax) nbrLignes = capacite = 0;
    const auto n = static_cast<std::size_t>(nbrLignes * capacite);
    tags.assign(n, 0);
    positionsX.assign(n, 0);
    positionsY.assign(n, 0);
    divisions.assign(n, kDivisionsDefaut);
    stepsParBeat.assign(n, kStepsParBeatDefaut);
    actifs.assign(n, 0);
    surbrillances.assign(n, 0);
    zones.assign(n, CRect());
    setTypeColorSeq(0);
    setDirty(false);
}

void CAffichageStepSeq::setTypeColorSeq(int)
{
    couleurMesure = kColorMesure_Vrak;
    couleurBeat = kColorBeat_Vrak;
    const CColor f[4] = {kColorFond_Vrak, kColorFondActif_Vrak, kColorFondSelect_Vrak,
                         kColorFondActifSelect_Vrak};
    const CColor t[4] = {kColorTour_Vrak, kColorTourActif_Vrak, kColorTourSelect_Vrak,
                         kColorTourActifSelect_Vrak};
    for (int k = 0; k < 4; ++k)
    {
        fonds[k] = f[k];
        tours[k] = t[k];
    }
}

int CAffichageStepSeq::Index(int step, int ligne) const
{
    if (step < 0 || step >= capacite || ligne < 0 || ligne >= nbrLignes) return -1;
    return step * nbrLignes + ligne;
}

int CAffichageStepSeq::IndexBeat(int beat, int ligne) const
{
    return Index(beat, ligne);
}

template <typename Appel> void CAffichageStepSeq::Parcourt(Appel&& appel)
{
    if (nbrLignes == 0 || nbrBeats < 1) return;
    const float largeurBeat = static_cast<float>(largeur) / static_cast<float>(nbrBeats);
    const float hauteurLigne = static_cast<float>(hauteur / nbrLignes);
    const float bandeLigne = hauteurLigne * remplissageLigne;
    margeLigne = static_cast<int>((hauteurLigne - bandeLigne) / 2);
    for (int r = 0; r < nbrLignes; ++r)
    {
        const float y = hauteurLigne * static_cast<float>(r) + static_cast<float>(margeLigne);
        int compteur = 0;
        // a beat beyond the capacity has no steps-per-beat entry, so no steps
        for (int b = 0; b < std::min(nbrBeats, capacite) && compteur < capacite; ++b)
        {
            const int n = stepsParBeat[static_cast<std::size_t>(IndexBeat(b, r))];
            if (n < 1) continue;
            const float largeurStep = largeurBeat / static_cast<float>(n);
            const float bandeStep = largeurStep * remplissageStep;
            margeStep = static_cast<int>((largeurStep - bandeStep) / 2);
            float x = largeurBeat * static_cast<float>(b) + static_cast<float>(margeStep);
            for (int k = 0; k < n && compteur < capacite; ++k, ++compteur)
            {
                appel(Index(compteur, r), x, y, bandeStep, bandeLigne);
                x += largeurStep;
            }
        }
    }
}

void CAffichageStepSeq::SetNbrBeat(int beats)
{
    if (beats < 1 || nbrLignes == 0) return;
    nbrBeats = beats;
    Parcourt(
        [this](int i, float x, float y, float bande, float bandeLigne)
        {
            const auto k = static_cast<std::size_t>(i);
            zones[k] = CRect(TraiteZoomInH(static_cast<int>(x)), y,
                             TraiteZoomInH(static_cast<int>(x + bande)), y + bandeLigne);
            positionsX[k] = static_cast<int>(x);
            positionsY[k] = static_cast<int>(y);
        });
}

void CAffichageStepSeq::SetNbrStepBeat(int steps, int beat, int ligne)
{
    const int i = IndexBeat(beat, ligne);
    if (i < 0) return;
    stepsParBeat[static_cast<std::size_t>(i)] = steps;
    Parcourt(
        [this](int k, float x, float y, float bande, float bandeLigne)
        {
            zones[static_cast<std::size_t>(k)] =
                CRect(TraiteZoomInH(static_cast<int>(x)), y, TraiteZoomInH(static_cast<int>(x + bande)),
                      y + bandeLigne);
        });
}

void CAffichageStepSeq::SetTagStep(int tag, int step, int ligne)
{
    if (const int i = Index(step, ligne); i >= 0) tags[static_cast<std::size_t>(i)] = tag;
}

void CAffichageStepSeq::SetDivisionStep(int nombre, int step, int ligne)
{
    if (const int i = Index(step, ligne); i >= 0) divisions[static_cast<std::size_t>(i)] = nombre;
}

void CAffichageStepSeq::SetActifStep(int etat, int step, int ligne)
{
    if (const int i = Index(step, ligne); i >= 0) actifs[static_cast<std::size_t>(i)] = etat;
}

void CAffichageStepSeq::SetHighlightStep(int step, int ligne, int etat)
{
    if (const int i = Index(step, ligne); i >= 0) surbrillances[static_cast<std::size_t>(i)] = etat;
    ReDrawAll();
}

void CAffichageStepSeq::ReDrawAll()
{
    setDirty(true);
    invalid();
}

int CAffichageStepSeq::GetPositionStep(int axe, int ligne, int step) const
{
    const int i = Index(step, ligne);
    if (i < 0) return 0;
    return axe == 0 ? positionsX[static_cast<std::size_t>(i)] : positionsY[static_cast<std::size_t>(i)];
}

int CAffichageStepSeq::EtatStep(int step, int ligne) const
{
    const int i = Index(step, ligne);
    return i < 0 ? 0 : actifs[static_cast<std::size_t>(i)];
}

CRect CAffichageStepSeq::ZoneStep(int step, int ligne) const
{
    const int i = Index(step, ligne);
    return i < 0 ? CRect() : zones[static_cast<std::size_t>(i)];
}

void CAffichageStepSeq::setZoom(float zoom, float positionZoom)
{
    zoomFacteur = zoom >= 1.0f ? std::min(zoom, kZoomMax) : 1.0f; // NaN counts as 1
    const float p =
        positionZoom == positionZoom ? std::clamp(positionZoom, -kPositionMax, kPositionMax) : 0.0f;
    zoomOffset = -p * (static_cast<float>(largeur) * zoomFacteur - static_cast<float>(largeur));
    setDirty(true);
}

int CAffichageStepSeq::TraiteZoomInH(int x) const
{
    return Tronque(static_cast<float>(x) * zoomFacteur + zoomOffset + 0.5f, 0, largeur);
}

int CAffichageStepSeq::TraiteZoomOutH(int x) const
{
    return Tronque((static_cast<float>(x) - zoomOffset) / zoomFacteur + 0.5f, 0, largeur);
}

bool CAffichageStepSeq::isLeftButton(const CButtonState& etat)
{
    return (etat() & kBoutons) == kGauche;
}

void CAffichageStepSeq::TestMouseStep(int step, int ligne, const CPoint& ou)
{
    const int i = Index(step, ligne);
    if (i < 0) return;
    const auto k = static_cast<std::size_t>(i);
    const CPoint p(ou.x - origineX, ou.y - origineY);
    const CRect& r = zones[k];
    if (!(p.x >= r.left && p.x < r.right && p.y <= r.bottom && p.y > r.top)) return;
    const int nouveau = actifs[k] == 1 ? 0 : 1;
    if (isLeftButton(boutonsPresse)) actifs[k] = nouveau;
    setDirty(true);
    interface->setParameterAutomated(tags[k], static_cast<float>(nouveau));
}

CMouseEventResult CAffichageStepSeq::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    boutonsPresse = Boutons(etat);
    interface->IndiqueBoutons(boutonsPresse(), getTag());
    if (boutonsPresse() & kBoutons)
        for (int r = 0; r < nbrLignes; ++r)
            for (int s = 0; s < capacite; ++s)
                TestMouseStep(s, r, ou);
    invalid();
    return onMouseMoved(ou, etat);
}

CMouseEventResult CAffichageStepSeq::onMouseMoved(CPoint&, const CButtonState&)
{
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

CMouseEventResult CAffichageStepSeq::onMouseUp(CPoint&, const CButtonState&)
{
    interface->IndiqueBoutons(0, getTag());
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

void CAffichageStepSeq::MiseAJourComposant(int, float)
{
    misAJour = 1;
    setDirty(true);
    invalid();
}

void CAffichageStepSeq::SetScope(CBitmap* point, const std::vector<float>& v, const std::vector<float>& i,
                                 int positionEcriture)
{
    traceur.SetImage(point);
    valeurs = v;
    intensites = i;
    intensites.resize(valeurs.size(), 0.0f);
    position = positionEcriture;
}

void CAffichageStepSeq::AfficheScope(CDrawContext* contexte)
{
    contexte->setFrameColor(kWhiteCColor);
    const double amplitude = std::trunc(hauteur * kAmplitude), milieu = std::trunc(hauteur * kMilieuScope);
    if (position < 0 || position >= largeur) position = 0;
    const int nombre = static_cast<int>(valeurs.size());
    if (nombre == 0) return;
    const int x0 = TraiteZoomInH(position);
    if (TraiteZoomInH(position - nombre + 1) >= largeur || x0 <= 0) return;
    const auto y = [&](int i)
    {
        const float v = valeurs[static_cast<std::size_t>(i)];
        return Tronque(milieu - (v == v ? v : 0.0f) * amplitude + 0.5, INT32_MIN / 2, INT32_MAX / 2);
    };
    bool dedans = x0 < largeur;
    for (int i = 0; i < nombre && !dedans; ++i)
        dedans = TraiteZoomInH(position - i) < largeur;
    if (dedans) traceur.DrawMoveTo(x0, y(0));
    for (int i = 0; i < nombre; ++i)
    {
        const int xi = TraiteZoomInH(position - i);
        if (xi < largeur) traceur.DrawLineTo(xi, y(i), intensites[static_cast<std::size_t>(i)], contexte);
    }
}

void CAffichageStepSeq::draw(CDrawContext* contexte)
{
    const CRect vue = getViewSize();
    CDrawContext::Transform local(*contexte, CGraphicsTransform().translate(vue.left, vue.top));
    if (fond) fond->draw(contexte, CRect(0, 0, largeur, hauteur), CPoint(0, 0));
    if (!misAJour) MiseAJourComposant(0, 0.0f);
    contexte->setLineWidth(1);
    contexte->setFrameColor(couleurBeat);
    if (nbrBeats >= 1)
    {
        const float largeurBeat = static_cast<float>(largeur) / static_cast<float>(nbrBeats);
        for (int j = 0;
             j < std::min(nbrBeats, kLignesBeatMax) && static_cast<float>(j) * largeurBeat < largeur; ++j)
        {
            const int x = TraiteZoomInH(static_cast<int>(static_cast<float>(j) * largeurBeat + 0.5f));
            contexte->drawLine(CPoint(x, 0), CPoint(x, hauteur));
        }
    }
    Parcourt(
        [&](int i, float x, float y, float bande, float bandeLigne)
        {
            const auto k = static_cast<std::size_t>(i);
            const int etat = (actifs[k] == 1 ? 2 : 0) + (surbrillances[k] ? 1 : 0);
            contexte->setFillColor(fonds[etat]);
            contexte->setFrameColor(tours[etat]);
            const CRect r(TraiteZoomInH(static_cast<int>(x)), y, TraiteZoomInH(static_cast<int>(x + bande)),
                          y + bandeLigne);
            contexte->drawRect(r, kDrawFilledAndStroked);
            const int d = std::min(divisions[k], kDivisionsMax);
            for (int j = 1; j <= d; ++j)
            {
                const double xm = r.left + j * static_cast<double>(bande) / (d + 1);
                contexte->drawLine(CPoint(xm, r.top + kHautMarque), CPoint(xm, r.bottom - kBasMarque));
            }
        });
    setDirty(false);
}
