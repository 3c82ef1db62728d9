// The actions of the editor-only parameters: indices the editor uses as tags of buttons, menus and
// number fields that act on the plug-in's state rather than on the sound. Two entries:
// - before programming (an editor call to setParameter, after the value is stored): the play-mode mark,
//   the A/B memories, the options file, saving, previous and next preset, the clock count digits and
//   the sequencer zoom;
// - inside the per-parameter push, whenever it receives the index: the sequencer cancel buttons, the MIDI
//   panel's controller field, learn switch and clear buttons, the edited sequencer track, the pattern
//   rotation and the pad arrangements.
//
// Values are those the editor sends: kick buttons send 0.75 when pressed and 0.25 when released.
#include "editor/TeskVdEdit.h"
#include "modules/Numerique.h"
#include "plugin/ConvertisseursParametres.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"
#include "state/AccesFlottant.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>

namespace
{
using CC = CConvertisseursParametres;
namespace FP = FlottantProgramme;

constexpr float kSeuil = 0.5f;
constexpr int kNbrPlans = 3;
constexpr int kNbrPistes = FP::NombrePistes;
constexpr int kNbrPas = FP::NombrePas;
constexpr int kNbrVoix = FP::NombreVoix;
constexpr int kPlans[kNbrPlans] = {FP::PlanSequenceur0, FP::PlanSequenceur1, FP::PlanSequenceur2};

// Editor-only indices.

// The clock count stays within these; the digits step it by 1, 10 and 100.
constexpr int kClockMin = 2;
constexpr int kClockMax = 128;
// Learn switch: off below, on above; between, nothing.
constexpr float kApprentissageArret = 0.4f;
constexpr float kApprentissageMarche = 0.6f;

// The three zoom states (octaves shown: 1, 2, 4) and the type of the offset control for each.
constexpr float kZoom1 = 1.0f / 6.0f;
constexpr float kZoom2 = 0.5f;
constexpr float kZoom4 = 5.0f / 6.0f;
constexpr int kTypeOffset1 = 1;
constexpr int kTypeOffset2 = 2;
constexpr int kTypeOffset4 = 0;

// Pad arrangements: the menu's choices, the scatter widths and the generator's bounds.
enum eArrangement
{
    kCentre = 1,
    kCercle = 2,
    kRangee = 3,
    kColonne = 4, // the modulation pad's only
};
constexpr double kLargeDispersion = 0.85;
constexpr double kEtroiteDispersion = 0.2;
constexpr double kEtatSeuil = 0.1;

float* Plan(ParamProgramme_2_0& p, int plan, int piste)
{
    return &p.Valeurs[kPlans[plan] + piste * kNbrPas];
}

// Row and column positions of voice i of n; one voice sits at the centre.
float Rangee(int i, int n)
{
    if (n <= 1) return 0.5f;
    return 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(n - 1);
}
} // namespace

