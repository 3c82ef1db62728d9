// COscillateur, the step and ramp corrections added into the look-ahead ring at each corner.
#include "sources/Oscillateur.h"
#include "sources/OscillateurInterne.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

using namespace oscillateur;

namespace
{
// The corrections walk a table from index `depart` down by os (a power of two, 1 << sh) while the index
// stays above 0, one ring entry per step; the steps whose index lies in [bas, haut) add something. Returns
// those steps as the range [debut, fin) of step counts (empty when fin <= debut), so that the loop needs
// no test. Every quotient is of a non-negative number, so that it is a shift.
struct stPlage
{
    int debut, fin;
};

stPlage PlageDescendante(int depart, int sh, int bas, int haut)
{
    if (depart <= 0 || depart < bas) return {0, 0};
    const int fin = std::min(((depart - 1) >> sh) + 1, ((depart - bas) >> sh) + 1); // index > 0 and >= bas
    const int debut = depart >= haut ? ((depart - haut) >> sh) + 1 : 0;             // index < haut
    return {debut, fin};
}

// What a correction adds for a table entry v, on one entry or on two as doubles (the same products).
struct stProduit // v h
{
    double h;
    double operator()(float v) const { return v * h; }
    __m128d operator()(__m128d v) const { return _mm_mul_pd(v, _mm_set1_pd(h)); }
};

struct stProduitMoins // v h - h
{
    double h;
    double operator()(float v) const { return v * h - h; }
    __m128d operator()(__m128d v) const
    {
        const __m128d vh = _mm_set1_pd(h);
        return _mm_sub_pd(_mm_mul_pd(v, vh), vh);
    }
};

// Two consecutive table entries as doubles.
__m128d DeuxEntrees(const float* t)
{
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t))));
}

// Adds valeur(t[i]) to d[i], i = 0..run-1, two entries at a time.
template <typename Fn> inline void AjouteRun(double* d, const float* t, int run, Fn valeur)
{
    int i = 0;
    for (; i + 2 <= run; i += 2)
        _mm_storeu_pd(d + i, _mm_add_pd(_mm_loadu_pd(d + i), valeur(DeuxEntrees(t + i))));
    if (i < run) d[i] += valeur(t[i]);
}

// Adds valeur(table entry i x pas) to the ring entries e + i, i = 0..n-1; the ring is taken in runs that
// do not wrap, so that the loops carry no mask, two entries at a time on contiguous tables.
template <typename Fn>
void AjouteTable(double* onde, int masque, int e, int n, const float* table, int pas, Fn valeur)
{
    e &= masque;
    for (int j = 0; j < n;)
    {
        const int run = std::min(n - j, masque + 1 - e);
        double* d = onde + e;
        const float* t = table + j * pas;
        if (pas == 1)
            AjouteRun(d, t, run, valeur);
        else
            for (int i = 0; i < run; ++i)
                d[i] += valeur(t[i * pas]);
        j += run;
        e = 0;
    }
}

// Adds valeur(t[i]) to the ring entries e + i, i = 0..n-1, from a contiguous table: the same sums as
// AjouteTable with pas 1, inlined into the walk that needs them.
template <typename Fn>
inline void AjouteContigu(double* onde, int masque, int e, int n, const float* t, Fn valeur)
{
    e &= masque;
    const int run = std::min(n, masque + 1 - e);
    AjouteRun(onde + e, t, run, valeur);
    if (run < n) AjouteRun(onde, t + run, n - run, valeur);
}

// The same with two tables read at the same entries: d = (d + v1(t1)) + v2(t2), the sums in the order of
// two single passes, one after the other.
template <typename Fn1, typename Fn2>
void AjouteDeuxTables(double* onde, int masque, int e, int n, const float* t1, const float* t2, int pas,
                      Fn1 v1, Fn2 v2)
{
    e &= masque;
    for (int j = 0; j < n;)
    {
        const int run = std::min(n - j, masque + 1 - e);
        double* d = onde + e;
        const float* a = t1 + j * pas;
        const float* b = t2 + j * pas;
        if (pas == 1)
        {
            int i = 0;
            for (; i + 2 <= run; i += 2)
                _mm_storeu_pd(d + i, _mm_add_pd(_mm_add_pd(_mm_loadu_pd(d + i), v1(DeuxEntrees(a + i))),
                                                v2(DeuxEntrees(b + i))));
            if (i < run) d[i] = (d[i] + v1(a[i])) + v2(b[i]);
        }
        else
            for (int i = 0; i < run; ++i)
                d[i] = (d[i] + v1(a[i * pas])) + v2(b[i * pas]);
        j += run;
        e = 0;
    }
}
} // namespace

