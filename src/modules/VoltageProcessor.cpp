#include "modules/VoltageProcessor.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <iterator>

int CVoltageProcessor::Init(float sampleRate, int frameLength)
{
    InitSignal(frameLength);
    attaque = relachement = 10.0f;
    mode = 0;
    suiveur = 0.0f;
    dureeLigne = 500.0f;
    taillePics = static_cast<int>(96.0f * dureeLigne);
    retardReglage = 0.0f;
    retardBlocs = 0;
    ChgtFreq(sampleRate > 0.0f && std::isfinite(sampleRate) ? sampleRate : 44100.0f);
    lignePics.Alloue(taillePics);
    indexLecture = indexEcriture = 0;
    picRetarde = 0.0f;
    std::fill(std::begin(historique), std::end(historique), 0.0f);
    return 0;
}

void CVoltageProcessor::CalculRetard()
{
    // Held within the ring: a negative delay reads the block just written, a long one the oldest block.
    retardBlocs = EntierBorne(static_cast<double>(retardReglage * echParMs), 0, taillePics - 1);
}

void CVoltageProcessor::CalculCoefficients()
{
    // A time of 0 gives 1 (the follower jumps); negative or undefined times count as 0.
    coefAttaque = CoefLissageEchantillon(echParMs, attaque);
    coefRelachement = CoefLissageEchantillon(echParMs, relachement);
}

void CVoltageProcessor::ChgtFreq(float sampleRate)
{
    if (!ChgtFreqSignal(sampleRate)) return;
    CalculRetard();
    CalculCoefficients();
}

void CVoltageProcessor::Fin()
{
    lignePics.Libere();
    FinSignal();
}

void CVoltageProcessor::Restart()
{
    lignePics.Effacer();
    sortie.Effacer();
    picRetarde = 0.0f;
}

void CVoltageProcessor::SetVoltageProcessor(float attackMs, float releaseMs, float level, int m, int)
{
    niveau.cible = ZeroSiNonFini(level);
    mode = m;
    attaque = attackMs;
    relachement = releaseMs;
    CalculCoefficients();
}

void CVoltageProcessor::SetVoltageProcessorDelay(float delayMs)
{
    // NaN counts as no delay; an infinite one is cut to the ring like any long one.
    retardReglage = static_cast<float>(static_cast<double>(std::isnan(delayMs) ? 0.0f : delayMs) / 4.0);
    CalculRetard();
}

int CVoltageProcessor::ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2)
{
    if (input != kEntreeSignal) return kConnectionFaite;
    return entreeSignal.Connecter(source, id, mode1, mode2);
}

void CVoltageProcessor::DeconnectionEntree(int input, int id)
{
    if (input == kEntreeSignal) entreeSignal.Deconnection(id);
}

void CVoltageProcessor::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (input == kEntreeSignal) entreeSignal.InitAmount(amount, id);
}

void CVoltageProcessor::Traitement()
{
    float* ligne = lignePics.Donnees();
    if (ligne == nullptr || !DebutTraitement()) return; // never initialised, or nothing to compute
    float* out = sortie.Donnees();
    const float* signal = bufferSignal.Donnees();

    SommeSignal();

    proto.aEffacer = 1;
    niveau.PasPuisFlush();
    FlushDenormalFloat(&suiveur);

    for (int j = 0; j < tailleTrame; ++j)
    {
        historique[3] = historique[2];
        historique[2] = historique[1];
        historique[1] = historique[0];
        historique[0] = std::isfinite(signal[j]) ? signal[j] : 0.0f;
        if (j % 4 == 0)
        {
            const float pic =
                std::max(std::max(historique[0], historique[1]), std::max(historique[2], historique[3]));
            ligne[indexEcriture] = pic;
            indexLecture = indexEcriture;
            if (++indexEcriture >= taillePics) indexEcriture = 0;
            int k = indexLecture - retardBlocs;
            if (k < 0) k += taillePics;
            picRetarde = ligne[k];
        }
        const float coef = picRetarde > suiveur ? coefAttaque : coefRelachement;
        suiveur += coef * (picRetarde - suiveur);
        out[j] = suiveur * niveau.valeur;
    }
    FlushDenormalFloat(&suiveur);
}
