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

    sequenceDerivePropre = CSequenceLogistique::kDepart;
    config.amorce = 0;
    marche.forceOn = 1;
    config.deriveRapide = 1;
    config.nbrEch = proto.Init(44);
    config.numeroInstance = numero;

    ChgtFreq(frequenceEch);

    sinusoide.nbrPointsSinus = sinus->nbrPoints;
    sinusoide.demiPointsSinus = sinus->nbrPoints / 2;
    sinusoide.masqueSinus = sinus->indexMax;
    sinusoide.tableSinus = sinus->valeurs;

    modulation.sommePitch = 0.0f;
    modulation.sommeWidth = 0.0f;

    for (int k = 0; k < kNbrSorties; ++k)
    {
        if (k == kSortieSynchro)
            sorties[k].InitSynchro(config.nbrEch);
        else
            sorties[k].Init(config.nbrEch, kPolariteNonPrecisee);
    }
    std::fill_n(sorties[kSortieSynchro].DonneesEntieres(), config.nbrEch, kSynchroInactive);

    anneaux.avance = correction.longueurEch > config.nbrEch ? correction.longueurEch + 2 * config.nbrEch
                                                            : 2 * config.nbrEch;
    anneaux.tailleAnneau = kTailleAnneauMin;
    while (anneaux.tailleAnneau <
           anneaux.avance + config.nbrEch + (correction.longueurTicks / correction.os) + 8)
        anneaux.tailleAnneau *= 2;
    anneaux.masque = anneaux.tailleAnneau - 1;
    anneaux.scieBloquee.Alloue(config.nbrEch);
    anneaux.anneauOnde.Alloue(anneaux.tailleAnneau +
                              config.nbrEch); // the ring, then room for a copy of a frame's wrapped part
    anneaux.anneauSinus.Alloue(anneaux.tailleAnneau);
    anneaux.anneauMarques.Alloue(anneaux.tailleAnneau);
    anneaux.anneauCarre.Alloue(anneaux.tailleAnneau);
    anneaux.anneauTriangle.Alloue(anneaux.tailleAnneau);

    entreePitch.Vider(proto.Nul());
    entreeWidth.Vider(proto.Nul());
    entreeSynchro.sourceSynchro = nullptr;
    entreeSynchro.anneauSynchro.Alloue(anneaux.tailleAnneau);
    entreeSynchro.indexLectureSynchro = 0;
    entreeSynchro.indexEcritureSynchro = 0;
    entreeSynchro.distanceSynchro = 0;
    entreeSynchro.synchroDemarree = 0;

    alea.paramDerive = 1.0f;
    alea.aleatImpulsion = 0.2 * config.numeroInstance;
    alea.paramImpulsion = 0.98;
    alea.derive = alea.deriveHaute = alea.deriveBasse = 0.0f;
    alea.lissageDerive = 0.01f;
    alea.profondeurDerive = 0.002f;

    config.initialise = 1; // the reset below works on the buffers
    ReInitialisation();

    marche.synchro = 0;
    pitch.freqCible = pitch.freqBase = pitch.freqBaseGlissee = 1.0f;
    width.widthCible = 0.1f;
    sinusoide.a = 0.5;
    sinusoide.a2 = 0.25;
    sinusoide.moins1MoinsK = 1.0;
    sinusoide.K = -2.0;
    sinusoide.c1 = 13.92820323;
    sinusoide.c2 = -14.92820323;
    for (auto& s : sorties)
        s.nbrUtilisateurs = 0;
    etage.niveauScie = etage.cibleScie = etage.niveauCarre = etage.cibleCarre = 0.0f;
    etage.niveauTriangle = etage.cibleTriangle = etage.niveauSinus = etage.cibleSinus = 0.0f;
    std::fill_n(etage.cibleSortie, 5, 0.0f);
    std::fill_n(etage.niveauSortie, 5, 0.0f);
    modulation.facteurDetune = 1.0f;
    etage.formeExtra = 0;
    for (int e = 0; e < kNbrEtats; ++e)
    {
        automate.seuilNiveau[e] = automate.seuilPhase[e] = automate.penteEch[e] = automate.penteTick[e] =
            automate.penteL[e] = 0.0;
        automate.duree[e] = 0;
        automate.suivant[e] = 0;
        automate.genre[e] = kCoinMontant;
        automate.hauteur[e] = 0.5;
    }
    etage.scieAvant = etage.sinusAvant = etage.synchroAvant = 0;
    return 0;
}

