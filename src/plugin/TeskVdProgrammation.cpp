// Engine programming from the parameters: each index belongs to a family whose stored values are read
// from the current program, converted to the engine's units and sent through the engine setters. A
// family is programmed as a whole, so the order in which its members were stored never matters.
#include "plugin/ConvertisseursParametres.h"
#include "plugin/TeskVd.h"

#include "state/AccesFlottant.h"
#include "state/ParamProgramme.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using CC = CConvertisseursParametres;

// Parameter driven by each macro-knob menu choice (0 "none" .. 22 "Glide"; entry 23 belongs to no choice).
constexpr int kTableIndexPlayer[24] = {-1, 39, 40, 41, 42, 43, 44, 45, 46, 34, 35, 36,
                                       37, 38, 29, 30, 31, 32, 33, 67, 70, 153, 61, 0};
constexpr int kChoixMacroMax = 22;
constexpr int kPointsTrajectoire = 128;
constexpr int kFlottantKnobs = 11836;
constexpr int kFlottantRangeOsc1 = 1;
constexpr int kFlottantRangeOsc2 = 4;
constexpr int kFlottantTypeLfo1 = 129;
constexpr int kFlottantTypeLfo2 = 130;
constexpr int kFlottantNbrPointsSource = 7571;
constexpr int kFlottantSourceX = 3474;
constexpr int kFlottantSourceY = 5522;
constexpr int kFlottantNbrPointsModul = 11740;
constexpr int kFlottantModulX = 7643;
constexpr int kFlottantModulY = 9691;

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

float CTeskVd::ValeurProgramme(int index) { return getParameter(index); }

float CTeskVd::FlottantRecord(int position)
{
    const float* r = ProgrammeCourant();
    return r != nullptr && position >= 0 && position < FlottantProgramme::NombreFlottants ? LireFlottant(r[position])
                                                                                          : 0.0f;
}

void CTeskVd::ProgrammationMacro(int k)
{
    mOrigineAppel.store(1);
    const float menu = ValeurProgramme(258 + k);
    const int n = ChoixMacro(menu);
    if (menu == mMenuMacro[k])
    {
        if (n >= 1) setParameter(kTableIndexPlayer[n], ValeurProgramme(k));
        return;
    }
    const int ancien = ChoixMacro(mMenuMacro[k]);
    if (ancien > 0) setParameter(kTableIndexPlayer[ancien], mValeurCibleMacro[k]);
    mMenuMacro[k] = menu;
    mValeurCibleMacro[k] = n >= 1 ? getParameter(kTableIndexPlayer[n]) : 0.0f;
    if (n >= 1)
        if (float* r = ProgrammeCourant()) EcrireFlottant(r[kFlottantKnobs + k], getParameter(kTableIndexPlayer[n]));
}

void CTeskVd::ProgrammationFacteurTemps(int index)
{
    const float v = ValeurProgramme(index);
    const float f = v < 0.25f ? 1.0f : (v < 0.5f ? 2.0f : (v < 0.75f ? 3.0f : 4.0f));
    float& membre = index == 24 ? mFacteurTempsAdsr2 : mFacteurTempsAdsr1;
    if (f == membre) return;
    membre = f;
    const int premier = index == 24 ? 43 : 39;
    for (int i : {premier, premier + 1, premier + 3})
        setParameter(i, getParameter(i));
}

void CTeskVd::ProgrammationVoixEtModeJeux()
{
    // The plug-in bounds the polyphony; the engine ignores counts outside 1..16.
    const int polyphonie = std::clamp(static_cast<int>(ValeurProgramme(304)) + 1, 1, 16);
    const float unisson = ValeurProgramme(297);
    int u = 6;
    for (int k = 0; k < 5; ++k)
        if (unisson == static_cast<float>(k)) u = k + 1;
    const float mode = ValeurProgramme(298);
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
    ProgLibrairieParametre(71);
    ProgLibrairieParametre(107);
}

