#include "editor/TeskVdInterfaceGUI.h"

#include "gui/GestionBitMap.h"
#include "modules/Numerique.h"

#include <climits>

const VSTGUI::CColor kColorAffValue(255, 255, 255, 255);
const VSTGUI::CColor kColorFondValue(0, 0, 0, 255);
const VSTGUI::CColor kCColorNoir(0, 0, 0, 255);
const VSTGUI::CColor kCColorBlanc(255, 255, 255, 255);

namespace
{
// Ids from here up name one picture for every size.
constexpr int kPremierIdPartage = 8000;
// Where each size's pictures of the ids below kPremierIdPartage start.
constexpr int kDecalageMoyen = 10000;
constexpr int kDecalageReduit = 20000;
// Added before truncation when a metric is scaled.
constexpr double kArrondiReduit = 0.5;
constexpr double kArrondiMoyen = 0.6;
} // namespace

CTeskVdInterfaceGUI::CTeskVdInterfaceGUI(VSTGUI::CFrame* frame) : CInterfaceComposantGraphique(frame) {}

void CTeskVdInterfaceGUI::setTypeGUI(int type, double facteur)
{
    mTypeGUI = type;
    mFacteur = facteur;
}

int CTeskVdInterfaceGUI::gestionFullReduced(int id) const
{
    if (id >= kPremierIdPartage) return id;
    if (mTypeGUI == kModeMoyen) return id + kDecalageMoyen;
    if (mTypeGUI == kModeReduit) return id + kDecalageReduit;
    return id;
}

int CTeskVdInterfaceGUI::TraiteFactor(int valeur) const
{
    // the factor is stored unchecked: a result outside int clamps, NaN gives INT_MIN
    const double x = mFacteur * valeur;
    if (mTypeGUI == kModeReduit) return EntierBorne(x + kArrondiReduit, INT_MIN, INT_MAX);
    if (mTypeGUI == kModeMoyen) return EntierBorne(x + kArrondiMoyen, INT_MIN, INT_MAX);
    return valeur;
}

int CTeskVdInterfaceGUI::Evalue(Mesure m) const
{
    if (!m.echelle) return m.n;
    const long long v = static_cast<long long>(TraiteFactor(m.n)) + m.correction;
    return static_cast<int>(Borne<long long>(v, INT_MIN, INT_MAX));
}

VSTGUI::CBitmap* CTeskVdInterfaceGUI::Image(Id id) const
{
    if (id.id == kAucune) return nullptr;
    return CGestionBitMap::getBitmap(id.direct ? id.id : gestionFullReduced(id.id), 0, 0);
}
