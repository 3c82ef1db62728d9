#include "modules/Chaox.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <mutex>

CCompteurInstances CChaox::sCptInstance;

namespace
{

// The shared logistic sequence from which each constructed instance draws its start values.
std::mutex sMutexAleat;
float sParamAleat = 0.9999f;
double sValeurAleat = 0.2;

double AvanceSequence()
{
    const double r = static_cast<double>(4.0f * sParamAleat);
    sValeurAleat = std::clamp(r * sValeurAleat * (1.0 - sValeurAleat), 1e-6, 0.999999);
    return sValeurAleat;
}

constexpr float kFrequenceMin = 1e-5f;
constexpr float kFrequenceMax = 1000.0f;
constexpr float kGlissementMin = 0.001f;
constexpr float kFonduMin = 0.01f;
constexpr float kSeuilGateBas = 0.1f;

} // namespace

CChaox::CChaox()
{
    sCptInstance.Incremente();
    std::lock_guard<std::mutex> verrou(sMutexAleat);
    sParamAleat = 0.999f;
    x = x0 = AvanceSequence();
    y = y0 = AvanceSequence();
    z = z0 = AvanceSequence();
    for (int k = 0; k < 3; ++k)
        AvanceSequence();
}

CChaox::~CChaox()
{
    sCptInstance.Decremente();
}

int CChaox::Init(float sampleRate, int frameLength)
{
    tailleTrame = proto.Init(frameLength);
    frequenceEch = sampleRate > 0.0f && std::isfinite(sampleRate) ? sampleRate : 44100.0f;
    echParMs = EchParMs(frequenceEch);
    coefAmplitude = CoefLissageTrame(echParMs, tailleTrame, 8.0);
    frequenceLibre = frequenceFois10 = frequenceEffective = 100.0f;
    facteurAmplitude = 0.0f;
    tempo = 120.0f;
    synchro = 0;
    valeurNote = 1.0;
    phase = 0.0;
    etalement = 1.0f;
    type = 0;
    reglage = reglageApplique = 0.5f;
    o1 = o2 = o3 = 0.5;
    glissement = 0.1f;
    coefGlissement = CoefLissageTrame(echParMs, tailleTrame, glissement);
    std::fill(std::begin(sortiesLissees), std::end(sortiesLissees), 0.0f);
    tramesGate = 0;
    niveauCible = niveau = 1.0f;
    delai = 0.0f;
    fondu = 1.0f;
    coefFondu = 1.0f;
    delaiTrames = 0;
    etatGate = 0;
    p = 0.999999999999999;
    for (auto& sortie : sorties)
    {
        sortie.Init(tailleTrame, kPolariteBipolaire);
        sortie.echange.cadence = kCadenceControle;
    }
    entreeAmplitude.Vider(proto.Nul());
    entreeFrequence.Vider(proto.Nul());
    entreeReglage.Vider(proto.Nul());
    sommeAmplitude = sommeFrequence = sommeReglage = 0.0f;
    return 0;
}

void CChaox::ChgtFreq(float sampleRate)
{
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) return;
    frequenceEch = sampleRate;
    echParMs = EchParMs(sampleRate);
    coefAmplitude = CoefLissageTrame(echParMs, tailleTrame, 8.0);
    Delay(delai, fondu);
    if (!(glissement >= kGlissementMin)) glissement = kGlissementMin;
    coefGlissement = CoefLissageTrame(echParMs, tailleTrame, glissement);
}

void CChaox::Fin()
{
    for (auto& sortie : sorties)
        sortie.Fin();
    proto.Fin();
}

void CChaox::Frequence(float rate, double noteValue)
{
    frequenceFois10 = ZeroSiNonFini(rate) * 10.0f;
    frequenceLibre = frequenceFois10 * 0.5f * etalement;
    if (!(frequenceLibre >= kFrequenceMin)) frequenceLibre = kFrequenceMin;
    // A note value of 0 (or not a number) counts as 1.
    valeurNote = (noteValue == 0.0 || !std::isfinite(noteValue)) ? 1.0 : noteValue;
}

void CChaox::FrequenceSynchro(int on, float t)
{
    synchro = on;
    if (t > 0.0f && std::isfinite(t)) // a tempo of 0 keeps the last tempo
        tempo = t;
}

void CChaox::Type(int t, float setting, float glideMs)
{
    // A glide shorter than the shortest one (negative, or not a number) would make the coefficient
    // negative or undefined.
    glissement = AuMoins(glideMs, kGlissementMin);
    coefGlissement = CoefLissageTrame(echParMs, tailleTrame, glissement);
    type = t;
    reglage = ZeroSiNonFini(setting);
    ReglageChaox(reglage);
}

void CChaox::OutLevel(float level)
{
    niveauCible = ZeroSiNonFini(level);
}

void CChaox::Delay(float delayMs, float fadeMs)
{
    fondu = AuMoins(fadeMs, kFonduMin);
    coefFondu = CoefLissageTrame(echParMs, tailleTrame, fondu);
    delai = ZeroSiNonFini(delayMs);
    delaiTrames = EntierBorne(static_cast<double>(delai) * echParMs / tailleTrame, 0,
                              std::numeric_limits<int>::max() - 1);
}

