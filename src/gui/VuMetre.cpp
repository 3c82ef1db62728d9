#include "gui/VuMetre.h"

#include "gui/EchellesVuMetre.h"
#include "gui/MesuresBitmap.h"

#include <cmath>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using MesuresBitmap::Hauteur;
using MesuresBitmap::Largeur;

const float CVuMetre::sTableVumetreDessin1[kNbrPointsTable] = {
    0.0000316f, 0.003981f, 0.063f, 0.1259f, 0.2511f, 0.3548f, 0.5f, 0.7079f, 1.0f, 1.41254f, 2.0f};
const float CVuMetre::sTableVumetreDessin2[kNbrPointsTable] = {
    0.0000316f, 0.003981f, 0.063f, 0.0891f, 0.1259f, 0.21877f, 0.2511f, 0.3548f, 0.5f, 0.7079f, 1.0f};
const CColor CVuMetre::kColorVertVuMetreQv(0, 132, 57, 255);
const CColor CVuMetre::kColorVertVuMetreClipQv(228, 60, 34, 255);
const CColor CVuMetre::kColorRoseVuMetreQv(240, 63, 205, 255);
const CColor CVuMetre::kColorRoseVuMetreClipQv(240, 63, 205, 255);

namespace
{
constexpr float kOpaque = 1.0f;

// The segment scales with a count of their own (index 0 the bottom segment).
constexpr float kEchelle12[] = {-100, -80, -50, -30, -15, -12, -9, -6, -3, 0, 3, 6};
constexpr float kEchelle25[] = {-140, -100, -90, -80, -70, -60, -50, -45, -40, -35, -30, -25, -20,
                                -15,  -10,  -7,  -5,  -4,  -3,  -2,  -1,  0,   1,   3,   6};
constexpr float kEchelle29Fine[] = {-100, -80, -60,  -50, -45,  -40, -35, -30, -25, -20,
                                    -15,  -13, -10,  -9,  -8,   -7,  -6,  -5,  -4,  -3,
                                    -2.5, -2,  -1.5, -1,  -0.5, 0,   0.5, 1,   3};
constexpr int kNbr29 = 29;
// The even 29-segment scale: -84 dB to 0 in steps of 3.
constexpr float kBas29Regulier = -84.0f;
constexpr float kPas29Regulier = 3.0f;

float Seuil(int nbr, int variante, int i)
{
    if (nbr == static_cast<int>(std::size(kEchelle12))) return kEchelle12[i];
    if (nbr == static_cast<int>(std::size(kEchelle25))) return kEchelle25[i];
    if (nbr == kNbr29)
        return variante != 0 ? kEchelle29Fine[i] : kBas29Regulier + kPas29Regulier * static_cast<float>(i);
    return EchellesVuMetre::Seuil(nbr, i);
}

// The drawing tables: the table, its clip point and colours.
struct TableDessin
{
    const float* table;
    float limite;
    CColor barre;
    CColor clip;
};
constexpr int kTableVert = 0;
constexpr int kTableRose = 1;
constexpr float kLimiteVert = 0.8f; // 0 dB on the table to +6 dB
constexpr float kLimitePleine = 1.0f;

// The bar inside the background: the horizontal bar stops 2 px short of the right edge and 4 above the
// bottom, the vertical one 4 px short of the right edge and 2 below the bottom; 2 px of either length are
// not drawn.
constexpr double kBordDroitHorizontal = 2;
constexpr double kBordBasHorizontal = 4;
constexpr double kBordDroitVertical = 4;
constexpr double kDepassementBasVertical = 2;
constexpr double kMargeLongueur = 2;

} // namespace

