#include "gui/VuMetreAiguille.h"

#include "gui/EchellesVuMetre.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;

namespace
{
constexpr float kOpaque = 1.0f;

// Each case's table: its length and its values (dB, or plain values for case 1).
struct Segment
{
    int debut; // first index
    float premier;
    float pas;
    int nombre;
};
// Case 0: 64 dB values.
constexpr Segment kCas0[] = {
    {0, -100.0f, 20.0f, 3},  {3, -55.0f, 5.0f, 7}, {10, -21.0f, 1.0f, 16}, {26, -5.5f, 0.5f, 7},
    {33, -2.25f, 0.25f, 20}, {53, 3.0f, 0.25f, 9}, {62, 5.5f, 0.5f, 2},
};
// Case 1: 0 to 9.5 in halves, then 10 seven times.
constexpr Segment kCas1[] = {{0, 0.0f, 0.5f, 20}, {20, 10.0f, 0.0f, 7}};
// Case 3: 65 dB values.
constexpr Segment kCas3[] = {{0, -100.0f, 0.0f, 1},
                             {1, -50.0f, 5.0f, 3},
                             {4, -30.0f, 0.0f, 1},
                             {5, -29.0f, 0.5f, 59},
                             {64, 1.0f, 0.0f, 1}};
// Case 4: 13 dB values.
constexpr float kCas4[] = {-100, -70, -50, -40, -30, -20, -15, -12, -9, -6, -3, 0, 3};
constexpr int kLongueurs[CVuMetreAiguille::kNbrCas] = {64, 27, 0, 65, static_cast<int>(std::size(kCas4))};

// The block searches' bounds.
constexpr int kBornesDizaines[] = {10, 20, 30, 40, 50};
constexpr int kBornesTesk3[] = {10, 20};
constexpr int kBornesOstrel44[] = {5};
constexpr int kDizaine = 10;
constexpr int kPasOstrel44 = 5;

template <std::size_t N> void Remplit(std::vector<float>& t, const Segment (&segments)[N])
{
    for (const Segment& s : segments)
        for (int k = 0; k < s.nombre; ++k)
            t[static_cast<std::size_t>(s.debut + k)] = s.premier + s.pas * static_cast<float>(k);
}
} // namespace

CVuMetreAiguille::CVuMetreAiguille(const CRect& taille, IControlListener* ecouteur, int tag,
                                   CInterfaceEffetVst* interface, // the meter asks it nothing
                                   int nbrFrames, int calibration, CBitmap* fond, CBitmap* aiguille)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), taille(taille), fond(fond),
      hauteurFrame(fond ? static_cast<int>(fond->getHeight()) : 0), aiguille(aiguille),
      nbrFrames(std::max(nbrFrames, 1)), calibration(calibration)
{
    const bool connu = calibration >= 0 && calibration < kNbrCas;
    const auto n = static_cast<std::size_t>(std::max(this->nbrFrames, connu ? kLongueurs[calibration] : 0));
    valeurs.assign(n, 0.0f);
    seuils.assign(n, 0.0f);
    switch (calibration)
    {
    case kCas64Plandor: Remplit(valeurs, kCas0); break;
    case kCas27Tesk3: Remplit(valeurs, kCas1); break;
    case kCas65WozlerInOut: Remplit(valeurs, kCas3); break;
    case kCas12Ostrel44: std::copy(std::begin(kCas4), std::end(kCas4), valeurs.begin()); break;
    default: break;
    }
    const int longueur = connu ? kLongueurs[calibration] : 0;
    for (int i = 0; i < longueur; ++i)
    {
        const auto s = static_cast<std::size_t>(i);
        seuils[s] = calibration == kCas27Tesk3 ? valeurs[s] : EchellesVuMetre::AmplitudeSimple(valeurs[s]);
    }
    if (calibration == kCas65WozlerReduction)
        for (int i = 0; i < this->nbrFrames; ++i)
            seuils[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(this->nbrFrames);
}

int CVuMetreAiguille::RechercheBloc(float v, int debut, int fin, bool inclus) const
{
    // i + 1 stays within the frames
    fin = std::min(fin, nbrFrames - 2);
    for (int i = std::max(debut, 0); i <= fin; ++i)
    {
        const float bas = seuils[static_cast<std::size_t>(i)];
        const float haut = seuils[static_cast<std::size_t>(i + 1)];
        if ((inclus ? bas <= v : bas < v) && v < haut) return i;
    }
    return 0;
}

int CVuMetreAiguille::RechercheBlocs(float v, const int* bornes, int nbrBornes, int pasBloc,
                                     bool inclus) const
{
    const int dernier = nbrFrames - 1;
    int debut = 0;
    for (int b = 0; b < nbrBornes && bornes[b] <= dernier; ++b)
    {
        if (v < seuils[static_cast<std::size_t>(bornes[b])])
            return RechercheBloc(v, bornes[b] - pasBloc, bornes[b] - 1, inclus);
        debut = bornes[b];
    }
    const float t = seuils[static_cast<std::size_t>(dernier)];
    if (inclus ? v >= t : v > t) return dernier;
    return RechercheBloc(v, debut, dernier - 1, inclus);
}

int CVuMetreAiguille::RechercheCas64Plandor(float v) const
{
    return RechercheBlocs(v, kBornesDizaines, static_cast<int>(std::size(kBornesDizaines)), kDizaine, false);
}

int CVuMetreAiguille::RechercheCas65WozlerInOut(float v) const
{
    return RechercheBlocs(v, kBornesDizaines, static_cast<int>(std::size(kBornesDizaines)), kDizaine, false);
}

int CVuMetreAiguille::RechercheCas27Tesk3(float v) const
{
    return RechercheBlocs(v, kBornesTesk3, static_cast<int>(std::size(kBornesTesk3)), kDizaine, true);
}

int CVuMetreAiguille::RechercheCas12Ostrel44(float v) const
{
    return RechercheBlocs(v, kBornesOstrel44, static_cast<int>(std::size(kBornesOstrel44)), kPasOstrel44,
                          false);
}

int CVuMetreAiguille::RechercheCas65WozlerReduction(float v) const
{
    // truncated; the product held to the int range first (NaN: 0)
    if (std::isnan(v)) return 0;
    return EntierBorne(static_cast<double>(v) * nbrFrames, std::numeric_limits<int>::min(),
                       std::numeric_limits<int>::max());
}

int CVuMetreAiguille::Frame() const
{
    int frame = 0;
    switch (calibration)
    {
    case kCas64Plandor: frame = RechercheCas64Plandor(niveau); break;
    case kCas27Tesk3: frame = RechercheCas27Tesk3(niveau); break;
    case kCas65WozlerReduction: frame = RechercheCas65WozlerReduction(niveau); break;
    case kCas65WozlerInOut: frame = RechercheCas65WozlerInOut(niveau); break;
    case kCas12Ostrel44: frame = RechercheCas12Ostrel44(niveau); break;
    default: break;
    }
    return Borne(frame, 0, nbrFrames - 1);
}

void CVuMetreAiguille::draw(CDrawContext* contexte)
{
    if (fond) fond->draw(contexte, taille, CPoint(0, 0), kOpaque);
    if (aiguille) aiguille->draw(contexte, taille, CPoint(0, Frame() * hauteurFrame), kOpaque);
    setDirty(false);
}

void CVuMetreAiguille::MiseAJourComposant(int, float valeur)
{
    niveau = valeur;
    setDirty(true);
    invalid();
}
