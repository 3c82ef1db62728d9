// The engine's setters for the voices, the keyboards and the play modes.
#include "engine/AccesMoteur.h"
#include "engine/AlgoTeskVd.h"
#include "engine/RoutageVoix.h"

#include <algorithm>
#include <cstring>

namespace S = SourceVoix;
namespace D = DestinationVoix;

// --- envelopes, tuning, oscillators

void CAlgoTeskVd::SetEnveloppeAttaque(int e, float t)
{
    MORVEX_ACCES(SetEnveloppeAttaque, e, t);
    for (auto& s : mSem)
        s.AdsrTempsAttaque(e, t);
}

void CAlgoTeskVd::SetEnveloppeDecay(int e, float t)
{
    MORVEX_ACCES(SetEnveloppeDecay, e, t);
    for (auto& s : mSem)
        s.AdsrTempsDecay(e, t);
}

void CAlgoTeskVd::SetEnveloppeSustain(int e, float niveau)
{
    MORVEX_ACCES(SetEnveloppeSustain, e, niveau);
    for (auto& s : mSem)
        s.AdsrNiveauSustain(e, niveau);
}

void CAlgoTeskVd::SetEnveloppeRelease(int e, float t)
{
    MORVEX_ACCES(SetEnveloppeRelease, e, t);
    for (auto& s : mSem)
        s.AdsrTempsRelease(e, t);
}

void CAlgoTeskVd::SetEnveloppeType(int e, int a, int b, int c)
{
    MORVEX_ACCES(SetEnveloppeType, e, a, b, c);
    for (auto& s : mSem)
        s.AdsrOrdre(e, 0, a, a, b, c);
}

void CAlgoTeskVd::SetEnveloppeLevel(int e, float niveau)
{
    MORVEX_ACCES(SetEnveloppeLevel, e, niveau);
    for (auto& s : mSem)
        s.AdsrOutLevel(e, niveau);
}

void CAlgoTeskVd::SetEnveloppeKeyTrack(int on, int e)
{
    MORVEX_ACCES(SetEnveloppeKeyTrack, on, e);
    const int k = e == 0 ? 0 : 1;
    const int d1 = k == 0 ? D::AttaqueEnveloppe1 : D::AttaqueEnveloppe2;
    const int d2 = k == 0 ? D::ReleaseEnveloppe1 : D::ReleaseEnveloppe2;
    if (on != 0 && mKeyTrackEnveloppe[k] == 0)
    {
        for (int d : {d1, d2})
        {
            GestionConnection(EActionConnection::Connection, S::SuiviClavier1, d, 0.0f, 0, 0, -1, 0, 0);
            GestionConnection(EActionConnection::Amount, S::SuiviClavier1, d, -0.3f, 0, 0, -1, 0, 0);
        }
        mKeyTrackEnveloppe[k] = 1;
    }
    else if (on == 0 && mKeyTrackEnveloppe[k] != 0)
    {
        mKeyTrackEnveloppe[k] = 0;
        GestionConnection(EActionConnection::Deconnection, S::SuiviClavier1, d1, 0.0f, 0, 0, -1, 0, 0);
        GestionConnection(EActionConnection::Deconnection, S::SuiviClavier1, d2, 0.0f, 0, 0, -1, 0, 0);
    }
}

void CAlgoTeskVd::VariationReglage(float amount)
{
    MORVEX_ACCES(VariationReglage, amount);
    for (auto& s : mSem)
    {
        s.VariationReglageSEM(amount);
        s.DetuneVoie(amount);
    }
}

void CAlgoTeskVd::SetDetune(float amount)
{
    MORVEX_ACCES(SetDetune, amount);
    for (auto& s : mSem)
        s.DetuneVoie(amount);
}

void CAlgoTeskVd::SetGeneralTune(float facteur)
{
    MORVEX_ACCES(SetGeneralTune, facteur);
    for (auto& s : mSem)
        s.TuneGeneral(facteur);
}

void CAlgoTeskVd::SetOscillateurRange(int o, int range)
{
    MORVEX_ACCES(SetOscillateurRange, o, range);
    for (auto& s : mSem)
        s.OscillateurRange(o, range);
}

