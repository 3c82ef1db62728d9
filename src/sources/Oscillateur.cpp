#include "sources/Oscillateur.h"

#include "modules/CompteurInstances.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <emmintrin.h>

namespace
{
CCompteurInstances sCptInstance;

// The pitch drift's logistic state, advanced by every oscillator in the process. Several plug-in
// instances may render on different threads, so it is a relaxed atomic: each oscillator reads it, steps it
// and stores it back; an interleaved step only changes which value the map continues from.
std::atomic<double> sValeurAleatFreq{0.2};

constexpr double kBaseDemiTonOsc = 1.0594631433486938; // twelfth root of two, rounded to float
constexpr int kTailleAnneauMin = 256;
constexpr float kSeuilGlissementNiveau = 0.01f;
constexpr float kSeuilGlissementWidth = 0.0001f;

// Steps a logistic map x = 4 r x (1 - x) and keeps it inside (0, 1).
double PasLogistique(double x, double r, double bas, double haut)
{
    return Borne(4.0 * r * x * (1.0 - x), bas, haut);
}

void FlushFloat(float& x)
{
    FlushDenormalFloat(&x);
}
} // namespace

COscillateur::COscillateur()
{
    sCptInstance.Incremente();
}

COscillateur::~COscillateur()
{
    sCptInstance.Decremente();
}

int COscillateur::NombreInstances()
{
    return static_cast<int>(sCptInstance.Valeur());
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

int COscillateur::Init(float frequenceEch, int numero, stTable* sinus)
{
    Fin();
    if (sinus == nullptr || sinus->valeurs == nullptr || sinus->nbrPoints < 4 ||
        (sinus->nbrPoints & (sinus->nbrPoints - 1)) != 0 || sinus->indexMax != sinus->nbrPoints - 1)
        return 1;

    amorce = 0;
    forceOn = 1;
    deriveRapide = 1;
    nbrEch = proto.Init(44);
    numeroInstance = numero;

    ChgtFreq(frequenceEch);

    nbrPointsSinus = sinus->nbrPoints;
    demiPointsSinus = sinus->nbrPoints / 2;
    masqueSinus = sinus->indexMax;
    tableSinus = sinus->valeurs;

    sommePitch = 0.0f;
    sommeWidth = 0.0f;

    for (int k = 0; k < kNbrSorties; ++k)
    {
        if (k == kSortieSynchro)
            sorties[k].InitSynchro(nbrEch);
        else
            sorties[k].Init(nbrEch, kPolariteNonPrecisee);
    }
    std::fill_n(sorties[kSortieSynchro].DonneesEntieres(), nbrEch, kSynchroInactive);

    avance = longueurEch > nbrEch ? longueurEch + 2 * nbrEch : 2 * nbrEch;
    tailleAnneau = kTailleAnneauMin;
    while (tailleAnneau < avance + nbrEch + (longueurTicks / os) + 8)
        tailleAnneau *= 2;
    masque = tailleAnneau - 1;
    scieBloquee.Alloue(nbrEch);
    anneauOnde.Alloue(tailleAnneau + nbrEch); // the ring, then room for a copy of a frame's wrapped part
    anneauSinus.Alloue(tailleAnneau);
    anneauMarques.Alloue(tailleAnneau);
    anneauCarre.Alloue(tailleAnneau);
    anneauTriangle.Alloue(tailleAnneau);

    entreePitch.Vider(proto.Nul());
    entreeWidth.Vider(proto.Nul());
    sourceSynchro = nullptr;
    anneauSynchro.Alloue(tailleAnneau);
    indexLectureSynchro = 0;
    indexEcritureSynchro = 0;
    distanceSynchro = 0;
    synchroDemarree = 0;
    enService = 0;
    razEnAttente = 0;
    nbrUtilisateurs = 0;

    paramDerive = 1.0f;
    aleatImpulsion = 0.2 * numeroInstance;
    paramImpulsion = 0.98;
    derive = deriveHaute = deriveBasse = 0.0f;
    lissageDerive = 0.01f;
    profondeurDerive = 0.002f;

    initialise = 1; // the reset below works on the buffers
    ReInitialisation();

    synchro = 0;
    freqCible = freqBase = freqBaseGlissee = 1.0f;
    widthCible = 0.1f;
    a = 0.5;
    a2 = 0.25;
    moins1MoinsK = 1.0;
    K = -2.0;
    c1 = 13.92820323;
    c2 = -14.92820323;
    for (auto& s : sorties)
        s.nbrUtilisateurs = 0;
    niveauScie = cibleScie = niveauCarre = cibleCarre = 0.0f;
    niveauTriangle = cibleTriangle = niveauSinus = cibleSinus = 0.0f;
    std::fill_n(cibleSortie, 5, 0.0f);
    std::fill_n(niveauSortie, 5, 0.0f);
    facteurDetune = 1.0f;
    formeExtra = 0;
    for (int e = 0; e < kNbrEtats; ++e)
    {
        seuilNiveau[e] = seuilPhase[e] = penteEch[e] = penteTick[e] = penteL[e] = 0.0;
        duree[e] = 0;
        suivant[e] = 0;
        genre[e] = kCoinMontant;
        hauteur[e] = 0.5;
    }
    scieAvant = sinusAvant = synchroAvant = 0;
    return 0;
}

void COscillateur::Fin()
{
    for (auto& s : sorties)
        s.Fin();
    scieBloquee.Libere();
    anneauOnde.Libere();
    anneauSinus.Libere();
    anneauMarques.Libere();
    anneauCarre.Libere();
    anneauTriangle.Libere();
    anneauSynchro.Libere();
    proto.Fin();
    sourceSynchro = nullptr;
    tableSinus = nullptr;
    initialise = 0;
}

float COscillateur::FrequenceMax() const
{
    return std::min(kFrequenceMax, kFractionNyquistMax * fs);
}

void COscillateur::AppliqueFamille(const stFamilleCorrection& f, const stTablesParPhase* parPhase)
{
    tEchelonParPhase = parPhase != nullptr ? parPhase->echelon : nullptr;
    tRampeParPhase = parPhase != nullptr ? parPhase->rampe : nullptr;
    prisesParPhase = parPhase != nullptr ? parPhase->prises : 0;
    famille = &f;
    os = f.os;
    invOs = 1.0f / static_cast<float>(os);
    decalageOs = 0;
    while ((2 << decalageOs) <= os)
        ++decalageOs;
    masqueOs = os - 1;
    tImpulsion = f.impulsion;
    tEchelon = f.echelon;
    tRampe = f.rampe;
    longueurTicks = f.longueur;
    longueurEch = f.longueur / os;
    demiLongueurTicks = f.longueur / 2;
    demiLongueurEch = demiLongueurTicks / os;
    centre = f.centre;
    retardTicks = f.retard;
    retardEch = f.retard / os;
    finUtileEchelon = longueurTicks;
    while (finUtileEchelon > 0 && tEchelon[finUtileEchelon - 1] == 1.0f)
        --finUtileEchelon;
    debutUtileRampe = 0;
    while (debutUtileRampe < longueurTicks && tRampe[debutUtileRampe] == 0.0f)
        ++debutUtileRampe;
}

void COscillateur::CalculDiscontinuite()
{
    const stFamilleCorrection& choisie = FamilleCorrectionPourFrequence(fs);
    // A forced family may hold other tables than the shared ones: it is read in its own layout.
    if (familleForcee != nullptr && familleForcee->os == choisie.os)
        AppliqueFamille(*familleForcee, nullptr);
    else
        AppliqueFamille(choisie, &TablesParPhasePourFrequence(fs));
}

void COscillateur::ForceFamilleCorrection(const stFamilleCorrection* f)
{
    familleForcee = f;
    CalculDiscontinuite();
}

void COscillateur::ChgtFreq(float frequenceEch)
{
    if (!std::isfinite(frequenceEch) || frequenceEch <= 0.0f) frequenceEch = 44100.0f;
    frequenceEch = std::clamp(frequenceEch, 1000.0f, 768000.0f);
    const int osAncien = os;

    fs = frequenceEch;
    fsMs = fs / 1000.0f;
    invFs = 1.0 / fs;
    moins16SurFs = -16.0f / fs;
    CalculDiscontinuite();
    fsOs = static_cast<double>(fs) * os;
    invFsOs = 1.0 / fsOs;
    fsSur44100 = fs / 44100.0f;

    const double m = fsMs;
    const double f = nbrEch;
    coef1msEch = static_cast<float>(1.0 - std::exp(-1.0 / m));
    coef1msTrame = static_cast<float>(1.0 - std::exp(-f / m));
    coefWidth = static_cast<float>(1.0 - std::exp(-f / (1000.0 * m)));
    coefFreq = static_cast<float>(1.0 - std::exp(-f / (5.0 * m)));
    coefNiveau = static_cast<float>(1.0 - std::exp(-1.0 / (50.0 * m)));
    coefNiveau2 = coefNiveau;
    coefDc = static_cast<float>(std::pow(10.0, 2.0 * moins16SurFs));
    unMoinsCoefDc = 1.0f - coefDc;
    coefDerive = static_cast<float>(std::pow(10.0, 30.0 * moins16SurFs));
    unMoinsCoefDerive = 1.0f - coefDerive;

    // A running oscillator continues at once in the new ticks: the period, the state durations, the time,
    // a pending corner's offset and the slopes per tick are rescaled, while the slopes per sample, which
    // the level has been following, stay until the shape is recomputed for the new rate. That happens at
    // the next parameter step, or right after the correction of a pending corner, which thus completes
    // on consistent slopes.
    if (initialise && periode > 0)
    {
        if (os != osAncien)
        {
            const double rapport = static_cast<double>(os) / osAncien;
            const auto ticks = [rapport](int64_t t) {
                return EntierBorne(std::round(static_cast<double>(t) * rapport), int64_t{0},
                                   int64_t{1} << 50);
            };
            periode = std::max<int64_t>(ticks(periode), 1);
            temps = ticks(temps);
            decalageCoin = EntierBorne(std::round(decalageCoin * rapport), -3 * os, 3 * os);
            for (int e = 0; e < kNbrEtats; ++e)
            {
                duree[e] = ticks(duree[e]);
                penteTick[e] /= rapport;
                penteL[e] = penteTick[e] * static_cast<double>(longueurTicks - centre);
            }
        }
        widthChangee = 1;
        freqChangee = 1;
    }
}

void COscillateur::ReInitialisation()
{
    if (initialise)
    {
        sorties[kSortieMix].Effacer();
        std::fill_n(sorties[kSortieSynchro].DonneesEntieres(), nbrEch, kSynchroInactive);
        EffacerAnneaux();
    }
    etatDcScie = 0.0f;
    incrementSinus = nbrPointsSinus / 4;
    sinusForme = 1;
    dernierSinus = 0.0;

    freqBase = 1.0f;
    freqModulee = freqUtilisee = invFreq = 1.0;
    freqChangee = 0;
    widthUtilisee = widthLissee = widthEffective = 0.1f;
    widthChangee = 0;

    niveau = phase = pasPhase = 0.0;
    temps = 0;
    periode = 0;
    etat = 0;
    marqueEnAttente = kAucun;
    compteurEch = 0;
    premiereTrame = 1;
    razIndexEcriture = 1;
    redemarrageActivation = 0;
    sansGlissement = 0;
    actif = 0;
    synchroEnVigueur = 0;
    indexLecture = indexEcriture = 0;
    indexDernier = masque;
    amorce = 0;
    phaseSinus = 0.0;
}

void COscillateur::EffacerAnneaux()
{
    anneauOnde.Effacer();
    anneauSinus.Effacer();
    anneauMarques.Effacer();
    anneauCarre.Effacer();
    anneauTriangle.Effacer();
}

void COscillateur::InitActifOnOf(int ancien, int nouveau)
{
    if (!initialise) return;
    ancien = ancien != 0;
    nouveau = nouveau != 0;
    if (!ancien && nouveau)
    {
        entreePitch.SnapAmounts();
        entreeWidth.SnapAmounts();
        widthLissee = widthCible;
        freqBaseGlissee = freqCible;
        for (int k = 1; k <= 4; ++k)
            niveauSortie[k] = cibleSortie[k];
        if (redemarrageActivation) premiereTrame = 1;
    }
    else if (ancien && !nouveau)
    {
        for (int k = 0; k <= 4; ++k)
            sorties[k].Effacer();
    }
}

void COscillateur::Actif(int on)
{
    InitActifOnOf(actif, on);
    actif = on != 0;
}

void COscillateur::ForceOnOf(int on)
{
    InitActifOnOf(forceOn, on);
    forceOn = on != 0;
}

int COscillateur::OnOff() const
{
    return forceOn ? enService : 0;
}

// ---------------------------------------------------------------------------------------------------
// Connections

int COscillateur::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    if (!initialise) return 0;
    switch (entree)
    {
    case kEntreeSynchro:
        sourceSynchro =
            source != nullptr && source->type == kTypeSynchro && source->donneesEntieres != nullptr ? source
                                                                                                    : nullptr;
        return 0;
    case kEntreePitch:
        return entreePitch.Connecter(source, id, mode1, mode2);
    case kEntreeWidth:
        return entreeWidth.Connecter(source, id, mode1, mode2);
    default:
        return 0;
    }
}

