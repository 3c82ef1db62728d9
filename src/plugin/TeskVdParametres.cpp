// The parameter model: where each of the 497 indices is stored (program record, zone options, plug-in
// members, editor actions), how it reads back, and which changes the host is told about.
//
// Stored values stay inside the ranges the chunk loader accepts for their fields, so that the chunk the
// instrument hands out always loads again; values that are not numbers, and indices outside the model,
// change nothing.
#include "modules/Numerique.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"

#include "state/AccesFlottant.h"
#include "state/PlagesChunk.h"
#include "state/TableMotsCles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kIndexMaxStocke = kBALANCE;

// The record float of an index stored as a plain value, or -1.
int PositionProgramme(int index)
{
    switch (index)
    {
    case kPITCH_BEND: return FlottantProgramme::PitchBend;
    case kKEYB_HOLD: return FlottantProgramme::KeybHold;
    case kBYPASS_EFFETS: return FlottantProgramme::ByPassEffets;
    default: break;
    }
    if ((index < 0 || index > kSEQ_ZOOM_OCTAVE) && index != kBALANCE) return -1;
    const stMotCle* e = CTableMotsCles::ParIndex(index);
    return e != nullptr && e->Flottant >= 0 ? e->Flottant : -1;
}

// The zone option of indices 319-335 (319 and 324 have none).
float* OptionZone(ZoneChunk_2_0& z, int index)
{
    switch (index)
    {
    case kOPTION_CHOIX_TAILLE_GUI: return &z.ChoixTailleGui;
    case kOPTION_INCR_WHEEL: return &z.IncrWheel;
    case kOPTION_EXPRESSION_AS_AFTER: return &z.ExpressionAsAfter;
    case kOPTION_GUI_FOLLOW_PRESET: return &z.GuiFollowPreset;
    case kOPTION_OUTPUTLEVEL_FOLLOW_PRESET: return &z.OutputLevelFollowPreset;
    case kOPTION_POP_UP_ACTIVE: return &z.PopUpActive;
    case kOPTION_POP_UP_SWITCH_ACTIVE: return &z.PopUpSwitchActive;
    case kOPTION_NOM_POP_UP_ACTIVE: return &z.NomPopUpActive;
    case kOPTION_FREQ_AS_BPM: return &z.FreqAsBpm;
    case kOPTION_RAFRAICHISSEMENT_VUMETRE: return &z.RafraichissementVumetre;
    case kOPTION_TRI_PRESET_SOUS_GROUPE: return &z.TriPresetSousGroupe;
    case kOPTION_TRI_PRESET_GROUPE: return &z.TriPresetGroupe;
    case kOPTION_SUSTAIN_PEDAL: return &z.SustainPedal;
    case kOPTION_TRI_PATTERN_SOUS_GROUPE: return &z.TriPatternSousGroupe;
    case kOPTION_TRI_PATTERN_GROUPE: return &z.TriPatternGroupe;
    default: return nullptr;
    }
}

// Options hold switches and small choices: the GUI size, the wheel step and the meter refresh 0..2
// (the options menu's third choice of each stores 2), the sort choices 0..30 as the loader accepts
// them, the others 0..1.
float BorneOption(int index, float v)
{
    switch (index)
    {
    case kOPTION_CHOIX_TAILLE_GUI:
    case kOPTION_INCR_WHEEL:
    case kOPTION_RAFRAICHISSEMENT_VUMETRE: return std::clamp(v, 0.0f, 2.0f);
    case kOPTION_TRI_PRESET_SOUS_GROUPE:
    case kOPTION_TRI_PRESET_GROUPE:
    case kOPTION_TRI_PATTERN_SOUS_GROUPE:
    case kOPTION_TRI_PATTERN_GROUPE: return std::clamp(v, 0.0f, 30.0f);
    default: return std::clamp(v, 0.0f, 1.0f);
    }
}

// Tag fields of the library selections 381-386 (presets) and 394-399 (patterns).
constexpr int kChampsListe[6] = {0, 1, 5, 6, 4, 2};

const char* TagInfo(const InfoPreset& info, int champ)
{
    switch (champ)
    {
    case 0: return info.Banque;
    case 1: return info.Auteur;
    case 5: return info.Genre;
    case 6: return info.Type;
    case 4: return info.Feeling;
    default: return info.Projet;
    }
}

