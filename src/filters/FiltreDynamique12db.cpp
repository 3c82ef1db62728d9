#include "filters/FiltreDynamique12db.h"

CCompteurInstances CFiltreDynamique12db::sCptInstance;

CFiltreDynamique12db::CFiltreDynamique12db()
{
    sCptInstance.Incremente();
    entrees.Vider(sortie.Nul());
}

CFiltreDynamique12db::~CFiltreDynamique12db()
{
    sCptInstance.Decremente();
}

void CFiltreDynamique12db::SetFiltre(float c, float k, float, int t)
{
    cutoff = c;
    resonance = k;
    type = t;
    level = 1.0f;
}

int CFiltreDynamique12db::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    return entrees.ConnectionEntree(entree, source, id, mode1, mode2);
}

void CFiltreDynamique12db::AmountConnectionEntree(int id, int entree, int, float amount)
{
    entrees.AmountConnectionEntree(id, entree, amount);
}

void CFiltreDynamique12db::DeconnectionEntree(int entree, int id)
{
    entrees.DeconnectionEntree(entree, id);
}
