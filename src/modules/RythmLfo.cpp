#include "modules/RythmLfo.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <mutex>

CCompteurInstances CRythmLfo::sCptInstance;

namespace
{

// The class's own logistic sequence: each instance draws one value to spread its free rate. Constructors
// may run on several host threads, so the draw is serialised.
std::mutex sMutexAleat;
float sParamAleat = 0.999f;
double sValeurAleat = 0.2;

double TireValeurAleat()
{
    std::lock_guard<std::mutex> verrou(sMutexAleat);
    sParamAleat = 0.999f;
    const double c = static_cast<double>(4.0f * sParamAleat);
    double v = c * sValeurAleat * (1.0 - sValeurAleat);
    if (v == 0.0) v = 1e-6;
    if (v == 1.0) v = 0.999999;
    sValeurAleat = v;
    return v;
}

// Single-precision semitone ratio (2^(1/12) rounded to float).
constexpr double kFrequenceMin = static_cast<double>(1e-5f);
constexpr double kFrequenceMax = 50.0;
constexpr float kSeuilGateBas = 0.1f;

} // namespace

CRythmLfo::CRythmLfo()
{
    sCptInstance.Incremente();
    valeurAleat = TireValeurAleat();
}

CRythmLfo::~CRythmLfo()
{
    sCptInstance.Decremente();
}

int CRythmLfo::Init(float sampleRate, int frameLength)
{
    tailleTrame = proto.Init(frameLength);
    ChgtFreq(sampleRate);
    facteurReglage = 1.0f;

    position = 0.0;
    longueurPeriode = 0.0;
    seuil1516 = seuil78 = seuil56 = 0.0;
    std::fill(std::begin(seuilCoup), std::end(seuilCoup), 0.0);
    std::fill(std::begin(pasChute), std::end(pasChute), 0.0f);
    pasRampe = 0.0f;
    etapeCoups = 0;
    rampeActive = 0;

    frequenceLibre = 0.1f;
    frequenceBase = 0.0f;
    frequence = 0.0;
    periode = 0.0;
    amplitude = 0.0f;
    tempo = 120.0;
    synchro = 0;
    valeurNote = 1.0;
    majFrequence = 0;
    phase = 0.0f;

    niveauSortie = 1.0f;
    niveau = niveauSortie;
    delai = 0.0f;
    fondu = 1.0f;
    coefFondu = 1.0f;
    delaiTrames = 0;
    etatGate = 0;
    compteurDelai = 0;

    for (auto& sortie : sorties)
    {
        sortie.Init(tailleTrame, kPolariteUnipolaire);
        sortie.echange.cadence = kCadenceControle;
    }
    entreeAmplitude.Vider(proto.Nul());
    entreeFrequence.Vider(proto.Nul());
    sommeAmplitude = 0.0f;
    sommeFrequence = 0.0f;
    return 0;
}

void CRythmLfo::ChgtFreq(float sampleRate)
{
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) return;
    frequenceEch = sampleRate;
    periodeEch = 1.0f / sampleRate;
    echParMs = EchParMs(sampleRate);
    coefLissage = CoefLissageTrame(echParMs, tailleTrame, 8.0);
    SetDelay(delai, fondu);
    // The period in samples follows the new rate from the next period end.
    majFrequence = 1;
}

void CRythmLfo::Fin()
{
    for (auto& sortie : sorties)
        sortie.Fin();
    proto.Fin();
}

void CRythmLfo::SetFrequence(float rate, double noteValue)
{
    frequenceBase = ZeroSiNonFini(rate);
    frequenceLibre = frequenceBase * facteurReglage;
    if (!(frequenceLibre >= static_cast<float>(kFrequenceMin)))
        frequenceLibre = static_cast<float>(kFrequenceMin);
    // A note value of 0 (or not a number) counts as one period per beat.
    valeurNote = (noteValue == 0.0 || !std::isfinite(noteValue)) ? 1.0 : noteValue;
    majFrequence = 1;
}

void CRythmLfo::SetFrequenceSynchro(int sync, float t)
{
    synchro = sync;
    // A tempo of 0 (or a meaningless one) keeps the last tempo.
    if (t > 0.0f && std::isfinite(t)) tempo = t;
    majFrequence = 1;
}

void CRythmLfo::SetPhase(float p)
{
    // Rounded to 96 steps, then divided by 100: p = 1 gives 0.96. Held within 0..1 before the conversion.
    const double pas = EntierBorne(static_cast<double>(ZeroSiNonFini(p)) * 96.0 + 0.5, 0, 100);
    phase = static_cast<float>(pas) / 100.0f;
    majFrequence = 1;
}

