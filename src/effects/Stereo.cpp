#include "effects/Stereo.h"
#include "effects/StereoCibles.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr double kGlisseMs = 50.0;
constexpr float kSeuilGlisse = 1e-4f;
constexpr float kRetardMaxS = 0.25f; // longest path difference: about 33 m at 155 m/s
constexpr float kVitesseMax = 5000.0f;
constexpr float kNormalisationMax = 4.0f;
constexpr float kCentre = 0.5f; // a parameter value of 0.5 is the room's centre line

struct stMurs
{
    int nbr;         // image paths (walls) in the set
    float reflexion; // reflectance of its walls
};
constexpr stMurs kMurs[3] = {{4, 0.35f}, {2, 0.6f}, {4, 0.7f}};

constexpr int kPoints = 11;
constexpr float kTableCoupure[3][kPoints] = {
    {16000, 13000, 10000, 8000, 6500, 5000, 4000, 3000, 2200, 1600, 1000},
    {18000, 15000, 12000, 10000, 8000, 6500, 5000, 4000, 3000, 2500, 2000},
    {12000, 9000, 7000, 5500, 4200, 3300, 2600, 2000, 1500, 1100, 800},
};
constexpr float kTableRetour[3][kPoints] = {
    {0.0f, 0.04f, 0.08f, 0.12f, 0.16f, 0.2f, 0.24f, 0.28f, 0.32f, 0.36f, 0.4f},
    {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f},
    {0.0f, 0.06f, 0.12f, 0.18f, 0.24f, 0.3f, 0.36f, 0.42f, 0.48f, 0.54f, 0.6f},
};
constexpr float kGainDiffuseur[3] = {0.5f, 0.6f, 0.7f};
constexpr float kDiffuseurMs[2][3] = {{5.3f, 7.9f, 11.7f}, {6.1f, 8.9f, 12.9f}};

// x held to [bas, haut]; a NaN lands in the middle (a position that is not a number goes to the centre).
float BorneSalle(float x, float bas, float haut)
{
    if (!std::isfinite(x)) return 0.5f * (bas + haut);
    return x < bas ? bas : (x > haut ? haut : x);
}

float Salle(float v)
{
    return BorneSalle(-CStereo::kDemiSalle + 2.0f * CStereo::kDemiSalle * v, -CStereo::kDemiSalle,
                      CStereo::kDemiSalle);
}

// Linear interpolation in an 11-point table spread over 0..1.
float LectureTable(const float* t, float v)
{
    const float x = BorneSalle(v, 0.0f, 1.0f) * (kPoints - 1);
    int i = static_cast<int>(x);
    if (i >= kPoints - 1) i = kPoints - 2;
    const float f = x - static_cast<float>(i);
    return t[i] + f * (t[i + 1] - t[i]);
}

bool Glisse(float& courant, float cible, float coef)
{
    return PasGlisse(courant, cible, coef, kSeuilGlisse);
}
} // namespace

const stNoyauxStereo* NoyauxStereoCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxStereo, NoyauxStereoSse2, NoyauxStereoAvx2>(t);
}

const stNoyauxStereo& NoyauxStereoChoisis()
{
    return NoyauxChoisisDe<stNoyauxStereo, NoyauxStereoSse2, NoyauxStereoAvx2>();
}

CStereo::CStereo()
{
    for (int m = 0; m < kNbrMicros; ++m)
        microCible[m] = microCourant[m] = stPoint{Salle(kCentre), Salle(0.0f)};
    for (auto& s : sources)
        s.cible = s.courante = stPoint{Salle(kCentre), Salle(kCentre)};
}

void CStereo::Init(float fe, int n)
{
    nbrEch = n > 0 ? n : 1;
    for (auto& s : sources)
        s.active = true;
    byPass = false;
    byPassDiffusion = true;
    ChgtFreq(fe);
}

void CStereo::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    noyaux = &NoyauxStereoChoisis();
    coefGlisse = CoefLissageTrame(EchParMs(frequenceEch), nbrEch, kGlisseMs);
    retardMax = static_cast<int>(std::ceil(kRetardMaxS * frequenceEch)) + 4;
    for (auto& s : sources)
        s.ligne.Init(retardMax);
    somme.Alloue(sources[0].ligne.Taille() + nbrEch + 8);
    ligneGroupe.Init(retardMax);
    for (int c = 0; c < 2; ++c)
        diffuseurs[c].Init(frequenceEch, kDiffuseurMs[c], 3);
    SetTypeDiffusion(typeDiffusion);
    ReStart();
}

void CStereo::Fin()
{
    for (auto& s : sources)
        s.ligne.Fin();
    somme.Libere();
    ligneGroupe.Fin();
    for (auto& d : diffuseurs)
        d.Fin();
}

void CStereo::ReStart()
{
    for (int m = 0; m < kNbrMicros; ++m)
        microCourant[m] = microCible[m];
    angleCourant = angleCible;
    vitesseCourante = vitesseCible;
    CalculNormalisation();
    for (auto& s : sources)
    {
        s.ligne.Effacer();
        s.queue = 0;
        s.courante = s.cible;
        CalculChemins(s);
        Fige(s);
    }
    for (auto& d : diffuseurs)
        d.Effacer();
    etatDiffusion[0] = etatDiffusion[1] = 0.0f;
    tousACalculer = false;
    membresGroupe = 0;
    lecturesGroupe.meneur = -1;
}

