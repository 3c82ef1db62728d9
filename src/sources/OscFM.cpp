#include "sources/OscFM.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

namespace
{

constexpr float kFrequenceBase = 261.0f;
constexpr float kBankMin = 0.0001f;
constexpr float kBankMax = 8372.0f;
constexpr double kOperateurMax = 10000.0;
// The modulation low-pass stays stable: Q at least 0.1, cutoff below 0.45 of the sample rate.
constexpr double kQMin = 0.1;
constexpr double kCoupureMaxRelative = 0.45;
constexpr double kCoupureMin = 1.0;

// Level factor of a value v with an amount a: 1 - a + a v for a > 0, else 1 + a v.
double F(double v, double a)
{
    return a > 0.0 ? 1.0 - a + a * v : 1.0 + a * v;
}

float LissageAmount(float cible, float lisse, float k)
{
    const float w = lisse - k * (lisse - cible);
    return std::fabs(cible - w) < 1e-8f ? cible : w;
}

} // namespace

COscFM::COscFM() = default;

COscFM::~COscFM() = default;

int COscFM::Init(float sampleRate, int instanceNumber, const stTable* table)
{
    initialise = 0;
    numeroInstance = instanceNumber;
    etatPhaseDepart = static_cast<double>(0.2f * static_cast<float>(instanceNumber));
    parametrePhaseDepart = 0.98f;
    forceOn = 1;
    toucheDefaut = toucheIndex = kToucheDefaut;
    tailleTrame = proto.Init(kNbrEch);
    drapeauAlgo = 0.0f;
    if (table == nullptr || table->valeurs == nullptr || table->nbrPoints < 1)
    {
        Fin();
        return 1;
    }
    nbrPoints = table->nbrPoints;
    invNbrPoints = 1.0 / nbrPoints;
    valeursTable = table->valeurs;
    contextes.reset(new stContextOp[kNbrContextes]());
    ChgtFreq(sampleRate > 0.0f && std::isfinite(sampleRate) ? sampleRate : 44100.0f);

    for (stModulation* m : {&pitch, &velo, &wheel, &clavier, &modNiveau})
    {
        m->tampon.Alloue(kNbrEch);
        m->echantillon = 0;
        m->valeur = 0.0f;
    }
    veloUtilise = wheelUtilise = modNiveauUtilise = clavierUtilise = 0.0f;
    tamponTrigger.Alloue(kNbrEch);
    for (auto& e : externes)
        e.Alloue(kNbrEch);
    for (auto& s : sorties)
        s.Init(kNbrEch, kPolariteNonPrecisee);
    for (auto& e : entrees)
        e.Vider(proto.Nul());
    etatGate = 0;
    parametreDerive = 1.0f;
    sequenceDerivePropre = CSequenceLogistique::kDepart;
    valeurDerive = bruitBas = bruitHaut = 0.0f;
    lissageDerive = 0.01f;
    profondeurDerive = 0.002f;
    ReInitialisation();
    niveau = niveauCourant = 0.0f;
    initialise = 1;
    return 0;
}

void COscFM::ChgtFreq(float sampleRate)
{
    if (!contextes || !(sampleRate > 0.0f) || !std::isfinite(sampleRate)) return;
    const float m = sampleRate / 1000.0f;
    echParMs = m;
    frequenceEch = sampleRate;
    periodeEch = 1.0f / sampleRate;
    k1s = CoefLissageEchantillon(m, 1.0);
    k20s = CoefLissageEchantillon(m, 20.0);
    k5s = CoefLissageEchantillon(m, 5.0);
    k2s = CoefLissageEchantillon(m, 2.0);
    k1f = CoefLissageTrame(m, kNbrEch, 1.0);
    k20f = CoefLissageTrame(m, kNbrEch, 20.0);
    coefBruit = static_cast<float>(std::pow(10.0, -480.0 / sampleRate));
    unMoinsCoefBruit = 1.0f - coefBruit;
    for (int k = 0; k < kNbrContextes; ++k)
    {
        EnvRecalcule(contextes[k], m);
        contextes[k].maintien = 1.0f;
    }
    for (int op = 0; op < kNbrOperateurs; ++op)
        InitFiltreOperateur(op);
}