void CAlgoTeskVd::SetOscillateurCoarseTune(int o, float facteur)
{
    MORVEX_ACCES(SetOscillateurCoarseTune, o, facteur);
    for (auto& s : mSem)
        s.OscillateurCoarseTune(o, facteur);
}

void CAlgoTeskVd::SetOscillateurFineTune(int o, float facteur)
{
    MORVEX_ACCES(SetOscillateurFineTune, o, facteur);
    for (auto& s : mSem)
        s.OscillateurFineTune(o, facteur);
}

void CAlgoTeskVd::SetOscillateurWidth(int o, float width)
{
    MORVEX_ACCES(SetOscillateurWidth, o, width);
    for (auto& s : mSem)
        s.OscillateurWidth(o, width, 0, 0);
}

void CAlgoTeskVd::SetOscillateurTest(int o, int valeur)
{
    MORVEX_ACCES(SetOscillateurTest, o, valeur);
    for (auto& s : mSem)
        s.OscillateurTest(o, valeur);
}

void CAlgoTeskVd::SetSynchroOscillateur2(int on)
{
    MORVEX_ACCES(SetSynchroOscillateur2, on);
    for (auto& s : mSem)
        s.OscillateurSynchro(1, on);
}

void CAlgoTeskVd::SetKeybOscillateur2(int on)
{
    MORVEX_ACCES(SetKeybOscillateur2, on);
    if (on == mKeybOscillateur2) return;
    mKeybOscillateur2 = on;
    if (on)
    {
        GestionConnection(EActionConnection::Connection, S::SuiviClavier1, D::PitchOscillateur2, 0.0f, 0, 0,
                          -1, 0, 0);
        GestionConnection(EActionConnection::Amount, S::SuiviClavier1, D::PitchOscillateur2, 48.0f, 0, 0, -1,
                          0, 0);
        GestionConnection(EActionConnection::Connection, S::HauteurSequenceur, D::PitchOscillateur2, 0.0f, 0,
                          0, -8, 0, 0);
        GestionConnection(EActionConnection::Amount, S::HauteurSequenceur, D::PitchOscillateur2, 48.0f, 0, 0,
                          -8, 0, 0);
    }
    else
    {
        GestionConnection(EActionConnection::Deconnection, S::SuiviClavier1, D::PitchOscillateur2, 0.0f, 0, 0,
                          -1, 0, 0);
        GestionConnection(EActionConnection::Deconnection, S::HauteurSequenceur, D::PitchOscillateur2, 0.0f,
                          0, 0, -8, 0, 0);
    }
}

void CAlgoTeskVd::SetOscillateurLevel(int o, float niveau)
{
    MORVEX_ACCES(SetOscillateurLevel, o, niveau);
    for (auto& s : mSem)
        s.VCA3Level(0, niveau, o == 0 ? 0 : 1);
}

// --- noise, filter, LFOs

void CAlgoTeskVd::SetTypeNoise(int type, int filtre)
{
    MORVEX_ACCES(SetTypeNoise, type, filtre);
    for (auto& n : mNoise)
    {
        for (int v = 0; v < kNbrSem; ++v)
            n.SetType(type, v);
        n.SetNewFilter(filtre, 0);
    }
}

void CAlgoTeskVd::SetTypeNoiseModule(int on)
{
    MORVEX_ACCES(SetTypeNoiseModule, on);
    if (on == mNoiseModule) return;
    mNoiseModule = on;
    const int retire = on ? S::BruitBlanc : S::BruitRose;
    const int ajoute = on ? S::BruitRose : S::BruitBlanc;
    GestionConnection(EActionConnection::Deconnection, retire, D::Vca1_3Audio, 0.0f, 0, 0, -1, 0, 0);
    GestionConnection(EActionConnection::Connection, ajoute, D::Vca1_3Audio, 0.0f, 0, 0, -1, 0, 0);
    GestionConnection(EActionConnection::Amount, ajoute, D::Vca1_3Audio, 1.0f, 0, 0, -1, 0, 0);
}

void CAlgoTeskVd::SetLevelNoise(float niveau)
{
    MORVEX_ACCES(SetLevelNoise, niveau);
    for (auto& s : mSem)
        s.VCA3Level(0, niveau, 2);
}