void CStereo::SetLeveldB(float dB1, float dB2, int norm)
{
    gainDirect = std::pow(10.0f, BorneSalle(dB1, -96.0f, 24.0f) / 20.0f);
    gainReflexion = std::pow(10.0f, BorneSalle(dB2, -96.0f, 24.0f) / 20.0f);
    normalise = norm != 0;
    tousACalculer = true;
}

// Keeps a point inside the room and at least 0.5 m from each microphone's target position.
CStereo::stPoint CStereo::Eloigne(stPoint p) const
{
    for (int passe = 0; passe < 3; ++passe)
        for (const stPoint& m : microCible)
        {
            float dx = p.x - m.x, dy = p.y - m.y;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r >= kDistanceMin) continue;
            if (r < 1e-6f)
            {
                // On the microphone: step toward the room's centre (or forward from the centre).
                dx = -m.x, dy = -m.y;
                r = std::sqrt(dx * dx + dy * dy);
                if (r < 1e-6f) dx = 0.0f, dy = 1.0f, r = 1.0f;
            }
            const float k = kDistanceMin * 1.001f / r;
            p.x = BorneSalle(m.x + dx * k, -kDemiSalle, kDemiSalle);
            p.y = BorneSalle(m.y + dy * k, -kDemiSalle, kDemiSalle);
            const float ex = p.x - m.x, ey = p.y - m.y;
            if (ex * ex + ey * ey < kDistanceMin * kDistanceMin)
            {
                // Pushed into a wall: go toward the centre instead.
                const float cx = -m.x, cy = -m.y;
                const float rc = std::sqrt(cx * cx + cy * cy);
                if (rc > 1e-6f) p = stPoint{m.x + cx * k * r / rc, m.y + cy * k * r / rc};
            }
        }
    return p;
}

void CStereo::SetPositionSource(float x, float y, int source)
{
    if (source < 0 || source >= kNbrSources) return;
    sources[source].cible = Eloigne(stPoint{Salle(x), Salle(y)});
    immobile = false;
}

void CStereo::SetPositionMicro(float x0, float y0, float x1, float y1, float angle)
{
    microCible[0] = stPoint{Salle(x0), Salle(y0)};
    microCible[1] = stPoint{Salle(x1), Salle(y1)};
    angleCible = BorneSalle(angle, -kPiFloat, kPiFloat);
    for (auto& s : sources)
        s.cible = Eloigne(s.cible);
    immobile = false;
}

void CStereo::SetRoom(int m, float vitesse, int o, float abs, int r)
{
    murs = m < 0 ? 0 : (m > 2 ? 2 : m);
    vitesseCible = BorneSalle(vitesse, kVitesseMin, kVitesseMax);
    ordre = o > 0 ? 1 : 0;
    absorption = BorneSalle(abs, 0.0f, 1.0f);
    reserve = r;
    tousACalculer = true;
    classesAJour = false; // the number of paths compared may change
}

void CStereo::ActivationSource(int voie, int on)
{
    if (voie < 0 || voie >= kNbrSources) return;
    stSource& s = sources[voie];
    const bool nouveau = on != 0;
    if (nouveau == s.active) return;
    s.active = nouveau;
    s.ligne.Effacer();
    s.queue = 0;
    membresGroupe = 0;
    if (nouveau)
    {
        s.courante = s.cible;
        CalculChemins(s);
        Fige(s);
    }
}

void CStereo::SetDiffusion(float a, float r)
{
    amortissement = BorneSalle(a, 0.0f, 1.0f);
    retour = BorneSalle(r, 0.0f, 1.0f);
    coupureDiffusion = LectureTable(kTableCoupure[typeDiffusion], amortissement);
    retourDiffusion = LectureTable(kTableRetour[typeDiffusion], retour);
    coefDiffusion = CoefUnPole(coupureDiffusion, frequenceEch);
}

void CStereo::SetTypeDiffusion(int type)
{
    typeDiffusion = type < 0 ? 0 : (type > 2 ? 2 : type);
    for (auto& d : diffuseurs)
        d.SetGain(kGainDiffuseur[typeDiffusion]);
    SetDiffusion(amortissement, retour);
}

void CStereo::GetPositionSource(int source, float* x, float* y) const
{
    const stPoint p = source >= 0 && source < kNbrSources ? sources[source].cible : stPoint{};
    *x = p.x;
    *y = p.y;
}

void CStereo::GetPositionMicro(int micro, float* x, float* y, float* axe) const
{
    const int m = micro == 1 ? 1 : 0;
    *x = microCible[m].x;
    *y = microCible[m].y;
    const float ouverture = 0.25f * kPiFloat + 0.25f * angleCible;
    *axe = 0.5f * kPiFloat + (m == 0 ? ouverture : -ouverture);
}

bool CStereo::IsSourceActive(int source) const
{
    return source >= 0 && source < kNbrSources && sources[source].active;
}

void CStereo::CalculNormalisation()
{
    const float mx = 0.5f * (microCourant[0].x + microCourant[1].x);
    const float my = 0.5f * (microCourant[0].y + microCourant[1].y);
    distanceReference = normalise ? std::max(1.0f, std::sqrt(mx * mx + my * my)) : 1.0f;
    normalisation = 1.0f;
    if (!normalise) return;
    const float ouverture = 0.25f * kPiFloat + 0.25f * angleCourant;
    float somme = 0.0f;
    for (int m = 0; m < kNbrMicros; ++m)
    {
        const float axe = 0.5f * kPiFloat + (m == 0 ? ouverture : -ouverture);
        const float dx = -microCourant[m].x, dy = -microCourant[m].y;
        const float r = std::sqrt(dx * dx + dy * dy);
        somme += r < 1e-3f ? 1.0f : 0.5f * (1.0f + (dx * std::cos(axe) + dy * std::sin(axe)) / r);
    }
    normalisation = somme > 2.0f / kNormalisationMax ? 2.0f / somme : kNormalisationMax;
}