CVuMetre::CVuMetre(const CRect& taille, IControlListener* ecouteur, int tag, CInterfaceEffetVst* interface,
                   CViewContainer* conteneur, int variante, int nbrSegments, int pasSegment, int colonneX,
                   int colonneY, int correctionX, int correctionY, CBitmap* fond, CBitmap* eteint,
                   CBitmap* tiers, CBitmap* deuxTiers, CBitmap* plein)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, fond), taille(taille),
      origineX(static_cast<int>(taille.left)), origineY(static_cast<int>(taille.top))
{
    ModifVuMetre(variante, nbrSegments, pasSegment, colonneX, colonneY, correctionX, correctionY, fond,
                 eteint, tiers, deuxTiers, plein);
    couleurBarre = couleurClip = kColorVertVuMetreQv;
}

void CVuMetre::ModifVuMetre(int variante, int nbrSegments, int pasSegment, int colonneX, int colonneY,
                            int correctionX, int correctionY, CBitmap* fond, CBitmap* eteint, CBitmap* tiers,
                            CBitmap* deuxTiers, CBitmap* plein)
{
    taille = CRect(origineX, origineY, origineX + Largeur(fond), origineY + Hauteur(fond));
    setViewSize(taille, true);
    setMouseableArea(taille);
    this->fond = fond;
    setBackground(fond);
    this->variante = variante;
    if (nbrSegments < 1)
    {
        horizontal = Largeur(fond) > Hauteur(fond) ? 1 : 0;
        if (nbrSegments != this->nbrSegments)
        {
            echelleDb.clear();
            echelleAmplitude.clear();
        }
        this->nbrSegments = nbrSegments;
    }
    else
    {
        segments[kEteint] = eteint;
        segments[kTiers] = tiers;
        segments[kDeuxTiers] = deuxTiers;
        segments[kPlein] = plein;
        this->pasSegment = pasSegment;
        hauteurSegment = Hauteur(eteint);
        largeurSegment = Largeur(eteint);
        this->colonneX = colonneX;
        this->colonneY = colonneY;
        this->correctionX = correctionX;
        this->correctionY = correctionY;
        this->nbrSegments = nbrSegments;
        const auto n = static_cast<std::size_t>(nbrSegments);
        echelleDb.resize(n);
        echelleAmplitude.resize(n);
        for (int i = 0; i < nbrSegments; ++i)
        {
            echelleDb[static_cast<std::size_t>(i)] = Seuil(nbrSegments, variante, i);
            echelleAmplitude[static_cast<std::size_t>(i)] =
                EchellesVuMetre::Amplitude(echelleDb[static_cast<std::size_t>(i)]);
        }
    }
    niveau = 0.0f;
}

void CVuMetre::ClipBitmapVuMetre(CBitmap* eteint, CBitmap* tiers, CBitmap* deuxTiers, CBitmap* plein,
                                 int nombre)
{
    clips[kEteint] = eteint;
    clips[kTiers] = tiers;
    clips[kDeuxTiers] = deuxTiers;
    clips[kPlein] = plein;
    nbrSegmentsClip = nombre;
}

int CVuMetre::SetHorizontalGauche(int a, int horizontal)
{
    direction = a == 0 ? 1 : 0;
    this->horizontal = horizontal;
    return horizontal;
}

float CVuMetre::ParamVersTable(float x, const float* table, int n)
{
    if (std::isnan(x)) return table[0];
    if (x >= 1.0f) return table[n - 1];
    if (x <= 0.0f) return table[0];
    const float p = x * static_cast<float>(n - 1);
    const int i = static_cast<int>(p);
    const float f = p - static_cast<float>(i);
    return (1.0f - f) * table[i] + f * table[i + 1];
}

float CVuMetre::TableVersParam(float v, const float* table, int n)
{
    if (std::isnan(v)) return 0.0f;
    if (v >= table[n - 1]) return 1.0f;
    if (v < table[0]) return 0.0f;
    int i = 1;
    while (!(table[i] > v))
        ++i;
    const int j = i - 1;
    return (static_cast<float>(j) + (v - table[j]) / (table[i] - table[j])) / static_cast<float>(n - 1);
}

