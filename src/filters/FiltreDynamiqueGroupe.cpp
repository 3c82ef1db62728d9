// CFiltreDynamique: the filters of several voices for one frame, their ladders side by side in lanes.
#include "filters/FiltreDynamique.h"

#include "filters/FiltreDynamiqueCibles.h"
#include "filters/FiltreDynamiqueInterne.h"

#include <algorithm>
#include <emmintrin.h>
#include <type_traits>
#include <xmmintrin.h>

using namespace filtreDynamique;

namespace
{
// The members of a lot in lanes: sixteen at a time (four vectors of four lanes), a last nine to fifteen
// sixteen at a time with their lanes filled by copies of the first one (its states copied, its frame
// written again with the same values), a last five to eight eight at a time and a last two to four four
// at a time likewise, a last single one alone (seul(k), k its index in lot). lance(vecteurs, debut, q)
// runs members debut .. debut + q - 1 in 4 x vecteurs lanes (vecteurs a std::integral_constant).
template <typename S, typename F> void ParLanes(const int* lot, int nombre, S seul, F lance)
{
    for (int p = 0; p < nombre;)
    {
        const int reste = nombre - p;
        const int q = std::min(reste, 16);
        if (reste == 1)
            seul(lot[p]);
        else if (reste > 8)
            lance(std::integral_constant<int, 4>{}, p, q);
        else if (reste > 4)
            lance(std::integral_constant<int, 2>{}, p, q);
        else
            lance(std::integral_constant<int, 1>{}, p, q);
        p += q;
    }
}

// The arrays of a call's V lanes of held ladders (LadderFixeVoix's stLanesTenues).
template <int V> struct stTableTenus
{
    float* x[V];
    const float* entree[V];
    float poids[V];
    const stCoefsLadder* c[V];
    float* s[V];
    float copie[V][4];
    stEtageSortie e[V];
    bool nf[V];

    stLanesTenues Lanes(int n, bool haut) { return {x, entree, poids, n, c, s, haut ? nullptr : e, nf}; }
};
} // namespace

// The filters of one call's group (at most kGroupe) once prepared: each one's step, and the lots of
// ladders that run side by side, each lot of one frame length.
struct CFiltreDynamique::stLots
{
    static constexpr int kGroupe = 32; // filters prepared before their ladders run
    EEtape etapes[kGroupe];
    int lot[kGroupe], lotMobile[kGroupe], lotHaut[kGroupe], lotHautFixe[kGroupe];
    bool sortieFaite[kGroupe] = {}; // the output stage ran with the ladder, nonFini its check
    bool nonFini[kGroupe];
    int nbrLot = 0, nbrMobile = 0, nbrHaut = 0, nbrHautFixe = 0;
    int n = 0, nMobile = 0, nHaut = 0, nHautFixe = 0;
};

void CFiltreDynamique::TraitementGroupe(CFiltreDynamique* const* filtres, int nombre)
{
    for (int debut = 0; debut < nombre; debut += stLots::kGroupe)
    {
        const int m = std::min(stLots::kGroupe, nombre - debut);
        CFiltreDynamique* const* g = filtres + debut;
        stLots l;
        PrepareGroupe(g, m, l);
        LaddersFixesGroupe(g, l);
        LaddersMobilesGroupe(g, l);
        LaddersHautGroupe(g, l);
        LotsHaut(l, [g](const int* lot, int nombre) { FinHautGroupe(g, lot, nombre); });
        for (int k = 0; k < m; ++k)
        {
            if (l.etapes[k] == EEtape::Rien) continue;
            if (l.sortieFaite[k])
                g[k]->FinTrame(l.nonFini[k]);
            else
                g[k]->Termine();
        }
    }
}

