#pragma once
// COscFM: eight sine operators whose phases are modulated by any operators (themselves included) and by
// four external audio inputs through a free matrix of amounts: the matrix is the algorithm. Each operator
// has its own frequency law (a ratio of bank frequency A or B plus an offset, or a fixed frequency), its
// own envelope acting on level, ratio and offset, key scaling, velocity, wheel and level-modulation
// factors, and an optional resonant low-pass on its incoming modulation. Two outputs mix the operators.
//
// Contexts 0..7 are the operators (0..3 follow bank A, 4..7 bank B); contexts 8..11 carry external inputs
// 0..3 (module inputs 3..6). Inputs: 2 pitch, 3..6 external audio, 7 velocity, 8 wheel, 9 keyboard,
// 10 level modulation, 11 trigger/gate. Outputs 0 and 1.

#include "modules/EchangeAudio.h"
#include "modules/Protocole.h"
#include "modules/SequenceLogistique.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/TablesStatiques.h"
#include "modules/Tampon.h"
#include "sources/OscFMOperateur.h"

#include <memory>

class COscFM
{
public:
    static constexpr int kNbrOperateurs = 8;
    static constexpr int kNbrExternes = 4;
    static constexpr int kNbrContextes = 12;
    static constexpr int kNbrSorties = 2;
    static constexpr int kNbrEntrees = 10; // inputs 2..11
    static constexpr int kPremiereEntree = 2;
    static constexpr int kEntreePitch = 2;
    static constexpr int kEntreeVelo = 7;
    static constexpr int kEntreeWheel = 8;
    static constexpr int kEntreeClavier = 9;
    static constexpr int kEntreeModNiveau = 10;
    static constexpr int kEntreeTrigger = 11;
    static constexpr int kNbrEch = 44;
    static constexpr int kToucheDefaut = 39;

    COscFM();
    ~COscFM();
    COscFM(const COscFM&) = delete;
    COscFM& operator=(const COscFM&) = delete;

    int Init(float sampleRate, int instanceNumber, const stTable* table);
    void ChgtFreq(float sampleRate);
    void Fin();
    void Actif(int on);
    void ForceOnOf(int on);
    // The pitch drift's logistic sequence: its owner's, or with null the oscillator's own, which starts
    // again at each Init.
    void SetSequenceDerive(double* sequence) { sequenceDerive = sequence ? sequence : &sequenceDerivePropre; }
    void Restart() { ReInitialisation(); }
    int OnOff() const { return proto.OnOff(); }
    int GetNbrEchTraitement() const { return kNbrEch; }

    void Traitement();

    // Operator setters; op is a context 0..11 (out of range: nothing).
    void LevelOperator(int op, int dest, float level);
    void MuteOperator(int op, int mute);
    void RatioOperator(int op, float ratio);
    void OffsetOperator(int op, float hz);
    void FreqFixedOperator(int op, float hz);
    void ModeFreqFixedOperator(int op, int on);
    void DetuneOperator(int op, float dt);
    void ModVeloOperator(int op, float a);
    void ModWheelOperator(int op, float a);
    void ModKeybOperator(int op, float a);
    void ModExtOperator(int op, float a);
    void CutoffRatioOperator(int op, float ratio, int on);
    void ResOperator(int op, float q);
    void KeybSyncOperator(int op, int on);
    void SetKeyScaleNumMidi(int note);
    void DelayOperator(int op, float ms);
    void AttackOperator(int op, float ms);
    void DecayOperator(int op, float ms);
    void SustainOperator(int op, float level);
    void ReleaseOperator(int op, float ms);
    void AmountEnvOperator(int op, float amount, int target);
    void KeybScaleOperator(int op, int n, const float* values, int on);
    void OldKeybScaleOperator(int op, float L, float R, float B, float M, float c1, float c2, int on);
    float* GetKeybScaleOperator(int op, int* count);

