#include "sources/Chaos.h"

#include "modules/Chaox.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

CCompteurInstances CChaos::sCptInstance;

// Pitch correction of the two-mass model as a function of the effective evolution d in 0..1.
const float CChaos::sTableAdaptFreqRaideur[100] = {
    1.3325f, 1.194f,  1.15f,   1.1199f, 1.0994f, 1.0842f, 1.0662f, 1.0467f, 1.0293f, 1.014f,
    1.0012f, 0.9902f, 0.9806f, 0.9732f, 0.9659f, 0.9632f, 0.9671f, 1.0534f, 1.0761f, 1.0823f,
    1.0823f, 1.0817f, 1.0743f, 1.0687f, 1.0638f, 1.0558f, 1.0467f, 1.0407f, 1.0323f, 1.0323f,
    1.0323f, 1.0341f, 1.0419f, 1.0449f, 1.0449f, 1.0431f, 1.0431f, 1.0838f, 1.0347f, 1.0299f,
    1.0246f, 1.0204f, 1.014f,  1.0064f, 0.9983f, 0.9954f, 0.9994f, 1.0023f, 1.0075f, 1.0187f,
    1.0293f, 1.0401f, 1.0503f, 1.0558f, 1.0595f, 1.0619f, 1.0638f, 1.0662f, 1.1025f, 1.116f,
    1.1134f, 1.1121f, 1.1121f, 1.1121f, 1.1109f, 1.1096f, 1.107f,  1.107f,  1.1032f, 1.1013f,
    1.1025f, 1.1025f, 1.0956f, 1.0924f, 1.0924f, 1.0924f, 1.088f,  1.0849f, 1.0861f, 1.0836f,
    1.078f,  1.0749f, 1.0705f, 1.0668f, 1.0638f, 1.0613f, 1.0582f, 1.0558f, 1.0528f, 1.0497f,
    1.0473f, 1.0347f, 1.0419f, 1.0383f, 1.0359f, 1.0323f, 1.0311f, 1.0287f, 1.0263f, 1.0216f};

namespace
{

constexpr float kFrequenceMin = 0.001f;
constexpr float kFrequenceMax = 3000.0f;
constexpr double kReference = 261.0;
constexpr double kPasLorenz = 0.01;
constexpr double kPasRossler = 0.0177486648;

double Cube(double v)
{
    return v * v * v;
}

} // namespace

CChaos::CChaos()
{
    sCptInstance.Incremente();
}

CChaos::~CChaos()
{
    sCptInstance.Decremente();
}

int CChaos::NombreSousPas(double h)
{
    if (h < 0.001) return 1;
    if (h < 0.02) return 2;
    if (h < 0.04) return 4;
    if (h < 0.08) return 8;
    if (h < 0.12) return 12;
    if (h < 0.24) return 24;
    return 48;
}

float CChaos::ParamVersTable(float v, const float* table, int n)
{
    if (v >= 1.0f) return table[n - 1];
    if (!(v > 0.0f)) // NaN reads the first entry
        return table[0];
    const double p = static_cast<double>(v) * (n - 1);
    const int j = std::min(static_cast<int>(p), n - 2);
    const double w = p - j;
    return static_cast<float>((1.0 - w) * table[j] + w * table[j + 1]);
}

int CChaos::Init(float sampleRate, int frameLength)
{
    initialise = 0;
    tailleTrame = kNbrEch;
    tailleTrameDemandee = frameLength;
    typeAlgo = kType2Masses;
    proto.Init(kNbrEch);
    ChgtFreq(sampleRate > 0.0f && std::isfinite(sampleRate) ? sampleRate : 44100.0f);
    facteurAdaptation = 1.0f;
    adaptation = 0;
    rapportTemps = vitesse = 1.0;
    tamponPitch.Alloue(kNbrEch);
    pitchAudio = 0;
    pitchControle = 0.0f;
    evolution = 0.0f;
    sortie.Init(kNbrEch, kPolariteNonPrecisee);
    entreePitch.Vider(proto.Nul());
    entreeEvolution.Vider(proto.Nul());
    ReInitialisation();
    niveau = 0.0f;
    initialise = 1;
    return 0;
}

