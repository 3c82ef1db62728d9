#pragma once
// CNoise: the noise generator, a global module with a separate frame for each of the 16 voices. White
// noise from a chaotic logistic map (or the sum of four), shaped by a fixed correction shelf and a DC
// blocker, and pink noise derived from it. The active voices receive consecutive pieces of one continuous
// stream.
//
// Inputs: 3 colour (changes the map's chaos), 4 level, per voice (the voice's white output times 1 + sum).
// Outputs per voice: 0 selected (white, or pink for a voice of type 6), 1 white, 2 pink.

#include "modules/CompteurInstances.h"
#include "modules/Protocole.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

class CNoise
{
public:
    static constexpr int kNbrVoies = 16;
    static constexpr int kEntreeCouleur = 3;
    static constexpr int kEntreeNiveau = 4;
    static constexpr int kSortieSelection = 0;
    static constexpr int kSortieBlanc = 1;
    static constexpr int kSortieRose = 2;
    static constexpr int kTypeBlanc = 5;
    static constexpr int kTypeRose = 6;

    CNoise();
    ~CNoise() = default;
    CNoise(const CNoise&) = delete;
    CNoise& operator=(const CNoise&) = delete;

    int Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Traitement();
    int OnOff() const { return proto.OnOff(); }

    // The frame in three steps, for a caller that renders only the voices somebody listens to:
    // DebutTrame reads the inputs and sets the frame's gain, TraitementVoie(v) renders voice v's piece of
    // the stream (an active voice, at most once per frame, in the order of the calls), FinTrame clamps the
    // maps. Traitement() is DebutTrame, TraitementVoie for v = 0..15, FinTrame.
    void DebutTrame();
    void TraitementVoie(int voie);
    void FinTrame();
    // The voice whose output record `s` is (any of the three outputs), or -1.
    int VoieDeSortie(const stEchangeAudio* s) const;

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int voie, int mode1, int mode2);
    void DeconnectionEntree(int entree, int id, int voie);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount, int voie);
    stEchangeAudio* GetStructureEchangeSortie(int sortie, int voie);
    void LibereStructureEchangeSortie(int sortie, int voie);

    void SetType(int type, int voie);
    void SetNewFilter(int filtre, int quatreCartes);
    void SetCouleur(float c);
    void SetOutLevel(float niveau);
    void ActiveVoie(int voie, int on);
    void PonderationMixage(int n);

    // Read access for tests.
    double Couleur() const { return couleur; }
    double CoefDC() const { return coefDC1; }
    double X0() const { return x[0]; }

    // Counts constructions; the count seeds the maps, so it is never decremented. Tests reset it.
    static inline CCompteurInstances sNbrInstance;

private:
    static bool VoieValide(int voie) { return voie >= 0 && voie < kNbrVoies; }
    CTableEntrees<16>* Table(int entree, int voie);
    void TraitementModulation();
    void CalculCoeffCorrection();
    void CalculCoefDC();
    float* TrancheBlanc(int voie) { return blanc.Donnees() + voie * nbrEch; }
    float* TrancheRose(int voie) { return rose.Donnees() + voie * nbrEch; }
    template <bool kQuatre, bool kRose> void GenereVoie(int voie);

    // Rate.
    float echParMs = 44.1f;
    float frequenceEch = 44100.0f;
    float periodeEch = 1.0f / 44100.0f;
    int nbrEch = 44;
    double t2 = 0.5 / 44100.0;
    double t2Carre = t2 * t2;

    CTableEntrees<16> entreeCouleur;
    CTableEntrees<16> entreeNiveau[kNbrVoies];
    float sommeNiveau[kNbrVoies] = {};

    CProtocole proto;
    int nbrVoiesMixage = 0;
    float niveauSortie = 1.0f;
    int choixFiltre = 0;
    int quatreCartes = 0;

    CTampon blanc; // kNbrVoies frames, voice v at v x nbrEch
    CTampon rose;
    stEchangeAudio sortie[3][kNbrVoies];
    int utilisateurs[3] = {};

    double x[4] = {0.5, 0.5, 0.5, 0.5};
    double depart[4] = {0.5, 0.5, 0.5, 0.5}; // the seeds x takes at construction and at each Init
    double couleurBase = 0.999999999999999;
    double couleur = 0.9999999999999991;
    double parametres[3] = {0.99999999999999, 0.99999999999991, 0.9999999999992};

    double etatDC = 0.0;
    double coefDC1 = 0.0;
    double coefDC2 = 1.0;

    int voieActive[kNbrVoies] = {};
    int type[kNbrVoies] = {};
    int unRose = 0;
    float etatRose[kNbrVoies][7] = {};

    double a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double w1 = 0.0, w2 = 0.0, y1 = 0.0, y2 = 0.0;

    // Per frame (DebutTrame): whether the frame renders, its gain, whether pink is needed, and which
    // voices have been rendered.
    bool trameEnCours = false;
    bool calculRose = false;
    float gainTrame = 0.0f;
    bool voieCalculee[kNbrVoies] = {};
};
