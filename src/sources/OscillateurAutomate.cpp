// COscillateur, the corner automaton: the sample loops that trace the naive wave and find its corners,
// and the shape that the width gives the automaton's states.
#include "sources/Oscillateur.h"
#include "sources/OscillateurInterne.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

using namespace oscillateur;

struct COscillateur::stFormeSinus
{
    const double* table;
    int masque;
    int points;
    int forme;
    bool largeur; // width in use above 0.5
    double c1, c2, a2, K, moins1MoinsK;
};

COscillateur::stFormeSinus COscillateur::FormeSinus() const
{
    return {tableSinus, masqueSinus, nbrPointsSinus, sinusForme, widthUtilisee > 0.5f, c1, c2,
            a2,         K,           moins1MoinsK};
}

namespace
{
// Table read with linear interpolation (single-precision fraction); a position outside the table reads 0.
template <typename Forme> double LectureSinus(const Forme& f, double x)
{
    if (!(x >= 0.0 && x < f.points)) x = 0.0;
    const int entier = static_cast<int>(x);
    const int i = entier & f.masque;
    const float fr = static_cast<float>(x - static_cast<double>(entier));
    return f.table[i] * (1.0f - fr) + f.table[i + 1] * fr;
}
} // namespace

double COscillateur::ValeurSinus(const stFormeSinus& f, double theta)
{
    if (!f.forme) return LectureSinus(f, theta);
    const double s = LectureSinus(f, theta);
    double pc = theta + f.points / 4;
    if (pc >= f.points) pc -= f.points;
    const double c = LectureSinus(f, pc);
    const double v = 2.0 * f.c1 + f.c2 * std::sqrt(1.0 - 0.25 * c * c) + f.c2 * std::sqrt(1.0 - 0.25 * s * s);
    if (f.largeur) return -0.5 * v + f.moins1MoinsK + f.K * std::sqrt(std::max(0.0, 1.0 - f.a2 * s * s));
    return 0.5 * v - f.moins1MoinsK - f.K * std::sqrt(std::max(0.0, 1.0 - f.a2 * c * c));
}

double COscillateur::ValeurSinus() const
{
    return ValeurSinus(FormeSinus(), phaseSinus);
}

// After a corner's correction: a width or frequency change held back while it was pending takes effect.
void COscillateur::ApresCorrection()
{
    if (widthChangee)
    {
        widthChangee = 0;
        freqChangee = 0;
        widthUtilisee = widthEffective;
        freqUtilisee = freqModulee;
        invFreq = 1.0 / freqUtilisee;
        CalculParametresVardo1();
    }
    else if (freqChangee)
    {
        freqChangee = 0;
        freqUtilisee = freqModulee;
        invFreq = 1.0 / freqUtilisee;
        CalculParametresVardo1();
    }
}

void COscillateur::BoucleAutomateSynchro()
{
    double* onde = anneauOnde.Donnees();
    int* marques = anneauMarques.Donnees();
    double* sinus = anneauSinus.Donnees();
    const int* entreeSync = anneauSynchro.Donnees();
    const double points = nbrPointsSinus;

    int resultat = 1;
    for (int n = 0; n < nbrEch;)
    {
        if (resultat) resultat = TraitementParametre();

        phase -= pasPhase;
        phaseSinus += incrementSinus;
        if (!(phaseSinus < points && phaseSinus >= 0.0))
            phaseSinus -= points * std::floor(phaseSinus / points);
        niveau += penteCourante;

        int marque = kPasDeFront;

        if (synchroEnVigueur > 0)
        {
            distanceSynchro = indexEcritureSynchro - indexLectureSynchro;
            if (distanceSynchro < 0) distanceSynchro += tailleAnneau;
            if (distanceSynchro > avance) synchroDemarree = 1;
            int m = entreeSync[indexLectureSynchro];
            // A corner of the current segment that lies before the master's edge goes first: the sync is
            // read again when the corner's correction rewinds over this sample.
            if (synchroDemarree && m >= 0 && marqueEnAttente == kAucun &&
                !(CoinAtteint() && DecalageCoinCourant() >= std::clamp(m, -os, os)))
            {
                m = std::clamp(m, -os, os);
                marqueEnAttente = kSynchro;
                // The level the wave had m ticks ago, on the current segment's slope.
                niveauSynchro = niveau - m * penteTick[etat];
                decalageCoin = m;
            }
            if (synchroDemarree && marqueEnAttente == kSynchro)
            {
                ++compteurEch;
                if (compteurEch > retardEch) n -= genereSynchroVardo1(decalageCoin, niveauSynchro);
            }
        }

        if (marqueEnAttente != kSynchro)
        {
            if (CoinAtteint())
            {
                if (marqueEnAttente == kAucun) decalageCoin = DecalageCoinCourant();
                marqueEnAttente = kCoin;
                ++compteurEch;
                if (compteurEch > retardEch)
                {
                    n -= genereDiscontinuiteVardo1(decalageCoin);
                    marque = (etat == 1 || etat == 3 || etat == 5) ? decalageCoin : kPasDeFront;
                    ApresCorrection();
                }
            }
        }

        onde[indexEcriture] += niveau;
        marques[indexEcriture] = marque;
        if (calculSinus) sinus[indexEcriture] = ValeurSinus();

        indexDernier = indexEcriture;
        indexEcriture = (indexEcriture + 1) & masque;
        if (synchroDemarree) indexLectureSynchro = (indexLectureSynchro + 1) & masque;
        ++n;
    }
    echSinusCalcules = calculSinus ? std::min(echSinusCalcules + nbrEch, 1 << 20) : 0;
}