    // Module setters.
    void SetFrequence(float hz, int bank);
    void DeTuneFreq(float depth, float smoothing);
    void SetLevel(float level) { niveau = level; }
    void SetTypeAlgo(int n);
    void SetParameters(float) {}
    void TraitementEvolution() {}
    static float ParamVersTable(float x, const float* table, int n) { return ::ParamVersTable(x, table, n); }
    static float TableVersParam(float v, const float* table, int n) { return ::TableVersParam(v, table, n); }
    static float AmountVersAmountRate(float x) { return ::AmountVersAmountRate(x); }

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    stEchangeAudio* GetStructureEchangeSortie(int output);
    void LibereStructureEchangeSortie(int output);

    // Views for the owner and for tests.
    const stContextOp* GetContexte(int op) const;
    int GetToucheIndex() const { return toucheIndex; }
    double GetFrequenceUtilisee(int bank) const { return bank == 0 ? freqUtiliseeA : freqUtiliseeB; }
    int EstInitialise() const { return initialise; }

private:
    // The per-frame state of one modulation input: per-sample buffer, flag, glided control value.
    struct stModulation
    {
        CTampon tampon;
        int echantillon = 0;
        float valeur = 0.0f;
    };

    stContextOp* Contexte(int op);
    CTableEntrees<16>* Liste(int input);
    void InitActifOnOf(int precedent, int nouveau);
    void ReInitialisation();
    void InitOperateur(stContextOp& c);
    void TraitementModulation(int immediat);
    void TraitementModulationFM(CTableEntrees<16>& table, stModulation& mod, int immediat);
    void TraitementParametre(int i, int immediat);
    void TraitementEchantillons();
    double TraitementOperateur(stContextOp& c, double bank, double m, double rm, double om, double L);
    double TraitementOperateurExterne(int e, int i);
    void InitFiltreOperateur(int op);
    void CalculPasseBas(stContextOp& c, double bank);
    double TraitementFiltreOperateur(stContextOp& c, double x);
    void MetAJourActivite();
    double FacteurNiveau(const stContextOp& c, double env) const;

    int initialise = 0;
    double echParMs = 44.1, frequenceEch = 44100.0, periodeEch = 1.0 / 44100.0;
    int tailleTrame = kNbrEch;
    int numeroInstance = -1;

    double etatPhaseDepart = 0.0;
    float parametrePhaseDepart = 0.98f;

    float bruitBas = 0.0f, bruitHaut = 0.0f;
    float coefBruit = 0.0f, unMoinsCoefBruit = 1.0f;
    float parametreDerive = 1.0f;
    double* sequenceDerive = &sequenceDerivePropre;
    double sequenceDerivePropre = CSequenceLogistique::kDepart;
    float valeurDerive = 0.0f;
    float lissageDerive = 0.01f;
    float profondeurDerive = 0.002f;

    int toucheDefaut = kToucheDefaut;
    int toucheIndex = kToucheDefaut;
    float exportEchelle[kNbrValeursEchelle] = {};

    float baseA = 261.0f, baseB = 261.0f;
    float glisseA = 261.0f, glisseB = 261.0f;
    double freqUtiliseeA = 261.0, freqUtiliseeB = 261.0;

    float k20f = 1.0f, k20s = 1.0f, k1s = 1.0f, k1f = 1.0f, k2s = 1.0f, k5s = 1.0f;

    CTableEntrees<16> entrees[kNbrEntrees];
    CSortieModule sorties[kNbrSorties];
    CProtocole proto;

    stModulation pitch, velo, wheel, clavier, modNiveau;
    float veloUtilise = 0.0f, wheelUtilise = 0.0f, modNiveauUtilise = 0.0f, clavierUtilise = 0.0f;
    CTampon tamponTrigger;
    int etatGate = 0;
    CTampon externes[kNbrExternes];
    int forceOn = 0;
    int typeAlgo = 0;
    float drapeauAlgo = 0.0f;
    float niveau = 0.0f, niveauCourant = 0.0f;

    int nbrPoints = 0;
    double invNbrPoints = 0.0;
    const double* valeursTable = nullptr;

    std::unique_ptr<stContextOp[]> contextes;
};
