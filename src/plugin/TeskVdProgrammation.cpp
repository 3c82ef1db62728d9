// Engine programming from the parameters: each index belongs to a family whose stored values are read
// from the current program, converted to the engine's units and sent through the engine setters. A
// family is programmed as a whole, so the order in which its members were stored never matters.
#include "plugin/ConvertisseursParametres.h"
#include "plugin/TeskVd.h"

#include "state/AccesFlottant.h"
#include "state/IndexParametres.h"
#include "state/ParamProgramme.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using CC = CConvertisseursParametres;

// Parameter driven by each macro-knob menu choice (0 "none" .. 22 "Glide"; entry 23 belongs to no choice).
constexpr int kTableIndexPlayer[24] = {
    -1,
    kADSR1_ATTAQUE,
    kADSR1_DECAY,
    kADSR1_SUSTAIN,
    kADSR1_RELEASE,
    kADSR2_ATTAQUE,
    kADSR2_DECAY,
    kADSR2_SUSTAIN,
    kADSR2_RELEASE,
    kFREQUENCE_FILTRE,
    kRESONNANCE_FILTRE,
    kKEYB_AMOUNT_FILTRE,
    kADSR2_AMOUNT_FILTRE,
    kOVERDRIVE_FILTRE,
    kCOARSE_TUNE_OSCILLATEUR1,
    kWAVE_OSCILLATEUR1,
    kCOARSE_TUNE_OSCILLATEUR2,
    kWAVE_OSCILLATEUR2,
    kLEVEL_OSCILLATEUR2,
    kDELAY_DRYWET,
    kCHORUS_DRYWET,
    kPHASER_DRYWET,
    kGLIDE,
    kKNOB_PLAYER1,
};
constexpr int kChoixMacroMax = 22;
constexpr int kPointsTrajectoire = FlottantProgramme::NombrePointsTrajectoire;
constexpr int kTaillePlan = FlottantProgramme::PlanSequenceur1 - FlottantProgramme::PlanSequenceur0;

int Trois(float v)
{
    const double d = v;
    return d < 1.0 / 3.0 ? 0 : (d < 2.0 / 3.0 ? 1 : 2);
}

// Level of a two-switch pair (weights 0.33 and 0.66); -1 when either switch sits exactly at 0.5.
float NiveauDeuxSwitch(float bas, float haut)
{
    if (bas == 0.5f || haut == 0.5f) return -1.0f;
    if (bas < 0.5f && haut < 0.5f) return 0.0f;
    if (haut < 0.5f && bas > 0.5f) return 0.33f;
    if (haut > 0.5f && bas < 0.5f) return 0.66f;
    return 1.0f;
}

// A menu choice as the knob tables read it: its truncation, or 0 ("none") outside the menu.
int ChoixMacro(float v)
{
    if (!std::isfinite(v)) return 0;
    const int n = static_cast<int>(v);
    return n >= 0 && n <= kChoixMacroMax ? n : 0;
}
} // namespace

// What one programming call shares with the family functions it calls: the value readers, the text
// buffer the converters write, and the call's origin and tempo read once at its start. Converters that
// may snap their argument get a copy (champ): programming writes the record only where stated (macro
// knobs, sequencer copy-back).
struct stContexteProgrammation
{
    CTeskVd& Plugin;
    char texte[CConvertisseursParametres::TailleTexte];
    int origine;
    float tempo;
    float copie = 0.0f;

    float v(int i) { return Plugin.ValeurProgramme(i); }
    int on(int i) { return Plugin.ValeurProgramme(i) >= 0.5f ? 1 : 0; }
    float* champ(int i)
    {
        copie = Plugin.ValeurProgramme(i);
        return &copie;
    }
};

float CTeskVd::ValeurProgramme(int index)
{
    return getParameter(index);
}

float CTeskVd::FlottantRecord(int position)
{
    const float* r = ProgrammeCourant();
    return r != nullptr && position >= 0 && position < FlottantProgramme::NombreFlottants
               ? LireFlottant(r[position])
               : 0.0f;
}

void CTeskVd::ProgrammationMacro(int k)
{
    mOrigineAppel.store(1);
    const float menu = ValeurProgramme(kMEMU_PLAYER1 + k);
    const int n = ChoixMacro(menu);
    // A project load (host thread) and an automated knob (audio thread) both program the knobs.
    const float memoire = LireFlottant(mMenuMacro[k]);
    if (menu == memoire)
    {
        if (n >= 1) setParameter(kTableIndexPlayer[n], ValeurProgramme(k));
        return;
    }
    const int ancien = ChoixMacro(memoire);
    if (ancien > 0) setParameter(kTableIndexPlayer[ancien], LireFlottant(mValeurCibleMacro[k]));
    EcrireFlottant(mMenuMacro[k], menu);
    EcrireFlottant(mValeurCibleMacro[k], n >= 1 ? getParameter(kTableIndexPlayer[n]) : 0.0f);
    if (n >= 1)
        if (float* r = ProgrammeCourant())
            EcrireFlottant(r[FlottantProgramme::KnobPlayer1 + k], getParameter(kTableIndexPlayer[n]));
}