void COscillateur::DeconnectionEntree(int entree, int id)
{
    switch (entree)
    {
    case kEntreeSynchro:
        // Without its source the ring would replay stale edges; a sync waiting for its correction is
        // dropped so that the corners it holds back resume.
        sourceSynchro = nullptr;
        synchroDemarree = 0;
        anneauSynchro.Effacer();
        if (marqueEnAttente == kSynchro)
        {
            marqueEnAttente = kAucun;
            compteurEch = 0;
        }
        break;
    case kEntreePitch:
        entreePitch.Deconnection(id);
        break;
    case kEntreeWidth:
        entreeWidth.Deconnection(id);
        break;
    default:
        break;
    }
}

void COscillateur::AmountConnectionEntree(int id, int entree, int, float amount)
{
    if (entree == kEntreePitch)
        entreePitch.InitAmount(amount, id);
    else if (entree == kEntreeWidth)
        entreeWidth.InitAmount(amount, id);
}

stEchangeAudio* COscillateur::GetStructureEchangeSortie(int sortie)
{
    ++nbrUtilisateurs;
    razEnAttente = 1;
    enService = 1;
    if (sortie < 0 || sortie >= kNbrSorties) return nullptr;
    if (sortie >= 1 && sortie <= 4) niveauSortie[sortie] = cibleSortie[sortie];
    return sorties[sortie].Prendre();
}

void COscillateur::LibereStructureEchangeSortie(int sortie)
{
    if (sortie >= 0 && sortie < kNbrSorties)
    {
        sorties[sortie].Rendre();
        if (!sorties[sortie].Tenue())
        {
            sorties[sortie].Effacer();
            if (sortie == kSortieSynchro && sorties[sortie].DonneesEntieres() != nullptr)
                std::fill_n(sorties[sortie].DonneesEntieres(), nbrEch, kSynchroInactive);
        }
    }
    --nbrUtilisateurs;
    if (nbrUtilisateurs <= 0)
    {
        nbrUtilisateurs = 0;
        enService = 0;
        const int actifAvant = actif;
        ReInitialisation();
        actif = actifAvant;
    }
}

// ---------------------------------------------------------------------------------------------------
// Setters

void COscillateur::SetFrequence(float hz)
{
    freqCible = ZeroSiNonFini(hz);
}

void COscillateur::DeTuneFreq(float profondeur, float lissage)
{
    profondeurDerive = ZeroSiNonFini(profondeur);
    lissageDerive = std::clamp(ZeroSiNonFini(lissage), 0.0f, 1.0f);
}

void COscillateur::SetWidth(float w, int, int)
{
    widthCible = ZeroSiNonFini(w);
}

void COscillateur::SetFormeOnde(int scie, int, int carre, int triangle, int sinus, int extra)
{
    cibleScie = static_cast<float>(scie);
    cibleCarre = static_cast<float>(carre);
    cibleTriangle = static_cast<float>(triangle);
    cibleSinus = static_cast<float>(sinus);
    formeExtra = extra;
    if (!actif)
    {
        niveauScie = cibleScie;
        niveauCarre = cibleCarre;
        niveauTriangle = cibleTriangle;
        niveauSinus = cibleSinus;
    }
}

void COscillateur::SetLevel(float niveauSortieCible, int sortie)
{
    if (sortie >= 0 && sortie <= 4) cibleSortie[sortie] = ZeroSiNonFini(niveauSortieCible);
}

void COscillateur::SetReTrigOsc(int mode)
{
    if (mode == 0)
        redemarrageActivation = sansGlissement = 0;
    else if (mode == 1)
        redemarrageActivation = 1;
    else if (mode == 2)
        redemarrageActivation = sansGlissement = 1;
}

// ---------------------------------------------------------------------------------------------------
// Frame

void COscillateur::Traitement()
{
    if (!initialise) return;
    if (!enService)
    {
        if (razEnAttente) ReInitialisation();
        razEnAttente = 0;
        return;
    }
    if (!actif || !forceOn) return;

    if (razIndexEcriture) indexEcriture = indexLecture;
    etageScie = 1;
    sinusRequis = niveauSinus != 0.0f || cibleSinus != 0.0f || sorties[kSortieSinus].Tenue();
    calculSinus = sinusRequis;

    EntreeTrameSynchroVardo();
    GenerationEchantillons();
    SortieEchantillons();

    premiereTrame = 0;
    razIndexEcriture = 0;
    indexLecture = (indexLecture + nbrEch) & masque;
}