void COscFM::Fin()
{
    for (stModulation* m : {&pitch, &velo, &wheel, &clavier, &modNiveau})
        m->tampon.Libere();
    tamponTrigger.Libere();
    for (auto& e : externes)
        e.Libere();
    for (auto& s : sorties)
        s.Fin();
    proto.Fin();
    contextes.reset();
    initialise = 0;
}

void COscFM::InitOperateur(stContextOp& c)
{
    c = stContextOp{};
    EnvReset(c, static_cast<float>(echParMs));
}

void COscFM::ReInitialisation()
{
    if (!contextes) return;
    for (auto& s : sorties)
        s.Effacer();
    baseA = baseB = glisseA = glisseB = kFrequenceBase;
    freqUtiliseeA = freqUtiliseeB = kFrequenceBase;
    proto.actif = 0;
    for (int k = 0; k < kNbrContextes; ++k)
        InitOperateur(contextes[k]);
}

void COscFM::InitActifOnOf(int precedent, int nouveau)
{
    if (!initialise) return;
    if (!precedent && nouveau)
    {
        for (int k = 0; k <= kEntreeModNiveau - kPremiereEntree; ++k)
            entrees[k].SnapAmounts();
        niveauCourant = niveau;
        for (int k = 0; k < kNbrContextes; ++k)
        {
            stContextOp& c = contextes[k];
            std::copy(std::begin(c.modulations), std::end(c.modulations), std::begin(c.modulationsLissees));
            std::copy(std::begin(c.amounts), std::end(c.amounts), std::begin(c.amountsLisses));
        }
        TraitementModulation(1);
        TraitementParametre(0, 1);
    }
    else if (precedent && !nouveau)
    {
        for (auto& s : sorties)
            s.Effacer();
        const double r = static_cast<double>(4.0f * parametrePhaseDepart);
        for (int k = 0; k < kNbrContextes; ++k)
        {
            stContextOp& c = contextes[k];
            if (c.synchroClavier)
                c.phase = 0.5;
            else
            {
                etatPhaseDepart =
                    std::clamp(r * etatPhaseDepart * (1.0 - etatPhaseDepart), kLogistiqueMin, kLogistiqueMax);
                c.phase = etatPhaseDepart * nbrPoints;
            }
            EnvStop(c);
        }
    }
}

void COscFM::Actif(int on)
{
    InitActifOnOf(proto.actif, on);
    proto.actif = on;
}

void COscFM::ForceOnOf(int on)
{
    InitActifOnOf(forceOn, on);
    forceOn = on;
}

stContextOp* COscFM::Contexte(int op)
{
    if (!contextes || op < 0 || op >= kNbrContextes) return nullptr;
    return &contextes[op];
}

const stContextOp* COscFM::GetContexte(int op) const
{
    if (!contextes || op < 0 || op >= kNbrContextes) return nullptr;
    return &contextes[op];
}

void COscFM::MetAJourActivite()
{
    for (int c = 0; c < kNbrContextes; ++c)
    {
        stContextOp& ctx = contextes[c];
        bool actif = ctx.niveauSortie0 != 0.0f || ctx.niveauSortie1 != 0.0f;
        for (int d = 0; d < kNbrOperateurs && !actif; ++d)
            actif = !(contextes[d].modulations[c] == 0.0f); // a NaN counts as not 0
        ctx.actif = actif ? 1 : 0;
        if (!actif) ctx.derniereSortie = 0.0;
    }
}

void COscFM::LevelOperator(int op, int dest, float level)
{
    stContextOp* c = Contexte(op);
    if (c == nullptr || dest < 0 || dest > 9) return;
    if (dest >= kNbrOperateurs)
    {
        if (op > kNbrOperateurs) return;
        if (dest == 8)
            c->niveauSortie0 = ZeroSiNonFini(level);
        else
            c->niveauSortie1 = ZeroSiNonFini(level);
    }
    else
    {
        const float* table = dest == op ? sTableAmountSelfFM : sTableAmountFM;
        contextes[dest].modulations[op] = ::ParamVersTable(level, table, kNbrPointsAmount);
    }
    MetAJourActivite();
}

