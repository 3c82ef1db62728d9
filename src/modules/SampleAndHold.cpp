#include "modules/SampleAndHold.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kVitesseMin = 0.0001f;
constexpr float kVitesseMax = 1000.0f;
// The modulated rate is held within a finite range so that the period stays a usable number of samples.
constexpr double kVitesseModuleeMin = 1e-7;

} // namespace

int CSampleAndHold::Init(float sampleRate, int frameLength)
{
    InitSignal(frameLength);
    ChgtFreq(sampleRate > 0.0f && std::isfinite(sampleRate) ? sampleRate : 44100.0f);
    parametreLogistique = 0.999999999999999;
    etatLogistique = 0.1;
    bruitFiltre = 0.0;
    vitesse = vitesseCourante = 1.0f;
    compteur = 0.0;
    valeurTenue = 0.0f;
    entreeVitesse.Vider(proto.Nul());
    return 0;
}

void CSampleAndHold::CalculBruit()
{
    coefBruit = static_cast<float>(std::pow(10.0, -160.0 / frequenceEch));
    gainBruit = 1.0 - coefBruit;
}

void CSampleAndHold::ChgtFreq(float sampleRate)
{
    if (!ChgtFreqSignal(sampleRate)) return;
    // The noise pole follows the rate too, so the internal source keeps its 58.6 Hz corner.
    CalculBruit();
}

void CSampleAndHold::Fin()
{
    FinSignal();
}

void CSampleAndHold::Restart()
{
    sortie.Effacer();
}

void CSampleAndHold::SetSampleAndHold(float frequency, double syncValue, int synced, float tempo, float level)
{
    niveau.cible = ZeroSiNonFini(level);
    double v = 2.0 * static_cast<double>(ZeroSiNonFini(frequency));
    if (synced)
    {
        // A tempo of 0 (or a meaningless one) keeps the last tempo; a sync value of 0 counts as 1.
        if (tempo > 0.0f && std::isfinite(tempo)) tempoSynchro = tempo;
        v = 2.0 * static_cast<double>(tempoSynchro) / 60.0;
        const double s = (syncValue == 0.0 || !std::isfinite(syncValue)) ? 1.0 : syncValue;
        v = s < 0.0 ? -v / s : v * s;
    }
    // NaN never gets here (every factor was made finite); the clamp covers the rest.
    vitesse =
        static_cast<float>(std::clamp(v, static_cast<double>(kVitesseMin), static_cast<double>(kVitesseMax)));
}

int CSampleAndHold::ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2)
{
    switch (input)
    {
    case kEntreeSignal: return entreeSignal.Connecter(source, id, mode1, mode2);
    case kEntreeVitesse: return entreeVitesse.Connecter(source, id, mode1, mode2);
    case kEntreeTrigger: trigger = source; return kConnectionFaite;
    default: return kConnectionFaite;
    }
}

void CSampleAndHold::DeconnectionEntree(int input, int id)
{
    if (input == kEntreeSignal)
        entreeSignal.Deconnection(id);
    else if (input == kEntreeVitesse)
        entreeVitesse.Deconnection(id);
    else if (input == kEntreeTrigger)
        trigger = nullptr;
}

void CSampleAndHold::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (input == kEntreeSignal)
        entreeSignal.InitAmount(amount, id);
    else if (input == kEntreeVitesse)
        entreeVitesse.InitAmount(amount, id);
}

void CSampleAndHold::TraitementModulation()
{
    if (entreeVitesse.Vide())
    {
        vitesseCourante = vitesse;
        return;
    }
    double s = 0.0;
    for (const stEntree& e : entreeVitesse)
        s += static_cast<double>(e.amount) * e.source->donnees[0];
    s = ZeroSiNonFini(s);
    vitesseCourante = static_cast<float>(std::clamp(vitesse * std::pow(kDemiTonFloat, s), kVitesseModuleeMin,
                                                    2.0 * static_cast<double>(frequenceEch)));
}

void CSampleAndHold::Traitement()
{
    if (!DebutTraitement()) return;
    float* out = sortie.Donnees();
    float* signal = bufferSignal.Donnees();

    const bool declenche =
        trigger != nullptr && trigger->donnees != nullptr && trigger->donnees[0] > kSeuilTrigger;

    SommeSignal();
    if (entreeSignal.Vide())
    {
        double u = etatLogistique;
        const double r4 = 4.0 * parametreLogistique;
        for (int j = 0; j < tailleTrame; ++j)
        {
            u = r4 * u * (1.0 - u);
            bruitFiltre = coefBruit * bruitFiltre + gainBruit * (2.0 * u - 1.0);
            signal[j] = static_cast<float>(bruitFiltre);
        }
        etatLogistique = std::clamp(u, kLogistiqueMin, kLogistiqueMax);
    }

    TraitementModulation();
    proto.aEffacer = 1;

    niveau.PasPuisFlush();

    const double P = frequenceEch * (2.0 / vitesseCourante);
    if (declenche) compteur = P - 1.0;
    if (!std::isfinite(compteur)) compteur = 0.0;
    for (int j = 0; j < tailleTrame; ++j)
    {
        compteur += 1.0;
        if (compteur >= P)
        {
            compteur -= P;
            valeurTenue = signal[j];
        }
        out[j] = valeurTenue * niveau.valeur;
    }
}