void COscillateur::GenerationEchantillons()
{
    if (amorce)
    {
        GenerationTrameEchantillonsVardoAutomate();
        return;
    }
    for (int garde = 0; garde < 16; ++garde)
    {
        GenerationTrameEchantillonsVardoAutomate();
        premiereTrame = 0;
        razIndexEcriture = 0;
        if (((indexEcriture - indexLecture) & masque) >= avance) break;
    }
    amorce = 1;
}

inline void COscillateur::AvanceDerive()
{
    const double x = PasLogistique(sValeurAleatFreq.load(std::memory_order_relaxed), paramDerive, kLogistiqueMin,
                                   kLogistiqueMax);
    sValeurAleatFreq.store(x, std::memory_order_relaxed);
    const float u = static_cast<float>(1.0 - 2.0 * x);
    deriveBasse = coefDerive * deriveBasse + unMoinsCoefDerive * u;
    deriveHaute = u - deriveBasse;
    derive = derive - lissageDerive * (derive - u);
    if (deriveRapide) derive = derive + 0.0001f * deriveHaute;
}

inline void COscillateur::TraitementModulation()
{
    auto somme = [](const CTableEntrees<16>& table)
    {
        float s = 0.0f;
        for (const stEntree& e : table)
            s += e.source->donnees[0] * e.amount;
        return ZeroSiNonFini(s);
    };
    if (entreePitch.Vide())
        sommePitch = 0.0f;
    else
        sommePitch = ZeroSiNonFini(sommePitch + coef1msTrame * (somme(entreePitch) - sommePitch));
    if (entreeWidth.Vide())
        sommeWidth = 0.0f;
    else
        sommeWidth = ZeroSiNonFini(sommeWidth + coef1msTrame * (somme(entreeWidth) - sommeWidth));
}

void COscillateur::GenerationTrameEchantillonsVardoAutomate()
{
    indexDernier = (indexEcriture - 1) & masque;

    AvanceDerive();
    if (sansGlissement)
        freqBaseGlissee = freqCible;
    else
    {
        freqBaseGlissee += coefFreq * (freqCible * (1.0f + derive * profondeurDerive) - freqBaseGlissee);
        if (deriveRapide) freqBaseGlissee *= 1.0f + 5e-5f * deriveHaute;
        FlushFloat(freqBaseGlissee);
        freqBaseGlissee = ZeroSiNonFini(freqBaseGlissee);
    }
    freqBase = freqBaseGlissee;

    TraitementModulation();

    // A sync matters only while it is switched on, in force or pending; without it the loop specialised
    // for a free-running oscillator does the same work with its state held in registers.
    if (synchro > 0 || synchroEnVigueur > 0 || marqueEnAttente == kSynchro)
        BoucleAutomateSynchro();
    else if (calculSinus)
        BoucleAutomateLibre<true>();
    else
        BoucleAutomateLibre<false>();
}

struct COscillateur::stFormeSinus
{
    const double* table;
    int masque;
    int points;
    int forme;
    bool largeur; // width in use above 0.5
    double c1, c2, a2, K, moins1MoinsK;
};

COscillateur::stFormeSinus COscillateur::FormeSinus() const
{
    return {tableSinus, masqueSinus, nbrPointsSinus, sinusForme, widthUtilisee > 0.5f, c1, c2,
            a2,         K,           moins1MoinsK};
}

namespace
{
// Table read with linear interpolation (single-precision fraction); a position outside the table reads 0.
template <typename Forme> double LectureSinus(const Forme& f, double x)
{
    if (!(x >= 0.0 && x < f.points)) x = 0.0;
    const int entier = static_cast<int>(x);
    const int i = entier & f.masque;
    const float fr = static_cast<float>(x - static_cast<double>(entier));
    return f.table[i] * (1.0f - fr) + f.table[i + 1] * fr;
}
} // namespace

double COscillateur::ValeurSinus(const stFormeSinus& f, double theta)
{
    if (!f.forme) return LectureSinus(f, theta);
    const double s = LectureSinus(f, theta);
    double pc = theta + f.points / 4;
    if (pc >= f.points) pc -= f.points;
    const double c = LectureSinus(f, pc);
    const double v = 2.0 * f.c1 + f.c2 * std::sqrt(1.0 - 0.25 * c * c) + f.c2 * std::sqrt(1.0 - 0.25 * s * s);
    if (f.largeur) return -0.5 * v + f.moins1MoinsK + f.K * std::sqrt(std::max(0.0, 1.0 - f.a2 * s * s));
    return 0.5 * v - f.moins1MoinsK - f.K * std::sqrt(std::max(0.0, 1.0 - f.a2 * c * c));
}

double COscillateur::ValeurSinus() const
{
    return ValeurSinus(FormeSinus(), phaseSinus);
}

// After a corner's correction: a width or frequency change held back while it was pending takes effect.
void COscillateur::ApresCorrection()
{
    if (widthChangee)
    {
        widthChangee = 0;
        freqChangee = 0;
        widthUtilisee = widthEffective;
        freqUtilisee = freqModulee;
        invFreq = 1.0 / freqUtilisee;
        CalculParametresVardo1();
    }
    else if (freqChangee)
    {
        freqChangee = 0;
        freqUtilisee = freqModulee;
        invFreq = 1.0 / freqUtilisee;
        CalculParametresVardo1();
    }
}

void COscillateur::BoucleAutomateSynchro()
{
    double* onde = anneauOnde.Donnees();
    int* marques = anneauMarques.Donnees();
    double* sinus = anneauSinus.Donnees();
    const int* entreeSync = anneauSynchro.Donnees();
    const double points = nbrPointsSinus;

    int resultat = 1;
    for (int n = 0; n < nbrEch;)
    {
        if (resultat) resultat = TraitementParametre();

        phase -= pasPhase;
        phaseSinus += incrementSinus;
        if (!(phaseSinus < points && phaseSinus >= 0.0))
            phaseSinus -= points * std::floor(phaseSinus / points);
        niveau += penteCourante;

        int marque = kPasDeFront;

        if (synchroEnVigueur > 0)
        {
            distanceSynchro = indexEcritureSynchro - indexLectureSynchro;
            if (distanceSynchro < 0) distanceSynchro += tailleAnneau;
            if (distanceSynchro > avance) synchroDemarree = 1;
            int m = entreeSync[indexLectureSynchro];
            // A corner of the current segment that lies before the master's edge goes first: the sync is
            // read again when the corner's correction rewinds over this sample.
            if (synchroDemarree && m >= 0 && marqueEnAttente == kAucun &&
                !(CoinAtteint() && DecalageCoinCourant() >= std::clamp(m, -os, os)))
            {
                m = std::clamp(m, -os, os);
                marqueEnAttente = kSynchro;
                // The level the wave had m ticks ago, on the current segment's slope.
                niveauSynchro = niveau - m * penteTick[etat];
                decalageCoin = m;
            }
            if (synchroDemarree && marqueEnAttente == kSynchro)
            {
                ++compteurEch;
                if (compteurEch > retardEch) n -= genereSynchroVardo1(decalageCoin, niveauSynchro);
            }
        }

        if (marqueEnAttente != kSynchro)
        {
            if (CoinAtteint())
            {
                if (marqueEnAttente == kAucun) decalageCoin = DecalageCoinCourant();
                marqueEnAttente = kCoin;
                ++compteurEch;
                if (compteurEch > retardEch)
                {
                    n -= genereDiscontinuiteVardo1(decalageCoin);
                    marque = (etat == 1 || etat == 3 || etat == 5) ? decalageCoin : kPasDeFront;
                    ApresCorrection();
                }
            }
        }

        onde[indexEcriture] += niveau;
        marques[indexEcriture] = marque;
        if (calculSinus) sinus[indexEcriture] = ValeurSinus();

        indexDernier = indexEcriture;
        indexEcriture = (indexEcriture + 1) & masque;
        if (synchroDemarree) indexLectureSynchro = (indexLectureSynchro + 1) & masque;
        ++n;
    }
    echSinusCalcules = calculSinus ? std::min(echSinusCalcules + nbrEch, 1 << 20) : 0;
}

// The state of the automaton and what a run of plain steps reads, copied out of the members: the rings
// are written through pointers that the compiler cannot tell apart from the members, so that with the
// members it would store and reload the state around every write.
struct COscillateur::stCourse
{
    double phase, phaseSinus, niveau;
    double pasPhase, incrementSinus, pente, seuil, points;
    int n, indexEcriture, compteur, attente, decalage, avances;
    int masque, retard;
    double* onde;
    int* marques;
    double* sinus;
    stFormeSinus forme;
};

