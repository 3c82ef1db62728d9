#pragma once
// CGuitare: voice assignment for a string controller, the alternative to a CClavier keyboard. Each of up
// to 16 voices is bound to one MIDI channel (one string) and plays that channel's notes monophonically
// with its own glide; there is no note priority: a note-on replaces the held note and any note-off on the
// string releases it. A voice can instead be driven by control inputs (gate, velocity, pitch), e.g. from
// a step sequencer. Results go to the keyboard manager's per-voice records (aftertouch 0, velocity 2,
// trigger 3, gate 4, key tracking 5..8), plus three outputs of its own for the last note played.
//
// Inputs (module protocol numbers), one live connection each:
//   16 pitch modulation (per voice, added to the glided pitch before tracking)
//   17 glide switch (one source for all voices; above 0.1 every voice glides)
//   18 glide-time modulation (per voice)
//   23 gate, 24 velocity, 25 pitch (per voice, amount 1; a second connection is refused)
// Outputs: 26 trigger of the last note, 27 key tracking 1 of the last note, 28 velocity of the last note.
//
// Every index from a caller (voice, channel, input, output) is checked; out of range does nothing.
// Setters that take a voice address all 16 voices when it is negative.

#include "engine/Note.h"
#include "modules/EchangeAudio.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"

class CGestionClaviers;
class CSem;

class CGuitare
{
public:
    static constexpr int kNbrVoix = 16;
    static constexpr int kNbrCanaux = 16;
    static constexpr int kNbrSuivis = 4;

    static constexpr int kEntreeModPitch = 16;
    static constexpr int kEntreeGlideOnOff = 17;
    static constexpr int kEntreeModTempsGlide = 18;
    static constexpr int kEntreeGate = 23;
    static constexpr int kEntreeVelocite = 24;
    static constexpr int kEntreePitch = 25;

    static constexpr int kSortieTrigg = 26;
    static constexpr int kSortieSuivi = 27;
    static constexpr int kSortieVelocite = 28;

    // What ConnectionEntree returns for a voice or an input the module does not have.
    static constexpr int kEntreeInconnue = -1;

    CGuitare() = default;
    CGuitare(const CGuitare&) = delete;
    CGuitare& operator=(const CGuitare&) = delete;

    // Life cycle.
    int Init(CGestionClaviers* gestion, CSem* voix, CSem* voix2, float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void SetReglage(int voie, float reglage);

    // Binding of voices to channels and to the control inputs.
    void AffectationSEM(int voie, int canal);
    void LiberationSEM(int voie);
    bool IsAlreadyAffected(int voie) const;
    void AffectationSeqSEM(int voie, int affectation);
    void LiberationSeqSEM(int voie);
    bool IsAlreadySeqAffected(int voie) const;

    // Events and the per-frame pass.
    void TraitementNote(stNote note);
    void SetAfterTouch(float valeur, int note, int canal);
    void LissageControles() { GestionPortamento(); }
    void GestionPortamento();
    void ReInitTrigg();
    void TriggOnOff(int voie, int on);
    void MajSuiviClavier(float glisse, float cible, int voie);
    int IsNoteMIDIActive(int) const { return 0; }
    void DenormalFloat(float*) {}

    // Glide and controller settings.
    void SetPortamentoOnOff(int voie, int on);
    void EnablePortamento(int on) { mEtat.portamentoEnable = on; }
    void SetSelectPortamento(int voie, int s0, int s1, int s2, int s3);
    void SetGlideAmount(int voie, int on, float amount);
    void SetPortamentoTime(int voie, float temps);
    void SetPortamento(int voie, float temps, int on, int legato, int glissando);
    void SetControllerRange(float velocite, float afterTouch, float s0, float s1, float s2, float s3);
    void SetAfterTouchRange(float range);

    // Module protocol.
    stEchangeAudio* GetStructureEchangeSortie(int sortie);
    void LibereStructureEchangeSortie(int sortie, int = 0);
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int voie, int mode1, int mode2);
    void DeconnectionEntree(int entree, int id, int voie);
    void AmountConnectionEntree(int id, int entree, int, float amount, int voie);