void CTeskVd::ProgrammationFacteurTemps(int index)
{
    const float v = ValeurProgramme(index);
    const float f = v < 0.25f ? 1.0f : (v < 0.5f ? 2.0f : (v < 0.75f ? 3.0f : 4.0f));
    std::atomic<float>& membre = index == kADSR2_TIME_FACTOR ? mFacteurTempsAdsr2 : mFacteurTempsAdsr1;
    if (f == membre) return;
    membre = f;
    const int premier = index == kADSR2_TIME_FACTOR ? kADSR2_ATTAQUE : kADSR1_ATTAQUE;
    for (int i : {premier, premier + 1, premier + 3})
        setParameter(i, getParameter(i));
}

void CTeskVd::ProgrammationVoixEtModeJeux()
{
    // The plug-in bounds the polyphony; the engine ignores counts outside 1..16.
    const int polyphonie = std::clamp(static_cast<int>(ValeurProgramme(kNBR_VOICE_POLYPHONY)) + 1, 1, 16);
    const float unisson = ValeurProgramme(kNBR_UNISSON);
    int u = 6;
    for (int k = 0; k < 5; ++k)
        if (unisson == static_cast<float>(k)) u = k + 1;
    const float mode = ValeurProgramme(kMODE_JEUX);
    static constexpr int kModes[5] = {0, 2, 4, 5, 6};
    int m = 0;
    int voix = 1;
    for (int k = 0; k < 5; ++k)
        if (mode == static_cast<float>(k))
        {
            m = kModes[k];
            voix = u;
        }
    // Polyphony, play mode and every voice's activation reach the engine as one change.
    mAlgo.ProgrammationVoix(polyphonie, m, -1, voix);
    ProgLibrairieParametre(kVITESSE_SON);
    ProgLibrairieParametre(kMODULE1_0_X);
}

void CTeskVd::ProgrammationHorloge(stContexteProgrammation& c)
{
    mAlgo.SetArpeggiatorAutonome(1 - c.on(kCLOCK_RATE_SYNC));
    float r = ParamVersClkRate(c.champ(kCLOCK_RATE), c.origine, c.texte);
    double d = CC::ParamToDecompositionTempoClk(c.texte, c.v(kCLOCK_RATE));
    mAlgo.SetArpeggiatorRate(r, d, c.tempo, c.on(kCLOCK_RATE_SYNC), c.v(kARP_SWING), c.v(kARP_GATE));
    r = ParamVersClkRate(c.champ(kCLOCK_RATE), c.origine, c.texte);
    d = CC::ParamToDecompositionTempoClk(c.texte, c.v(kCLOCK_RATE));
    const int n = static_cast<int>(CC::ParamVersNbrClock(c.champ(kSEQ_NRB_CLOCK)));
    mAlgo.SetSeqClock(r, n, c.on(kSEQUENCER_STEP), c.on(kCLOCK_RATE_SYNC), d, c.tempo);
}

void CTeskVd::ProgrammationArpege(stContexteProgrammation& c)
{
    const int haut = c.on(kARP_UP), bas = c.on(kARP_DOWN);
    const int direction = haut && !bas ? 0 : (!haut && bas ? 1 : (haut && bas ? 2 : 3));
    const int octaves = c.v(kARP_OCTAVE) < 0.5f ? 1 : static_cast<int>(c.v(kARP_NB_OCTAVES)) + 2;
    const float t = c.v(kARP_TYPE_JEUX);
    const int type = t == 0.0f ? 5 : (t == 1.0f ? 4 : 6);
    const float s = c.v(kARP_NBR_STEP);
    const int pas = s == 0.0f ? 0 : static_cast<int>(s) + 1;
    mAlgo.SetArpeggiator(c.on(kARP_ON), c.on(kARP_POLY), direction, octaves, 0, type);
    mAlgo.SetArpeggiatorNbrStep(pas);
}

void CTeskVd::ProgrammationDelai(stContexteProgrammation& c)
{
    const float g = CC::ParamVersTempsGlide(c.v(kDELAY_TIME_LEFT));
    const float d = CC::ParamVersTempsGlide(c.v(kDELAY_TIME_RIGHT));
    if (c.v(kDELAY_SYNCHRO) < 0.5f)
        mAlgo.SetTempsDelai(g, d, CC::ParamToDecompositionTempoDelay(c.texte, c.v(kDELAY_TIME_LEFT)),
                            CC::ParamToDecompositionTempoDelay(c.texte, c.v(kDELAY_TIME_RIGHT)), c.tempo, 0);
    else
        mAlgo.SetTempsDelai(g, d, -CC::ParamToDecompositionTempoDelay(c.texte, 1.0f - c.v(kDELAY_TIME_LEFT)),
                            -CC::ParamToDecompositionTempoDelay(c.texte, 1.0f - c.v(kDELAY_TIME_RIGHT)),
                            c.tempo, 1);
    mAlgo.SetLevelDelai(c.v(kDELAY_FEEDBACK_LEFT), c.v(kDELAY_FEEDBACK_RIGHT));
    mAlgo.SetDryWetDelai(c.v(kDELAY_DRYWET), c.on(kDELAY_ON));
}