CVuMetre::Segment CVuMetre::SorteSegment(int i) const
{
    if (i < 0 || i >= static_cast<int>(echelleAmplitude.size())) return kEteint;
    if (niveau > echelleAmplitude.back()) return kPlein;
    if (i == 0) return niveau > echelleAmplitude[0] ? kPlein : kEteint;
    const float bas = echelleAmplitude[static_cast<std::size_t>(i - 1)];
    const float tiers = (echelleAmplitude[static_cast<std::size_t>(i)] - bas) / 3.0f;
    if (niveau <= bas) return kEteint;
    if (niveau <= bas + tiers) return kTiers;
    if (niveau <= bas + 2.0f * tiers) return kDeuxTiers;
    return kPlein;
}

namespace
{
TableDessin Table(int choix)
{
    if (choix == kTableVert)
        return {CVuMetre::sTableVumetreDessin1, kLimiteVert, CVuMetre::kColorVertVuMetreQv,
                CVuMetre::kColorVertVuMetreClipQv};
    if (choix == kTableRose)
        return {CVuMetre::sTableVumetreDessin2, kLimitePleine, CVuMetre::kColorRoseVuMetreQv,
                CVuMetre::kColorRoseVuMetreClipQv};
    return {nullptr, kLimitePleine, CVuMetre::kColorVertVuMetreQv, CVuMetre::kColorVertVuMetreClipQv};
}
} // namespace

float CVuMetre::Position() const
{
    const TableDessin t = Table(tableDessin);
    return t.table ? TableVersParam(niveau, t.table, kNbrPointsTable) : 0.0f;
}

float CVuMetre::Limite() const
{
    return Table(tableDessin).limite;
}

void CVuMetre::draw(CDrawContext* contexte)
{
    if (!attache) return;
    if (nbrSegments >= 1)
        DessinSegments(contexte);
    else
        DessinBarre(contexte);
    setDirty(false);
}

void CVuMetre::DessinSegments(CDrawContext* contexte)
{
    const int x = origineX + colonneX - correctionX;
    const int y = origineY + colonneY - correctionY;
    for (int i = 0; i < nbrSegments; ++i)
    {
        const bool clip = nbrSegmentsClip > 0 && i > nbrSegments - nbrSegmentsClip - 1;
        CBitmap* image = (clip ? clips : segments)[SorteSegment(i)];
        if (!image) continue;
        const int haut = y + (nbrSegments - 1 - i) * pasSegment;
        image->draw(contexte, CRect(x, haut, x + largeurSegment, haut + hauteurSegment), CPoint(0, 0),
                    kOpaque);
    }
}

CRect CVuMetre::Barre(float p, float p0) const
{
    const double W = Largeur(fond) - kMargeLongueur;
    const double H = Hauteur(fond) - kMargeLongueur;
    const CRect& r = taille;
    if (horizontal)
        return CRect(r.right - p * W, r.top, r.right - kBordDroitHorizontal - p0 * W,
                     r.bottom - kBordBasHorizontal);
    return CRect(r.left, r.bottom - p * H, r.right - kBordDroitVertical,
                 r.bottom + kDepassementBasVertical - p0 * H);
}

void CVuMetre::DessinBarre(CDrawContext* contexte)
{
    const TableDessin t = Table(tableDessin);
    const float position = Position();
    couleurBarre = t.barre;
    couleurClip = t.clip;
    if (fond) fond->draw(contexte, taille, CPoint(0, 0), kOpaque);
    auto rectangle = [&](const CRect& r, const CColor& couleur)
    {
        contexte->setFrameColor(couleur);
        contexte->setFillColor(couleur);
        contexte->drawRect(r, kDrawFilled);
        contexte->drawRect(r, kDrawStroked);
    };
    if (position <= t.limite)
    {
        rectangle(Barre(position, 0.0f), couleurBarre);
        return;
    }
    rectangle(Barre(t.limite, 0.0f), couleurBarre);
    rectangle(Barre(position, t.limite), couleurClip);
}

void CVuMetre::MiseAJourComposant(int, float valeur)
{
    if (valeur == 0.0f)
        niveau *= 0.5f;
    else
        niveau = std::isnan(valeur) ? 0.0f : valeur;
    setDirty(true);
    invalid();
}