// The state of the automaton and what a run of plain steps reads, copied out of the members: the rings
// are written through pointers that the compiler cannot tell apart from the members, so that with the
// members it would store and reload the state around every write.
struct COscillateur::stCourse
{
    double phase, phaseSinus, niveau;
    double pasPhase, incrementSinus, pente, seuil, points;
    int n, indexEcriture, compteur, attente, decalage, avances;
    int masque, retard;
    double* onde;
    int* marques;
    double* sinus;
    stFormeSinus forme;
};

// Plain steps of a free-running oscillator (no sync) for a segment whose corner is of kind kGenre: each
// advances phase, sine phase and level, detects the corner and counts the samples since its detection,
// and writes the sample. Returns true, before the write, at the step where a detected corner's correction
// is due (that step goes on in the caller); false once the counter has reached `limite`.
template <bool kSinus, int kGenre> bool COscillateur::Course(stCourse& c, int limite, const COscillateur& o)
{
    double ph = c.phase, phS = c.phaseSinus, niv = c.niveau;
    const double pas = c.pasPhase, inc = c.incrementSinus, pente = c.pente, seuil = c.seuil,
                 points = c.points;
    int n = c.n, iE = c.indexEcriture, compteur = c.compteur, attente = c.attente;
    const int m = c.masque, retard = c.retard;
    double* const onde = c.onde;
    int* const marques = c.marques;
    double* const sinus = c.sinus;
    const int debut = n;
    bool due = false;
    while (n < limite)
    {
        ph -= pas;
        phS += inc;
        // Each of the three sums waits only on its own previous value. Without this the compiler packs
        // phase and sine phase into one vector and merges a lane back at every step, which lengthens the
        // chain from one sample to the next by a cycle; the empty statement keeps them scalar.
        asm("" : "+x"(ph), "+x"(phS));
        // The sine phase never goes below 0 (it only grows here, and the rewind wraps it back up).
        if (!(phS < points)) phS -= points * std::floor(phS / points);
        niv += pente;
        const bool coin =
            kGenre == kCoinMontant ? niv >= seuil : (kGenre == kCoinDescendant ? seuil >= niv : seuil >= ph);
        if (coin)
        {
            if (attente == kAucun) c.decalage = o.DecalageCoin(kGenre, seuil, niv, ph);
            attente = kCoin;
            if (++compteur > retard)
            {
                due = true;
                break;
            }
        }
        onde[iE] += niv;
        marques[iE] = kPasDeFront;
        if constexpr (kSinus) sinus[iE] = ValeurSinus(c.forme, phS);
        iE = (iE + 1) & m;
        ++n;
    }
    c.phase = ph;
    c.phaseSinus = phS;
    c.niveau = niv;
    c.avances += n - debut;
    c.n = n;
    c.indexEcriture = iE;
    c.compteur = compteur;
    c.attente = attente;
    return due;
}

