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
    return {sinusoide.tableSinus,
            sinusoide.masqueSinus,
            sinusoide.nbrPointsSinus,
            sinusoide.sinusForme,
            width.widthUtilisee > 0.5f,
            sinusoide.c1,
            sinusoide.c2,
            sinusoide.a2,
            sinusoide.K,
            sinusoide.moins1MoinsK};
}

namespace
{
// The width regions' upper ends: triangle to sawtooth, then sawtooth to double-rate sawtooth; above, the
// narrow shapes.
constexpr double kFinTriangleScie = 0.25;
constexpr double kFinScieDoubleScie = 0.5;

// The first of the two states a width's region places (0, 2 or 4).
int PremierEtatRegion(double w)
{
    return w <= kFinTriangleScie ? 0 : (w <= kFinScieDoubleScie ? 2 : 4);
}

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
    return ValeurSinus(FormeSinus(), sinusoide.phaseSinus);
}

// After a corner's correction: a width or frequency change held back while it was pending takes effect.
void COscillateur::ApresCorrection()
{
    if (width.widthChangee)
    {
        width.widthChangee = 0;
        pitch.freqChangee = 0;
        width.widthUtilisee = width.widthEffective;
        pitch.freqUtilisee = pitch.freqModulee;
        CalculParametresVardo1();
    }
    else if (pitch.freqChangee)
    {
        pitch.freqChangee = 0;
        pitch.freqUtilisee = pitch.freqModulee;
        CalculParametresVardo1();
    }
}