void CAlgoTeskVd::SetFiltreDynamique(int f, int type, float cutoff, float resonance, float env, float clavier,
                                     float drive, int drivePre)
{
    MORVEX_ACCES(SetFiltreDynamique, f, type, cutoff, resonance, env, clavier, drive, drivePre);
    for (auto& s : mSem)
        s.SetFiltreDynamique(f, cutoff, resonance, 0.0f, type, 1.0f, drive, drivePre);
    if (f != 0) return;
    GestionConnection(EActionConnection::Amount, S::Enveloppe2, D::CutoffFiltre, 96.0f * env, 0, 0, -1, 0, 0);
    GestionConnection(EActionConnection::Amount, S::SuiviClavier1, D::CutoffFiltre, 96.0f * clavier, 0, 0, -1,
                      0, 0);
    GestionConnection(EActionConnection::Amount, S::HauteurSequenceur, D::CutoffFiltre, 96.0f * clavier, 0, 0,
                      -8, 0, 0);
}

void CAlgoTeskVd::SetLfoFreq(int l, float frequence, int valeurNote, float tempo, int sync)
{
    MORVEX_ACCES(SetLfoFreq, l, frequence, valeurNote, tempo, sync);
    for (auto& s : mSem)
    {
        s.LfoFrequenceSynchro(l, sync, tempo);
        s.LfoFrequence(l, frequence, static_cast<double>(valeurNote));
    }
    CLfoMono& g = mLfoMono[l == 0 ? 0 : 1];
    g.LfoFrequenceSynchro(sync, tempo);
    g.LfoFrequence(frequence, static_cast<float>(valeurNote));
}

void CAlgoTeskVd::SetLfoWave(int l, int scie, int carre, int rampe, int triangle, int bruit, int sinus,
                             float width, float delai, float fondu, float niveau, int version)
{
    MORVEX_ACCES(SetLfoWave, l, scie, carre, rampe, triangle, bruit, sinus, width, delai, fondu, niveau,
                 version);
    for (auto& s : mSem)
    {
        s.LfoDelay(l, delai, fondu);
        s.LfoWidth(l, width, niveau);
        s.LfoWave(l, sinus, triangle, scie, rampe, carre, bruit);
        s.LfoChangeVersion(l, version, 1, 0, 0);
    }
    CLfoMono& g = mLfoMono[l == 0 ? 0 : 1];
    g.LfoDelay(delai, fondu);
    g.LfoWidth(width);
    g.LfoOutLevel(niveau);
    g.LfoWave(sinus, triangle, scie, rampe, carre, bruit);
    g.ChangeVersion(version, 1);
}

void CAlgoTeskVd::SetLfoDelay(int l, float delai, float fondu)
{
    MORVEX_ACCES(SetLfoDelay, l, delai, fondu);
    for (auto& s : mSem)
        s.LfoDelay(l, delai, fondu);
    mLfoMono[l == 0 ? 0 : 1].LfoDelay(delai, fondu);
}

// --- keyboards, controllers, play modes

void CAlgoTeskVd::SetArpeggiator(int on, int poly, int direction, int octaves, int passes, int type)
{
    MORVEX_ACCES(SetArpeggiator, on, poly, direction, octaves, passes, type);
    mClaviers.SetArpeggiator(0, on, poly, 0, 0, direction, octaves, passes, type);
}

void CAlgoTeskVd::SetArpeggiatorRate(float frequence, double facteur, float tempo, int sync, float swing,
                                     float gate)
{
    MORVEX_ACCES(SetArpeggiatorRate, frequence, facteur, tempo, sync, swing, gate);
    mClaviers.SetArpeggiatorRate(0, frequence, facteur, tempo, sync, swing, gate);
}

void CAlgoTeskVd::SetArpeggiatorChordSequence(const char* texte)
{
    // The text is copied (cut at 31 characters) so that the change carries its own value.
    stTexteAccords t{};
    if (texte) std::strncpy(t.texte, texte, sizeof(t.texte) - 1);
    ChordSequence(t);
}

void CAlgoTeskVd::ChordSequence(stTexteAccords texte)
{
    MORVEX_ACCES(ChordSequence, texte);
    mClaviers.SetArpeggiatorChordSequence(0, texte.texte);
}