// The paths of a source from its current position to the current microphones, into the *Suiv values.
void CStereo::CalculChemins(stSource& s)
{
    classesAJour = false;
    const stMurs& set = kMurs[murs];
    const int nbrChemins = ordre ? 1 + set.nbr : 1;
    const float reflexion = set.reflexion * (1.0f - absorption);
    const float ouverture = 0.25f * kPiFloat + 0.25f * angleCourant;
    const float echParMetre = frequenceEch / vitesseCourante;
    const stPoint images[kNbrChemins] = {
        s.courante,
        {2.0f * kMur - s.courante.x, s.courante.y},
        {-2.0f * kMur - s.courante.x, s.courante.y},
        {s.courante.x, 2.0f * kMur - s.courante.y},
        {s.courante.x, -2.0f * kMur - s.courante.y},
    };
    float distances[kNbrMicros][kNbrChemins];
    float plusCourt = 1e9f;
    for (int m = 0; m < kNbrMicros; ++m)
        for (int p = 0; p < nbrChemins; ++p)
        {
            const float dx = images[p].x - microCourant[m].x, dy = images[p].y - microCourant[m].y;
            float r = std::sqrt(dx * dx + dy * dy);
            if (p == 0)
            {
                r = std::max(r, kDistanceMin);
                plusCourt = std::min(plusCourt, r);
            }
            distances[m][p] = r;
        }
    for (int m = 0; m < kNbrMicros; ++m)
    {
        const float axe = 0.5f * kPiFloat + (m == 0 ? ouverture : -ouverture);
        const float ca = std::cos(axe), sa = std::sin(axe);
        for (int p = 0; p < kNbrChemins; ++p)
        {
            if (p >= nbrChemins)
            {
                s.gainSuiv[m][p] = 0.0f;
                s.retardSuiv[m][p] = 1.0f;
                continue;
            }
            const float r = distances[m][p];
            const float dx = images[p].x - microCourant[m].x, dy = images[p].y - microCourant[m].y;
            const float dr = std::sqrt(dx * dx + dy * dy);
            const float cosHorsAxe = dr > 1e-6f ? (dx * ca + dy * sa) / dr : 1.0f;
            const float capsule = 0.5f * (1.0f + cosHorsAxe);
            const float loi = (1.0f + distanceReference) / (1.0f + r);
            const float niveau = p == 0 ? gainDirect : gainReflexion * reflexion;
            s.gainSuiv[m][p] = normalisation * loi * capsule * niveau;
            s.retardSuiv[m][p] = BorneSalle(1.0f + (r - plusCourt) * echParMetre, 1.0f,
                                            static_cast<float>(s.ligne.RetardMax() - 2));
        }
    }
    s.fixe = true;
    s.retardLong = 1.0f;
    for (int m = 0; m < kNbrMicros; ++m)
        for (int p = 0; p < kNbrChemins; ++p)
        {
            s.fixe &= s.retardSuiv[m][p] == s.retardPrec[m][p] && s.gainSuiv[m][p] == s.gainPrec[m][p];
            s.retardLong = std::max(s.retardLong, s.retardSuiv[m][p]);
        }
    if (!s.fixe) auRepos &= ~(1u << (&s - sources));
}

void CStereo::Fige(stSource& s)
{
    if (s.fixe) return; // the paths already hold still: each *Prec equals its *Suiv
    for (int m = 0; m < kNbrMicros; ++m)
        for (int p = 0; p < kNbrChemins; ++p)
        {
            s.retardPrec[m][p] = s.retardSuiv[m][p];
            s.gainPrec[m][p] = s.gainSuiv[m][p];
        }
    s.fixe = true;
    s.lecturesFormees = false;
    if (lecturesGroupe.meneur == &s - sources) lecturesGroupe.meneur = -1;
}

void CStereo::TraitementGlueModif()
{
    // Nothing moved in the last pass and no target changed since: this pass would move nothing either.
    if (immobile && !tousACalculer) return;
    bool salle = tousACalculer;
    for (int m = 0; m < kNbrMicros; ++m)
    {
        salle |= Glisse(microCourant[m].x, microCible[m].x, coefGlisse);
        salle |= Glisse(microCourant[m].y, microCible[m].y, coefGlisse);
    }
    salle |= Glisse(angleCourant, angleCible, coefGlisse);
    salle |= Glisse(vitesseCourante, vitesseCible, coefGlisse);
    if (salle) CalculNormalisation();
    bool calcul = salle;
    for (auto& s : sources)
    {
        bool bouge = Glisse(s.courante.x, s.cible.x, coefGlisse);
        bouge |= Glisse(s.courante.y, s.cible.y, coefGlisse);
        if (bouge || salle || s.aCalculer)
        {
            CalculChemins(s);
            s.aCalculer = false;
            calcul = true;
        }
    }
    tousACalculer = false;
    immobile = !calcul;
}