void COscFM::MuteOperator(int op, int mute)
{
    if (stContextOp* c = Contexte(op)) c->muet = mute;
}

void COscFM::RatioOperator(int op, float ratio)
{
    if (stContextOp* c = Contexte(op))
        c->ratio = static_cast<double>(EntierBorne(static_cast<double>(ZeroSiNonFini(ratio)) * 100000.0,
                                                   -(int64_t{1} << 53), int64_t{1} << 53)) /
                   100000.0;
}

void COscFM::OffsetOperator(int op, float hz)
{
    if (stContextOp* c = Contexte(op)) c->offset = ZeroSiNonFini(hz);
}

void COscFM::FreqFixedOperator(int op, float hz)
{
    if (stContextOp* c = Contexte(op)) c->frequenceFixe = ZeroSiNonFini(hz);
}

void COscFM::ModeFreqFixedOperator(int op, int on)
{
    if (stContextOp* c = Contexte(op)) c->modeFixe = on;
}

void COscFM::DetuneOperator(int op, float dt)
{
    if (stContextOp* c = Contexte(op))
        c->detune =
            static_cast<float>(std::pow(kDemiTonFloat, static_cast<double>(2.0f * ZeroSiNonFini(dt))));
}

void COscFM::ModVeloOperator(int op, float a)
{
    if (stContextOp* c = Contexte(op)) c->amounts[kAmountVelo] = ZeroSiNonFini(a);
}

void COscFM::ModWheelOperator(int op, float a)
{
    if (stContextOp* c = Contexte(op)) c->amounts[kAmountWheel] = ZeroSiNonFini(a);
}

void COscFM::ModKeybOperator(int op, float a)
{
    if (stContextOp* c = Contexte(op)) c->amounts[kAmountKeyb] = ZeroSiNonFini(a);
}

void COscFM::ModExtOperator(int op, float a)
{
    if (stContextOp* c = Contexte(op)) c->amounts[kAmountExt] = ZeroSiNonFini(a);
}

void COscFM::CutoffRatioOperator(int op, float ratio, int on)
{
    if (stContextOp* c = Contexte(op))
    {
        c->filtre = on;
        c->rapportCoupure = ZeroSiNonFini(ratio);
        InitFiltreOperateur(op);
    }
}

void COscFM::ResOperator(int op, float q)
{
    if (stContextOp* c = Contexte(op))
    {
        c->q = q;
        InitFiltreOperateur(op);
    }
}

void COscFM::KeybSyncOperator(int op, int on)
{
    if (stContextOp* c = Contexte(op)) c->synchroClavier = on;
}

void COscFM::SetKeyScaleNumMidi(int note)
{
    if (!initialise || note < 21 || note > 126) return;
    TraitementModulationFM(entrees[kEntreePitch - kPremiereEntree], pitch, 1);
    TraitementParametre(0, 1);
    toucheIndex = note - 21;
}

void COscFM::DelayOperator(int op, float ms)
{
    if (stContextOp* c = Contexte(op)) EnvDelay(*c, static_cast<float>(echParMs), ms);
}

void COscFM::AttackOperator(int op, float ms)
{
    if (stContextOp* c = Contexte(op)) EnvAttack(*c, static_cast<float>(echParMs), ms);
}

void COscFM::DecayOperator(int op, float ms)
{
    if (stContextOp* c = Contexte(op)) EnvDecay(*c, static_cast<float>(echParMs), ms);
}

void COscFM::SustainOperator(int op, float level)
{
    if (stContextOp* c = Contexte(op)) EnvSustain(*c, level);
}

void COscFM::ReleaseOperator(int op, float ms)
{
    if (stContextOp* c = Contexte(op)) EnvRelease(*c, static_cast<float>(echParMs), ms);
}

void COscFM::AmountEnvOperator(int op, float amount, int target)
{
    stContextOp* c = Contexte(op);
    if (c == nullptr || target < 0 || target > 2) return;
    c->amounts[kAmountEnvLevel + target] = ZeroSiNonFini(amount);
}

