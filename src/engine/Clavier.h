#pragma once
// CClavier: one keyboard (layer) of the keyboard manager.
//
// Note side: channel and range filter, the held-key table and its sorted list, sustain with pending
// releases, the list of voices the keyboard owns, allocation of notes to voices in eight play modes with
// 1 to 6 voices per note, re-use of a freed voice by a held key without one, and the per-voice trigger
// and gate outputs.
//
// Continuous side (ClavierGlide.cpp): glide with legato and glissando, key tracking, the smoothed
// controller outputs (bend, wheel, expressions, pressure, foot switch), per-voice velocity and
// aftertouch, and the keyboard's module protocol.
//
// Keyboard outputs (module protocol numbers):
//   9 pressure  10 wheel  11 bipolar wheel  12 pitch bend  13 foot expression  14 modulation expression
//   15 foot switch  19 keyboard trigger  20 key tracking 1 of the voice last updated
//   21 velocity of the voice last updated  22 keyboard gate
// Inputs: 16 key-tracking modulation (per voice), 17 glide switch (whole keyboard), 18 glide-time
// modulation (per voice).
//
// Arpeggiator (ClavierArpege.cpp): while it runs, keys only update the held list and the arpeggiator
// plays and releases notes on its own clock (or the sequencer's ticks) through GestionNoteOn/Off.

#include <cstdint>

#include "engine/Note.h"
#include "modules/EchangeAudio.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

class CGestionClaviers;
class CSem;

class CClavier
{
public:
    static constexpr int kNbrVoix = 16;
    static constexpr int kNbrNotes = 128;
    static constexpr int kNbrRelachementsMax = 127;
    static constexpr int kNbrSuivis = 4;

    // Play modes.
    static constexpr int kPolyCirculaire = 0;
    static constexpr int kPolyFenetre = 1;
    static constexpr int kPolyReset = 2;
    static constexpr int kPolyMemeNote = 3;
    static constexpr int kMonoBasse = 4;
    static constexpr int kMonoHaute = 5;
    static constexpr int kMonoDerniere = 6;
    static constexpr int kPolyAleatoire = 7;

    // Keyboard outputs and inputs.
    static constexpr int kSortiePression = 9;
    static constexpr int kSortieMolette = 10;
    static constexpr int kSortieMoletteBipolaire = 11;
    static constexpr int kSortiePitchBend = 12;
    static constexpr int kSortieFootExp = 13;
    static constexpr int kSortieModExp = 14;
    static constexpr int kSortieFootSwitch = 15;
    static constexpr int kSortieTriggClavier = 19;
    static constexpr int kSortieSuiviDerniere = 20;
    static constexpr int kSortieVelociteDerniere = 21;
    static constexpr int kSortieGateClavier = 22;
    static constexpr int kEntreeModSuivi = 16;
    static constexpr int kEntreeGlideOnOff = 17;
    static constexpr int kEntreeModTempsGlide = 18;

    // One entry of the sorted held list.
    struct stToucheTenue
    {
        int note = 0;
        int ordre = 0;
        int velocite = 0;
    };

    CClavier() = default;
    ~CClavier();
    CClavier(const CClavier&) = delete;
    CClavier& operator=(const CClavier&) = delete;

    // Life cycle.
    int Init(CGestionClaviers* gestion, CSem* voix, CSem* voix2, float frequenceEch, int nbrEch,
             int modeBatterie);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void SetVersion(int version) { mVersion = version; }
    void SetReglage(int voie, float etalement);

    // Notes.
    void TraitementNote(stNote note);
    void TraitementNoteSimple(stNote note);
    void GestionNoteOn(int note, int velocite);
    void GestionNoteOff(int note, int velocite);
    void GestionNoteOffReelle(stNote note);

    // Trigger and gate writers.
    void TriggOnOff(int voie, int on);
    void TriggAllOnOff(int on);
    void ReInitTrigg();
    void GenereTriggClavier();

    // Play mode and voice list.
    void TypeAffectation(int mode, int voixParNote, int arpAutorise);
    void AffectationSEM(int voie);
    void LiberationSEM(int voie);
    int IsAlreadyAffected(int voie) const;
    void SetOrdreSEM(const char* texte);
    static bool IsInfOdreSEM(int a, int b) { return a < b; }
    void ReInitCircular() { mPosition = -1; }
    void ProgrammationClavier(int noteMin, int noteMax, int canal);
    void SetModeTriphonique(int on) { mTriphonique = on; }
    void SetTypeTrigKeyAll(int valeur) { mTypeTrigKeyAll = valeur; }

    // Sustain and aftertouch.
    void SetFootSwitch(int valeur, int canal);
    void ConnectFootSwitchHold(int on) { mHoldConnecte = on; }
    void SetAfterTouch(float valeur, int note, int canal);

