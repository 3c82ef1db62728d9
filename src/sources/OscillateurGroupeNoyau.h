#pragma once
// The plain steps of several free-running oscillators side by side (OscillateurGroupeCibles.h) for one SIMD
// target, written once over xsimd batches and built in one translation unit per target
// (OscillateurGroupeSse2.cpp, OscillateurGroupeAvx2.cpp, with -ffp-contract=off). Each lane takes the
// sums of one oscillator's Course in the same order, so that every lane gives that oscillator's bits; the
// sine phase's wrap, the corner's detection and a run's stop, once every few dozen steps of a lane, are
// taken lane by lane, and each lane's sample is written into its own rings.
#include "sources/OscillateurGroupeCibles.h"

#include <xsimd/xsimd.hpp>

#include <cmath>

namespace oscillateur_groupe
{
using namespace oscillateur;

// What one lane reads: a run's state and constants, the counts and kinds as doubles (small integers,
// exact); an empty lane steps nothing, meets no corner and never stops.
struct stVoie
{
    double ph = 0.0, phS = 0.0, niv = 0.0, pas = 0.0, inc = 0.0, pente = 0.0, seuil = 0.0, points = 1.0;
    double montant = 0.0, descendant = 0.0, parPhase = 0.0, compteur = 0.0, retard = 0.0, detecte = 0.0;
    double reste = 1e300;

