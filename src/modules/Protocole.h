#pragma once
// CProtocole: the module-wide part of the protocol that every DSP module holds as a member: frame length,
// the null record that empty input slots point at, and the flags that gate processing.
//
//   sortieUtilisee  1 while some consumer holds an output (what OnOff returns)
//   aEffacer        set when an output is handed out; consumed by the first Traitement of a module that is
//                   not processing, which then clears its outputs once
//   nbrUtilisateurs outstanding GetStructureEchangeSortie calls not yet given back
//   actif           the last value given to Actif
//
// Typical use in a module:
//   Init:    proto.Init(nbrEch); table.Vider(proto.Nul()); sortie.Init(nbrEch, polarite);
//   Get:     proto.CompteUtilisateur(); return sortie.Prendre();
//   Libere:  sortie.Rendre(); proto.DecompteUtilisateur();
//   Actif:   switch (proto.ChangeActif(on)) { case kFrontMontant: snap...; case kFrontDescendant: clear... }
//   Traitement: if (proto.DoitTraiter()) {...} else if (proto.ConsommeEffacer()) { clear outputs once }

#include "modules/EchangeAudio.h"
#include "modules/Tampon.h"

// Frame lengths a module accepts; the instrument uses 44.
inline constexpr int kNbrEchMin = 1;
inline constexpr int kNbrEchMax = 8192;

// What ChangeActif reports.
inline constexpr int kFrontAucun = 0;
inline constexpr int kFrontMontant = 1;     // was inactive, now active: snap smoothing
inline constexpr int kFrontDescendant = -1; // was active, now inactive: clear the output

class CProtocole
{
public:
    // Stores the frame length (clamped to kNbrEchMin..kNbrEchMax), allocates the null record's zeroed frame
    // and clears every flag. Returns the frame length in use.
    int Init(int nbrEchDemande)
    {
        nbrEch = nbrEchDemande < kNbrEchMin ? kNbrEchMin
                                            : (nbrEchDemande > kNbrEchMax ? kNbrEchMax : nbrEchDemande);
        tamponNul.Alloue(nbrEch);
        nul = stEchangeAudio{};
        nul.type = kTypeFlottant;
        nul.cadence = kCadenceEchantillon;
        nul.donnees = tamponNul.Donnees();
        actif = 0;
        sortieUtilisee = 0;
        aEffacer = 0;
        nbrUtilisateurs = 0;
        return nbrEch;
    }

    void Fin()
    {
        tamponNul.Libere();
        nul.donnees = nullptr;
    }

    stEchangeAudio* Nul() { return &nul; }
    int NbrEch() const { return nbrEch; }

    // GetStructureEchangeSortie, module-wide part: in use, clear pending, one more user.
    void CompteUtilisateur()
    {
        sortieUtilisee = 1;
        aEffacer = 1;
        ++nbrUtilisateurs;
    }

    // LibereStructureEchangeSortie, module-wide part: one user less; at 0 or below the module is no longer
    // in use.
    void DecompteUtilisateur()
    {
        --nbrUtilisateurs;
        if (nbrUtilisateurs <= 0)
        {
            nbrUtilisateurs = 0;
            sortieUtilisee = 0;
        }
    }

    int OnOff() const { return sortieUtilisee; }

    // Stores the flag and reports the edge (on is read as 0 / non-zero).
    int ChangeActif(int on)
    {
        const int nouveau = on != 0 ? 1 : 0;
        const int front = nouveau == actif ? kFrontAucun : (nouveau ? kFrontMontant : kFrontDescendant);
        actif = nouveau;
        return front;
    }

    // The usual gating: the module processes a frame when it is held and active.
    bool DoitTraiter() const { return sortieUtilisee != 0 && actif != 0; }

    // True once after an output was handed out: the caller then clears its outputs and frames.
    bool ConsommeEffacer()
    {
        if (!aEffacer) return false;
        aEffacer = 0;
        return true;
    }

    int actif = 0;
    int sortieUtilisee = 0;
    int aEffacer = 0;
    int nbrUtilisateurs = 0;

private:
    int nbrEch = 44;
    stEchangeAudio nul;
    CTampon tamponNul;
};