void CChaos::ChgtFreq(float sampleRate)
{
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) return;
    frequenceEch = sampleRate;
    echParMs = sampleRate / 1000.0;
    const float m = static_cast<float>(echParMs);
    coefPitchEch = CoefLissageEchantillon(m, 1.0);
    coefPitchTrame = CoefLissageTrame(m, kNbrEch, 1.0);
    coefSuiveur = CoefLissageEchantillon(m, 20.0);
    coefGainAgc = CoefLissageEchantillon(m, 100.0);
    coefEvolution = CoefLissageTrame(m, kNbrEch, 1.0);
    coefRaideur = CoefLissageEchantillon(m, 1.0);
    coefEvolutionRossler = CoefLissageEchantillon(m, 3.0);
    coefFreq2Masses = CoefLissageEchantillon(m, 10.0);
    coefFreqLorenz = CoefLissageEchantillon(m, 1.0);
    coefFreqRossler = coefFreqLorenz;
    // The time step depends on the rate: the next sample recomputes it.
    frequenceCalculee = -1.0;
}

void CChaos::Fin()
{
    sortie.Fin();
    proto.Fin();
    tamponPitch.Libere();
    initialise = 0;
}

void CChaos::SetParameters(float a, float b, float cc, float dd, int adapt)
{
    p1 = a;
    p2 = b;
    p3 = cc;
    p4 = ZeroSiNonFini(dd);
    adaptation = adapt;
}

void CChaos::ForceOnOf(int on)
{
    InitActifOnOf(forceOn, on);
    forceOn = on;
}

void CChaos::Actif(int on)
{
    InitActifOnOf(proto.actif, on);
    proto.actif = on;
}

void CChaos::InitActifOnOf(int precedent, int nouveau)
{
    if (!initialise || !forceOn) return;
    if (!precedent && nouveau)
    {
        ReInitAfterNan();
        entreePitch.SnapAmounts();
        TraitementModulation();
        TraitementParametre(0);
    }
    else if (precedent && !nouveau)
    {
        ReInitAfterNan();
        sortie.Effacer();
    }
}

int CChaos::ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2)
{
    if (input == kEntreePitch) return entreePitch.Connecter(source, id, mode1, mode2);
    if (input == kEntreeEvolution) return entreeEvolution.Connecter(source, id, mode1, mode2);
    return kConnectionFaite;
}

void CChaos::DeconnectionEntree(int input, int id)
{
    if (input == kEntreePitch)
        entreePitch.Deconnection(id);
    else if (input == kEntreeEvolution)
        entreeEvolution.Deconnection(id);
}

void CChaos::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (input == kEntreePitch)
        entreePitch.InitAmount(amount, id);
    else if (input == kEntreeEvolution)
        entreeEvolution.InitAmount(amount, id);
}

stEchangeAudio* CChaos::GetStructureEchangeSortie(int k)
{
    proto.CompteUtilisateur();
    return k == kSortie ? sortie.Prendre() : nullptr;
}

void CChaos::LibereStructureEchangeSortie(int k)
{
    if (k == kSortie)
    {
        sortie.Rendre();
        if (!sortie.Tenue()) sortie.Effacer();
    }
    proto.DecompteUtilisateur();
    if (!proto.sortieUtilisee && initialise)
    {
        const int actif = proto.actif;
        ReInitialisation();
        proto.actif = actif;
    }
}

void CChaos::GetEtat(double* px, double* py, double* pz) const
{
    *px = x;
    *py = y;
    *pz = z;
}

void CChaos::SetEtat(double nx, double ny, double nz)
{
    x = nx;
    y = ny;
    z = nz;
}

void CChaos::Traitement()
{
    if (!initialise) return;
    if (proto.sortieUtilisee)
    {
        if (proto.actif && forceOn)
        {
            TraitementModulation();
            TraitementEchantillons();
        }
        return;
    }
    if (proto.ConsommeEffacer()) ReInitialisation();
}