void COscillateur::Fin()
{
    for (auto& s : sorties)
        s.Fin();
    anneaux.scieBloquee.Libere();
    anneaux.anneauOnde.Libere();
    anneaux.anneauSinus.Libere();
    anneaux.anneauMarques.Libere();
    anneaux.anneauCarre.Libere();
    anneaux.anneauTriangle.Libere();
    entreeSynchro.anneauSynchro.Libere();
    proto.Fin();
    entreeSynchro.sourceSynchro = nullptr;
    sinusoide.tableSinus = nullptr;
    config.initialise = 0;
}

float COscillateur::FrequenceMax() const
{
    return std::min(kFrequenceMax, kFractionNyquistMax * config.fs);
}

void COscillateur::AppliqueFamille(const stFamilleCorrection& f, const stTablesParPhase* parPhase)
{
    correction.tEchelonParPhase = parPhase != nullptr ? parPhase->echelon : nullptr;
    correction.tRampeParPhase = parPhase != nullptr ? parPhase->rampe : nullptr;
    correction.ecartParPhase = parPhase != nullptr ? parPhase->ecart : 0;
    correction.famille = &f;
    automate.periodePlacee = 0; // the states' slopes per sample and per table length follow the tables
    correction.os = f.os;
    correction.invOs = 1.0f / static_cast<float>(correction.os);
    correction.decalageOs = 0;
    while ((2 << correction.decalageOs) <= correction.os)
        ++correction.decalageOs;
    correction.masqueOs = correction.os - 1;
    correction.tImpulsion = f.impulsion;
    correction.tEchelon = f.echelon;
    correction.tRampe = f.rampe;
    correction.longueurTicks = f.longueur;
    correction.longueurEch = f.longueur / correction.os;
    correction.demiLongueurTicks = f.longueur / 2;
    correction.demiLongueurEch = correction.demiLongueurTicks / correction.os;
    correction.centre = f.centre;
    correction.retardTicks = f.retard;
    correction.retardEch = f.retard / correction.os;
    correction.finUtileEchelon = correction.longueurTicks;
    while (correction.finUtileEchelon > 0 && correction.tEchelon[correction.finUtileEchelon - 1] == 1.0f)
        --correction.finUtileEchelon;
    correction.debutUtileRampe = 0;
    while (correction.debutUtileRampe < correction.longueurTicks &&
           correction.tRampe[correction.debutUtileRampe] == 0.0f)
        ++correction.debutUtileRampe;
}

void COscillateur::CalculDiscontinuite()
{
    const stFamilleCorrection& choisie = FamilleCorrectionPourFrequence(config.fs);
    // A forced family may hold other tables than the shared ones: it is read in its own layout.
    if (correction.familleForcee != nullptr && correction.familleForcee->os == choisie.os)
        AppliqueFamille(*correction.familleForcee, nullptr);
    else
        AppliqueFamille(choisie, &TablesParPhasePourFrequence(config.fs));
}

void COscillateur::ForceFamilleCorrection(const stFamilleCorrection* f)
{
    correction.familleForcee = f;
    CalculDiscontinuite();
}

