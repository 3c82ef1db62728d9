#include "modules/Enveloppe.h"

#include "modules/ConversionsSimd.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <xsimd/xsimd.hpp>

namespace
{
constexpr float kNiveauRepos = 0.0f;
constexpr float kSeuilFin = 0.001f;
constexpr double kDepassementAttaque = 1.05;
constexpr double kFacteurCibleDecay = 0.8;
constexpr double kFacteurCibleSlope = 1.0;
constexpr double kCibleRelease = -0.2;
constexpr float kFacteurSecondLisseur = 0.75f;
constexpr float kSeuilRelache = 0.1f;
constexpr float kTempsRapide = 10.0f;
constexpr float kTempsSustain = 2.0f;
constexpr float kMinAttaque = 0.001f;
constexpr float kMinDecay = 0.1f;
constexpr float kMinSlop = 1.0f;
constexpr float kMinRelease = 10.0f;
constexpr float kMinAttaqueModulee = 0.1f;
constexpr float kMinDecayModule = 0.3f;
constexpr float kMaxReleaseModele1 = 20000.0f;

// A threshold-ended stage's run (stPalier::Boucle) in two-lane vectors of doubles: this unit is built for
// the baseline only.
using tDoubles = xsimd::batch<double, xsimd::sse2>;
using tArrets = xsimd::batch_bool<double, xsimd::sse2>;
using tFloats = xsimd::batch<float, xsimd::sse2>;

// Adds without overflowing an int.
int AjouteBorne(int a, int b)
{
    const long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
}
} // namespace

int CEnveloppe::Init(float frequence, int n)
{
    Reveille();
    nbrEch = proto.Init(n);
    version = 0;
    reglage = 1.0f;
    trigged = 0;
    ordreAttaque = ordreDecay = ordreRelease = 0;
    modeCycle = 0;
    loop = 0;
    multi = 0;
    nbrAttaques = 1;
    releaseActive = 1;
    tempsAttaque = tempsDecay = tempsSlop = tempsRelease = 1.0f;
    tempsOn = 0.0f;
    tempsOff = 1.0f;
    tempsDelay = 0.0f;
    niveauAttaque = 1.0f;
    niveauSlop = 1.0f;
    niveauSustain = 0.0f;
    niveauSortie = 1.0f;
    niveauDebut = 0.0f;
    etat = kRepos;
    y1 = y2 = y2Debut = 0.0;
    niveauA = 1.0f;
    cibleSlope = 1.0f;
    cptDelay = cptOn = cptOff = 0;
    indexMulti = 0;
    niveauMulti = 1.0f;
    gateTenu = hold = stopDeclenche = sortiesEcrites = 0;
    decayEntreAttaques = false;
    ChgtFreq(frequence);

    for (int s = 0; s < 4; ++s)
        sorties[s].Init(nbrEch, s < 2 ? kPolariteUnipolaire : kPolariteBipolaire);
    TenuSustain(false);
    for (auto& t : modulations)
        t.Vider(proto.Nul());
    for (auto& t : triggers)
        t.Vider(proto.Nul());
    NoteConnexions();
    TraitementModulation();
    return 0;
}

float CEnveloppe::Coef(float ms) const
{
    return CoefLissageEchantillon(echParMsReglage, ms);
}

int CEnveloppe::Echantillons(float ms) const
{
    return EntierBorne(static_cast<double>(echParMsReglage * ms), 0, INT_MAX);
}

void CEnveloppe::ChgtFreq(float frequence)
{
    Reveille();
    frequenceEch = frequence;
    echParMs = EchParMs(frequence);
    echParMsReglage = 0.001f * frequence * reglage;
    coefAttaque = Coef(tempsAttaque);
    coefDecay = Coef(tempsDecay);
    coefRelease = Coef(tempsRelease);
    coefSlop = Coef(tempsSlop);
    coefRapide = Coef(kTempsRapide);
    coefSustain = Coef(kTempsSustain);
    echOn = Echantillons(tempsOn);
    echOff = Echantillons(tempsOff);
    echDelay = Echantillons(tempsDelay);
}

void CEnveloppe::Fin()
{
    Reveille();
    for (auto& s : sorties)
        s.Fin();
    proto.Fin();
}

void CEnveloppe::Restart()
{
    Reveille();
    etat = kRepos;
    gateTenu = hold = stopDeclenche = 0;
    proto.aEffacer = 0;
    sorties[1].Effacer();
    sortiesEcrites = 1;
}

// ---- Connections -------------------------------------------------------------------------------------

CTableEntrees<16>* CEnveloppe::TableModulation(int entree)
{
    return entree >= kEntreeSustain && entree <= kEntreeNiveauSortie ? &modulations[entree - kEntreeSustain]
                                                                     : nullptr;
}

CTableEntrees<16>* CEnveloppe::TableTrigger(int entree)
{
    return entree >= kEntreeTrigger && entree <= kEntreeStop ? &triggers[entree - kEntreeTrigger] : nullptr;
}

CSortieModule* CEnveloppe::Sortie(int sortie)
{
    return sortie >= kSortieEnveloppe && sortie <= kSortieBipolaireEchelle
               ? &sorties[sortie - kSortieEnveloppe]
               : nullptr;
}