// Where a walk over a table starts: the entry of tick index i and the distance between entries os ticks
// apart. In the layout by phase those entries are contiguous.
COscillateur::stLectureTable COscillateur::LectureTable(const float* table, const float* parPhase,
                                                        int i) const
{
    if (parPhase != nullptr)
        return {parPhase + (i & correction.masqueOs) * correction.ecartParPhase +
                    (i >> correction.decalageOs),
                1};
    return {table + i, correction.os};
}

// A walk from index `avant` down over the steps [debut, fin) covers the ring entries indexEcriture - 1 - j;
// it is taken upwards, from step fin - 1: ring entry indexEcriture - fin and table index avant - (fin - 1)
// os.
COscillateur::stLectureTable COscillateur::LectureAvant(const float* table, const float* parPhase, int avant,
                                                        int fin) const
{
    return LectureTable(table, parPhase, avant - ((fin - 1) << correction.decalageOs));
}

// The band-limited step of height h: entries before the write index (the corner's past, read from the
// table's first half) get h x step, entries from the write index on get h x step - h, since the naive
// wave already carries the jump there. Table entries where the step has settled at exactly 1 add nothing.
// The entries from the write index on whose step table entries, from tick apres on, os apart, add anything.
inline int COscillateur::FinEchelonApres(int apres) const
{
    return apres < correction.finUtileEchelon
               ? ((correction.finUtileEchelon - 1 - apres) >> correction.decalageOs) + 1
               : 0;
}

// The entries from the write index on of a step read from a contiguous run t of the table from tick apres on.
inline void COscillateur::AjouteEchelonApresContigu(int apres, const float* t, double h)
{
    const int fin = FinEchelonApres(apres);
    if (fin > 0)
        AjouteContigu(anneaux.anneauOnde.Donnees(), anneaux.masque, anneaux.indexEcriture, fin, t,
                      stProduitMoins{h});
}

void COscillateur::AjouteEchelonApres(int decalage, int k, double h)
{
    double* onde = anneaux.anneauOnde.Donnees();
    const int apres = decalage + correction.centre + k * correction.os;
    const int debut =
        apres >= 0 ? 0 : ((correction.os - 1 - apres) >> correction.decalageOs); // first index >= 0
    const int fin = FinEchelonApres(apres);
    if (debut < fin)
    {
        const stLectureTable t = LectureTable(correction.tEchelon, correction.tEchelonParPhase,
                                              apres + (debut << correction.decalageOs));
        AjouteTable(onde, anneaux.masque, anneaux.indexEcriture + debut, fin - debut, t.entree, t.pas,
                    stProduitMoins{h});
    }
}

void COscillateur::AjouteEchelon(int decalage, int k, double h)
{
    double* onde = anneaux.anneauOnde.Donnees();
    const int avant = decalage + correction.centre + (k - 1) * correction.os;
    if (correction.tEchelonParPhase != nullptr && avant > 0 && avant < correction.longueurTicks)
    {
        // The usual corner: both walks start at their first step, so that in the layout by phase they read
        // one run of the table, os ticks apart, over one run of the ring: h x step on the fin entries
        // before the write index, then h x step - h from the write index on (the entries of
        // AjouteEchelonApres).
        const int fin = ((avant - 1) >> correction.decalageOs) + 1;
        const float* t = correction.tEchelonParPhase +
                         (avant & correction.masqueOs) * correction.ecartParPhase +
                         (avant >> correction.decalageOs) - (fin - 1);
        AjouteContigu(onde, anneaux.masque, anneaux.indexEcriture - fin, fin, t, stProduit{h});
        AjouteEchelonApresContigu(avant + correction.os, t + fin, h);
        return;
    }
    const stPlage p = PlageDescendante(avant, correction.decalageOs, 0, correction.longueurTicks);
    if (p.debut < p.fin)
    {
        const stLectureTable t = LectureAvant(correction.tEchelon, correction.tEchelonParPhase, avant, p.fin);
        AjouteTable(onde, anneaux.masque, anneaux.indexEcriture - p.fin, p.fin - p.debut, t.entree, t.pas,
                    stProduit{h});
    }
    AjouteEchelonApres(decalage, k, h);
}