void CTeskVd::ProgrammationFiltreDynamique(stContexteProgrammation& c)
{
    const float t = c.v(kTYPE_FILTRE_PARAM);
    const int type = t == 0.0f ? 8 : (t == 1.0f ? 11 : (t == 2.0f ? 10 : 8));
    mAlgo.SetFiltreDynamique(0, type, CC::ParamVersFreqFiltreDynamique(c.v(kFREQUENCE_FILTRE)),
                             CC::ParamVersResFiltreDynamique(c.v(kRESONNANCE_FILTRE), 1.0f),
                             c.v(kADSR2_AMOUNT_FILTRE), c.v(kKEYB_AMOUNT_FILTRE), c.v(kOVERDRIVE_FILTRE),
                             c.on(kPRE_FILTER_DRIVE));
}

void CTeskVd::ProgrammationEnveloppe2(stContexteProgrammation& c)
{
    mAlgo.SetEnveloppeType(1, 1, 0, c.on(kADSR2_LOOP));
    mAlgo.SetEnveloppeAttaque(1, CC::ParamVersTempsAttack(c.v(kADSR2_ATTAQUE), mFacteurTempsAdsr2));
    mAlgo.SetEnveloppeDecay(1, CC::ParamVersTempsAttack(c.v(kADSR2_DECAY), mFacteurTempsAdsr2));
    mAlgo.SetEnveloppeSustain(1, c.v(kADSR2_SUSTAIN));
    mAlgo.SetEnveloppeRelease(1, CC::ParamVersTempsRelease(c.v(kADSR2_RELEASE), mFacteurTempsAdsr2));
    mAlgo.SetEnveloppeKeyTrack(c.on(kADSR2_KEY_TRACK), 1);
}

void CTeskVd::ProgrammationEnveloppe1(stContexteProgrammation& c)
{
    mAlgo.SetEnveloppeType(0, 1, 0, 0);
    mAlgo.SetEnveloppeAttaque(0, CC::ParamVersTempsAttack(c.v(kADSR1_ATTAQUE), mFacteurTempsAdsr1));
    mAlgo.SetEnveloppeDecay(0, CC::ParamVersTempsAttack(c.v(kADSR1_DECAY), mFacteurTempsAdsr1));
    mAlgo.SetEnveloppeSustain(0, c.v(kADSR1_SUSTAIN));
    mAlgo.SetEnveloppeRelease(0, CC::ParamVersTempsRelease(c.v(kADSR1_RELEASE), mFacteurTempsAdsr1));
    mAlgo.SetEnveloppeKeyTrack(c.on(kADSR_KEY_TRACK), 0);
}

void CTeskVd::ProgrammationCoarseTune(stContexteProgrammation& c, int index)
{
    const int o = index == kCOARSE_TUNE_OSCILLATEUR1 ? 0 : 1;
    const int r = FlottantRecord(o == 0 ? FlottantProgramme::RangeOscillateur1
                                        : FlottantProgramme::RangeOscillateur2) < 0.16666667f
                      ? 1
                      : 0;
    mAlgo.SetOscillateurCoarseTune(o, ParamVersTuneOsc(0, c.champ(index), c.texte, c.origine, r, 1));
}

void CTeskVd::ProgrammationLfo(stContexteProgrammation& c, int index)
{
    const int l = (index >= kLFO1_RATE && index <= kLFO1_FADE) ||
                          (index >= kLFO1_TRIANGLE && index <= kLFO1_MIDI_SYNC) ||
                          index == kTYPE_LFO1_SINE_TRI
                      ? 0
                      : 1;
    const int b = l == 0 ? 0 : kLFO2_RATE - kLFO1_RATE;
    const int d = l == 0 ? 0 : kLFO2_TRIANGLE - kLFO1_TRIANGLE;
    const int type = Trois(c.v(kTYPE_LFO1_SINE_TRI + l));
    const int t = type == 2 ? 0 : c.on(kLFO1_TRIANGLE + d);
    const int s = type == 2 ? c.on(kLFO1_TRIANGLE + d) : 0;
    const int m = type == 1 ? 1 : 0;
    mAlgo.SetLfoFreq(l, ParamVersFreqLfo(c.champ(kLFO1_RATE + b), 0, c.texte),
                     static_cast<int>(CC::ParamToSyncLfo(c.v(kLFO1_RATE + b))), c.tempo,
                     c.on(kLFO1_MIDI_SYNC + d));
    mAlgo.SetLfoWave(l, c.on(kLFO1_SAW + d), c.on(kLFO1_SQUARE + d), c.on(kLFO1_RAMPE + d), t,
                     c.on(kLFO1_NOISE + d), s, 0.5f, CC::ParamVersTempsDelayLFO(c.v(kLFO1_DELAY + b)),
                     CC::ParamVersTempsAttack(c.v(kLFO1_FADE + b), 1.0f), 1.0f, m);
}