// Which inputs have connections, and the sources of the trigger inputs, so that a frame reads only what it
// needs and reaches a trigger source without going through its table.
void CEnveloppe::NoteConnexions()
{
    unsigned masque = 0;
    for (int k = 0; k < kNbrModulations; ++k)
        if (!modulations[k].Vide()) masque |= 1u << k;
    modulationsConnectees = masque;
    for (int k = 0; k < kNbrTriggers; ++k)
    {
        stSourcesTrigger& c = sourcesTrigger[k];
        c.nbr = triggers[k].Nombre();
        if (c.nbr > 2) c.nbr = -1;
        for (int j = 0; j < 2; ++j)
            c.source[j] = j < c.nbr ? triggers[k][j].source : nullptr;
    }
    NoteAnnonces();
}

// The words announcing the sources ReposSansSuite reads: the trigger input's, or the gate's without a
// trigger, and the stop's.
void CEnveloppe::NoteAnnonces()
{
    static constexpr uint32_t kMotNul = 0;
    stAnnonces a;
    int nbrMots = 0;
    bool complet = true;
    auto ajoute = [&](int k)
    {
        for (const stEntree& e : triggers[k])
        {
            const stEchangeAudio* s = e.source;
            if (s == nullptr || s->annonce == nullptr)
            {
                complet = false;
                return;
            }
            int i = 0;
            while (i < nbrMots && a.mot[i] != s->annonce)
                ++i;
            if (i == 2)
            {
                complet = false;
                return;
            }
            if (i == nbrMots) a.mot[nbrMots++] = s->annonce;
            a.masque[i] |= s->bitAnnonce;
        }
    };
    entreeRepos =
        sourcesTrigger[0].nbr != 0 ? kEntreeTrigger : (sourcesTrigger[1].nbr != 0 ? kEntreeGate : 0);
    if (entreeRepos != 0) ajoute(entreeRepos - kEntreeTrigger);
    ajoute(kEntreeStop - kEntreeTrigger);
    if (!complet || nbrMots == 0)
        a = stAnnonces{};
    else if (nbrMots == 1)
        a.mot[1] = &kMotNul;
    annonces = a;
}

// Whether every source ReposSansSuite reads is announced as holding 0: each of its sums is then 0.
inline bool CEnveloppe::SourcesReposNulles() const
{
    return sAnnonces && annonces.mot[0] != nullptr &&
           ((*annonces.mot[0] & annonces.masque[0]) | (*annonces.mot[1] & annonces.masque[1])) == 0;
}

// The table's sum of element 0 of every source, in the same order.
float CEnveloppe::SommeTrigger(int entree) const
{
    const int k = entree - kEntreeTrigger;
    const stSourcesTrigger& c = sourcesTrigger[k];
    if (c.nbr < 0) return triggers[k].SommeElement0();
    float somme = 0.0f;
    for (int j = 0; j < c.nbr; ++j)
        if (const float* d = c.source[j]->donnees) somme += d[0];
    return std::isfinite(somme) ? somme : 0.0f;
}

int CEnveloppe::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    Reveille();
    auto* t = TableModulation(entree);
    const int r = t ? t->Connecter(source, id, mode1, mode2) : kConnectionFaite;
    NoteConnexions();
    return r;
}

int CEnveloppe::DeconnectionEntree(int entree, int id)
{
    Reveille();
    auto* t = TableModulation(entree);
    if (!t) return 0;
    t->Deconnection(id);
    NoteConnexions();
    return t->Nombre();
}

void CEnveloppe::AmountConnectionEntree(int id, int entree, int, float amount)
{
    Reveille();
    if (auto* t = TableModulation(entree)) t->InitAmount(amount, id);
}

int CEnveloppe::ConnectionTrigg(int entree, stEchangeAudio* source, int id)
{
    Reveille();
    auto* t = TableTrigger(entree);
    const int r = t ? t->ConnecterTrigg(source, id) : kConnectionFaite;
    NoteConnexions();
    return r;
}

void CEnveloppe::DeconnectionTrigg(int entree, int id)
{
    Reveille();
    if (auto* t = TableTrigger(entree)) t->Deconnection(id);
    NoteConnexions();
    NoteOff();
}

stEchangeAudio* CEnveloppe::GetStructureEchangeSortie(int sortie)
{
    Reveille();
    proto.CompteUtilisateur();
    auto* s = Sortie(sortie);
    return s ? s->Prendre() : nullptr;
}

void CEnveloppe::LibereStructureEchangeSortie(int sortie)
{
    Reveille();
    if (auto* s = Sortie(sortie)) s->Rendre();
    proto.DecompteUtilisateur();
}

// ---- Setters -----------------------------------------------------------------------------------------

void CEnveloppe::SetOrdre(int attaque, int decay, int release, int cycle, int boucle)
{
    Reveille();
    ordreAttaque = attaque;
    ordreDecay = decay;
    ordreRelease = release;
    modeCycle = cycle;
    loop = boucle;
}

void CEnveloppe::TypeMulti(int m, int nombre)
{
    Reveille();
    multi = m;
    // At least one attack, whatever the caller passes.
    nbrAttaques = nombre >= 0 && nombre < INT_MAX ? nombre + 1 : 1;
}

// Non-finite values leave a setting unchanged.
void CEnveloppe::FixeTemps(float ms, float minimum, float& temps, float& coef)
{
    if (std::isnan(ms)) return;
    temps = AuMoins(ms, minimum);
    coef = Coef(temps);
}