void CChaos::TraitementModulation()
{
    // Input 1, pitch in semitones.
    float* buf = tamponPitch.Donnees();
    pitchAudio = 0;
    double s = 0.0;
    for (const stEntree& e : entreePitch)
    {
        const float* src = e.source->donnees;
        if (e.source->cadence == kCadenceEchantillon)
        {
            for (int i = 0; i < kNbrEch; ++i)
                buf[i] = (pitchAudio ? buf[i] : 0.0f) + e.amount * src[i];
            pitchAudio = 1;
        }
        else
            s += static_cast<double>(e.amount) * src[0];
    }
    const float sf = ZeroSiNonFini(static_cast<float>(s));
    if (entreePitch.Vide())
        pitchControle = 0.0f;
    else if (pitchAudio)
        for (int i = 0; i < kNbrEch; ++i)
        {
            pitchControle -= coefPitchEch * (pitchControle - sf);
            buf[i] = ZeroSiNonFini(buf[i] + pitchControle);
        }
    else
    {
        if (!proto.actif) pitchControle = sf;
        pitchControle -= coefPitchTrame * (pitchControle - sf);
    }

    // Input 2, evolution.
    if (entreeEvolution.Vide())
    {
        evolution = 0.0f;
        return;
    }
    double somme = 0.0;
    for (const stEntree& e : entreeEvolution)
    {
        const double v = e.source->donnees[0];
        const double a = e.amount;
        if (e.mode1 == 2)
            somme += a >= 0.0 ? 0.5 * a * (1.0 + v) : -0.5 * a * (1.0 - v);
        else
            somme += a * v;
    }
    evolution -= coefEvolution * (evolution - ZeroSiNonFini(static_cast<float>(somme)));
    evolution = ZeroSiNonFini(evolution);
}

void CChaos::TraitementEvolution()
{
    d = evolution != 0.0f ? std::clamp(p4 + evolution, 0.0f, 1.0f) : p4;
    kcCible = kcMin + (kcMax - kcMin) * d;
    kc -= coefRaideur * (kc - kcCible);
    facteurAdaptation = adaptation ? ParamVersTable(d, sTableAdaptFreqRaideur, 100) : 1.0f;
}

void CChaos::TraitementParametre(int i)
{
    const bool deuxMasses = typeAlgo == kType2Masses;
    float t;
    if (pitchAudio)
        t = static_cast<float>(f0 * std::pow(kDemiTonFloat, static_cast<double>(tamponPitch[i])));
    else if (pitchControle != 0.0f)
        t = static_cast<float>(f0 * std::pow(kDemiTonFloat, static_cast<double>(pitchControle)));
    else
        t = f0;
    if (deuxMasses) t *= facteurAdaptation;
    if (!std::isfinite(t)) t = kFrequenceMin;

    const float coef =
        deuxMasses ? coefFreq2Masses : (typeAlgo == kTypeLorenz ? coefFreqLorenz : coefFreqRossler);
    if (proto.actif)
        f -= coef * (f - t);
    else
        f = t;
    f = std::clamp(f, kFrequenceMin, kFrequenceMax);

    if (f != frequenceCalculee || !proto.actif)
    {
        frequenceCalculee = f;
        CalculParametres(&contexte);
    }
}

void CChaos::CalculD(ContextChaos* cx)
{
    const double T = cx->T;
    cx->D = L[1] * Lr + R[1] * Lr * T + Rr * L[1] * T + Rr * Lr * T + Rr * R[1] * T * T;
    cx->D1 = m1 / (T * T) + r1 / T + k1;
    cx->D1c = cx->D1 + h1;
    cx->D2 = m2 / (T * T) + r2 / T + k2;
    cx->D2c = cx->D2 + h2;
}

void CChaos::CalculParametres(ContextChaos* cx)
{
    rapportTemps = typeAlgo == kType2Masses ? kReference / f : kReference / (2.0 * f);
    vitesse = 1.0 / rapportTemps;
    cx->invT = frequenceEch * rapportTemps;
    cx->T = 1.0 / cx->invT;
    CalculD(cx);
    Calcul_Ag(cx);
    Calcul_RLR(cx);
}

void CChaos::CalculParametresInit(ContextChaos* cx)
{
    cx->invT = frequenceEch * kReference / frequenceCalculee;
    cx->T = 1.0 / cx->invT;
    CalculD(cx);
    Calcul_Ag(cx);
    Calcul_RLR(cx);
}