// The band-limited ramp of the slope change between two states, over the entries before the write index.
void COscillateur::AjouteRampe(int decalage, int k, int ancien, int nouveau)
{
    double* onde = anneaux.anneauOnde.Donnees();
    const double dPente = automate.penteL[nouveau] - automate.penteL[ancien];
    const int avant = decalage + correction.centre + (k - 1) * correction.os;
    const stPlage p =
        PlageDescendante(avant, correction.decalageOs, correction.debutUtileRampe, correction.longueurTicks);
    if (p.debut < p.fin)
    {
        const stLectureTable t = LectureAvant(correction.tRampe, correction.tRampeParPhase, avant, p.fin);
        AjouteTable(onde, anneaux.masque, anneaux.indexEcriture - p.fin, p.fin - p.debut, t.entree, t.pas,
                    stProduit{dPente});
    }
}

// A ramp followed by a step of height h at the same corner: AjouteRampe then AjouteEchelon, with the
// entries that both reach read and written once (same sums in the same order).
void COscillateur::AjouteRampeEtEchelon(int decalage, int k, int ancien, int nouveau, double h)
{
    double* onde = anneaux.anneauOnde.Donnees();
    const double dPente = automate.penteL[nouveau] - automate.penteL[ancien];
    const int avant = decalage + correction.centre + (k - 1) * correction.os;
    const stPlage e = PlageDescendante(avant, correction.decalageOs, 0, correction.longueurTicks);
    const stPlage r =
        PlageDescendante(avant, correction.decalageOs, correction.debutUtileRampe, correction.longueurTicks);
    const stProduit echelon{h};
    if (e.debut < e.fin)
    {
        // The ramp's steps are a head [e.debut, r.fin) of the step's (its lower bound only cuts the walk
        // shorter); taken upwards, the step's entries alone come first.
        const int commun = r.debut < r.fin ? r.fin - r.debut : 0;
        const stLectureTable te =
            LectureAvant(correction.tEchelon, correction.tEchelonParPhase, avant, e.fin);
        const int seul = e.fin - e.debut - commun;
        const bool contigu = te.pas == 1;
        if (seul > 0)
        {
            if (contigu)
                AjouteContigu(onde, anneaux.masque, anneaux.indexEcriture - e.fin, seul, te.entree, echelon);
            else
                AjouteTable(onde, anneaux.masque, anneaux.indexEcriture - e.fin, seul, te.entree, te.pas,
                            echelon);
        }
        if (commun > 0)
        {
            const stLectureTable tr =
                LectureAvant(correction.tRampe, correction.tRampeParPhase, avant, r.fin);
            AjouteDeuxTables(onde, anneaux.masque, anneaux.indexEcriture - r.fin, commun, tr.entree,
                             te.entree + seul * te.pas, te.pas, stProduit{dPente}, echelon);
        }
        if (contigu && e.debut == 0)
        {
            // The step's entries from the write index on follow those before it in the same run of the
            // table (as in AjouteEchelon).
            AjouteEchelonApresContigu(avant + correction.os, te.entree + e.fin, h);
            return;
        }
    }
    AjouteEchelonApres(decalage, k, h);
}

double COscillateur::Delta(int ancien, int nouveau, int k, int decalage) const
{
    return (automate.penteEch[nouveau] * k + automate.penteTick[nouveau] * decalage) -
           (automate.penteEch[ancien] * k + automate.penteTick[ancien] * decalage);
}

int COscillateur::genereDiscontinuiteVardo1(int decalage)
{
    return remonteeDuTempsVardo(CorrigeCoinVardo1(decalage));
}

// A corner's correction, the level and phase taken onto the next segment at the sample about to be written
// and that segment's state; returns the samples since the detection, which the rewind would take back.
int COscillateur::CorrigeCoinVardo1(int decalage)
{
    const int k = automate.compteurEch - 1;
    automate.compteurEch = 0;
    const int o = automate.etat;
    const int n = automate.suivant[o];
    const double P = static_cast<double>(automate.periode);
    // Phase at the entry about to be written: the corner lies `decalage` ticks before the detection sample,
    // which lies k samples back.
    const double ecoule = static_cast<double>(k) * correction.os + decalage;
    switch (o)
    {
    case 0:
        automate.phase = 0.5 - (static_cast<double>(automate.duree[0]) + ecoule) / P;
        AjouteRampe(decalage, k, o, n);
        automate.niveau += Delta(o, n, k, decalage);
        break;
    case 1:
        automate.phase += 1.0;
        AjouteRampeEtEchelon(decalage, k, o, n, automate.hauteur[n]);
        automate.niveau += automate.hauteur[n] + Delta(o, n, k, decalage);
        break;
    case 2:
        automate.phase = 0.5 - (static_cast<double>(automate.duree[2]) + ecoule) / P;
        AjouteEchelon(decalage, k, automate.hauteur[n]);
        automate.niveau += automate.hauteur[n];
        break;
    case 3:
        automate.phase += 1.0;
        AjouteEchelon(decalage, k, automate.hauteur[n]);
        automate.niveau += automate.hauteur[n];
        break;
    case 4:
        if (automate.genre[5] != kCoinPhase)
            automate.phase = 0.5 - (static_cast<double>(automate.duree[4]) + ecoule) / P;
        AjouteRampeEtEchelon(decalage, k, o, n, automate.hauteur[n]);
        automate.niveau += automate.hauteur[n] + Delta(o, n, k, decalage);
        break;
    default:
    {
        // The narrow shapes start their period at the top, 0.5. The jump is taken from the level the wave
        // had at the corner, not as a fixed height: the fall that follows ends at a level, so a fixed
        // height would carry any error of this segment's end into the next one's length. When this
        // segment ends on the phase (widths up to 0.75), that error comes back with its sign turned at
        // every period (at 0.75 undamped: a component at half the note's frequency); when it ends on a
        // level moved by the guard, half a sample later, the next fall lasts half its length longer.
        automate.phase += 1.0;
        const double saut = kNiveauHaut - (automate.niveau - automate.penteTick[o] * ecoule);
        AjouteRampeEtEchelon(decalage, k, o, n, saut);
        automate.niveau += saut + Delta(o, n, k, decalage);
        break;
    }
    }
    PrendEtat(n);
    automate.penteRetour = automate.penteCourante;
    return k;
}

