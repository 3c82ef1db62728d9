// COscillateur, the output stage, with the renderers nothing calls at the end.
#include "sources/Oscillateur.h"
#include "sources/OscillateurInterne.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <xsimd/xsimd.hpp>

using namespace oscillateur;

namespace
{
// Calls f(debut, fin, decalage) for the ring entries (depart + i) & masque, i = 0..nbr-1, as at most two
// contiguous runs [debut, fin) of the ring, decalage being the i of the run's first entry.
template <typename Fn> void PourSegments(int depart, int nbr, int masque, Fn f)
{
    const int debut = depart & masque;
    const int premier = std::min(nbr, masque + 1 - debut);
    f(debut, debut + premier, 0);
    if (premier < nbr) f(0, nbr - premier, premier);
}

// A frame's sync marks copied four at a time in the code: a library call costs more than the copy of a
// frame's 44 entries.
void CopieMarques(const int* source, int nbr, int* destination)
{
    using tMarques = xsimd::batch<int32_t, xsimd::sse2>;
    constexpr int kParVecteur = static_cast<int>(tMarques::size);
    int i = 0;
    for (; i + kParVecteur <= nbr; i += kParVecteur)
        tMarques::load_unaligned(source + i).store_unaligned(destination + i);
    for (; i < nbr; ++i)
        destination[i] = source[i];
}
} // namespace

// The master's sync frame is copied into the ring in at most two contiguous runs.
void COscillateur::EntreeTrameSynchroVardo()
{
    if (entreeSynchro.sourceSynchro == nullptr || entreeSynchro.sourceSynchro->donneesEntieres == nullptr)
        return;
    int* const anneau = entreeSynchro.anneauSynchro.Donnees();
    const int* const source = entreeSynchro.sourceSynchro->donneesEntieres;
    PourSegments(entreeSynchro.indexEcritureSynchro, config.nbrEch, anneaux.masque,
                 [anneau, source](int debut, int fin, int decalage)
                 { CopieMarques(source + decalage, fin - debut, anneau + debut); });
    entreeSynchro.indexEcritureSynchro =
        (entreeSynchro.indexEcritureSynchro + config.nbrEch) & anneaux.masque;
}

void COscillateur::SortieEchantillons()
{
    SortieEchScie(0);
    etage.scieAvant = 1;
    if (etage.sinusRequis)
    {
        SortieEchSinus(1);
        etage.sinusAvant = 1;
    }
    else if (etage.sinusAvant)
    {
        anneaux.anneauSinus.Effacer();
        etage.sinusAvant = 0;
    }
    if (sorties[kSortieSynchro].Tenue())
    {
        SortieSynchroVardo();
        etage.synchroAvant = 1;
    }
    else if (etage.synchroAvant)
    {
        anneaux.anneauMarques.Effacer();
        etage.synchroAvant = 0;
    }
}

namespace
{
// One gliding level applied to a frame: out = in(i) x level (or += in adding mode). The level glides per
// sample while it is more than 0.01 from its target, else it takes the target; a zero level writes zeros
// (or adds nothing). The level is held in a local: the stores to the output could otherwise alias it.
template <typename FnEchantillon>
void EtageNiveau(float* sortie, int nbr, bool ajout, float& niveau, float cible, float g,
                 FnEchantillon echantillon)
{
    float courant = niveau;
    if (std::fabs(courant - cible) > kSeuilGlissementNiveau)
    {
        for (int i = 0; i < nbr; ++i)
        {
            courant -= g * (courant - cible);
            FlushDenormal(courant);
            const float v = static_cast<float>(echantillon(i) * courant);
            sortie[i] = ajout ? sortie[i] + v : v;
        }
        niveau = courant;
        return;
    }
    niveau = courant = cible;
    if (courant == 0.0f)
    {
        if (!ajout) std::fill_n(sortie, nbr, 0.0f);
        return;
    }
    if (ajout)
        for (int i = 0; i < nbr; ++i)
            sortie[i] += static_cast<float>(echantillon(i) * courant);
    else
        for (int i = 0; i < nbr; ++i)
            sortie[i] = static_cast<float>(echantillon(i) * courant);
}

} // namespace