void COscFM::KeybScaleOperator(int op, int n, const float* values, int on)
{
    if (stContextOp* c = Contexte(op)) EchelleClavier(*c, n, values, on);
}

void COscFM::OldKeybScaleOperator(int op, float L, float R, float B, float M, float c1, float c2, int on)
{
    stContextOp* c = Contexte(op);
    if (c == nullptr) return;
    if (!on)
    {
        EchelleClavier(*c, 0, nullptr, 0);
        return;
    }
    CalculDroitesArc(ZeroSiNonFini(L), ZeroSiNonFini(R), std::clamp(ZeroSiNonFini(B), -0.99f, 0.99f),
                     ZeroSiNonFini(M), std::clamp(ZeroSiNonFini(c1), -0.9f, 0.9f),
                     std::clamp(ZeroSiNonFini(c2), -0.9f, 0.9f), c->echelleClavier);
}

float* COscFM::GetKeybScaleOperator(int op, int* count)
{
    stContextOp* c = Contexte(op);
    if (c == nullptr)
    {
        if (count != nullptr) *count = 0;
        return exportEchelle;
    }
    for (int k = 0; k < kNbrValeursEchelle; ++k)
        exportEchelle[k] = c->echelleClavier[3 * k];
    if (count != nullptr) *count = kNbrValeursEchelle;
    return exportEchelle;
}

void COscFM::SetFrequence(float hz, int bank)
{
    (bank == 0 ? baseA : baseB) = ZeroSiNonFini(hz);
}

void COscFM::DeTuneFreq(float depth, float smoothing)
{
    profondeurDerive = ZeroSiNonFini(depth);
    lissageDerive = ZeroSiNonFini(smoothing);
}

void COscFM::SetTypeAlgo(int n)
{
    typeAlgo = n;
    drapeauAlgo = 1.0f;
}

CTableEntrees<16>* COscFM::Liste(int input)
{
    if (input < kPremiereEntree || input >= kPremiereEntree + kNbrEntrees) return nullptr;
    return &entrees[input - kPremiereEntree];
}

int COscFM::ConnectionEntree(int input, stEchangeAudio* source, int id, int, int)
{
    CTableEntrees<16>* liste = Liste(input);
    return liste != nullptr ? liste->Connecter(source, id, 0, 0) : kConnectionFaite;
}

void COscFM::DeconnectionEntree(int input, int id)
{
    if (CTableEntrees<16>* liste = Liste(input)) liste->Deconnection(id);
}

void COscFM::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (input == kEntreeTrigger) return; // the trigger input sums without amounts
    if (CTableEntrees<16>* liste = Liste(input)) liste->InitAmount(amount, id);
}

stEchangeAudio* COscFM::GetStructureEchangeSortie(int output)
{
    proto.CompteUtilisateur();
    if (output < 0 || output >= kNbrSorties) return nullptr;
    return sorties[output].Prendre();
}

void COscFM::LibereStructureEchangeSortie(int output)
{
    if (output >= 0 && output < kNbrSorties)
    {
        sorties[output].Rendre();
        if (!sorties[output].Tenue()) sorties[output].Effacer();
    }
    proto.DecompteUtilisateur(); // never below 0
    if (!proto.sortieUtilisee)
    {
        const int actif = proto.actif;
        ReInitialisation();
        proto.actif = actif;
    }
}

void COscFM::Traitement()
{
    if (!initialise) return;
    if (!proto.sortieUtilisee)
    {
        if (proto.aEffacer) ReInitialisation();
        proto.aEffacer = 0;
        return;
    }
    if (proto.actif && forceOn)
    {
        TraitementModulation(0);
        TraitementEchantillons();
    }
}

