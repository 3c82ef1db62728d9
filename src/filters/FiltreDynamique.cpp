#include "filters/FiltreDynamique.h"

#include "filters/Tangente.h"
#include "modules/Lissage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kFrequenceMin = 2.0f;    // Hz, lowest cutoff after modulation
constexpr float kRapportNyquist = 0.45f; // highest cutoff, times the sample rate
constexpr double kTempsLissageMs = 5.0;  // cutoff, resonance and drive glide
constexpr double kTempsAmountMs = 10.0;  // connection amounts glide
constexpr float kResonanceMax = 4.0f;
constexpr float kFacteurBoucle = 1.1f;     // ladder feedback = 1.1 k: oscillates from k ~ 3.64
constexpr float kCompensation = 0.5f;      // ladder output x (1 + 0.5 k)
constexpr float kAmortissementBase = 2.0f; // SVF damping 2 - 0.52 k
constexpr float kAmortissementPente = 0.52f;
constexpr float kAmortissementEconomique = 0.05f; // lowest damping of the low-cost variant
constexpr float kGainPasseBandeMin = 0.5f;
constexpr float kSaturationLadder = 2.0f; // saturator scale of the ladder's loop input
constexpr float kSaturationSvf = 1.5f;    // saturator scale of the SVF's band-pass state
constexpr float kDriveMin = 0.1f;
constexpr float kDriveMax = 9.0f;
constexpr float kDriveEchelle = 8.9f;
constexpr float kSeuilGlissement = 1e-4f;
constexpr float kSeuilSortie = 1e-30f; // output samples below it are emitted as 0 (never denormal)

// Sum of an input's live connections into buf (n samples), each weighted by its gliding amount; cadence
// 2 sources contribute element 0 to every sample. Returns false when the input has no live connection.
template <typename Table> bool SommeFrame(Table& table, float* buf, int n, float coefAmount)
{
    if (table.Vide()) return false;
    std::fill_n(buf, n, 0.0f);
    for (stEntree& e : table)
    {
        const float w = GlisseAmount(e, coefAmount);
        const float* src = e.source->donnees;
        if (src == nullptr) continue;
        if (EstControle(*e.source))
        {
            const float v = src[0] * w;
            for (int i = 0; i < n; ++i)
                buf[i] += v;
        }
        else
            for (int i = 0; i < n; ++i)
                buf[i] += src[i] * w;
    }
    return true;
}

// Frame mean of an input's weighted sum (control inputs read element 0, audio-rate inputs their mean).
template <typename Table> float MoyenneFrame(Table& table, int n, float coefAmount)
{
    float somme = 0.0f;
    for (stEntree& e : table)
    {
        const float w = GlisseAmount(e, coefAmount);
        const float* src = e.source->donnees;
        if (src == nullptr) continue;
        if (EstControle(*e.source))
            somme += src[0] * w;
        else
        {
            float m = 0.0f;
            for (int i = 0; i < n; ++i)
                m += src[i];
            somme += w * m / static_cast<float>(n);
        }
    }
    return std::isfinite(somme) ? somme : 0.0f;
}

float Borne(float x, float bas, float haut)
{
    return x < bas ? bas : (x > haut ? haut : x);
}
} // namespace

CCompteurInstances CFiltreDynamique::sCptInstance;

CFiltreDynamique::CFiltreDynamique()
{
    sCptInstance.Incremente();
    entrees.Vider(proto.Nul());
}

CFiltreDynamique::~CFiltreDynamique()
{
    sCptInstance.Decremente();
}

int CFiltreDynamique::Init(float fe, int nbrEch, stTable* arctangente, stTable* pow96)
{
    const int n = proto.Init(nbrEch);
    saturateur.Init(arctangente);
    tablePow = pow96;
    sortie.Init(n, kPolariteBipolaire);
    modulationCutoff.Alloue(n);
    entrees.Vider(proto.Nul());
    type = kTypeAucun;
    qualite = 0;
    forceOn = 1;
    EffaceEtats();
    ChgtFreq(fe);
    cutoffLisse = CutoffCible();
    resonanceLisse = resonance;
    driveLisse = drive;
    return 0;
}

void CFiltreDynamique::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    invFe = 1.0f / frequenceEch;
    frequenceMax = kRapportNyquist * frequenceEch;
    coefLissage = CoefLissageEchantillon(EchParMs(frequenceEch), kTempsLissageMs);
    coefAmount = CoefLissageTrame(EchParMs(frequenceEch), proto.NbrEch(), kTempsAmountMs);
}

void CFiltreDynamique::Fin()
{
    sortie.Fin();
    modulationCutoff.Libere();
    proto.Fin();
}

int CFiltreDynamique::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    return entrees.ConnectionEntree(entree, source, id, mode1, mode2);
}

void CFiltreDynamique::AmountConnectionEntree(int id, int entree, int, float amount)
{
    entrees.AmountConnectionEntree(id, entree, amount);
}

void CFiltreDynamique::DeconnectionEntree(int entree, int id)
{
    entrees.DeconnectionEntree(entree, id);
}