namespace
{
// Delays and gains of a source's paths at the start of a frame and their steps per sample.
template <int M, int P> struct stRampes
{
    template <typename Source> void Forme(const Source& s, int nbrChemins, int n)
    {
        const float inv = 1.0f / static_cast<float>(n);
        for (int m = 0; m < M; ++m)
            for (int p = 0; p < nbrChemins; ++p)
            {
                retard[m][p] = s.retardPrec[m][p];
                pasRetard[m][p] = (s.retardSuiv[m][p] - s.retardPrec[m][p]) * inv;
                gain[m][p] = s.gainPrec[m][p];
                pasGain[m][p] = (s.gainSuiv[m][p] - s.gainPrec[m][p]) * inv;
            }
    }
    float retard[M][P], pasRetard[M][P], gain[M][P], pasGain[M][P];
};

constexpr int kBloc = 64; // samples mixed per pass of the block path

// One path of one microphone over len samples into acc: the delay and the gain move by their steps
// before each read, as in the sample-by-sample path. ligne is the line after the frame's input was
// written; debut is the write index the first of these samples had before its own write.
void MixeChemin(const float* ligne, int masque, int debut, float& retard, float pasRetard, float& gain,
                float pasGain, float* acc, int len)
{
    if (pasRetard == 0.0f && pasGain == 0.0f)
    {
        // Still path: one integer delay and one fraction for the whole pass.
        const float rt = retard >= 1.0f ? retard : 1.0f;
        const int k = static_cast<int>(rt);
        const float f = rt - static_cast<float>(k);
        const float g = gain;
        const int j = (debut - k) & masque;
        if (j >= 1 && j + len - 1 <= masque)
        {
            const float* a = ligne + j;
            const float* b = ligne + j - 1;
            for (int i = 0; i < len; ++i)
                acc[i] += g * (a[i] + f * (b[i] - a[i]));
        }
        else
            for (int i = 0; i < len; ++i)
            {
                const float a = ligne[(debut + i - k) & masque];
                const float b = ligne[(debut + i - k - 1) & masque];
                acc[i] += g * (a + f * (b - a));
            }
        return;
    }
    float rt = retard, g = gain;
    for (int i = 0; i < len; ++i)
    {
        rt += pasRetard;
        g += pasGain;
        const float r = rt >= 1.0f ? rt : 1.0f;
        const int k = static_cast<int>(r);
        const float f = r - static_cast<float>(k);
        const float a = ligne[(debut + i - k) & masque];
        const float b = ligne[(debut + i - k - 1) & masque];
        acc[i] += g * (a + f * (b - a));
    }
    retard = rt;
    gain = g;
}

// The frame's input placed in t: from the line's write index up to its end, then on from its start.
void PlaceEcriture(stTrameFixe& t, CGestionFifo& ligne, const float* in, int n)
{
    const int position = ligne.Position();
    const int avantFin = std::min(n, ligne.Taille() - position);
    t.entree = in;
    t.ecriture[0] = ligne.Donnees() + position;
    t.nbrEcrits[0] = avantFin;
    t.ecriture[1] = ligne.Donnees();
    t.nbrEcrits[1] = n - avantFin;
}

// Writes n input samples to a source's line, non-finite and tiny ones as zeros.
void EcritEntree(const stNoyauxStereo& noyaux, CGestionFifo& ligne, const float* in, int n)
{
    stTrameFixe t;
    PlaceEcriture(t, ligne, in, n);
    noyaux.trame(t);
    ligne.Avance(n);
    ligne.Precharge(0, n); // the next frame's writes
}

// Still, non-wrapping reads of one output over len samples, added to it.
void MixeLectures(const stNoyauxStereo& noyaux, stTrameFixe& t, float* out, int len)
{
    if (t.sorties[0].nbr == 0) return;
    t.sorties[0].out = out;
    t.nbrSorties = 1;
    t.len = len;
    noyaux.trame(t);
}

// A still group's inputs written to their lines (as EcritEntree) and their n sums to the group's line, in
// runs over which no line crosses its end (a written sample is never -0, so the members without input, whose
// lines take zeros, add nothing to the sums).
void EcritGroupe(const stNoyauxStereo& noyaux, CGestionFifo* const* lignes, const float* const* ins, int nbr,
                 int n, CGestionFifo& sommes)
{
    stEcritureGroupe g;
    g.nbr = nbr;
    for (int k = 0; k < nbr; ++k)
        g.entrees[k] = ins[k];
    for (int fait = 0; fait < n;)
    {
        const int j = (sommes.Position() + fait) & sommes.Masque();
        int len = std::min(n - fait, sommes.Taille() - j);
        for (int k = 0; k < nbr; ++k)
            len = std::min(len, lignes[k]->Taille() - ((lignes[k]->Position() + fait) & lignes[k]->Masque()));
        for (int k = 0; k < nbr; ++k)
            g.lignes[k] = lignes[k]->Donnees() + ((lignes[k]->Position() + fait) & lignes[k]->Masque());
        g.somme = sommes.Donnees() + j;
        g.len = len;
        noyaux.ecritGroupe(g);
        for (int k = 0; k < nbr; ++k)
            if (g.entrees[k] != nullptr) g.entrees[k] += len;
        fait += len;
    }
    for (int k = 0; k < nbr; ++k)
    {
        lignes[k]->Avance(n);
        lignes[k]->Precharge(0, n); // the next frame's writes
    }
    sommes.Avance(n);
    sommes.Precharge(0, n);
}
} // namespace