// Each filter's Prepare, its ladders put into the lots of their kind or run alone.
void CFiltreDynamique::PrepareGroupe(CFiltreDynamique* const* g, int m, stLots& l)
{
    // The source records the inputs' sums read lie elsewhere in memory: asking for all of them first
    // lets their loads overlap instead of waiting on each filter's in turn.
    for (int k = 0; k < m; ++k)
        for (int t = 0; t < decltype(entrees)::kNbrEntrees; ++t)
            for (const stEntree& e : g[k]->entrees[t])
                _mm_prefetch(reinterpret_cast<const char*>(e.source), _MM_HINT_T0);
    // A ladder of another frame length than the first of its kind runs alone; a handover's two
    // ladders go into their lots together or both run alone.
    auto accepte = [](const CFiltreDynamique& f, int nbr, int longueur)
    { return nbr == 0 || f.proto.NbrEch() == longueur; };
    auto ajoute = [accepte](const CFiltreDynamique& f, int k, int* lot, int& nbr, int& longueur)
    {
        if (!accepte(f, nbr, longueur)) return false;
        longueur = f.proto.NbrEch();
        lot[nbr++] = k;
        return true;
    };
    for (int k = 0; k < m; ++k)
    {
        CFiltreDynamique& f = *g[k];
        f.relais.monteLanes = true;
        l.etapes[k] = f.Prepare();
        f.relais.monteLanes = false;
        if (l.etapes[k] == EEtape::LadderFixe && !ajoute(f, k, l.lot, l.nbrLot, l.n))
            f.LadderSeul();
        else if (l.etapes[k] == EEtape::LadderMobile && !ajoute(f, k, l.lotMobile, l.nbrMobile, l.nMobile))
            f.LadderMobileSeul();
        else if (l.etapes[k] == EEtape::HautMobile && !ajoute(f, k, l.lotHaut, l.nbrHaut, l.nHaut))
        {
            f.MonteHautSeul();
            f.LadderHautMobileSeul();
            f.FinHaut();
        }
        else if (l.etapes[k] == EEtape::HautFixe && !ajoute(f, k, l.lotHautFixe, l.nbrHautFixe, l.nHautFixe))
        {
            f.MonteHautSeul();
            f.LadderHautFixeSeul();
            f.FinHaut();
        }
        else if (l.etapes[k] == EEtape::Relais)
        {
            if (accepte(f, l.nbrMobile, l.nMobile) && accepte(f, l.nbrHaut, l.nHaut))
            {
                ajoute(f, k, l.lotMobile, l.nbrMobile, l.nMobile);
                ajoute(f, k, l.lotHaut, l.nbrHaut, l.nHaut);
            }
            else
            {
                f.LadderMobileSeul();
                f.LadderHautMobileSeul();
                f.FinHaut();
            }
        }
    }
    // The upsampling the lots' oversampled ladders left, in the resampler's lanes.
    LotsHaut(l, [g](const int* lot, int nombre) { MonteHautGroupe(g, lot, nombre); });
}

// f(lot, nombre) over the oversampled ladders, moving and held: both lots in one when they are of one frame
// length, so that more of them share the resampler's lanes.
template <typename F> void CFiltreDynamique::LotsHaut(const stLots& l, F f)
{
    if (l.nbrHaut > 0 && l.nbrHautFixe > 0 && l.nHaut == l.nHautFixe)
    {
        int lot[2 * stLots::kGroupe];
        std::copy_n(l.lotHaut, l.nbrHaut, lot);
        std::copy_n(l.lotHautFixe, l.nbrHautFixe, lot + l.nbrHaut);
        f(lot, l.nbrHaut + l.nbrHautFixe);
        return;
    }
    f(l.lotHaut, l.nbrHaut);
    f(l.lotHautFixe, l.nbrHautFixe);
}

// The held ladders in lanes: at the rate each one's output stage with it; oversampled (haut) without one, as
// LadderHautFixeSeul runs them (their states in single precision), each one's drive after the filter running
// at 8x in FinHautGroupe, with the decimation. Up to four held oversampled ladders of the frame length of
// those at the rate run in one vector beside the last call at the rate: the four-times-longer chain of that
// vector alone, which its loop's latency binds, has the room for the rate's steps.
void CFiltreDynamique::LaddersFixesGroupe(CFiltreDynamique* const* g, stLots& l)
{
    // Members p .. p + q - 1 of lot into the V lanes of a, the last lanes filled by copies of the first one
    // (its states copied, its frame written again with the same values).
    auto remplit = [g](auto& a, const int* lot, int p, int q, bool haut)
    {
        constexpr int V = std::extent_v<decltype(a.x)>;
        for (int k = 0; k < V; ++k)
        {
            CFiltreDynamique& f = *g[lot[p + (k < q ? k : 0)]];
            const bool direct = !haut && f.base.entreeDirecte != nullptr;
            a.x[k] = haut ? f.travailHaut.Donnees() : f.sortie.Donnees();
            a.entree[k] = direct ? f.base.entreeDirecte : a.x[k];
            a.poids[k] = direct ? f.base.poidsDirect : 1.0f;
            a.c[k] = haut ? &f.haut.coefsLadderHaut : &f.base.coefsLadder;
            if (haut)
                std::copy(std::begin(f.haut.etatHaut), std::end(f.haut.etatHaut), a.copie[k]);
            else
                std::copy(std::begin(f.base.etat), std::end(f.base.etat), a.copie[k]);
            a.s[k] = k < q && !haut ? f.base.etat : a.copie[k];
            if (!haut) a.e[k] = k < q ? EtageSortie(f.CourbeTrame(), f.reglages.level) : a.e[0];
        }
    };
    auto rend = [g, &l](const auto& a, const int* lot, int p, int q, bool haut)
    {
        for (int k = 0; k < q; ++k)
        {
            if (haut)
                std::copy(std::begin(a.copie[k]), std::end(a.copie[k]), g[lot[p + k]]->haut.etatHaut);
            else
            {
                l.sortieFaite[lot[p + k]] = true;
                l.nonFini[lot[p + k]] = a.nf[k];
            }
        }
    };
    const bool ensemble =
        l.nbrHautFixe > 0 && l.nbrHautFixe <= 4 && l.nbrLot > 0 && l.nbrLot % 16 != 1 && l.nHautFixe == l.n;
    stTableTenus<4> haut;
    if (ensemble) remplit(haut, l.lotHautFixe, 0, l.nbrHautFixe, true);
    const stLanesTenues lanesHaut = haut.Lanes(kFacteurHaut * l.n, true);
    // The lot's calls in lanes, the last one with the lanes avec beside it (when given).
    auto lance = [&](const int* lot, int nombre, bool haut, int n, const stLanesTenues* avec)
    {
        ParLanes(
            lot, nombre,
            [g, haut](int k)
            {
                if (haut)
                    g[k]->LadderHautFixeSeul();
                else
                    g[k]->LadderSeul();
            },
            [&](auto vecteurs, int p, int q)
            {
                constexpr int N = decltype(vecteurs)::value;
                stTableTenus<4 * N> a;
                remplit(a, lot, p, q, haut);
                LadderFixeVoix<N>(a.Lanes(n, haut), p + q == nombre ? avec : nullptr);
                rend(a, lot, p, q, haut);
            });
    };
    lance(l.lot, l.nbrLot, false, l.n, ensemble ? &lanesHaut : nullptr);
    if (ensemble)
        rend(haut, l.lotHautFixe, 0, l.nbrHautFixe, true);
    else
        lance(l.lotHautFixe, l.nbrHautFixe, true, kFacteurHaut * l.nHautFixe, nullptr);
}