stEchangeAudio* CFiltreDynamique::GetStructureEchangeSortie()
{
    proto.CompteUtilisateur();
    return sortie.Prendre();
}

void CFiltreDynamique::LibereStructureEchangeSortie()
{
    sortie.Rendre();
    proto.DecompteUtilisateur();
}

int CFiltreDynamique::OnOff() const
{
    return forceOn ? proto.sortieUtilisee : 0;
}

void CFiltreDynamique::Front(int ancien, int nouveau)
{
    if (!ancien && nouveau)
    {
        Snap();
        EffaceEtats();
    }
    else if (ancien && !nouveau)
        sortie.Effacer();
}

void CFiltreDynamique::Actif(int on)
{
    const int nouveau = on != 0 ? 1 : 0;
    Front(proto.actif, nouveau);
    proto.actif = nouveau;
}

void CFiltreDynamique::ForceOnOf(int on)
{
    const int nouveau = on != 0 ? 1 : 0;
    Front(forceOn, nouveau);
    forceOn = nouveau;
}

void CFiltreDynamique::Restart()
{
    Snap();
    EffaceEtats();
    sortie.Effacer();
}

void CFiltreDynamique::Snap()
{
    entrees.SnapAmounts();
    cutoffLisse = CutoffCible();
    resonanceLisse = Borne(resonance, 0.0f, kResonanceMax);
    driveLisse = drive;
}

void CFiltreDynamique::EffaceEtats()
{
    std::fill(std::begin(etat), std::end(etat), 0.0f);
}

void CFiltreDynamique::SetTune(float facteur)
{
    if (std::isfinite(facteur) && facteur > 0.0f) tune = facteur;
}

void CFiltreDynamique::SetFiltre(float cutoffHz, float k, float, int t, float niveau, float d, int pre)
{
    if (std::isfinite(cutoffHz)) cutoff = cutoffHz;
    if (std::isfinite(k)) resonance = k;
    type = t;
    if (std::isfinite(niveau)) level = niveau;
    if (std::isfinite(d)) drive = Borne(kDriveMin + kDriveEchelle * d, kDriveMin, kDriveMax);
    drivePre = pre;
}

void CFiltreDynamique::SetQuality(int q)
{
    qualite = q;
}

float CFiltreDynamique::CutoffCible() const
{
    return Borne(cutoff * tune, kFrequenceMin, frequenceMax);
}

// 1.059463094^s from the shared power table (linear interpolation), or the C library without one.
float CFiltreDynamique::Semitones(float s) const
{
    if (tablePow == nullptr || tablePow->valeurs == nullptr)
        return static_cast<float>(std::pow(kBaseDemiTon, static_cast<double>(s)));
    const double plage = tablePow->plage;
    double x = s;
    if (!(x > -plage))
        x = -plage;
    else if (x > plage)
        x = plage;
    const double position = (x + plage) * tablePow->invDeuxPlage * tablePow->indexMax;
    int i = static_cast<int>(position);
    if (i >= tablePow->indexMax) i = tablePow->indexMax - 1;
    const double f = position - i;
    return static_cast<float>(tablePow->valeurs[i] + f * (tablePow->valeurs[i + 1] - tablePow->valeurs[i]));
}

// Prewarped integrator gain of a cutoff in Hz: tan(pi f / fs), f clamped below 0.45 fs.
float CFiltreDynamique::Coefficient(float frequence) const
{
    return TanPi(Borne(frequence, kFrequenceMin, frequenceMax) * invFe);
}