void CRythmLfo::SetReglage(float r)
{
    facteurReglage = static_cast<float>(1.0 - valeurAleat * ZeroSiNonFini(r) * static_cast<double>(0.2f));
    frequenceLibre = static_cast<float>(static_cast<double>(frequenceBase) * 0.5 * facteurReglage);
    majFrequence = 1;
}

void CRythmLfo::SetDelay(float delayMs, float fadeMs)
{
    if (!(fadeMs >= 0.01f)) // a NaN counts as the shortest fade
        fadeMs = 0.01f;
    fondu = fadeMs;
    coefFondu = CoefLissageTrame(echParMs, tailleTrame, fadeMs);
    delai = ZeroSiNonFini(delayMs);
    delaiTrames = EntierBorne(static_cast<double>(delai) * echParMs / tailleTrame, 0,
                              std::numeric_limits<int>::max() - 1);
}

void CRythmLfo::SetOutLevel(float level, float)
{
    niveauSortie = ZeroSiNonFini(level);
}

CTableEntrees<5>* CRythmLfo::Liste(int input)
{
    if (input == kEntreeFrequence) return &entreeFrequence;
    if (input == kEntreeAmplitude) return &entreeAmplitude;
    return nullptr;
}

int CRythmLfo::ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2)
{
    CTableEntrees<5>* liste = Liste(input);
    if (liste == nullptr) return -1;
    return liste->Connecter(source, id, mode1, mode2);
}

void CRythmLfo::DeconnectionEntree(int input, int id)
{
    CTableEntrees<5>* liste = Liste(input);
    if (liste == nullptr) return;
    liste->Deconnection(id);
    majFrequence = 1;
}

void CRythmLfo::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (CTableEntrees<5>* liste = Liste(input)) liste->InitAmount(amount, id);
}

void CRythmLfo::ConnectionTrigg(int input, stEchangeAudio* source)
{
    if (input == kTriggReset)
        sourceTrigg = source;
    else if (input == kTriggGate)
        sourceGate = source;
}

void CRythmLfo::DeconnectionTrigg(int input)
{
    ConnectionTrigg(input, nullptr);
}

int CRythmLfo::IndexSortie(int output)
{
    return (output >= kSortie78 && output <= kSortieCoups) ? output - kSortie78 : -1;
}

stEchangeAudio* CRythmLfo::GetStructureEchangeSortie(int output)
{
    const int k = IndexSortie(output);
    if (k < 0) return nullptr;
    proto.CompteUtilisateur();
    return sorties[k].Prendre();
}

void CRythmLfo::LibereStructureEchangeSortie(int output)
{
    const int k = IndexSortie(output);
    if (k >= 0) sorties[k].Rendre();
    proto.DecompteUtilisateur();
}

float CRythmLfo::GetValeur(int output) const
{
    switch (output)
    {
    case kSortie78: return valeur78;
    case kSortie1516: return valeur1516;
    case kSortie56: return valeur56;
    case kSortieRampe: return valeurRampe;
    case kSortieCoups: return valeurCoups;
    default: return 0.0f;
    }
}

float CRythmLfo::Element0(const stEchangeAudio* source)
{
    if (source == nullptr || source->donnees == nullptr) return 0.0f;
    return ZeroSiNonFini(source->donnees[0]);
}

void CRythmLfo::Traitement()
{
    if (!sorties[0].Donnees()) return; // never initialised: nothing to write into
    if (proto.sortieUtilisee)
        TraitementLfo();
    else if (proto.ConsommeEffacer())
        for (auto& sortie : sorties)
            sortie.Effacer();
}

void CRythmLfo::TraitementModulation()
{
    double somme = 0.0;
    for (const stEntree& e : entreeFrequence)
        somme += static_cast<double>(Element0(e.source)) * e.amount;
    sommeFrequence = ZeroSiNonFini(static_cast<float>(somme));

    somme = 0.0;
    for (const stEntree& e : entreeAmplitude)
    {
        const double v = Element0(e.source);
        const double a = e.amount;
        if (e.mode1 == 2) // a bipolar source read as unipolar; a negative amount turns it upside down
            somme += a >= 0.0 ? 0.5 * (1.0 + v) * a : -0.5 * (1.0 - v) * a;
        else
            somme += v * a;
    }
    sommeAmplitude = ZeroSiNonFini(static_cast<float>(somme));
}

double CRythmLfo::FrequenceDeBase() const
{
    if (!synchro) return frequenceLibre;
    if (valeurNote < 0.0) return -tempo / (60.0 * valeurNote);
    return tempo * valeurNote / 60.0;
}