// Plain steps of a free-running oscillator (no sync) for a segment whose corner is of kind kGenre: each
// advances phase, sine phase and level, detects the corner and counts the samples since its detection,
// and writes the sample. Returns true, before the write, at the step where a detected corner's correction
// is due (that step goes on in the caller); false once the counter has reached `limite`.
template <bool kSinus, int kGenre> bool COscillateur::Course(stCourse& c, int limite, const COscillateur& o)
{
    double ph = c.phase, phS = c.phaseSinus, niv = c.niveau;
    const double pas = c.pasPhase, inc = c.incrementSinus, pente = c.pente, seuil = c.seuil,
                 points = c.points;
    int n = c.n, iE = c.indexEcriture, compteur = c.compteur, attente = c.attente;
    const int m = c.masque, retard = c.retard;
    double* const onde = c.onde;
    int* const marques = c.marques;
    double* const sinus = c.sinus;
    const int debut = n;
    bool due = false;
    while (n < limite)
    {
        ph -= pas;
        phS += inc;
        // Each of the three sums waits only on its own previous value. Without this the compiler packs
        // phase and sine phase into one vector and merges a lane back at every step, which lengthens the
        // chain from one sample to the next by a cycle; the empty statement keeps them scalar.
        asm("" : "+x"(ph), "+x"(phS));
        // The sine phase never goes below 0 (it only grows here, and the rewind wraps it back up).
        if (!(phS < points)) phS -= points * std::floor(phS / points);
        niv += pente;
        const bool coin =
            kGenre == kCoinMontant ? niv >= seuil : (kGenre == kCoinDescendant ? seuil >= niv : seuil >= ph);
        if (coin)
        {
            if (attente == kAucun) c.decalage = o.DecalageCoin(kGenre, seuil, niv, ph);
            attente = kCoin;
            if (++compteur > retard)
            {
                due = true;
                break;
            }
        }
        onde[iE] += niv;
        marques[iE] = kPasDeFront;
        if constexpr (kSinus) sinus[iE] = ValeurSinus(c.forme, phS);
        iE = (iE + 1) & m;
        ++n;
    }
    c.phase = ph;
    c.phaseSinus = phS;
    c.niveau = niv;
    c.avances += n - debut;
    c.n = n;
    c.indexEcriture = iE;
    c.compteur = compteur;
    c.attente = attente;
    return due;
}

// The same steps as the loop above for an oscillator without sync, by runs of plain steps between the
// rare events (a parameter step, a corner's correction), for which the state goes back to the members.
template <bool kSinus> void COscillateur::BoucleAutomateLibre()
{
    stCourse c;
    c.onde = anneauOnde.Donnees();
    c.marques = anneauMarques.Donnees();
    c.sinus = anneauSinus.Donnees();
    c.points = nbrPointsSinus;
    c.masque = masque;
    c.retard = retardEch;
    c.n = 0;
    c.avances = 0;
    const int nbr = nbrEch;
    const auto charge = [&]
    {
        c.phase = phase;
        c.phaseSinus = phaseSinus;
        c.niveau = niveau;
        c.pasPhase = pasPhase;
        c.incrementSinus = incrementSinus;
        c.pente = penteCourante;
        c.seuil = seuilCourant;
        c.attente = marqueEnAttente;
        c.compteur = compteurEch;
        c.indexEcriture = indexEcriture;
        c.decalage = decalageCoin;
        if constexpr (kSinus) c.forme = FormeSinus();
    };
    const auto sauve = [&]
    {
        phase = c.phase;
        phaseSinus = c.phaseSinus;
        niveau = c.niveau;
        marqueEnAttente = c.attente;
        compteurEch = c.compteur;
        indexEcriture = c.indexEcriture;
        indexDernier = (c.indexEcriture - 1) & masque;
        decalageCoin = c.decalage;
    };
    charge();

    int resultat = 1;
    while (c.n < nbr)
    {
        if (resultat)
        {
            sauve();
            resultat = TraitementParametre();
            charge();
        }
        // While the width glides, the parameter step runs before every sample: runs of one step.
        const int limite = resultat ? c.n + 1 : nbr;
        bool due;
        switch (genreCourant)
        {
        case kCoinMontant:
            due = Course<kSinus, kCoinMontant>(c, limite, *this);
            break;
        case kCoinDescendant:
            due = Course<kSinus, kCoinDescendant>(c, limite, *this);
            break;
        default:
            due = Course<kSinus, kCoinPhase>(c, limite, *this);
            break;
        }
        if (!due) continue;

        sauve();
        const int k = CorrigeCoinVardo1(decalageCoin);
        const int marque = (etat == 1 || etat == 3 || etat == 5) ? decalageCoin : kPasDeFront;
        int ecrit = marque;
        if (k > 0 && resultat == 0 && !widthChangee && !freqChangee && !CoinAtteint())
        {
            // The rewind would take the level and phase back over the k samples since the detection on the
            // new segment's slope and the steps after it bring them forward again on the same slope: with
            // no parameter step to take, no change held back and the new segment's corner not reached by
            // this sample (nor so before it: the test is monotonic along the segment), they write those
            // samples again as they stand, to within the rounding of the double sums. What the rewind and
            // its steps would change is the detection sample's mark, and this sample is a plain step.
            c.marques[(indexEcriture - k) & masque] = marque;
            if (kSinus && k - c.n > echSinusCalcules)
            {
                // The sine was switched on since the detection: its entries are written, at the sine
                // phases the rewind would step back through.
                const stFormeSinus forme = FormeSinus();
                for (int j = 1; j <= k; ++j)
                {
                    double x = phaseSinus - j * incrementSinus;
                    if (x < 0.0) x -= c.points * std::floor(x / c.points);
                    c.sinus[(indexEcriture - j) & masque] = ValeurSinus(forme, x);
                }
            }
            marqueEnAttente = kAucun;
            ecrit = kPasDeFront;
        }
        else
        {
            c.n -= remonteeDuTempsVardo(k);
            ApresCorrection();
        }
        charge();
        c.onde[c.indexEcriture] += c.niveau;
        c.marques[c.indexEcriture] = ecrit;
        if constexpr (kSinus) c.sinus[c.indexEcriture] = ValeurSinus(c.forme, c.phaseSinus);
        c.indexEcriture = (c.indexEcriture + 1) & masque;
        ++c.n;
        ++c.avances;
    }
    sauve();
    if (synchroDemarree) indexLectureSynchro = (indexLectureSynchro + c.avances) & masque;
    echSinusCalcules = kSinus ? std::min(echSinusCalcules + nbr, 1 << 20) : 0;
}

bool COscillateur::CoinAtteint(int genreCoin, double seuil, double niveauCoin, double phaseCoin)
{
    if (genreCoin == kCoinMontant) return niveauCoin >= seuil;
    if (genreCoin == kCoinDescendant) return seuil >= niveauCoin;
    return seuil >= phaseCoin;
}

// Ticks by which the current segment's corner lies before this sample, within +-3 os.
int COscillateur::DecalageCoin(int genreCoin, double seuil, double niveauCoin, double phaseCoin) const
{
    double d;
    if (genreCoin == kCoinPhase)
        d = 0.5 + (seuil - phaseCoin) * static_cast<double>(periode);
    else
        d = 0.5 + (seuil - niveauCoin) / -penteTick[etat];
    return EntierBorne(d, -3 * os, 3 * os);
}

int COscillateur::TraitementParametre()
{
    if (premiereTrame)
        widthLissee = widthCible;
    else
    {
        widthLissee += coefWidth * (widthCible - widthLissee);
        FlushFloat(widthLissee);
    }
    const int glisse = std::fabs(widthLissee - widthCible) > kSeuilGlissementWidth;
    if (!glisse) widthLissee = widthCible;

    int change = 0;
    const float we = static_cast<float>(Borne(static_cast<double>(widthLissee + sommeWidth), 0.0, 1.0));
    if (we != widthEffective)
    {
        widthEffective = we;
        widthChangee = 1;
        change = 1;
    }

    // The pitch sum changes at most once per frame and often stands still: its power is kept.
    if (sommePitch != pitchFacteur)
    {
        pitchFacteur = sommePitch;
        facteurPitch = sommePitch != 0.0f ? std::pow(kBaseDemiTonOsc, static_cast<double>(sommePitch)) : 1.0;
    }
    const double facteur = facteurPitch;
    const float fCalc = static_cast<float>(facteurDetune * freqBase * facteur);
    const double f = Borne(static_cast<double>(fCalc), static_cast<double>(kFrequenceMin), static_cast<double>(FrequenceMax()));
    if (f != freqModulee)
    {
        freqModulee = f;
        freqChangee = 1;
        change = 1;
    }

    if (marqueEnAttente == kAucun)
    {
        synchroEnVigueur = synchro;
        if (change || freqChangee || periode <= 0)
        {
            freqChangee = 0;
            freqUtilisee = freqModulee;
            invFreq = 1.0 / freqUtilisee;
            widthUtilisee = widthEffective;
            widthChangee = 0;
            CalculParametresVardo1();
        }
    }
    return glisse;
}

// ---------------------------------------------------------------------------------------------------
// Shape

void COscillateur::DefinitEtat(int e, int64_t d, int suiv, double pTick, double h, double sN, double sP,
                               int g)
{
    duree[e] = d;
    suivant[e] = suiv;
    penteTick[e] = pTick;
    penteEch[e] = pTick * os;
    penteL[e] = pTick * static_cast<double>(longueurTicks - centre);
    hauteur[e] = h;
    seuilNiveau[e] = sN;
    seuilPhase[e] = sP;
    genre[e] = g;
}