float Lit(const float& f)
{
    return LireFlottant(f);
}
} // namespace

ParamProgramme_2_0* CTeskVd::ProgrammeCourantRecord()
{
    if (mZone == nullptr) return nullptr;
    return &mZone->Programmes[Lit(mZone->SelecteurAB) < 0.5f ? 0 : 1];
}

// The chord sequence programs the engine from the program's text, which a chunk or preset load rewrites
// under the lock: the audio thread leaves it to the timer too.
bool CTeskVd::ParametreDiffereSurFilAudio(int index) const
{
    return index == kARP_CHORD_SEQUENCE || index == kSELECTEUR_AB || index == kBOUTON_PROGRAMME_A ||
           index == kBOUTON_PROGRAMME_B || index == kOPTION_TRI_PRESET_SOUS_GROUPE ||
           index == kOPTION_TRI_PRESET_GROUPE || index == kOPTION_TRI_PATTERN_SOUS_GROUPE ||
           index == kOPTION_TRI_PATTERN_GROUPE ||
           (index >= kLISTE_PRESET_PREMIER && index <= kLISTE_PRESET_DERNIER) ||
           (index >= kLISTE_PATTERN_PREMIER && index <= kLISTE_PATTERN_DERNIER) ||
           index == kCONTROLEUR_MIDI_SELECTION;
}