void CRythmLfo::RemetFigureAZero()
{
    valeur78 = valeur1516 = valeur56 = valeurRampe = valeurCoups = 0.0f;
    rampeActive = 0;
    etapeCoups = 0;
}

void CRythmLfo::DisposeFigure()
{
    const double L = periode * frequenceEch;
    const double N = tailleTrame;
    seuil1516 = L * 15.0 / 16.0;
    seuil78 = L * 7.0 / 8.0;
    seuil56 = L * 5.0 / 6.0;
    longueurPeriode = L;
    pasRampe = static_cast<float>(N * 8.0 / L);
    seuilCoup[0] = L * 31.0 / 32.0;
    for (int k = 1; k < 4; ++k)
        seuilCoup[k] = seuilCoup[k - 1] + L / 128.0;
    const double chute = N * 128.0 / L;
    pasChute[0] = static_cast<float>(chute);
    pasChute[1] = static_cast<float>(0.75 * chute);
    pasChute[2] = static_cast<float>(0.5 * chute);
    pasChute[3] = static_cast<float>(0.25 * chute);
}

void CRythmLfo::TraitementLfo()
{
    // 1. Reset trigger: held above the threshold, it holds the count at the phase.
    if (sourceTrigg != nullptr && Element0(sourceTrigg) > kSeuilTrigger)
    {
        position = longueurPeriode * phase;
        RemetFigureAZero();
    }

    // 2, 3. Input sums and the smoothed amplitude.
    TraitementModulation();
    if (!entreeAmplitude.Vide())
    {
        amplitude -= coefLissage * (amplitude - sommeAmplitude);
        FlushDenormalFloat(&amplitude);
        if (amplitude < kSeuilAmplitude) amplitude = 0.0f;
    }
    else
        amplitude = 1.0f;

    // 4. Rate. The period itself changes only at the next period end.
    const double base = FrequenceDeBase();
    if (sommeFrequence != 0.0f)
    {
        frequence = std::clamp(base * std::pow(kDemiTonFloat, static_cast<double>(sommeFrequence)),
                               kFrequenceMin, kFrequenceMax);
        periode = 1.0 / frequence;
        majFrequence = 1;
    }
    else if (majFrequence)
    {
        // A zero or meaningless rate would give an infinite period and a rate beyond half the sample rate
        // a period shorter than two samples whose figure steps overflow: both are held within that range.
        frequence = std::isfinite(base) ? std::clamp(base, kFrequenceMin, 0.5 * frequenceEch) : kFrequenceMin;
        periode = 1.0 / frequence;
    }

    // 5, 6. Count, and lay the figure out again at a period end when a rate update is pending.
    position += tailleTrame;
    if (position >= longueurPeriode)
    {
        position -= longueurPeriode;
        RemetFigureAZero();
        if (majFrequence)
        {
            majFrequence = 0;
            DisposeFigure();
        }
    }

    // 7. Figure.
    if (position >= seuil1516) valeur1516 = 1.0f;
    if (position >= seuil78)
    {
        valeur78 = 1.0f;
        rampeActive = 1;
    }
    if (position >= seuil56) valeur56 = 1.0f;
    static constexpr float kHauteurs[4] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (int k = 0; k < 4; ++k)
        if (position >= seuilCoup[k] && etapeCoups == k)
        {
            etapeCoups = k + 1;
            valeurCoups = kHauteurs[k];
        }
    if (rampeActive) valeurRampe += pasRampe;
    if (etapeCoups >= 1 && etapeCoups <= 4) valeurCoups -= pasChute[etapeCoups - 1];

    // 8. Outputs: each held one carries its value over the whole frame.
    const float valeurs[kNbrSorties] = {valeur78, valeur1516, valeur56, valeurRampe, valeurCoups};
    for (int k = 0; k < kNbrSorties; ++k)
        if (sorties[k].Tenue()) std::fill_n(sorties[k].Donnees(), tailleTrame, valeurs[k]);

    // 9. Gate and delayed level.
    if (sourceGate == nullptr)
    {
        compteurDelai = 0;
        niveau = niveauSortie;
        return;
    }
    const float g = Element0(sourceGate);
    int etat = etatGate;
    if (g > kSeuilTrigger)
    {
        if (!etatGate) niveau = 0.0f;
        etat = 1;
    }
    else if (g < kSeuilGateBas)
        etat = 0;
    etatGate = etat;
    if (etatGate)
    {
        if (compteurDelai <= delaiTrames) ++compteurDelai;
        if (compteurDelai > delaiTrames)
        {
            PasGlisseLibre(niveau, niveauSortie, coefFondu);
            if (niveau < static_cast<float>(kSeuilDenormalFloat)) niveau = 0.0f;
        }
    }
    else
        compteurDelai = 0;
}