void CTeskVd::ActionParticuliereGUIParametre(int index, float valeur)
{
    if (index < kMODE_JEUX || index > kPLUS_OCTAVES) return;
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr) return;
    TeskVdEdit* e = mEditeurInactif;
    const bool presse = valeur > kSeuil;
    const bool option = index >= kOPTION_PREMIERE && index <= kOPTION_RAFRAICHISSEMENT_VUMETRE;
    if (option || index == kOPTION_SUSTAIN_PEDAL)
    {
        // Every option change made in the editor rewrites the options file.
        EcritureOptions();
        return;
    }
    switch (index)
    {
    case kMODE_JEUX:
        p->PresetEdite = 1;
        mRafraichirEditeur.store(1);
        break;
    case kSELECTEUR_AB:
    case kBOUTON_PROGRAMME_A:
    case kBOUTON_PROGRAMME_B:
        // The newly current memory's sequencer planes go to the engine; the timer then reprograms the
        // rest from that memory after the program-change fade.
        for (int piste = 0; piste < kNbrPistes; ++piste)
            for (int plan = 0; plan < kNbrPlans; ++plan)
                mAlgo.SetSeqData(plan, piste, Plan(*p, plan, piste));
        curProgram = 1;
        mOrigineAppel.store(1);
        mReprogrammationDemandee.store(1);
        setProgram(0);
        break;
    case kCOPIE_PROGRAMME:
        if (!presse || mZone == nullptr) break;
        std::memcpy(&mZone->Programmes[p == &mZone->Programmes[0] ? 1 : 0], p, sizeof(ParamProgramme_2_0));
        break;
    case kSAUVE_PRESET:
    case kSAUVE_PATTERN:
    {
        const int type = index == kSAUVE_PRESET ? kTypePreset : kTypePattern;
        if (!presse && RetourneUsineCourant(type) == 0) EcriturePreset(0, type);
        break;
    }
    case kINFORMATION_PRESET:
        if (!presse && mGestionPreset != nullptr)
        {
            char nom[CGestionPreset::kTailleTexte] = {};
            mGestionPreset->RetourneNomPresetCourant(nom);
            mGestionPreset->NouveauPreset(0);
            mGestionPreset->ChangeNomPreset(nom);
        }
        break;
    case kPRESET_PRECEDENT:
    case kPRESET_SUIVANT:
    {
        if (!presse || mGestionPreset == nullptr) break;
        const int m = mGestionPreset->RetourneNombrePresetCourant();
        const int n = mGestionPreset->RetournePresetCourant();
        // An empty sub-group has nothing to load; a position outside it wraps to its ends.
        if (m <= 0) break;
        int cible = 0;
        if (index == kPRESET_PRECEDENT)
            cible = n <= 0 || n > m ? m - 1 : n - 1;
        else
            cible = n < 0 || n + 1 >= m ? 0 : n + 1;
        ChangeGroupePreset(mGestionPreset->RetourneGroupeCourant(CGestionPreset::kNiveauSousGroupe),
                           mGestionPreset->RetourneGroupeCourant(CGestionPreset::kNiveauGroupe), cible);
        break;
    }
    case kUNITES_CLOCK:
    case kDIZAINES_CLOCK:
    case kCENTAINES_CLOCK:
    {
        const int pas = index == kUNITES_CLOCK ? 1 : (index == kDIZAINES_CLOCK ? 10 : 100);
        float& champ = p->Valeurs[FlottantMotCle::SEQ_NRB_CLOCK];
        float v = LireFlottant(champ);
        int k = static_cast<int>(CC::ParamVersNbrClock(&v));
        EcrireFlottant(champ, v);
        k = mModificateurFin.load() != 0 ? std::max(k - pas, kClockMin) : std::min(k + pas, kClockMax);
        const float nouveau = CC::NbrClockVersParam(static_cast<float>(k));
        EcrireFlottant(champ, nouveau);
        setParameter(kSEQ_NRB_CLOCK, nouveau);
        break;
    }
    case kMOINS_OCTAVES:
    case kPLUS_OCTAVES:
    {
        if (!presse) break;
        float& champ = p->Valeurs[FlottantMotCle::SEQ_ZOOM_OCTAVE];
        const float z = LireFlottant(champ);
        float nouveau = kZoom4;
        int type = kTypeOffset4;
        if (index == kMOINS_OCTAVES)
        {
            nouveau = z < 2.0f / 3.0f ? kZoom1 : kZoom2;
            type = z < 2.0f / 3.0f ? kTypeOffset1 : kTypeOffset2;
        }
        else if (z < 1.0f / 3.0f)
        {
            nouveau = kZoom2;
            type = kTypeOffset2;
        }
        // Written as it stands: no setParameter, no dirty mark.
        EcrireFlottant(champ, nouveau);
        if (e != nullptr) e->ChangementTypeComposant(kSEQ_ZOOM_OCTAVE_OFFSET, type);
        break;
    }
    default: break;
    }
}