void COscillateur::PrendEtat(int e)
{
    etat = e;
    genreCourant = genre[e];
    seuilCourant = genreCourant == kCoinPhase ? seuilPhase[e] : seuilNiveau[e];
    penteCourante = penteEch[e];
}

void COscillateur::GardeSeuil()
{
    if (genreCourant == kCoinDescendant || genreCourant == kCoinMontant)
    {
        const bool depasse = genreCourant == kCoinDescendant ? seuilCourant > niveau : niveau > seuilCourant;
        if (depasse)
        {
            seuilCourant = niveau + 0.5 * penteCourante;
            widthChangee = freqChangee = 1;
        }
    }
    else if (seuilCourant > phase)
    {
        if (seuilCourant > -0.5)
        {
            seuilCourant = phase - 0.5 * pasPhase;
            widthChangee = freqChangee = 1;
        }
        else
            phase = seuilCourant + 0.5 * pasPhase;
    }
}

void COscillateur::CalculParametresVardo1()
{
    // A restart on activation sets the level of a running wave directly; the jump from the level it had
    // is added as a band-limited step at the entry about to be written. (A fresh start begins from an
    // empty ring and needs none.)
    const bool redemarrage = premiereTrame != 0 && periode > 0;
    const double niveauAvant = niveau;
    PlaceForme();
    if (redemarrage && initialise && niveau != niveauAvant) AjouteEchelon(0, 0, niveau - niveauAvant);
}

void COscillateur::PlaceForme()
{
    const double f = freqUtilisee;
    const int64_t p = EntierBorne(fsOs / f + 0.5, int64_t{1}, int64_t{1} << 50);
    const double P = static_cast<double>(p);
    periode = p;
    pasPhase = os / P;

    double w = widthUtilisee;
    if (sinusForme)
    {
        incrementSinus = nbrPointsSinus * f * 0.5 / fs;
        const double k = f > 7000.0 ? 0.25 : (f > 4000.0 ? 0.8 : 0.99);
        a = 0.5 + std::fabs(w - 0.5) * k;
        // The shape's root and quotient are kept while a stands (the width and its pitch range).
        if (!(a == formeSinusA))
        {
            formeSinusA = a;
            formeSinusK = 2.0 / (std::sqrt(1.0 - a * a) - 1.0);
        }
        a2 = a * a;
        K = formeSinusK;
        moins1MoinsK = -1.0 - K;
    }
    else
        incrementSinus = nbrPointsSinus * f / fs;

    const bool debut = premiereTrame != 0;
    if (debut)
    {
        const double x = PasLogistique(sValeurAleatFreq.load(std::memory_order_relaxed), paramDerive, 1e-13,
                                       0.9999999999999);
        sValeurAleatFreq.store(x, std::memory_order_relaxed);
        if (redemarrageActivation)
        {
            phase = 0.0;
            phaseSinus = 0.0;
        }
        else
        {
            phase = -0.5 * x;
            phaseSinus = x * masqueSinus;
        }
        temps = EntierBorne((0.5 - phase) * P + 0.5, int64_t{0}, p);
    }

    w = Borne(w, 0.0, 1.0);
    widthUtilisee = static_cast<float>(w);
    const auto tronque = [p](double x) { return EntierBorne(x, int64_t{0}, p); };
    const int ancien = etat;

    if (w <= 0.25)
    {
        const int64_t d0 = tronque((0.25 - w) * 2.0 * P + 0.5);
        const int64_t d1 = std::max<int64_t>(p - d0, 1);
        const double s = 0.5 / static_cast<double>(d1);
        const double h0 = std::max(0.0, 0.5 - s * static_cast<double>(d0));
        const double d0SurP = d0 == 0 ? 0.0 : d0 / P; // the sawtooth (width 0.25) has no rising segment
        DefinitEtat(0, d0, 1, s, h0, 0.5, 0.5 - d0SurP, kCoinMontant);
        DefinitEtat(1, d1, 0, -s, 0.0, 0.0, 0.0, kCoinDescendant);
        if (debut)
        {
            if (phase >= 0.5 - d0SurP)
            {
                etat = 0;
                niveau = h0 + static_cast<double>(temps) * s;
            }
            else
            {
                etat = 1;
                niveau = 0.5 - static_cast<double>(temps - d0) * s;
            }
        }
        else if (ancien >= 2)
        {
            if ((ancien == 2 || ancien == 4) && !(h0 >= niveau))
            {
                etat = 0;
                temps = tronque((niveau - h0) / s);
            }
            else
            {
                etat = 1;
                temps = tronque(d0 + (0.5 - niveau) / s);
            }
            phase = 0.5 - temps / P;
        }
        PrendEtat(etat);
        return;
    }

    if (w <= 0.5)
    {
        const int64_t d2 = tronque(0.5 * P + 0.5);
        const int64_t d3 = p - d2;
        const double s = 0.5 / P;
        const double h2 = w < 0.375 ? 0.5 * (2.0 - 4.0 * w) : 0.5 * (4.0 * w - 1.0);
        const double h3 = w < 0.375 ? 0.5 * (4.0 * w - 1.0) : 0.5 * (2.0 - 4.0 * w);
        const double fin2 = h2 - static_cast<double>(d2) * s;
        DefinitEtat(2, d2, 3, -s, h2, fin2, 0.5 - d2 / P, kCoinDescendant);
        DefinitEtat(3, d3, 2, -s, h3, 0.0, -0.5, kCoinDescendant);
        if (debut)
        {
            if (phase > 0.5 - d2 / P)
            {
                etat = 2;
                niveau = h2 - static_cast<double>(temps) * s;
            }
            else
            {
                etat = 3;
                niveau = static_cast<double>(d3 - temps + d2) * s;
            }
        }
        else if (ancien < 2 || ancien > 3)
        {
            if (!(h2 > niveau))
            {
                // Not on the new shape: the old segment runs on to its corner, where this is retried.
                widthChangee = freqChangee = 1;
                return;
            }
            if (fin2 > niveau)
            {
                etat = 3;
                temps = tronque(static_cast<double>(d2) + (fin2 + h3 - niveau) / s);
            }
            else
            {
                etat = 2;
                temps = tronque((h2 - niveau) / s);
            }
            phase = 0.5 - temps / P;
        }
        PrendEtat(etat);
        GardeSeuil();
        return;
    }

    int64_t d4, d5;
    double h4, h5, s4, p5, seuil5;
    int genre5;
    if (w <= 0.625)
    {
        d4 = tronque(0.5 * P + 0.5);
        d5 = std::max<int64_t>(p - d4, 1);
        h4 = 0.5;
        h5 = 0.25 * (4.0 - 8.0 * w);
        s4 = 0.25 / static_cast<double>(d4);
        p5 = -(0.25 + h5) / static_cast<double>(d5);
        seuil5 = 0.0;
        genre5 = kCoinPhase;
    }
    else if (w <= 0.75)
    {
        const double d = static_cast<float>(w - 0.625);
        d4 = tronque(0.5 * P + 0.5);
        d5 = std::max<int64_t>(p - d4, 1);
        h4 = 0.5 - d;
        h5 = -0.25 - d;
        s4 = (0.25 - d) / static_cast<double>(d4);
        p5 = d / static_cast<double>(d5);
        seuil5 = d;
        genre5 = kCoinPhase;
    }
    else
    {
        d4 = tronque((2.0 * w - 1.0) * P + 0.5);
        d5 = p - d4;
        if (d5 < os)
        {
            d5 = std::min<int64_t>(os, p);
            d4 = p - d5;
        }
        d4 = std::max<int64_t>(d4, 1);
        h4 = 0.375;
        h5 = -0.375;
        s4 = 0.125 / static_cast<double>(d4);
        p5 = 0.125 / static_cast<double>(d5);
        seuil5 = 0.125;
        genre5 = kCoinMontant;
    }
    const double fin4 = 0.5 - static_cast<double>(d4) * s4;
    DefinitEtat(4, d4, 5, -s4, h4, fin4, 0.5 - d4 / P, kCoinDescendant);
    DefinitEtat(5, d5, 4, p5, h5, seuil5, -0.5, genre5);
    // Time into state 5 at a level: a falling segment starts at its top d5 |p5|, a rising one at 0.
    const double haut5 = static_cast<float>(static_cast<double>(d5) * std::fabs(p5));
    const auto temps5 = [&](double v)
    { return p5 < 0.0 ? static_cast<double>(d4) + (haut5 - v) / -p5 : static_cast<double>(d4) + v / p5; };
    if (debut)
    {
        if (phase > 0.5 - d4 / P)
        {
            etat = 4;
            niveau = 0.5 - static_cast<double>(temps) * s4;
        }
        else
        {
            etat = 5;
            const double dt = static_cast<double>(temps - d4);
            niveau = p5 < 0.0 ? haut5 + dt * p5 : dt * p5;
        }
    }
    else if (ancien < 4)
    {
        if (niveau > static_cast<float>(fin4))
        {
            etat = 4;
            temps = tronque((0.5 - niveau) / s4);
        }
        else
        {
            if (!(haut5 > niveau))
            {
                widthChangee = freqChangee = 1;
                return;
            }
            etat = 5;
            temps = tronque(temps5(niveau));
        }
        phase = 0.5 - temps / P;
    }
    PrendEtat(etat);
    GardeSeuil();
}

