#pragma once
// CFiltrage12dB: one biquad section of the equaliser (bilinear-transform designs of the audio EQ
// cookbook, transposed direct form II in double precision).
//
// Types: 0 no filtering, 1 low-pass, 2 high-pass, 3 band-pass (0 dB peak), 4 notch, 5 all-pass,
// 6 peaking, 10 resonant high shelf, 11 resonant low shelf; any other value passes the signal unchanged.
// The shelves take the frequency as their corner, the gain in dB as their shelf gain and Q as their
// resonance: 0.707 is the flat shelf, higher values add the overshoot bump of a resonant analogue shelf.
//
// Table-driven coefficients (SetTableOn): cos and sin of the normalised frequency come from a table of 48
// points per octave built at ChgtFreq instead of from the trigonometric functions.
// Correction (SetCorrection): a first-order shelf after the biquad gives back the analogue prototype's
// gain near Nyquist that the bilinear transform's frequency warping takes away (or adds), matching the
// two at half the sample rate.
// Frequency, gain and Q glide once per call over about 20 ms, so knob moves do not click; the frequency is
// held to 10 Hz .. 0.45 x sample rate. The coefficients stand over a call, so each call runs four samples
// at a time through the section's state-space form (one sample waits on the one four samples earlier
// only), the last few one by one.
// Neutral sections: a shelf at 0 dB has a numerator equal to its denominator and a correction of exactly
// 1, so from zero states its transposed form keeps them at 0 and outputs its input. A section whose
// coefficients are so (checked on them as they are calculated) and whose states are at rest (below 1e-10,
// about -200 dB: what a glide onto 0 dB leaves dies away to there) is skipped: its output is its input, its
// states are held at 0 and its correction shelf's two memories at its last input, where a running neutral
// section holds them within its rounding. SetSautNeutre(0) runs such a section as any other.

class CFiltrage12dB
{
public:
    static constexpr int kTypeAucun = 0;
    static constexpr int kTypePasseBas = 1;
    static constexpr int kTypePasseHaut = 2;
    static constexpr int kTypePasseBande = 3;
    static constexpr int kTypeCoupeBande = 4;
    static constexpr int kTypePasseTout = 5;
    static constexpr int kTypeCloche = 6;
    static constexpr int kTypePlateauAigu = 10;
    static constexpr int kTypePlateauGrave = 11;

    CFiltrage12dB() = default;
    CFiltrage12dB(const CFiltrage12dB&) = delete;
    CFiltrage12dB& operator=(const CFiltrage12dB&) = delete;

    void Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin() {}

    void SetTypeFiltre(int type);
    void SetParamFiltre(float frequence, float gainDb, float q);
    void SetTableOn(int on);
    void SetCorrection(int on);
    void SetActif(int on) { actif = on != 0; }
    void SetSautNeutre(int on) { sautPermis = on != 0; }

    void Filtrage12dB(float* in, float* out, int n);
    // nbr sections (1 or 2) in cascade on each channel in place: gauche[k] on l, droite[k] on r, in that
    // order, as the calls gauche[0] .. gauche[nbr - 1] on l and droite[0] .. on r. With every section
    // active, of a known type and corrected, both channels run side by side sample by sample (transposed
    // direct form II and its shelf, the sections one after another within each sample, outputs within
    // float rounding of the calls); otherwise through those calls. A band whose two sections are neutral
    // and at rest is passed by in its place.
    static void FiltrageStereo(CFiltrage12dB* const* gauche, CFiltrage12dB* const* droite, int nbr, float* l,
                               float* r, int n);
    void ReStart();

    // Gain of the section as it stands (coefficients of the last call, or of the targets), at f Hz.
    double Reponse(double frequence);
    int GetType() const { return type; }
    // The last call skipped the section as neutral.
    bool EstSaute() const { return saute; }
    bool IsActif() const { return actif; }

private:
    static constexpr int kPointsParOctave = 48;
    static constexpr double kFrequenceTableMin = 10.0;
    static constexpr int kTailleTable = 48 * 16 + 2;

    void Glisse(bool complet);
    void CalculCoefficients();
    void CalculCorrection();
    void CalculBloc();
    bool Saute();
    void Passe(const float* in, float* out, int n);
    template <int N>
    static void Cascade(CFiltrage12dB* const* gauche, CFiltrage12dB* const* droite, float* l, float* r,
                        int n);
    template <bool Correction> void Boucle(const float* in, float* out, int n, double& s1, double& s2);
    void CosSin(double frequence, double* c, double* s) const;
    double GainAnalogique(double omega) const;

    float frequenceEch = 44100.0f;
    int nbrEch = 44;
    int type = kTypeAucun;
    bool actif = false;
    bool tableOn = false;
    bool correction = false;
    bool aRecalculer = true;
    bool auRepos = false; // the last glide step found every setting on its target
    bool sautPermis = true;
    bool neutre = false; // the coefficients of the last calculation are an identity
    bool saute = false;

    double frequenceCible = 1000.0, gainCible = 0.0, qCible = 0.707;
    double frequenceCourante = 1000.0, gainCourant = 0.0, qCourant = 0.707;
    double coefGlisse = 1.0;

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
    double c0 = 1.0, c1 = 0.0, d1 = 0.0; // correction shelf: y = c0 x + c1 x[-1] - d1 y[-1]
    double cx = 0.0, cy = 0.0;

    // The section over four samples at once, as a state-space system whose state is (s1, s2) of the
    // transposed form: each output pair and the state four samples on are sums of the two states and the
    // four inputs, each weighted by its pair of coefficients (lanes: the pair's first and second value).
    // The correction shelf four samples on: its partial sums and the feedback weights e, e^2 (e = -d1).
    struct stBloc
    {
        double etat01[2][2], etat23[2][2], entree01[2][2], entree23[4][2], suivant[2][2], entreeSuivant[4][2];
        double poidsRetour[2];
    };
    alignas(16) stBloc bloc = {};

    double tableCos[kTailleTable] = {};
    double tableSin[kTailleTable] = {};
    int nbrPointsTable = 0;
};
