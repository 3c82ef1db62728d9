#include "voice/Sem.h"

#include <cmath>

namespace
{
constexpr double kDeriveMin = 1e-13;
constexpr double kDeriveMax = 0.9999999999999;
constexpr double kLogistique = 3.99996;
} // namespace

void CSem::AvanceDerive()
{
    const double avant = *sequenceDerive;
    double x = kLogistique * avant * (1.0 - avant);
    if (!(x >= kDeriveMin)) x = kDeriveMin;
    if (x > kDeriveMax) x = kDeriveMax;
    *sequenceDerive = x;
}

void CSem::SetSequencesDerive(double* voix, double* oscillateurs, double* fm)
{
    sequenceDerive = voix ? voix : &sequenceDerivePropre;
    for (auto& o : osc)
        o.SetSequenceDerive(oscillateurs);
    oscFM.SetSequenceDerive(fm);
}

int CSem::Init(float fe, float, stTable* sinus, stTable* atan, stTable* pow96, stTable*)
{
    sequenceDerivePropre = CSequenceLogistique::kDepart;
    nbrEchTrame = 44;
    for (int i = 0; i < kNbrOscillateurs; ++i)
    {
        osc[i].Init(fe, i + 1, sinus);
        rangeOscillateur[i] = 3;
        coarseTuneOscillateur[i] = 0.5f;
        fineTuneOscillateur[i] = 1.0f;
    }
    nbrEchTrame = osc[0].GetNbrEchTraitement();
    for (int i = 0; i < kNbrEnveloppes; ++i)
    {
        env[i].MarqueSommeil(marques, 1u << i);
        env[i].Init(fe, nbrEchTrame);
    }
    filtre.Init(fe, nbrEchTrame, atan, pow96);
    for (auto& v : vca1)
        v.Init(fe, nbrEchTrame);
    for (auto& v : vca6)
        v.Init(fe, nbrEchTrame);
    for (auto& v : vca4)
        v.Init(fe, nbrEchTrame);
    vca3.Init(fe, nbrEchTrame);
    for (auto& l : lfo)
        l.Init(fe, sinus, nbrEchTrame, 0, 1, 0, 0);
    MajLfoAServir();
    AvanceDerive();
    facteurDerive = 1.0f;
    facteurTuneGeneral = 1.0f;
    facteurTuneLayer = 1.0f;
    frequenceBase = kFrequenceBase;
    actif = traitementActif = activitePermanente = verrouActivitePermanente = nbrEnveloppesActives = 0;
    return 0;
}

void CSem::ChgtFreq(float fe)
{
    for (auto& o : osc)
        o.ChgtFreq(fe);
    for (auto& e : env)
        e.ChgtFreq(fe);
    filtre.ChgtFreq(fe);
    for (auto& v : vca1)
        v.ChgtFreq(fe);
    vca3.ChgtFreq(fe);
    for (auto& v : vca4)
        v.ChgtFreq(fe);
    for (auto& v : vca6)
        v.ChgtFreq(fe);
    for (auto& l : lfo)
        l.ChgtFreq(fe);
}

void CSem::Fin()
{
    for (auto& o : osc)
        o.Fin();
    filtre.Fin();
    for (auto& e : env)
        e.Fin();
    for (auto& v : vca1)
        v.Fin();
    vca3.Fin();
    for (auto& v : vca4)
        v.Fin();
    for (auto& v : vca6)
        v.Fin();
    for (auto& l : lfo)
        l.Fin();
}

// --- frame

int CSem::TraitementEnveloppes()
{
    nbrEnveloppesActives = 0;
    bool endormie[kNbrEnveloppes];
    const int etat = env[0].Traitement(endormie[0]);
    if (etat != CEnveloppe::kFini && etat != CEnveloppe::kRepos) nbrEnveloppesActives = 1;
    env[1].Traitement(endormie[1]);
    if (endormie[0] && endormie[1])
    {
        *marques |= kMarquesEnveloppes;
        for (int i = 0; i < kNbrEnveloppes; ++i)
            for (int j = 0; j < 2; ++j)
            {
                motsSommeil[2 * i + j] = env[i].MotAnnonce(j);
                masquesSommeil[2 * i + j] = env[i].MasqueAnnonce(j);
            }
    }
    if (activitePermanente == 0)
    {
        if (nbrEnveloppesActives == 1)
            ActivationSEM(1);
        else if (actif == 1)
        {
            env[0].SetInActif(1);
            env[1].SetInActif(1);
            ActivationSEM(0);
        }
    }
    return nbrEnveloppesActives;
}

