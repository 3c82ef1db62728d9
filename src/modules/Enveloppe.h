#pragma once
// CEnveloppe: the envelope generator of a voice. A state machine whose stages are exponential approaches:
// each stage drives one or two cascaded one-pole smoothers (y1, then y2, the envelope value) toward a
// target beyond its end level, and ends when y2 crosses the end level within 0.001.
//
// States: 0 attack, 1 decay, 2 slope, 3 sustain, 4 release, 5 ended, 6 idle, 7 start (one frame after a
// note-on from idle), 8 off wait (cycle mode), 9 on-time hold, 10 delay, 11 stop (quick release).
//
// Inputs (16 slots each): 12 sustain level, 13 attack time, 14 decay time, 15 release time, 16 attack
// level, 17 on time, 18 off time, 19 output level (modulation, read once per frame from element 0 with the
// target amount); 20 trigger, 21 gate, 22 spare trigger, 23 stop (trigger inputs).
// Outputs: 24 envelope, 25 scaled by the output level, 26 bipolar, 27 bipolar scaled (25-27 only while
// held).

#include "modules/CompteurInstances.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

#include <limits>

class CEnveloppe
{
public:
    enum EEtat
    {
        kAttaque = 0,
        kDecay = 1,
        kSlope = 2,
        kSustain = 3,
        kRelease = 4,
        kFini = 5,
        kRepos = 6,
        kDepart = 7,
        kAttenteOff = 8,
        kMaintienOn = 9,
        kDelai = 10,
        kStop = 11
    };

    static constexpr int kEntreeSustain = 12;
    static constexpr int kEntreeTempsAttaque = 13;
    static constexpr int kEntreeTempsDecay = 14;
    static constexpr int kEntreeTempsRelease = 15;
    static constexpr int kEntreeNiveauAttaque = 16;
    static constexpr int kEntreeTempsOn = 17;
    static constexpr int kEntreeTempsOff = 18;
    static constexpr int kEntreeNiveauSortie = 19;
    static constexpr int kEntreeTrigger = 20;
    static constexpr int kEntreeGate = 21;
    static constexpr int kEntreeTriggerLibre = 22;
    static constexpr int kEntreeStop = 23;
    static constexpr int kSortieEnveloppe = 24;
    static constexpr int kSortieEchelle = 25;
    static constexpr int kSortieBipolaire = 26;
    static constexpr int kSortieBipolaireEchelle = 27;

    CEnveloppe() { sCptInstance.Incremente(); }
    ~CEnveloppe() { sCptInstance.Decremente(); }
    CEnveloppe(const CEnveloppe&) = delete;
    CEnveloppe& operator=(const CEnveloppe&) = delete;

    int Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Restart();

    // One frame; returns the state after it. endormie: the frame was at rest with every trigger source
    // announced, so that while the words it announces on (MotAnnonce, MasqueAnnonce) stay clear the next
    // frames would change nothing (see MarqueSommeil).
    int Traitement(bool& endormie);
    int Traitement()
    {
        bool endormie = false;
        return Traitement(endormie);
    }
    int TraitementTrame(int nbr);

    void NoteOn(int decalage);
    void NoteOff();
    void ForceOff();
    void SetInActif(int flag);

    int GetTrigged();
    int GetEtat() const { return etat; }
    int SortieEtatInterne() const { return proto.sortieUtilisee ? etat : kRepos; }
    int OnOff() const { return proto.OnOff(); }