void CEnveloppe::TempsAttaque(float ms)
{
    Reveille();
    FixeTemps(ms, kMinAttaque, tempsAttaque, coefAttaque);
}

void CEnveloppe::TempsDecay(float ms)
{
    Reveille();
    FixeTemps(ms, kMinDecay, tempsDecay, coefDecay);
}

void CEnveloppe::TempsSlop(float ms)
{
    Reveille();
    FixeTemps(ms, kMinSlop, tempsSlop, coefSlop);
}

void CEnveloppe::TempsRelease(float ms)
{
    Reveille();
    FixeTemps(ms, kMinRelease, tempsRelease, coefRelease);
}

void CEnveloppe::TempsOn(float ms)
{
    Reveille();
    if (std::isnan(ms)) return;
    tempsOn = ms;
    echOn = Echantillons(tempsOn);
}

void CEnveloppe::TempsOff(float ms)
{
    Reveille();
    if (std::isnan(ms)) return;
    tempsOff = ms;
    echOff = Echantillons(tempsOff);
}

void CEnveloppe::TempsDelay(float ms, double valeurSynchro, float tempo, int synchro)
{
    Reveille();
    float temps = ms;
    // Without a usable tempo the delay falls back to its time in milliseconds.
    if (synchro != 0 && tempo > 0.0f && std::isfinite(tempo) && std::isfinite(valeurSynchro))
    {
        const float beat = 60000.0f / tempo;
        temps = valeurSynchro >= 0.0 ? static_cast<float>(beat * valeurSynchro)
                                     : static_cast<float>(-beat / valeurSynchro);
    }
    tempsDelay = std::isfinite(temps) ? temps : 0.0f;
    echDelay = Echantillons(tempsDelay);
}

void CEnveloppe::NiveauAttaque(float v)
{
    Reveille();
    if (std::isfinite(v)) niveauAttaque = v;
}

void CEnveloppe::NiveauSlop(float v)
{
    Reveille();
    if (std::isfinite(v)) niveauSlop = v;
}

void CEnveloppe::NiveauSustain(float v)
{
    Reveille();
    if (std::isfinite(v)) niveauSustain = v;
}

void CEnveloppe::NiveauDebut(float v)
{
    Reveille();
    if (std::isfinite(v)) niveauDebut = v;
}

void CEnveloppe::SetOutLevel(float niveau)
{
    Reveille();
    if (std::isfinite(niveau)) niveauSortie = niveau;
    sortiesEcrites = 1;
}

void CEnveloppe::SetReglage(float ecart)
{
    Reveille();
    if (!std::isfinite(ecart)) return;
    reglage = 1.0f + 0.1f * ecart;
    ChgtFreq(frequenceEch);
}

void CEnveloppe::SetInActif(int flag)
{
    Reveille();
    if (flag != 0) etat = kRepos;
}

int CEnveloppe::GetTrigged()
{
    const int t = trigged;
    trigged = 0;
    return t;
}

// ---- Notes -------------------------------------------------------------------------------------------

float CEnveloppe::CalculNiveauAttackMulti(int k) const
{
    if (nbrAttaques <= 1) return 1.0f;
    const int dernier = nbrAttaques - 1;
    const int kb = std::clamp(k, 0, dernier);
    return 1.0f - (1.0f - sustainEff) * (1.0f - static_cast<float>(kb) / static_cast<float>(dernier));
}

void CEnveloppe::NoteOn(int decalage)
{
    Reveille();
    trigged = 1;
    if (etat == kRepos)
        etat = kDepart;
    else
    {
        etat = kDelai;
        cptDelay = std::max(0, AjouteBorne(echDelay, decalage));
    }
    TraitementModulation();
    indexMulti = 0;
    if (MultiActif()) niveauMulti = nbrAttaques >= 2 ? CalculNiveauAttackMulti(0) : 1.0f;
    niveauA = attaqueEff;
    cibleSlope = niveauSlop * niveauA;
    gateTenu = 1;
    stopDeclenche = 0;
}

// A trigger starts the note; without a gate above the trigger threshold there is no hold (no sustain).
void CEnveloppe::NoteOnParTrigger(float gate)
{
    NoteOn(0);
    hold = 1;
    if (gate > kSeuilTrigger)
        gateTenu = 1;
    else
        hold = gateTenu = 0;
}

void CEnveloppe::NoteOff()
{
    Reveille();
    const bool auRepos = etat == kFini || etat == kRepos;
    if (auRepos) TraitementSortieFinRelease(nbrEch);
    if (!MultiActif())
    {
        if (!auRepos) etat = kRelease;
        gateTenu = 0;
        hold = loop != 0 ? 1 : 0;
    }
    else
    {
        gateTenu = 0;
        hold = 0;
    }
}

void CEnveloppe::ForceOff()
{
    Reveille();
    TraitementSortieFinRelease(nbrEch);
    stopDeclenche = gateTenu = hold = 0;
    indexMulti = nbrAttaques - 1;
}

// ---- Processing --------------------------------------------------------------------------------------

int CEnveloppe::Traitement(bool& endormie)
{
    if (sRapide && proto.sortieUtilisee && ReposSansSuite())
    {
        // Every source announced: while their words stay clear, the next frames at rest change nothing.
        endormie = sAnnonces && annonces.mot[0] != nullptr;
        return etat;
    }
    endormie = false;
    Reveille();
    return TraitementCommun(nbrEch);
}