void COscillateur::BoucleAutomateSynchro()
{
    double* onde = anneaux.anneauOnde.Donnees();
    int* marques = anneaux.anneauMarques.Donnees();
    double* sinus = anneaux.anneauSinus.Donnees();
    const int* entreeSync = entreeSynchro.anneauSynchro.Donnees();
    const double points = sinusoide.nbrPointsSinus;

    int resultat = 1;
    for (int n = 0; n < config.nbrEch;)
    {
        if (resultat) resultat = TraitementParametre();

        automate.phase -= automate.pasPhase;
        sinusoide.phaseSinus += sinusoide.incrementSinus;
        if (!(sinusoide.phaseSinus < points && sinusoide.phaseSinus >= 0.0))
            sinusoide.phaseSinus -= points * std::floor(sinusoide.phaseSinus / points);
        automate.niveau += automate.penteCourante;

        int marque = kPasDeFront;

        if (marche.synchroEnVigueur > 0)
        {
            entreeSynchro.distanceSynchro =
                entreeSynchro.indexEcritureSynchro - entreeSynchro.indexLectureSynchro;
            if (entreeSynchro.distanceSynchro < 0) entreeSynchro.distanceSynchro += anneaux.tailleAnneau;
            if (entreeSynchro.distanceSynchro > anneaux.avance) entreeSynchro.synchroDemarree = 1;
            int m = entreeSync[entreeSynchro.indexLectureSynchro];
            // A corner of the current segment that lies before the master's edge goes first: the sync is
            // read again when the corner's correction rewinds over this sample.
            if (entreeSynchro.synchroDemarree && m >= 0 && automate.marqueEnAttente == kAucun &&
                !(CoinAtteint() && DecalageCoinCourant() >= std::clamp(m, -correction.os, correction.os)))
            {
                m = std::clamp(m, -correction.os, correction.os);
                automate.marqueEnAttente = kSynchro;
                // The level the wave had m ticks ago, on the current segment's slope.
                automate.niveauSynchro = automate.niveau - m * automate.penteTick[automate.etat];
                automate.decalageCoin = m;
            }
            if (entreeSynchro.synchroDemarree && automate.marqueEnAttente == kSynchro)
            {
                ++automate.compteurEch;
                if (automate.compteurEch > correction.retardEch)
                    n -= genereSynchroVardo1(automate.decalageCoin, automate.niveauSynchro);
            }
        }

        if (automate.marqueEnAttente != kSynchro)
        {
            if (CoinAtteint())
            {
                if (automate.marqueEnAttente == kAucun) automate.decalageCoin = DecalageCoinCourant();
                automate.marqueEnAttente = kCoin;
                ++automate.compteurEch;
                if (automate.compteurEch > correction.retardEch)
                {
                    n -= genereDiscontinuiteVardo1(automate.decalageCoin);
                    marque = (automate.etat == 1 || automate.etat == 3 || automate.etat == 5)
                                 ? automate.decalageCoin
                                 : kPasDeFront;
                    ApresCorrection();
                }
            }
        }

        onde[anneaux.indexEcriture] += automate.niveau;
        marques[anneaux.indexEcriture] = marque;
        if (etage.calculSinus) sinus[anneaux.indexEcriture] = ValeurSinus();

        anneaux.indexDernier = anneaux.indexEcriture;
        anneaux.indexEcriture = (anneaux.indexEcriture + 1) & anneaux.masque;
        if (entreeSynchro.synchroDemarree)
            entreeSynchro.indexLectureSynchro = (entreeSynchro.indexLectureSynchro + 1) & anneaux.masque;
        ++n;
    }
    automate.echSinusCalcules =
        etage.calculSinus ? std::min(automate.echSinusCalcules + config.nbrEch, 1 << 20) : 0;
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
    c.onde = anneaux.anneauOnde.Donnees();
    c.marques = anneaux.anneauMarques.Donnees();
    c.sinus = anneaux.anneauSinus.Donnees();
    c.points = sinusoide.nbrPointsSinus;
    c.masque = anneaux.masque;
    c.retard = correction.retardEch;
    c.n = 0;
    c.avances = 0;
    const int nbr = config.nbrEch;
    const auto charge = [&]
    {
        c.phase = automate.phase;
        c.phaseSinus = sinusoide.phaseSinus;
        c.niveau = automate.niveau;
        c.pasPhase = automate.pasPhase;
        c.incrementSinus = sinusoide.incrementSinus;
        c.pente = automate.penteCourante;
        c.seuil = automate.seuilCourant;
        c.attente = automate.marqueEnAttente;
        c.compteur = automate.compteurEch;
        c.indexEcriture = anneaux.indexEcriture;
        c.decalage = automate.decalageCoin;
        if constexpr (kSinus) c.forme = FormeSinus();
    };
    const auto sauve = [&]
    {
        automate.phase = c.phase;
        sinusoide.phaseSinus = c.phaseSinus;
        automate.niveau = c.niveau;
        automate.marqueEnAttente = c.attente;
        automate.compteurEch = c.compteur;
        anneaux.indexEcriture = c.indexEcriture;
        anneaux.indexDernier = (c.indexEcriture - 1) & anneaux.masque;
        automate.decalageCoin = c.decalage;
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
        switch (automate.genreCourant)
        {
        case kCoinMontant: due = Course<kSinus, kCoinMontant>(c, limite, *this); break;
        case kCoinDescendant: due = Course<kSinus, kCoinDescendant>(c, limite, *this); break;
        default: due = Course<kSinus, kCoinPhase>(c, limite, *this); break;
        }
        if (!due) continue;

        sauve();
        const int k = CorrigeCoinVardo1(automate.decalageCoin);
        const int marque = (automate.etat == 1 || automate.etat == 3 || automate.etat == 5)
                               ? automate.decalageCoin
                               : kPasDeFront;
        int ecrit = marque;
        if (k > 0 && resultat == 0 && !width.widthChangee && !pitch.freqChangee && !CoinAtteint())
        {
            // The rewind would take the level and phase back over the k samples since the detection on the
            // new segment's slope and the steps after it bring them forward again on the same slope: with
            // no parameter step to take, no change held back and the new segment's corner not reached by
            // this sample (nor so before it: the test is monotonic along the segment), they write those
            // samples again as they stand, to within the rounding of the double sums. What the rewind and
            // its steps would change is the detection sample's mark, and this sample is a plain step.
            c.marques[(anneaux.indexEcriture - k) & anneaux.masque] = marque;
            if (kSinus && k - c.n > automate.echSinusCalcules)
            {
                // The sine was switched on since the detection: its entries are written, at the sine
                // phases the rewind would step back through.
                const stFormeSinus forme = FormeSinus();
                for (int j = 1; j <= k; ++j)
                {
                    double x = sinusoide.phaseSinus - j * sinusoide.incrementSinus;
                    if (x < 0.0) x -= c.points * std::floor(x / c.points);
                    c.sinus[(anneaux.indexEcriture - j) & anneaux.masque] = ValeurSinus(forme, x);
                }
            }
            automate.marqueEnAttente = kAucun;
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
        c.indexEcriture = (c.indexEcriture + 1) & anneaux.masque;
        ++c.n;
        ++c.avances;
    }
    sauve();
    if (entreeSynchro.synchroDemarree)
        entreeSynchro.indexLectureSynchro = (entreeSynchro.indexLectureSynchro + c.avances) & anneaux.masque;
    automate.echSinusCalcules = kSinus ? std::min(automate.echSinusCalcules + nbr, 1 << 20) : 0;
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
        d = 0.5 + (seuil - phaseCoin) * static_cast<double>(automate.periode);
    else
        d = 0.5 + (seuil - niveauCoin) / -automate.penteTick[automate.etat];
    return EntierBorne(d, -3 * correction.os, 3 * correction.os);
}

// ---------------------------------------------------------------------------------------------------
// Shape

void COscillateur::DefinitEtat(int e, int64_t d, int suiv, double pTick, double h, double sN, double sP,
                               int g)
{
    automate.duree[e] = d;
    automate.suivant[e] = suiv;
    automate.penteTick[e] = pTick;
    automate.penteEch[e] = pTick * correction.os;
    automate.penteL[e] = pTick * static_cast<double>(correction.longueurTicks - correction.centre);
    automate.hauteur[e] = h;
    automate.seuilNiveau[e] = sN;
    automate.seuilPhase[e] = sP;
    automate.genre[e] = g;
}

void COscillateur::PrendEtat(int e)
{
    automate.etat = e;
    automate.genreCourant = automate.genre[e];
    automate.seuilCourant =
        automate.genreCourant == kCoinPhase ? automate.seuilPhase[e] : automate.seuilNiveau[e];
    automate.penteCourante = automate.penteEch[e];
}

void COscillateur::GardeSeuil()
{
    if (automate.genreCourant == kCoinDescendant || automate.genreCourant == kCoinMontant)
    {
        const bool depasse = automate.genreCourant == kCoinDescendant
                                 ? automate.seuilCourant > automate.niveau
                                 : automate.niveau > automate.seuilCourant;
        if (depasse)
        {
            automate.seuilCourant = automate.niveau + 0.5 * automate.penteCourante;
            width.widthChangee = pitch.freqChangee = true;
        }
    }
    else if (automate.seuilCourant > automate.phase)
    {
        if (automate.seuilCourant > -0.5)
        {
            automate.seuilCourant = automate.phase - 0.5 * automate.pasPhase;
            width.widthChangee = pitch.freqChangee = true;
        }
        else
            automate.phase = automate.seuilCourant + 0.5 * automate.pasPhase;
    }
}

void COscillateur::CalculParametresVardo1()
{
    // A restart on activation sets the level of a running wave directly; the jump from the level it had
    // is added as a band-limited step at the entry about to be written. (A fresh start begins from an
    // empty ring and needs none.)
    const bool redemarrage = marche.premiereTrame != 0 && automate.periode > 0;
    const double niveauAvant = automate.niveau;
    PlaceForme();
    if (redemarrage && config.initialise && automate.niveau != niveauAvant)
        AjouteEchelon(0, 0, automate.niveau - niveauAvant);
}

int64_t COscillateur::Tronque(double x) const
{
    return EntierBorne(x, int64_t{0}, automate.periode);
}

// Whether the states already stand as a placement for period p and width w would leave them: placed for
// both, and the automaton on one of that width region's states (else the placement moves it onto them).
// The states' lengths, levels and slopes are a function of the period in ticks, the width and the tables
// alone, so a pitch that moved by less than a tick of the period leaves them as they are.
bool COscillateur::FormeEnPlace(int64_t p, double w) const
{
    if (!config.formeGardee || automate.periodePlacee != p || automate.widthPlacee != w) return false;
    const int premier = PremierEtatRegion(w);
    return automate.etat == premier || automate.etat == premier + 1;
}

void COscillateur::PlaceForme()
{
    const double f = pitch.freqUtilisee;
    const int64_t p = EntierBorne(config.fsOs / f + 0.5, int64_t{1}, int64_t{1} << 50);
    const double P = static_cast<double>(p);

    double w = width.widthUtilisee;
    if (sinusoide.sinusForme)
    {
        sinusoide.incrementSinus = sinusoide.nbrPointsSinus * f * 0.5 / config.fs;
        const double k = f > 7000.0 ? 0.25 : (f > 4000.0 ? 0.8 : 0.99);
        sinusoide.a = 0.5 + std::fabs(w - 0.5) * k;
        // The shape's root and quotient are kept while a stands (the width and its pitch range).
        if (!(sinusoide.a == sinusoide.formeSinusA))
        {
            sinusoide.formeSinusA = sinusoide.a;
            sinusoide.formeSinusK = 2.0 / (std::sqrt(1.0 - sinusoide.a * sinusoide.a) - 1.0);
        }
        sinusoide.a2 = sinusoide.a * sinusoide.a;
        sinusoide.K = sinusoide.formeSinusK;
        sinusoide.moins1MoinsK = -1.0 - sinusoide.K;
    }
    else
        sinusoide.incrementSinus = sinusoide.nbrPointsSinus * f / config.fs;

    const bool debut = marche.premiereTrame;
    const double wPlace = Borne(w, 0.0, 1.0);
    if (!debut && FormeEnPlace(p, wPlace))
    {
        // What the placement would still do on states that stand: take the current one again, whose
        // threshold the guard may have moved, and guard it.
        width.widthUtilisee = static_cast<float>(wPlace);
        PrendEtat(automate.etat);
        if (PremierEtatRegion(wPlace) > 0) GardeSeuil();
        return;
    }
    automate.periode = p;
    automate.pasPhase = correction.os / P;
    automate.periodePlacee = p;
    automate.widthPlacee = wPlace;
    if (debut)
    {
        const double x = PasLogistique(*sequenceDerive, alea.paramDerive, 1e-13, 0.9999999999999);
        *sequenceDerive = x;
        if (marche.redemarrageActivation)
        {
            automate.phase = 0.0;
            sinusoide.phaseSinus = 0.0;
        }
        else
        {
            automate.phase = -0.5 * x;
            sinusoide.phaseSinus = x * sinusoide.masqueSinus;
        }
        automate.temps = EntierBorne((0.5 - automate.phase) * P + 0.5, int64_t{0}, p);
    }

    w = wPlace;
    width.widthUtilisee = static_cast<float>(w);
    const int ancien = automate.etat;

    if (w <= kFinTriangleScie)
        PlaceTriangleScie(w, P, debut, ancien);
    else if (w <= kFinScieDoubleScie)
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
    const int64_t p = automate.periode;
    const int64_t d0 = Tronque((0.25 - w) * 2.0 * P + 0.5);
    const int64_t d1 = std::max<int64_t>(p - d0, 1);
    const double s = 0.5 / static_cast<double>(d1);
    const double h0 = std::max(0.0, 0.5 - s * static_cast<double>(d0));
    const double d0SurP = d0 == 0 ? 0.0 : d0 / P; // the sawtooth (width 0.25) has no rising segment
    DefinitEtat(0, d0, 1, s, h0, 0.5, 0.5 - d0SurP, kCoinMontant);
    DefinitEtat(1, d1, 0, -s, 0.0, 0.0, 0.0, kCoinDescendant);
    if (debut)
    {
        if (automate.phase >= 0.5 - d0SurP)
        {
            automate.etat = 0;
            automate.niveau = h0 + static_cast<double>(automate.temps) * s;
        }
        else
        {
            automate.etat = 1;
            automate.niveau = 0.5 - static_cast<double>(automate.temps - d0) * s;
        }
    }
    else if (ancien >= 2)
    {
        if ((ancien == 2 || ancien == 4) && !(h0 >= automate.niveau))
        {
            automate.etat = 0;
            automate.temps = Tronque((automate.niveau - h0) / s);
        }
        else
        {
            automate.etat = 1;
            automate.temps = Tronque(d0 + (0.5 - automate.niveau) / s);
        }
        automate.phase = 0.5 - automate.temps / P;
    }
    PrendEtat(automate.etat);
}

// Width 0.25 to 0.5, sawtooth to double-rate sawtooth: two falling half-periods (states 2 and 3) whose
// jumps trade heights.
void COscillateur::PlaceScieDoubleScie(double w, double P, bool debut, int ancien)
{
    const int64_t p = automate.periode;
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
        if (automate.phase > 0.5 - d2 / P)
        {
            automate.etat = 2;
            automate.niveau = h2 - static_cast<double>(automate.temps) * s;
        }
        else
        {
            automate.etat = 3;
            automate.niveau = static_cast<double>(d3 - automate.temps + d2) * s;
        }
    }
    else if (ancien < 2 || ancien > 3)
    {
        if (!(h2 > automate.niveau))
        {
            // Not on the new shape: the old segment runs on to its corner, where this is retried.
            width.widthChangee = pitch.freqChangee = true;
            return;
        }
        if (fin2 > automate.niveau)
        {
            automate.etat = 3;
            automate.temps = Tronque(static_cast<double>(d2) + (fin2 + h3 - automate.niveau) / s);
        }
        else
        {
            automate.etat = 2;
            automate.temps = Tronque((h2 - automate.niveau) / s);
        }
        automate.phase = 0.5 - automate.temps / P;
    }
    PrendEtat(automate.etat);
    GardeSeuil();
}