void CFiltreDynamique::Traitement()
{
    if (!(proto.DoitTraiter() && forceOn))
    {
        if (proto.ConsommeEffacer())
        {
            sortie.Effacer();
            EffaceEtats();
        }
        return;
    }
    const int n = proto.NbrEch();
    float* out = sortie.Donnees();
    if (!SommeFrame(entrees[0], out, n, coefAmount)) std::fill_n(out, n, 0.0f);
    const bool module = SommeFrame(entrees[1], modulationCutoff.Donnees(), n, coefAmount);
    const float* mod = modulationCutoff.Donnees();
    const float resonanceCible =
        Borne(resonance + MoyenneFrame(entrees[2], n, coefAmount), 0.0f, kResonanceMax);
    const float driveCible =
        Borne(drive + kDriveEchelle * MoyenneFrame(entrees[3], n, coefAmount), kDriveMin, kDriveMax);
    const float cutoffCible = CutoffCible();

    if (type != kTypePasseBas && type != kTypePasseHaut && type != kTypePasseBande)
    {
        // No filtering: the input at the output level; the glides still follow their targets.
        for (int i = 0; i < n; ++i)
            out[i] *= level;
        cutoffLisse = cutoffCible;
        resonanceLisse = resonanceCible;
        driveLisse = driveCible;
        return;
    }

    // Drive for this frame (glides once per frame) and its normalisation.
    driveLisse += (driveCible - driveLisse) * std::min(1.0f, coefLissage * static_cast<float>(n));
    const float d = driveLisse;
    const float invNorm = 1.0f / saturateur.Atan(d);
    if (drivePre)
        for (int i = 0; i < n; ++i)
            out[i] = saturateur.Atan(d * out[i]) * invNorm;

    const bool glisse = std::fabs(cutoffLisse - cutoffCible) > kSeuilGlissement * cutoffCible;
    const bool parEchantillon = module || glisse;
    float g = Coefficient(cutoffLisse);
    if (!glisse) cutoffLisse = cutoffCible;
    // The glides run in locals: the compiler cannot keep members in registers across stores to out.
    float cl = cutoffLisse, rl = resonanceLisse;
    const float coef = coefLissage;

    // The per-sample cutoff: the gain of the last cutoff is kept, so a cutoff that holds still (a
    // modulation that is constant across the frame, a glide that has settled) costs no table reads.
    float modPrec = 0.0f, cutoffPrec = -1.0f, frequencePrec = -1.0f;
    auto Gain = [&](int i)
    {
        cl += coef * (cutoffCible - cl);
        if (!module)
        {
            if (cl != frequencePrec) g = Coefficient(frequencePrec = cl);
            return;
        }
        if (mod[i] != modPrec || cl != cutoffPrec || frequencePrec < 0.0f)
        {
            modPrec = mod[i];
            cutoffPrec = cl;
            const float f = cl * Semitones(modPrec);
            if (f != frequencePrec) g = Coefficient(frequencePrec = f);
        }
    };

    float s0 = etat[0], s1 = etat[1], s2 = etat[2], s3 = etat[3];
    if (type == kTypePasseBas)
    {
        const float invA = 1.0f / kSaturationLadder;
        // Loop coefficients of the last (gain, resonance) pair.
        float gPrec = -1.0f, resonancePrec = -1.0f;
        float G = 0.0f, H = 1.0f, kf = 0.0f, G2 = 0.0f, G3 = 0.0f, denominateur = 1.0f, compensation = 1.0f;
        for (int i = 0; i < n; ++i)
        {
            if (parEchantillon) Gain(i);
            rl += coef * (resonanceCible - rl);
            if (g != gPrec || rl != resonancePrec)
            {
                gPrec = g;
                resonancePrec = rl;
                G = g / (1.0f + g);
                H = 1.0f - G;
                kf = kFacteurBoucle * rl;
                G2 = G * G;
                G3 = G2 * G;
                denominateur = 1.0f + kf * G2 * G2;
                compensation = 1.0f + kCompensation * rl;
            }
            const float somme = H * (G3 * s0 + G2 * s1 + G * s2 + s3);
            float u = (out[i] - kf * somme) / denominateur;
            u = saturateur.Sature(u, kSaturationLadder, invA);
            const float y1 = G * u + H * s0;
            s0 = 2.0f * y1 - s0;
            const float y2 = G * y1 + H * s1;
            s1 = 2.0f * y2 - s1;
            const float y3 = G * y2 + H * s2;
            s2 = 2.0f * y3 - s2;
            const float y4 = G * y3 + H * s3;
            s3 = 2.0f * y4 - s3;
            out[i] = y4 * compensation;
        }
    }
    else
    {
        const bool sature = qualite == 0;
        const float invA = 1.0f / kSaturationSvf;
        const bool passeBande = type == kTypePasseBande;
        float gPrec = -1.0f, resonancePrec = -1.0f;
        float kk = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            if (parEchantillon) Gain(i);
            rl += coef * (resonanceCible - rl);
            if (g != gPrec || rl != resonancePrec)
            {
                gPrec = g;
                resonancePrec = rl;
                kk = kAmortissementBase - kAmortissementPente * rl;
                if (!sature && kk < kAmortissementEconomique) kk = kAmortissementEconomique;
                a1 = 1.0f / (1.0f + g * (g + kk));
                a2 = g * a1;
                a3 = g * a2;
            }
            const float x = out[i];
            const float v3 = x - s1;
            const float v1 = a1 * s0 + a2 * v3;
            const float v2 = s1 + a2 * s0 + a3 * v3;
            s0 = 2.0f * v1 - s0;
            s1 = 2.0f * v2 - s1;
            if (sature) s0 = saturateur.Sature(s0, kSaturationSvf, invA);
            out[i] = passeBande ? v1 * std::max(kk, kGainPasseBandeMin) : x - kk * v1 - v2;
        }
    }
    cutoffLisse = cl;
    resonanceLisse = rl;
    etat[0] = s0;
    etat[1] = s1;
    etat[2] = s2;
    etat[3] = s3;

    if (!drivePre)
        for (int i = 0; i < n; ++i)
            out[i] = saturateur.Atan(d * out[i]) * invNorm;
    float controle = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        float y = out[i] * level;
        if (std::fabs(y) < kSeuilSortie) y = 0.0f;
        out[i] = y;
        controle += y;
    }
    if (!std::isfinite(controle) || !std::isfinite(s0 + s1 + s2 + s3))
    {
        // A state that went non-finite (a NaN at the input) restarts the filter from silence.
        EffaceEtats();
        std::fill_n(out, n, 0.0f);
    }
    for (float& e : etat)
        FlushDenormalFloat(&e);
    FlushDenormalFloat(&resonanceLisse);
}
