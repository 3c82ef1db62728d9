// The voice's forwarding setters: each calls one operation of the member instance named by its first
// argument. An index that names no instance the voice holds does nothing.
#include "voice/Sem.h"

// --- oscillators

void CSem::OscillateurOn(int i, int on)
{
    if (Osc(i)) osc[i].ForceOnOf(on);
}
void CSem::OscillateurWidth(int i, float w, int a, int b)
{
    if (Osc(i)) osc[i].SetWidth(w, a, b);
}
void CSem::OscillateurTest(int i, int v)
{
    if (Osc(i)) osc[i].SetTest(i, v);
}
void CSem::OscillateurSynchro(int i, int on)
{
    if (Osc(i)) osc[i].SetSynchro(on);
}
void CSem::OscillateurFormeOnde(int i, int a, int b, int c, int d, int e, int f)
{
    if (Osc(i)) osc[i].SetFormeOnde(a, b, c, d, e, f);
}
void CSem::OscillateurLevel(int i, float niveau, int sortie)
{
    if (Osc(i)) osc[i].SetLevel(niveau, sortie);
}
void CSem::SetReTrigOsc(int i, int mode)
{
    if (Osc(i)) osc[i].SetReTrigOsc(mode);
}
void CSem::SetModeOscilateur(int i, int m)
{
    if (Osc(i)) osc[i].SetMode(m);
}
void CSem::SetOscilateurTable(int i, int t)
{
    if (Osc(i)) osc[i].SetOscillateurTable(t);
}

// --- envelopes

void CSem::AdsrTempsAttaque(int i, float t)
{
    if (Env(i)) env[i].TempsAttaque(t);
}
void CSem::AdsrTempsDecay(int i, float t)
{
    if (Env(i)) env[i].TempsDecay(t);
}
void CSem::AdsrTempsSlop(int i, float t)
{
    if (Env(i)) env[i].TempsSlop(t);
}
void CSem::AdsrTempsRelease(int i, float t)
{
    if (Env(i)) env[i].TempsRelease(t);
}
void CSem::AdsrTempsOn(int i, float t)
{
    if (Env(i)) env[i].TempsOn(t);
}
void CSem::AdsrTempsOff(int i, float t)
{
    if (Env(i)) env[i].TempsOff(t);
}
void CSem::AdsrTempsDelay(int i, float a, double b, float c, int n)
{
    if (Env(i)) env[i].TempsDelay(a, b, c, n);
}
void CSem::AdsrNiveauAttaque(int i, float v)
{
    if (Env(i)) env[i].NiveauAttaque(v);
}
void CSem::AdsrNiveauSlop(int i, float v)
{
    if (Env(i)) env[i].NiveauSlop(v);
}
void CSem::AdsrNiveauSustain(int i, float v)
{
    if (Env(i)) env[i].NiveauSustain(v);
}
void CSem::AdsrNiveauDebut(int i, float v)
{
    if (Env(i)) env[i].NiveauDebut(v);
}
void CSem::AdsrOutLevel(int i, float v)
{
    if (Env(i)) env[i].SetOutLevel(v);
}
void CSem::AdsrOrdre(int i, int a, int b, int c, int d, int e)
{
    if (Env(i)) env[i].SetOrdre(a, b, c, d, e);
}
void CSem::AdsrLoop(int i, int on)
{
    if (Env(i)) env[i].SetLoop(on);
}
void CSem::AdsrTypeMulti(int i, int a, int b)
{
    if (Env(i)) env[i].TypeMulti(a, b);
}
void CSem::AdsrTrig(int i, int on)
{
    if (!Env(i)) return;
    if (on != 0)
        env[i].NoteOn(0);
    else
        env[i].NoteOff();
}
int CSem::AdsrGetTrigged(int i)
{
    return Env(i) ? env[i].GetTrigged() : 0;
}
int CSem::AdsrGetEtat(int i) const
{
    return Env(i) ? env[i].GetEtat() : 0;
}
void CSem::EnveloppeVersion(int i, int v)
{
    if (Env(i)) env[i].SetVersion(v);
}

// --- VCAs