// The frame's input is written to the line first, then each path is read over the block. Same reads as
// the sample-by-sample path as long as the longest delay never reaches back into the samples just
// written (the line is far longer than the room's delays); otherwise returns false and does nothing.
// Still paths that do not cross the line's end are mixed together in one pass straight into the output;
// moving ones go sample by sample through a work block. A still source none of whose paths crosses the
// line's end over the frame has its input written and all its paths mixed in one call.
bool CStereo::MixeSourceBloc(stSource& s, const float* in, float* l, float* r, int n)
{
    const int nbrChemins = ordre ? 1 + kMurs[murs].nbr : 1;
    // Without a right output both microphones go to the left at half level.
    const float echelle = r != nullptr ? 1.0f : 0.5f;
    // A source whose paths hold still (each *Prec equals its *Suiv, so every path's steps are zero) keeps its
    // reads formed; each frame then only places them in the line.
    const bool gardees = s.fixe && lecturesGardees;
    if (gardees && (!s.lecturesFormees || s.nbrCheminsFormes != nbrChemins || s.echelleFormee != echelle))
        FormeLecturesFixes(s, nbrChemins, echelle);
    float plusLong = s.plusLongFixe;
    if (!gardees)
    {
        plusLong = 0.0f;
        for (int m = 0; m < kNbrMicros; ++m)
            for (int p = 0; p < nbrChemins; ++p)
                plusLong = std::max({plusLong, s.retardPrec[m][p], s.retardSuiv[m][p]});
    }
    if (!(plusLong + 2.0f + static_cast<float>(n) <= static_cast<float>(s.ligne.Taille()))) return false;

    const int debut = s.ligne.Position();
    const float* ligne = s.ligne.Donnees();
    const int masque = s.ligne.Masque();
    if (gardees)
    {
        stTrameFixe t;
        bool entieres = true;
        for (int m = 0; m < kNbrMicros; ++m)
        {
            stTrameFixe::stSortie& o = t.sorties[m == 1 && r != nullptr ? 1 : 0];
            for (int p = 0; p < nbrChemins; ++p)
            {
                const int j = (debut - s.entierFixe[m][p]) & masque;
                entieres &= j >= 1 && j + n - 1 <= masque;
                o.lectures[o.nbr++] = {ligne + j, s.g0Fixe[m][p], s.g1Fixe[m][p]};
            }
        }
        if (entieres)
        {
            t.sorties[0].out = l;
            t.sorties[1].out = r;
            t.nbrSorties = r != nullptr ? 2 : 1;
            t.len = n;
            PlaceEcriture(t, s.ligne, in, n);
            noyaux->trame(t);
            s.ligne.Avance(n);
            s.ligne.Precharge(0, n); // the next frame's writes
            return true;             // the paths hold still: nothing to settle (Fige)
        }
    }
    stRampes<kNbrMicros, kNbrChemins> rampes;
    if (!gardees) rampes.Forme(s, nbrChemins, n);
    auto& [retard, pasRetard, gain, pasGain] = rampes;
    EcritEntree(*noyaux, s.ligne, in, n);
    float acc[kBloc];
    for (int d = 0; d < n; d += kBloc)
    {
        const int len = std::min(kBloc, n - d);
        for (int m = 0; m < kNbrMicros; ++m)
        {
            float* out = (m == 1 && r != nullptr ? r : l) + d;
            stTrameFixe fixes;
            stTrameFixe::stSortie& o = fixes.sorties[0];
            bool mobiles = false;
            for (int p = 0; p < nbrChemins; ++p)
            {
                if (gardees)
                {
                    const int j = (debut + d - s.entierFixe[m][p]) & masque;
                    if (j >= 1 && j + len - 1 <= masque)
                    {
                        o.lectures[o.nbr++] = {ligne + j, s.g0Fixe[m][p], s.g1Fixe[m][p]};
                        continue;
                    }
                }
                else if (pasRetard[m][p] == 0.0f && pasGain[m][p] == 0.0f)
                {
                    const float rt = retard[m][p] >= 1.0f ? retard[m][p] : 1.0f;
                    const int k = static_cast<int>(rt);
                    const float f = rt - static_cast<float>(k);
                    const int j = (debut + d - k) & masque;
                    if (j >= 1 && j + len - 1 <= masque)
                    {
                        const float g = echelle * gain[m][p];
                        o.lectures[o.nbr++] = {ligne + j, g * (1.0f - f), g * f};
                        continue;
                    }
                }
                if (!mobiles) std::fill_n(acc, len, 0.0f);
                mobiles = true;
                if (gardees)
                {
                    // Across the line's end: sample by sample, as a still path.
                    float rt = s.retardPrec[m][p], g = s.gainPrec[m][p];
                    MixeChemin(ligne, masque, debut + d, rt, 0.0f, g, 0.0f, acc, len);
                }
                else
                    MixeChemin(ligne, masque, debut + d, retard[m][p], pasRetard[m][p], gain[m][p],
                               pasGain[m][p], acc, len);
            }
            MixeLectures(*noyaux, fixes, out, len);
            if (mobiles)
                for (int i = 0; i < len; ++i)
                    out[i] += echelle * acc[i];
        }
    }
    Fige(s);
    return true;
}

// A still source's paths as MixeSourceBloc reads them at every frame: the integer delay and the weights.
void CStereo::FormeLecturesFixes(stSource& s, int nbrChemins, float echelle) const
{
    s.plusLongFixe = 0.0f;
    for (int m = 0; m < kNbrMicros; ++m)
        for (int p = 0; p < nbrChemins; ++p)
        {
            s.plusLongFixe = std::max(s.plusLongFixe, s.retardPrec[m][p]);
            const float rt = s.retardPrec[m][p] >= 1.0f ? s.retardPrec[m][p] : 1.0f;
            const int k = static_cast<int>(rt);
            const float f = rt - static_cast<float>(k);
            const float g = echelle * s.gainPrec[m][p];
            s.entierFixe[m][p] = k;
            s.g0Fixe[m][p] = g * (1.0f - f);
            s.g1Fixe[m][p] = g * f;
        }
    s.nbrCheminsFormes = nbrChemins;
    s.echelleFormee = echelle;
    s.lecturesFormees = true;
}