// The same steps as the loop above for an oscillator without sync, by runs of plain steps between the
// rare events (a parameter step, a corner's correction), for which the state goes back to the members.
template <bool kSinus> void COscillateur::BoucleAutomateLibre()
{
    stCourse c;
    c.onde = anneauOnde.Donnees();
    c.marques = anneauMarques.Donnees();
    c.sinus = anneauSinus.Donnees();
    c.points = nbrPointsSinus;
    c.masque = masque;
    c.retard = retardEch;
    c.n = 0;
    c.avances = 0;
    const int nbr = nbrEch;
    const auto charge = [&]
    {
        c.phase = phase;
        c.phaseSinus = phaseSinus;
        c.niveau = niveau;
        c.pasPhase = pasPhase;
        c.incrementSinus = incrementSinus;
        c.pente = penteCourante;
        c.seuil = seuilCourant;
        c.attente = marqueEnAttente;
        c.compteur = compteurEch;
        c.indexEcriture = indexEcriture;
        c.decalage = decalageCoin;
        if constexpr (kSinus) c.forme = FormeSinus();
    };
    const auto sauve = [&]
    {
        phase = c.phase;
        phaseSinus = c.phaseSinus;
        niveau = c.niveau;
        marqueEnAttente = c.attente;
        compteurEch = c.compteur;
        indexEcriture = c.indexEcriture;
        indexDernier = (c.indexEcriture - 1) & masque;
        decalageCoin = c.decalage;
    };
    charge();

    int resultat = 1;
    while (c.n < nbr)
    {
        if (resultat)
        {
            sauve();
            resultat = TraitementParametre();
            charge();
        }
        // While the width glides, the parameter step runs before every sample: runs of one step.
        const int limite = resultat ? c.n + 1 : nbr;
        bool due;
        switch (genreCourant)
        {
        case kCoinMontant:
            due = Course<kSinus, kCoinMontant>(c, limite, *this);
            break;
        case kCoinDescendant:
            due = Course<kSinus, kCoinDescendant>(c, limite, *this);
            break;
        default:
            due = Course<kSinus, kCoinPhase>(c, limite, *this);
            break;
        }
        if (!due) continue;

        sauve();
        const int k = CorrigeCoinVardo1(decalageCoin);
        const int marque = (etat == 1 || etat == 3 || etat == 5) ? decalageCoin : kPasDeFront;
        int ecrit = marque;
        if (k > 0 && resultat == 0 && !widthChangee && !freqChangee && !CoinAtteint())
        {
            // The rewind would take the level and phase back over the k samples since the detection on the
            // new segment's slope and the steps after it bring them forward again on the same slope: with
            // no parameter step to take, no change held back and the new segment's corner not reached by
            // this sample (nor so before it: the test is monotonic along the segment), they write those
            // samples again as they stand, to within the rounding of the double sums. What the rewind and
            // its steps would change is the detection sample's mark, and this sample is a plain step.
            c.marques[(indexEcriture - k) & masque] = marque;
            if (kSinus && k - c.n > echSinusCalcules)
            {
                // The sine was switched on since the detection: its entries are written, at the sine
                // phases the rewind would step back through.
                const stFormeSinus forme = FormeSinus();
                for (int j = 1; j <= k; ++j)
                {
                    double x = phaseSinus - j * incrementSinus;
                    if (x < 0.0) x -= c.points * std::floor(x / c.points);
                    c.sinus[(indexEcriture - j) & masque] = ValeurSinus(forme, x);
                }
            }
            marqueEnAttente = kAucun;
            ecrit = kPasDeFront;
        }
        else
        {
            c.n -= remonteeDuTempsVardo(k);
            ApresCorrection();
        }
        charge();
        c.onde[c.indexEcriture] += c.niveau;
        c.marques[c.indexEcriture] = ecrit;
        if constexpr (kSinus) c.sinus[c.indexEcriture] = ValeurSinus(c.forme, c.phaseSinus);
        c.indexEcriture = (c.indexEcriture + 1) & masque;
        ++c.n;
        ++c.avances;
    }
    sauve();
    if (synchroDemarree) indexLectureSynchro = (indexLectureSynchro + c.avances) & masque;
    echSinusCalcules = kSinus ? std::min(echSinusCalcules + nbr, 1 << 20) : 0;
}

bool COscillateur::CoinAtteint(int genreCoin, double seuil, double niveauCoin, double phaseCoin)
{
    if (genreCoin == kCoinMontant) return niveauCoin >= seuil;
    if (genreCoin == kCoinDescendant) return seuil >= niveauCoin;
    return seuil >= phaseCoin;
}

