#pragma once
// CRingMod: multiplies two audio signals sample by sample under a gliding output gain.
//  - TraitementPoly renders at the sample rate; each factor first passes a fixed 8 kHz second-order
//    low-pass so that the product stays below about 16 kHz;
//  - TraitementSurEchExt renders with 2x oversampling (a 66-tap polyphase FIR interpolates both factors and
//    decimates the product) and can take the factors from caller buffers, to which the inputs are added.
// An optional DC remover acts on both factors before the product.
//
// Ports: inputs 0 and 1 (the two factors, 16 slots each); one output. OnOff reports Actif's flag.

#include "modules/EchangeAudio.h"
#include "modules/Numerique.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

#include <cstdint>

class CRingMod
{
public:
    static constexpr int kEntreeA = 0;
    static constexpr int kEntreeB = 1;
    static constexpr int kNbrCoefficients = 66;
    static const double sCoefficients[kNbrCoefficients];

    int Init(float sampleRate, int frameLength, int oversampling);
    void ChgtFreq(float sampleRate);
    void Fin();

    void SetGain(float g);
    void SetRemoveDC(int on);
    void Actif(int on);
    int OnOff() const { return proto.actif; }
    void Restart();

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    stEchangeAudio* GetStructureEchangeSortie();
    void LibereStructureEchangeSortie();

    void TraitementPoly();
    void TraitementSurEchExt(const float* first, const float* second);

    float GetGain() const { return gain.valeur; }
    float GetCoefAmount() const { return coefAmount; }
    int GetNbrUtilisateurs() const { return proto.nbrUtilisateurs; }
    const stEntree& GetEntree(int input, int k) const { return input == kEntreeB ? entreeB[k] : entreeA[k]; }

private:
    void SommeEntrees(CTableEntrees<16>& table, float* facteur);
    void RetireDC(bool borne);
    // Adds the inputs to the factors, glides the gain and removes DC: the common start of both paths.
    void PrepareFacteurs(bool borneDC);
    void CalculCoeffCorrection();
    float FiltreCorrection(double* etat, float x) const;
    void SurEchantillonnage2(float a, float b, float* pa, float* pb);
    float SousEchantillonnage2(float p1, float p2);
    void ArreteRendu();

    float echParMs = 44.1f;
    float frequenceEch = 44100.0f;
    float periodeEch = 1.0f / 44100.0f;
    int tailleTrame = 44;
    int surEchantillonnage = 0;
    float coefAmount = 1.0f;
    double demiPeriode = 0.0;
    double demiPeriodeCarre = 0.0;
    CTableEntrees<16> entreeB;
    CTableEntrees<16> entreeA;
    CTampon facteurA;
    CTampon facteurB;
    CProtocole proto;
    CSortieModule sortie;
    stGlisse gain{1.0f, 1.0f, 1.0f, 0.0f}; // the output gain, glided once per frame
    int retireDC = 0;
    float etatDCB = 0.0f;
    float etatDCA = 0.0f;
    float coefDC = 0.0f;
    float unMoinsCoefDC = 1.0f;
    CTampon anneauInterpA;
    CTampon anneauInterpB;
    CTampon anneauDecim;
    int64_t tailleInterp = 0, tailleDecim = 0;
    int64_t moitieInterp = 0, moitieDecim = 0;
    int64_t ecritureDecim = 0, ecritureInterp = 0;
    int64_t mirroirDecim = 0, mirroirInterp = 0;
    int64_t nbrTaps = 0;
    int64_t facteur = 0;
    int64_t tapsParPhase = 0;
    // a1, a2, b0, b1, b2 normalised by a0.
    double a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;
    // x1, x2, y1, y2 of factor A, then of factor B.
    double etatCorrection[8] = {};
};
