#pragma once
// CSeqPolyphonique: the engine's polyphonic step sequencer. Eight tracks of up to 128 steps; track t
// belongs to voice t. Each step holds two values and a state in three planes:
//   plane 0  value A (by default the key pitch) as (1 + v) / 2
//   plane 1  value B (by default the velocity) as (1 + v) / 2
//   plane 2  state: 0 empty, 0.5 tied (sets the values, starts no note), 1.0 note start
// It records what the keyboard plays on a track's voice, at the running step (clocked mode) or step by
// step, and plays the tracks back as per-track control outputs: two smoothed values, a gate and a
// one-frame trigger.
//
// Ports, on the module protocol (16 slots, 15 live):
//   per track  1 value A to record (sum x amount), 2 value B to record, 3 record trigger (sum > 0.4)
//   global     4 start (trigger-play mode 1), 5 keyboard gate (hysteresis 0.4 / 0.5), 6 reset,
//              7 step advance in step mode (rising edge)
//   outputs    per track: 8 trigger, 9 gate (whole frame), 10 smoothed A (selected tracks only),
//              11 smoothed B, 12 unipolar B; 13..16 the smoothed A of tracks 0..3 whatever the selection
// The clock and the play/record step run only while some output is handed out.
//
// Threads: the frame functions and every setter run on the audio thread (or on the thread applying an
// engine change while no frame renders). The queries other threads make (planes, recorded flags, trigger
// flags, counter, running state) read relaxed atomics; the read-and-clear flags use an atomic exchange.
// A plane read during a frame may mix old and new steps for that frame.

#include "engine/Relaxe.h"
#include "modules/CompteurInstances.h"
#include "modules/EchangeAudio.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"

class CSeqPolyphonique
{
public:
    static constexpr int kNbrPistes = 8;
    static constexpr int kNbrPasMax = 128;
    static constexpr int kNbrPasMin = 2;
    static constexpr int kNbrPlans = 3;
    static constexpr int kNbrSlots = 16;

    static constexpr int kEntreeValeurA = 1;
    static constexpr int kEntreeValeurB = 2;
    static constexpr int kEntreeTrigg = 3;
    static constexpr int kEntreeStart = 4;
    static constexpr int kEntreeGateClavier = 5;
    static constexpr int kEntreeReset = 6;
    static constexpr int kEntreePas = 7;

    static constexpr int kSortieTrigg = 8;
    static constexpr int kSortieGate = 9;
    static constexpr int kSortieValeurA = 10;
    static constexpr int kSortieValeurB = 11;
    static constexpr int kSortieValeurBUnipolaire = 12;
    static constexpr int kSortieCopieA0 = 13; // 13..16: tracks 0..3

    // Step states and the thresholds playback reads them with.
    static constexpr float kEtatVide = 0.0f;
    static constexpr float kEtatLie = 0.5f;
    static constexpr float kEtatNote = 1.0f;
    static constexpr float kSeuilValeurs = 0.4f;
    static constexpr float kSeuilNote = 0.6f;

    // Directions (SetReverse).
    static constexpr int kSensAvant = 0;
    static constexpr int kSensArriere = 1;
    static constexpr int kSensUneFois = 2;

    CSeqPolyphonique();
    ~CSeqPolyphonique() { sCptInstance.Decremente(); }
    CSeqPolyphonique(const CSeqPolyphonique&) = delete;
    CSeqPolyphonique& operator=(const CSeqPolyphonique&) = delete;

    // --- life cycle and frame
    int Init(float frequenceEch, int longueurTrame);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void TraitementHorloge();
    void TraitementPlayRec(float transposition);
    void ReInitTrigg();
    void ReStart();

    // --- control
    void SetFreqClck(float vitesse, int nbrPas, int modePas, int synchro, double ratio, float tempo);
    void SetNbrClck(int n);
    void SetTypeGestionNbrClock(int libre) { mLongueurLibre = libre != 0 ? 1 : 0; }
    void SetHorloge(int on);
    void SetReset() { mDemandeReset = 1; }
    void SetReverse(int sens);
    void StepByStep(int on);
    void NextStep(int arriere);
    void SetSustainTime(float fraction);
    void InitSustainTime(float fraction);
    void Play(int on);
    void SetKeybConnecte(int on) { mEnregistrement = on != 0 ? 1 : 0; }
    void SetTriggPlay(int mode);
    void SetTuned(int on) { mAccorde = on != 0 ? 1 : 0; }
    void SelectVoie(int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7);
    void SetEraseVoice(int mode);
    void DecalSeq(int avant);
    void SetData(int plan, int piste, const float* valeurs);
    void GetData(int plan, int piste, float* valeurs) const;
    void SetCompteur(int pas);

    // --- queries
    int GetCompteur(int lequel) const
    {
        return lequel == 0 ? static_cast<int>(mCompteur) : static_cast<int>(mNbrPas);
    }
    int GetPasSuivant(int lequel);
    int IsRunning() const;
    int IsRecorded(int piste) const;
    int IsTrigg(int piste);
    int IsTriggNoSafe(int piste) const;
    int OnOff() const { return mProto.OnOff(); }