// Ticks by which the current segment's corner lies before this sample, within +-3 os.
int COscillateur::DecalageCoin(int genreCoin, double seuil, double niveauCoin, double phaseCoin) const
{
    double d;
    if (genreCoin == kCoinPhase)
        d = 0.5 + (seuil - phaseCoin) * static_cast<double>(periode);
    else
        d = 0.5 + (seuil - niveauCoin) / -penteTick[etat];
    return EntierBorne(d, -3 * os, 3 * os);
}

// ---------------------------------------------------------------------------------------------------
// Shape

void COscillateur::DefinitEtat(int e, int64_t d, int suiv, double pTick, double h, double sN, double sP,
                               int g)
{
    duree[e] = d;
    suivant[e] = suiv;
    penteTick[e] = pTick;
    penteEch[e] = pTick * os;
    penteL[e] = pTick * static_cast<double>(longueurTicks - centre);
    hauteur[e] = h;
    seuilNiveau[e] = sN;
    seuilPhase[e] = sP;
    genre[e] = g;
}

void COscillateur::PrendEtat(int e)
{
    etat = e;
    genreCourant = genre[e];
    seuilCourant = genreCourant == kCoinPhase ? seuilPhase[e] : seuilNiveau[e];
    penteCourante = penteEch[e];
}

void COscillateur::GardeSeuil()
{
    if (genreCourant == kCoinDescendant || genreCourant == kCoinMontant)
    {
        const bool depasse = genreCourant == kCoinDescendant ? seuilCourant > niveau : niveau > seuilCourant;
        if (depasse)
        {
            seuilCourant = niveau + 0.5 * penteCourante;
            widthChangee = freqChangee = true;
        }
    }
    else if (seuilCourant > phase)
    {
        if (seuilCourant > -0.5)
        {
            seuilCourant = phase - 0.5 * pasPhase;
            widthChangee = freqChangee = true;
        }
        else
            phase = seuilCourant + 0.5 * pasPhase;
    }
}

void COscillateur::CalculParametresVardo1()
{
    // A restart on activation sets the level of a running wave directly; the jump from the level it had
    // is added as a band-limited step at the entry about to be written. (A fresh start begins from an
    // empty ring and needs none.)
    const bool redemarrage = premiereTrame != 0 && periode > 0;
    const double niveauAvant = niveau;
    PlaceForme();
    if (redemarrage && initialise && niveau != niveauAvant) AjouteEchelon(0, 0, niveau - niveauAvant);
}

int64_t COscillateur::Tronque(double x) const
{
    return EntierBorne(x, int64_t{0}, periode);
}

void COscillateur::PlaceForme()
{
    const double f = freqUtilisee;
    const int64_t p = EntierBorne(fsOs / f + 0.5, int64_t{1}, int64_t{1} << 50);
    const double P = static_cast<double>(p);
    periode = p;
    pasPhase = os / P;

    double w = widthUtilisee;
    if (sinusForme)
    {
        incrementSinus = nbrPointsSinus * f * 0.5 / fs;
        const double k = f > 7000.0 ? 0.25 : (f > 4000.0 ? 0.8 : 0.99);
        a = 0.5 + std::fabs(w - 0.5) * k;
        // The shape's root and quotient are kept while a stands (the width and its pitch range).
        if (!(a == formeSinusA))
        {
            formeSinusA = a;
            formeSinusK = 2.0 / (std::sqrt(1.0 - a * a) - 1.0);
        }
        a2 = a * a;
        K = formeSinusK;
        moins1MoinsK = -1.0 - K;
    }
    else
        incrementSinus = nbrPointsSinus * f / fs;

    const bool debut = premiereTrame;
    if (debut)
    {
        const double x = PasLogistique(sValeurAleatFreq.load(std::memory_order_relaxed), paramDerive, 1e-13,
                                       0.9999999999999);
        sValeurAleatFreq.store(x, std::memory_order_relaxed);
        if (redemarrageActivation)
        {
            phase = 0.0;
            phaseSinus = 0.0;
        }
        else
        {
            phase = -0.5 * x;
            phaseSinus = x * masqueSinus;
        }
        temps = EntierBorne((0.5 - phase) * P + 0.5, int64_t{0}, p);
    }

    w = Borne(w, 0.0, 1.0);
    widthUtilisee = static_cast<float>(w);
    const int ancien = etat;

    if (w <= 0.25)
        PlaceTriangleScie(w, P, debut, ancien);
    else if (w <= 0.5)
        PlaceScieDoubleScie(w, P, debut, ancien);
    else if (w <= 0.625)
        PlaceEtroite(FormeEtroiteLarge(w, P), P, debut, ancien);
    else if (w <= 0.75)
        PlaceEtroite(FormeEtroiteMoyenne(w, P), P, debut, ancien);
    else
        PlaceEtroite(FormeEtroiteFine(w, P), P, debut, ancien);
}

