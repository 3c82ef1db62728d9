#pragma once
// CSortieDormante: the output and the flags of a module that the voice constructs, programs and patches
// but never initialises or runs. Its record points at a silent frame the object owns from construction
// (64 samples, more than the instrument's 44), so a consumer patched to it reads zeros, never a null
// buffer; empty input slots point at a silent null record the same way.

#include "modules/EchangeAudio.h"

class CSortieDormante
{
public:
    static constexpr int kNbrEchSilence = 64;

    CSortieDormante()
    {
        for (float& v : silence)
            v = 0.0f;
        for (float& v : silenceNulle)
            v = 0.0f;
        echange.donnees = silence;
        nul.donnees = silenceNulle;
    }
    CSortieDormante(const CSortieDormante&) = delete;
    CSortieDormante& operator=(const CSortieDormante&) = delete;

    stEchangeAudio* Nul() { return &nul; }

    // GetStructureEchangeSortie: in use, clear pending, one more user.
    stEchangeAudio* Prendre()
    {
        sortieUtilisee = 1;
        aEffacer = 1;
        ++nbrUtilisateurs;
        return &echange;
    }

    // LibereStructureEchangeSortie: one user less; returns true when none is left.
    bool Rendre()
    {
        --nbrUtilisateurs;
        if (nbrUtilisateurs > 0) return false;
        nbrUtilisateurs = 0;
        sortieUtilisee = 0;
        return true;
    }

    void Effacer()
    {
        for (float& v : silence)
            v = 0.0f;
    }

    int OnOff() const { return sortieUtilisee; }

    int sortieUtilisee = 0;
    int aEffacer = 0;
    int nbrUtilisateurs = 0;

private:
    float silence[kNbrEchSilence];
    float silenceNulle[kNbrEchSilence];
    stEchangeAudio echange;
    stEchangeAudio nul;
};