bool CTeskVd::ActionGUIParametre(int index, float valeur, TeskVdEdit* e)
{
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr) return false;
    const bool presse = valeur > kSeuil;
    auto panneauMidi = [&]
    {
        e->MiseAjourComposantGraphique(kMENU_MIDI, static_cast<float>(mIndexMidiSelection.load()));
        e->MiseAjourComposantGraphique(kCONTROLEUR_MIDI_SELECTION, getParameter(kCONTROLEUR_MIDI_SELECTION));
        e->MiseAjourComposantGraphique(kTEXTE_PARAMETRE_MIDI_SELECTION, 0.0f);
    };
    switch (index)
    {
    case kSEQ_ANNULE1:
    case kSEQ_ANNULE2:
        e->MiseAjourComposantGraphique(index, 0.0f);
        setParameter(kSEQUENCEUR, 0.0f);
        return true;
    case kCONTROLEUR_MIDI_SELECTION:
        SetControlMidi(mIndexMidiSelection.load(), static_cast<int>(std::trunc(valeur)), -1);
        e->MiseAjourComposantGraphique(index, valeur);
        return true;
    case kAPPRENTISSAGE_MIDI:
        if (valeur < kApprentissageArret)
            ArretApprentissageControlMIDI();
        else if (valeur > kApprentissageMarche)
            ApprentissageControlMIDI(mIndexMidiSelection.load(), -1);
        e->MiseAjourComposantGraphique(index, valeur);
        return true;
    case kEFFACE_CONTROLEUR:
        if (!presse) return true;
        if (const int cc = static_cast<int>(std::trunc(getParameter(kCONTROLEUR_MIDI_SELECTION))); cc >= 0)
            LiberationControlMidi(cc, -1);
        panneauMidi();
        return true;
    case kEFFACE_CONTROLEURS:
        if (!presse) return true;
        DeAllocationControlMIDI();
        panneauMidi();
        return true;
    case kCOURBE_PISTES:
    case kCOURBE_ZOOM: RelitPisteEditee(index == kCOURBE_PISTES, *p, e); return true;
    case kDECALE_ARRIERE:
    case kDECALE_AVANT:
        if (!presse) return true;
        mAlgo.DecalSeq(index == kDECALE_AVANT ? 1 : 0);
        for (int piste = 0; piste < kNbrPistes; ++piste)
            for (int plan = 0; plan < kNbrPlans; ++plan)
                mAlgo.GetSeqData(plan, piste, Plan(*p, plan, piste));
        setParameter(kSEQ_CHECK1, getParameter(kSEQ_CHECK1));
        return true;
    case kARRANGEMENT_SPACE:
    case kARRANGEMENT_MODULE: ArrangementPad(index == kARRANGEMENT_SPACE ? 0 : 1, valeur, *p, e); return true;
    default: break;
    }
    if (index < kPISTE_EDITEE_PREMIERE || index > kPISTE_EDITEE_DERNIERE) return false;
    // One track at most is edited: choosing it again leaves none.
    const int k = index - kPISTE_EDITEE_PREMIERE + 1;
    mPisteSeqEditee = mPisteSeqEditee == k ? 0 : k;
    e->MiseAjourComposantGraphique(index, mPisteSeqEditee == k ? 1.0f : 0.0f);
    e->SelectEditSequencer(mPisteSeqEditee - 1);
    for (int i = kPISTE_EDITEE_PREMIERE; i <= kPISTE_EDITEE_DERNIERE; ++i)
        if (i != index) e->MiseAjourComposantGraphique(i, 0.0f);
    return true;
}

void CTeskVd::RelitPisteEditee(bool lesDeux, ParamProgramme_2_0& p, TeskVdEdit* e)
{
    if (mPisteSeqEditee > 0)
    {
        const int t = mPisteSeqEditee - 1;
        const int n = mAlgo.GetSeqCompteur(1);
        const bool velocite = LireFlottant(p.Valeurs[FlottantMotCle::SEQ_CHECK_VELO]) >= kSeuil;
        // The editor's curves (what the user drew) come back into the program and the engine.
        auto relit = [&](int vue, int plan)
        {
            e->LectureCourbeSequencer(vue, 2 * t + plan, Plan(p, plan, t), n);
            mAlgo.SetSeqData(plan, t, Plan(p, plan, t));
        };
        if (lesDeux)
        {
            relit(0, 0);
            relit(0, 1);
        }
        else
            relit(1, velocite ? 1 : 0);
        e->LectureTriggSequencer(lesDeux ? 0 : 1, t, Plan(p, 2, t), n);
        mAlgo.SetSeqData(2, t, Plan(p, 2, t));
        const int plan = velocite ? 1 : 0;
        e->MiseAJourCourbeSequencer(2 * t + plan, Plan(p, plan, t), n);
        e->MiseAJourTriggSequencer(t, Plan(p, 2, t), n);
    }
    e->MiseAjourComposantGraphique(kCOURBE_PISTES, 0.0f);
    e->MiseAjourComposantGraphique(kCOURBE_ZOOM, 0.0f);
}