    void SetVersion(int modele)
    {
        Reveille();
        version = modele;
    }
    void SetOrdre(int attaque, int decay, int release, int cycle, int boucle);
    void SetLoop(int boucle)
    {
        Reveille();
        loop = boucle;
    }
    void TypeMulti(int multi, int nombre);
    void TempsAttaque(float ms);
    void TempsDecay(float ms);
    void TempsSlop(float ms);
    void TempsRelease(float ms);
    void TempsOn(float ms);
    void TempsOff(float ms);
    void TempsDelay(float ms, double valeurSynchro, float tempo, int synchro);
    void NiveauAttaque(float v);
    void NiveauSlop(float v);
    void NiveauSustain(float v);
    void NiveauDebut(float v);
    void ReleaseOn(int on)
    {
        Reveille();
        releaseActive = on;
    }
    void SetOutLevel(float niveau);
    void SetReglage(float ecart);

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    int DeconnectionEntree(int entree, int id);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount);
    int ConnectionTrigg(int entree, stEchangeAudio* source, int id);
    void DeconnectionTrigg(int entree, int id);
    stEchangeAudio* GetStructureEchangeSortie(int sortie);
    void LibereStructureEchangeSortie(int sortie);

    // Tests switch the fast paths off (threshold-ended stages run four samples at a time, a sustain glide
    // settling once its float output no longer moves, a frame at rest that starts nothing reading only
    // the inputs that decide) to compare them with the general per-sample step.
    static inline bool sRapide = true;
    // Tests switch off the announcing words (see stAnnonces) to compare with a frame at rest that reads
    // every trigger source.
    static inline bool sAnnonces = true;

    // The owner's word of marks and this envelope's bit in it (a word of its own by default): the owner
    // sets the bit after a frame that reports the envelope asleep, and may leave the next frames out while
    // the words announced stay clear; every frame that is not at rest and every call but the const ones
    // and GetTrigged (which only clears the count the owner reads right after the frame) clears it.
    void MarqueSommeil(uint32_t* mot, uint32_t bit)
    {
        Reveille();
        marque = mot != nullptr ? mot : &marquePropre;
        bitMarque = bit;
    }
    bool Endormie() const { return (*marque & bitMarque) != 0; }
    const uint32_t* MotAnnonce(int i) const { return annonces.mot[i & 1]; }
    uint32_t MasqueAnnonce(int i) const { return annonces.masque[i & 1]; }

    // Read access for tests and the owner.
    float CoefRapide() const { return coefRapide; }
    float CoefSustain() const { return coefSustain; }
    float TempsAttaqueMs() const { return tempsAttaque; }
    float TempsDecayMs() const { return tempsDecay; }
    float TempsSlopMs() const { return tempsSlop; }
    float TempsReleaseMs() const { return tempsRelease; }
    float TempsDelayMs() const { return tempsDelay; }
    int EchDelay() const { return echDelay; }
    float CoefAttaqueEffectif() const { return coefAttaqueEff; }
    float CoefReleaseEffectif() const { return coefReleaseEff; }
    float NiveauSortieEffectif() const { return niveauSortieEff; }
    const CProtocole& Protocole() const { return proto; }

    static inline CCompteurInstances sCptInstance;