// ---------------------------------------------------------------------------------------------------
// Corrections

namespace
{
// The corrections walk a table from index `depart` down by os (a power of two, 1 << sh) while the index
// stays above 0, one ring entry per step; the steps whose index lies in [bas, haut) add something. Returns
// those steps as the range [debut, fin) of step counts (empty when fin <= debut), so that the loop needs
// no test. Every quotient is of a non-negative number, so that it is a shift.
struct stPlage
{
    int debut, fin;
};

stPlage PlageDescendante(int depart, int sh, int bas, int haut)
{
    if (depart <= 0 || depart < bas) return {0, 0};
    const int fin = std::min(((depart - 1) >> sh) + 1, ((depart - bas) >> sh) + 1); // index > 0 and >= bas
    const int debut = depart >= haut ? ((depart - haut) >> sh) + 1 : 0;           // index < haut
    return {debut, fin};
}

// What a correction adds for a table entry v, on one entry or on two as doubles (the same products).
struct stProduit // v h
{
    double h;
    double operator()(float v) const { return v * h; }
    __m128d operator()(__m128d v) const { return _mm_mul_pd(v, _mm_set1_pd(h)); }
};

struct stProduitMoins // v h - h
{
    double h;
    double operator()(float v) const { return v * h - h; }
    __m128d operator()(__m128d v) const
    {
        const __m128d vh = _mm_set1_pd(h);
        return _mm_sub_pd(_mm_mul_pd(v, vh), vh);
    }
};

// Two consecutive table entries as doubles.
__m128d DeuxEntrees(const float* t)
{
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t))));
}

// Adds valeur(t[i]) to d[i], i = 0..run-1, two entries at a time.
template <typename Fn> inline void AjouteRun(double* d, const float* t, int run, Fn valeur)
{
    int i = 0;
    for (; i + 2 <= run; i += 2)
        _mm_storeu_pd(d + i, _mm_add_pd(_mm_loadu_pd(d + i), valeur(DeuxEntrees(t + i))));
    if (i < run) d[i] += valeur(t[i]);
}

// Adds valeur(table entry i x pas) to the ring entries e + i, i = 0..n-1; the ring is taken in runs that
// do not wrap, so that the loops carry no mask, two entries at a time on contiguous tables.
template <typename Fn>
void AjouteTable(double* onde, int masque, int e, int n, const float* table, int pas, Fn valeur)
{
    e &= masque;
    for (int j = 0; j < n;)
    {
        const int run = std::min(n - j, masque + 1 - e);
        double* d = onde + e;
        const float* t = table + j * pas;
        if (pas == 1)
            AjouteRun(d, t, run, valeur);
        else
            for (int i = 0; i < run; ++i)
                d[i] += valeur(t[i * pas]);
        j += run;
        e = 0;
    }
}

// Adds valeur(t[i]) to the ring entries e + i, i = 0..n-1, from a contiguous table: the same sums as
// AjouteTable with pas 1, inlined into the walk that needs them.
template <typename Fn> inline void AjouteContigu(double* onde, int masque, int e, int n, const float* t, Fn valeur)
{
    e &= masque;
    const int run = std::min(n, masque + 1 - e);
    AjouteRun(onde + e, t, run, valeur);
    if (run < n) AjouteRun(onde, t + run, n - run, valeur);
}

// The same with two tables read at the same entries: d = (d + v1(t1)) + v2(t2), the sums in the order of
// two single passes, one after the other.
template <typename Fn1, typename Fn2>
void AjouteDeuxTables(double* onde, int masque, int e, int n, const float* t1, const float* t2, int pas,
                      Fn1 v1, Fn2 v2)
{
    e &= masque;
    for (int j = 0; j < n;)
    {
        const int run = std::min(n - j, masque + 1 - e);
        double* d = onde + e;
        const float* a = t1 + j * pas;
        const float* b = t2 + j * pas;
        if (pas == 1)
        {
            int i = 0;
            for (; i + 2 <= run; i += 2)
                _mm_storeu_pd(d + i, _mm_add_pd(_mm_add_pd(_mm_loadu_pd(d + i), v1(DeuxEntrees(a + i))),
                                                v2(DeuxEntrees(b + i))));
            if (i < run) d[i] = (d[i] + v1(a[i])) + v2(b[i]);
        }
        else
            for (int i = 0; i < run; ++i)
                d[i] = (d[i] + v1(a[i * pas])) + v2(b[i * pas]);
        j += run;
        e = 0;
    }
}
} // namespace

// Where a walk over a table starts: the entry of tick index i and the distance between entries os ticks
// apart. In the layout by phase those entries are contiguous.
COscillateur::stLectureTable COscillateur::LectureTable(const float* table, const float* parPhase,
                                                        int i) const
{
    if (parPhase != nullptr) return {parPhase + (i & masqueOs) * prisesParPhase + (i >> decalageOs), 1};
    return {table + i, os};
}

// A walk from index `avant` down over the steps [debut, fin) covers the ring entries indexEcriture - 1 - j;
// it is taken upwards, from step fin - 1: ring entry indexEcriture - fin and table index avant - (fin - 1) os.
COscillateur::stLectureTable COscillateur::LectureAvant(const float* table, const float* parPhase, int avant,
                                                        int fin) const
{
    return LectureTable(table, parPhase, avant - ((fin - 1) << decalageOs));
}

// The band-limited step of height h: entries before the write index (the corner's past, read from the
// table's first half) get h x step, entries from the write index on get h x step - h, since the naive
// wave already carries the jump there. Table entries where the step has settled at exactly 1 add nothing.
// The entries from the write index on whose step table entries, from tick apres on, os apart, add anything.
inline int COscillateur::FinEchelonApres(int apres) const
{
    return apres < finUtileEchelon ? ((finUtileEchelon - 1 - apres) >> decalageOs) + 1 : 0;
}

// The entries from the write index on of a step read from a contiguous run t of the table from tick apres on.
inline void COscillateur::AjouteEchelonApresContigu(int apres, const float* t, double h)
{
    const int fin = FinEchelonApres(apres);
    if (fin > 0) AjouteContigu(anneauOnde.Donnees(), masque, indexEcriture, fin, t, stProduitMoins{h});
}

void COscillateur::AjouteEchelonApres(int decalage, int k, double h)
{
    double* onde = anneauOnde.Donnees();
    const int apres = decalage + centre + k * os;
    const int debut = apres >= 0 ? 0 : ((os - 1 - apres) >> decalageOs); // first index >= 0
    const int fin = FinEchelonApres(apres);
    if (debut < fin)
    {
        const stLectureTable t = LectureTable(tEchelon, tEchelonParPhase, apres + (debut << decalageOs));
        AjouteTable(onde, masque, indexEcriture + debut, fin - debut, t.entree, t.pas,
                    stProduitMoins{h});
    }
}

void COscillateur::AjouteEchelon(int decalage, int k, double h)
{
    double* onde = anneauOnde.Donnees();
    const int avant = decalage + centre + (k - 1) * os;
    if (tEchelonParPhase != nullptr && avant > 0 && avant < longueurTicks)
    {
        // The usual corner: both walks start at their first step, so that in the layout by phase they read
        // one run of the table, os ticks apart, over one run of the ring: h x step on the fin entries
        // before the write index, then h x step - h from the write index on (the entries of AjouteEchelonApres).
        const int fin = ((avant - 1) >> decalageOs) + 1;
        const float* t = tEchelonParPhase + (avant & masqueOs) * prisesParPhase + (avant >> decalageOs) - (fin - 1);
        AjouteContigu(onde, masque, indexEcriture - fin, fin, t, stProduit{h});
        AjouteEchelonApresContigu(avant + os, t + fin, h);
        return;
    }
    const stPlage p = PlageDescendante(avant, decalageOs, 0, longueurTicks);
    if (p.debut < p.fin)
    {
        const stLectureTable t = LectureAvant(tEchelon, tEchelonParPhase, avant, p.fin);
        AjouteTable(onde, masque, indexEcriture - p.fin, p.fin - p.debut, t.entree, t.pas, stProduit{h});
    }
    AjouteEchelonApres(decalage, k, h);
}

// The band-limited ramp of the slope change between two states, over the entries before the write index.
void COscillateur::AjouteRampe(int decalage, int k, int ancien, int nouveau)
{
    double* onde = anneauOnde.Donnees();
    const double dPente = penteL[nouveau] - penteL[ancien];
    const int avant = decalage + centre + (k - 1) * os;
    const stPlage p = PlageDescendante(avant, decalageOs, debutUtileRampe, longueurTicks);
    if (p.debut < p.fin)
    {
        const stLectureTable t = LectureAvant(tRampe, tRampeParPhase, avant, p.fin);
        AjouteTable(onde, masque, indexEcriture - p.fin, p.fin - p.debut, t.entree, t.pas,
                    stProduit{dPente});
    }
}