int COscillateur::genereSynchroVardo1(int decalage, double niveauAuSynchro)
{
    decalage = std::clamp(decalage, -3 * correction.os, 3 * correction.os);
    const int k = automate.compteurEch - 1;
    automate.compteurEch = 0;
    const int o = automate.etat;
    int n;
    double g;
    if (o <= 1)
    {
        n = 0;
        g = automate.hauteur[0] - niveauAuSynchro;
    }
    else if (o <= 3)
    {
        n = 2;
        g = automate.hauteur[2] - niveauAuSynchro;
    }
    else
    {
        n = 4;
        g = kNiveauHaut - niveauAuSynchro;
    }
    double saut = g;
    if (o == 1 || o == 5)
    {
        AjouteRampeEtEchelon(decalage, k, o, n, g);
        saut += Delta(o, n, k, decalage);
    }
    else
        AjouteEchelon(decalage, k, g);
    automate.niveau += saut;
    PrendEtat(n);
    automate.penteRetour = automate.penteCourante;
    automate.phase = 0.5 - (static_cast<double>(decalage) + static_cast<double>(k) * correction.os) /
                               static_cast<double>(automate.periode);
    return remonteeDuTempsVardo(k);
}

int COscillateur::remonteeDuTempsVardo(int nbr)
{
    // The state is held in locals: the stores to the rings could otherwise alias the members. The entries
    // indexDernier, indexDernier - 1, ... are taken in runs that do not wrap around the ring. Phase and
    // level step side by side in one register (the level adds -pente, the same as subtracting pente); they
    // are loaded one by one, as the corner's correction has just stored them one by one.
    double* const onde = anneaux.anneauOnde.Donnees();
    int* const marques = anneaux.anneauMarques.Donnees();
    const __m128d pas = _mm_set_pd(-automate.penteRetour, automate.pasPhase);
    const double inc = sinusoide.incrementSinus;
    const double points = sinusoide.nbrPointsSinus;
    const int m = anneaux.masque;
    __m128d phNiv = _mm_loadh_pd(_mm_load_sd(&automate.phase), &automate.niveau);
    double phS = sinusoide.phaseSinus;
    int iD = anneaux.indexDernier;
    for (int i = 0; i < nbr;)
    {
        const int run = std::min(nbr - i, iD + 1);
        double* const o = onde + iD;
        int* const mk = marques + iD;
        for (int j = 0; j > -run; --j)
        {
            phNiv = _mm_add_pd(phNiv, pas);
            phS -= inc;
            if (phS < 0.0) phS += points;
            o[j] -= _mm_cvtsd_f64(_mm_unpackhi_pd(phNiv, phNiv));
            mk[j] = 0;
        }
        i += run;
        iD = (iD - run) & m;
    }
    _mm_storel_pd(&automate.phase, phNiv);
    _mm_storeh_pd(&automate.niveau, phNiv);
    sinusoide.phaseSinus = phS;
    if (nbr > 0)
    {
        anneaux.indexEcriture = (iD + 1) & m;
        anneaux.indexDernier = iD;
    }
    if (entreeSynchro.synchroDemarree)
        entreeSynchro.indexLectureSynchro = (entreeSynchro.indexLectureSynchro - nbr) & m;
    automate.marqueEnAttente = kAucun;
    return nbr;
}