void COscFM::TraitementModulationFM(CTableEntrees<16>& table, stModulation& mod, int immediat)
{
    float* buf = mod.tampon.Donnees();
    double s = 0.0;
    bool premier = true;
    for (const stEntree& e : table)
    {
        const float* src = e.source->donnees;
        if (e.source->cadence == kCadenceEchantillon)
        {
            mod.echantillon = 1;
            for (int i = 0; i < kNbrEch; ++i)
                buf[i] = (premier ? 0.0f : buf[i]) + e.amount * src[i];
            premier = false;
        }
        else
            s += static_cast<double>(e.amount) * src[0];
    }
    const float sf = ZeroSiNonFini(static_cast<float>(s));
    if (table.Vide())
        mod.valeur = 0.0f;
    else if (mod.echantillon)
        for (int i = 0; i < kNbrEch; ++i)
        {
            mod.valeur = immediat ? sf : mod.valeur - k1s * (mod.valeur - sf);
            buf[i] = ZeroSiNonFini(buf[i] + mod.valeur);
        }
    else
        mod.valeur = immediat ? sf : mod.valeur - k1f * (mod.valeur - sf);
}

void COscFM::TraitementModulation(int immediat)
{
    pitch.echantillon = 0;
    TraitementModulationFM(entrees[kEntreePitch - kPremiereEntree], pitch, immediat);
    stModulation* mods[4] = {&velo, &wheel, &clavier, &modNiveau};
    for (int k = 0; k < 4; ++k)
    {
        mods[k]->echantillon = 0;
        TraitementModulationFM(entrees[kEntreeVelo - kPremiereEntree + k], *mods[k], 0);
    }
    tamponTrigger[0] = entrees[kEntreeTrigger - kPremiereEntree].SommeElement0();
    for (int e = 0; e < kNbrExternes; ++e)
    {
        float* buf = externes[e].Donnees();
        std::fill_n(buf, kNbrEch, 0.0f);
        for (const stEntree& en : entrees[1 + e])
        {
            const float* src = en.source->donnees;
            for (int i = 0; i < kNbrEch; ++i)
                buf[i] += en.amount * src[i];
        }
        for (int i = 0; i < kNbrEch; ++i)
            buf[i] = ZeroSiNonFini(buf[i]);
    }
}

void COscFM::TraitementParametre(int i, int immediat)
{
    auto brut = [&](float base)
    {
        if (pitch.echantillon)
            return static_cast<float>(base * std::pow(kDemiTonFloat, static_cast<double>(pitch.tampon[i])));
        if (pitch.valeur != 0.0f)
            return static_cast<float>(base * std::pow(kDemiTonFloat, static_cast<double>(pitch.valeur)));
        return base;
    };
    const float brutA = brut(baseA);
    const float brutB = brut(baseB);

    // Drift: one step of the logistic sequence, low-passed and high-passed.
    const double xl = std::clamp(4.0 * parametreDerive * *sequenceDerive * (1.0 - *sequenceDerive),
                                 kLogistiqueMin, kLogistiqueMax);
    *sequenceDerive = xl;
    const float w = static_cast<float>(1.0 - 2.0 * xl);
    bruitBas = coefBruit * bruitBas + unMoinsCoefBruit * w;
    bruitHaut = w - bruitBas;
    valeurDerive = valeurDerive - lissageDerive * (valeurDerive - w);
    valeurDerive = valeurDerive + 0.0001f * bruitHaut;
    FlushDenormalFloat(&bruitBas);
    const float facteur = 1.0f + valeurDerive * profondeurDerive;

    bool change = false;
    auto banque = [&](float brutX, float& glisse, double& utilisee)
    {
        const float t = facteur * brutX;
        if (immediat) glisse = t;
        glisse = glisse - k5s * (glisse - t);
        if (!proto.actif) glisse = t;
        glisse = std::isfinite(glisse) ? std::clamp(glisse, kBankMin, kBankMax) : kBankMin;
        if (utilisee != glisse || !proto.actif)
        {
            utilisee = glisse;
            change = true;
        }
    };
    banque(brutA, glisseA, freqUtiliseeA);
    banque(brutB, glisseB, freqUtiliseeB);
    if (change)
        for (int op = 0; op < kNbrOperateurs; ++op)
            InitFiltreOperateur(op);
}