    // State read by owners and tests (neutral values outside 0..15).
    int Canal(int voie) const { return VoieValide(voie) ? mCordes[voie].canal : -1; }
    int AffectationSeq(int voie) const { return VoieValide(voie) ? mCordes[voie].affectationSeq : -1; }
    int NumeroNote(int voie) const { return VoieValide(voie) ? mCordes[voie].note : -1; }
    bool NoteTenue(int voie) const { return VoieValide(voie) && mCordes[voie].tenue; }
    int Velocite(int voie) const { return VoieValide(voie) ? mCordes[voie].velocite : -1; }
    float Pitch(int voie) const { return VoieValide(voie) ? mCordes[voie].pitch : 0.0f; }
    float VitesseGlide(int voie) const { return VoieValide(voie) ? mCordes[voie].vitesseGlide : 0.0f; }
    int GlideActif(int voie) const { return VoieValide(voie) ? mCordes[voie].glideActif : 0; }
    bool GateCv(int voie) const { return VoieValide(voie) && mCordes[voie].gateCv; }
    int NbrVoixCanal() const { return mListeCanal.nbr; }
    int VoixCanal(int i) const { return mListeCanal.Voie(i); }
    int NbrVoixSeq() const { return mListeSeq.nbr; }
    int VoixSeq(int i) const { return mListeSeq.Voie(i); }
    int DerniereNote() const { return mEtat.derniereNote; }
    CSem* Voix() const { return mVoix; }
    CSem* Voix2() const { return mVoix2; }

private:
    // Rows of the input array, in the order of kEntreesTable: inputs 16, 18, 23, 24, 25.
    static constexpr int kIndModPitch = 0;
    static constexpr int kIndModTempsGlide = 1;
    static constexpr int kIndGate = 2;
    static constexpr int kIndVelocite = 3;
    static constexpr int kIndPitch = 4;
    static constexpr int kNbrEntreesTable = 5;
    static constexpr int kNbrSorties = 3; // outputs 26..28

    // Everything of one voice that Init sets back to its initial value.
    struct stCorde
    {
        int canal = -1;          // bound MIDI channel, -1 none
        int affectationSeq = -1; // >= 0: driven by inputs 23..25
        int note = 60;           // note number of the current (or last) note
        bool tenue = false;      // the note is held
        int velocite = -1;       // velocity of the held note; -1 after release
        float pitch = 60.0f;     // glided pitch in semitones
        int portamento = 0;
        int glissando = 0;
        int glideActif = 0;
        float vitesseGlide = 1.0f;
        float tempsGlide = 1.0f;
        bool vitesseDepuisTemps = false; // the rate came from SetPortamentoTime and follows rate changes
        float glideAmount = 0.0f;
        int glideAmountOn = 0;
        int selectionGlisse[kNbrSuivis] = {1, 1, 1, 1};
        float etalement = 1.0f; // spread factor of the voice's samples per millisecond
        bool gateCv = false;    // state of gate input 23
    };

    // Module-wide settings and state that Init sets back.
    struct stEtat
    {
        float etalement = 1.0f; // last spread factor set
        float rangeVelocite = 2.0f;
        float rangeAfterTouch = 1.0f;
        float echelleSuivi[kNbrSuivis] = {0.25f, 0.25f, 0.25f, 0.25f};
        int referenceSuivi[kNbrSuivis] = {60, 60, 60, 60};
        float bend = 0.0f; // no setter: kept at 0 with its factor
        float facteurBend = 0.0f;
        int portamentoEnable = 1;
        int legato = 0;           // stored by SetPortamento, not used
        int canalAfterTouch = -1; // aftertouch channel filter; no setter: all channels
        int derniereNote = -1;    // last note sent to outputs 26..28
    };

    // A list of bound voices in ascending order.
    struct stListe
    {
        int voix[kNbrVoix] = {};
        int nbr = 0;
        int Voie(int i) const { return (i >= 0 && i < nbr) ? voix[i] : -1; }
    };

    static bool VoieValide(int voie) { return voie >= 0 && voie < kNbrVoix; }
    static bool VoieOuToutes(int voie, int v) { return voie < 0 || voie == v; }

    CTableEntrees<2>* Table(int entree, int voie);
    void ViderEntrees();
    static bool EntreeUnique(int entree);

    // The keyboard manager's record of a voice: null before Init, after Fin or without a manager.
    float* SortieVoie(int sortie, int voie);
    int NbrEchGestion() const;

    void Affecte(int voie, int valeur, bool seq);
    void Libere(int voie, bool seq);
    void RelacheSiSonnante(int voie);
    void ReconstruitListe(bool seq);
    float VitesseDepuisTemps(int voie, float temps) const;
    void GlideVoie(int voie, bool glideCommande);
    void LectureCv(int voie);
    void EcritVelocite(int voie);
    void LissageAfterTouch(int voie);

    CGestionClaviers* mGestion = nullptr;
    CSem* mVoix = nullptr;
    CSem* mVoix2 = nullptr;
    bool mInitialise = false;

    float mFe = 44100.0f;
    float mEchParMs = 44.1f;
    int mNbrEch = 44;
    float mCoef30 = 0.0f;

    stCorde mCordes[kNbrVoix];
    stEtat mEtat;
    stListe mListeCanal;
    stListe mListeSeq;

    CProtocole mProto;
    CTableEntrees<2> mEntrees[kNbrEntreesTable][kNbrVoix];
    stEchangeAudio* mGlideOnOff = nullptr;
    CSortieModule mSorties[kNbrSorties];
};