// Each source's class: the first source whose paths equal its own (equality of the paths is an
// equivalence, a path that is not a number excepted, which keeps its source in a class of its own).
void CStereo::CalculClasses()
{
    for (int v = 0; v < kNbrSources; ++v)
    {
        classes[v] = v;
        const stSource& s = sources[v];
        const float c = s.gainSuiv[0][0] + s.retardSuiv[0][0];
        for (int u = 0; u < v; ++u)
        {
            const stSource& a = sources[u];
            if (classes[u] == u && a.gainSuiv[0][0] + a.retardSuiv[0][0] == c && MemesChemins(a, s))
            {
                classes[v] = u;
                break;
            }
        }
    }
    classesAJour = true;
}

bool CStereo::MemesChemins(const stSource& a, const stSource& b) const
{
    const int nbrChemins = ordre ? 1 + kMurs[murs].nbr : 1;
    // Every path compared without a branch each (equal paths are the common case).
    bool differe = false;
    for (int m = 0; m < kNbrMicros; ++m)
        for (int p = 0; p < nbrChemins; ++p)
            differe |= (a.retardSuiv[m][p] != b.retardSuiv[m][p]) | (a.gainSuiv[m][p] != b.gainSuiv[m][p]);
    return !differe;
}

// A still group's reads of its sum from its first member's paths (still: their *Suiv values are their *Prec
// values): each microphone's reads with a gain into its output (both, in turn, into the left one at half
// level without a right), the longest integer delay over every path, and the spans [maxK - k, maxK - k + n
// + 1) of the sum those paths read, merged.
void CStereo::FormeLecturesGroupe(stLecturesGroupe& lg, int meneur, int nbrChemins, float echelle,
                                  int n) const
{
    const stSource& s0 = sources[meneur];
    int k[kNbrMicros][kNbrChemins];
    float f[kNbrMicros][kNbrChemins];
    int maxK = 1;
    for (int m = 0; m < kNbrMicros; ++m)
        for (int p = 0; p < nbrChemins; ++p)
        {
            const float rt = s0.retardSuiv[m][p] >= 1.0f ? s0.retardSuiv[m][p] : 1.0f;
            k[m][p] = static_cast<int>(rt);
            f[m][p] = rt - static_cast<float>(k[m][p]);
            maxK = std::max(maxK, k[m][p]);
        }
    int debuts[kNbrMicros * kNbrChemins];
    int nbrSpans = 0;
    for (int m = 0; m < kNbrMicros; ++m)
        for (int p = 0; p < nbrChemins; ++p)
            if (s0.gainSuiv[m][p] != 0.0f)
            {
                // In order of start as they come (ten at most).
                int i = nbrSpans++;
                for (; i > 0 && debuts[i - 1] > maxK - k[m][p]; --i)
                    debuts[i] = debuts[i - 1];
                debuts[i] = maxK - k[m][p];
            }
    lg.nbrSpans = 0;
    for (int i = 0; i < nbrSpans; ++i)
    {
        const int a = debuts[i], b = debuts[i] + n + 1;
        if (lg.nbrSpans > 0 && a <= lg.spans[lg.nbrSpans - 1][1])
            lg.spans[lg.nbrSpans - 1][1] = std::max(lg.spans[lg.nbrSpans - 1][1], b);
        else
            lg.spans[lg.nbrSpans][0] = a, lg.spans[lg.nbrSpans][1] = b, ++lg.nbrSpans;
    }
    const bool stereo = echelle == 1.0f;
    for (auto& o : lg.sorties)
        o.nbr = 0;
    for (int m = 0; m < kNbrMicros; ++m)
    {
        stLecturesGroupe::stSortie& o = lg.sorties[m == 1 && stereo ? 1 : 0];
        for (int p = 0; p < nbrChemins; ++p)
        {
            const float gain = echelle * s0.gainSuiv[m][p];
            if (gain == 0.0f) continue;
            o.entier[o.nbr] = k[m][p];
            o.g0[o.nbr] = gain * (1.0f - f[m][p]);
            o.g1[o.nbr++] = gain * f[m][p];
        }
    }
    lg.maxK = maxK;
    lg.meneur = meneur;
    lg.nbrChemins = nbrChemins;
    lg.echelle = echelle;
    lg.n = n;
}