void CAlgoTeskVd::SetArpeggiatorNbrStep(int pas)
{
    MORVEX_ACCES(SetArpeggiatorNbrStep, pas);
    mClaviers.SetArpeggiatorNbrStep(0, pas);
}

void CAlgoTeskVd::SetArpeggiatorAutonome(int on)
{
    MORVEX_ACCES(SetArpeggiatorAutonome, on);
    mArpegeAutonome = on;
}

void CAlgoTeskVd::SetGlide(float temps, int portamento, int legato, int glissando, int drone, int clavier)
{
    MORVEX_ACCES(SetGlide, temps, portamento, legato, glissando, drone, clavier);
    mPortamentoMemo = portamento;
    mClavierGlideMemo = clavier;
    mClaviers.SetGlide(temps, portamento, legato, glissando, drone, clavier, -1);
}

void CAlgoTeskVd::SetPitchBend(float valeur, int canal)
{
    MORVEX_ACCES(SetPitchBend, valeur, canal);
    mClaviers.SetPitchBend(valeur, canal);
}

void CAlgoTeskVd::SetMolette(float valeur, int canal)
{
    MORVEX_ACCES(SetMolette, valeur, canal);
    mClaviers.SetMolette(valeur, canal);
}

void CAlgoTeskVd::SetModExp(float valeur, int canal)
{
    MORVEX_ACCES(SetModExp, valeur, canal);
    mClaviers.SetFootExp(valeur, canal);
}

void CAlgoTeskVd::SetAfterTouch(float valeur, int note, int canal)
{
    MORVEX_ACCES(SetAfterTouch, valeur, note, canal);
    mClaviers.SetAfterTouch(valeur, note, canal);
}

void CAlgoTeskVd::SetAfterTouchRange(float plage)
{
    MORVEX_ACCES(SetAfterTouchRange, plage);
    mClaviers.SetAfterTouchRange(plage);
}

void CAlgoTeskVd::SetControllerRange(float a, float b, float c, float d, float e)
{
    MORVEX_ACCES(SetControllerRange, a, b, c, d, e);
    mClaviers.SetControllerRange(a, b, c, d, e, 1.0f, 1.0f);
}

void CAlgoTeskVd::SetPitchBendRange(float amount)
{
    MORVEX_ACCES(SetPitchBendRange, amount);
    mPitchBendRange = amount;
    GestionConnection(EActionConnection::Amount, S::PitchBendClavier0, D::PitchOscillateur1, mPitchBendRange,
                      0, 0, -1, 0, 0);
    GestionConnection(EActionConnection::Amount, S::PitchBendClavier0, D::PitchOscillateur2, mPitchBendRange,
                      0, 0, -1, 0, 0);
}

void CAlgoTeskVd::SelectModeJeux(int mode, int clavier, int voixParNote)
{
    MORVEX_ACCES(SelectModeJeux, mode, clavier, voixParNote);
    const bool change = mode != mModeJeux || clavier != mClavierJeux || voixParNote != mNbrVoixParNote;
    mModeJeux = mode;
    mClavierJeux = clavier;
    mNbrVoixParNote = voixParNote;
    if (change) ProgModeJeux();
}

void CAlgoTeskVd::ProgModeJeux()
{
    MORVEX_ACCES(ProgModeJeux);
    mClaviers.TraitementNote(stNote{-1, 0, 0, -1});
    for (auto& s : mSem)
        s.StopEnveloppes();
    mClaviers.TypeClavier(mClavierJeux, mModeJeux, mNbrVoixParNote);
}

void CAlgoTeskVd::SetNbrPolyphonie(int nombre)
{
    MORVEX_ACCES(SetNbrPolyphonie, nombre);
    // Counts outside 1..16 are ignored (the plug-in clamps them).
    if (nombre < 1 || nombre > kNbrSem || nombre == mNbrPolyphonie) return;
    AnnulSeqRecPlay();
    if (nombre > mNbrPolyphonie)
    {
        for (int v = mNbrPolyphonie; v < nombre; ++v)
            if (!mClaviers.IsAlreadyAffected(0, v)) mClaviers.AffectationSEM(0, v);
    }
    else
        for (int v = mNbrPolyphonie - 1; v >= nombre; --v)
            mClaviers.LiberationSEM(0, v);
    mNbrPolyphonie = nombre;
    ProgrammationSeqPlayRec();
}

