#pragma once
// CGestionClaviers: the engine's keyboard manager. It holds the two keyboards (layers over the same 16
// voices) and the nine per-voice control outputs the keyboards write and the routing connects to the
// voices' modules:
//
//   0 aftertouch (smoothed, 30 ms)   1 unused (0)   2 velocity   3 trigger (one-frame pulse)
//   4 gate (1 from note-on to note-off; 0 also means "free" to the allocation)   5..8 key tracking 1..4
//
// Keyboard indices follow one of four rules per operation: both-if-negative (negative = both, 0/1 one,
// 2 or more nothing), both-if-minus-one (-1 both, 0/1 one, anything else nothing), always both, and
// zero-if-two-or-more (2 or more, or negative, addresses keyboard 0).

#include "engine/Clavier.h"
#include "engine/Note.h"
#include "modules/EchangeAudio.h"
#include "modules/Tampon.h"

class CSem;

// How a keyboard switches a voice's permanent activity (CSem::ActivitePermanente) without this folder
// depending on the voice class: the engine installs a function that does voix[indice].ActivitePermanente(on).
using FonctionActivitePermanente = void (*)(CSem* voix, int indice, int on);

class CGestionClaviers
{
public:
    static constexpr int kNbrClaviers = 2;
    static constexpr int kNbrVoix = CClavier::kNbrVoix;
    static constexpr int kNbrSortiesVoie = 9;

    // Per-voice output numbers.
    static constexpr int kSortieAfterTouch = 0;
    static constexpr int kSortieVelocite = 2;
    static constexpr int kSortieTrigger = 3;
    static constexpr int kSortieGate = 4;
    static constexpr int kSortieSuivi1 = 5;
    static constexpr int kDecalageGate = kNbrVoix;

    // The aftertouch state behind output 0 of one voice.
    struct stAfterTouchVoie
    {
        float brut = 0.0f;       // raw value written by the keyboards
        float lisse = 0.0f;      // smoothed value
        int nbrUtilisateurs = 0; // module inputs connected to output 0 of this voice
        int actif = 0;           // set while the smoothing runs

        // One frame of the voice's aftertouch output: the raw value times `range`, smoothed with the
        // per-sample coefficient `coef` while a module uses the output; cleared once when the last
        // user has gone. Shared by every kind of keyboard that writes these records.
        void LisseTrame(float* sortie, int n, float range, float coef);
    };

    CGestionClaviers();
    ~CGestionClaviers();
    CGestionClaviers(const CGestionClaviers&) = delete;
    CGestionClaviers& operator=(const CGestionClaviers&) = delete;

    int Init(float frequenceEch, int nbrEch, CSem* voix, CSem* voix2, int modeBatterie);
    void ChgtFreq(float frequenceEch);
    void Fin();

    // Per-frame calls, in this order.
    void TraitementNote(stNote note);
    void SetArpegiatorAutonome(int on);
    void LissageControles(int tick, int effaceSiInactif);
    float GetModuleNoteBasse(int clavier);
    void ReInitTrigg();

    // Routing outputs. Outputs 0..8 are the per-voice records (null for a voice outside 0..15); output 0
    // counts an aftertouch user. Other numbers are the keyboard's own outputs: keyboard -1 (any negative)
    // asks both and returns keyboard 1's record, 2 or more asks keyboard 0.
    stEchangeAudio* GetStructureEchangeSortie(int sortie, int clavier, int voie);
    void LibereStructureEchangeSortie(int sortie, int clavier, int voie);

    // Forwarding operations (keyboard rule in brackets).
    void TraitementNoteSimple(stNote note);                                      // always both
    void TypeClavier(int clavier, int mode, int voixParNote);                    // both-if-negative
    void ProgrammationClavier(int clavier, int noteMin, int noteMax, int canal); // both-if-negative
    void AffectationSEM(int clavier, int voie);                                  // both-if-minus-one
    void LiberationSEM(int clavier, int voie);                                   // both-if-minus-one
    int IsAlreadyAffected(int clavier, int voie);                 // both-if-minus-one, keyboard 1 answers
    void SetOrdreSEM(int clavier, const char* texte);             // both-if-minus-one
    void ReInitCircular();                                        // always both
    void SetModeTriphonique(int clavier, int on);                 // both-if-negative
    int IsNoteMIDIActive(int note, int clavier);                  // zero-if-two-or-more
    void NotesMIDIActives(std::uint64_t masque[2], int clavier);  // every note's IsNoteMIDIActive
    int IsNoteSansSEMActive(int note, int clavier, int* nouveau); // zero-if-two-or-more
    int NumNoteTrig(int voie, int clavier);                       // zero-if-two-or-more
    void TriggOnOff(int clavier, int voie, int on);               // zero-if-two-or-more
    void SetFootSwitch(int valeur, int canal, int clavier);       // both-if-negative
    void SetAfterTouch(float valeur, int note, int canal);        // always both
    void SetGlide(float temps, int portamento, int legato, int glissando, int drone, int clavier,
                  int voie);                                                         // both-if-negative
    void SetPortamentoOnOff(int valeur, int clavier, int voie);                      // both-if-negative
    void EnablePortamento(int on);                                                   // always both
    void SetSelectPortamento(int s1, int s2, int s3, int s4, int clavier, int voie); // both-if-negative
    void SetLegato(int on, int clavier);                                             // both-if-negative
    void SetTypeTrigKeyAll(int valeur, int clavier);                                 // both-if-negative
    void SetPortamentoTime(float temps, int clavier, int voie);                      // both-if-negative
    void SetGlideAmount(int on, float amount, int clavier, int voie);                // both-if-negative
    void SetControllerRange(float molette, float velocite, float afterTouch, float s1, float s2, float s3,
                            float s4);          // always both
    void SetAfterTouchRange(float range);       // always both
    void SetPitchBend(float valeur, int canal); // always both
    void SetMolette(float valeur, int canal);   // always both
    void SetFootExp(float valeur, int canal);   // always both
    void SetModExp(float valeur, int canal);    // always both
    void SetPressure(float valeur, int canal);  // always both
    void SetVersion(int version);               // always both
    void SetReglage(int voie, float etalement); // always both
    void SetArpeggiator(int clavier, int on, int poly, int ordreFrappe, int fenetre, int direction,
                        int octaves, int passes, int type); // both-if-negative
    void SetArpeggiatorRate(int clavier, float rate, double facteurTempo, float tempo, int synchro,
                            float swing, float gate);                 // both-if-negative
    void SetArpeggiatorChordSequence(int clavier, const char* texte); // both-if-minus-one
    void SetArpeggiatorNbrStep(int clavier, int nbr);                 // both-if-minus-one
    void SetArpActif(int clavier, int on);                            // both-if-negative
    int IsArpegiatorRunning();                                        // either keyboard
    int GenereTriggClavier(int clavier);                              // 0 or 1 only

