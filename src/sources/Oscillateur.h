#pragma once
// COscillateur: the voice oscillator. A small automaton traces a piecewise-linear wave whose shape one
// width parameter morphs from triangle through sawtooth and double-rate sawtooth to narrow pulse-like
// shapes; every corner of that naive wave is replaced by its band-limited form, a tabulated step and ramp
// (OscillateurTables.h) added into a look-ahead ring of samples at the corner's position to within one
// tick (1/os of a sample). A second output carries a sine shaped by the same width, a third the sub-sample
// sync edges with which a second oscillator is hard-synced.
//
// Outputs: 0 mix (saw + sine), 1 sine, 2 square and 4 triangle (records that nothing renders), 3 second
// saw, 5 sync frame (type 4: one int per sample, -300000 idle, -1 no edge, else the edge's offset in
// ticks before that sample). Inputs: 6 sync (a master's output 5), 7 pitch in semitones, 8 width offset.
//
// Time inside the automaton is counted in ticks; the period P is a 64-bit tick count, so low pitches at
// high rates cannot overflow it. The frequency is clamped to 0.1 Hz .. min(16 kHz, 0.45 fs).

#include "modules/EchangeAudio.h"
#include "modules/Protocole.h"
#include "modules/SequenceLogistique.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/TablesStatiques.h"
#include "modules/Tampon.h"
#include "sources/BloqueurDc.h"
#include "sources/OscillateurTables.h"

#include <cstdint>

class COscillateur
{
public:
    static constexpr int kSortieMix = 0;
    static constexpr int kSortieSinus = 1;
    static constexpr int kSortieCarre = 2;
    static constexpr int kSortieScie2 = 3;
    static constexpr int kSortieTriangle = 4;
    static constexpr int kSortieSynchro = 5;
    static constexpr int kNbrSorties = 6;
    static constexpr int kEntreeSynchro = 6;
    static constexpr int kEntreePitch = 7;
    static constexpr int kEntreeWidth = 8;
    static constexpr int kSynchroInactive = -300000; // sync frame of an idle oscillator
    static constexpr int kPasDeFront = -1;           // sync frame sample without an edge
    static constexpr float kFrequenceMin = 0.1f;
    static constexpr float kFrequenceMax = 16000.0f;
    static constexpr float kFractionNyquistMax = 0.45f; // of the sample rate

    COscillateur();
    ~COscillateur();
    COscillateur(const COscillateur&) = delete;
    COscillateur& operator=(const COscillateur&) = delete;

    // Oscillateur.cpp: life cycle. Init returns 0, or 1 when the sine table is missing or unusable or an
    // allocation fails (the oscillator then stays uninitialised and inert).
    int Init(float frequenceEch, int numeroInstance, stTable* sinus);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Actif(int on);
    void ForceOnOf(int on);
    int OnOff() const;
    void Traitement();

    // Oscillateur.cpp: connections.
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int entree, int id);
    void AmountConnectionEntree(int id, int entree, int, float amount);
    stEchangeAudio* GetStructureEchangeSortie(int sortie);
    void LibereStructureEchangeSortie(int sortie);

    // Oscillateur.cpp: setters (plain stores; processing picks them up at its next use).
    void SetFrequence(float hz);
    float GetFrequence() const { return pitch.freqCible; }
    void DeTuneFreq(float profondeur, float lissage);
    // The pitch drift's logistic sequence: its owner's (an engine shares one among its oscillators), or
    // with null the oscillator's own, which starts again at each Init.
    void SetSequenceDerive(double* sequence) { sequenceDerive = sequence ? sequence : &sequenceDerivePropre; }
    void SetWidth(float w, int, int);
    void SetFormeOnde(int scie, int, int carre, int triangle, int sinus, int extra);
    void SetLevel(float niveau, int sortie);
    void SetSynchro(int on) { marche.synchro = on > 0; }
    void SetReTrigOsc(int mode);
    void SetTest(int valeur, int) { config.test = valeur; }
    void SetMode(int) {}
    void SetOscillateurTable(int) {}
    void SetQuality(int) {}
    void SetCompatibiliteOldTESK3(int) {}
    int getErreurPWM() const { return 0; }
    int GetNbrEchTraitement() const { return config.nbrEch; }

    // Oscillateur.cpp: diagnostics, the correction family in use, and a way to render with another family of
    // the same os (null returns to the family chosen by the rate). Used to measure what other tables would
    // do.
    const stFamilleCorrection* FamilleEnUsage() const { return correction.famille; }
    // The fast part of the pitch drift is always on after Init; switching it off leaves an exactly
    // periodic wave, so that a measurement sees the corrections alone.
    void SetDeriveRapide(int on) { config.deriveRapide = on != 0; }
    // The shape's states are placed again only when the period in ticks or the width moved since they were
    // last placed; with this off they are placed at every parameter step, as the reference of that saving.
    void SetFormeGardee(int on) { config.formeGardee = on != 0; }
    void ForceFamilleCorrection(const stFamilleCorrection* f);

    static int NombreInstances();

    // OscillateurSortie.cpp: renderers the class holds and its processing does not invoke: square and
    // triangle stages into output 0 from rings that nothing writes, their ring cleaning, duplicates of the
    // sync stages, the random level impulse, and the slot of a table-file generator.
    void SortieEchCarre(long ajout);
    void SortieEchTriangle();
    void MiseAZeroGardeFifoCarre();
    void SortieSynchro() { SortieSynchroVardo(); }
    void EntreeTrameSynchro() { EntreeTrameSynchroVardo(); }
    void AleatoireImpulsion(float* niveauCarreImpulsion, double* niveauScieImpulsion);
    int CalculFichier(float, int, int, int, float*, float*, float*, double*, char*, char*, char*)
    {
        return 0;
    }