    stVoie() = default;
    explicit stVoie(const stCourse& c)
        : ph(c.phase), phS(c.phaseSinus), niv(c.niveau), pas(c.pasPhase), inc(c.incrementSinus), pente(c.pente),
          seuil(c.seuil), points(c.points), montant(c.genre == kCoinMontant ? 1.0 : 0.0),
          descendant(c.genre == kCoinDescendant ? 1.0 : 0.0), parPhase(montant == 0.0 && descendant == 0.0),
          compteur(c.compteur), retard(c.retard), detecte(c.attente == kAucun ? 0.0 : 1.0), reste(c.nbr - c.n)
    {
    }
};

// The lanes' values in vectors. A lane's run is put into them one value at a time by selects rather than
// through memory: loading a vector over four separate stores would wait for them to retire.
template <class A> struct stVecteurs
{
    using tD = xsimd::batch<double, A>;
    tD ph, phS, niv, pas, inc, pente, seuil, points, montant, descendant, parPhase, compteur, retard, detecte, reste;

    // Every lane x.
    explicit stVecteurs(const stVoie& x)
        : ph(x.ph), phS(x.phS), niv(x.niv), pas(x.pas), inc(x.inc), pente(x.pente), seuil(x.seuil),
          points(x.points), montant(x.montant), descendant(x.descendant), parPhase(x.parPhase),
          compteur(x.compteur), retard(x.retard), detecte(x.detecte), reste(x.reste)
    {
    }

    void Met(xsimd::batch_bool<double, A> voie, const stVoie& x)
    {
        const auto met = [voie](tD& v, double valeur) { v = xsimd::select(voie, tD(valeur), v); };
        met(ph, x.ph);
        met(phS, x.phS);
        met(niv, x.niv);
        met(pas, x.pas);
        met(inc, x.inc);
        met(pente, x.pente);
        met(seuil, x.seuil);
        met(points, x.points);
        met(montant, x.montant);
        met(descendant, x.descendant);
        met(parPhase, x.parPhase);
        met(compteur, x.compteur);
        met(retard, x.retard);
        met(detecte, x.detecte);
        met(reste, x.reste);
    }
};

template <class A> int Courses(stCourse** voies, int nombre, const stSuiteCourses& suite)
{
    using tD = xsimd::batch<double, A>;
    using tB = xsimd::batch_bool<double, A>;
    constexpr int kVoies = static_cast<int>(tD::size);
    static_assert(kVoies <= kVoiesGroupeMax);
    const tD zero(0.0), un(1.0);
    alignas(64) static constexpr double kRangs[4] = {0.0, 1.0, 2.0, 3.0};
    const tD rangs = tD::load_aligned(kRangs);

    // Each lane's run and where it writes (an empty lane writes to a scrap entry).
    stCourse* course[kVoies];
    double* onde[kVoies];
    int* marques[kVoies];
    int index[kVoies], masque[kVoies], n[kVoies];
    double rebutOnde = 0.0;
    int rebutMarque = 0;
    bool sinus = false;
    stVecteurs<A> x{stVoie()};
    const auto prend = [&](int l, stCourse* c)
    {
        course[l] = c;
        x.Met(rangs == tD(static_cast<double>(l)), c != nullptr ? stVoie(*c) : stVoie());
        if (c == nullptr)
        {
            onde[l] = &rebutOnde;
            marques[l] = &rebutMarque;
            index[l] = masque[l] = n[l] = 0;
            return;
        }
        onde[l] = c->onde;
        marques[l] = c->marques;
        index[l] = c->indexEcriture;
        masque[l] = c->masque;
        n[l] = c->n;
        sinus = sinus || c->sinus;
    };
    // The lanes' values as the last step left them, read lane by lane.
    alignas(64) double ph[kVoies], phS[kVoies], niv[kVoies], compteur[kVoies], detecte[kVoies],
        reste[kVoies], dus[kVoies], nouveaux[kVoies];
    const auto rend = [&](int l)
    {
        stCourse& c = *course[l];
        c.phase = ph[l];
        c.phaseSinus = phS[l];
        c.niveau = niv[l];
        c.compteur = static_cast<int>(compteur[l]);
        if (detecte[l] != 0.0) c.attente = kCoin;
        c.avances += n[l] - c.n;
        c.n = n[l];
        c.indexEcriture = index[l];
    };
    const auto ecrit = [&](int l)
    {
        const int i = index[l];
        onde[l][i] += niv[l];
        marques[l][i] = kPasDeFront;
        if (course[l] != nullptr && course[l]->sinus)
            course[l]->anneauSinus[i] = ValeurSinus(course[l]->forme, phS[l]);
        index[l] = (i + 1) & masque[l];
        ++n[l];
    };

    int actives = nombre;
    for (int l = 0; l < kVoies; ++l)
        prend(l, l < nombre ? voies[l] : nullptr);
    while (actives > 1)
    {
        const tB mMontant = x.montant != zero, mDescendant = x.descendant != zero, mPhase = x.parPhase != zero;
        tB mDetecte = x.detecte != zero;
        int s = 0; // steps written since the lanes last changed
        tB fin, bout;
        for (;; ++s)
        {
            x.ph = x.ph - x.pas;
            x.phS = x.phS + x.inc;
            if (xsimd::any(!(x.phS < x.points)))
            {
                alignas(64) double p[kVoies], q[kVoies];
                x.phS.store_aligned(p);
                x.points.store_aligned(q);
                for (int l = 0; l < kVoies; ++l)
                    if (!(p[l] < q[l])) x.phS = xsimd::select(rangs == tD(static_cast<double>(l)),
                                                              tD(p[l] - q[l] * std::floor(p[l] / q[l])), x.phS);
            }
            x.niv = x.niv + x.pente;
            const tB coin = (mMontant & (x.niv >= x.seuil)) | (mDescendant & (x.seuil >= x.niv)) |
                            (mPhase & (x.seuil >= x.ph));
            // A corner detected at this step gives its offset from this step's level and phase.
            const tB nouveau = coin & !mDetecte;
            if (xsimd::any(nouveau))
            {
                xsimd::select(nouveau, un, zero).store_aligned(nouveaux);
                x.ph.store_aligned(ph);
                x.niv.store_aligned(niv);
                for (int l = 0; l < kVoies; ++l)
                    if (nouveaux[l] != 0.0) course[l]->decalage = DecalageCourse(*course[l], niv[l], ph[l]);
                mDetecte = mDetecte | coin;
            }
            x.compteur = x.compteur + xsimd::select(coin, un, zero);
            x.reste = x.reste - un;
            fin = coin & (x.compteur > x.retard);
            bout = x.reste <= zero;
            if (xsimd::any(fin | bout)) break;
            x.niv.store_aligned(niv);
            for (int l = 0; l < kVoies; ++l)
            {
                const int i = (index[l] + s) & masque[l];
                onde[l][i] += niv[l];
                marques[l][i] = kPasDeFront;
            }
            if (sinus)
            {
                x.phS.store_aligned(phS);
                for (int l = 0; l < kVoies; ++l)
                    if (course[l] != nullptr && course[l]->sinus)
                        course[l]->anneauSinus[(index[l] + s) & masque[l]] = ValeurSinus(course[l]->forme, phS[l]);
            }
        }
        for (int l = 0; l < kVoies; ++l)
        {
            index[l] = (index[l] + s) & masque[l];
            n[l] += s;
        }
        x.detecte = xsimd::select(mDetecte, un, zero);
        x.ph.store_aligned(ph);
        x.phS.store_aligned(phS);
        x.niv.store_aligned(niv);
        x.compteur.store_aligned(compteur);
        x.detecte.store_aligned(detecte);
        x.reste.store_aligned(reste);
        xsimd::select(fin, un, zero).store_aligned(dus);
        // A run whose correction fell due stops before its step's write; one at its end after it.
        for (int l = 0; l < kVoies; ++l)
        {
            const bool due = dus[l] != 0.0;
            if (!due) ecrit(l);
            if (course[l] == nullptr || (!due && reste[l] > 0.0)) continue;
            rend(l);
            stCourse* suivante = suite.suivante(suite.contexte, course[l], due);
            prend(l, suivante);
            if (suivante == nullptr) --actives;
        }
    }
    x.ph.store_aligned(ph);
    x.phS.store_aligned(phS);
    x.niv.store_aligned(niv);
    x.compteur.store_aligned(compteur);
    x.detecte.store_aligned(detecte);
    int restantes = 0;
    for (int l = 0; l < kVoies; ++l)
        if (course[l] != nullptr)
        {
            rend(l);
            voies[restantes++] = course[l];
        }
    return restantes;
}

template <class A> stNoyauxOscillateurGroupe Noyaux(const char* nom)
{
    stNoyauxOscillateurGroupe k;
    k.nom = nom;
    k.voies = static_cast<int>(xsimd::batch<double, A>::size);
    k.courses = [](stCourse** voies, int nombre, const stSuiteCourses& suite)
    { return Courses<A>(voies, nombre, suite); };
    return k;
}
} // namespace oscillateur_groupe