    // The manager's own queries and resets.
    int IsSemTRiggered(int voie) const;
    int IsSemNewNote(int voie) const;
    void ReInitSuivi(int voie);
    // Every keyboard's glide pass runs in the next frame (CClavier::ReveilGlide): for a writer of the
    // voices' records the passes write or read.
    void ReveilGlides();

    // What the keyboards write and read (voices 0..15 only; callers check). A voice's trigger, gate and
    // new-note flags are written only through these two, which mark the voice, so that the frame's reset
    // clears only the flags that may have been set since the last one; LitSortieVoie reads without
    // marking. The trigger and gate marks are also the records' announcing word (stEchangeAudio::annonce):
    // bit v for voice v's trigger, bit kDecalageGate + v for its gate, clear only while it holds 0.
    float* DonneesSortieVoie(int sortie, int voie)
    {
        if (sortie == kSortieTrigger) mNonNuls |= 1u << voie;
        if (sortie == kSortieGate) mNonNuls |= 1u << (kDecalageGate + voie);
        return mTampons[voie][sortie].Donnees();
    }
    const float* LitSortieVoie(int sortie, int voie) const { return mTampons[voie][sortie].Donnees(); }
    float* DonneesNouvelleNote(int voie)
    {
        mNouvellesAEffacer |= 1u << voie;
        return mNouvelleNote[voie].Donnees();
    }
    // The voices whose flags the next reset clears (bit v for voice v), for tests.
    unsigned TriggsAEffacer() const { return (mNonNuls & ((1u << kNbrVoix) - 1u)) | mNouvellesAEffacer; }
    // The announcing word of the voices' trigger and gate records, for tests.
    uint32_t NonNuls() const { return mNonNuls; }
    stAfterTouchVoie& AfterTouchVoie(int voie) { return mAfterTouch[voie]; }
    int NbrEch() const { return mNbrEch; }

    // The engine's view of one keyboard (null outside 0..1): it connects keyboard inputs and asks for
    // keyboard outputs directly.
    CClavier* GetClavier(int clavier);

    void SetActivitePermanente(FonctionActivitePermanente fonction) { mActivitePermanente = fonction; }
    void ActivitePermanente(CSem* voix, int indice, int on)
    {
        if (mActivitePermanente != nullptr && voix != nullptr) mActivitePermanente(voix, indice, on);
    }

private:
    // The "both-if-negative" rule.
    template <typename F> void PourClaviersNegatif(int clavier, F&& f)
    {
        if (clavier < 0)
            for (auto& c : mClavier)
                f(c);
        else if (clavier < kNbrClaviers)
            f(mClavier[clavier]);
    }
    // The "both-if-minus-one" rule.
    template <typename F> void PourClaviersMoinsUn(int clavier, F&& f)
    {
        if (clavier == -1)
            for (auto& c : mClavier)
                f(c);
        else if (clavier >= 0 && clavier < kNbrClaviers)
            f(mClavier[clavier]);
    }

    static bool VoieValide(int voie) { return voie >= 0 && voie < kNbrVoix; }

    CClavier mClavier[kNbrClaviers];
    CTampon mTampons[kNbrVoix][kNbrSortiesVoie];
    stEchangeAudio mSorties[kNbrVoix][kNbrSortiesVoie];
    CTampon mNouvelleNote[kNbrVoix];
    stAfterTouchVoie mAfterTouch[kNbrVoix];
    FonctionActivitePermanente mActivitePermanente = nullptr;
    float mFe = 44100.0f;
    float mEchParMs = 44.1f;
    float mUnSurFe = 1.0f / 44100.0f;
    int mNbrEch = 44;
    // Every voice marked at first, so that the first reset clears every flag.
    uint32_t mNonNuls = ~0u;
    unsigned mNouvellesAEffacer = ~0u;
};