// The two static filters (the equaliser's bands) read all their knobs on any change of one.
void CTeskVd::ProgrammationFiltresStatiques(stContexteProgrammation& c)
{
    mAlgo.SetFiltre(0, CC::ParamVersFreqFiltreStatique(c.v(kEQ_FREQ1), 0),
                    CC::ParamVersResFiltreStatique(c.v(kEQ_RES1)),
                    CC::ParamVersGainFiltreStatique(c.v(kEQ_GAIN1)), c.on(kEQ_F1_ON));
    mAlgo.SetFiltre(1, CC::ParamVersFreqFiltreStatique(c.v(kEQ_FREQ2), 1),
                    CC::ParamVersResFiltreStatique(c.v(kEQ_RES2)),
                    CC::ParamVersGainFiltreStatique(c.v(kEQ_GAIN2)), c.on(kEQ_F2_ON));
}

// The audio thread (transport) and a host thread may both flip the sequencer's play state: one flip wins,
// and only the winner starts or stops it and reprograms the velocity routing.
void CTeskVd::ProgrammationLectureSequenceur(stContexteProgrammation& c)
{
    const int voulu = c.v(kSEQUENCER_PLAY) >= 0.5f ? 1 : 0;
    int actuel = 1 - voulu;
    if (mEtatSequenceur.compare_exchange_strong(actuel, voulu))
    {
        mAlgo.SetSeqPlay(voulu);
        mForcerVelocite = 1;
        ProgLibrairieParametre(kVELOCITY_VCA);
    }
}

void CTeskVd::ProgrammationSelectionVoixSequenceur(stContexteProgrammation& c)
{
    int s[8];
    for (int i = 0; i < 8; ++i)
        s[i] = c.v(kSEQUENCER_VOICE_SELECT1 + i) >= 0.25f ? 1 : 0;
    mAlgo.SetSeqVoiceSelect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    mForcerVelocite = 1;
    ProgLibrairieParametre(kVELOCITY_VCA);
}

void CTeskVd::ProgrammationPasAPas(int index)
{
    int& latch = index == kSEQ_PAS_SUIVANT ? mPasSuivantEnfonce : mPasPrecedentEnfonce;
    if (mValeurActive.load() == 1 && latch == 0)
    {
        latch = 1;
        mAlgo.SeqNextStep(index == kSEQ_PAS_SUIVANT ? 0 : 1);
    }
    else if (mValeurActive.load() == 0)
        latch = 0;
}

void CTeskVd::ProgrammationTrajectoires(stContexteProgrammation& c, int index)
{
    const bool source = index == kTYPE_SPACE_DYNAMIQUE || index == kREVERSE_TRAJECTOIRE_SPACE;
    if (source)
        mAlgo.SetStereoSimTypeVariation(static_cast<int>(c.v(kTYPE_SPACE_DYNAMIQUE)),
                                        c.on(kREVERSE_TRAJECTOIRE_SPACE));
    else
        mAlgo.SetModulTypeVariation(static_cast<int>(c.v(kTYPE_MODUL_DYNAMIQUE)),
                                    c.on(kREVERSE_TRAJECTOIRE_MODUL));
    const float* r = ProgrammeCourant();
    if (r == nullptr) return;
    for (int i = 0; i < FlottantProgramme::NombreVoix; ++i)
    {
        // Point counts from a damaged program are bounded by the 128 points a trajectory holds.
        const float brut = FlottantRecord(
            (source ? FlottantProgramme::NbrPointsSpace : FlottantProgramme::NbrPointsModul) + i);
        const int n = std::isfinite(brut) ? std::clamp(static_cast<int>(brut), 0, kPointsTrajectoire) : 0;
        const float* x =
            r + (source ? FlottantProgramme::TrajectoireSpaceX : FlottantProgramme::TrajectoireModulX) +
            kPointsTrajectoire * i;
        const float* y =
            r + (source ? FlottantProgramme::TrajectoireSpaceY : FlottantProgramme::TrajectoireModulY) +
            kPointsTrajectoire * i;
        // The engine copies plain floats; the record is read here as every thread reads it.
        float copieX[kPointsTrajectoire], copieY[kPointsTrajectoire];
        LireFlottants(x, copieX, kPointsTrajectoire);
        LireFlottants(y, copieY, kPointsTrajectoire);
        if (source)
            mAlgo.MajSourceTrajectoirePosition(i, n, c.v(kSOURCE0_X + i), c.v(kSOURCE0_Y + i), copieX,
                                               copieY);
        else
            mAlgo.MajModulTrajectoirePosition(i, n, c.v(kMODULE1_0_X + i), c.v(kMODULE1_0_Y + i), copieX,
                                              copieY);
    }
}

void CTeskVd::ProgrammationSequenceAccords()
{
    if (ParamProgramme_2_0* p = ProgrammeCourantRecord())
    {
        char accords[sizeof p->SequenceAccord];
        std::memcpy(accords, p->SequenceAccord, sizeof accords);
        accords[sizeof accords - 1] = 0;
        mAlgo.SetArpeggiatorChordSequence(accords);
    }
}