// An envelope at rest, its outputs cleared, in one-shot mode, whose trigger inputs start nothing in this
// frame: what TraitementEnveloppe does to it (a gate-driven one notes that it holds by its gate, a stop
// pulse is latched), reading only the inputs that decide. False, having changed nothing that
// TraitementEnveloppe would not set alike, when the frame may do more.
bool CEnveloppe::ReposSansSuite()
{
    if ((etat != kFini && etat != kRepos) || sortiesEcrites != 0 || modeCycle != 0) return false;
    // Sums of sources that hold 0 are 0, below the threshold: nothing starts and no stop is latched.
    const bool nulles = SourcesReposNulles();
    if (entreeRepos == kEntreeTrigger)
    {
        if (hold != 0 && gateTenu == 1) return false;
        if (!nulles && SommeTrigger(kEntreeTrigger) > kSeuilTrigger) return false;
    }
    else if (entreeRepos == kEntreeGate)
    {
        if (gateTenu != 0) return false;
        hold = 1;
        if (!nulles && SommeTrigger(kEntreeGate) > kSeuilTrigger) return false;
    }
    if (!nulles && sourcesTrigger[3].nbr != 0 && stopDeclenche == 0 &&
        SommeTrigger(kEntreeStop) > kSeuilTrigger)
        stopDeclenche = 1;
    return true;
}

int CEnveloppe::TraitementTrame(int nbr)
{
    Reveille();
    return TraitementCommun(nbr);
}

int CEnveloppe::TraitementCommun(int nbr)
{
    if (proto.sortieUtilisee)
        TraitementEnveloppe(nbr);
    else if (proto.ConsommeEffacer())
    {
        TraitementSortieFinRelease(nbr);
        sortiesEcrites = 0;
        etat = kRepos;
    }
    return etat;
}

// Whether this frame is a settled sustain that goes on from the last one: the frame's step would find
// y1 = y2 = its target again (the same level, no modulation), and leave the values and output 24 as they
// are. A value below the rest threshold other than 0 is left to the general step, which flushes it.
inline bool CEnveloppe::SustainReste() const
{
    return sRapide && SustainTenu() && etat == kSustain && modeCycle == 0 && loop == 0 && hold != 0 &&
           modulationsConnectees == 0 && y1 == y2 && y1 == static_cast<double>(sustainEff) &&
           (y2 >= kSeuilRepos || (y2 == 0.0 && !std::signbit(y2))) && std::isfinite(coefSustain);
}

void CEnveloppe::TraitementEnveloppe(int nbrDemande)
{
    const int nbr = std::clamp(nbrDemande, 0, nbrEch);

    const bool aTrigger = sourcesTrigger[0].nbr != 0;
    const bool aGate = sourcesTrigger[1].nbr != 0;
    const bool aStop = sourcesTrigger[3].nbr != 0;
    const float trig = SommeTrigger(kEntreeTrigger);
    const float stop = SommeTrigger(kEntreeStop);
    const float gate = SommeTrigger(kEntreeGate);

    if (modeCycle == 0)
    {
        cptOff = 0;
        if (aTrigger)
        {
            if (trig > kSeuilTrigger) NoteOnParTrigger(gate);
            if (hold != 0 && gateTenu == 1 && gate < kSeuilRelache) NoteOff();
        }
        else if (aGate)
        {
            hold = 1;
            if (gateTenu == 0 && gate > kSeuilTrigger) NoteOn(0);
            if (gateTenu == 1 && gate < kSeuilRelache) NoteOff();
        }
        if (aStop && stop > kSeuilTrigger && stopDeclenche == 0)
        {
            stopDeclenche = 1;
            if (etat != kFini && etat != kRepos) etat = kStop;
        }
    }
    else if (aTrigger)
    {
        if (trig > kSeuilTrigger) NoteOnParTrigger(gate);
        if (hold != 0 && gate < kSeuilRelache) gateTenu = 0;
    }

    float* o24 = sorties[0].Donnees();
    if (etat != kFini && etat != kRepos)
    {
        TraitementModulation();
        if (SustainReste())
        {
            // What TraitementSortieEnveloppe does to a settled sustain, output 24 already holding its value.
            y2Debut = y2;
            cible = sustainEff;
            a1 = coefSustain;
            a2 = 1.0f;
        }
        else if (etat == kDepart)
        {
            TenuSustain(false);
            std::fill_n(o24, nbr, static_cast<float>(y1));
            etat = kDelai;
            cptDelay = echDelay;
        }
        else
        {
            TenuSustain(false);
            TraitementSortieEnveloppe(nbr);
        }

        const float l = niveauSortieEff;
        if (sorties[1].Tenue())
            for (int i = 0; i < nbr; ++i)
                sorties[1][i] = o24[i] * l;
        if (sorties[2].Tenue())
            for (int i = 0; i < nbr; ++i)
                sorties[2][i] = 2.0f * o24[i] - 1.0f;
        if (sorties[3].Tenue())
            for (int i = 0; i < nbr; ++i)
                sorties[3][i] = (2.0f * o24[i] - 1.0f) * l;
        sortiesEcrites = 1;
    }

    if ((etat == kFini || etat == kRepos) && sortiesEcrites)
    {
        TraitementSortieFinRelease(nbrEch);
        std::fill_n(sorties[1].Donnees(), nbrEch, 0.0f);
        std::fill_n(o24, nbrEch, 0.0f);
        std::fill_n(sorties[2].Donnees(), nbrEch, -1.0f);
        std::fill_n(sorties[3].Donnees(), nbrEch, -niveauSortie);
        sortiesEcrites = 0;
    }
}

