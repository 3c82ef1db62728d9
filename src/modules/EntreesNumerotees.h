#pragma once
// CEntreesNumerotees: the numbered modulation inputs of a filter or an effect. Inputs premiere ..
// premiere + NbrEntrees - 1 each hold one connection table of N slots; any other input number connects
// nothing (ConnectionEntree returns 0) and its amount and removal calls change nothing.
//
// The helper also reads what the effects need of an input once per frame: the sum over its live
// connections of the target amount times element 0 of the source (a control value per frame).

#include "modules/EchangeAudio.h"
#include "modules/Protocole.h"
#include "modules/TableEntrees.h"

#include <cmath>

template <int NbrEntrees, int Premiere, int N = 16> class CEntreesNumerotees
{
public:
    static constexpr int kPremiere = Premiere;
    static constexpr int kNbrEntrees = NbrEntrees;

    // Empties every table, each slot pointing at the owner's null record.
    void Vider(stEchangeAudio* nul)
    {
        for (auto& table : tables)
            table.Vider(nul);
    }

    // The table of an input number, or null when the owner has no such input.
    CTableEntrees<N>* Table(int entree)
    {
        const int k = entree - Premiere;
        return k >= 0 && k < NbrEntrees ? &tables[k] : nullptr;
    }

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
    {
        CTableEntrees<N>* table = Table(entree);
        if (table == nullptr) return kConnectionFaite;
        return table->Connecter(source, id, mode1, mode2);
    }

    void AmountConnectionEntree(int id, int entree, float amount)
    {
        if (CTableEntrees<N>* table = Table(entree)) table->InitAmount(amount, id);
    }

    void DeconnectionEntree(int entree, int id)
    {
        if (CTableEntrees<N>* table = Table(entree)) table->Deconnection(id);
    }

    // Actif(1) and Restart: every live connection takes its target amount.
    void SnapAmounts()
    {
        for (auto& table : tables)
            table.SnapAmounts();
    }

    // Sum of amount x element 0 over the live connections of an input; 0 for an unknown input or when the
    // sum is not finite.
    float SommeControle(int entree)
    {
        CTableEntrees<N>* table = Table(entree);
        if (table == nullptr) return 0.0f;
        float somme = 0.0f;
        for (const stEntree& e : *table)
            if (e.source->donnees != nullptr) somme += e.amount * e.source->donnees[0];
        return std::isfinite(somme) ? somme : 0.0f;
    }

    CTableEntrees<N>& operator[](int k) { return tables[k]; }

private:
    CTableEntrees<N> tables[NbrEntrees];
};

// CModuleAEntrees: what an effect shares with every module that has numbered modulation inputs: the
// frame length and null record of the protocol, the input tables, and the three connection calls.
// Effects derive from it (no virtual member: it only saves writing the same forwarding three times).
template <int NbrEntrees, int Premiere> class CModuleAEntrees
{
public:
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
    {
        return entrees.ConnectionEntree(entree, source, id, mode1, mode2);
    }
    void AmountConnectionEntree(int id, int entree, int, float amount)
    {
        entrees.AmountConnectionEntree(id, entree, amount);
    }
    void DeconnectionEntree(int entree, int id) { entrees.DeconnectionEntree(entree, id); }

protected:
    CModuleAEntrees() { entrees.Vider(proto.Nul()); }
    ~CModuleAEntrees() = default;

    // From the owner's Init: the frame length, the null record, empty tables.
    void InitEntrees(int nbrEch)
    {
        proto.Init(nbrEch);
        entrees.Vider(proto.Nul());
    }
    void FinEntrees() { proto.Fin(); }

    CProtocole proto;
    CEntreesNumerotees<NbrEntrees, Premiere> entrees;
};
