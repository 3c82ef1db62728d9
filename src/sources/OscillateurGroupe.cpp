// COscillateur: the frames of several oscillators, the plain steps of those that run free side by side in
// the lanes of one vector.
#include "sources/Oscillateur.h"
#include "sources/ChoixSimd.h"
#include "sources/OscillateurGroupeCibles.h"

using namespace oscillateur;

namespace
{
constexpr int kGroupe = 32; // oscillators whose loops run together
} // namespace

const stNoyauxOscillateurGroupe* NoyauxOscillateurGroupeCible(eCibleSimd t)
{
    return choix_simd::Cible<stNoyauxOscillateurGroupe, NoyauxOscillateurGroupeSse2, NoyauxOscillateurGroupeAvx2>(t);
}

const stNoyauxOscillateurGroupe& NoyauxOscillateurGroupeChoisis()
{
    return choix_simd::Choisis<stNoyauxOscillateurGroupe, NoyauxOscillateurGroupeSse2, NoyauxOscillateurGroupeAvx2>();
}

// The order of the frames matters where they share state: the drift's process-wide sequence (each frame's
// step of it before its loop, and the first frame's inside it) and a slave's copy of its master's sync
// frame. So the oscillators are taken in order: the steps before the loop of one that runs free (neither
// a first frame nor a sync) are taken at its turn and its loop waits with the others; any other frame
// first ends the waiting ones, then runs whole. A slave whose master waits copies the master's frame once
// the waiting ones have ended, as it would have after the master's frame (the free loop reads none of it).
void COscillateur::TraitementGroupe(COscillateur* const* oscillateurs, int nombre,
                                    const stNoyauxOscillateurGroupe* noyaux)
{
    const stNoyauxOscillateurGroupe& k = noyaux != nullptr ? *noyaux : NoyauxOscillateurGroupeChoisis();
    stCourse courses[kGroupe];
    COscillateur* attente[kGroupe] = {};
    bool copieApres[kGroupe] = {};
    int nbr = 0;
    const auto termine = [&]
    {
        CoursesGroupe(attente, courses, nbr, k);
        for (int j = 0; j < nbr; ++j)
        {
            attente[j]->FinLibre(courses[j]);
            attente[j]->TermineTrame();
        }
        for (int j = 0; j < nbr; ++j)
            if (copieApres[j]) attente[j]->EntreeTrameSynchroVardo();
        nbr = 0;
    };
    for (int i = 0; i < nombre; ++i)
    {
        COscillateur& o = *oscillateurs[i];
        const bool enCours = o.config.initialise && o.proto.OnOff() && o.marche.actif && o.marche.forceOn;
        if (!enCours || !o.config.amorce || o.marche.premiereTrame || o.Synchronise())
        {
            // A frame that does nothing (or clears an oscillator switched off) reads nothing the waiting
            // ones write.
            if (enCours) termine();
            o.Traitement();
            continue;
        }
        if (nbr == kGroupe) termine();
        o.PrepareTrame();
        copieApres[nbr] = false;
        for (int j = 0; j < nbr; ++j)
            if (o.entreeSynchro.sourceSynchro == &attente[j]->sorties[kSortieSynchro].echange)
                copieApres[nbr] = true;
        if (!copieApres[nbr]) o.EntreeTrameSynchroVardo();
        o.AvanceTrame();
        o.DebutLibre(courses[nbr], o.etage.calculSinus);
        attente[nbr++] = &o;
    }
    termine();
}

namespace
{
// A run of plain steps goes into the lanes while the corner that ends it lies at least this many steps
// ahead; a shorter one goes alone (a lane's run that stops costs the lanes a pass of their own).
constexpr double kPasVoie = 12.0;
} // namespace

// The waiting oscillators of one group step, and the next of them to be taken on.
struct COscillateur::stAttente
{
    COscillateur* const* o;
    stCourse* c;
    int nombre;
    int suivant = 0;

    // Takes oscillator k's loop on alone up to a run for the lanes (true) or to its end (false).
    bool VersVoie(int k) const
    {
        while (o[k]->VersCourse(c[k]))
        {
            if (PasAvantCorrection(c[k]) >= kPasVoie) return true;
            if (CourseSeule(c[k], c[k].nbr)) o[k]->CorrigeCourse(c[k]);
        }
        return false;
    }

    // The next waiting oscillator's run for the lanes, or nullptr once there is none.
    stCourse* Prochaine()
    {
        while (suivant < nombre)
        {
            const int k = suivant++;
            if (VersVoie(k)) return &c[k];
        }
        return nullptr;
    }

    // What a lane whose run stopped takes on: after the correction fell due, that oscillator's next run,
    // else the next waiting oscillator's.
    static stCourse* Suivante(void* contexte, stCourse* course, bool due)
    {
        stAttente& a = *static_cast<stAttente*>(contexte);
        const int k = static_cast<int>(course - a.c);
        if (due) a.o[k]->CorrigeCourse(*course);
        return a.VersVoie(k) ? course : a.Prochaine();
    }
};

// The loops of the waiting oscillators: each one's events (parameter steps, corrections) taken alone, the
// runs of plain steps between them in the kernel's lanes, as long as two of them hold a run; the last run
// left goes on alone.
void COscillateur::CoursesGroupe(COscillateur* const* o, stCourse* c, int nombre,
                                 const stNoyauxOscillateurGroupe& noyaux)
{
    stAttente a{o, c, nombre};
    stCourse* voies[kVoiesGroupeMax];
    int n = 0;
    while (n < noyaux.voies)
    {
        stCourse* p = a.Prochaine();
        if (p == nullptr) break;
        voies[n++] = p;
    }
    if (n > 1) n = noyaux.courses(voies, n, stSuiteCourses{&a, &stAttente::Suivante});
    if (n == 0) return;
    const int k = static_cast<int>(voies[0] - c);
    do
        if (CourseSeule(c[k], c[k].nbr)) o[k]->CorrigeCourse(c[k]);
    while (o[k]->VersCourse(c[k]));
}