// The sequencer's planes between the record and the engine go through a plain copy: the record is read
// and written float by float as every thread accesses it (these run on the audio thread too).
void CTeskVd::ProgrammationPlansSequenceur()
{
    if (const float* r = ProgrammeCourant())
        for (int t = 0; t < 8; ++t)
            for (int plan = 0; plan < 3; ++plan)
            {
                float copie[FlottantProgramme::NombrePas];
                LireFlottants(r + FlottantProgramme::PlanSequenceur0 + kTaillePlan * plan +
                                  FlottantProgramme::NombrePas * t,
                              copie, FlottantProgramme::NombrePas);
                mAlgo.SetSeqData(plan, t, copie);
            }
}

void CTeskVd::ProgrammationAnnulationSequenceur(int index)
{
    if (mValeurActive.load() == 1) mAlgo.SetSeqCancel(index == kSEQ_ANNULE1 ? 1 : 2);
    if (float* r = ProgrammeCourant())
        for (int t = 0; t < 8; ++t)
            for (int plan = 0; plan < 3; ++plan)
            {
                float copie[FlottantProgramme::NombrePas];
                mAlgo.GetSeqData(plan, t, copie);
                EcrireFlottants(r + FlottantProgramme::PlanSequenceur0 + kTaillePlan * plan +
                                    FlottantProgramme::NombrePas * t,
                                copie, FlottantProgramme::NombrePas);
            }
}