// The moving ladders at the rate in lanes (those of handovers too); their output stage runs in Termine.
void CFiltreDynamique::LaddersMobilesGroupe(CFiltreDynamique* const* g, stLots& l)
{
    ParLanes(
        l.lotMobile, l.nbrMobile, [g](int k) { g[k]->LadderMobileSeul(); },
        [&](auto vecteurs, int p, int q)
        {
            constexpr int N = decltype(vecteurs)::value, lanes = 4 * N;
            float* x[lanes];
            const float* coefs[3][lanes]; // per-sample gains, ks and comp
            float* s[lanes];
            float copie[lanes][4];
            for (int k = 0; k < lanes; ++k)
            {
                CFiltreDynamique& f = *g[l.lotMobile[p + (k < q ? k : 0)]];
                x[k] = f.sortie.Donnees();
                for (int j = 0; j < 3; ++j)
                    coefs[j][k] = f.travail.Donnees() + j * l.nMobile;
                std::copy(std::begin(f.base.etat), std::end(f.base.etat), copie[k]);
                s[k] = k < q ? f.base.etat : copie[k];
            }
            LadderVariableVoix<N>(x, coefs[0], coefs[1], coefs[2], l.nMobile, s);
        });
}

// The moving oversampled ladders in double precision through the chosen target's kernels (two lanes a vector
// with SSE2, four with AVX2), up to four vectors at a time (their serial chains overlap; the states then
// spill out of the registers, which costs less than the overlapping chains gain), a last group in as many
// vectors as it fills with its last lanes filled by copies of the first one, a last single one alone; each
// one's decimation and output stage (a handover's crossfade with its ladder at the rate) follow in
// FinHautGroupe.
void CFiltreDynamique::LaddersHautGroupe(CFiltreDynamique* const* g, stLots& l)
{
    const stNoyauxFiltreDynamique& noyaux = NoyauxFiltreDynamiqueChoisis();
    constexpr int kLanesMax = 4 * stNoyauxFiltreDynamique::kVecteursMax; // the widest target's
    const int parAppel = noyaux.largeur * stNoyauxFiltreDynamique::kVecteursMax;
    const int n4 = kFacteurHaut * l.nHaut;
    for (int p = 0; p < l.nbrHaut; p += parAppel)
    {
        const int q = std::min(parAppel, l.nbrHaut - p);
        if (q == 1)
        {
            g[l.lotHaut[p]]->LadderHautMobileSeul();
            continue;
        }
        const int vecteurs = (q + noyaux.largeur - 1) / noyaux.largeur;
        float* x[kLanesMax];
        const float* coefs[3][kLanesMax];
        double* s[kLanesMax];
        double copie[kLanesMax][4];
        for (int k = 0; k < vecteurs * noyaux.largeur; ++k)
        {
            CFiltreDynamique& f = *g[l.lotHaut[p + (k < q ? k : 0)]];
            x[k] = f.travailHaut.Donnees();
            for (int j = 0; j < 3; ++j)
                coefs[j][k] = x[k] + (j + 1) * n4;
            std::copy(std::begin(f.haut.etatHaut), std::end(f.haut.etatHaut), copie[k]);
            s[k] = k < q ? f.haut.etatHaut : copie[k];
        }
        noyaux.ladders[vecteurs - 1](x, coefs[0], coefs[1], coefs[2], n4, s);
    }
}