private:
    static constexpr int kNbrEtats = 8;
    static constexpr int kCoinMontant = 13;                   // ends when level >= threshold
    static constexpr int kCoinDescendant = 14;                // ends when threshold >= level
    static constexpr int kCoinPhase = 15;                     // ends when threshold >= phase
    static constexpr int kAucun = 0, kCoin = 1, kSynchro = 2; // pending marks

    // Oscillateur.cpp: life cycle and the frame.
    void ReInitialisation();
    void InitActifOnOf(int ancien, int nouveau);
    void EffacerAnneaux();
    void AppliqueFamille(const stFamilleCorrection& f, const stTablesParPhase* parPhase);
    void CalculDiscontinuite();
    float FrequenceMax() const;
    void GenerationEchantillons();
    void GenerationTrameEchantillonsVardoAutomate();
    void AvanceDerive();
    void TraitementModulation();
    int TraitementParametre();

    // OscillateurAutomate.cpp: the corner automaton, its sine, and the shape the width gives its states.
    struct stFormeSinus; // what the shaped sine value reads, gathered for the sample loop
    stFormeSinus FormeSinus() const;
    static double ValeurSinus(const stFormeSinus& f, double theta);
    double ValeurSinus() const;
    void ApresCorrection();
    void BoucleAutomateSynchro();
    template <bool kSinus> void BoucleAutomateLibre();
    struct stCourse;
    template <bool kSinus, int kGenre> static bool Course(stCourse& c, int limite, const COscillateur& o);
    bool CoinAtteint() const
    {
        return CoinAtteint(automate.genreCourant, automate.seuilCourant, automate.niveau, automate.phase);
    }
    static bool CoinAtteint(int genreCoin, double seuil, double niveauCoin, double phaseCoin);
    int DecalageCoinCourant() const
    {
        return DecalageCoin(automate.genreCourant, automate.seuilCourant, automate.niveau, automate.phase);
    }
    int DecalageCoin(int genreCoin, double seuil, double niveauCoin, double phaseCoin) const;
    void DefinitEtat(int e, int64_t duree, int suivant, double penteTick, double hauteur, double seuilNiveau,
                     double seuilPhase, int genre);
    void PrendEtat(int e);
    void GardeSeuil();
    void CalculParametresVardo1();
    void PlaceForme();
    bool FormeEnPlace(int64_t p, double w) const;
    // PlaceForme's width regions. A narrow shape (width above 0.5) is two states, 4 and 5, whose lengths,
    // heights and slopes each region computes and one placement uses.
    struct stFormeEtroite
    {
        int64_t d4, d5;
        double h4, h5, s4, p5, seuil5;
        int genre5;
    };
    void PlaceTriangleScie(double w, double P, bool debut, int ancien);
    void PlaceScieDoubleScie(double w, double P, bool debut, int ancien);
    stFormeEtroite FormeEtroiteLarge(double w, double P) const;
    stFormeEtroite FormeEtroiteMoyenne(double w, double P) const;
    stFormeEtroite FormeEtroiteFine(double w, double P) const;
    void PlaceEtroite(const stFormeEtroite& e, double P, bool debut, int ancien);
    int64_t Tronque(double x) const; // x as a tick count held to [0, P]

    // OscillateurCorrections.cpp: the step and ramp corrections, walks over the tables.
    struct stLectureTable
    {
        const float* entree; // the entry of a tick index
        int pas;             // distance to the entry os ticks further
    };
    stLectureTable LectureTable(const float* table, const float* parPhase, int i) const;
    stLectureTable LectureAvant(const float* table, const float* parPhase, int avant, int fin) const;
    int FinEchelonApres(int apres) const;
    void AjouteEchelonApresContigu(int apres, const float* t, double hauteur);
    void AjouteEchelonApres(int decalage, int k, double hauteur);
    void AjouteEchelon(int decalage, int k, double hauteur);
    void AjouteRampe(int decalage, int k, int ancien, int nouveau);
    void AjouteRampeEtEchelon(int decalage, int k, int ancien, int nouveau, double hauteur);
    double Delta(int ancien, int nouveau, int k, int decalage) const;
    int genereDiscontinuiteVardo1(int decalage);
    int CorrigeCoinVardo1(int decalage);
    int genereSynchroVardo1(int decalage, double niveauAuSynchro);
    int remonteeDuTempsVardo(int nbr);

    // OscillateurSortie.cpp: the output stage.
    void EntreeTrameSynchroVardo();
    void SortieEchantillons();
    void SortieEchScie(long ajout);
    void NettoieAnneauOnde();
    void BloqueurDcScie(float* scie);
    void SortieEchSinus(int ajout);
    void SortieSynchroVardo();

    CProtocole proto; // frame length and the null record of empty slots
    CTableEntrees<16> entreePitch;
    CTableEntrees<16> entreeWidth;

    CSortieModule sorties[kNbrSorties];

    // Configuration: the rates and frame length of Init and ChgtFreq.
    struct stEtatConfig
    {
        bool initialise = false;
        bool amorce = false;
        float fsMs = 44.1f;
        float fs = 44100.0f;
        double fsOs = 0.0;
        double invFsOs = 0.0;
        double invFs = 0.0;
        int nbrEch = 44;
        int numeroInstance = 0;
        float moins16SurFs = 0.0f;
        float fsSur44100 = 1.0f;
        int test = 0;
        bool deriveRapide = true;
        bool formeGardee = true;
    };

    // The correction family in use and where its tables are read.
    struct stEtatCorrection
    {
        int decalageOs = 9; // os = 1 << decalageOs (every family's os is a power of two)
        int masqueOs = 511;
        const stFamilleCorrection* famille = nullptr;
        const stFamilleCorrection* familleForcee = nullptr;
        int os = 512;
        float invOs = 1.0f / 512.0f;
        const float* tImpulsion = nullptr;
        const float* tEchelon = nullptr;
        const float* tRampe = nullptr;
        const float* tEchelonParPhase = nullptr; // the same tables laid out by phase, when they are shared
        const float* tRampeParPhase = nullptr;
        int ecartParPhase = 0; // distance between two phases' rows in that layout
        int longueurEch = 0;
        int longueurTicks = 0;
        int finUtileEchelon = 0; // the step table holds exactly 1 from this index on (that tail adds 0)
        int debutUtileRampe = 0; // the ramp table holds exactly 0 below this index
        int demiLongueurEch = 0;
        int demiLongueurTicks = 0;
        int centre = 0;
        int retardEch = 0; // D
        int retardTicks = 0;
    };

    // The look-ahead rings the corrections write into and the output stage reads.
    struct stEtatAnneaux
    {
        CTampon scieBloquee; // one frame of the DC-blocked saw, before the output levels
        CTamponDe<double> anneauOnde;
        CTamponDe<double> anneauSinus;
        CTamponEntier anneauMarques;
        CTamponDe<double> anneauCarre;
        CTamponDe<double> anneauTriangle;
        int tailleAnneau = 256;
        int masque = 255;
        int avance = 88; // look-ahead A
        int indexLecture = 0;
        int indexEcriture = 0;
        int indexDernier = 0;
    };

    // Smoothing coefficients.
    struct stEtatLissage
    {
        float coef1msEch = 0.0f;
        float coef1msTrame = 0.0f;
        float coefWidth = 0.0f;
        float coefFreq = 0.0f;
        float coefNiveau = 0.0f;
        float coefNiveau2 = 0.0f;
        float coefDerive = 0.0f;
        float unMoinsCoefDerive = 0.0f;
    };

    // The pitch drift and the random level impulse.
    struct stEtatDerive
    {
        float paramDerive = 1.0f;
        float derive = 0.0f;
        float deriveHaute = 0.0f;
        float deriveBasse = 0.0f;
        float lissageDerive = 0.01f;
        float profondeurDerive = 0.002f;
        double aleatImpulsion = 0.0;
        double paramImpulsion = 0.98;
        int indexImpulsion1 = 0;
        int indexImpulsion2 = 1;
        float melangeImpulsion = 0.0f;
    };

    // Pitch: the target, its glide and the modulated frequency in use.
    struct stEtatPitch
    {
        float freqCible = 1.0f;
        float freqBase = 1.0f;
        float freqBaseGlissee = 1.0f;
        double freqModulee = 1.0;
        double freqUtilisee = 1.0;
        bool freqChangee = false;
    };

    // Width: the target, its glide and the value the shape was placed for.
    struct stEtatWidth
    {
        float widthUtilisee = 0.1f;
        float widthLissee = 0.1f;
        float widthCible = 0.1f;
        float widthEffective = 0.1f;
        bool widthChangee = false;
    };

    // Modulation sums of the frame.
    struct stEtatModulation
    {
        float sommePitch = 0.0f;
        float sommeWidth = 0.0f;
        float pitchFacteur = 0.0f; // the pitch sum of which facteurPitch is the power
        double facteurPitch = 1.0;
        float facteurDetune = 1.0f;
    };

    // Sync input: the master's edges, queued in a ring.
    struct stEtatSynchro
    {
        stEchangeAudio* sourceSynchro = nullptr;
        CTamponEntier anneauSynchro;
        int indexLectureSynchro = 0;
        int indexEcritureSynchro = 0;
        int distanceSynchro = 0;
        bool synchroDemarree = false;
    };

    // Sine: its table, phase and the shape the width gives it.
    struct stEtatSinus
    {
        double formeSinusA = -1.0; // the shaped sine's a for which formeSinusK was made (none yet)
        double formeSinusK = 0.0;
        int nbrPointsSinus = 0;
        int demiPointsSinus = 0;
        int masqueSinus = 0;
        double phaseSinus = 0.0;
        const double* tableSinus = nullptr;
        double incrementSinus = 0.0;
        int sinusForme = 1;
        double dernierSinus = 0.0;
        double a2 = 0.25;
        double a = 0.5;
        double moins1MoinsK = 1.0;
        double K = -2.0;
        double c1 = 13.92820323;
        double c2 = -14.92820323;
    };

    // The automaton: its segment, level, phase and time, and the states the shape defines.
    struct stEtatAutomate
    {
        double niveau = 0.0;
        double phase = 0.0;
        double pasPhase = 0.0;
        int64_t temps = 0;
        int64_t periode = 0; // P
        double seuilCourant = 0.0;
        double penteCourante = 0.0;
        double penteRetour = 0.0;
        double seuilNiveau[kNbrEtats] = {};
        double seuilPhase[kNbrEtats] = {};
        int64_t duree[kNbrEtats] = {};
        int suivant[kNbrEtats] = {};
        double penteEch[kNbrEtats] = {};
        double penteTick[kNbrEtats] = {};
        double penteL[kNbrEtats] = {};
        double hauteur[kNbrEtats] = {};
        int genre[kNbrEtats] = {};
        int genreCourant = kCoinMontant;
        int etat = 0;
        double niveauSynchro = 0.0;
        int decalageCoin = 0;
        int compteurEch = 0;
        int echSinusCalcules = 0; // samples before the frame's first one written with the sine, at least
        int marqueEnAttente = kAucun;
        // The period and width the states were last placed for (periode 0: none, or states changed since).
        int64_t periodePlacee = 0;
        double widthPlacee = 0.0;
    };

    // Switches: activity, sync, restart and the first frame.
    struct stEtatMarche
    {
        bool redemarrageActivation = false;
        bool sansGlissement = false;
        bool razIndexEcriture = true;
        bool premiereTrame = true;
        bool actif = false;
        bool synchro = false;
        bool synchroEnVigueur = false;
        bool forceOn = true;
    };

    // Output stage: the saw's DC blocker and the mix levels.
    struct stEtatSortie
    {
        stCoefsBloqueurDc coefsDc;
        float etatDcScie = 0.0f;
        float coefDc = 0.0f;
        float unMoinsCoefDc = 0.0f;
        float niveauScie = 0.0f, cibleScie = 0.0f;
        float niveauCarre = 0.0f, cibleCarre = 0.0f;
        float niveauTriangle = 0.0f, cibleTriangle = 0.0f;
        float niveauSinus = 0.0f, cibleSinus = 0.0f;
        float cibleSortie[5] = {};
        float niveauSortie[5] = {};
        int formeExtra = 0;
        bool etageScie = false;
        bool sinusRequis = false;
        bool calculSinus = false;
        bool scieAvant = false;
        bool sinusAvant = false;
        bool synchroAvant = false;
    };

    // The module's state, last.
    stEtatConfig config;
    stEtatCorrection correction;
    stEtatAnneaux anneaux;
    stEtatLissage lissages;
    stEtatDerive alea;
    double* sequenceDerive = &sequenceDerivePropre;
    double sequenceDerivePropre = CSequenceLogistique::kDepart;
    stEtatPitch pitch;
    stEtatWidth width;
    stEtatModulation modulation;
    stEtatSynchro entreeSynchro;
    stEtatSinus sinusoide;
    stEtatAutomate automate;
    stEtatMarche marche;
    stEtatSortie etage;
};