// Width 0 to 0.25, triangle to sawtooth: a rising segment (state 0) shortening to nothing and a falling
// one (state 1).
void COscillateur::PlaceTriangleScie(double w, double P, bool debut, int ancien)
{
    const int64_t p = periode;
    const int64_t d0 = Tronque((0.25 - w) * 2.0 * P + 0.5);
    const int64_t d1 = std::max<int64_t>(p - d0, 1);
    const double s = 0.5 / static_cast<double>(d1);
    const double h0 = std::max(0.0, 0.5 - s * static_cast<double>(d0));
    const double d0SurP = d0 == 0 ? 0.0 : d0 / P; // the sawtooth (width 0.25) has no rising segment
    DefinitEtat(0, d0, 1, s, h0, 0.5, 0.5 - d0SurP, kCoinMontant);
    DefinitEtat(1, d1, 0, -s, 0.0, 0.0, 0.0, kCoinDescendant);
    if (debut)
    {
        if (phase >= 0.5 - d0SurP)
        {
            etat = 0;
            niveau = h0 + static_cast<double>(temps) * s;
        }
        else
        {
            etat = 1;
            niveau = 0.5 - static_cast<double>(temps - d0) * s;
        }
    }
    else if (ancien >= 2)
    {
        if ((ancien == 2 || ancien == 4) && !(h0 >= niveau))
        {
            etat = 0;
            temps = Tronque((niveau - h0) / s);
        }
        else
        {
            etat = 1;
            temps = Tronque(d0 + (0.5 - niveau) / s);
        }
        phase = 0.5 - temps / P;
    }
    PrendEtat(etat);
}

// Width 0.25 to 0.5, sawtooth to double-rate sawtooth: two falling half-periods (states 2 and 3) whose
// jumps trade heights.
void COscillateur::PlaceScieDoubleScie(double w, double P, bool debut, int ancien)
{
    const int64_t p = periode;
    const int64_t d2 = Tronque(0.5 * P + 0.5);
    const int64_t d3 = p - d2;
    const double s = 0.5 / P;
    const double h2 = w < 0.375 ? 0.5 * (2.0 - 4.0 * w) : 0.5 * (4.0 * w - 1.0);
    const double h3 = w < 0.375 ? 0.5 * (4.0 * w - 1.0) : 0.5 * (2.0 - 4.0 * w);
    const double fin2 = h2 - static_cast<double>(d2) * s;
    DefinitEtat(2, d2, 3, -s, h2, fin2, 0.5 - d2 / P, kCoinDescendant);
    DefinitEtat(3, d3, 2, -s, h3, 0.0, -0.5, kCoinDescendant);
    if (debut)
    {
        if (phase > 0.5 - d2 / P)
        {
            etat = 2;
            niveau = h2 - static_cast<double>(temps) * s;
        }
        else
        {
            etat = 3;
            niveau = static_cast<double>(d3 - temps + d2) * s;
        }
    }
    else if (ancien < 2 || ancien > 3)
    {
        if (!(h2 > niveau))
        {
            // Not on the new shape: the old segment runs on to its corner, where this is retried.
            widthChangee = freqChangee = true;
            return;
        }
        if (fin2 > niveau)
        {
            etat = 3;
            temps = Tronque(static_cast<double>(d2) + (fin2 + h3 - niveau) / s);
        }
        else
        {
            etat = 2;
            temps = Tronque((h2 - niveau) / s);
        }
        phase = 0.5 - temps / P;
    }
    PrendEtat(etat);
    GardeSeuil();
}