void CSem::VCA1Level(int i, float niveau, int n)
{
    if (i >= 0 && i < kNbrVca1) vca1[i].SetVolume(niveau, n);
}
void CSem::VCA2Level(int i, float niveau, int n)
{
    if (Seul(i)) vca2.SetVolume(niveau, n);
}
void CSem::VCA3Level(int i, float niveau, int n)
{
    if (Seul(i)) vca3.SetVolume(niveau, n);
}
void CSem::VCA4Level(int i, float niveau, int n)
{
    if (i >= 0 && i < kNbrVca4) vca4[i].SetVolume(niveau, n);
}
void CSem::VCA6Level(int i, float niveau, int n)
{
    if (i >= 0 && i < kNbrVca6) vca6[i].SetVolume(niveau, n);
}
void CSem::VCA1Version(int i, int v)
{
    if (i >= 0 && i < kNbrVca1) vca1[i].SetVersion(v);
}
void CSem::VCA2Version(int i, int v)
{
    if (Seul(i)) vca2.SetVersion(v);
}
void CSem::VCA3Version(int i, int v)
{
    if (Seul(i)) vca3.SetVersion(v);
}
void CSem::VCA4Version(int i, int v)
{
    if (i >= 0 && i < kNbrVca4) vca4[i].SetVersion(v);
}
void CSem::VCA6Version(int i, int v)
{
    if (i >= 0 && i < kNbrVca6) vca6[i].SetVersion(v);
}
void CSem::Vca1ReinitLissage(int i)
{
    if (i >= 0 && i < kNbrVca1) vca1[i].ReinitLissageLent();
}

// --- LFOs

void CSem::LfoFrequence(int i, float f, double d)
{
    if (LfoOk(i)) lfo[i].LfoFrequence(f, d);
}
void CSem::LfoFrequenceSynchro(int i, int on, float v)
{
    if (LfoOk(i)) lfo[i].LfoFrequenceSynchro(on, v);
}
void CSem::LfoWave(int i, int a, int b, int c, int d, int e, int f)
{
    if (LfoOk(i)) lfo[i].LfoWave(a, b, c, d, e, f);
}
void CSem::LfoWidth(int i, float width, float niveau)
{
    if (!LfoOk(i)) return;
    lfo[i].LfoWidth(width);
    lfo[i].LfoOutLevel(niveau);
}
void CSem::LfoShot(int i, int on)
{
    if (LfoOk(i)) lfo[i].LfoShot(on);
}
void CSem::LfoDelay(int i, float a, float b)
{
    if (LfoOk(i)) lfo[i].LfoDelay(a, b);
}
void CSem::LfoChangeVersion(int i, int a, int b, int c, int d)
{
    if (LfoOk(i)) lfo[i].ChangeVersion(a, b, c, d);
}

// --- filters

void CSem::SetFiltreDynamique(int i, float cutoff, float k, float x, int type, float niveau, float drive,
                              int drivePre)
{
    if (Seul(i)) filtre.SetFiltre(cutoff, k, x, type, niveau, drive, drivePre);
}
void CSem::FiltreOn(int i, int on)
{
    if (Seul(i)) filtre.ForceOnOf(on);
}
void CSem::SetFiltreStatique(int i, float a, float b, float c, int n)
{
    if (Seul(i)) filtreStatique.SetFiltre(a, b, c, n);
}
void CSem::SetFiltreDynamique12(int i, float a, float b, float c, int n)
{
    if (Seul(i)) filtre12db.SetFiltre(a, b, c, n);
}
void CSem::SetFiltreFormant(float a, float b)
{
    filtreFormant.SetFormant(a, b);
}

// --- dormant sound sources

void CSem::OscChaosOn(int i, int on)
{
    if (Seul(i)) chaos.ForceOnOf(on);
}
void CSem::OscChaosParameter(int i, float a, float b, float c, float d, int n)
{
    if (Seul(i)) chaos.SetParameters(a, b, c, d, n);
}
void CSem::OscChaosType(int i, int t)
{
    if (Seul(i)) chaos.SetTypeAlgo(t);
}
void CSem::OscFMOn(int i, int on)
{
    if (Seul(i)) oscFM.ForceOnOf(on);
}
void CSem::OscFMParameter(int i, int v)
{
    if (Seul(i)) oscFM.SetParameters(v);
}
void CSem::OscFMEnvAmountOperator(int i, int op, float a, int n)
{
    if (Seul(i)) oscFM.AmountEnvOperator(op, a, n);
}
void CSem::OscFMKeyScaleNumMidi(int i, int n)
{
    if (Seul(i)) oscFM.SetKeyScaleNumMidi(n);
}
float* CSem::GetKeybScaleOperator(int i, int op, int* p)
{
    if (!Seul(i))
    {
        if (p) *p = 0;
        return nullptr;
    }
    return oscFM.GetKeybScaleOperator(op, p);
}

#define MORVEX_SEM_FM(X, PARAMS, ARGS)                                                                       \
    void CSem::OscFM##X##Operator PARAMS                                                                     \
    {                                                                                                        \
        if (Seul(i)) oscFM.X##Operator ARGS;                                                                 \
    }