void COscillateur::ChgtFreq(float frequenceEch)
{
    if (!std::isfinite(frequenceEch) || frequenceEch <= 0.0f) frequenceEch = 44100.0f;
    frequenceEch = std::clamp(frequenceEch, 1000.0f, 768000.0f);
    const int osAncien = correction.os;

    config.fs = frequenceEch;
    config.fsMs = config.fs / 1000.0f;
    config.invFs = 1.0 / config.fs;
    config.moins16SurFs = -16.0f / config.fs;
    CalculDiscontinuite();
    config.fsOs = static_cast<double>(config.fs) * correction.os;
    config.invFsOs = 1.0 / config.fsOs;
    config.fsSur44100 = config.fs / 44100.0f;

    const double m = config.fsMs;
    const double f = config.nbrEch;
    lissages.coef1msEch = static_cast<float>(1.0 - std::exp(-1.0 / m));
    lissages.coef1msTrame = static_cast<float>(1.0 - std::exp(-f / m));
    lissages.coefWidth = static_cast<float>(1.0 - std::exp(-f / (1000.0 * m)));
    lissages.coefFreq = static_cast<float>(1.0 - std::exp(-f / (5.0 * m)));
    lissages.coefNiveau = static_cast<float>(1.0 - std::exp(-1.0 / (50.0 * m)));
    lissages.coefNiveau2 = lissages.coefNiveau;
    etage.coefDc = static_cast<float>(std::pow(10.0, 2.0 * config.moins16SurFs));
    etage.unMoinsCoefDc = 1.0f - etage.coefDc;
    lissages.coefDerive = static_cast<float>(std::pow(10.0, 30.0 * config.moins16SurFs));
    lissages.unMoinsCoefDerive = 1.0f - lissages.coefDerive;

    // A running oscillator continues at once in the new ticks: the period, the state durations, the time,
    // a pending corner's offset and the slopes per tick are rescaled, while the slopes per sample, which
    // the level has been following, stay until the shape is recomputed for the new rate. That happens at
    // the next parameter step, or right after the correction of a pending corner, which thus completes
    // on consistent slopes.
    if (config.initialise && automate.periode > 0)
    {
        if (correction.os != osAncien)
        {
            const double rapport = static_cast<double>(correction.os) / osAncien;
            const auto ticks = [rapport](int64_t t) {
                return EntierBorne(std::round(static_cast<double>(t) * rapport), int64_t{0},
                                   int64_t{1} << 50);
            };
            automate.periode = std::max<int64_t>(ticks(automate.periode), 1);
            automate.temps = ticks(automate.temps);
            automate.decalageCoin = EntierBorne(std::round(automate.decalageCoin * rapport),
                                                -3 * correction.os, 3 * correction.os);
            for (int e = 0; e < kNbrEtats; ++e)
            {
                automate.duree[e] = ticks(automate.duree[e]);
                automate.penteTick[e] /= rapport;
                automate.penteL[e] =
                    automate.penteTick[e] * static_cast<double>(correction.longueurTicks - correction.centre);
            }
        }
        width.widthChangee = 1;
        pitch.freqChangee = 1;
    }
}

void COscillateur::ReInitialisation()
{
    if (config.initialise)
    {
        sorties[kSortieMix].Effacer();
        std::fill_n(sorties[kSortieSynchro].DonneesEntieres(), config.nbrEch, kSynchroInactive);
        EffacerAnneaux();
    }
    etage.etatDcScie = 0.0f;
    sinusoide.incrementSinus = sinusoide.nbrPointsSinus / 4;
    sinusoide.sinusForme = 1;
    sinusoide.dernierSinus = 0.0;

    pitch.freqBase = 1.0f;
    pitch.freqModulee = pitch.freqUtilisee = 1.0;
    pitch.freqChangee = 0;
    width.widthUtilisee = width.widthLissee = width.widthEffective = 0.1f;
    width.widthChangee = 0;

    automate.niveau = automate.phase = automate.pasPhase = 0.0;
    automate.temps = 0;
    automate.periode = 0;
    automate.periodePlacee = 0;
    automate.etat = 0;
    automate.marqueEnAttente = kAucun;
    automate.compteurEch = 0;
    marche.premiereTrame = 1;
    marche.razIndexEcriture = 1;
    marche.redemarrageActivation = 0;
    marche.sansGlissement = 0;
    marche.actif = 0;
    marche.synchroEnVigueur = 0;
    anneaux.indexLecture = anneaux.indexEcriture = 0;
    anneaux.indexDernier = anneaux.masque;
    config.amorce = 0;
    sinusoide.phaseSinus = 0.0;
}

