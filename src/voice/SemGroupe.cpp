// CSem: the sources of several voices in one step, their oscillators side by side.
#include "voice/Sem.h"

#include <algorithm>

void CSem::TraitementSourcesGroupe(CSem* voix, int nombre)
{
    constexpr int kVoixParPas = 16;
    for (int debut = 0; debut < nombre; debut += kVoixParPas)
    {
        const int fin = std::min(nombre, debut + kVoixParPas);
        COscillateur* oscillateurs[kVoixParPas * kNbrOscillateurs];
        int nbr = 0;
        for (int v = debut; v < fin; ++v)
        {
            CSem& s = voix[v];
            s.lfo[0].Traitement();
            s.lfo[1].Traitement();
            if (!s.traitementActif) continue;
            for (COscillateur& o : s.osc)
                if (o.OnOff()) oscillateurs[nbr++] = &o;
        }
        COscillateur::TraitementGroupe(oscillateurs, nbr);
    }
}