// Width 0.5 to 0.625: a falling half-period from the top (state 4), then a fall to the bottom ended by
// the phase (state 5).
COscillateur::stFormeEtroite COscillateur::FormeEtroiteLarge(double w, double P) const
{
    const int64_t p = periode;
    stFormeEtroite e;
    e.d4 = Tronque(0.5 * P + 0.5);
    e.d5 = std::max<int64_t>(p - e.d4, 1);
    e.h4 = 0.5;
    e.h5 = 0.25 * (4.0 - 8.0 * w);
    e.s4 = 0.25 / static_cast<double>(e.d4);
    e.p5 = -(0.25 + e.h5) / static_cast<double>(e.d5);
    e.seuil5 = 0.0;
    e.genre5 = kCoinPhase;
    return e;
}

// Width 0.625 to 0.75: both segments shorten by w - 0.625 in height, the second rising to it.
COscillateur::stFormeEtroite COscillateur::FormeEtroiteMoyenne(double w, double P) const
{
    const int64_t p = periode;
    stFormeEtroite e;
    const double d = static_cast<float>(w - 0.625);
    e.d4 = Tronque(0.5 * P + 0.5);
    e.d5 = std::max<int64_t>(p - e.d4, 1);
    e.h4 = 0.5 - d;
    e.h5 = -0.25 - d;
    e.s4 = (0.25 - d) / static_cast<double>(e.d4);
    e.p5 = d / static_cast<double>(e.d5);
    e.seuil5 = d;
    e.genre5 = kCoinPhase;
    return e;
}

// Width 0.75 to 1: a long fall (state 4) and a rise of at least os ticks (state 5) that narrows.
COscillateur::stFormeEtroite COscillateur::FormeEtroiteFine(double w, double P) const
{
    const int64_t p = periode;
    stFormeEtroite e;
    e.d4 = Tronque((2.0 * w - 1.0) * P + 0.5);
    e.d5 = p - e.d4;
    if (e.d5 < os)
    {
        e.d5 = std::min<int64_t>(os, p);
        e.d4 = p - e.d5;
    }
    e.d4 = std::max<int64_t>(e.d4, 1);
    e.h4 = 0.375;
    e.h5 = -0.375;
    e.s4 = 0.125 / static_cast<double>(e.d4);
    e.p5 = 0.125 / static_cast<double>(e.d5);
    e.seuil5 = 0.125;
    e.genre5 = kCoinMontant;
    return e;
}

// Width above 0.5: places the two states of a narrow shape and, at the first frame or when the old shape
// had other states, the automaton on the new one.
void COscillateur::PlaceEtroite(const stFormeEtroite& e, double P, bool debut, int ancien)
{
    const double fin4 = 0.5 - static_cast<double>(e.d4) * e.s4;
    DefinitEtat(4, e.d4, 5, -e.s4, e.h4, fin4, 0.5 - e.d4 / P, kCoinDescendant);
    DefinitEtat(5, e.d5, 4, e.p5, e.h5, e.seuil5, -0.5, e.genre5);
    // Time into state 5 at a level: a falling segment starts at its top d5 |p5|, a rising one at 0.
    const double haut5 = static_cast<float>(static_cast<double>(e.d5) * std::fabs(e.p5));
    const auto temps5 = [&](double v)
    {
        return e.p5 < 0.0 ? static_cast<double>(e.d4) + (haut5 - v) / -e.p5
                          : static_cast<double>(e.d4) + v / e.p5;
    };
    if (debut)
    {
        if (phase > 0.5 - e.d4 / P)
        {
            etat = 4;
            niveau = 0.5 - static_cast<double>(temps) * e.s4;
        }
        else
        {
            etat = 5;
            const double dt = static_cast<double>(temps - e.d4);
            niveau = e.p5 < 0.0 ? haut5 + dt * e.p5 : dt * e.p5;
        }
    }
    else if (ancien < 4)
    {
        if (niveau > static_cast<float>(fin4))
        {
            etat = 4;
            temps = Tronque((0.5 - niveau) / e.s4);
        }
        else
        {
            if (!(haut5 > niveau))
            {
                widthChangee = freqChangee = true;
                return;
            }
            etat = 5;
            temps = Tronque(temps5(niveau));
        }
        phase = 0.5 - temps / P;
    }
    PrendEtat(etat);
    GardeSeuil();
}

// The free-running loops, called from the frame in Oscillateur.cpp.
template void COscillateur::BoucleAutomateLibre<true>();
template void COscillateur::BoucleAutomateLibre<false>();