void CChaos::Calcul_Ag(ContextChaos* cx)
{
    auto aire = [this](double ag0, double xm, double x0)
    {
        const double a = xm > x0 / 2.0 ? ag0 + 2.0 * lg * xm : 6.792e-6 * std::exp(10399.99 * xm);
        return a < 1e-33 ? 1e-33 : a;
    };
    cx->Ag1 = aire(Ag01, cx->x1, x01);
    cx->Ag2 = aire(Ag02, cx->x2, x02);
}

void CChaos::Calcul_RLR(ContextChaos* cx)
{
    cx->Rv1 = 12.0 * mu * lg * lg * d1 / Cube(cx->Ag1);
    cx->Rv2 = 12.0 * mu * lg * lg * d2 / Cube(cx->Ag2);
    cx->Rk1 = 0.19 * rho / (cx->Ag1 * cx->Ag1);
    const double q = cx->Ag2 / A[0];
    cx->Re2 = rho * (0.5 - q * (1.0 - q)) / (cx->Ag2 * cx->Ag2);
    cx->L1 = rho * d1 / cx->Ag1;
    cx->L2 = rho * d2 / cx->Ag2;
}

void CChaos::Calcul_Ug(ContextChaos* cx)
{
    const double T = cx->T;
    const double a = cx->Rk1 + cx->Re2;
    const double b = cx->Rv1 + cx->Rv2 + R[0] + (cx->L1 + cx->L2 + L[0]) / T;
    const double e = a * (cx->P1Prec - Ps - (L[0] + cx->L1 + cx->L2) * cx->UgPrec / T);
    const double disc = b * b - 4.0 * e;
    if (disc >= 0.0)
        cx->Ug = (-b + std::sqrt(disc)) / (2.0 * a);
    else
        cx->Ug = (-b - std::sqrt(b * b + 4.0 * e)) / (-2.0 * a);
    if (optim.testNanRapide(cx->Ug)) cx->Ug = 0.0;
}

void CChaos::Calcul_Usuite(ContextChaos* cx)
{
    const double T = cx->T;
    cx->U1 = ((L[0] + L[1]) * cx->U1Prec + T * (cx->P1Prec - cx->P2Prec)) / (L[0] + L[1] + T * (R[0] + R[1]));
    cx->P1 = cx->P1Prec + T * (cx->Ug - cx->U1) / C[0];
    cx->U2 = (cx->U2Prec * (L[1] * (Rr * T + Lr) + Lr * Rr * T) - cx->UrPrec * Lr * Rr * T +
              cx->P2Prec * T * (Rr * T + Lr)) /
             cx->D;
    cx->Ur = Lr * (cx->U2 + cx->UrPrec - cx->U2Prec) / (Lr + Rr * T);
    cx->rayonne = (cx->Ur - cx->UrPrec) / T;
    cx->P2 = cx->P2Prec + T * (cx->U1 - cx->U2) / C[1];
}

void CChaos::Calcul_x(ContextChaos* cx)
{
    const double T = cx->T;
    const double T2 = T * T;
    const double xa = cx->x1, xaa = cx->x1Prec; // x1', x1''
    const double xb = cx->x2, xbb = cx->x2Prec; // x2', x2''
    const double B1 = kc * (xb - xa) + m1 * (2.0 * xa - xaa) / T2 + r1 * xa / T - k1 * etak1 * Cube(xa);
    const double B2 = kc * (xa - xb) + m2 * (2.0 * xb - xbb) / T2 + r2 * xb / T - k2 * etak2 * Cube(xb);
    const double H1 = h1 * (-x01 + etah1 * Cube(xa - x01));
    const double H2 = h2 * (-x02 + etah2 * Cube(xb - x02));
    const bool ouvert1 = xa > x01;
    const bool ouvert2 = xb > x02;
    double n1, n2;
    if (ouvert1 && ouvert2)
    {
        const double Ug = cx->Ug;
        const double Pm1 = Ps - 0.685 * rho * (Ug / cx->Ag1) * (Ug / cx->Ag1) - 0.5 * cx->Rv1 * Ug;
        const double Pm2 = Pm1 - 0.5 * (cx->Rv1 + cx->Rv2) * Ug -
                           0.5 * rho * Ug * Ug * (1.0 / (cx->Ag2 * cx->Ag2) - 1.0 / (cx->Ag1 * cx->Ag1));
        n1 = (B1 + Pm1 * lg * d1) / cx->D1;
        n2 = (B2 + Pm2 * lg * d2) / cx->D2;
    }
    else if (ouvert1)
    {
        n1 = (B1 + Ps * lg * d1) / cx->D1;
        n2 = (B2 - H2 + Ps * lg * d2) / cx->D2c;
    }
    else if (ouvert2)
    {
        n1 = (B1 - H1 + Ps * lg * d1) / cx->D1c;
        n2 = B2 / cx->D2;
    }
    else
    {
        n1 = (B1 - H1 + Ps * lg * d1) / cx->D1c;
        n2 = (B2 - H2) / cx->D2c;
    }
    cx->x1Prec = xa;
    cx->x1 = n1;
    cx->x2Prec = xb;
    cx->x2 = n2;
    cx->D = L[1] * Lr + R[1] * Lr * T + Rr * L[1] * T + Rr * Lr * T + Rr * R[1] * T2;
}

