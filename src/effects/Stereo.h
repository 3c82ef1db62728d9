#pragma once
// CStereo: places the 16 voices in a room and picks them up with two microphones (image-source method).
//
// The room is a square of walls at +-8 m; sources and microphones sit at (-7 + 14 x, -7 + 14 y) metres,
// clamped to +-7, a source at least 0.5 m from each microphone. Each source reaches each microphone by
// its direct path and, with reflections on, by one first-order image per wall of the wall set:
//   set 0: four walls, reflectance 0.35 (a dry room);  set 1: the two side walls only, 0.6;
//   set 2: four walls, 0.7 (a live room).
// A path of length r is delayed by r / c (c, the speed of sound, at least 155 m/s) less the source's
// shortest direct path, so no voice is late yet the differences between microphones and reflections
// stay; it is weighted by the microphone's cardioid pattern 0.5 (1 + cos(angle off axis)) and by the
// distance law (1 + r0) / (1 + r). The microphones' axes open symmetrically about the room's forward
// axis (+y): each turns pi/4 + angle/4 away from it (angle -pi..pi, so 0 gives a 90-degree pair),
// microphone 0 to the left (-x) feeding the left output, microphone 1 to the right. With normalising on,
// r0 is the distance from the microphones to the room's centre (at least 1 m) and the gains are scaled
// so that a source at the centre arrives at unity; without it r0 is 1 m. The two level settings scale
// the direct paths and the reflections.
//
// Each source owns a delay line read at fractional delays (linear interpolation). Positions, the
// microphones and the speed of sound glide over about 50 ms, advanced once per frame by
// TraitementGlueModif; path delays and gains move linearly across each frame, so a moving source
// bends smoothly instead of clicking. Only sources that are enabled and either sounding or still
// ringing out their paths cost anything; a source whose paths hold still keeps their reads (integer delays
// and interpolation weights) from frame to frame. Sources that hold still on the same paths (same delays and
// gains, as voices sharing one position do) are summed first over the span of their lines the paths
// read, and each path is read once from that sum; the largest such group keeps the sum of its inputs
// in a line of its own while its members stay the same, rebuilt from their lines when they change, and its
// paths read that line in place, through reads formed once while its first member's paths stand.
//
// Bypass: the present inputs summed into both outputs (into the left alone when the right is null).
// A null right output selects the mono path: the mean of both microphones into the left output.
// The diffusion stage (two chains of all-pass diffusers, one per side, behind a damping low-pass, mixed
// back with a return gain) is bypassed from Init; its damping and return come from 11-point tables of
// the diffusion type (0..2). The four work buffers are not needed and are left untouched.
// States are flushed below 1e-15.

#include "effects/DiffusionSimple.h"
#include "effects/GestionFifo.h"

class CStereo
{
public:
    static constexpr int kNbrSources = 16;
    static constexpr int kNbrMicros = 2;
    static constexpr int kNbrChemins = 5; // direct + four walls
    static constexpr float kDemiSalle = 7.0f;
    static constexpr float kMur = 8.0f;
    static constexpr float kDistanceMin = 0.5f;
    static constexpr float kVitesseMin = 155.0f;

    CStereo();
    CStereo(const CStereo&) = delete;
    CStereo& operator=(const CStereo&) = delete;

    void Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void ReStart();

    void TraitementGlueModif();
    void Traitement(float* entrees[kNbrSources], float* outL, float* outR, float* travail1, float* travail2,
                    float* travail3, float* travail4, int n, int* masque);

    void SetLeveldB(float dB1, float dB2, int normalise);
    void SetPositionSource(float x, float y, int source);
    void SetPositionMicro(float x0, float y0, float x1, float y1, float angle);
    void SetRoom(int murs, float vitesse, int ordre, float absorption, int reserve);
    void ActivationSource(int voie, int on);
    void SetByPass(int on) { byPass = on != 0; }
    void SetByPassDiffusion(int on) { byPassDiffusion = on != 0; }
    void SetDiffusion(float amortissement, float retour);
    void SetTypeDiffusion(int type);
    // For tests: off (0), a still source's reads are formed at every frame as a moving one's are, and a still
    // group's at each of its frames, instead of once and kept.
    void SetLecturesGardees(int on) { lecturesGardees = on != 0; }
    // For tests: off (0), no group of still sources keeps its inputs' sum in a line of its own; each is
    // summed from its members' lines at every frame.
    void SetSommesGardees(int on) { sommesGardees = on != 0; }

