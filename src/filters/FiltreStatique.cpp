#include "filters/FiltreStatique.h"

CCompteurInstances CFiltreStatique::sCptInstance;

CFiltreStatique::CFiltreStatique()
{
    sCptInstance.Incremente();
    entrees.Vider(sortie.Nul());
}

CFiltreStatique::~CFiltreStatique()
{
    sCptInstance.Decremente();
}

void CFiltreStatique::SetFiltre(float f, float qualite, float g, int mode)
{
    frequence = f;
    q = qualite;
    gain = g;
    forme = mode == 0 ? kFormePasseBas
                      : (mode == 1 ? kFormePasseHaut : (mode == 2 ? kFormePasseBande : kFormeCloche));
}

int CFiltreStatique::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    return entrees.ConnectionEntree(entree, source, id, mode1, mode2);
}

void CFiltreStatique::AmountConnectionEntree(int id, int entree, int, float amount)
{
    entrees.AmountConnectionEntree(id, entree, amount);
}

void CFiltreStatique::DeconnectionEntree(int entree, int id)
{
    entrees.DeconnectionEntree(entree, id);
}

stEchangeAudio* CFiltreStatique::GetStructureEchangeSortie()
{
    return sortie.Prendre();
}

void CFiltreStatique::LibereStructureEchangeSortie()
{
    if (sortie.Rendre() && sortie.aEffacer)
    {
        sortie.aEffacer = 0;
        sortie.Effacer();
    }
}