float CEnveloppe::CoefModule(int entree, float temps, float minimum, float maximum, float coefStocke) const
{
    const auto& t = modulations[entree - kEntreeSustain];
    const float s = t.SommeModulation();
    if (t.Vide() || s == 0.0f) return coefStocke;
    float tm = static_cast<float>(static_cast<double>(temps) * std::exp2(8.0 * s));
    tm = std::min(AuMoins(tm, minimum), maximum);
    return Coef(tm);
}

float CEnveloppe::FacteurNiveau(int entree) const
{
    const auto& t = modulations[entree - kEntreeSustain];
    if (t.Vide()) return 1.0f;
    float f;
    if (version == 0)
    {
        f = 1.0f;
        const bool additifPossible = entree == kEntreeNiveauSortie;
        for (const stEntree& e : t)
        {
            if (!e.source->donnees) continue;
            const float va = e.source->donnees[0] * e.amount;
            f = (additifPossible && e.mode1 == 1) ? f + va : f * va;
        }
        f = ZeroSiNonFini(f);
    }
    else
    {
        float somme = 0.0f;
        for (const stEntree& e : t)
        {
            if (!e.source->donnees) continue;
            const float va = e.source->donnees[0] * e.amount;
            somme += e.mode1 == 1 ? 2.0f * va - 1.0f : va;
        }
        f = 1.0f + ZeroSiNonFini(somme);
    }
    return std::max(0.0f, f);
}

void CEnveloppe::TraitementModulation()
{
    // Without any modulation input connected every effective value is its setting (the general rules below
    // give the same values), read without touching the eight tables.
    if (modulationsConnectees == 0)
    {
        coefAttaqueEff = coefAttaque;
        coefDecayEff = coefDecay;
        coefReleaseEff = releaseActive ? coefRelease : coefRapide;
        echOnEff = echOn;
        echOffEff = echOff;
        sustainEff = niveauSustain;
        attaqueEff = niveauAttaque;
        niveauSortieEff = niveauSortie;
        return;
    }
    // Model 0 and model 1 share the time and count rules; only the level factors differ.
    coefAttaqueEff = CoefModule(kEntreeTempsAttaque, tempsAttaque, kMinAttaqueModulee, INFINITY, coefAttaque);
    coefDecayEff = CoefModule(kEntreeTempsDecay, tempsDecay, kMinDecayModule, INFINITY, coefDecay);
    if (!releaseActive)
        coefReleaseEff = coefRapide;
    else
        coefReleaseEff = CoefModule(kEntreeTempsRelease, tempsRelease, kMinDecayModule,
                                    version == 0 ? INFINITY : kMaxReleaseModele1, coefRelease);

    const auto echantillonsModules = [this](int entree, float temps)
    {
        const float s = modulations[entree - kEntreeSustain].SommeModulation();
        if (s == 0.0f) return Echantillons(temps);
        return Echantillons(std::max(0.0f, temps + 1000.0f * s));
    };
    echOnEff = echantillonsModules(kEntreeTempsOn, tempsOn);
    echOffEff = echantillonsModules(kEntreeTempsOff, tempsOff);

    sustainEff = niveauSustain * FacteurNiveau(kEntreeSustain);
    attaqueEff = niveauAttaque * FacteurNiveau(kEntreeNiveauAttaque);
    niveauSortieEff = niveauSortie * FacteurNiveau(kEntreeNiveauSortie);
}

void CEnveloppe::TraitementSortieFinRelease(int nbr)
{
    TenuSustain(false);
    std::fill_n(sorties[0].Donnees(), std::clamp(nbr, 0, nbrEch), kNiveauRepos);
    gateTenu = hold = cptOff = stopDeclenche = 0;
    y1 = y2 = 0.0;
    if (etat != kRepos) etat = kFini;
}

// ---- Stage machine -----------------------------------------------------------------------------------

void CEnveloppe::ParametresAttaque(double x, float e)
{
    cible = x;
    fin = e;
    if (ordreAttaque == 0)
    {
        a1 = 1.0f;
        a2 = coefAttaqueEff;
    }
    else
    {
        a1 = coefAttaqueEff;
        a2 = kFacteurSecondLisseur * coefAttaqueEff;
    }
}

// Decay, slope, release and stop share one smoother rule.
static void ReglesDescente(float c, int ordre, float& a1, float& a2)
{
    a1 = c;
    a2 = ordre == 0 ? 1.0f : kFacteurSecondLisseur * c;
}

void CEnveloppe::ParametresDecay(bool entreAttaques)
{
    decayEntreAttaques = entreAttaques;
    cible = entreAttaques ? kCibleRelease : sustainEff * kFacteurCibleDecay;
    fin = entreAttaques ? 0.0f : sustainEff;
    ReglesDescente(coefDecayEff, ordreDecay, a1, a2);
}