    // --- routing
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int piste, int mode1, int mode2);
    int DeconnectionEntree(int entree, int id, int piste);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount, int piste);
    stEchangeAudio* GetStructureEchangeSortie(int sortie, int piste);
    void LibereStructureEchangeSortie(int sortie, int piste);

    // --- read access for the engine and tests
    float FrequenceHorloge() const { return static_cast<float>(mHorloge); }
    int EchantillonsSustain() const { return mEchSustain; }
    int EchantillonsPas() const { return mEchPas; }
    int ModePas() const { return mModePas; }
    int Sens() const { return mSens; }
    int HorlogeOn() const { return mHorlogeOn; }
    int EnLecture() const { return mLecture; }
    int EnEnregistrement() const { return mEnregistrement; }
    int ModeTriggPlay() const { return mTriggPlay; }
    int PasChange() const { return mPasChange; }
    int Avance() const { return mAvance; }
    int LongueurLibre() const { return mLongueurLibre; }
    int GateRestant(int piste) const { return PisteValide(piste) ? mGateRestant[piste] : 0; }
    int NombreEntrees(int entree, int piste) const;

    static inline CCompteurInstances sCptInstance;

private:
    static constexpr int kNbrSortiesPiste = 6; // outputs 8..12 and the fixed-track copy
    static constexpr int kIndiceCopie = 5;
    static constexpr int kNbrEntreesGlobales = 4; // inputs 4..7

    // The three parking variants and the full one.
    enum class Parking
    {
        Complet,
        GardeGate,
        GardeCopie,
        GateSeul
    };

    static bool PisteValide(int piste) { return piste >= 0 && piste < kNbrPistes; }
    static bool PlanValide(int plan) { return plan >= 0 && plan < kNbrPlans; }
    CTableEntrees<kNbrSlots>* Table(int entree, int piste);
    const CTableEntrees<kNbrSlots>* Table(int entree, int piste) const;
    float* Sortie(int indice, int piste) { return mSorties[indice][piste].Donnees(); }
    // After a write of track `piste`'s trigger (indice 0) or gate: its bit of the announcing word from the
    // value written to element 0.
    void AnnonceSortie(int indice, int piste);
    float Plan(int plan, int piste, int pas) const { return mPlans[plan][piste][pas]; }
    void EcritPlan(int plan, int piste, int pas, float v) { mPlans[plan][piste][pas] = v; }
    int PasLu();
    void EffacePiste(int piste);
    void RecalculEnregistre(int piste);

    void TraitementModulation();
    void GestionSequenceurHorloge();
    void AvanceCompteur();
    void ReculeCompteur();
    void GestionSequenceurPlayRec();
    void TraitementEntreeTrigg(int piste);
    void TraitementEntreePitch(int piste);
    void GestionVoieRec(int piste);
    void GestionVoiePlay(int piste);
    void Parque(int piste, Parking type);

    bool mPret = false; // between Init and Fin: the output buffers exist

    // Rate and clock.
    float mFe = 44100.0f;
    float mEchParMs = 44.1f;
    int mLongueurTrame = 44;
    double mHorloge = 1.0; // C: twice the step rate, 1..10000
    double mPhase = 0.0;
    int mDemiHaute = 0;
    CRelaxe<int> mCompteur{0};
    CRelaxe<int> mNbrPas{kNbrPasMin};
    int mLongueurLibre = 0;
    CRelaxe<int> mHorlogeOn{1};
    int mDemandeRestart = 1;
    int mAvantPremierPas = 0; // the counter stands on the restart position, before the sequence's first step
    int mTriggPlay = 0;
    int mDemandeStart = 0;
    int mLatchGate = 0;
    float mSommeGatePrecedente = 0.0f;
    int mDemandeReset = 0;
    int mSens = kSensAvant;
    int mModePas = 0;
    CRelaxe<int> mAvance{0};
    CRelaxe<int> mPasArrive{0};
    float mSommePasPrecedente = 0.0f;
    int mDemandePasSuivant = 0;
    int mDemandePasPrecedent = 0;
    CRelaxe<int> mEnregistrement{0};
    CRelaxe<int> mLecture{0};
    float mFractionSustain = 1.0f;
    int mEchSustain = 0;
    int mEchPas = 0;
    float mTransposition = 0.0f;
    int mAccorde = 0;
    int mPasChange = 0;
    float mTempsLissageA = 0.001f;
    float mCoefA = 1.0f;
    float mCoefB = 1.0f;
    float mNiveauA = 1.0f;
    float mNiveauB = 1.0f;

    // Per track.
    int mSelection[kNbrPistes] = {};
    int mParque[kNbrPistes] = {};
    CRelaxe<int> mEnregistre[kNbrPistes];
    float mCibleA[kNbrPistes] = {};
    float mCibleB[kNbrPistes] = {};
    int mNoteMaintenant[kNbrPistes] = {};
    CRelaxe<int> mTriggVu[kNbrPistes];
    float mLisseA[kNbrPistes] = {};
    float mLisseB[kNbrPistes] = {};
    int mGateRestant[kNbrPistes] = {};
    float mEntreeA[kNbrPistes] = {};
    float mEntreeB[kNbrPistes] = {};
    float mEntreeTrigg[kNbrPistes] = {};
    int mNbrChangements[kNbrPistes] = {};

    CRelaxe<float> mPlans[kNbrPlans][kNbrPistes][kNbrPasMax];

    CProtocole mProto;
    CTableEntrees<kNbrSlots> mEntreesPiste[3][kNbrPistes]; // inputs 1..3
    CTableEntrees<kNbrSlots> mEntreesGlobales[kNbrEntreesGlobales];
    CSortieModule mSorties[kNbrSortiesPiste][kNbrPistes];
    // The tracks' trigger and gate records' announcing word (stEchangeAudio::annonce): bit p for track p's
    // trigger, bit kNbrPistes + p for its gate, clear only while element 0 holds 0.
    uint32_t mNonNuls = 0;
};