// Still sources on the same paths: each line takes its input, the lines are summed over the union of
// the spans the paths read (the sum is linear, so reading it equals summing each source's reads), and
// each path reads the sum once. Index t of the sum is the sample maxK + 1 - t before each line's first
// write of the frame, maxK being the longest integer delay.
void CStereo::MixeGroupe(const int* membres, int nbr, const float* const* ins, float* l, float* r, int n,
                         bool persistant)
{
    const int nbrChemins = ordre ? 1 + kMurs[murs].nbr : 1;
    const float echelle = r != nullptr ? 1.0f : 0.5f;
    // The largest group keeps its reads formed while its first member's paths stand; any other forms them
    // here.
    stLecturesGroupe locales;
    stLecturesGroupe& lg = persistant && lecturesGardees ? lecturesGroupe : locales;
    if (lg.meneur != membres[0] || lg.nbrChemins != nbrChemins || lg.echelle != echelle || lg.n != n)
        FormeLecturesGroupe(lg, membres[0], nbrChemins, echelle, n);
    const int maxK = lg.maxK;
    float* t = somme.Donnees();
    // Adds (or, for the first line, copies) line[(base + u) & masque] into t[u] over [debut, fin).
    auto ajoute = [t](const float* ligne, int masque, int base, int debut, int fin, bool premiere)
    {
        for (int u = debut; u < fin;)
        {
            // Up to the line's end, then on from its start.
            const int j = (base + u) & masque;
            const int len = std::min(fin - u, masque + 1 - j);
            const float* src = ligne + j;
            float* dst = t + u;
            if (premiere)
                std::copy_n(src, len, dst);
            else
                for (int q = 0; q < len; ++q)
                    dst[q] += src[q];
            u += len;
        }
    };
    unsigned masqueMembres = 0;
    for (int i = 0; i < nbr; ++i)
        masqueMembres |= 1u << membres[i];
    // The group's own line goes on from the last frame when it held the same members; otherwise it
    // is rebuilt over everything the paths may read.
    const bool suite = persistant && membresGroupe == masqueMembres;
    const int positionGroupe = ligneGroupe.Position(); // of the frame's first sum
    if (suite)
    {
        // Only the new samples are summed: straight from the inputs as they are written, into the group's
        // line.
        CGestionFifo* lignes[kNbrSources];
        for (int i = 0; i < nbr; ++i)
            lignes[i] = &sources[membres[i]].ligne;
        EcritGroupe(*noyaux, lignes, ins, nbr, n, ligneGroupe);
    }
    for (int i = 0; i < nbr; ++i)
    {
        stSource& s = sources[membres[i]];
        if (suite)
        {
            Fige(s);
            continue;
        }
        const int base = s.ligne.Position() - maxK - 1;
        EcritEntree(*noyaux, s.ligne, ins[i], n);
        if (persistant)
            ajoute(s.ligne.Donnees(), s.ligne.Masque(), base, 0, maxK + 1 + n, i == 0);
        else
            for (int e = 0; e < lg.nbrSpans; ++e)
                ajoute(s.ligne.Donnees(), s.ligne.Masque(), base, lg.spans[e][0], lg.spans[e][1], i == 0);
        Fige(s);
    }
    float* g = ligneGroupe.Donnees();
    const int masqueG = ligneGroupe.Masque();
    const int baseG = positionGroupe - maxK - 1;
    if (persistant && !suite)
    {
        // Rebuilt: the sums, history and new samples, into the group's line.
        for (int u = 0; u < maxK + 1 + n;)
        {
            // Up to the line's end, then on from its start.
            const int j = (baseG + u) & masqueG;
            const int len = std::min(maxK + 1 + n - u, masqueG + 1 - j);
            std::copy_n(t + u, len, g + j);
            u += len;
        }
        ligneGroupe.Avance(n);
        ligneGroupe.Precharge(0, n);
    }
    if (persistant) membresGroupe = masqueMembres;
    // Going on, the paths read the group's line straight where none crosses its end; otherwise the spans they
    // read are copied out of it (the same samples either way).
    const int nbrSorties = r != nullptr ? 2 : 1;
    bool directes = suite;
    for (int o = 0; o < nbrSorties; ++o)
        for (int q = 0; q < lg.sorties[o].nbr; ++q)
        {
            const int j = (positionGroupe - lg.sorties[o].entier[q]) & masqueG;
            directes &= j >= 1 && j + n - 1 <= masqueG;
        }
    for (int e = 0; suite && !directes && e < lg.nbrSpans; ++e)
        ajoute(g, masqueG, baseG, lg.spans[e][0], lg.spans[e][1], true);
    // Each output's reads of the sum.
    stTrameFixe lectures;
    for (int o = 0; o < nbrSorties; ++o)
    {
        const stLecturesGroupe::stSortie& c = lg.sorties[o];
        stTrameFixe::stSortie& so = lectures.sorties[o];
        for (int q = 0; q < c.nbr; ++q)
        {
            const int k = c.entier[q];
            so.lectures[q] = {directes ? g + ((positionGroupe - k) & masqueG) : t + maxK + 1 - k, c.g0[q],
                              c.g1[q]};
        }
        so.nbr = c.nbr;
    }
    lectures.sorties[0].out = l;
    lectures.sorties[1].out = r;
    lectures.nbrSorties = nbrSorties;
    lectures.len = n;
    noyaux->trame(lectures);
}

void CStereo::MixeSource(stSource& s, const float* in, float* l, float* r, int n)
{
    if (MixeSourceBloc(s, in, l, r, n)) return;
    const int nbrChemins = ordre ? 1 + kMurs[murs].nbr : 1;
    stRampes<kNbrMicros, kNbrChemins> rampes;
    rampes.Forme(s, nbrChemins, n);
    auto& [retard, pasRetard, gain, pasGain] = rampes;
    for (int i = 0; i < n; ++i)
    {
        float a0 = 0.0f, a1 = 0.0f;
        for (int p = 0; p < nbrChemins; ++p)
        {
            retard[0][p] += pasRetard[0][p];
            gain[0][p] += pasGain[0][p];
            retard[1][p] += pasRetard[1][p];
            gain[1][p] += pasGain[1][p];
            a0 += gain[0][p] * s.ligne.LireLineaire(retard[0][p]);
            a1 += gain[1][p] * s.ligne.LireLineaire(retard[1][p]);
        }
        float x = in != nullptr ? in[i] : 0.0f;
        if (!std::isfinite(x) || std::fabs(x) < kSeuilEtatEffet) x = 0.0f;
        s.ligne.Ecrire(x);
        if (r != nullptr)
        {
            l[i] += a0;
            r[i] += a1;
        }
        else
            l[i] += 0.5f * (a0 + a1);
    }
    Fige(s);
}