void COscillateur::SortieEchScie(long ajout)
{
    const bool mix = sorties[kSortieMix].Tenue();
    const bool scie2 = sorties[kSortieScie2].Tenue();
    if (!mix && !scie2)
    {
        NettoieAnneauOnde();
        return;
    }
    // The DC-blocked saw of the frame, once per sample whichever outputs carry it. A stage at a still
    // zero level reads nothing, so with no stage reading the blocker holds its state.
    const auto lit = [](float courant, float cible)
    { return std::fabs(courant - cible) > kSeuilGlissementNiveau || cible != 0.0f; };
    float* scie = anneaux.scieBloquee.Donnees();
    if (mix && !scie2 && ajout == 0 &&
        !(std::fabs(etage.niveauScie - etage.cibleScie) > kSeuilGlissementNiveau) && etage.cibleScie != 0.0f)
    {
        // The mix alone at a settled level: the blocked saw is written into it and scaled there, the
        // same products as the level stage's.
        etage.niveauScie = etage.cibleScie;
        float* sortie = sorties[kSortieMix].Donnees();
        BloqueurDcScie(sortie);
        FlushDenormal(etage.etatDcScie);
        if (etage.cibleScie != 1.0f)
            for (int i = 0; i < config.nbrEch; ++i)
                sortie[i] *= etage.cibleScie;
        return;
    }
    if ((mix && lit(etage.niveauScie, etage.cibleScie)) ||
        (scie2 && lit(etage.niveauSortie[kSortieScie2], etage.cibleSortie[kSortieScie2])))
        BloqueurDcScie(scie);
    else
        NettoieAnneauOnde();
    FlushDenormal(etage.etatDcScie);
    // A float sample times a float level is exact in double, so the products are taken in float.
    const auto lecture = [scie](int i) { return scie[i]; };
    if (mix)
        EtageNiveau(sorties[kSortieMix].Donnees(), config.nbrEch, ajout != 0, etage.niveauScie,
                    etage.cibleScie, lissages.coefNiveau, lecture);
    if (scie2)
        EtageNiveau(sorties[kSortieScie2].Donnees(), config.nbrEch, false, etage.niveauSortie[kSortieScie2],
                    etage.cibleSortie[kSortieScie2], lissages.coefNiveau, lecture);
}

// The wave's ring entries a look-ahead behind the read index go back to 0 before the writes reach them.
void COscillateur::NettoieAnneauOnde()
{
    double* nettoie = anneaux.anneauOnde.Donnees();
    PourSegments(anneaux.indexLecture - anneaux.avance, config.nbrEch, anneaux.masque,
                 [nettoie](int debut, int fin, int) { std::fill(nettoie + debut, nettoie + fin, 0.0); });
}

// One frame of the saw, v = 2 x wave - 0.5, through the DC blocker e = a e + b v, y = v - e, in its
// block form (BloqueurDc.h): the same filter, rounded in another order. The frame is read from the ring
// directly; a frame that wraps around its end has its wrapped part copied past the end first, where the
// ring has room for it. The frame's entries NettoieAnneauOnde cleans are set to 0 on the way when they lie
// in one run (they are not among those read), after it otherwise.
void COscillateur::BloqueurDcScie(float* scie)
{
    double* onde = anneaux.anneauOnde.Donnees();
    if (etage.coefsDc.a != etage.coefDc) PrepareBloqueurDc(etage.coefsDc, etage.coefDc);
    const int taille = anneaux.masque + 1;
    if (anneaux.indexLecture + config.nbrEch > taille)
        std::copy(onde, onde + (anneaux.indexLecture + config.nbrEch - taille), onde + taille);
    const int nettoie = (anneaux.indexLecture - anneaux.avance) & anneaux.masque;
    if (nettoie + config.nbrEch <= taille)
    {
        BloqueurDcOndeNettoie(onde + anneaux.indexLecture, onde + nettoie, scie, config.nbrEch, etage.coefsDc,
                              etage.etatDcScie);
        return;
    }
    BloqueurDcOnde(onde + anneaux.indexLecture, scie, config.nbrEch, etage.coefsDc, etage.etatDcScie);
    NettoieAnneauOnde();
}