void CChaos::Calcul_MiseAJourMemoire(ContextChaos* cx)
{
    cx->UgPrec = cx->Ug;
    cx->P1Prec = cx->P1;
    cx->P2Prec = cx->P2;
    cx->U1Prec = cx->U1;
    cx->U2Prec = cx->U2;
    cx->UrPrec = cx->Ur;
}

void CChaos::Traitement2Masses(float* out)
{
    for (int i = 0; i < kNbrEch; ++i)
    {
        TraitementEvolution();
        TraitementParametre(i);
        Calcul_RLR(&contexte);
        Calcul_Ug(&contexte);
        Calcul_Usuite(&contexte);
        Calcul_x(&contexte);
        Calcul_Ag(&contexte);
        const double r = contexte.rayonne;
        suiveurAgc -= coefSuiveur * (suiveurAgc - std::fabs(r));
        cibleAgc = suiveurAgc > 0.05 ? 1.0 / suiveurAgc : 1.0;
        gainAgc -= coefGainAgc * (gainAgc - cibleAgc);
        double v = r * gainAgc;
        if (optim.testNanRapide(0.01 * v))
        {
            v = 0.0;
            ReInitAfterNan();
        }
        out[i] = static_cast<float>(v) * 0.5f;
        Calcul_MiseAJourMemoire(&contexte);
    }
}

void CChaos::FinSousPas()
{
    FlushDenormalDouble(&x);
    FlushDenormalDouble(&y);
    FlushDenormalDouble(&z);
    // A diverging or undefined state restarts from the start values.
    if (optim.testNanRapide(1e-6 * x) || !std::isfinite(y) || !std::isfinite(z)) ReInitAfterNan();
}

void CChaos::TraitementLorenz(float* out)
{
    for (int i = 0; i < kNbrEch; ++i)
    {
        TraitementEvolution();
        TraitementParametre(i);
        const double r = 23.0 + 9.0 * d;
        const double h = kPasLorenz * vitesse;
        const int n = NombreSousPas(h);
        const double s = h / n;
        for (int k = 0; k < n; ++k)
        {
            const double avant = x;
            double nx = x, ny = y, nz = z;
            PasDecaleQuatreEtages(
                nx, ny, nz, s, XdtLorenz,
                [r](double a, double b, double cc) { return YdtLorenz(a, b, cc, r); }, ZdtLorenz,
                [](double*, double&, int) {});
            x = nx == avant ? 1.1 * nx : nx;
            y = ny;
            z = nz;
            FinSousPas();
        }
        out[i] = static_cast<float>(0.125 * x);
    }
}