// Width 0.5 to 0.625: a falling half-period from the top (state 4), then a fall to the bottom ended by
// the phase (state 5).
COscillateur::stFormeEtroite COscillateur::FormeEtroiteLarge(double w, double P) const
{
    const int64_t p = automate.periode;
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
    const int64_t p = automate.periode;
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
    const int64_t p = automate.periode;
    stFormeEtroite e;
    e.d4 = Tronque((2.0 * w - 1.0) * P + 0.5);
    e.d5 = p - e.d4;
    if (e.d5 < correction.os)
    {
        e.d5 = std::min<int64_t>(correction.os, p);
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
        if (automate.phase > 0.5 - e.d4 / P)
        {
            automate.etat = 4;
            automate.niveau = 0.5 - static_cast<double>(automate.temps) * e.s4;
        }
        else
        {
            automate.etat = 5;
            const double dt = static_cast<double>(automate.temps - e.d4);
            automate.niveau = e.p5 < 0.0 ? haut5 + dt * e.p5 : dt * e.p5;
        }
    }
    else if (ancien < 4)
    {
        if (automate.niveau > static_cast<float>(fin4))
        {
            automate.etat = 4;
            automate.temps = Tronque((0.5 - automate.niveau) / e.s4);
        }
        else
        {
            if (!(haut5 > automate.niveau))
            {
                width.widthChangee = pitch.freqChangee = true;
                return;
            }
            automate.etat = 5;
            automate.temps = Tronque(temps5(automate.niveau));
        }
        automate.phase = 0.5 - automate.temps / P;
    }
    PrendEtat(automate.etat);
    GardeSeuil();
}

// The free-running loops, called from the frame in Oscillateur.cpp.
template void COscillateur::BoucleAutomateLibre<true>();
template void COscillateur::BoucleAutomateLibre<false>();