void COscillateur::EffacerAnneaux()
{
    anneaux.anneauOnde.Effacer();
    anneaux.anneauSinus.Effacer();
    anneaux.anneauMarques.Effacer();
    anneaux.anneauCarre.Effacer();
    anneaux.anneauTriangle.Effacer();
}

void COscillateur::InitActifOnOf(int ancien, int nouveau)
{
    if (!config.initialise) return;
    ancien = ancien != 0;
    nouveau = nouveau != 0;
    if (!ancien && nouveau)
    {
        entreePitch.SnapAmounts();
        entreeWidth.SnapAmounts();
        width.widthLissee = width.widthCible;
        pitch.freqBaseGlissee = pitch.freqCible;
        for (int k = 1; k <= 4; ++k)
            etage.niveauSortie[k] = etage.cibleSortie[k];
        if (marche.redemarrageActivation) marche.premiereTrame = 1;
    }
    else if (ancien && !nouveau)
    {
        for (int k = 0; k <= 4; ++k)
            sorties[k].Effacer();
    }
}

void COscillateur::Actif(int on)
{
    InitActifOnOf(marche.actif, on);
    marche.actif = on != 0;
}

void COscillateur::ForceOnOf(int on)
{
    InitActifOnOf(marche.forceOn, on);
    marche.forceOn = on != 0;
}

int COscillateur::OnOff() const
{
    return marche.forceOn ? proto.OnOff() : 0;
}

// ---------------------------------------------------------------------------------------------------
// Connections

int COscillateur::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    if (!config.initialise) return 0;
    switch (entree)
    {
    case kEntreeSynchro:
        entreeSynchro.sourceSynchro =
            source != nullptr && source->type == kTypeSynchro && source->donneesEntieres != nullptr ? source
                                                                                                    : nullptr;
        return 0;
    case kEntreePitch: return entreePitch.Connecter(source, id, mode1, mode2);
    case kEntreeWidth: return entreeWidth.Connecter(source, id, mode1, mode2);
    default: return 0;
    }
}

void COscillateur::DeconnectionEntree(int entree, int id)
{
    switch (entree)
    {
    case kEntreeSynchro:
        // Without its source the ring would replay stale edges; a sync waiting for its correction is
        // dropped so that the corners it holds back resume.
        entreeSynchro.sourceSynchro = nullptr;
        entreeSynchro.synchroDemarree = 0;
        entreeSynchro.anneauSynchro.Effacer();
        if (automate.marqueEnAttente == kSynchro)
        {
            automate.marqueEnAttente = kAucun;
            automate.compteurEch = 0;
        }
        break;
    case kEntreePitch: entreePitch.Deconnection(id); break;
    case kEntreeWidth: entreeWidth.Deconnection(id); break;
    default: break;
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
    if (sortie >= 1 && sortie <= 4) etage.niveauSortie[sortie] = etage.cibleSortie[sortie];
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
                std::fill_n(sorties[sortie].DonneesEntieres(), config.nbrEch, kSynchroInactive);
        }
    }
    proto.DecompteUtilisateur();
    if (!proto.OnOff())
    {
        const int actifAvant = marche.actif;
        ReInitialisation();
        marche.actif = actifAvant;
    }
}

// ---------------------------------------------------------------------------------------------------
// Setters

void COscillateur::SetFrequence(float hz)
{
    pitch.freqCible = ZeroSiNonFini(hz);
}