void CTeskVd::ProgLibrairieParametre(int index)
{
    mProgrammationsEnregistrees.fetch_add(1, std::memory_order_relaxed);
    mDernierIndexProgramme.store(index, std::memory_order_relaxed);
    if (index < 0 || index > kSEQ_ANNULE2 || mZone == nullptr) return;
    ProgrammationOptions(index);

    stContexteProgrammation c{*this, {}, mOrigineAppel.load(), static_cast<float>(mTempo)};
    char* texte = c.texte;
    const int origine = c.origine;
    auto v = [&c](int i) { return c.v(i); };
    auto on = [&c](int i) { return c.on(i); };
    auto champ = [&c](int i) { return c.champ(i); };

    switch (index)
    {
    case kKNOB_PLAYER1:
    case kKNOB_PLAYER2:
    case kKNOB_PLAYER3:
    case kKNOB_PLAYER4:
    case kKNOB_PLAYER5:
    case kKNOB_PLAYER6:
    case kKNOB_PLAYER7:
    case kKNOB_PLAYER8: ProgrammationMacro(index); break;
    case kMEMU_PLAYER1:
    case kMEMU_PLAYER2:
    case kMEMU_PLAYER3:
    case kMEMU_PLAYER4:
    case kMEMU_PLAYER5:
    case kMEMU_PLAYER6:
    case kMEMU_PLAYER7:
    case kMEMU_PLAYER8: ProgrammationMacro(index - kMEMU_PLAYER1); break;
    case kVOLUME_GENERAL: mAlgo.SetGainOut(CC::ParamVersNiv05(v(kVOLUME_GENERAL), texte), 0.0f, 0.0f); break;
    case kGLOBAL_TUNE:
        mAlgo.SetGeneralTune(ParamVersTuneOsc(1, champ(kGLOBAL_TUNE), texte, origine, 0, 1));
        break;
    case kPITCH_BEND: mAlgo.SetPitchBend(2.0f * v(kPITCH_BEND) - 1.0f, -1); break;
    case kMOLETTE: mAlgo.SetMolette(v(kMOLETTE), -1); break;
    case kCLOCK_RATE:
    case kCLOCK_RATE_SYNC:
    case kARP_SWING:
    case kARP_GATE:
    case kSEQ_NRB_CLOCK: ProgrammationHorloge(c); break;
    case kARP_ON:
    case kARP_POLY:
    case kARP_UP:
    case kARP_DOWN:
    case kARP_OCTAVE:
    case kARP_NB_OCTAVES:
    case kARP_TYPE_JEUX:
    case kARP_NBR_STEP: ProgrammationArpege(c); break;
    case kKEYB_HOLD:
        mAlgo.SetFootSwitch(on(kKEYB_HOLD), -1);
        if (v(kKEYB_HOLD) < 0.5f) mRafraichirClavier.store(1);
        break;
    case kDELAY_ON:
    case kDELAY_TIME_LEFT:
    case kDELAY_TIME_RIGHT:
    case kDELAY_FEEDBACK_LEFT:
    case kDELAY_FEEDBACK_RIGHT:
    case kDELAY_DRYWET:
    case kDELAY_SYNCHRO: ProgrammationDelai(c); break;
    case kCHORUS_ON:
    case kCHORUS_SPEED:
    case kCHORUS_AMOUNT:
    case kCHORUS_DRYWET:
    case kCHORUS_TYPE:
        mAlgo.SetChorus(ParamVersFreqLfo(champ(kCHORUS_SPEED), 0, texte), 10.0f, v(kCHORUS_AMOUNT),
                        v(kCHORUS_DRYWET), Trois(v(kCHORUS_TYPE)), on(kCHORUS_ON));
        break;
    case kPHASER_ON:
    case kPHASER_SPEED:
    case kPHASER_AMOUNT:
    case kPHASER_DEPHASE:
    case kPHASER_RESONNANCE:
    case kPHASER_SWEEP:
    case kPHASER_DRYWET:
        mAlgo.SetPhaser(on(kPHASER_ON), v(kPHASER_DRYWET), CC::ParamVersFreqPhaser(v(kPHASER_SWEEP)),
                        v(kPHASER_AMOUNT), v(kPHASER_RESONNANCE),
                        ParamVersFreqLfo(champ(kPHASER_SPEED), 0, texte), v(kPHASER_DEPHASE));
        break;
    case kEQ_ON: mAlgo.SetEQ(on(kEQ_ON)); break;
    case kADSR2_TIME_FACTOR:
    case kADSR_TIME_FACTOR: ProgrammationFacteurTemps(index); break;
    case kTYPE_FILTRE_BOUTON1:
    case kTYPE_FILTRE_BOUTON2:
    case kTYPE_FILTRE_BOUTON3:
    case kFREQUENCE_FILTRE:
    case kRESONNANCE_FILTRE:
    case kKEYB_AMOUNT_FILTRE:
    case kADSR2_AMOUNT_FILTRE:
    case kOVERDRIVE_FILTRE:
    case kTYPE_FILTRE_PARAM:
    case kPRE_FILTER_DRIVE: ProgrammationFiltreDynamique(c); break;
    case kADSR2_KEY_TRACK:
    case kADSR2_ATTAQUE:
    case kADSR2_DECAY:
    case kADSR2_SUSTAIN:
    case kADSR2_RELEASE:
    case kADSR2_LOOP: ProgrammationEnveloppe2(c); break;
    case kADSR1_ATTAQUE:
    case kADSR1_DECAY:
    case kADSR1_SUSTAIN:
    case kADSR1_RELEASE:
    case kADSR_KEY_TRACK: ProgrammationEnveloppe1(c); break;
    case kCOARSE_TUNE_OSCILLATEUR1:
    case kCOARSE_TUNE_OSCILLATEUR2: ProgrammationCoarseTune(c, index); break;
    case kWAVE_OSCILLATEUR1: mAlgo.SetOscillateurWidth(0, CC::ParamVersWidth(v(kWAVE_OSCILLATEUR1))); break;
    case kWAVE_OSCILLATEUR2: mAlgo.SetOscillateurWidth(1, CC::ParamVersWidth(v(kWAVE_OSCILLATEUR2))); break;
    case kLEVEL_OSCILLATEUR2:
        mAlgo.SetOscillateurLevel(1, CC::ParamVersNiv10(v(kLEVEL_OSCILLATEUR2), texte));
        break;
    case kLFO1_RATE:
    case kLFO1_DELAY:
    case kLFO1_FADE:
    case kLFO1_TRIANGLE:
    case kLFO1_SQUARE:
    case kLFO1_RAMPE:
    case kLFO1_SAW:
    case kLFO1_NOISE:
    case kLFO1_MIDI_SYNC:
    case kTYPE_LFO1_SINE_TRI:
    case kLFO2_RATE:
    case kLFO2_DELAY:
    case kLFO2_FADE:
    case kLFO2_TRIANGLE:
    case kLFO2_SQUARE:
    case kLFO2_RAMPE:
    case kLFO2_SAW:
    case kLFO2_NOISE:
    case kLFO2_MIDI_SYNC:
    case kTYPE_LFO2_SINE_TRI: ProgrammationLfo(c, index); break;
    case kGLIDE:
    case kLEGATO_ON:
    case kPORTAMENTO_ON:
    case kGLISSENDO_ON:
        mAlgo.SetGlide(CC::ParamVersTempsGlide(v(kGLIDE)), on(kPORTAMENTO_ON), on(kLEGATO_ON),
                       on(kGLISSENDO_ON), 0, -1);
        break;
    case kDETUNE: mAlgo.VariationReglage(v(kDETUNE)); break;
    case kVITESSE_SON:
    case kMURS_SPACE: mAlgo.SetRoomStereoSim(1000.0f * v(kVITESSE_SON) + 50.0f, Trois(v(kMURS_SPACE))); break;
    case kANGLE_MICRO:
    case kMICRO0_X:
    case kMICRO1_X: mAlgo.SetMicroStereoSim(v(kMICRO0_X), 0.0f, v(kMICRO1_X), 0.0f, v(kANGLE_MICRO)); break;
    case kAMPLITUDE_RANDOM_DYNAMIQUE:
    case kVITESSE_RANDOM_DYNAMIQUE:
        mAlgo.SetStereoSimVariation(v(kAMPLITUDE_RANDOM_DYNAMIQUE), v(kVITESSE_RANDOM_DYNAMIQUE));
        break;
    case kVITESSE_RANDOM_MODUL: mAlgo.SetModulVariation(v(kVITESSE_RANDOM_MODUL)); break;
    case kEQ_FREQ1:
    case kEQ_RES1:
    case kEQ_GAIN1:
    case kEQ_FREQ2:
    case kEQ_RES2:
    case kEQ_GAIN2:
    case kEQ_F1_ON:
    case kEQ_F2_ON: ProgrammationFiltresStatiques(c); break;
    case kTEMPS_PREDELAI: mAlgo.SetReverbeTemps(CC::ParamVersTempsPreDelai(v(kTEMPS_PREDELAI))); break;
    case kTEMPS_DIFFUSION:
    case kFREQ_DIFFUSION:
    case kLEVEL_DIFFUSION:
    case kTYPE_HP_DIFFUSION:
        mAlgo.SetReverbeLevel(v(kTEMPS_DIFFUSION), 1.0f - v(kFREQ_DIFFUSION), 0.25f, v(kLEVEL_DIFFUSION),
                              v(kTYPE_HP_DIFFUSION) < 0.5f ? 5.0f : 110.0f);
        break;
    case kACTIF_GENERAL: mAlgo.SetByPass(v(kACTIF_GENERAL) < 0.5f ? 1 : 0); break;
    case kVOLUME1_3_OSCILLATEUR1:
    case kVOLUME2_3_OSCILLATEUR1:
    {
        const float niveau = NiveauDeuxSwitch(v(kVOLUME1_3_OSCILLATEUR1), v(kVOLUME2_3_OSCILLATEUR1));
        if (niveau >= 0.0f) mAlgo.SetOscillateurLevel(0, niveau);
        break;
    }
    case kDETUNE_UPPER: mAlgo.SetOscillateurTest(1, on(kDETUNE_UPPER)); break;
    case kDETUNE_OSCILLATEUR2:
        mAlgo.SetOscillateurFineTune(1, v(kDETUNE_OSCILLATEUR2) < 0.5f ? 1.0f : 1.01f);
        break;
    case kSYNCHRO_OSCILLATEUR2: mAlgo.SetSynchroOscillateur2(on(kSYNCHRO_OSCILLATEUR2)); break;
    case kKEYB_OFF_OSCILLATEUR2: mAlgo.SetKeybOscillateur2(on(kKEYB_OFF_OSCILLATEUR2)); break;
    case kLOW_FREQ_OSCILLATEUR2:
        mAlgo.SetOscillateurRange(1, v(kLOW_FREQ_OSCILLATEUR2) < 0.5f ? 9 : 0);
        break;
    case kVOLUME1_3_NOISE:
    case kVOLUME2_3_NOISE:
    {
        const float niveau = NiveauDeuxSwitch(v(kVOLUME1_3_NOISE), v(kVOLUME2_3_NOISE));
        if (niveau >= 0.0f) mAlgo.SetLevelNoise(niveau);
        break;
    }
    case kSTEREO_ON: mAlgo.SetByPassStereoSim(v(kSTEREO_ON) < 0.5f ? 1 : 0); break;
    case kSEQUENCER_REC: mAlgo.SetSeqRec(on(kSEQUENCER_REC)); break;
    case kSEQUENCER_VOICE_SELECT1:
    case kSEQUENCER_VOICE_SELECT2:
    case kSEQUENCER_VOICE_SELECT3:
    case kSEQUENCER_VOICE_SELECT4:
    case kSEQUENCER_VOICE_SELECT5:
    case kSEQUENCER_VOICE_SELECT6:
    case kSEQUENCER_VOICE_SELECT7:
    case kSEQUENCER_VOICE_SELECT8: ProgrammationSelectionVoixSequenceur(c); break;
    case kSEQUENCER_PLAY: ProgrammationLectureSequenceur(c); break;
    case kSEQUENCER_TRIGG_PLAY:
    {
        const float t = v(kSEQUENCER_TRIGG_PLAY);
        mAlgo.SetSeqTriggPlay(t < 1.0f / 3.0f ? 0 : (t < 2.0f / 3.0f ? 2 : 1));
        break;
    }
    case kSEQUENCER_TUNED: mAlgo.SetSeqTuned(on(kSEQUENCER_TUNED)); break;
    case kSEQUENCER_STEP: mAlgo.SeqStepByStep(on(kSEQUENCER_STEP)); break;
    case kSEQ_PAS_SUIVANT:
    case kSEQ_PAS_PRECEDENT: ProgrammationPasAPas(index); break;
    case kPITCH_BEND_RANGE:
        mAlgo.SetPitchBendRange(CC::ParamVersPitchBendRange(v(kPITCH_BEND_RANGE), texte));
        break;
    case kREVERB_ON: mAlgo.SetReverbOn(on(kREVERB_ON)); break;
    case kTYPE_DIFFUSION:
    {
        const float d = v(kTYPE_DIFFUSION);
        mAlgo.SetReverbeTypeDiffusion(d < 1.0f / 3.0f ? 2 : (d < 2.0f / 3.0f ? 1 : 3));
        break;
    }
    case kFILTRE_NOISE:
    case kTYPE_NOISE: mAlgo.SetTypeNoise(v(kTYPE_NOISE) < 0.5f ? 5 : 6, on(kFILTRE_NOISE)); break;
    case kTYPE_SPACE_DYNAMIQUE:
    case kREVERSE_TRAJECTOIRE_SPACE:
    case kTYPE_MODUL_DYNAMIQUE:
    case kREVERSE_TRAJECTOIRE_MODUL: ProgrammationTrajectoires(c, index); break;
    case kARP_CHORD_SEQUENCE: ProgrammationSequenceAccords(); break;
    case kNBR_UNISSON:
    case kMODE_JEUX:
    case kSELECT_UPPER_LOWER:
    case kNBR_VOICE_POLYPHONY: ProgrammationVoixEtModeJeux(); break;
    case kSEQUENCEUR: ProgrammationPlansSequenceur(); break;
    case kBYPASS_EFFETS: mAlgo.ByPassEffect(on(kBYPASS_EFFETS)); break;
    case kSEQ_ANNULE1:
    case kSEQ_ANNULE2: ProgrammationAnnulationSequenceur(index); break;
    default:
        if (index >= kSOURCE0_X && index <= kSOURCE15_Y)
        {
            for (int i = 0; i < FlottantProgramme::NombreVoix; ++i)
                if (mVoixPadPosition[i].load() == 0)
                    mAlgo.SetSourceStereoSim(v(kSOURCE0_X + i), v(kSOURCE0_Y + i), i);
        }
        else if (index >= kMODULE1_0_X && index <= kMODULE1_15_Y)
        {
            for (int i = 0; i < FlottantProgramme::NombreVoix; ++i)
                if (mVoixPadModulation[i].load() == 0)
                    mAlgo.SetStick(i, v(kMODULE1_0_X + i), v(kMODULE1_0_Y + i));
        }
        else
            ProgrammationModulation(index);
        break;
    }
}