void COscFM::InitFiltreOperateur(int op)
{
    stContextOp& c = contextes[op];
    if (c.filtre && c.actif) CalculPasseBas(c, op < 4 ? freqUtiliseeA : freqUtiliseeB);
}

void COscFM::CalculPasseBas(stContextOp& c, double bank)
{
    double fc = static_cast<float>(c.rapportCoupure * bank);
    fc = std::isfinite(fc) ? std::clamp(fc, kCoupureMin, kCoupureMaxRelative * frequenceEch)
                           : kCoupureMaxRelative * frequenceEch;
    double q = static_cast<float>(c.q);
    q = q >= kQMin ? q : kQMin; // NaN too
    const double fw =
        static_cast<float>(frequenceEch * std::tan(static_cast<float>(kPi * fc * periodeEch)) / kPi);
    const double omega = 2.0 * kPi * fw;
    const double t = 0.5 * periodeEch;
    const double A2 = 1.0 / (omega * omega);
    const double A1 = 1.0 / (q * omega);
    const double K = t * t;
    const double a0 = A2 + A1 * t + K;
    c.a1 = 2.0 * (K - A2) / a0;
    c.a2 = (A2 - A1 * t + K) / a0;
    c.b0 = K / a0;
    c.b1 = 2.0 * K / a0;
    c.b2 = K / a0;
    c.a0 = 1.0;
}

double COscFM::TraitementFiltreOperateur(stContextOp& c, double xd)
{
    const float x = static_cast<float>(xd);
    float y = static_cast<float>(c.b0 * x + c.b1 * c.fx1 + c.b2 * c.fx2 - c.a1 * c.fy1 - c.a2 * c.fy2);
    if (!std::isfinite(y))
    {
        c.fx1 = c.fx2 = c.fy1 = c.fy2 = 0.0;
        y = 0.0f;
    }
    c.fx2 = c.fx1;
    c.fx1 = x;
    c.fy2 = c.fy1;
    c.fy1 = y;
    return y;
}

double COscFM::TraitementOperateur(stContextOp& c, double bank, double m, double rm, double om, double L)
{
    double g = c.muet ? 0.0 : 1.0;
    double r = c.ratio, o = c.offset, xf = c.frequenceFixe;
    if (rm != 0.0)
        r = rm > 0.0 ? std::min(r * (1.0 + 16.0 * rm), 16.0) : std::max(r / (1.0 - 16.0 * rm), 0.0625);
    if (om != 0.0)
    {
        if (c.modeFixe)
        {
            xf += 10000.0 * om;
            xf = om >= 0.0 ? std::min(xf, 15000.0) : std::max(xf, 0.0);
        }
        else
        {
            o += 1000.0 * om;
            o = om >= 0.0 ? std::min(o, 1000.0) : std::max(o, -1000.0);
        }
    }
    double f = c.modeFixe ? xf : r * bank + o;
    f = c.detune * f;
    if (!(f > 0.0)) f = 0.0;
    if (f > kOperateurMax)
    {
        f = kOperateurMax;
        g = 0.0;
    }
    if (!std::isfinite(m)) m = 0.0;
    if (c.filtre) m = TraitementFiltreOperateur(c, m);

    const double N = nbrPoints;
    double phase = c.phase + periodeEch * N * f;
    phase -= N * std::trunc(phase * invNbrPoints);
    double p = phase + m * N / (2.0 * kPi);
    if (p < 0.0)
        p += N * (1.0 - std::trunc(p * invNbrPoints));
    else
        p -= N * std::trunc(p * invNbrPoints);
    if (!(p >= 0.0 && p < N)) // N itself, or a rounding edge
        p = 0.0;
    const int j = std::min(static_cast<int>(p), nbrPoints - 1);
    const double fr = p - static_cast<float>(j);
    const double y = g * L * (valeursTable[j] * (1.0 - fr) + valeursTable[j + 1] * fr);
    c.phase = phase;
    c.derniereSortie = y;
    return y;
}

double COscFM::FacteurNiveau(const stContextOp& c, double env) const
{
    return F(veloUtilise, c.amountsLisses[kAmountVelo]) * F(wheelUtilise, c.amountsLisses[kAmountWheel]) *
           (0.5 * (1.0 + c.echelleClavier[toucheIndex])) * F(modNiveauUtilise, c.amountsLisses[kAmountExt]) *
           F(env, c.amountsLisses[kAmountEnvLevel]);
}