void COscillateur::DeTuneFreq(float profondeur, float lissage)
{
    alea.profondeurDerive = ZeroSiNonFini(profondeur);
    alea.lissageDerive = std::clamp(ZeroSiNonFini(lissage), 0.0f, 1.0f);
}

void COscillateur::SetWidth(float w, int, int)
{
    width.widthCible = ZeroSiNonFini(w);
}

void COscillateur::SetFormeOnde(int scie, int, int carre, int triangle, int sinus, int extra)
{
    etage.cibleScie = static_cast<float>(scie);
    etage.cibleCarre = static_cast<float>(carre);
    etage.cibleTriangle = static_cast<float>(triangle);
    etage.cibleSinus = static_cast<float>(sinus);
    etage.formeExtra = extra;
    if (!marche.actif)
    {
        etage.niveauScie = etage.cibleScie;
        etage.niveauCarre = etage.cibleCarre;
        etage.niveauTriangle = etage.cibleTriangle;
        etage.niveauSinus = etage.cibleSinus;
    }
}

void COscillateur::SetLevel(float niveauSortieCible, int sortie)
{
    if (sortie >= 0 && sortie <= 4) etage.cibleSortie[sortie] = ZeroSiNonFini(niveauSortieCible);
}

void COscillateur::SetReTrigOsc(int mode)
{
    if (mode == 0)
        marche.redemarrageActivation = marche.sansGlissement = 0;
    else if (mode == 1)
        marche.redemarrageActivation = 1;
    else if (mode == 2)
        marche.redemarrageActivation = marche.sansGlissement = 1;
}

// ---------------------------------------------------------------------------------------------------
// Frame

void COscillateur::Traitement()
{
    if (!config.initialise) return;
    if (!proto.OnOff())
    {
        if (proto.ConsommeEffacer()) ReInitialisation();
        return;
    }
    if (!marche.actif || !marche.forceOn) return;

    if (marche.razIndexEcriture) anneaux.indexEcriture = anneaux.indexLecture;
    etage.etageScie = 1;
    etage.sinusRequis =
        etage.niveauSinus != 0.0f || etage.cibleSinus != 0.0f || sorties[kSortieSinus].Tenue();
    etage.calculSinus = etage.sinusRequis;

    EntreeTrameSynchroVardo();
    GenerationEchantillons();
    SortieEchantillons();

    marche.premiereTrame = 0;
    marche.razIndexEcriture = 0;
    anneaux.indexLecture = (anneaux.indexLecture + config.nbrEch) & anneaux.masque;
}

void COscillateur::GenerationEchantillons()
{
    if (config.amorce)
    {
        GenerationTrameEchantillonsVardoAutomate();
        return;
    }
    for (int garde = 0; garde < 16; ++garde)
    {
        GenerationTrameEchantillonsVardoAutomate();
        marche.premiereTrame = 0;
        marche.razIndexEcriture = 0;
        if (((anneaux.indexEcriture - anneaux.indexLecture) & anneaux.masque) >= anneaux.avance) break;
    }
    config.amorce = 1;
}

inline void COscillateur::AvanceDerive()
{
    const double x = PasLogistique(*sequenceDerive, alea.paramDerive, kLogistiqueMin, kLogistiqueMax);
    *sequenceDerive = x;
    const float u = static_cast<float>(1.0 - 2.0 * x);
    alea.deriveBasse = lissages.coefDerive * alea.deriveBasse + lissages.unMoinsCoefDerive * u;
    alea.deriveHaute = u - alea.deriveBasse;
    alea.derive = alea.derive - alea.lissageDerive * (alea.derive - u);
    if (config.deriveRapide) alea.derive = alea.derive + 0.0001f * alea.deriveHaute;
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
        modulation.sommePitch = 0.0f;
    else
        modulation.sommePitch = ZeroSiNonFini(
            modulation.sommePitch + lissages.coef1msTrame * (somme(entreePitch) - modulation.sommePitch));
    if (entreeWidth.Vide())
        modulation.sommeWidth = 0.0f;
    else
        modulation.sommeWidth = ZeroSiNonFini(
            modulation.sommeWidth + lissages.coef1msTrame * (somme(entreeWidth) - modulation.sommeWidth));
}