void CAlgoTeskVd::ActivationVoie(int voix, int on)
{
    MORVEX_ACCES(ActivationVoie, voix, on);
    if (voix < 0 || voix >= kNbrSem) return;
    mStereo.ActivationSource(voix, on);
    mNoise[0].ActiveVoie(voix, on);
    mVoieActive[voix] = on;
}

void CAlgoTeskVd::ProgrammationVoix(int polyphonie, int mode, int clavier, int voixParNote)
{
    MORVEX_ACCES(ProgrammationVoix, polyphonie, mode, clavier, voixParNote);
    SetNbrPolyphonie(polyphonie);
    SelectModeJeux(mode, clavier, voixParNote);
    for (int v = 0; v < kNbrSem; ++v)
        ActivationVoie(v, IsSEMAffected(v) || IsSeqRecorded(v) ? 1 : 0);
}

void CAlgoTeskVd::SetStick(int voix, float x, float y)
{
    MORVEX_ACCES(SetStick, voix, x, y);
    if (voix < 0 || voix >= kNbrSem) return;
    mCentreModulX[voix] = mPositionModulX[voix] = x;
    mCentreModulY[voix] = mPositionModulY[voix] = y;
}

void CAlgoTeskVd::SetFootSwitch(int actif, int canal)
{
    MORVEX_ACCES(SetFootSwitch, actif, canal);
    mFootSwitch = actif;
    mClaviers.SetFootSwitch(actif, canal, -1);
}

int CAlgoTeskVd::IsNoteActive(int note)
{
    if (note < 0 || note >= 128) return 0;
    return (mNotesAffichees[note / 64].load(std::memory_order_relaxed) >> (note % 64)) & 1u;
}

int CAlgoTeskVd::IsGUIClavierChanged()
{
    return mClavierGUIModifie.exchange(0, std::memory_order_acquire);
}

int CAlgoTeskVd::IsSEMTrigg(int voix)
{
    if (voix < 0 || voix >= kNbrSem) return 0;
    return (mGatesAffichees.load(std::memory_order_relaxed) >> voix) & 1u;
}

void CAlgoTeskVd::PublieVoixAffectees()
{
    unsigned affectees = 0;
    for (int voix = 0; voix < kNbrSem; ++voix)
        if (IsSEMAffected(voix) || IsSeqRecorded(voix)) affectees |= 1u << voix;
    mVoixAffecteesAffichees.store(affectees, std::memory_order_relaxed);
}

void CAlgoTeskVd::PublieAffichage()
{
    unsigned gates = 0;
    for (int voix = 0; voix < kNbrSem; ++voix)
    {
        const stEchangeAudio* gate = mClaviers.GetStructureEchangeSortie(4, -1, voix);
        if (gate && gate->donnees && gate->donnees[0] > 0.5f) gates |= 1u << voix;
    }
    mGatesAffichees.store(gates, std::memory_order_relaxed);
    PublieVoixAffectees();
    std::uint64_t notes[2];
    mClaviers.NotesMIDIActives(notes, 0);
    for (int k = 0; k < 2; ++k)
    {
        mNotesAffichees[k].store(notes[k], std::memory_order_relaxed);
        mCompteursSeqAffiches[k].store(mSeq.GetCompteur(k), std::memory_order_relaxed);
    }
}

int CAlgoTeskVd::IsVoixAffectee(int voix) const
{
    if (voix < 0 || voix >= kNbrSem) return 0;
    return (mVoixAffecteesAffichees.load(std::memory_order_relaxed) >> voix) & 1u;
}

int CAlgoTeskVd::GenereTriggClavier()
{
    mClaviers.GenereTriggClavier(0);
    return 0;
}

int CAlgoTeskVd::IsClip()
{
    const int c = mClip;
    mClip = 0;
    return c;
}

void CAlgoTeskVd::SetTypeModulation(int modele)
{
    MORVEX_ACCES(SetTypeModulation, modele);
    mTypeModulation = modele == 0 ? 1 : 0;
    for (auto& s : mSem)
    {
        s.VCA1Version(1, modele);
        s.VCA1Version(2, modele);
        s.VCA3Version(0, modele);
        s.EnveloppeVersion(0, modele);
        s.EnveloppeVersion(1, modele);
    }
}