void CChaos::TraitementRossler(float* out)
{
    ds -= coefEvolutionRossler * (ds - d);
    for (int i = 0; i < kNbrEch; ++i)
    {
        TraitementEvolution();
        TraitementParametre(i);
        const double a = 0.1, b = 0.1;
        const double cr = 4.0 + 40.0 * ds;
        const double h = kPasRossler * vitesse;
        const int n = NombreSousPas(h);
        const double s = h / n;
        auto garde = [this](double* k, double& xt, int etage)
        {
            if (etage == 1)
                for (int j = 0; j < 3; ++j)
                {
                    if (k[j] > 100.0)
                        k[j] = 1.0;
                    else if (k[j] < -100.0)
                        k[j] = -1.0;
                }
            for (int j = 0; j < 3; ++j)
                if (optim.testNanRapide(1e-6 * k[j])) xt = 0.0;
        };
        for (int k = 0; k < n; ++k)
        {
            const double avant = x;
            double nx = x, ny = y, nz = z;
            PasDecaleQuatreEtages(
                nx, ny, nz, s, [](double, double yy, double zz) { return -yy - zz; },
                [a](double xx, double yy, double) { return xx + a * yy; },
                [b, cr](double xx, double, double zz) { return b + zz * (xx - cr); }, garde);
            x = nx == avant ? 1.1 * nx : nx;
            y = ny;
            z = nz;
            FinSousPas();
        }
        out[i] = static_cast<float>(0.125 * x);
    }
}

void CChaos::TraitementEchantillons()
{
    float* out = sortie.Donnees();
    if (typeAlgo == kType2Masses)
        Traitement2Masses(out);
    else if (typeAlgo == kTypeLorenz)
        TraitementLorenz(out);
    else
        TraitementRossler(out);
}

void CChaos::ValeursDepart()
{
    const double n = static_cast<double>(sCptInstance.Valeur());
    x = 0.1 + 0.0001 * n;
    y = 0.2 + 0.0001 * n;
    z = 10.3 + 0.0001 * n;
}

void CChaos::ConstantesDeuxMasses()
{
    rho = 1.03;
    c = 440.0;
    mu = 1.8e-5;
    m1 = 0.000125;
    m2 = 2.5e-5;
    d1 = 0.0025;
    d2 = 0.0005;
    k1 = 40.0;
    k2 = 1.0;
    kcMin = 1.0;
    kcMax = 100.0;
    etak1 = etak2 = 100;
    etah1 = etah2 = 500;
    h1 = 3.0 * k1;
    h2 = 3.0 * k2;
    zeta1 = 0.1;
    zeta2 = 0.6;
    r1 = zeta1 * 2.0 * std::sqrt(m1 * k1);
    r2 = zeta2 * 2.0 * std::sqrt(m2 * k2);
    PsMin = 300.0;
    PsMax = 4000.0;
    Ps = PsMin + (PsMax - PsMin) * 0.5;
    Ag01 = Ag02 = 5e-6;
    lg = 0.013 + static_cast<double>(sCptInstance.Valeur()) * 0.013 * 0.01;
    x01 = -Ag01 / (2.0 * lg);
    x02 = -Ag02 / (2.0 * lg);
    for (int i = 0; i < 2; ++i)
    {
        A[i] = 0.00282;
        l[i] = 0.1;
        L[i] = rho * l[i] / (2.0 * A[i]);
        C[i] = A[i] * l[i] / (rho * c * c);
        R[i] = l[i] * std::sqrt(2.0 * kPi * rho * mu * std::sqrt(k1 / m1) / Cube(A[i]));
    }
    Lr = 8.0 * rho / (3.0 * kPi * std::sqrt(kPi * A[1]));
    Rr = 128.0 * rho * c / (88.82643960980423 * A[1]);
}

void CChaos::InitContext(ContextChaos* cx)
{
    const double invT = cx->invT, T = cx->T;
    *cx = ContextChaos{};
    cx->invT = invT;
    cx->T = T;
}

void CChaos::ReInitialisation()
{
    sortie.Effacer();
    ValeursDepart();
    f0 = f = 261.0f;
    frequenceCalculee = frequenceReference = kReference;
    proto.actif = 0;
    p2 = p3 = 0.0f;
    p1 = p4 = 0.5f;
    d = ds = 0.5f;
    ConstantesDeuxMasses();
    kc = kcCible = 1.0;
    suiveurAgc = cibleAgc = gainAgc = 1.0;
    InitContext(&contexte);
    CalculParametresInit(&contexte);
}

void CChaos::ReInitAfterNan()
{
    InitContext(&contexte);
    ValeursDepart();
    kc = kcCible = 1.0;
    suiveurAgc = cibleAgc = gainAgc = 1.0;
    Calcul_Ag(&contexte);
    Calcul_RLR(&contexte);
    CalculD(&contexte);
}