void COscillateur::GenerationTrameEchantillonsVardoAutomate()
{
    anneaux.indexDernier = (anneaux.indexEcriture - 1) & anneaux.masque;

    AvanceDerive();
    if (marche.sansGlissement)
        pitch.freqBaseGlissee = pitch.freqCible;
    else
    {
        pitch.freqBaseGlissee +=
            lissages.coefFreq *
            (pitch.freqCible * (1.0f + alea.derive * alea.profondeurDerive) - pitch.freqBaseGlissee);
        // The fast part of the drift belongs to the drift: with its depth at 0 (drift off) the pitch
        // stays steady.
        if (config.deriveRapide && alea.profondeurDerive != 0.0f)
            pitch.freqBaseGlissee *= 1.0f + 5e-5f * alea.deriveHaute;
        FlushDenormal(pitch.freqBaseGlissee);
        pitch.freqBaseGlissee = ZeroSiNonFini(pitch.freqBaseGlissee);
    }
    pitch.freqBase = pitch.freqBaseGlissee;

    TraitementModulation();

    // A sync matters only while it is switched on, in force or pending; without it the loop specialised
    // for a free-running oscillator does the same work with its state held in registers.
    if (marche.synchro > 0 || marche.synchroEnVigueur > 0 || automate.marqueEnAttente == kSynchro)
        BoucleAutomateSynchro();
    else if (etage.calculSinus)
        BoucleAutomateLibre<true>();
    else
        BoucleAutomateLibre<false>();
}

int COscillateur::TraitementParametre()
{
    if (marche.premiereTrame)
        width.widthLissee = width.widthCible;
    else
    {
        width.widthLissee += lissages.coefWidth * (width.widthCible - width.widthLissee);
        FlushDenormal(width.widthLissee);
    }
    const int glisse = std::fabs(width.widthLissee - width.widthCible) > kSeuilGlissementWidth;
    if (!glisse) width.widthLissee = width.widthCible;

    int change = 0;
    const float we =
        static_cast<float>(Borne(static_cast<double>(width.widthLissee + modulation.sommeWidth), 0.0, 1.0));
    if (we != width.widthEffective)
    {
        width.widthEffective = we;
        width.widthChangee = 1;
        change = 1;
    }

    // The pitch sum changes at most once per frame and often stands still: its power is kept.
    if (modulation.sommePitch != modulation.pitchFacteur)
    {
        modulation.pitchFacteur = modulation.sommePitch;
        modulation.facteurPitch = modulation.sommePitch != 0.0f
                                      ? std::pow(kDemiTonFloat, static_cast<double>(modulation.sommePitch))
                                      : 1.0;
    }
    const double facteur = modulation.facteurPitch;
    const float fCalc = static_cast<float>(modulation.facteurDetune * pitch.freqBase * facteur);
    const double f = Borne(static_cast<double>(fCalc), static_cast<double>(kFrequenceMin),
                           static_cast<double>(FrequenceMax()));
    if (f != pitch.freqModulee)
    {
        pitch.freqModulee = f;
        pitch.freqChangee = 1;
        change = 1;
    }

    if (automate.marqueEnAttente == kAucun)
    {
        marche.synchroEnVigueur = marche.synchro;
        if (change || pitch.freqChangee || automate.periode <= 0)
        {
            pitch.freqChangee = 0;
            pitch.freqUtilisee = pitch.freqModulee;
            width.widthUtilisee = width.widthEffective;
            width.widthChangee = 0;
            CalculParametresVardo1();
        }
    }
    return glisse;
}