    // Queries.
    int IsNoteMIDIActive(int note) const;
    // Every note's IsNoteMIDIActive in one pass: bit n % 64 of masque[n / 64].
    void NotesMIDIActives(std::uint64_t masque[2]) const;
    int NumNoteTrig(int voie) const;
    float GetModuleNoteBasse() const { return mModuleNoteBasse; }
    // Drum mode: the stored velocity of an active note (0 otherwise); *nouveau gets the new-note mark once.
    int IsNoteSansSEMActive(int note, int* nouveau);

    // Glide (a negative voice addresses all 16).
    void SetPortamento(int voie, float temps, int portamento, int legato, int glissando, int drone);
    void SetPortamentoTime(int voie, float temps);
    void SetPortamentoOnOff(int voie, int valeur);
    void EnablePortamento(int on) { mPortamentoEnable = on; }
    void SetLegato(int on) { mLegato = on; }
    void SetSelectPortamento(int voie, int s1, int s2, int s3, int s4);
    void SetGlideAmount(int voie, int on, float amount);

    // Controllers (ignored unless the keyboard's channel is negative or equals the given one).
    void SetPitchBend(float valeur, int canal);
    void SetMolette(float valeur, int canal);
    void SetFootExp(float valeur, int canal);
    void SetModExp(float valeur, int canal);
    void SetPressure(float valeur, int canal);
    void SetControllerRange(float molette, float velocite, float afterTouch, float s1, float s2, float s3,
                            float s4);
    void SetAfterTouchRange(float range) { mRangeAfterTouch = range; }
    float GetMoletteCourante() const { return mMolette.lisse; }

    // Module protocol.
    stEchangeAudio* GetStructureEchangeSortie(int sortie);
    void LibereStructureEchangeSortie(int sortie, int voie = 0);
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int voie, int mode1, int mode2);
    void DeconnectionEntree(int entree, int id, int voie);
    void AmountConnectionEntree(int id, int entree, int ignore, float amount, int voie);

    // Per-frame pass: arpeggiator step, controller outputs, glide.
    void LissageControles(int tick, int effaceSiInactif);
    void MajSuiviClavier(float glisse, float cible, int voie);
    void GestionPortamento();
    // Tests switch off the passes and fills skipped while nothing changed, to compare with passes run
    // every frame.
    static inline bool sPassageRepos = true;
    // Clears the glide pass's mark (see mGlideRepos): for writers of what it reads or writes outside
    // this keyboard (the voices' after-touch users, the tracking outputs cleared, the other keyboard's
    // writes on a voice both may list).
    void ReveilGlide() { mGlideRepos = false; }
    // Glide passes skipped since Init, for tests.
    long long GlidesSautesTest() const { return mGlidesSautes; }
    void GestionSuiviTOD();

    // Arpeggiator (ClavierArpege.cpp).
    void SetArpeggiator(int on, int poly, int ordreFrappe, int fenetre, int direction, int octaves,
                        int passes, int type);
    void SetArpeggiatorRate(float rate, double facteurTempo, float tempo, int synchro, float swing,
                            float gate);
    void SetArpeggiatorChordSequence(const char* texte);
    void SetArpeggiatorNbrStep(int nbr) { mArpNbrStep = nbr > 0 ? nbr : 0; }
    void SetArpegiatorAutonome(int on) { mArpAutonome = on; }
    void SetArpActif(int on) { mArpAutorise = on; }
    // True when the sorted held list is not empty.
    int IsArpegiatorRunning() const { return mNbrListe > 0 ? 1 : 0; }
    // The arpeggiator has taken the held keys over.
    bool ArpEnMarche() const { return mArpEnMarche != 0; }
    void GestionArpPoly();
    void GestionArpMono();
    int ArpGateTrames() const { return mArpGateTrames; }
    int ArpNoteMono() const { return mArpNoteMono; }
    int ArpNbrNotesPoly() const;

    // State read by the arpeggiator, the engine and tests.
    int NbrSEM() const { return mNbrSem; }
    int SEM(int i) const { return (i >= 0 && i < mNbrSem) ? mSem[i] : -1; }
    int NbrNotesSonnantes() const { return mNbrNotesSonnantes; }
    int NbrTouchesTenues() const { return mNbrTouches; }
    int NoteBasse() const { return mNoteBasse; }
    int NbrListeTenue() const { return mNbrListe; }
    const stToucheTenue& ListeTenue(int i) const { return mListeTenue[i]; }
    int ConsommeListeModifiee()
    {
        const int m = mListeModifiee;
        mListeModifiee = 0;
        return m;
    }
    int VelociteVoie(int voie) const { return VoieValide(voie) ? mVelociteVoie[voie] : -1; }
    float PitchGlisse(int voie) const { return VoieValide(voie) ? mPitchGlisse[voie] : 0.0f; }
    float VitesseGlide(int voie) const { return VoieValide(voie) ? mVitesseGlide[voie] : 0.0f; }
    int PositionCirculaire() const { return mPosition; }
    int NbrRelachementsEnAttente() const { return mNbrRelachements; }
    int ModeJeu() const { return mMode; }
    int VoixParNote() const { return mVoixParNote; }