void CEnveloppe::ParametresEtat(int e)
{
    switch (e)
    {
    case kAttaque:
        if (MultiActif())
            ParametresAttaque(niveauA * kDepassementAttaque * niveauMulti, niveauA * niveauMulti);
        else
            ParametresAttaque(niveauA * kDepassementAttaque, niveauA);
        break;
    case kDecay: ParametresDecay(decayEntreAttaques); break;
    case kSlope:
        cible = cibleSlope * kFacteurCibleSlope;
        fin = cibleSlope;
        ReglesDescente(coefSlop, ordreDecay, a1, a2);
        break;
    case kSustain:
        cible = sustainEff;
        a1 = coefSustain;
        a2 = 1.0f;
        break;
    case kRelease:
        cible = kCibleRelease;
        fin = 0.0f;
        ReglesDescente(coefReleaseEff, ordreRelease, a1, a2);
        break;
    case kStop:
        cible = kCibleRelease;
        fin = 0.0f;
        ReglesDescente(coefRapide, ordreRelease, a1, a2);
        break;
    case kMaintienOn:
        cible = niveauA;
        a1 = a2 = 1.0f;
        break;
    case kDelai:
        cible = y2Debut;
        a1 = a2 = 1.0f;
        break;
    default: // ended, idle, off wait
        cible = 0.0;
        a1 = a2 = 1.0f;
        break;
    }
}

void CEnveloppe::TraitementSortieEnveloppe(int nbr)
{
    y2Debut = y2;
    ParametresEtat(etat);
    if ((etat == kRelease || etat == kFini || etat == kRepos || etat == kAttenteOff || etat == kStop) &&
        y2 < kSeuilRepos)
        y1 = y2 = 0.0;
    if (etat == kAttaque && MultiActif())
    {
        niveauMulti = nbrAttaques > 1 ? CalculNiveauAttackMulti(indexMulti) : 1.0f;
        ParametresEtat(kAttaque);
        if (y2 > niveauA * niveauMulti - kSeuilFin)
        {
            etat = kDecay;
            ParametresDecay(true);
        }
    }
    if (a2 == 1.0f) y1 = y2;

    float* o = sorties[0].Donnees();
    // A held sustain that has settled on its level (a level of zero included), or a finished envelope at
    // rest, stays where it is for the whole frame: the per-sample steps below would leave every value
    // unchanged. A sustain glide (y2 = y1 there) whose value already rounds to the same float as its level
    // settles on the level: the glide never overshoots, so every later value lies between the two and
    // rounds to that float too (the glide itself may stay a few double steps away for ever).
    const bool finis = std::isfinite(a1) && std::isfinite(a2) && std::isfinite(cible);
    const bool sustainPose =
        etat == kSustain && modeCycle == 0 && loop == 0 && hold != 0 && y2 == y1 &&
        ((y1 == cible && (y2 >= kSeuilDenormalDouble || (y2 == 0.0 && !std::signbit(y2)))) ||
         (sRapide && cible >= kSeuilRepos && static_cast<float>(y1) == static_cast<float>(cible)));
    const bool auRepos = (etat == kFini || etat == kRepos) && y1 == 0.0 && y2 == 0.0 && !std::signbit(y1) &&
                         !std::signbit(y2) && a1 == 0.0f && a2 == 0.0f && gateTenu == 0 && hold == 0;
    if (finis && (sustainPose || auRepos))
    {
        if (sustainPose) y1 = y2 = cible;
        std::fill_n(o, nbr, static_cast<float>(y2));
        if (y2 < kSeuilRepos) y2 = 0.0;
        if (y1 < kSeuilRepos) y1 = 0.0;
        TenuSustain(sustainPose && nbr == nbrEch);
        return;
    }
    int i = 0;
    while (i < nbr)
    {
        // A stage whose only way out is a threshold on y2 takes its samples in Palier up to the one that
        // crosses it or needs a flush; that sample, and every other stage, takes the step below.
        const bool descente = etat == kDecay || etat == kSlope || etat == kRelease || etat == kStop;
        if (sRapide && etat == kAttaque)
            i = Palier<true>(o, i, nbr, fin - kSeuilFin);
        else if (sRapide && descente)
            i = Palier<false>(o, i, nbr, fin + kSeuilFin);
        if (i == nbr) break;
        PasGlisseLibre(y1, cible, static_cast<double>(a1));
        PasGlisseLibre(y2, y1, static_cast<double>(a2));
        if (y2 < kSeuilDenormalDouble) y2 = 0.0;
        if (y1 < kSeuilDenormalDouble) y1 = 0.0;
        Transition();
        o[i] = static_cast<float>(y2);
        ++i;
    }
    if (y2 < kSeuilRepos) y2 = 0.0;
    if (y1 < kSeuilRepos) y1 = 0.0;
}

