#include "gui/VuMetreMulti.h"

#include "gui/EchellesVuMetre.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"

#include <algorithm>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using MesuresBitmap::Hauteur;
using MesuresBitmap::Largeur;

namespace
{
constexpr float kOpaque = 1.0f;
// The bottom segment's foot above the column's foot, and the column's left inside the edge.
constexpr int kPiedColonne = 3;
constexpr int kGaucheColonne = 1;
// The top segment uses the top picture, the kSegmentsAlerte below it the warning one.
constexpr int kSegmentsAlerte = 2;

} // namespace

CVuMetreMulti::CVuMetreMulti(const CRect& taille, IControlListener* ecouteur, int tag,
                             CInterfaceEffetVst* interface, int nbrVoies, int nbrSegments, CBitmap* fond,
                             CBitmap* eteint, CBitmap* normal, CBitmap* alerte, CBitmap* sommet)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), taille(taille),
      origineX(static_cast<int>(taille.left)), origineY(static_cast<int>(taille.top))
{
    ModifVuMetreMulti(nbrVoies, nbrSegments, fond, eteint, normal, alerte, sommet);
}

void CVuMetreMulti::ModifVuMetreMulti(int nbrVoies, int nbrSegments, CBitmap* fond, CBitmap* eteint,
                                      CBitmap* normal, CBitmap* alerte, CBitmap* sommet)
{
    taille = CRect(origineX, origineY, origineX + Largeur(fond), origineY + Hauteur(fond));
    setViewSize(taille, true);
    setMouseableArea(taille);
    this->fond = fond;
    setBackground(fond);
    this->eteint = eteint;
    this->normal = normal;
    this->alerte = alerte;
    this->sommet = sommet;
    this->nbrVoies = std::max(nbrVoies, 0);
    this->nbrSegments = std::max(nbrSegments, 0);
    niveaux.assign(static_cast<std::size_t>(this->nbrVoies), 0.0f);
    echelleDb.resize(static_cast<std::size_t>(this->nbrSegments));
    echelleAmplitude.resize(echelleDb.size());
    basColonne = origineY + kHauteurSegment * this->nbrSegments + kPiedColonne;
    gaucheColonne = origineX + kGaucheColonne;
    for (int i = 0; i < this->nbrSegments; ++i)
    {
        const auto s = static_cast<std::size_t>(i);
        echelleDb[s] = EchellesVuMetre::Seuil(this->nbrSegments, i);
        echelleAmplitude[s] = EchellesVuMetre::Amplitude(echelleDb[s]);
    }
    LitNiveaux();
}

void CVuMetreMulti::LitNiveaux()
{
    // the plug-in may write nothing: what it leaves reads as silence, never as the last draw's levels
    std::fill(niveaux.begin(), niveaux.end(), 0.0f);
    if (nbrVoies > 0) interface->GetMatriceFloat(getTag(), niveaux.data(), nbrVoies);
}

int CVuMetreMulti::SegmentsAllumes(int voie) const
{
    if (voie < 0 || voie >= nbrVoies) return 0;
    const float niveau = niveaux[static_cast<std::size_t>(voie)];
    int s = 0;
    while (s < nbrSegments && niveau > echelleAmplitude[static_cast<std::size_t>(s)])
        ++s;
    return s;
}

CBitmap* CVuMetreMulti::ImageSegment(int s) const
{
    if (s == nbrSegments - 1) return sommet;
    if (s >= nbrSegments - 1 - kSegmentsAlerte) return alerte;
    return normal;
}

void CVuMetreMulti::draw(CDrawContext* contexte)
{
    if (fond) fond->draw(contexte, taille, CPoint(0, 0), kOpaque);
    LitNiveaux();
    for (int c = 0; c < nbrVoies; ++c)
    {
        const int allumes = SegmentsAllumes(c);
        for (int s = 0; s < allumes; ++s)
            if (CBitmap* image = ImageSegment(s))
                image->draw(contexte,
                            CRect(gaucheColonne + kLargeurVoie * c, basColonne - kHauteurSegment * (s + 1),
                                  gaucheColonne + kLargeurVoie * (c + 1), basColonne - kHauteurSegment * s),
                            CPoint(0, 0), kOpaque);
    }
    setDirty(false);
}

void CVuMetreMulti::MiseAJourComposant(int, float)
{
    setDirty(true);
}
