// The editor-facing interfaces: the small operations that belong to no other part (mouse report, the
// index being edited, the wheel step, the trajectory setter) and the type-dispatching preset-library
// queries, forwarded to the library of the kind named. The library's tag edits, export and import are
// in TeskVdServicesPreset.cpp.
#include "editor/TeskVdEdit.h"
#include "plugin/TeskVd.h"
#include "state/TypesBibliotheque.h"

#include "presets/GestionPreset.h"
#include "state/AccesFlottant.h"
#include "state/IndexParametres.h"
#include "state/PlagesChunk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kLButton = 2;
constexpr int kRButton = 8;
constexpr int kShift = 16;
constexpr int kControl = 32;
constexpr int kAlt = 64;
constexpr int kApple = 128;
// The MIDI panel's learn switch.
} // namespace

float CTeskVd::RetourneIncrementMolette()
{
    const float pas = mZone != nullptr ? LireFlottant(mZone->IncrWheel) : 0.0f;
    return pas == 0.0f ? 0.01f : (pas == 1.0f ? 0.05f : 0.1f);
}

void CTeskVd::IndiqueBoutons(int boutons, int index)
{
    CSection section(*this);
    if (mModificateurSpecial.load() == 0) mModificateurSpecial.store(boutons & (kAlt | kApple));
    if (mModificateurFin.load() == 0) mModificateurFin.store(boutons & (kRButton | kShift));
    mBoutonEnfonce.store((boutons & (kRButton | kLButton)) != 0 ? 1 : 0);
    if (mBoutonEnfonce.load() == 0)
    {
        mModificateurSpecial.store(0);
        mModificateurFin.store(0);
        if (mEditionPadPosition.exchange(0) != 0)
            for (auto& v : mVoixPadPosition)
                v.store(0);
        if (mEditionPadModulation.exchange(0) != 0)
            for (auto& v : mVoixPadModulation)
                v.store(0);
    }
    if ((boutons & kApple) != 0 && (boutons & kControl) != 0)
    {
        mModificateurSpecial.store(0);
        mModificateurFin.store(0);
        mBoutonEnfonce.store(0);
        const int emplacement = getIndexMidi(index);
        mIndexMidiSelection.store(emplacement);
        if (emplacement == -1 || mEditeurInactif == nullptr) return;
        mEditeurInactif->OpenCloseFenetreMIDI(1, emplacement);
        mEditeurInactif->MiseAjourComposantGraphique(kCONTROLEUR_MIDI_SELECTION,
                                                     getParameter(kCONTROLEUR_MIDI_SELECTION));
        mEditeurInactif->MiseAjourComposantGraphique(kAPPRENTISSAGE_MIDI, getParameter(kAPPRENTISSAGE_MIDI));
        return;
    }
    const bool suivi = index < 13 || (index >= 30 && index <= 163) || index == 248 || index == 250 ||
                       index == 254 || index == 255;
    mIndexEnCours.store(suivi ? index : -1);
    if (index == 10) mPitchBendTouche.store(1);
}

void CTeskVd::SetMatriceFloat(int index, float* points, int nombre)
{
    if (index < 75 || index > 138 || points == nullptr || mZone == nullptr) return;
    CSection section(*this);
    const int n = std::clamp(nombre, 0, FlottantProgramme::NombrePointsTrajectoire);
    const bool position = index <= 106;
    const int relatif = index - (position ? 75 : 107);
    const int voix = relatif % 16;
    const bool axeX = relatif < 16;
    int debut = 0;
    if (position)
        debut = axeX ? FlottantProgramme::TrajectoireSpaceX : FlottantProgramme::TrajectoireSpaceY;
    else
        debut = axeX ? FlottantProgramme::TrajectoireModulX : FlottantProgramme::TrajectoireModulY;
    debut += FlottantProgramme::NombrePointsTrajectoire * voix;
    float* r = ProgrammeCourantRecord()->Valeurs;
    for (int i = 0; i < n; ++i)
    {
        const float v = std::isfinite(points[i]) ? points[i] : 0.0f;
        EcrireFlottant(r[debut + i], CPlagesChunk::DansPlage(debut + i, v));
    }
    const int compte =
        (position ? FlottantProgramme::NbrPointsSpace : FlottantProgramme::NbrPointsModul) + voix;
    EcrireFlottant(r[compte], static_cast<float>(n));
}

CGestionPreset* CTeskVd::Librairie(int type)
{
    return type == kTypePreset ? mGestionPreset : (type == kTypePattern ? mGestionPattern : nullptr);
}

// --- queries, forwarded to the library of the kind; another kind answers 0 or writes nothing

int CTeskVd::RetourneUseFactory(int type, int code)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneUseFactory(code) : 0;
}

int CTeskVd::RetourneTriCourant(int type, int selecteur)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneTriCourant(selecteur) : 0;
}

int CTeskVd::RetourneUsineCourant(int type)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneUsineCourant() : 0;
}

int CTeskVd::RetournePresetCourant(int type)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetournePresetCourant() : 0;
}

int CTeskVd::RetourneNombreGroupe(int type, int selecteur, int groupe)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneNombreGroupe(selecteur, groupe) : 0;
}

int CTeskVd::RetourneNombreSousGroupe(int type, int selecteur, int groupe)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneNombreSousGroupe(selecteur, groupe) : 0;
}

int CTeskVd::RetourneNombrePreset(int type, int selecteur, int sousGroupe, int groupe)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneNombrePreset(selecteur, sousGroupe, groupe) : 0;
}

void CTeskVd::RetourneNomPreset(int type, char* cleSousGroupe, char* cleGroupe, char* nom, int sousGroupe,
                                int groupe, int position)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type))
        l->RetourneNomPreset(cleSousGroupe, cleGroupe, nom, sousGroupe, groupe, position);
}

void CTeskVd::RetourneNomGroupe(int type, char* cleSousGroupe, char* cleGroupe, int sousGroupe, int groupe)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type))
        l->RetourneNomGroupe(cleSousGroupe, cleGroupe, sousGroupe, groupe);
}

int CTeskVd::RetourneNbrListeChamp(int type, int code)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneNbrListeChamp(code) : 0;
}

void CTeskVd::RetourneNomListeChamp(int type, int code, char* texte, int i)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->RetourneNomListeChamp(code, texte, i);
}

void CTeskVd::setListeChamp(int type, int champ, int index)
{
    CSection section(*this);
    if (CGestionPreset* l = Librairie(type)) l->setListeChamp(champ, index);
    MiseAJourCacheListes();
}

int CTeskVd::RetourneIndexListeChamp(int type, int champ, const char* texte)
{
    CSection section(*this);
    CGestionPreset* l = Librairie(type);
    return l != nullptr ? l->RetourneIndexListeChamp(champ, texte, -1) : 0;
}
