#pragma once
// CLecteur: plays a sample held in memory, mono or stereo, at a pitch set in Hz, as a loop or as a
// one-shot started by a trigger, forwards or in reverse, from a chosen start point, with a gliding level.
//
// A new sample may be loaded (SetTableSample, from a non-audio thread) while the module plays. It keeps
// three sample slots: a load always fills a slot that is neither the current one nor the one the audio
// thread last took, then publishes it as current with one atomic store. The audio thread takes the
// current slot at the start of each rendering pass and announces it, so a load never frees arrays that
// are being read. Reads are always clamped to the slot's arrays, interpolation included.
//
// Ports: inputs 3 (sync, kept but not read), 4 (trigger), 5 (pitch, semitones); outputs 0 (left or mono)
// and 1 (right; zeros for a mono sample).

#include "modules/EchangeAudio.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

#include <atomic>
#include <memory>

// One sample table. Written only by the loading thread while it is not published; read-only once it is.
struct stSlotLecteur
{
    float frequenceEch = -1.0f;
    int identifiant = -1;
    int nbr = 0;
    int trames = 0;
    int dernierIndex = 0;
    int stereo = 0;
    int unCoup = 1;
    float frequenceBase = -1.0f; // below 0: the load keeps the base frequency in use
    std::unique_ptr<float[]> gauche;
    std::unique_ptr<float[]> droite;
};

class CLecteur
{
public:
    static constexpr int kEntreeSynchro = 3;
    static constexpr int kEntreeTrigger = 4;
    static constexpr int kEntreePitch = 5;
    static constexpr int kNbrSlots = 3;

    int Init(float sampleRate, int instanceNumber);
    void ChgtFreq(float sampleRate);
    void Fin();
    void Actif(int on);
    int OnOff() const { return proto.OnOff(); }
    int GetNbrEchTraitement() const { return tailleTrame; }

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    stEchangeAudio* GetStructureEchangeSortie(int n);
    void LibereStructureEchangeSortie(int n);

    void SetFrequence(float hz);
    void SetLevel(float level);
    void SetPosRevers(float start, int reverse);
    void SetSynchro(int on) { synchro = on; }
    void DeTuneFreq(float a, float b);
    void SetTableSample(const float* data, int count, int stereo, float sampleRate, float baseFrequency,
                        int oneShot, int identifier);
    void TrigPlaySample() { triggerEnAttente = 1; }
    int PlaySample(float* left, float* right, int n);
    int GetTableStatut() const;
    int GetIndent() const;
    float GetTableFrequence() const;

    void Traitement();

    // Views for the owner and for tests.
    int GetSlotCourant() const { return slotCourant.load(); }
    float GetPosition() const { return position; }
    float GetPas() const { return pas; }
    float GetFrequenceBase() const { return frequenceBase; }
    int EnLecture() const { return enLecture; }

private:
    void ReInitialisation();
    void ViderSlots();
    void TraitementModulation();
    int TraitementParametre();
    void PrendSlot();
    void Rendu(float* L, float* R, int n, bool externe);
    const stSlotLecteur* SlotPublie() const;

    int initialise = 0;
    float echParMs = 44.1f;
    float frequenceEch = 44100.0f;
    int tailleTrame = 44;
    int numeroInstance = -1;
    float detune1 = 0.002f, detune2 = 0.01f;

    float frequenceCible = 261.0f;
    float frequenceUtilisee = 261.0f;
    double frequenceBornee = 1.0;
    double inverseFrequence = 1.0;
    float facteurFrequence = 1.0f;

    float coefPitchEch = 1.0f;
    float coefPitchTrame = 1.0f;
    float coefNiveauEch = 1.0f;

    CTableEntrees<16> entreePitch;
    CTampon tamponTrigger;
    CTableEntrees<16> entreeTrigger;
    int triggerEnAttente = 0;
    stEchangeAudio* sourceSynchro = nullptr;

    CProtocole proto;
    CSortieModule sorties[2];

    stSlotLecteur slots[kNbrSlots];
    // Published slot (-1: none yet) and the slot the audio thread announced it reads.
    std::atomic<int> slotCourant{-1};
    std::atomic<int> slotEnLecture{-1};
    int premierChargement = 1;

    // Audio-side player state.
    int slotUtilise = -1;
    const stSlotLecteur* table = nullptr;
    float position = 0.0f;
    float pas = 0.0f;
    int tablePresente = 0;
    int unCoup = 1;
    int enLecture = 0;
    float frequenceBase = 261.0f;

    CTampon tamponPitch;
    int pitchEchantillon = 0;
    float sommePitchLissee = 0.0f;
    float sommePitchControle = 0.0f;
    int indexEchantillon = 0;

    int reinitFaite = 0;
    int synchro = 0;
    int reverse = 0;
    float positionDepart = 0.0f;

    float niveauCourant = 0.0f;
    float niveauCible = 0.0f;
};