    // Read-only views for the owner and for tests.
    void GetPositionSource(int source, float* x, float* y) const;
    void GetPositionMicro(int micro, float* x, float* y, float* axe) const;
    float GetVitesse() const { return vitesseCible; }
    int GetMurs() const { return murs; }
    bool IsSourceActive(int source) const;
    // Sources processed in the last frame (sounding or ringing out).
    int GetNbrSourcesTraitees() const { return nbrTraitees; }
    float GetRetourDiffusion() const { return retourDiffusion; }
    float GetAmortissementDiffusion() const { return coupureDiffusion; }
    bool IsByPassDiffusion() const { return byPassDiffusion; }

private:
    struct stPoint
    {
        float x = 0.0f, y = 0.0f;
    };
    struct stSource
    {
        CGestionFifo ligne;
        stPoint cible, courante;
        bool active = true;
        bool aCalculer = true;
        bool fixe = true;        // the paths hold still over this frame (*Prec equal to *Suiv)
        float retardLong = 1.0f; // the longest path delay
        int queue = 0;           // samples left to ring out after the input stopped
        float retardPrec[kNbrMicros][kNbrChemins] = {};
        float retardSuiv[kNbrMicros][kNbrChemins] = {};
        float gainPrec[kNbrMicros][kNbrChemins] = {};
        float gainSuiv[kNbrMicros][kNbrChemins] = {};
        // The still paths' reads formed from the *Prec values (FormeLecturesFixes), kept while those stand
        // and the number of paths and the output scale are those they were formed for.
        bool lecturesFormees = false;
        int nbrCheminsFormes = 0;
        float echelleFormee = 0.0f;
        float plusLongFixe = 0.0f; // the longest path delay
        int entierFixe[kNbrMicros][kNbrChemins] = {};
        float g0Fixe[kNbrMicros][kNbrChemins] = {}; // gain x (1 - fraction), at the output scale
        float g1Fixe[kNbrMicros][kNbrChemins] = {}; // gain x fraction
    };

    // A still group's reads of its sum (FormeLecturesGroupe), from its first member's paths; the largest
    // group keeps them while that member's *Prec values stand (Fige drops them) and the number of paths, the
    // output scale and the frame's length are those they were formed for.
    struct stLecturesGroupe
    {
        static constexpr int kNbrMax = kNbrMicros * kNbrChemins;
        struct stSortie
        {
            int entier[kNbrMax];            // each read's integer delay, its first nbr set
            float g0[kNbrMax], g1[kNbrMax]; // gain x (1 - fraction), gain x fraction, at the output scale
            int nbr = 0;
        };
        int meneur = -1; // the source they were formed from; -1: none
        int nbrChemins = 0;
        float echelle = 0.0f;
        int n = 0;
        int maxK = 1;          // the longest integer delay over every path
        int spans[kNbrMax][2]; // the spans of the sum the reads reach, merged: its first nbrSpans set
        int nbrSpans = 0;
        stSortie sorties[kNbrMicros];
    };

    stPoint Eloigne(stPoint p) const;
    void CalculChemins(stSource& s);
    void CalculNormalisation();
    void Fige(stSource& s);
    void MixeSource(stSource& s, const float* in, float* l, float* r, int n);
    bool MixeSourceBloc(stSource& s, const float* in, float* l, float* r, int n);
    void FormeLecturesFixes(stSource& s, int nbrChemins, float echelle) const;
    void FormeLecturesGroupe(stLecturesGroupe& lg, int meneur, int nbrChemins, float echelle, int n) const;
    bool MemesChemins(const stSource& a, const stSource& b) const;
    void CalculClasses();
    void MixeGroupe(const int* membres, int nbr, const float* const* ins, float* l, float* r, int n,
                    bool persistant);
    void Diffuse(float* outL, float* outR, int n);

    stSource sources[kNbrSources];
    CTampon somme; // a still group's lines summed over the span its paths read
    // The largest still group's inputs summed into one line, kept from frame to frame while the same
    // sources form it (membresGroupe, one bit per source; 0 when the line must be rebuilt).
    CGestionFifo ligneGroupe;
    unsigned membresGroupe = 0;
    stLecturesGroupe lecturesGroupe; // the largest still group's reads
    CDiffusionSimple diffuseurs[2];
    const struct stNoyauxStereo* noyaux =
        nullptr; // the still paths' kernels (StereoCibles.h), set by ChgtFreq

    float frequenceEch = 44100.0f;
    int nbrEch = 44;
    float coefGlisse = 1.0f;
    int retardMax = 1;

    stPoint microCible[kNbrMicros], microCourant[kNbrMicros];
    float angleCible = 0.0f, angleCourant = 0.0f;
    float vitesseCible = 340.0f, vitesseCourante = 340.0f;
    int murs = 0;
    int ordre = 1;
    float absorption = 0.0f;
    int reserve = 0;
    float gainDirect = 1.0f, gainReflexion = 1.0f;
    bool normalise = true;
    float normalisation = 1.0f;
    float distanceReference = 1.0f;
    bool tousACalculer = true;
    bool immobile = false; // the last glide pass moved nothing, and no target has changed since

    bool byPass = false;
    bool byPassPrecedent = false;
    bool byPassDiffusion = false;
    int typeDiffusion = 0;
    float amortissement = 0.5f, retour = 0.0f;
    float retourDiffusion = 0.0f, coupureDiffusion = 8000.0f, coefDiffusion = 1.0f;
    float etatDiffusion[2] = {0.0f, 0.0f};
    int nbrTraitees = 0;
    // One bit per source at rest: no tail left to ring out (queue 0) and paths that hold still, so that a
    // frame without its input leaves it as it is. Cleared as its input comes or its paths move.
    unsigned auRepos = 0;
    // Sources with equal paths share a class (the first of them), kept until paths are computed again.
    int classes[kNbrSources] = {};
    bool classesAJour = false;
    bool lecturesGardees = true;
    bool sommesGardees = true;
};