// The smoothers' steps of a threshold-ended stage, from sample i, for as long as a step neither crosses
// the stage's threshold nor has a value to flush: there Transition does nothing and the two smoothers are
// one linear recurrence on their distances to the target, u = y1 - X and v = y2 - X:
//     u' = r1 u,  v' = r2 v + a2 u'   (r1 = 1 - a1, r2 = 1 - a2),
// whose k-th power gives k samples ahead at once: u_k = p_k u, v_k = q_k v + s_k u. Four samples are
// formed side by side from the same start and the start moves four samples per step, so the serial chain
// is one product and one addition per four samples instead of six operations per sample. The values
// differ from the step-by-step ones by a few double roundings (far below what the float output shows).
// Returns the first sample not taken, which the general step then takes. A first smoother that is at 0
// and whose step lands below the flush threshold (a release aiming below 0) stays pinned at 0, each step
// giving the same value to the second smoother: then X is that value for y2 and u stays 0.
template <bool kMontee> int CEnveloppe::Palier(float* o, int i, int nbr, float seuil)
{
    const double c1 = a1, c2 = a2;
    const double epingle = y1 + c1 * (cible - y1);
    stPalier b;
    b.epingle = y1 == 0.0 && !std::signbit(y1) && epingle < kSeuilDenormalDouble;
    b.x = b.epingle ? epingle : cible;
    stPuissancesPalier& w = puissances;
    if (!(w.c1 == c1 && w.c2 == c2 && w.epingle == b.epingle))
    {
        const double r1 = b.epingle ? 0.0 : 1.0 - c1;
        const double r2 = 1.0 - c2;
        double pk = 1.0, qk = 1.0, sk = 0.0;
        for (int k = 0; k < stPalier::kBloc; ++k)
        {
            pk *= r1;
            sk = r2 * sk + c2 * pk;
            qk *= r2;
            w.p[k] = pk;
            w.q[k] = qk;
            w.s[k] = sk;
        }
        w.c1 = c1;
        w.c2 = c2;
        w.epingle = b.epingle;
    }
    std::copy_n(w.p, stPalier::kBloc, b.p);
    std::copy_n(w.q, stPalier::kBloc, b.q);
    std::copy_n(w.s, stPalier::kBloc, b.s);
    b.u = b.epingle ? 0.0 : y1 - b.x;
    b.v = y2 - b.x;
    // A descending y2 below the flush threshold is also below the stage's threshold or takes the same
    // way out: one comparison with the larger of the two.
    b.seuil = kMontee ? seuil : std::max(static_cast<double>(seuil), kSeuilDenormalDouble);
    // y1 lies between its start and X: it needs testing only when one of them is below the flush threshold.
    const bool teste1 = !b.epingle && std::min(y1, b.x) < kSeuilDenormalDouble;
    int fin;
    if (b.epingle)
        fin = b.Boucle<kMontee, true, false>(o, i, nbr);
    else if (teste1)
        fin = b.Boucle<kMontee, false, true>(o, i, nbr);
    else
        fin = b.Boucle<kMontee, false, false>(o, i, nbr);
    // Nothing taken: the states stay exactly as they were.
    if (fin == i) return i;
    y1 = b.epingle ? 0.0 : b.x + b.u;
    y2 = b.x + b.v;
    return fin;
}

template <bool kMontee, bool kEpingle, bool kTeste1>
[[gnu::always_inline]] inline int CEnveloppe::stPalier::Boucle(float* o, int i, int nbr)
{
    const tDoubles q01 = tDoubles::load_unaligned(q), q23 = tDoubles::load_unaligned(q + 2);
    // The last sample's factors in both lanes: the next block's start is formed in both lanes with the
    // same products and sum as its lane, without moving it across from that lane.
    const tDoubles pN(p[kBloc - 1]), qN(q[kBloc - 1]), sN(s[kBloc - 1]);
    const tDoubles vx(x), vs(seuil), vd(kSeuilDenormalDouble);
    tDoubles vu(u), vv(v);
    // One block from the start (vu, vv): its distances v, its values and its stops (a lane set where the
    // sample crosses the threshold or needs a flush).
    struct stBloc
    {
        tDoubles v01, v23, y201, y223;
        tArrets a01, a23;
    };
    // Two samples' stops: y2 past the threshold or to flush, and where y1 needs testing, y1 to flush
    // (facteurs1: its factors p for those samples).
    const auto arrets = [&](tDoubles y2, tDoubles facteurs1)
    {
        tArrets a;
        if constexpr (kMontee)
            a = (y2 > vs) | (y2 < vd);
        else
            a = y2 < vs;
        if constexpr (kTeste1) a = a | ((vx + facteurs1 * vu) < vd);
        return a;
    };
    const auto bloc = [&]
    {
        stBloc r;
        r.v01 = q01 * vv;
        r.v23 = q23 * vv;
        if constexpr (!kEpingle)
        {
            r.v01 = r.v01 + tDoubles::load_unaligned(s) * vu;
            r.v23 = r.v23 + tDoubles::load_unaligned(s + 2) * vu;
        }
        r.y201 = vx + r.v01;
        r.y223 = vx + r.v23;
        r.a01 = arrets(r.y201, tDoubles::load_unaligned(p));
        r.a23 = arrets(r.y223, tDoubles::load_unaligned(p + 2));
        return r;
    };
    // The samples of a block before its first stop (limite: the samples left, when fewer than a block):
    // written, and the run's distances left at the last of them. Returns the samples taken.
    const auto premiers = [&](const stBloc& r, int limite)
    {
        // Lane k's stop as bit k of a mask, the lanes' bits summed.
        const tDoubles bits01{1.0, 2.0}, bits23{4.0, 8.0}, rien(0.0);
        const double somme =
            xsimd::hadd(xsimd::select(r.a01, bits01, rien) + xsimd::select(r.a23, bits23, rien));
        const int arret = static_cast<int>(somme) | (1 << limite);
        const int n = __builtin_ctz(static_cast<unsigned>(arret));
        if (n == 0) return 0;
        alignas(16) float fs[kBloc];
        alignas(16) double vs2[kBloc];
        simd::Arrondit(r.y201, r.y223).store_aligned(fs);
        r.v01.store_aligned(vs2);
        r.v23.store_aligned(vs2 + 2);
        std::copy_n(fs, n, o + i);
        v = vs2[n - 1];
        if constexpr (!kEpingle) u = p[n - 1] * vu.get(0);
        return n;
    };
    // Whole blocks while none of their samples stops: one test of the four lanes' stops together.
    for (; i + kBloc <= nbr; i += kBloc)
    {
        const stBloc r = bloc();
        if (xsimd::any(r.a01 | r.a23))
        {
            const int n = premiers(r, kBloc);
            if (n == 0) break;
            return i + n;
        }
        simd::Arrondit(r.y201, r.y223).store_unaligned(o + i);
        if constexpr (kEpingle)
            vv = qN * vv;
        else
        {
            vv = qN * vv + sN * vu;
            vu = pN * vu;
        }
    }
    if (i < nbr && i + kBloc > nbr)
        if (const int n = premiers(bloc(), nbr - i); n > 0) return i + n;
    v = vv.get(0);
    if constexpr (!kEpingle) u = vu.get(0);
    return i;
}

