#pragma once
// TEMPORARY. CModuleProvisoire: a silent module with the whole patch protocol, standing in for modules
// that are not in the tree yet. Its outputs are zeroed frames, its inputs keep their connection tables so
// that connect, amount and removal behave as the module protocol says, and it processes nothing.
// Everything here lives in namespace provisoire so that it can never clash with the real classes.

#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"

namespace provisoire
{

template <int kNbrSorties, int kNbrEntrees> class CModuleProvisoire
{
public:
    int Init(float, int nbrEch = 44)
    {
        nbr = proto.Init(nbrEch);
        for (auto& s : sorties)
            s.Init(nbr, kPolariteNonPrecisee);
        for (auto& t : tables)
            t.Vider(proto.Nul());
        initialise = true;
        return 0;
    }
    void ChgtFreq(float) {}
    void Fin()
    {
        for (auto& s : sorties)
            s.Fin();
        proto.Fin();
        initialise = false;
    }
    void Restart() {}
    void Actif(int on) { proto.ChangeActif(on); }
    void ForceOnOf(int) {}
    int OnOff() const { return proto.OnOff(); }
    void Traitement() {}
    int GetNbrEchTraitement() const { return nbr; }

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
    {
        if (!initialise || entree < 0 || entree >= kNbrEntrees) return kConnectionFaite;
        return tables[entree].Connecter(source, id, mode1, mode2);
    }
    void DeconnectionEntree(int entree, int id)
    {
        if (initialise && entree >= 0 && entree < kNbrEntrees) tables[entree].Deconnection(id);
    }
    void AmountConnectionEntree(int id, int entree, int, float amount)
    {
        if (initialise && entree >= 0 && entree < kNbrEntrees) tables[entree].InitAmount(amount, id);
    }
    int ConnectionTrigg(int entree, stEchangeAudio* source, int id = 0) { return ConnectionEntree(entree, source, id, 0, 0); }
    void DeconnectionTrigg(int entree, int id = 0) { DeconnectionEntree(entree, id); }
    stEchangeAudio* GetStructureEchangeSortie(int sortie = 0)
    {
        if (!initialise || sortie < 0 || sortie >= kNbrSorties) return nullptr;
        proto.CompteUtilisateur();
        return sorties[sortie].Prendre();
    }
    void LibereStructureEchangeSortie(int sortie = 0)
    {
        if (!initialise || sortie < 0 || sortie >= kNbrSorties) return;
        sorties[sortie].Rendre();
        proto.DecompteUtilisateur();
    }
    int NombreConnexions(int entree) const { return entree >= 0 && entree < kNbrEntrees ? tables[entree].Nombre() : 0; }

protected:
    CProtocole proto;
    CSortieModule sorties[kNbrSorties];
    CTableEntrees<16> tables[kNbrEntrees];
    int nbr = 44;
    bool initialise = false;
};

} // namespace provisoire