double COscFM::TraitementOperateurExterne(int e, int i)
{
    stContextOp& c = contextes[kNbrOperateurs + e];
    const double env = TraitementEnveloppeOperateur(c, k2s);
    if (c.muet) return 0.0;
    return externes[e][i] * FacteurNiveau(c, env);
}

void COscFM::TraitementEchantillons()
{
    stModulation* mods[4] = {&velo, &wheel, &modNiveau, &clavier};
    float* utilises[4] = {&veloUtilise, &wheelUtilise, &modNiveauUtilise, &clavierUtilise};
    const int numeros[4] = {kEntreeVelo, kEntreeWheel, kEntreeModNiveau, kEntreeClavier};
    for (int k = 0; k < 4; ++k)
    {
        *utilises[k] = 0.0f;
        if (!entrees[numeros[k] - kPremiereEntree].Vide() && !mods[k]->echantillon)
            *utilises[k] = mods[k]->valeur;
    }

    // Gate edges key every active context on or off.
    const bool gate = tamponTrigger[0] > kSeuilTrigger;
    if (gate != (etatGate != 0))
        for (int k = 0; k < kNbrContextes; ++k)
            if (contextes[k].actif)
            {
                if (gate)
                    EnvKeyOn(contextes[k], static_cast<float>(echParMs), clavierUtilise);
                else
                    EnvKeyOff(contextes[k]);
            }
    etatGate = gate ? 1 : 0;

    for (int k = 0; k < kNbrContextes; ++k)
    {
        stContextOp& c = contextes[k];
        if (!c.actif) continue;
        for (int a = 0; a < kNbrAmounts; ++a)
            if (a != kAmountKeyb) c.amountsLisses[a] = LissageAmount(c.amounts[a], c.amountsLisses[a], k20f);
        for (int s = 0; s < kNbrContextes; ++s)
            c.modulationsLissees[s] = LissageAmount(c.modulations[s], c.modulationsLissees[s], k20f);
    }

    float* out0 = sorties[0].Donnees();
    float* out1 = sorties[1].Donnees();
    double ex[kNbrExternes] = {};
    for (int i = 0; i < kNbrEch; ++i)
    {
        TraitementParametre(i, 0);
        for (int k = 0; k < 4; ++k)
            if (mods[k]->echantillon) *utilises[k] = mods[k]->tampon[i];
        for (int e = 0; e < kNbrExternes; ++e)
            ex[e] = contextes[kNbrOperateurs + e].actif ? TraitementOperateurExterne(e, i) : 0.0;

        double somme0 = 0.0, somme1 = 0.0;
        for (int d = 0; d < kNbrOperateurs; ++d)
        {
            stContextOp& c = contextes[d];
            double m = 0.0;
            for (int s = 0; s < kNbrOperateurs; ++s)
                if (contextes[s].actif) m += contextes[s].derniereSortie * c.modulationsLissees[s];
            for (int e = 0; e < kNbrExternes; ++e)
                if (contextes[kNbrOperateurs + e].actif)
                    m += ex[e] * c.modulationsLissees[kNbrOperateurs + e];
            double y = 0.0;
            if (c.actif)
            {
                const double env = TraitementEnveloppeOperateur(c, k2s);
                const double L = FacteurNiveau(c, env);
                const double rm = c.amountsLisses[kAmountEnvRatio] * env;
                const double om = c.amountsLisses[kAmountEnvOffset] * env;
                y = TraitementOperateur(c, d < 4 ? freqUtiliseeA : freqUtiliseeB, m, rm, om, L);
            }
            else
                c.etat = kEnvRepos;
            somme0 += y * c.niveauSortie0;
            somme1 += y * c.niveauSortie1;
        }
        out0[i] = ZeroSiNonFini(static_cast<float>(somme0));
        out1[i] = ZeroSiNonFini(static_cast<float>(somme1));
    }
}