void CChaox::SetReglage(float v)
{
    double s;
    {
        std::lock_guard<std::mutex> verrou(sMutexAleat);
        s = sValeurAleat;
    }
    etalement = static_cast<float>(1.0 - static_cast<double>(0.2f) * ZeroSiNonFini(v) * s);
    Frequence(frequenceFois10 / 10.0f, valeurNote);
}

void CChaox::GetChaox(float* a, float* b) const
{
    if (a != nullptr) *a = static_cast<float>(o1);
    if (b != nullptr) *b = static_cast<float>(o2);
}

void CChaox::GetEtat(double* px, double* py, double* pz) const
{
    *px = x;
    *py = y;
    *pz = z;
}

void CChaox::SetEtat(double nx, double ny, double nz)
{
    x = nx;
    y = ny;
    z = nz;
}

CTableEntrees<5>* CChaox::Liste(int input)
{
    switch (input)
    {
    case kEntreeFrequence: return &entreeFrequence;
    case kEntreeAmplitude: return &entreeAmplitude;
    case kEntreeReglage: return &entreeReglage;
    default: return nullptr;
    }
}

int CChaox::ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2)
{
    CTableEntrees<5>* liste = Liste(input);
    return liste != nullptr ? liste->Connecter(source, id, mode1, mode2) : -1;
}

void CChaox::DeconnectionEntree(int input, int id)
{
    if (CTableEntrees<5>* liste = Liste(input)) liste->Deconnection(id);
}

void CChaox::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (CTableEntrees<5>* liste = Liste(input)) liste->InitAmount(amount, id);
}

void CChaox::ConnectionTrigg(int input, stEchangeAudio* source)
{
    if (input == kTriggReset)
        sourceReset = source;
    else if (input == kTriggGate)
        sourceGate = source;
}

void CChaox::DeconnectionTrigg(int input)
{
    ConnectionTrigg(input, nullptr);
}

stEchangeAudio* CChaox::GetStructureEchangeSortie(int k)
{
    const int i = k - kPremiereSortie;
    if (i < 0 || i >= kNbrSorties) return nullptr;
    proto.CompteUtilisateur();
    return sorties[i].Prendre();
}

void CChaox::LibereStructureEchangeSortie(int k)
{
    const int i = k - kPremiereSortie;
    if (i >= 0 && i < kNbrSorties) sorties[i].Rendre();
    proto.DecompteUtilisateur();
}

float CChaox::Element0(const stEchangeAudio* source)
{
    if (source == nullptr || source->donnees == nullptr) return 0.0f;
    return ZeroSiNonFini(source->donnees[0]);
}

void CChaox::Traitement()
{
    if (!sorties[0].Donnees()) return; // never initialised
    if (proto.sortieUtilisee)
        TraitementChaox();
    else if (proto.ConsommeEffacer())
        for (auto& sortie : sorties)
            sortie.Effacer();
}

void CChaox::TraitementModulation()
{
    double somme = 0.0;
    for (const stEntree& e : entreeAmplitude)
    {
        const double v = Element0(e.source);
        const double a = e.amount;
        if (e.mode1 == 2)
            somme += a >= 0.0 ? 0.5 * a * (1.0 + v) : -0.5 * a * (1.0 - v);
        else
            somme += a * v;
    }
    sommeAmplitude = ZeroSiNonFini(static_cast<float>(somme));

    somme = 0.0;
    for (const stEntree& e : entreeFrequence)
        somme += static_cast<double>(e.amount) * Element0(e.source);
    sommeFrequence = ZeroSiNonFini(static_cast<float>(somme));

    somme = 0.0;
    for (const stEntree& e : entreeReglage)
        somme += static_cast<double>(e.amount) * Element0(e.source);
    sommeReglage = ZeroSiNonFini(static_cast<float>(somme));
}

void CChaox::ReglageChaox(float v)
{
    switch (type)
    {
    case 0: p = (3.5 + 0.4999999999989999 * v) / 4.0; break;
    case 1: p = 0.95 + 0.14999999999900004 * v; break;
    case 2: p = 0.85 + 0.3499999999990001 * v; break;
    case 3: p = 20.0 + 30.0 * v; break;
    default: break;
    }
}

void CChaox::RedemarreSiDiverge()
{
    const bool fini = std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
    // The Lorenz state is also held within the range the chaos oscillator accepts for its own.
    if (!fini || (type == 3 && optim.testNanRapide(1e-6 * x)))
    {
        x = x0;
        y = y0;
        z = z0;
    }
}