void COscillateur::SortieEchSinus(int ajout)
{
    const double* sinus = anneaux.anneauSinus.Donnees();
    const int debut = anneaux.indexLecture, m = anneaux.masque;
    auto lecture = [sinus, debut, m](int i) { return sinus[(debut + i) & m]; };
    if (sorties[kSortieMix].Tenue())
        EtageNiveau(sorties[kSortieMix].Donnees(), config.nbrEch, ajout != 0, etage.niveauSinus,
                    etage.cibleSinus, lissages.coefNiveau, lecture);
    if (sorties[kSortieSinus].Tenue())
        EtageNiveau(sorties[kSortieSinus].Donnees(), config.nbrEch, false, etage.niveauSortie[kSortieSinus],
                    etage.cibleSortie[kSortieSinus], lissages.coefNiveau, lecture);
}

void COscillateur::SortieSynchroVardo()
{
    // 1 / frequency, taken here where it is read rather than at each change of the frequency.
    sorties[kSortieSynchro].echange.valeurAux1 = static_cast<float>(1.0 / pitch.freqUtilisee);
    int* sortie = sorties[kSortieSynchro].DonneesEntieres();
    const int* marques = anneaux.anneauMarques.Donnees();
    PourSegments(anneaux.indexLecture, config.nbrEch, anneaux.masque,
                 [sortie, marques](int debut, int fin, int decalage)
                 { CopieMarques(marques + debut, fin - debut, sortie + decalage); });
}

// ---------------------------------------------------------------------------------------------------
// Renderers not invoked by the processing

void COscillateur::SortieEchCarre(long ajout)
{
    if (!config.initialise || !sorties[kSortieMix].Tenue()) return;
    const double* carre = anneaux.anneauCarre.Donnees();
    EtageNiveau(sorties[kSortieMix].Donnees(), config.nbrEch, ajout != 0, etage.niveauCarre, etage.cibleCarre,
                lissages.coefNiveau2,
                [&](int i) { return carre[(anneaux.indexLecture + i) & anneaux.masque]; });
}

void COscillateur::SortieEchTriangle()
{
    if (!config.initialise || !sorties[kSortieMix].Tenue()) return;
    const double* triangle = anneaux.anneauTriangle.Donnees();
    EtageNiveau(sorties[kSortieMix].Donnees(), config.nbrEch, true, etage.niveauTriangle, etage.cibleTriangle,
                lissages.coefNiveau2,
                [&](int i) { return triangle[(anneaux.indexLecture + i) & anneaux.masque]; });
}

void COscillateur::MiseAZeroGardeFifoCarre()
{
    if (!config.initialise) return;
    for (int i = 0; i < config.nbrEch; ++i)
    {
        const int k = (anneaux.indexLecture - anneaux.avance + i) & anneaux.masque;
        anneaux.anneauCarre[k] = 0.0;
        anneaux.anneauTriangle[k] = 0.0;
    }
}

void COscillateur::AleatoireImpulsion(float* niveauCarreImpulsion, double* niveauScieImpulsion)
{
    static constexpr float kTableAleatScie[8] = {0.01f, 0.005f, 0.004f, 0.001f, 0.0005f, 0.0001f, 0.0f, 0.0f};
    static constexpr float kTableAleatCarre[8] = {0.01f,   0.004f,   0.003f, 0.0005f,
                                                  0.0001f, 0.00005f, 0.0f,   0.0f};
    const int i1 = alea.indexImpulsion1 & 7, i2 = alea.indexImpulsion2 & 7;
    const double x = alea.aleatImpulsion;
    const double m = alea.melangeImpulsion;
    if (niveauScieImpulsion != nullptr)
        *niveauScieImpulsion *= 1.0 - x * (kTableAleatScie[i1] * (1.0 - m) + kTableAleatScie[i2] * m);
    if (niveauCarreImpulsion != nullptr)
        *niveauCarreImpulsion *=
            static_cast<float>(1.0 - x * (kTableAleatCarre[i1] * (1.0 - m) + kTableAleatCarre[i2] * m));
    alea.aleatImpulsion = PasLogistique(x, alea.paramImpulsion, kLogistiqueMin, kLogistiqueMax);
}