void CTeskVd::ProgLibrairieParametre(int index)
{
    mProgrammationsEnregistrees.fetch_add(1, std::memory_order_relaxed);
    mDernierIndexProgramme.store(index, std::memory_order_relaxed);
    if (index < 0 || index > 365 || mZone == nullptr) return;
    ProgrammationOptions(index);

    char texte[CC::TailleTexte];
    const int origine = mOrigineAppel.load();
    const float tempo = static_cast<float>(mTempo);
    auto v = [this](int i) { return ValeurProgramme(i); };
    auto on = [this](int i) { return ValeurProgramme(i) >= 0.5f ? 1 : 0; };
    // Converters that may snap their argument get a copy: programming writes the record only where
    // stated (macro knobs, sequencer copy-back).
    float copie = 0.0f;
    auto champ = [&](int i) {
        copie = ValeurProgramme(i);
        return &copie;
    };

    switch (index)
    {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        ProgrammationMacro(index);
        break;
    case 258: case 259: case 260: case 261: case 262: case 263: case 264: case 265:
        ProgrammationMacro(index - 258);
        break;
    case 8:
        mAlgo.SetGainOut(CC::ParamVersNiv05(v(8), texte), 0.0f, 0.0f);
        break;
    case 9:
        mAlgo.SetGeneralTune(ParamVersTuneOsc(1, champ(9), texte, origine, 0, 1));
        break;
    case 10:
        mAlgo.SetPitchBend(2.0f * v(10) - 1.0f, -1);
        break;
    case 11:
        mAlgo.SetMolette(v(11), -1);
        break;
    case 12: case 18: case 146: case 147: case 244:
    {
        mAlgo.SetArpeggiatorAutonome(1 - on(18));
        float r = ParamVersClkRate(champ(12), origine, texte);
        double d = CC::ParamToDecompositionTempoClk(texte, v(12));
        mAlgo.SetArpeggiatorRate(r, d, tempo, on(18), v(146), v(147));
        r = ParamVersClkRate(champ(12), origine, texte);
        d = CC::ParamToDecompositionTempoClk(texte, v(12));
        const int n = static_cast<int>(CC::ParamVersNbrClock(champ(244)));
        mAlgo.SetSeqClock(r, n, on(241), on(18), d, tempo);
        break;
    }
    case 13: case 14: case 15: case 16: case 17: case 293: case 294: case 296:
    {
        const int haut = on(15), bas = on(16);
        const int direction = haut && !bas ? 0 : (!haut && bas ? 1 : (haut && bas ? 2 : 3));
        const int octaves = v(17) < 0.5f ? 1 : static_cast<int>(v(293)) + 2;
        const float t = v(294);
        const int type = t == 0.0f ? 5 : (t == 1.0f ? 4 : 6);
        const float s = v(296);
        const int pas = s == 0.0f ? 0 : static_cast<int>(s) + 1;
        mAlgo.SetArpeggiator(on(13), on(14), direction, octaves, 0, type);
        mAlgo.SetArpeggiatorNbrStep(pas);
        break;
    }
    case 19:
        mAlgo.SetFootSwitch(on(19), -1);
        if (v(19) < 0.5f) mRafraichirClavier.store(1);
        break;
    case 20: case 63: case 64: case 65: case 66: case 67: case 249:
    {
        const float g = CC::ParamVersTempsGlide(v(63));
        const float d = CC::ParamVersTempsGlide(v(64));
        if (v(249) < 0.5f)
            mAlgo.SetTempsDelai(g, d, CC::ParamToDecompositionTempoDelay(texte, v(63)),
                                CC::ParamToDecompositionTempoDelay(texte, v(64)), tempo, 0);
        else
            mAlgo.SetTempsDelai(g, d, -CC::ParamToDecompositionTempoDelay(texte, 1.0f - v(63)),
                                -CC::ParamToDecompositionTempoDelay(texte, 1.0f - v(64)), tempo, 1);
        mAlgo.SetLevelDelai(v(65), v(66));
        mAlgo.SetDryWetDelai(v(67), on(20));
        break;
    }
    case 21: case 68: case 69: case 70: case 250:
        mAlgo.SetChorus(ParamVersFreqLfo(champ(68), 0, texte), 10.0f, v(69), v(70), Trois(v(250)), on(21));
        break;
    case 22: case 148: case 149: case 150: case 151: case 152: case 153:
        mAlgo.SetPhaser(on(22), v(153), CC::ParamVersFreqPhaser(v(152)), v(149), v(151),
                        ParamVersFreqLfo(champ(148), 0, texte), v(150));
        break;
    case 23:
        mAlgo.SetEQ(on(23));
        break;
    case 24: case 255:
        ProgrammationFacteurTemps(index);
        break;
    case 25: case 26: case 27: case 34: case 35: case 36: case 37: case 38: case 174: case 177:
    {
        const float t = v(174);
        const int type = t == 0.0f ? 8 : (t == 1.0f ? 11 : (t == 2.0f ? 10 : 8));
        mAlgo.SetFiltreDynamique(0, type, CC::ParamVersFreqFiltreDynamique(v(34)),
                                 CC::ParamVersResFiltreDynamique(v(35), 1.0f), v(37), v(36), v(38), on(177));
        break;
    }
    case 28: case 43: case 44: case 45: case 46: case 175:
        mAlgo.SetEnveloppeType(1, 1, 0, on(175));
        mAlgo.SetEnveloppeAttaque(1, CC::ParamVersTempsAttack(v(43), mFacteurTempsAdsr2));
        mAlgo.SetEnveloppeDecay(1, CC::ParamVersTempsAttack(v(44), mFacteurTempsAdsr2));
        mAlgo.SetEnveloppeSustain(1, v(45));
        mAlgo.SetEnveloppeRelease(1, CC::ParamVersTempsRelease(v(46), mFacteurTempsAdsr2));
        mAlgo.SetEnveloppeKeyTrack(on(28), 1);
        break;
    case 39: case 40: case 41: case 42: case 176:
        mAlgo.SetEnveloppeType(0, 1, 0, 0);
        mAlgo.SetEnveloppeAttaque(0, CC::ParamVersTempsAttack(v(39), mFacteurTempsAdsr1));
        mAlgo.SetEnveloppeDecay(0, CC::ParamVersTempsAttack(v(40), mFacteurTempsAdsr1));
        mAlgo.SetEnveloppeSustain(0, v(41));
        mAlgo.SetEnveloppeRelease(0, CC::ParamVersTempsRelease(v(42), mFacteurTempsAdsr1));
        mAlgo.SetEnveloppeKeyTrack(on(176), 0);
        break;
    case 29: case 31:
    {
        const int o = index == 29 ? 0 : 1;
        const int r = FlottantRecord(o == 0 ? kFlottantRangeOsc1 : kFlottantRangeOsc2) < 0.16666667f ? 1 : 0;
        mAlgo.SetOscillateurCoarseTune(o, ParamVersTuneOsc(0, champ(index), texte, origine, r, 1));
        break;
    }
    case 30:
        mAlgo.SetOscillateurWidth(0, CC::ParamVersWidth(v(30)));
        break;
    case 32:
        mAlgo.SetOscillateurWidth(1, CC::ParamVersWidth(v(32)));
        break;
    case 33:
        mAlgo.SetOscillateurLevel(1, CC::ParamVersNiv10(v(33), texte));
        break;
    case 47: case 48: case 49: case 179: case 180: case 181: case 182: case 183: case 184: case 269:
    case 50: case 51: case 52: case 185: case 186: case 187: case 188: case 189: case 190: case 270:
    {
        const int l = (index >= 47 && index <= 49) || (index >= 179 && index <= 184) || index == 269 ? 0 : 1;
        const int b = l == 0 ? 0 : 3;     // offset of 47..49
        const int c = l == 0 ? 0 : 6;     // offset of 179..184
        const int type = Trois(v(269 + l));
        const int t = type == 2 ? 0 : on(179 + c);
        const int s = type == 2 ? on(179 + c) : 0;
        const int m = type == 1 ? 1 : 0;
        mAlgo.SetLfoFreq(l, ParamVersFreqLfo(champ(47 + b), 0, texte),
                         static_cast<int>(CC::ParamToSyncLfo(v(47 + b))), tempo, on(184 + c));
        mAlgo.SetLfoWave(l, on(182 + c), on(180 + c), on(181 + c), t, on(183 + c), s, 0.5f,
                         CC::ParamVersTempsDelayLFO(v(48 + b)), CC::ParamVersTempsAttack(v(49 + b), 1.0f), 1.0f, m);
        break;
    }
    case 61: case 245: case 246: case 247:
        mAlgo.SetGlide(CC::ParamVersTempsGlide(v(61)), on(246), on(245), on(247), 0, -1);
        break;
    case 62:
        mAlgo.VariationReglage(v(62));
        break;
    case 71: case 254:
        mAlgo.SetRoomStereoSim(1000.0f * v(71) + 50.0f, Trois(v(254)));
        break;
    case 72: case 73: case 74:
        mAlgo.SetMicroStereoSim(v(73), 0.0f, v(74), 0.0f, v(72));
        break;
    case 143: case 144:
        mAlgo.SetStereoSimVariation(v(143), v(144));
        break;
    case 145:
        mAlgo.SetModulVariation(v(145));
        break;
    case 154: case 155: case 156: case 157: case 158: case 159: case 256: case 257:
        mAlgo.SetFiltre(0, CC::ParamVersFreqFiltreStatique(v(154), 0), CC::ParamVersResFiltreStatique(v(155)),
                        CC::ParamVersGainFiltreStatique(v(156)), on(256));
        mAlgo.SetFiltre(1, CC::ParamVersFreqFiltreStatique(v(157), 1), CC::ParamVersResFiltreStatique(v(158)),
                        CC::ParamVersGainFiltreStatique(v(159)), on(257));
        break;
    case 160:
        mAlgo.SetReverbeTemps(CC::ParamVersTempsPreDelai(v(160)));
        break;
    case 161: case 162: case 163: case 253:
        mAlgo.SetReverbeLevel(v(161), 1.0f - v(162), 0.25f, v(163), v(253) < 0.5f ? 5.0f : 110.0f);
        break;
    case 164:
        mAlgo.SetByPass(v(164) < 0.5f ? 1 : 0);
        break;
    case 165: case 166:
    {
        const float niveau = NiveauDeuxSwitch(v(165), v(166));
        if (niveau >= 0.0f) mAlgo.SetOscillateurLevel(0, niveau);
        break;
    }
    case 167:
        mAlgo.SetOscillateurTest(1, on(167));
        break;
    case 168:
        mAlgo.SetOscillateurFineTune(1, v(168) < 0.5f ? 1.0f : 1.01f);
        break;
    case 169:
        mAlgo.SetSynchroOscillateur2(on(169));
        break;
    case 170:
        mAlgo.SetKeybOscillateur2(on(170));
        break;
    case 171:
        mAlgo.SetOscillateurRange(1, v(171) < 0.5f ? 9 : 0);
        break;
    case 172: case 173:
    {
        const float niveau = NiveauDeuxSwitch(v(172), v(173));
        if (niveau >= 0.0f) mAlgo.SetLevelNoise(niveau);
        break;
    }
    case 178:
        mAlgo.SetByPassStereoSim(v(178) < 0.5f ? 1 : 0);
        break;
    case 229:
        mAlgo.SetSeqRec(on(229));
        break;
    case 230: case 231: case 232: case 233: case 234: case 235: case 236: case 237:
    {
        int s[8];
        for (int i = 0; i < 8; ++i)
            s[i] = v(230 + i) >= 0.25f ? 1 : 0;
        mAlgo.SetSeqVoiceSelect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
        mForcerVelocite = 1;
        ProgLibrairieParametre(219);
        break;
    }
    case 238:
    {
        // The audio thread (transport) and a host thread may both flip the state: one flip wins.
        const int voulu = v(238) >= 0.5f ? 1 : 0;
        int actuel = 1 - voulu;
        if (mEtatSequenceur.compare_exchange_strong(actuel, voulu))
        {
            mAlgo.SetSeqPlay(voulu);
            mForcerVelocite = 1;
            ProgLibrairieParametre(219);
        }
        break;
    }
    case 239:
    {
        const float t = v(239);
        mAlgo.SetSeqTriggPlay(t < 1.0f / 3.0f ? 0 : (t < 2.0f / 3.0f ? 2 : 1));
        break;
    }
    case 240:
        mAlgo.SetSeqTuned(on(240));
        break;
    case 241:
        mAlgo.SeqStepByStep(on(241));
        break;
    case 242: case 243:
    {
        int& latch = index == 242 ? mPasSuivantEnfonce : mPasPrecedentEnfonce;
        if (mValeurActive.load() == 1 && latch == 0)
        {
            latch = 1;
            mAlgo.SeqNextStep(index == 242 ? 0 : 1);
        }
        else if (mValeurActive.load() == 0)
            latch = 0;
        break;
    }
    case 248:
        mAlgo.SetPitchBendRange(CC::ParamVersPitchBendRange(v(248), texte));
        break;
    case 251:
        mAlgo.SetReverbOn(on(251));
        break;
    case 252:
    {
        const float d = v(252);
        mAlgo.SetReverbeTypeDiffusion(d < 1.0f / 3.0f ? 2 : (d < 2.0f / 3.0f ? 1 : 3));
        break;
    }
    case 266: case 267:
        mAlgo.SetTypeNoise(v(267) < 0.5f ? 5 : 6, on(266));
        break;
    case 283: case 291:
    case 287: case 292:
    {
        const bool source = index == 283 || index == 291;
        if (source)
            mAlgo.SetStereoSimTypeVariation(static_cast<int>(v(283)), on(291));
        else
            mAlgo.SetModulTypeVariation(static_cast<int>(v(287)), on(292));
        const float* r = ProgrammeCourant();
        if (r == nullptr) break;
        for (int i = 0; i < 16; ++i)
        {
            // Point counts from a damaged program are bounded by the 128 points a trajectory holds.
            const float brut = FlottantRecord((source ? kFlottantNbrPointsSource : kFlottantNbrPointsModul) + i);
            const int n = std::isfinite(brut) ? std::clamp(static_cast<int>(brut), 0, kPointsTrajectoire) : 0;
            const float* x = r + (source ? kFlottantSourceX : kFlottantModulX) + kPointsTrajectoire * i;
            const float* y = r + (source ? kFlottantSourceY : kFlottantModulY) + kPointsTrajectoire * i;
            if (source)
                mAlgo.MajSourceTrajectoirePosition(i, n, v(75 + i), v(91 + i), x, y);
            else
                mAlgo.MajModulTrajectoirePosition(i, n, v(107 + i), v(123 + i), x, y);
        }
        break;
    }
    case 295:
        if (ParamProgramme_2_0* p = ProgrammeCourantRecord())
        {
            char accords[sizeof p->SequenceAccord];
            std::memcpy(accords, p->SequenceAccord, sizeof accords);
            accords[sizeof accords - 1] = 0;
            mAlgo.SetArpeggiatorChordSequence(accords);
        }
        break;
    case 297: case 298: case 299: case 304:
        ProgrammationVoixEtModeJeux();
        break;
    case 300:
        if (const float* r = ProgrammeCourant())
            for (int t = 0; t < 8; ++t)
                for (int plan = 0; plan < 3; ++plan)
                    mAlgo.SetSeqData(plan, t, r + FlottantProgramme::PlanSequenceur0 + 1024 * plan + 128 * t);
        break;
    case 317:
        mAlgo.ByPassEffect(on(317));
        break;
    case 364: case 365:
        if (mValeurActive.load() == 1) mAlgo.SetSeqCancel(index == 364 ? 1 : 2);
        if (float* r = ProgrammeCourant())
            for (int t = 0; t < 8; ++t)
                for (int plan = 0; plan < 3; ++plan)
                    mAlgo.GetSeqData(plan, t, r + FlottantProgramme::PlanSequenceur0 + 1024 * plan + 128 * t);
        break;
    default:
        if (index >= 75 && index <= 106)
        {
            for (int i = 0; i < 16; ++i)
                if (mVoixPadPosition[i].load() == 0) mAlgo.SetSourceStereoSim(v(75 + i), v(91 + i), i);
        }
        else if (index >= 107 && index <= 138)
        {
            for (int i = 0; i < 16; ++i)
                if (mVoixPadModulation[i].load() == 0) mAlgo.SetStick(i, v(107 + i), v(123 + i));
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
    if (float* r = ProgrammeCourant())
    {
        if (ValeurProgramme(179) < 0.5f) EcrireFlottant(r[kFlottantTypeLfo1], 1.0f);
        if (ValeurProgramme(185) < 0.5f) EcrireFlottant(r[kFlottantTypeLfo2], 1.0f);
    }
    mTypeModulationProgramme = ValeurProgramme(272);
    for (int k = 0; k < 4; ++k)
    {
        const float a = ValeurProgramme(139 + k);
        mAmountStick[k] = mTypeModulationProgramme < 0.5f ? a : 2.0f * a - 1.0f;
    }
    mReprogrammationEnCours.store(1);
    for (int i = 0; i <= 317; ++i)
    {
        mValeurActive.store(0);
        ProgLibrairieParametre(i);
        mParametreModifieGlobal.store(1);
        if (mParametreModifie) mParametreModifie[i].store(1);
    }
    mReprogrammationEnCours.store(0);
    mAlgo.DemandeRestart();
    mChargementChunk.store(0);
    mReprogrammationDemandee.store(0);
    mModulationsProgrammees.store(0);
    mVelociteProgrammee.store(0);
    mMatriceProgrammee.store(0);
    RappelHoteDiffere(audioMasterUpdateDisplay, 0, 0.0f);
}

void CTeskVd::ReProgramationParameter(int index)
{
    const float valeur = getParameter(index);
    MemorisationParametre(index, valeur);
    mValeurActive.store(valeur >= 0.5f ? 1 : 0);
    ProgLibrairieParametre(index);
}
