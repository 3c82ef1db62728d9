#include "effects/Phaser.h"

#include "effects/OutilsEffet.h"
#include "filters/Tangente.h"

#include "modules/Lissage.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kSeuil = 1e-20;
constexpr float kFrequenceMin = 20.0f; // lowest sweep setting
constexpr float kRateMax = 200.0f;

} // namespace

void CPhaser::Init(float fe, stTable* sinus, int nbrEch, int)
{
    InitEntrees(nbrEch);
    tableSinus = sinus;
    ChgtFreq(fe);
    Restart();
}

void CPhaser::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
}

void CPhaser::Fin()
{
    FinEntrees();
}

void CPhaser::Restart()
{
    gauche = stCanal{};
    droite = stCanal{};
    phase = 0.0;
}

void CPhaser::setParametre(float s, float a, float r, float f, float d)
{
    sweep = Borne(ZeroSiNonFini(s), kFrequenceMin, 24000.0f);
    amount = Borne(ZeroSiNonFini(a), 0.0f, 1.0f);
    feedback = kFeedbackMax * Borne(ZeroSiNonFini(r), 0.0f, 1.0f);
    rate = Borne(ZeroSiNonFini(f), 0.0f, kRateMax);
    dephasage = Borne(ZeroSiNonFini(d), 0.0f, 1.0f);
}

void CPhaser::SetDryWet(float mix)
{
    wet = Borne(ZeroSiNonFini(mix), 0.0f, 1.0f);
}

double CPhaser::Sinus(double p) const
{
    if (tableSinus != nullptr && tableSinus->valeurs != nullptr)
        return LectureTablePeriodique(*tableSinus, p);
    return std::sin(2.0 * kPi * p);
}

// One sample through one channel's chain at the LFO phase p (turns).
float CPhaser::Canal(stCanal& c, float x, double p)
{
    const double lfo = 0.5 * (1.0 + Sinus(p)); // 0..1
    const double f = sweep * std::exp2(-amount * kOctaves * (1.0 - lfo));
    const double g = TanPi(static_cast<float>(f / frequenceEch)); // held below 0.45 x the sample rate
    const double G = g / (1.0 + g);
    double y = x + feedback * c.retour;
    for (double& s : c.etat)
    {
        // Trapezoidal one-pole low-pass; all-pass = 2 low-pass - input.
        const double v = (y - s) * G;
        const double lp = v + s;
        s = lp + v;
        y = 2.0 * lp - y;
    }
    c.retour = y;
    return static_cast<float>(y);
}

void CPhaser::TraitementStereo(float* inL, float* inR, float* outL, float* outR, int n)
{
    if (inL == nullptr || inR == nullptr || outL == nullptr || outR == nullptr || n <= 0) return;
    const double m = entrees.SommeControle(0);
    const double f = rate * optim.PowDouziemeDeux(m < -96.0 ? -96.0 : (m > 96.0 ? 96.0 : m));
    pasPhase = (f < kRateMax ? f : kRateMax) / frequenceEch;
    const double decalage = 0.5 * dephasage;
    const float sec = 1.0f - wet;
    for (int i = 0; i < n; ++i)
    {
        const float xL = ZeroSiNonFini(inL[i]), xR = ZeroSiNonFini(inR[i]);
        const float yL = Canal(gauche, xL, phase);
        const float yR = Canal(droite, xR, phase + decalage);
        outL[i] = wet * yL + sec * xL;
        outR[i] = wet * yR + sec * xR;
        phase += pasPhase;
        if (phase >= 1.0) phase -= 1.0;
    }
    for (stCanal* c : {&gauche, &droite})
    {
        if (!std::isfinite(c->retour)) *c = stCanal{};
        for (double& s : c->etat)
            FlushDenormalDouble(&s, kSeuil);
        FlushDenormalDouble(&c->retour, kSeuil);
    }
}