void CChaox::PasCarte()
{
    switch (type)
    {
    case 0:
    {
        const double r = 4.0 * p;
        x = std::clamp(r * x * (1.0 - x), 1e-5, 0.9999);
        y = std::clamp(r * y * (1.0 - y), 1e-9, 0.999999999);
        RedemarreSiDiverge();
        o1 = x;
        o2 = y;
        break;
    }
    case 1:
    {
        x = std::clamp(x, -2.0, 2.0);
        y = std::clamp(y, -2.0, 2.0);
        const double a = 0.5;
        const double b = p;
        double nx, ny;
        if (std::fabs(x) < 0.5)
        {
            nx = (2.0 - a) * x - b * y;
            ny = -b * x + a * y;
        }
        else
        {
            const double sigma = x < 0.0 ? -1.0 : 1.0;
            nx = a * x - b * y + (1.0 - a) * sigma;
            ny = b * x + a * y - b * sigma;
        }
        x = nx;
        y = ny;
        FlushDenormal(x);
        FlushDenormal(y);
        RedemarreSiDiverge();
        o1 = Borne01((1.5 + x) / 3.0);
        o2 = Borne01((1.5 + y) / 3.0);
        break;
    }
    case 2:
    {
        x = std::clamp(x, -1.7, 1.7);
        y = std::clamp(y, -1.7, 1.7);
        const double a = p;
        const double b = 0.4;
        const double nx = a - x * x + b * y;
        y = x;
        x = nx;
        FlushDenormal(x);
        FlushDenormal(y);
        RedemarreSiDiverge();
        o1 = Borne01((2.0 + x) / 4.0);
        o2 = Borne01((2.0 + y) / 4.0);
        break;
    }
    case 3:
    {
        const double rho = p;
        PasDecaleQuatreEtages(
            x, y, z, 0.01, XdtLorenz, [rho](double a, double b, double c) { return YdtLorenz(a, b, c, rho); },
            ZdtLorenz, [](double*, double&, int) {});
        FlushDenormal(x);
        FlushDenormal(y);
        FlushDenormal(z);
        RedemarreSiDiverge();
        o1 = Borne01((15.0 + x) / 30.0);
        o2 = Borne01((20.0 + y) / 40.0);
        break;
    }
    default: break;
    }
}

void CChaox::TraitementChaox()
{
    // 1. Reset trigger.
    if (sourceReset != nullptr && Element0(sourceReset) > kSeuilTrigger) phase = 0.0;

    // 2, 3. Sums and the amplitude factor.
    TraitementModulation();
    if (!entreeAmplitude.Vide())
    {
        facteurAmplitude -= coefAmplitude * (facteurAmplitude - sommeAmplitude);
        if (facteurAmplitude < kSeuilAmplitude) facteurAmplitude = 0.0f;
    }
    else
        facteurAmplitude = 1.0f;

    // 4. Rate.
    double base;
    if (synchro)
        base = valeurNote >= 0.0 ? tempo * valeurNote / 60.0 : tempo / (60.0 * std::fabs(valeurNote));
    else
        base = frequenceLibre;
    if (sommeFrequence != 0.0f)
        frequenceEffective = static_cast<float>(
            std::clamp(base * std::pow(kDemiTonFloat, static_cast<double>(sommeFrequence)),
                       static_cast<double>(kFrequenceMin), static_cast<double>(kFrequenceMax)));
    else
        frequenceEffective = static_cast<float>(base);
    if (!(frequenceEffective >= kFrequenceMin)) // never a zero rate to divide by
        frequenceEffective = kFrequenceMin;

    // 5. Setting.
    if (sommeReglage != 0.0f)
    {
        const float s = std::clamp(reglage * (1.0f + sommeReglage), 0.0f, 1.0f);
        if (s != reglageApplique) ReglageChaox(s);
        reglageApplique = s;
    }
    else if (reglageApplique != reglage)
    {
        ReglageChaox(reglage);
        reglageApplique = reglage;
    }

    // 6, 7. At most one map step per frame.
    const double periodeEch = type == 3 ? frequenceEch / (10.0 * frequenceEffective)
                                        : frequenceEch / static_cast<double>(frequenceEffective);
    phase += tailleTrame;
    if (phase > periodeEch)
    {
        phase -= periodeEch;
        PasCarte();
    }

    // 8. Held outputs glide toward level x result x amplitude.
    const double resultats[kNbrSorties] = {o1, o2, o3};
    for (int k = 0; k < kNbrSorties; ++k)
    {
        if (!sorties[k].Tenue()) continue;
        const float v = static_cast<float>(niveau * resultats[k] * facteurAmplitude);
        PasGlisseLibre(sortiesLissees[k], v, coefGlissement);
        FlushDenormalFloat(&sortiesLissees[k]);
        std::fill_n(sorties[k].Donnees(), tailleTrame, sortiesLissees[k]);
    }

    // 9. Gate and fade-in.
    if (sourceGate == nullptr)
    {
        tramesGate = 0;
        niveau = niveauCible;
        return;
    }
    const float g = Element0(sourceGate);
    if (g > kSeuilTrigger)
    {
        if (!etatGate) niveau = 0.0f;
        etatGate = 1;
    }
    else if (g < kSeuilGateBas)
        etatGate = 0;
    if (etatGate)
    {
        if (tramesGate <= delaiTrames) ++tramesGate;
        if (tramesGate > delaiTrames)
        {
            PasGlisseLibre(niveau, niveauCible, coefFondu);
            if (niveau < static_cast<float>(kSeuilDenormalFloat)) niveau = 0.0f;
        }
    }
    else
        tramesGate = 0;
}