private:
    static constexpr int kNbrModulations = 8;
    static constexpr int kNbrTriggers = 4;

    CTableEntrees<16>* TableModulation(int entree);
    CTableEntrees<16>* TableTrigger(int entree);
    CSortieModule* Sortie(int sortie);
    void Reveille() { *marque &= ~bitMarque; }
    void NoteConnexions();
    void NoteAnnonces();
    bool SourcesReposNulles() const;
    float SommeTrigger(int entree) const;

    int TraitementCommun(int nbr);
    bool ReposSansSuite();
    void TraitementEnveloppe(int nbr);
    void TraitementModulation();
    void TraitementSortieEnveloppe(int nbr);
    bool SustainReste() const;
    void TraitementSortieFinRelease(int nbr);
    void NoteOnParTrigger(float gate);
    void FixeTemps(float ms, float minimum, float& temps, float& coef);
    void ParametresEtat(int e);
    void ParametresAttaque(double cible, float fin);
    void ParametresDecay(bool entreAttaques);
    void Transition();
    template <bool kMontee> int Palier(float* o, int i, int nbr, float seuil);
    // A threshold-ended stage's run, several samples at a time (see Palier).
    struct stPalier
    {
        static constexpr int kBloc = 4;
        double p[kBloc], q[kBloc], s[kBloc]; // k + 1 samples ahead: u = p u, v = q v + s u
        double x, u, v, seuil;
        bool epingle;
        // Whole blocks while none of their samples stops, then the block that stops or the frame's last
        // samples. Inline in Palier: out of line, the run's record would stay in memory.
        template <bool kMontee, bool kEpingle, bool kTeste1>
        [[gnu::always_inline]] int Boucle(float* o, int i, int nbr);
    };
    // The powers of the last Palier call, kept with the smoothers' coefficients they were formed from: a
    // stage keeps its coefficients from frame to frame, so a frame forms them again only when they change.
    struct stPuissancesPalier
    {
        double c1 = std::numeric_limits<double>::quiet_NaN(), c2 = c1;
        bool epingle = false;
        double p[stPalier::kBloc], q[stPalier::kBloc], s[stPalier::kBloc];
    };
    stPuissancesPalier puissances;
    float CalculNiveauAttackMulti(int k) const;
    bool MultiActif() const { return multi == 1; }
    float Coef(float ms) const;
    int Echantillons(float ms) const;
    float CoefModule(int entree, float temps, float minimum, float maximum, float coefStocke) const;
    float FacteurNiveau(int entree) const;

    // What a frame at rest reads lies first, in one cache line with the protocol's flags that follow: the
    // sixteen voices' envelopes at rest cost one line each.
    alignas(64) int etat = kRepos;
    int sortiesEcrites = 0;
    int modeCycle = 0;
    int hold = 0;
    int gateTenu = 0;
    int stopDeclenche = 0;
    int trigged = 0;
    // The input a frame at rest reads: the trigger's, or the gate's without a trigger (kEntreeGate), or
    // neither (0).
    int entreeRepos = 0;
    // The announcing words (stEchangeAudio::annonce) of the trigger sources a frame at rest reads, with
    // this envelope's bits in each: while both words masked are 0, every one of those sources holds 0 and
    // the frame need not reach them. mot[0] null: some source announces nothing, or more than two words
    // are involved; an unused mot[1] points to a word that stays 0.
    struct stAnnonces
    {
        const uint32_t* mot[2] = {nullptr, nullptr};
        uint32_t masque[2] = {0, 0};
    };
    stAnnonces annonces;
    CProtocole proto;
    uint32_t* marque = &marquePropre;
    uint32_t bitMarque = 1;
    uint32_t marquePropre = 0;

    // Timing.
    float frequenceEch = 44100.0f;
    float echParMs = 44.1f;
    float reglage = 1.0f;
    float echParMsReglage = 44.1f; // n: every conversion from milliseconds uses it
    int nbrEch = 44;

    // Connections as each frame reads them: bit k of the mask is set while modulation input 12 + k has
    // connections; a trigger input with at most two connections keeps their sources here (count -1: more,
    // read from the table).
    struct stSourcesTrigger
    {
        int nbr = 0;
        const stEchangeAudio* source[2] = {nullptr, nullptr};
    };
    unsigned modulationsConnectees = 0;
    stSourcesTrigger sourcesTrigger[kNbrTriggers];

    // Settings.
    int version = 0;
    int ordreAttaque = 0;
    int ordreDecay = 0;
    int ordreRelease = 0;
    int loop = 0;
    int multi = 0;
    int nbrAttaques = 1;
    int releaseActive = 1;
    float tempsAttaque = 1.0f;
    float tempsDecay = 1.0f;
    float tempsSlop = 1.0f;
    float tempsRelease = 1.0f;
    float tempsOn = 0.0f;
    float tempsOff = 1.0f;
    float tempsDelay = 0.0f;
    float niveauAttaque = 1.0f;
    float niveauSlop = 1.0f;
    float niveauSustain = 0.0f;
    float niveauSortie = 1.0f;
    float niveauDebut = 0.0f;

    // Derived.
    float coefAttaque = 0.0f;
    float coefDecay = 0.0f;
    float coefSlop = 0.0f;
    float coefRelease = 0.0f;
    float coefRapide = 0.0f;
    float coefSustain = 0.0f;
    int echOn = 0;
    int echOff = 0;
    int echDelay = 0;

    // Per-frame effective values.
    float sustainEff = 0.0f;
    float attaqueEff = 1.0f;
    float niveauSortieEff = 1.0f;
    float coefAttaqueEff = 0.0f;
    float coefDecayEff = 0.0f;
    float coefReleaseEff = 0.0f;
    int echOnEff = 0;
    int echOffEff = 0;

    // Note state.
    double y1 = 0.0;
    double y2 = 0.0;
    double y2Debut = 0.0; // y2 at the start of the current stage-machine call
    float niveauA = 1.0f; // attack level latched at note-on
    float cibleSlope = 1.0f;
    int cptDelay = 0;
    int cptOn = 0;
    int cptOff = 0;
    int indexMulti = 0;
    float niveauMulti = 1.0f;
    bool decayEntreAttaques = false;
    // Output 24's record marked constant: the last frame ended on a settled sustain (y1 = y2 = target, the
    // sustain's smoother set) and wrote its value to every sample of output 24, which nothing else writes,
    // so a next frame that settles on the same value need not write it again. The mark is this state: its
    // readers and the next frame read the same field.
    void TenuSustain(bool tenu) { sorties[0].echange.constante = tenu ? 1 : 0; }
    bool SustainTenu() const { return sorties[0].echange.constante != 0; }

    // Current stage.
    double cible = 0.0;
    float fin = 0.0f;
    float a1 = 1.0f;
    float a2 = 1.0f;

    // The outputs and trigger tables follow the note state; the modulation tables, read only while an
    // input is connected, come last.
    CSortieModule sorties[4];
    CTableEntrees<16> triggers[kNbrTriggers];
    CTableEntrees<16> modulations[kNbrModulations];
};