void CSem::SetMotMarques(uint32_t* mot)
{
    if (mot == nullptr) mot = &marquesPropres;
    *mot = *marques & ~kBitImmobile;
    marques = mot;
    for (int i = 0; i < kNbrEnveloppes; ++i)
        env[i].MarqueSommeil(marques, 1u << i);
}

void CSem::MajLfoAServir()
{
    *marques &= ~kBitImmobile;
    lfoAServir = 0;
    for (int i = 0; i < kNbrLfo; ++i)
        if (lfo[i].ATraiter()) lfoAServir |= 1 << i;
}

// An LFO that holds no output and has none to clear does nothing in its frame (its phase stands still
// until an output is taken), so it is passed by on the voice's flag without reading its own state.
void CSem::TraitementLfoUtiles()
{
    if (lfoAServir == 0 && sPasseLfoInutiles) return;
    for (int i = 0; i < kNbrLfo; ++i)
        if ((lfoAServir & (1 << i)) || !sPasseLfoInutiles) lfo[i].Traitement();
    MajLfoAServir();
}

void CSem::Traitement()
{
    TraitementLfoUtiles();
    TraitementSansLFO();
}

void CSem::TraitementLFO(int i)
{
    if (!LfoOk(i)) return;
    lfo[i].Traitement();
    MajLfoAServir();
}

void CSem::TraitementSansLFO()
{
    TraitementOscillateurs();
    if (CFiltreDynamique* f = FiltreATraiter()) f->Traitement();
    TraitementVca();
}

void CSem::TraitementSources()
{
    TraitementLfoUtiles();
    TraitementOscillateurs();
}

void CSem::TraitementOscillateurs()
{
    if (!traitementActif) return;
    for (auto& o : osc)
        if (o.OnOff()) o.Traitement();
}

CFiltreDynamique* CSem::FiltreATraiter()
{
    return traitementActif && filtre.OnOff() ? &filtre : nullptr;
}

void CSem::TraitementVca()
{
    if (traitementActif)
    {
        for (auto& v : vca6)
            if (v.OnOff()) v.Traitement();
        for (auto& v : vca4)
            if (v.OnOff()) v.Traitement();
        if (vca3.OnOff()) vca3.Traitement();
        for (auto& v : vca1)
            if (v.OnOff()) v.Traitement();
    }
    traitementActif = actif;
}

// --- activity

void CSem::ActivationSEM(int on)
{
    *marques &= ~kBitImmobile;
    if (on != 0)
    {
        if (actif == 0)
        {
            osc[0].Actif(1);
            osc[1].Actif(1);
            filtre.Actif(1);
            for (auto& v : vca1)
                v.Actif(1);
            vca3.Actif(1);
            for (auto& v : vca4)
                v.Actif(1);
            for (auto& v : vca6)
                v.Actif(1);
        }
        actif = 1;
        traitementActif = 1;
    }
    else if (actif == 1)
    {
        osc[0].Actif(0);
        osc[1].Actif(0);
        filtre.Actif(0);
        for (auto& v : vca1)
            v.Actif(0);
        vca3.Actif(0);
        for (auto& v : vca4)
            v.Actif(0);
        for (auto& v : vca6)
            v.Actif(0);
        actif = 0;
    }
}

void CSem::ActivitePermanente(int on)
{
    if (verrouActivitePermanente != 0) return;
    activitePermanente = on;
    ActivationSEM(on);
}

void CSem::InitActivitePermanente(int on)
{
    verrouActivitePermanente = on;
    activitePermanente = on;
    ActivationSEM(on);
}

void CSem::Restart()
{
    *marques &= ~kBitImmobile;
    filtre.Restart();
    env[0].Restart();
    env[1].Restart();
    if (activitePermanente == 0) ActivationSEM(0);
}

void CSem::StopEnveloppes()
{
    env[0].NoteOff();
    env[1].NoteOff();
}

void CSem::ForceReleaseEnveloppesOff()
{
    env[0].ForceOff();
    env[1].ForceOff();
}

void CSem::ReleaseOn(int v)
{
    env[0].ReleaseOn(v);
    env[1].ReleaseOn(v);
}

// --- pitch and tuning

float CSem::CalculFreqOsc(int range, float fine, float coarse) const
{
    if (range == 0) return coarse * fine;
    if (range == 1) return 7.718f * coarse * fine - 1.8616f;
    if (range >= 2 && range <= 14) return frequenceBase * fine * std::ldexp(1.0f, range - 9) * coarse;
    return frequenceBase * fine * coarse;
}