void CTeskVd::DiffereParametre(int index, float valeur)
{
    // One producer (the audio thread), one consumer (the timer, under the lock).
    const unsigned ecrits = mParametresDifferesEcrits.load(std::memory_order_relaxed);
    if (ecrits - mParametresDifferesLus.load(std::memory_order_acquire) >= kNbrParametresDifferes)
    {
        mParametresDifferesPerdus.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    mParametresDifferes[ecrits % kNbrParametresDifferes] = {index, valeur};
    mParametresDifferesEcrits.store(ecrits + 1, std::memory_order_release);
}

void CTeskVd::AppliqueParametresDifferes()
{
    unsigned lus = mParametresDifferesLus.load(std::memory_order_relaxed);
    while (lus != mParametresDifferesEcrits.load(std::memory_order_acquire))
    {
        const stParametreDiffere p = mParametresDifferes[lus % kNbrParametresDifferes];
        ExecuteSetParameter(p.index, p.valeur, 1);
        // Counted read once applied: an offline block waits until every deferred change is.
        mParametresDifferesLus.store(++lus, std::memory_order_release);
    }
}

void CTeskVd::setParameter(VstInt32 index, float valeur)
{
    if (index < 0 || index >= kNbrParametres || !std::isfinite(valeur) || mZone == nullptr) return;
    if (EstFilAudio())
    {
        // MIDI and automation on the audio thread: never the lock; changes that re-point the libraries
        // or touch the MIDI map wait for the timer.
        if (ParametreDiffereSurFilAudio(index))
            DiffereParametre(index, valeur);
        else
            ExecuteSetParameter(index, valeur, 1);
        return;
    }
    CSection section(*this);
    ExecuteSetParameter(index, valeur, mOrigineAppel.load());
}

void CTeskVd::ExecuteSetParameter(int index, float valeur, int origine)
{
    mProgrammationActive.store(1);
    mNiveauSetParameter.fetch_add(1);
    Memorise(index, valeur, origine);
    if (origine == 0) ActionParticuliereGUIParametre(index, valeur);
    mValeurActive.store(valeur >= 0.5f ? 1 : 0);
    ProgLibrairieParametre(index);
    // Programming the macro knobs marks the call as a host-side one.
    const int apres = origine == 0 ? mOrigineAppel.load() : origine;
    if (apres != 0 || index < kNbrParametresHote)
    {
        mParametreModifieGlobal.store(1);
        mParametreModifie[index].store(1);
    }
    else if (mEditeurInactif != nullptr)
    {
        MajGUIParametre(index, valeur);
    }
    if (mNiveauSetParameter.fetch_sub(1) <= 1) mNiveauSetParameter.store(0);
}

void CTeskVd::MemorisationParametre(int index, float valeur)
{
    Memorise(index, valeur, EstFilAudio() ? 1 : mOrigineAppel.load());
}

void CTeskVd::Memorise(int index, float valeur, int origine)
{
    if (index < 0 || index > kIndexMaxStocke || !std::isfinite(valeur) || mZone == nullptr) return;
    // From the editor only the player's own controls and the indices from 258 up are stored.
    if (origine == 0 && ((index >= kADSR2_TIME_FACTOR && index <= kPRE_FILTER_DRIVE) ||
                         (index >= kLFO1_TRIANGLE && index <= kEQ_F2_ON)))
        return;
    ParamProgramme_2_0& p = *ProgrammeCourantRecord();
    float* r = p.Valeurs;

    if (index >= kTYPE_FILTRE_BOUTON1 && index <= kTYPE_FILTRE_BOUTON3)
    {
        if (valeur > 0.5f)
            EcrireFlottant(r[FlottantProgramme::TypeFiltreParam],
                           static_cast<float>(index - kTYPE_FILTRE_BOUTON1));
        return;
    }
    if (index >= kMICRO0_X && index <= kMODULE1_15_Y)
    {
        const float v = std::clamp(valeur, 0.0f, 1.0f);
        if (index <= kMICRO1_X)
        {
            const bool premier = v < 0.5f;
            EcrireFlottant(r[FlottantProgramme::Micro0X], premier ? v : 1.0f - v);
            EcrireFlottant(r[FlottantProgramme::Micro1X], premier ? 1.0f - v : v);
        }
        else if (index <= kSOURCE15_X)
        {
            if (Lit(r[FlottantProgramme::TypeSpaceDynamique]) > 0.0f) mPositionsInitModifiees.store(1);
            EcrireFlottant(r[FlottantProgramme::SourceX0 + index - kSOURCE0_X], v);
        }
        else if (index <= kSOURCE15_Y)
        {
            if (mModificateurFin.load() != 0)
            {
                mEditionPadPosition.store(1);
                mVoixPadPosition[index - kSOURCE0_Y].store(1);
            }
            EcrireFlottant(r[FlottantProgramme::SourceY0 + index - kSOURCE0_Y], v);
        }
        else if (index <= kMODULE1_15_X)
        {
            if (Lit(r[FlottantProgramme::TypeModulDynamique]) > 0.0f) mModulationsInitModifiees.store(1);
            EcrireFlottant(r[FlottantProgramme::ModuleX0 + index - kMODULE1_0_X], v);
        }
        else
        {
            if (mModificateurFin.load() != 0)
            {
                mEditionPadModulation.store(1);
                mVoixPadModulation[index - kMODULE1_0_Y].store(1);
            }
            EcrireFlottant(r[FlottantProgramme::ModuleY0 + index - kMODULE1_0_Y], v);
        }
        if (mBoutonEnfonce.load() != 0) mPositionEditee.store(1);
        return;
    }
    if (index >= kSEQUENCER_VOICE_SELECT1 && index <= kSEQUENCER_VOICE_SELECT8)
    {
        const float v =
            valeur < 0.25f ? 0.125f : (valeur < 0.5f ? 0.625f : (valeur < 0.75f ? 0.125f : 0.675f));
        EcrireFlottant(r[FlottantProgramme::SequencerVoiceSelect1 + index - kSEQUENCER_VOICE_SELECT1], v);
        return;
    }
    const int position = PositionProgramme(index);
    if (position >= 0)
    {
        EcrireFlottant(r[position], CPlagesChunk::DansPlage(position, valeur));
        return;
    }
    switch (index)
    {
    case kSELECTEUR_AB:
    case kBOUTON_PROGRAMME_B: SetPtrZoneChunk(valeur < 0.5f ? 0.0f : 1.0f); return;
    case kBOUTON_PROGRAMME_A: SetPtrZoneChunk(valeur < 0.5f ? 1.0f : 0.0f); return;
    case kVUE_PRESET_SAUVE: mModeVuePreset.store(0); return;
    case kVUE_PRESET_BIBLIOTHEQUE: mModeVuePreset.store(1); return;
    case kCONTROLEUR_MIDI_SELECTION:
        SetControlMidi(mIndexMidiSelection.load(), EntierBorne(valeur, -1, 127), -1);
        return;
    default: break;
    }
    if (float* option = OptionZone(*mZone, index))
    {
        const float v = BorneOption(index, valeur);
        EcrireFlottant(*option, v);
        if (index == kOPTION_EXPRESSION_AS_AFTER) mExpressionAfterTouch.store(v >= 0.5f ? 1 : 0);
        // A sort choice regroups its library at once.
        const int choix = static_cast<int>(v);
        if (index == kOPTION_TRI_PRESET_SOUS_GROUPE)
            ChangementTriGroupe(1, CGestionPreset::kNiveauSousGroupe, choix);
        if (index == kOPTION_TRI_PRESET_GROUPE) ChangementTriGroupe(1, CGestionPreset::kNiveauGroupe, choix);
        if (index == kOPTION_TRI_PATTERN_SOUS_GROUPE)
            ChangementTriGroupe(24, CGestionPreset::kNiveauSousGroupe, choix);
        if (index == kOPTION_TRI_PATTERN_GROUPE)
            ChangementTriGroupe(24, CGestionPreset::kNiveauGroupe, choix);
        return;
    }
    if (index >= kLISTE_PRESET_PREMIER && index <= kLISTE_PRESET_DERNIER)
        setListeChamp(1, kChampsListe[index - kLISTE_PRESET_PREMIER], EntierBorne(valeur, -1, 1 << 20));
    else if (index >= kLISTE_PATTERN_PREMIER && index <= kLISTE_PATTERN_DERNIER)
        setListeChamp(24, kChampsListe[index - kLISTE_PATTERN_PREMIER], EntierBorne(valeur, -1, 1 << 20));
}

float CTeskVd::getParameter(VstInt32 index)
{
    if (index < 0 || index > kIndexMaxStocke || mZone == nullptr) return 0.0f;
    ParamProgramme_2_0& p = *ProgrammeCourantRecord();
    const float* r = p.Valeurs;
    if (index >= kTYPE_FILTRE_BOUTON1 && index <= kTYPE_FILTRE_BOUTON3)
    {
        if (mOrigineAppel.load() != 0) return 0.0f;
        return Lit(r[FlottantProgramme::TypeFiltreParam]) == static_cast<float>(index - kTYPE_FILTRE_BOUTON1)
                   ? 1.0f
                   : 0.0f;
    }
    if (index >= kSOURCE0_X && index <= kMODULE1_15_Y)
    {
        const bool position = index <= kSOURCE15_Y;
        const int voix = (index - (position ? kSOURCE0_X : kMODULE1_0_X)) % 16;
        const bool axeX = index - (position ? kSOURCE0_X : kMODULE1_0_X) < 16;
        const float derive =
            Lit(r[position ? FlottantProgramme::TypeSpaceDynamique : FlottantProgramme::TypeModulDynamique]);
        const int tenue = position ? mVoixPadPosition[voix].load() : mVoixPadModulation[voix].load();
        if (derive > 0.0f && tenue == 0 && mPositionEditee.load() == 0)
        {
            if (position) return axeX ? mAlgo.GetMemoSourceX(voix) : mAlgo.GetMemoSourceY(voix);
            return axeX ? mAlgo.GetMemoModulX(voix) : mAlgo.GetMemoModulY(voix);
        }
        return Lit(r[PositionProgramme(index)]);
    }
    if (index >= kSEQUENCER_VOICE_SELECT1 && index <= kSEQUENCER_VOICE_SELECT8)
    {
        const bool enregistree = mAlgo.IsSeqRecorded(index - kSEQUENCER_VOICE_SELECT1) != 0;
        const bool libre =
            Lit(r[FlottantProgramme::SequencerVoiceSelect1 + index - kSEQUENCER_VOICE_SELECT1]) < 0.25f;
        if (!enregistree) return libre ? 0.125f : 0.375f;
        return libre ? 0.675f : 0.825f;
    }
    const int position = PositionProgramme(index);
    if (position >= 0) return Lit(r[position]);
    switch (index)
    {
    case kSELECTEUR_AB: return Lit(mZone->SelecteurAB);
    case kOPTION_TRI_PATTERN_GROUPE: return 6.0f;
    case kVUE_PRESET_SAUVE: return mModeVuePreset.load() == 0 ? 1.0f : 0.0f;
    case kVUE_PRESET_BIBLIOTHEQUE: return mModeVuePreset.load() != 0 ? 1.0f : 0.0f;
    case kBOUTON_PROGRAMME_A: return Lit(mZone->SelecteurAB) > 0.5f ? 0.0f : 1.0f;
    case kBOUTON_PROGRAMME_B: return Lit(mZone->SelecteurAB) > 0.5f ? 1.0f : 0.0f;
    case kCONTROLEUR_MIDI_SELECTION:
        return static_cast<float>(GetControlMidi(mIndexMidiSelection.load(), -1));
    default: break;
    }
    if (index >= kOPTION_CHOIX_TAILLE_GUI && index <= kOPTION_TRI_PATTERN_SOUS_GROUPE &&
        index != kOPTION_SANS_ZONE)
        return Lit(*OptionZone(*mZone, index));
    // The audio thread never reads the libraries: it gets the positions cached under the lock.
    if (index >= kLISTE_PRESET_PREMIER && index <= kLISTE_PRESET_DERNIER)
        return EstFilAudio()
                   ? mCacheListes[index - kLISTE_PRESET_PREMIER].load(std::memory_order_relaxed)
                   : static_cast<float>(RetourneIndexListeChamp(
                         1, kChampsListe[index - kLISTE_PRESET_PREMIER],
                         TagInfo(p.InfoPresetCourant, kChampsListe[index - kLISTE_PRESET_PREMIER])));
    if (index >= kLISTE_PATTERN_PREMIER && index <= kLISTE_PATTERN_DERNIER)
        return EstFilAudio()
                   ? mCacheListes[6 + index - kLISTE_PATTERN_PREMIER].load(std::memory_order_relaxed)
                   : static_cast<float>(RetourneIndexListeChamp(
                         24, kChampsListe[index - kLISTE_PATTERN_PREMIER],
                         TagInfo(p.InfoPatternCourant, kChampsListe[index - kLISTE_PATTERN_PREMIER])));
    return 0.0f;
}

void CTeskVd::setParameterAutomated(VstInt32 index, float valeur)
{
    if (EstFilAudio())
    {
        setParameter(index, valeur);
        return;
    }
    CSection section(*this);
    mOrigineAppel.store(0);
    setParameter(index, valeur);
    // Only the host-visible parameters are reported to the host (after the lock is released).
    if (index >= kKNOB_PLAYER1 && index < kNbrParametresHote && std::isfinite(valeur))
        RappelHoteDiffere(audioMasterAutomate, index, std::clamp(valeur, 0.0f, 1.0f));
    mOrigineAppel.store(1);
}

void CTeskVd::setParameterAutomatedTexte(int, char*)
{
    // The editor's number fields send text; the value is not used by this instrument.
    CSection section(*this);
    mOrigineAppel.store(0);
    mOrigineAppel.store(1);
}

int CTeskVd::GetTypeComposantGraphique(int index)
{
    if (index != kSAUVE_PRESET || mZone == nullptr) return 0;
    return ProgrammeCourantRecord()->InfoPresetCourant.Usine == 1 ? 1 : 0;
}

void CTeskVd::ProgrammationOptions(int index)
{
    if (mZone == nullptr) return;
    auto actif = [](const float& option) { return Lit(option) >= 0.5f ? 1 : 0; };
    switch (index)
    {
    case kOPTION_CHOIX_TAILLE_GUI:
    {
        const float taille = Lit(mZone->ChoixTailleGui);
        mTailleGui = taille == 0.0f ? 0 : (taille == 2.0f ? 2 : 1);
        break;
    }
    case kOPTION_GUI_FOLLOW_PRESET: mGuiSuitPreset = actif(mZone->GuiFollowPreset); break;
    case kOPTION_OUTPUTLEVEL_FOLLOW_PRESET: mNiveauSuitPreset = actif(mZone->OutputLevelFollowPreset); break;
    case kOPTION_POP_UP_ACTIVE: mPopUpActif = actif(mZone->PopUpActive); break;
    case kOPTION_POP_UP_SWITCH_ACTIVE: mPopUpSwitchActif = actif(mZone->PopUpSwitchActive); break;
    case kOPTION_NOM_POP_UP_ACTIVE: mNomPopUpActif = actif(mZone->NomPopUpActive); break;
    case kOPTION_FREQ_AS_BPM: mFreqEnBpm = actif(mZone->FreqAsBpm); break;
    default: break;
    }
}