double CTeskVd::PasArrangement(int pas)
{
    for (int i = 0; i < pas; ++i)
    {
        mEtatArrangement = 4.0 * kFacteurArrangement * mEtatArrangement * (1.0 - mEtatArrangement);
        mEtatArrangement = std::clamp(mEtatArrangement, kLogistiqueMin, kLogistiqueMax);
    }
    return mEtatArrangement;
}

void CTeskVd::ArrangementPad(int pad, float valeur, ParamProgramme_2_0& p, TeskVdEdit* e)
{
    const bool space = pad == 0;
    float* xs = &p.Valeurs[space ? FP::SourceX0 : FP::ModuleX0];
    float* ys = &p.Valeurs[space ? FP::SourceY0 : FP::ModuleY0];
    // The voices in use, as the engine publishes them for the editor (taken by a keyboard or recorded), read
    // once: the layout is that of the polyphony's voices, widened to the last voice in use, since a recorded
    // track keeps its voice above a smaller polyphony; so every position stays on the pad.
    bool utilisee[kNbrVoix];
    int n = static_cast<int>(std::trunc(LireFlottant(p.Valeurs[FlottantMotCle::NBR_VOICE_POLYPHONY]))) + 1;
    for (int i = 0; i < kNbrVoix; ++i)
    {
        utilisee[i] = mAlgo.IsVoixAffectee(i) != 0;
        if (utilisee[i]) n = std::max(n, i + 1);
    }
    // The choices past the centre, the circle and the row differ between the pads; the space pad has no
    // column. A value that is none of the menu's entries arranges nothing.
    const int large = space ? 4 : 5;
    const int etroite = space ? 5 : 6;
    const int choix = valeur >= 1.0f && valeur <= static_cast<float>(etroite) && valeur == std::trunc(valeur)
                          ? static_cast<int>(valeur)
                          : 0;
    const bool colonne = !space && choix == kColonne;
    auto disperse = [&](double k, int seuilX, int seuilY, int pasX, int pasY)
    {
        const double r = mEtatArrangement;
        const double x =
            0.5 + k * (PasArrangement(r > kEtatSeuil ? static_cast<int>(seuilX * r) : pasX) - 0.5);
        const double s = mEtatArrangement;
        const double y =
            0.5 + k * (PasArrangement(s > kEtatSeuil ? static_cast<int>(seuilY * s) : pasY) - 0.5);
        return std::pair{static_cast<float>(x), static_cast<float>(y)};
    };
    for (int i = 0; i < kNbrVoix; ++i)
    {
        if (!utilisee[i]) continue;
        float x = LireFlottant(xs[i]);
        float y = LireFlottant(ys[i]);
        if (choix == kCentre)
            x = y = 0.5f;
        else if (choix == kCercle)
        {
            const double a = (space ? 1.0 : 2.0) * (n - i) * std::numbers::pi / (n + 1);
            x = static_cast<float>(0.5 + 0.5 * std::cos(a));
            y = static_cast<float>(space ? 0.5 * std::sin(a) : 0.5 + 0.4 * std::sin(a));
        }
        else if (choix == kRangee)
        {
            x = Rangee(i, n);
            y = 0.5f;
        }
        else if (colonne)
        {
            x = 0.5f;
            y = Rangee(i, n);
        }
        else if (choix == large || choix == etroite)
            std::tie(x, y) = disperse(choix == large ? kLargeDispersion : kEtroiteDispersion, 30, 20, 10, 20);
        else
            continue;
        EcrireFlottant(xs[i], x);
        EcrireFlottant(ys[i], y);
    }
    if (valeur > 0.0f)
    {
        for (int i = 0; i < kNbrVoix; ++i)
            if (space)
                mAlgo.SetSourceStereoSim(LireFlottant(xs[i]), LireFlottant(ys[i]), i);
            else
                mAlgo.SetStick(i, LireFlottant(xs[i]), LireFlottant(ys[i]));
        e->MiseAjourComposantGraphique(space ? kPAD_SPACE : kPAD_MODULE, 0.0f);
        const int dynamique = space ? FP::TypeSpaceDynamique : FP::TypeModulDynamique;
        if (LireFlottant(p.Valeurs[dynamique]) > 0.0f)
            (space ? mPositionsInitModifiees : mModulationsInitModifiees).store(1);
    }
    // The menu always returns to its first entry.
    e->MiseAjourComposantGraphique(space ? kARRANGEMENT_SPACE : kARRANGEMENT_MODULE, 0.0f);
}