void CTeskVd::ReprogrammationSynchrone()
{
    mProgrammationActive.store(1);
    mChargementChunk.store(1);
    // A load starts from rest: the engine's voices, sequences and tails, and what the plug-in remembers
    // of what it last programmed (the sequencer's play state, the velocity and matrix routes connected,
    // the envelope time factors, the once-per-pass flags), so every setting below is programmed whole.
    mAlgo.Reinitialise();
    mEtatSequenceur.store(0);
    mTypeVeloVcaConnecte = 0.0f;
    std::fill(std::begin(mSourceMatrice), std::end(mSourceMatrice), 0);
    std::fill(std::begin(mDestinationMatrice), std::end(mDestinationMatrice), 0);
    mFacteurTempsAdsr1.store(1.0f);
    mFacteurTempsAdsr2.store(1.0f);
    mModulationsProgrammees.store(0);
    mVelociteProgrammee.store(0);
    mMatriceProgrammee.store(0);
    NormaliseTypesLfo();
    mTypeModulationProgramme = ValeurProgramme(kTYPE_MODULATION_NOUVELLE);
    for (int k = 0; k < 4; ++k)
    {
        const float a = ValeurProgramme(kMODULE1_AMOUNT1_X + k);
        mAmountStick[k] = mTypeModulationProgramme < 0.5f ? a : 2.0f * a - 1.0f;
    }
    mReprogrammationEnCours.store(1);
    for (int i = 0; i <= kBYPASS_EFFETS; ++i)
    {
        mValeurActive.store(0);
        ProgLibrairieParametre(i);
        mParametreModifieGlobal.store(1);
        if (mParametreModifie) mParametreModifie[i].store(1);
    }
    mReprogrammationEnCours.store(0);
    mAlgo.DemandeRestart();
    mChargementChunk.store(0);
    mModulationsProgrammees.store(0);
    mVelociteProgrammee.store(0);
    mMatriceProgrammee.store(0);
    // Last: an offline block waiting on it renders as soon as it is cleared.
    mReprogrammationDemandee.store(0);
    RappelHoteDiffere(audioMasterUpdateDisplay, 0, 0.0f);
}

void CTeskVd::NormaliseTypesLfo()
{
    float* r = ProgrammeCourant();
    if (r == nullptr) return;
    if (ValeurProgramme(kLFO1_TRIANGLE) < 0.5f) EcrireFlottant(r[FlottantMotCle::TYPE_LFO1_SINE_TRI], 1.0f);
    if (ValeurProgramme(kLFO2_TRIANGLE) < 0.5f) EcrireFlottant(r[FlottantMotCle::TYPE_LFO2_SINE_TRI], 1.0f);
}

void CTeskVd::ReProgramationParameter(int index)
{
    const float valeur = getParameter(index);
    MemorisationParametre(index, valeur);
    mValeurActive.store(valeur >= 0.5f ? 1 : 0);
    ProgLibrairieParametre(index);
}