// A ramp followed by a step of height h at the same corner: AjouteRampe then AjouteEchelon, with the
// entries that both reach read and written once (same sums in the same order).
void COscillateur::AjouteRampeEtEchelon(int decalage, int k, int ancien, int nouveau, double h)
{
    double* onde = anneauOnde.Donnees();
    const double dPente = penteL[nouveau] - penteL[ancien];
    const int avant = decalage + centre + (k - 1) * os;
    const stPlage e = PlageDescendante(avant, decalageOs, 0, longueurTicks);
    const stPlage r = PlageDescendante(avant, decalageOs, debutUtileRampe, longueurTicks);
    const stProduit echelon{h};
    if (e.debut < e.fin)
    {
        // The ramp's steps are a head [e.debut, r.fin) of the step's (its lower bound only cuts the walk
        // shorter); taken upwards, the step's entries alone come first.
        const int commun = r.debut < r.fin ? r.fin - r.debut : 0;
        const stLectureTable te = LectureAvant(tEchelon, tEchelonParPhase, avant, e.fin);
        const int seul = e.fin - e.debut - commun;
        const bool contigu = te.pas == 1;
        if (seul > 0)
        {
            if (contigu)
                AjouteContigu(onde, masque, indexEcriture - e.fin, seul, te.entree, echelon);
            else
                AjouteTable(onde, masque, indexEcriture - e.fin, seul, te.entree, te.pas, echelon);
        }
        if (commun > 0)
        {
            const stLectureTable tr = LectureAvant(tRampe, tRampeParPhase, avant, r.fin);
            AjouteDeuxTables(
                onde, masque, indexEcriture - r.fin, commun, tr.entree, te.entree + seul * te.pas, te.pas,
                stProduit{dPente}, echelon);
        }
        if (contigu && e.debut == 0)
        {
            // The step's entries from the write index on follow those before it in the same run of the
            // table (as in AjouteEchelon).
            AjouteEchelonApresContigu(avant + os, te.entree + e.fin, h);
            return;
        }
    }
    AjouteEchelonApres(decalage, k, h);
}

double COscillateur::Delta(int ancien, int nouveau, int k, int decalage) const
{
    return (penteEch[nouveau] * k + penteTick[nouveau] * decalage) -
           (penteEch[ancien] * k + penteTick[ancien] * decalage);
}

int COscillateur::genereDiscontinuiteVardo1(int decalage)
{
    return remonteeDuTempsVardo(CorrigeCoinVardo1(decalage));
}

// A corner's correction, the level and phase taken onto the next segment at the sample about to be written
// and that segment's state; returns the samples since the detection, which the rewind would take back.
int COscillateur::CorrigeCoinVardo1(int decalage)
{
    const int k = compteurEch - 1;
    compteurEch = 0;
    const int o = etat;
    const int n = suivant[o];
    const double P = static_cast<double>(periode);
    // Phase at the entry about to be written: the corner lies `decalage` ticks before the detection sample,
    // which lies k samples back.
    const double ecoule = static_cast<double>(k) * os + decalage;
    switch (o)
    {
    case 0:
        phase = 0.5 - (static_cast<double>(duree[0]) + ecoule) / P;
        AjouteRampe(decalage, k, o, n);
        niveau += Delta(o, n, k, decalage);
        break;
    case 1:
        phase += 1.0;
        AjouteRampeEtEchelon(decalage, k, o, n, hauteur[n]);
        niveau += hauteur[n] + Delta(o, n, k, decalage);
        break;
    case 2:
        phase = 0.5 - (static_cast<double>(duree[2]) + ecoule) / P;
        AjouteEchelon(decalage, k, hauteur[n]);
        niveau += hauteur[n];
        break;
    case 3:
        phase += 1.0;
        AjouteEchelon(decalage, k, hauteur[n]);
        niveau += hauteur[n];
        break;
    case 4:
        if (genre[5] != kCoinPhase) phase = 0.5 - (static_cast<double>(duree[4]) + ecoule) / P;
        AjouteRampeEtEchelon(decalage, k, o, n, hauteur[n]);
        niveau += hauteur[n] + Delta(o, n, k, decalage);
        break;
    default:
        phase += 1.0;
        AjouteRampeEtEchelon(decalage, k, o, n, hauteur[n]);
        niveau += hauteur[n] + Delta(o, n, k, decalage);
        break;
    }
    PrendEtat(n);
    penteRetour = penteCourante;
    return k;
}

int COscillateur::genereSynchroVardo1(int decalage, double niveauAuSynchro)
{
    decalage = std::clamp(decalage, -3 * os, 3 * os);
    const int k = compteurEch - 1;
    compteurEch = 0;
    const int o = etat;
    int n;
    double g;
    if (o <= 1)
    {
        n = 0;
        g = hauteur[0] - niveauAuSynchro;
    }
    else if (o <= 3)
    {
        n = 2;
        g = hauteur[2] - niveauAuSynchro;
    }
    else
    {
        n = 4;
        g = 0.5 - niveauAuSynchro;
    }
    double saut = g;
    if (o == 1 || o == 5)
    {
        AjouteRampeEtEchelon(decalage, k, o, n, g);
        saut += Delta(o, n, k, decalage);
    }
    else
        AjouteEchelon(decalage, k, g);
    niveau += saut;
    PrendEtat(n);
    penteRetour = penteCourante;
    phase =
        0.5 - (static_cast<double>(decalage) + static_cast<double>(k) * os) / static_cast<double>(periode);
    return remonteeDuTempsVardo(k);
}

int COscillateur::remonteeDuTempsVardo(int nbr)
{
    // The state is held in locals: the stores to the rings could otherwise alias the members. The entries
    // indexDernier, indexDernier - 1, ... are taken in runs that do not wrap around the ring. Phase and
    // level step side by side in one register (the level adds -pente, the same as subtracting pente); they
    // are loaded one by one, as the corner's correction has just stored them one by one.
    double* const onde = anneauOnde.Donnees();
    int* const marques = anneauMarques.Donnees();
    const __m128d pas = _mm_set_pd(-penteRetour, pasPhase);
    const double inc = incrementSinus;
    const double points = nbrPointsSinus;
    const int m = masque;
    __m128d phNiv = _mm_loadh_pd(_mm_load_sd(&phase), &niveau);
    double phS = phaseSinus;
    int iD = indexDernier;
    for (int i = 0; i < nbr;)
    {
        const int run = std::min(nbr - i, iD + 1);
        double* const o = onde + iD;
        int* const mk = marques + iD;
        for (int j = 0; j > -run; --j)
        {
            phNiv = _mm_add_pd(phNiv, pas);
            phS -= inc;
            if (phS < 0.0) phS += points;
            o[j] -= _mm_cvtsd_f64(_mm_unpackhi_pd(phNiv, phNiv));
            mk[j] = 0;
        }
        i += run;
        iD = (iD - run) & m;
    }
    _mm_storel_pd(&phase, phNiv);
    _mm_storeh_pd(&niveau, phNiv);
    phaseSinus = phS;
    if (nbr > 0)
    {
        indexEcriture = (iD + 1) & m;
        indexDernier = iD;
    }
    if (synchroDemarree) indexLectureSynchro = (indexLectureSynchro - nbr) & m;
    marqueEnAttente = kAucun;
    return nbr;
}

// ---------------------------------------------------------------------------------------------------
// Sine value and output stages

namespace
{
// Calls f(debut, fin, decalage) for the ring entries (depart + i) & masque, i = 0..nbr-1, as at most two
// contiguous runs [debut, fin) of the ring, decalage being the i of the run's first entry.
template <typename Fn> void PourSegments(int depart, int nbr, int masque, Fn f)
{
    const int debut = depart & masque;
    const int premier = std::min(nbr, masque + 1 - debut);
    f(debut, debut + premier, 0);
    if (premier < nbr) f(0, nbr - premier, premier);
}
} // namespace

// The master's sync frame is copied into the ring in at most two contiguous runs.
void COscillateur::EntreeTrameSynchroVardo()
{
    if (sourceSynchro == nullptr || sourceSynchro->donneesEntieres == nullptr) return;
    int* const anneau = anneauSynchro.Donnees();
    const int* const source = sourceSynchro->donneesEntieres;
    PourSegments(indexEcritureSynchro, nbrEch, masque,
                 [anneau, source](int debut, int fin, int decalage)
                 { std::copy(source + decalage, source + decalage + (fin - debut), anneau + debut); });
    indexEcritureSynchro = (indexEcritureSynchro + nbrEch) & masque;
}

