// The default programs and the default-value table as the plug-in drives them: the zone reset, the
// reset of the current memory, and the editor's per-parameter access to the table.
#include "plugin/TeskVd.h"

#include "state/AccesFlottant.h"
#include "state/ProgrammesDefaut.h"

#include <cmath>

namespace
{
stOptionsPresetDefaut Options(int numInstance, int guiSuit, int niveauSuit)
{
    stOptionsPresetDefaut o;
    o.NumInstance = numInstance;
    o.GuiSuitPreset = guiSuit != 0;
    o.NiveauSuitPreset = niveauSuit != 0;
    return o;
}
} // namespace

void CTeskVd::InitTotalePresetDefault(int tout)
{
    if (mZone == nullptr || mTableValeurDefaut == nullptr) return;
    CProgrammesDefaut::InitTotalePresetDefault(*mZone, *mTableValeurDefaut, tout,
                                               Options(mNumInstance, mGuiSuitPreset, mNiveauSuitPreset));
    mExpressionAfterTouch.store(0);
    SetPtrZoneChunk(0.0f);
}

void CTeskVd::PresetDefault()
{
    if (mZone == nullptr || mTableValeurDefaut == nullptr) return;
    const int memoire = LireFlottant(mZone->SelecteurAB) < 0.5f ? 0 : 1;
    CProgrammesDefaut::PresetDefault(*mZone, memoire, *mTableValeurDefaut,
                                     Options(mNumInstance, mGuiSuitPreset, mNiveauSuitPreset));
}

float CTeskVd::GetValeurDefaut(int index)
{
    if (mTableValeurDefaut == nullptr) return 0.0f;
    return CProgrammesDefaut::GetValeurDefaut(*mTableValeurDefaut, index);
}

void CTeskVd::SetValeurDefaut(int index, float valeur)
{
    if (mTableValeurDefaut == nullptr) return;
    CSection section(*this);
    if (std::isfinite(valeur)) CProgrammesDefaut::SetValeurDefaut(*mTableValeurDefaut, index, valeur);
    EcritureFichierDefaut();
}

void CTeskVd::MiseAJourTableValeurDefaut(int sauvegarde)
{
    if (mTableValeurDefaut == nullptr || mZone == nullptr) return;
    CSection section(*this);
    CProgrammesDefaut::MiseAJourTableValeurDefaut(*mTableValeurDefaut, *ProgrammeCourantRecord());
    if (sauvegarde != 0) EcritureFichierDefaut();
}