MORVEX_SEM_FM(Res, (int i, int op, float q), (op, q))
MORVEX_SEM_FM(CutoffRatio, (int i, int op, float r, int on), (op, r, on))
MORVEX_SEM_FM(KeybSync, (int i, int op, int on), (op, on))
MORVEX_SEM_FM(Level, (int i, int op, int dest, float niveau), (op, dest, niveau))
MORVEX_SEM_FM(Mute, (int i, int op, int mute), (op, mute))
MORVEX_SEM_FM(Ratio, (int i, int op, float r), (op, r))
MORVEX_SEM_FM(Offset, (int i, int op, float hz), (op, hz))
MORVEX_SEM_FM(FreqFixed, (int i, int op, float hz), (op, hz))
MORVEX_SEM_FM(Detune, (int i, int op, float dt), (op, dt))
MORVEX_SEM_FM(ModeFreqFixed, (int i, int op, int on), (op, on))
MORVEX_SEM_FM(ModVelo, (int i, int op, float a), (op, a))
MORVEX_SEM_FM(ModWheel, (int i, int op, float a), (op, a))
MORVEX_SEM_FM(ModKeyb, (int i, int op, float a), (op, a))
MORVEX_SEM_FM(ModExt, (int i, int op, float a), (op, a))
MORVEX_SEM_FM(OldKeybScale, (int i, int op, float l, float r, float b, float m, float c1, float c2, int on),
              (op, l, r, b, m, c1, c2, on))
MORVEX_SEM_FM(KeybScale, (int i, int op, int n, const float* valeurs, int on), (op, n, valeurs, on))
MORVEX_SEM_FM(Delay, (int i, int op, float ms), (op, ms))
MORVEX_SEM_FM(Attack, (int i, int op, float ms), (op, ms))
MORVEX_SEM_FM(Decay, (int i, int op, float ms), (op, ms))
MORVEX_SEM_FM(Sustain, (int i, int op, float niveau), (op, niveau))
MORVEX_SEM_FM(Release, (int i, int op, float ms), (op, ms))
#undef MORVEX_SEM_FM

void CSem::SampleReaderLevel(int i, float v)
{
    if (Seul(i)) lecteur.SetLevel(v);
}
void CSem::SampleReaderPosRevers(int i, float p, int n)
{
    if (Seul(i)) lecteur.SetPosRevers(p, n);
}
void CSem::SampleReaderWave(int i, float* donnees, int a, int b, int c, int d, int e, int f)
{
    if (Seul(i)) lecteur.SetTableSample(donnees, a, b, c, d, e, f);
}
int CSem::getSampleReaderState(int i) const
{
    return Seul(i) ? lecteur.GetTableStatut() : 0;
}
float CSem::getSampleReaderFreqEch(int i) const
{
    return Seul(i) ? lecteur.GetTableFrequence() : 0.0f;
}
void CSem::SetGainRingModPoly(int i, float g)
{
    if (Seul(i)) ringMod.SetGain(g);
}
void CSem::SetRingModPolyDC(int i, int on)
{
    if (Seul(i)) ringMod.SetRemoveDC(on);
}

// --- dormant modulation modules

void CSem::ChaoxFrequenceSynchro(int i, int on, float v)
{
    if (Seul(i)) chaox.FrequenceSynchro(on, v);
}
void CSem::ChaoxType(int i, int type, float a, float b, float niveau)
{
    if (!Seul(i)) return;
    chaox.Type(type, a, b);
    chaox.OutLevel(niveau);
}
void CSem::ChaoxFrequence(int i, float f, double d)
{
    if (Seul(i)) chaox.Frequence(f, d);
}
void CSem::ChaoxDelay(int i, float a, float b)
{
    if (Seul(i)) chaox.Delay(a, b);
}
void CSem::GetChaox(int i, float* p, float* q)
{
    if (Seul(i)) chaox.GetChaox(p, q);
}
void CSem::RythmLfoFrequenceSynchro(int i, int on, float v)
{
    if (Seul(i)) rythmLfo.SetFrequenceSynchro(on, v);
}
void CSem::RythmLfoType(int i, float a, float niveau)
{
    if (Seul(i)) rythmLfo.SetOutLevel(niveau, a);
}
void CSem::RythmLfoFrequence(int i, float phase, float f, double d)
{
    if (!Seul(i)) return;
    rythmLfo.SetPhase(phase);
    rythmLfo.SetFrequence(f, d);
}
void CSem::RythmLfoDelay(int i, float a, float b)
{
    if (Seul(i)) rythmLfo.SetDelay(a, b);
}
void CSem::SetVoltageProcessor(int i, float a, float b, float c, int m, int n)
{
    if (Seul(i)) voltageProcessor.SetVoltageProcessor(a, b, c, m, n);
}
void CSem::SetVoltageProcessorDelay(int i, float d)
{
    if (Seul(i)) voltageProcessor.SetVoltageProcessorDelay(d);
}
void CSem::SetSampleAndHold(int i, float a, double b, int n, float c, float d)
{
    if (Seul(i)) sampleAndHold.SetSampleAndHold(a, b, n, c, d);
}