void CSem::ProgrammeOscillateurFreq(int i)
{
    if (!Osc(i)) return;
    const float f = CalculFreqOsc(rangeOscillateur[i], fineTuneOscillateur[i], coarseTuneOscillateur[i]) *
                    facteurDerive * facteurTuneGeneral * facteurTuneLayer;
    osc[i].SetFrequence(f);
}

void CSem::OscillateurRange(int i, int range)
{
    if (!Osc(i)) return;
    rangeOscillateur[i] = range;
    ProgrammeOscillateurFreq(i);
}

void CSem::OscillateurCoarseTune(int i, float coarse)
{
    if (!Osc(i)) return;
    coarseTuneOscillateur[i] = coarse;
    ProgrammeOscillateurFreq(i);
}

void CSem::OscillateurFineTune(int i, float fine)
{
    if (!Osc(i)) return;
    fineTuneOscillateur[i] = fine;
    ProgrammeOscillateurFreq(i);
}

float CSem::GetOscillateurFreq(int i) const
{
    return Osc(i) ? osc[i].GetFrequence() : 0.0f;
}

void CSem::ProgrammeTune()
{
    ProgrammeOscillateurFreq(0);
    ProgrammeOscillateurFreq(1);
    filtre.SetTune(facteurTuneGeneral * facteurTuneLayer * facteurDerive);
}

void CSem::TuneGeneral(float facteur)
{
    facteurTuneGeneral = facteur;
    ProgrammeTune();
}

void CSem::TuneLayer(float facteur)
{
    facteurTuneLayer = facteur;
    ProgrammeTune();
}

void CSem::VariationReglageSEM(float amount)
{
    AvanceDerive();
    facteurDerive = static_cast<float>(1.0 + (-2.0 * *sequenceDerive * 0.001) * static_cast<double>(amount));
    ProgrammeTune();
}

void CSem::DetuneVoie(float amount)
{
    for (auto& o : osc)
        o.DeTuneFreq(amount, 0.0001f * amount);
}

void CSem::ProgrammeOscillateurSampleFreq(int i)
{
    if (!Seul(i)) return;
    lecteur.SetFrequence(CalculFreqOsc(rangeSampleReader, fineTuneSampleReader, coarseTuneSampleReader) *
                         facteurDerive * facteurTuneGeneral * facteurTuneLayer);
}

void CSem::SampleReaderRange(int i, int range)
{
    if (!Seul(i)) return;
    rangeSampleReader = range;
    ProgrammeOscillateurSampleFreq(i);
}

void CSem::SampleReaderCoarseTune(int i, float coarse)
{
    if (!Seul(i)) return;
    coarseTuneSampleReader = coarse;
    ProgrammeOscillateurSampleFreq(i);
}

void CSem::SampleReaderFineTune(int i, float fine)
{
    if (!Seul(i)) return;
    fineTuneSampleReader = fine;
    ProgrammeOscillateurSampleFreq(i);
}

void CSem::ProgrammeOscillateurChaosFreq(int i)
{
    if (!Seul(i)) return;
    chaos.SetFrequence(CalculFreqOsc(rangeOscChaos, fineTuneOscChaos, coarseTuneOscChaos) * facteurDerive *
                       facteurTuneGeneral * facteurTuneLayer);
}

void CSem::OscChaosRange(int i, int range)
{
    if (!Seul(i)) return;
    rangeOscChaos = range;
    ProgrammeOscillateurChaosFreq(i);
}

void CSem::OscChaosCoarseTune(int i, float coarse)
{
    if (!Seul(i)) return;
    coarseTuneOscChaos = coarse;
    ProgrammeOscillateurChaosFreq(i);
}

void CSem::OscChaosFineTune(int i, float fine)
{
    if (!Seul(i)) return;
    fineTuneOscChaos = fine;
    ProgrammeOscillateurChaosFreq(i);
}

// --- voice-wide operations

void CSem::SetQuality(int q)
{
    for (auto& o : osc)
        o.SetQuality(q);
    filtre.SetQuality(q);
}

void CSem::CompatibiliteOldTesk3(int v)
{
    for (auto& o : osc)
        o.SetCompatibiliteOldTESK3(v);
    filtre.SetCompatibiliteOldTESK3(v);
}

void CSem::SetCompatibiliteV111(int i, int v)
{
    if (i > 0) return; // a single instance of each kind
    filtre.SetCompatibiliteV111(v);
    filtre12db.SetCompatibiliteV111(v);
}
