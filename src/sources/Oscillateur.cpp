// COscillateur, life cycle, connections, setters and the frame. The corner automaton is in
// OscillateurAutomate.cpp, the step and ramp corrections in OscillateurCorrections.cpp, the output stage
// in OscillateurSortie.cpp.
#include "sources/Oscillateur.h"

#include "modules/CompteurInstances.h"
#include "sources/OscillateurInterne.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <emmintrin.h>

using namespace oscillateur;

std::atomic<double> oscillateur::sValeurAleatFreq{0.2};

namespace
{
CCompteurInstances sCptInstance;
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
    return forceOn ? proto.OnOff() : 0;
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
    proto.CompteUtilisateur();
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
    proto.DecompteUtilisateur();
    if (!proto.OnOff())
    {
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
    if (!proto.OnOff())
    {
        if (proto.ConsommeEffacer()) ReInitialisation();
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