void COscillateur::SortieEchantillons()
{
    SortieEchScie(0);
    scieAvant = 1;
    if (sinusRequis)
    {
        SortieEchSinus(1);
        sinusAvant = 1;
    }
    else if (sinusAvant)
    {
        anneauSinus.Effacer();
        sinusAvant = 0;
    }
    if (sorties[kSortieSynchro].Tenue())
    {
        SortieSynchroVardo();
        synchroAvant = 1;
    }
    else if (synchroAvant)
    {
        anneauMarques.Effacer();
        synchroAvant = 0;
    }
}

namespace
{
// One gliding level applied to a frame: out = in(i) x level (or += in adding mode). The level glides per
// sample while it is more than 0.01 from its target, else it takes the target; a zero level writes zeros
// (or adds nothing). The level is held in a local: the stores to the output could otherwise alias it.
template <typename FnEchantillon>
void EtageNiveau(float* sortie, int nbr, bool ajout, float& niveau, float cible, float g,
                 FnEchantillon echantillon)
{
    float courant = niveau;
    if (std::fabs(courant - cible) > kSeuilGlissementNiveau)
    {
        for (int i = 0; i < nbr; ++i)
        {
            courant -= g * (courant - cible);
            FlushFloat(courant);
            const float v = static_cast<float>(echantillon(i) * courant);
            sortie[i] = ajout ? sortie[i] + v : v;
        }
        niveau = courant;
        return;
    }
    niveau = courant = cible;
    if (courant == 0.0f)
    {
        if (!ajout) std::fill_n(sortie, nbr, 0.0f);
        return;
    }
    if (ajout)
        for (int i = 0; i < nbr; ++i)
            sortie[i] += static_cast<float>(echantillon(i) * courant);
    else
        for (int i = 0; i < nbr; ++i)
            sortie[i] = static_cast<float>(echantillon(i) * courant);
}

} // namespace

void COscillateur::SortieEchScie(long ajout)
{
    const bool mix = sorties[kSortieMix].Tenue();
    const bool scie2 = sorties[kSortieScie2].Tenue();
    if (!mix && !scie2)
    {
        NettoieAnneauOnde();
        return;
    }
    // The DC-blocked saw of the frame, once per sample whichever outputs carry it. A stage at a still
    // zero level reads nothing, so with no stage reading the blocker holds its state.
    const auto lit = [](float courant, float cible)
    { return std::fabs(courant - cible) > kSeuilGlissementNiveau || cible != 0.0f; };
    float* scie = scieBloquee.Donnees();
    if (mix && !scie2 && ajout == 0 && !(std::fabs(niveauScie - cibleScie) > kSeuilGlissementNiveau) &&
        cibleScie != 0.0f)
    {
        // The mix alone at a settled level: the blocked saw is written into it and scaled there, the
        // same products as the level stage's.
        niveauScie = cibleScie;
        float* sortie = sorties[kSortieMix].Donnees();
        BloqueurDcScie(sortie);
        FlushFloat(etatDcScie);
        if (cibleScie != 1.0f)
            for (int i = 0; i < nbrEch; ++i)
                sortie[i] *= cibleScie;
        return;
    }
    if ((mix && lit(niveauScie, cibleScie)) ||
        (scie2 && lit(niveauSortie[kSortieScie2], cibleSortie[kSortieScie2])))
        BloqueurDcScie(scie);
    else
        NettoieAnneauOnde();
    FlushFloat(etatDcScie);
    // A float sample times a float level is exact in double, so the products are taken in float.
    const auto lecture = [scie](int i) { return scie[i]; };
    if (mix)
        EtageNiveau(sorties[kSortieMix].Donnees(), nbrEch, ajout != 0, niveauScie, cibleScie, coefNiveau,
                    lecture);
    if (scie2)
        EtageNiveau(sorties[kSortieScie2].Donnees(), nbrEch, false, niveauSortie[kSortieScie2],
                    cibleSortie[kSortieScie2], coefNiveau, lecture);
}

// The wave's ring entries a look-ahead behind the read index go back to 0 before the writes reach them.
void COscillateur::NettoieAnneauOnde()
{
    double* nettoie = anneauOnde.Donnees();
    PourSegments(indexLecture - avance, nbrEch, masque,
                 [nettoie](int debut, int fin, int) { std::fill(nettoie + debut, nettoie + fin, 0.0); });
}

// One frame of the saw, v = 2 x wave - 0.5, through the DC blocker e = a e + b v, y = v - e, in its
// block form (BloqueurDc.h): the same filter, rounded in another order. The frame is read from the ring
// directly; a frame that wraps around its end has its wrapped part copied past the end first, where the
// ring has room for it. The frame's entries NettoieAnneauOnde cleans are set to 0 on the way when they lie
// in one run (they are not among those read), after it otherwise.
void COscillateur::BloqueurDcScie(float* scie)
{
    double* onde = anneauOnde.Donnees();
    if (coefsDc.a != coefDc) PrepareBloqueurDc(coefsDc, coefDc);
    const int taille = masque + 1;
    if (indexLecture + nbrEch > taille) std::copy(onde, onde + (indexLecture + nbrEch - taille), onde + taille);
    const int nettoie = (indexLecture - avance) & masque;
    if (nettoie + nbrEch <= taille)
    {
        BloqueurDcOndeNettoie(onde + indexLecture, onde + nettoie, scie, nbrEch, coefsDc, etatDcScie);
        return;
    }
    BloqueurDcOnde(onde + indexLecture, scie, nbrEch, coefsDc, etatDcScie);
    NettoieAnneauOnde();
}

void COscillateur::SortieEchSinus(int ajout)
{
    const double* sinus = anneauSinus.Donnees();
    const int debut = indexLecture, m = masque;
    auto lecture = [sinus, debut, m](int i) { return sinus[(debut + i) & m]; };
    if (sorties[kSortieMix].Tenue())
        EtageNiveau(sorties[kSortieMix].Donnees(), nbrEch, ajout != 0, niveauSinus, cibleSinus, coefNiveau,
                    lecture);
    if (sorties[kSortieSinus].Tenue())
        EtageNiveau(sorties[kSortieSinus].Donnees(), nbrEch, false, niveauSortie[kSortieSinus],
                    cibleSortie[kSortieSinus], coefNiveau, lecture);
}

void COscillateur::SortieSynchroVardo()
{
    sorties[kSortieSynchro].echange.valeurAux1 = static_cast<float>(invFreq);
    int* sortie = sorties[kSortieSynchro].DonneesEntieres();
    const int* marques = anneauMarques.Donnees();
    PourSegments(indexLecture, nbrEch, masque,
                 [sortie, marques](int debut, int fin, int decalage)
                 { std::copy(marques + debut, marques + fin, sortie + decalage); });
}

// ---------------------------------------------------------------------------------------------------
// Renderers not invoked by the processing

void COscillateur::SortieEchCarre(long ajout)
{
    if (!initialise || !sorties[kSortieMix].Tenue()) return;
    const double* carre = anneauCarre.Donnees();
    EtageNiveau(sorties[kSortieMix].Donnees(), nbrEch, ajout != 0, niveauCarre, cibleCarre, coefNiveau2,
                [&](int i) { return carre[(indexLecture + i) & masque]; });
}

void COscillateur::SortieEchTriangle()
{
    if (!initialise || !sorties[kSortieMix].Tenue()) return;
    const double* triangle = anneauTriangle.Donnees();
    EtageNiveau(sorties[kSortieMix].Donnees(), nbrEch, true, niveauTriangle, cibleTriangle, coefNiveau2,
                [&](int i) { return triangle[(indexLecture + i) & masque]; });
}

void COscillateur::MiseAZeroGardeFifoCarre()
{
    if (!initialise) return;
    for (int i = 0; i < nbrEch; ++i)
    {
        const int k = (indexLecture - avance + i) & masque;
        anneauCarre[k] = 0.0;
        anneauTriangle[k] = 0.0;
    }
}

void COscillateur::AleatoireImpulsion(float* niveauCarreImpulsion, double* niveauScieImpulsion)
{
    static constexpr float kTableAleatScie[8] = {0.01f, 0.005f, 0.004f, 0.001f, 0.0005f, 0.0001f, 0.0f, 0.0f};
    static constexpr float kTableAleatCarre[8] = {0.01f,   0.004f,   0.003f, 0.0005f,
                                                  0.0001f, 0.00005f, 0.0f,   0.0f};
    const int i1 = indexImpulsion1 & 7, i2 = indexImpulsion2 & 7;
    const double x = aleatImpulsion;
    const double m = melangeImpulsion;
    if (niveauScieImpulsion != nullptr)
        *niveauScieImpulsion *= 1.0 - x * (kTableAleatScie[i1] * (1.0 - m) + kTableAleatScie[i2] * m);
    if (niveauCarreImpulsion != nullptr)
        *niveauCarreImpulsion *=
            static_cast<float>(1.0 - x * (kTableAleatCarre[i1] * (1.0 - m) + kTableAleatCarre[i2] * m));
    aleatImpulsion = PasLogistique(x, paramImpulsion, kLogistiqueMin, kLogistiqueMax);
}