void CStereo::Diffuse(float* outL, float* outR, int n)
{
    float* canaux[2] = {outL, outR};
    for (int c = 0; c < 2; ++c)
    {
        float* out = canaux[c];
        if (out == nullptr) continue;
        float etat = etatDiffusion[c];
        float bloc[kBloc];
        for (int d = 0; d < n; d += kBloc)
        {
            const int len = std::min(kBloc, n - d);
            for (int i = 0; i < len; ++i)
            {
                etat += coefDiffusion * (out[d + i] - etat);
                bloc[i] = etat;
            }
            diffuseurs[c].TraitementBloc(bloc, len);
            for (int i = 0; i < len; ++i)
                out[d + i] += retourDiffusion * bloc[i];
        }
        diffuseurs[c].FinTrame();
        etatDiffusion[c] = std::isfinite(etat) && std::fabs(etat) >= kSeuilEtatEffet ? etat : 0.0f;
    }
}

void CStereo::Traitement(float* entrees[kNbrSources], float* outL, float* outR, float*, float*, float*,
                         float*, int n, int* masque)
{
    if (outL == nullptr || n <= 0) return;
    std::fill_n(outL, n, 0.0f);
    if (outR != nullptr) std::fill_n(outR, n, 0.0f);
    auto presente = [&](int v) -> const float*
    {
        if (entrees == nullptr || entrees[v] == nullptr || (masque != nullptr && masque[v] == 0))
            return nullptr;
        return entrees[v];
    };
    nbrTraitees = 0;
    if (byPass)
    {
        for (int v = 0; v < kNbrSources; ++v)
            if (const float* in = presente(v))
                for (int i = 0; i < n; ++i)
                {
                    outL[i] += in[i];
                    if (outR != nullptr) outR[i] += in[i];
                }
        byPassPrecedent = true;
        return;
    }
    if (byPassPrecedent)
    {
        // Leaving the bypass: the lines hold audio from before it; start them from silence.
        for (auto& s : sources)
        {
            s.ligne.Effacer();
            s.queue = 0;
        }
        membresGroupe = 0;
        byPassPrecedent = false;
    }
    // Sources to process this frame; the still ones gather in groups of equal paths (each led by its
    // first source), found by their classes (made again only after paths were computed).
    int groupe[kNbrSources], nbrMembres[kNbrSources], membres[kNbrSources][kNbrSources];
    const float* ins[kNbrSources][kNbrSources];
    int nbrGroupes = 0;
    const bool groupes = somme.Taille() >= sources[0].ligne.Taille() + n + 2;
    const float longMax = static_cast<float>(sources[0].ligne.Taille() - n - 2);
    // The sources given an input, one bit each, without a branch per source.
    unsigned presentes = 0;
    if (entrees != nullptr)
        for (int v = 0; v < kNbrSources; ++v)
            presentes |= static_cast<unsigned>(entrees[v] != nullptr && (masque == nullptr || masque[v] != 0))
                         << v;
    // Those at rest and given no input are passed by, without a look at their state.
    constexpr unsigned kToutes = (1u << kNbrSources) - 1;
    for (unsigned visitees = (presentes | ~auRepos) & kToutes; visitees != 0; visitees &= visitees - 1)
    {
        const int v = std::countr_zero(visitees);
        stSource& s = sources[v];
        const float* in = s.active && (presentes >> v & 1) != 0 ? entrees[v] : nullptr;
        if (in != nullptr)
        {
            s.queue = retardMax;
            auRepos &= ~(1u << v);
        }
        else if (s.queue > 0)
            s.queue = std::max(0, s.queue - n);
        else
        {
            Fige(s);
            auRepos |= 1u << v;
            continue;
        }
        ++nbrTraitees;
        if (!(groupes && s.fixe && s.retardLong <= longMax))
        {
            MixeSource(s, in, outL, outR, n);
            continue;
        }
        if (!classesAJour) CalculClasses();
        int g = 0;
        while (g < nbrGroupes && classes[groupe[g]] != classes[v])
            ++g;
        if (g == nbrGroupes)
        {
            groupe[g] = v;
            nbrMembres[g] = 0;
            ++nbrGroupes;
        }
        membres[g][nbrMembres[g]] = v;
        ins[g][nbrMembres[g]++] = in;
    }
    int plusGrand = -1;
    for (int g = 0; g < nbrGroupes; ++g)
        if (nbrMembres[g] > 1 && (plusGrand < 0 || nbrMembres[g] > nbrMembres[plusGrand])) plusGrand = g;
    for (int g = 0; g < nbrGroupes; ++g)
    {
        if (nbrMembres[g] == 1)
            MixeSource(sources[groupe[g]], ins[g][0], outL, outR, n);
        else
            MixeGroupe(membres[g], nbrMembres[g], ins[g], outL, outR, n, g == plusGrand && sommesGardees);
    }
    if (plusGrand < 0 || !sommesGardees) membresGroupe = 0;
    if (!byPassDiffusion) Diffuse(outL, outR, n);
}