private:
    // One keyboard output: record, frame, user count and the flag that clears it once.
    struct stSortie
    {
        CTampon tampon;
        stEchangeAudio echange;
        int nbrUtilisateurs = 0;
        int actif = 0;
        // Every sample of the frame holds `valeur`, as this keyboard last filled it: filling the same
        // value again is skipped. Every other write of the frame clears it.
        bool plein = false;
        float valeur = 0.0f;
    };
    // A smoothed controller: raw value from the setter, smoothed value written to its output.
    struct stControleur
    {
        float brut = 0.0f;
        float lisse = 0.0f;
    };

    static bool VoieValide(int voie) { return voie >= 0 && voie < kNbrVoix; }
    static bool NoteValide(int note) { return note >= 0 && note < kNbrNotes; }
    bool CanalAccepte(int canal) const { return mCanal < 0 || mCanal == canal; }
    bool EstLibre(int voie) const;
    bool EstMono() const { return mMode >= kMonoBasse && mMode <= kMonoDerniere; }

    // Note side helpers.
    void ReconstruitListeTenue();
    void CalculNoteBasse();
    void RelacheTouche(int note);
    void PrendVoie(int voie, int note, int velocite);
    void RelacheVoie(int voie);
    int RechercheCirculaire(bool* libre);
    void NoteOnPoly(int note, int velocite);
    void NoteOnMono(int note, int velocite);
    void NoteOnBatterie(int note, int velocite);
    void NoteOffBatterie(int note);
    void ActivitePermanente(int voie, int on);
    void EffaceSortie(int sortie);
    void Remplit(stSortie& s, float v);
    void Efface(stSortie& s);

    // Continuous side helpers.
    float FramesParMs(int voie) const;
    float VitesseDepuisTemps(int voie, float temps) const;
    void LissageSortie(stSortie& s, stControleur& c, float coef, float seuil, float gain);
    void LissagePitchBend();
    void LissageMolette();
    void LissageFootSwitch();
    void EcritVelocite(int voie);
    void LissageAfterTouch(int voie);
    stSortie* Sortie(int sortie);

    CGestionClaviers* mGestion = nullptr;
    CSem* mVoix = nullptr;
    CSem* mVoix2 = nullptr;
    bool mInitialise = false;

    // Filter.
    int mCanal = -1;
    int mNoteMax = 80;
    int mNoteMin = 10;

    // Held keys.
    int mOrdre[kNbrNotes]{};
    int mVelociteTouche[kNbrNotes]{};
    int mNbrTouches = 0;
    int mCompteurOrdre = 0;
    stToucheTenue mListeTenue[kNbrNotes]{};
    int mNbrListe = 0;
    int mListeModifiee = 0;
    int mNoteBasse = -1;
    float mModuleNoteBasse = 0.0f;

    // Sustain.
    int mHoldConnecte = 1;
    int mFootSwitch = 0;
    int mSustainActif = 0;
    int mEnAttente = 0;
    stNote mRelachements[kNbrRelachementsMax + 1]{};
    int mNbrRelachements = 0;

    // Voice list.
    int mSem[kNbrVoix]{};
    int mNbrSem = 0;
    int mTri = 1;
    int mOrdreSem[kNbrVoix]{};

    // Per voice.
    int mNoteVoie[kNbrVoix]{};
    int mVelociteVoie[kNbrVoix]{};
    float mPitchGlisse[kNbrVoix]{};

    // Allocation.
    int mMode = 0;
    int mVoixParNote = 1;
    int mTriphonique = 0;
    int mPosition = 0;
    int mDebutFenetre = 0;
    int mNbrNotesSonnantes = 0;
    int mDrone = 0;
    int mDroneModifie = 0;
    int mTypeTrigKeyAll = 0;
    double mAleaX = 0.1;
    float mAleaR = 1.0f;

    // Drum mode.
    int mModeBatterie = 0;
    int mBatActif[kNbrNotes]{};
    int mBatVelocite[kNbrNotes]{};
    int mBatNouveau[kNbrNotes]{};

    // Rates.
    float mFe = 44100.0f;
    float mEchParMs = 44.1f;
    float mUnSurFe = 1.0f / 44100.0f;
    int mNbrEch = 44;
    double mMsParTrame = 44.0 / 44.1;
    float mEtalement = 1.0f;
    float mEchParMsVoie[kNbrVoix]{};
    float mCoef3 = 0.0f;
    float mCoef10 = 0.0f;
    float mCoef30 = 0.0f;
    float mCoef50 = 0.0f;

    // Glide.
    int mPortamento[kNbrVoix]{};
    int mGlissando[kNbrVoix]{};
    int mGlideActif[kNbrVoix]{};
    float mTempsGlide[kNbrVoix]{};
    float mVitesseGlide[kNbrVoix]{};
    float mGlideAmount[kNbrVoix]{};
    int mGlideAmountOn[kNbrVoix]{};
    // The last glide pass found every voice still (released, its pitch at its target or no glide, or
    // held without glide, without a tracking modulation and with no after-touch to smooth) and wrote
    // nothing but the glide-active flags and, for the held voices, the same tracking and velocity values
    // as the pass before, from the glide command it read: while no note, voice list, glide or range
    // setting, tracking connection or after-touch user is written (each writer clears the mark) and the
    // command reads the same, the next pass would find and write the same and is skipped.
    bool mGlideRepos = false;
    long long mGlidesSautes = 0;
    bool mGlideCommandeRepos = false;
    int mLegato = 0;
    int mPortamentoEnable = 1;
    int mVersion = 0;

    // Key tracking.
    float mEchelleSuivi[kNbrSuivis]{};
    int mReferenceSuivi[kNbrSuivis]{};
    int mSelectionSuivi[kNbrVoix][kNbrSuivis]{};

    // Controllers and ranges.
    stControleur mPitchBend;
    stControleur mMolette;
    stControleur mFootExp;
    stControleur mModExp;
    stControleur mPression;
    float mRangeMolette = 1.0f;
    float mRangeVelocite = 1.0f;
    float mRangeAfterTouch = 1.0f;

    // Inputs.
    CTampon mTamponNul;
    stEchangeAudio mNul;
    CTableEntrees<2> mModSuivi[kNbrVoix];
    CTableEntrees<2> mModTempsGlide[kNbrVoix];
    stEchangeAudio* mGlideOnOff = nullptr;

    // Outputs 9..22 (16 to 18 are inputs and stay unused).
    stSortie mSorties[kSortieGateClavier - kSortiePression + 1];

    // Arpeggiator.
    static constexpr int kArpListe = kNbrNotes;
    void ArpInit();
    void ArpCalculGate();
    void ArpegeTrame(int tick, int effaceSiInactif);
    void ArpRelacheNotes();
    void ArpRepos();
    void ArpCopieListe();
    void ArpAvanceOctave(int sens);
    void ArpDeplaceFenetre(bool* boucle);
    void ArpOctaveAleatoire(bool restart);
    double ArpAleatoire();
    void ArpJoue(int note, int velocite);

    int mArpAutorise = 1;
    int mArpDemande = 0;
    int mArpEnMarche = 0;
    int mArpAutonome = 1;
    int mArpPoly = 0;
    int mArpOrdreFrappe = 0;
    int mArpFenetre = 1;
    int mArpDirection = 0;
    int mArpOctaves = 1;
    int mArpPasses = 0;
    int mArpType = 5;
    // Clock.
    double mArpPhase = 0.0;
    double mArpPasCourt = 1000.0;
    double mArpPasLong = 1000.0;
    int mArpSwingEtat = 0; // 0 waiting for the short step, 2 for the long one
    double mArpPeriodeMs = 1000.0;
    // Gate.
    float mArpGateMs = 100.0f;
    int mArpGateTrames = 0;
    int mArpNoteMono = -1;
    int mArpTramesMono = 0;
    int mArpNotesPoly[kArpListe]{};
    int mArpTramesPoly[kArpListe]{};
    int mArpNbrPoly = 0;
    // Walk.
    int mArpIndex = -1;
    int mArpCompteur = -1;
    int mArpNbrStep = 0;
    int mArpCompteurPasses = 0;
    int mArpOctave = 0;
    int mArpDescend = 0;
    int mArpRestart = 1;
    int mArpFinCycle = 0;
    int mArpFenetreCourante = 1;
    int mArpDecalageFenetre = 0;
    int mArpDebutFenetre = 0;
    int mArpFinFenetre = 0;
    // Chord sequence.
    char mArpSequence[32]{};
    int mArpLongueurSequence = 0;
    // Copies of the held list.
    int mArpNotes[kArpListe]{};
    int mArpNotesOrdre[kArpListe]{};
    int mArpVelocites[kArpListe]{};
    int mArpNbrTenues = 0;
    int mArpVoixParNote = 1;
};