void CEnveloppe::Transition()
{
    switch (etat)
    {
    case kAttaque:
        if (y2 > fin - kSeuilFin)
        {
            if (echOnEff > 0)
            {
                cptOn = echOnEff;
                y1 = y2 = niveauA;
                etat = kMaintienOn;
                a1 = a2 = 0.0f;
            }
            else if (niveauSlop != 1.0f)
            {
                etat = kSlope;
                y1 = y2 = niveauA;
                ParametresEtat(kSlope);
            }
            else if (MultiActif() && indexMulti >= nbrAttaques - 1)
            {
                // The first smoother restarts from the value reached, so the release does not jump to
                // the attack's overshoot target first.
                etat = kRelease;
                y1 = y2;
                ParametresEtat(kRelease);
            }
            else if (MultiActif())
            {
                etat = kDecay;
                y1 = y2 = niveauA * niveauMulti;
                ParametresDecay(true);
            }
            else
            {
                etat = kDecay;
                y1 = y2 = niveauA;
                ParametresDecay(false);
            }
        }
        break;
    case kDecay:
        if (y2 < fin + kSeuilFin)
        {
            if (MultiActif())
            {
                indexMulti = std::min(indexMulti + 1, std::max(0, nbrAttaques - 1));
                niveauMulti = CalculNiveauAttackMulti(indexMulti);
                etat = kAttaque;
                ParametresEtat(kAttaque);
            }
            else
            {
                etat = kSustain;
                y1 = y2 = sustainEff;
                ParametresEtat(kSustain);
            }
        }
        break;
    case kSlope:
        if (y2 < fin + kSeuilFin)
        {
            etat = kDecay;
            ParametresDecay(false);
        }
        break;
    case kSustain:
        if (modeCycle != 0 || loop != 0 || hold == 0)
        {
            etat = kRelease;
            ParametresEtat(kRelease);
        }
        break;
    case kRelease:
        if (y2 < fin + kSeuilFin)
        {
            a1 = a2 = 0.0f;
            if (modeCycle != 0)
            {
                etat = kAttenteOff;
                cptOff = echOffEff;
                cible = 0.0;
            }
            else if (loop != 0 && hold != 0)
            {
                etat = kDelai;
                cptDelay = echDelay;
                cible = y2Debut;
            }
            else
            {
                cptOff = 0;
                etat = kFini;
            }
            y1 = y2 = 0.0;
        }
        break;
    case kFini:
    case kRepos:
        y1 = y2 = 0.0;
        a1 = a2 = 0.0f;
        gateTenu = hold = 0;
        break;
    case kAttenteOff:
        y1 = y2 = 0.0;
        if (loop == 0)
        {
            cptOff = 0;
            etat = kFini;
            ParametresEtat(kFini);
        }
        else if (--cptOff < 0)
        {
            cptOff = 0;
            if (hold == 0 || gateTenu == 1)
            {
                etat = kDelai;
                cptDelay = echDelay;
                ParametresEtat(kDelai);
            }
            else
            {
                etat = kFini;
                ParametresEtat(kFini);
            }
        }
        break;
    case kMaintienOn:
        if (--cptOn <= 0)
        {
            etat = niveauSlop == 1.0f ? kDecay : kSlope;
            y1 = y2 = niveauA;
            if (etat == kDecay)
                ParametresDecay(false);
            else
                ParametresEtat(kSlope);
        }
        break;
    case kDelai:
        if (--cptDelay < 0)
        {
            cptDelay = 0;
            etat = kAttaque;
            // The multi-attack level applies from the next frame.
            ParametresAttaque(niveauA * kDepassementAttaque, niveauA);
        }
        break;
    case kStop:
        if (y2 < fin + kSeuilFin)
        {
            a1 = a2 = 0.0f;
            cptOff = 0;
            etat = kFini;
            y1 = y2 = 0.0;
        }
        break;
    default: break;
    }
}
