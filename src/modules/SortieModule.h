#pragma once
// CSortieModule: one output of a module: its exchange record, the frame buffer the record points at, and
// the output's own user count (modules with several outputs compute only what is held).

#include "modules/EchangeAudio.h"
#include "modules/Tampon.h"

class CSortieModule
{
public:
    // A float output: allocates a zeroed frame and sets the record to type 3, cadence 1 and the polarity.
    void Init(int nbrEch, int32_t polarite)
    {
        tampon.Alloue(nbrEch);
        tamponEntier.Libere();
        echange = stEchangeAudio{};
        echange.type = kTypeFlottant;
        echange.cadence = kCadenceEchantillon;
        echange.polarite = polarite;
        echange.donnees = tampon.Donnees();
        nbrUtilisateurs = 0;
    }

    // A sync output (type 4): a zeroed integer frame, and a float frame as well so that a reader that only
    // knows float records still finds a valid buffer.
    void InitSynchro(int nbrEch)
    {
        Init(nbrEch, kPolariteNonPrecisee);
        tamponEntier.Alloue(nbrEch);
        echange.type = kTypeSynchro;
        echange.donneesEntieres = tamponEntier.Donnees();
    }

    void Fin()
    {
        tampon.Libere();
        tamponEntier.Libere();
        echange.donnees = nullptr;
        echange.donneesEntieres = nullptr;
    }

    // Zeroes the frame (and the integer frame of a sync output).
    void Effacer()
    {
        tampon.Effacer();
        tamponEntier.Effacer();
    }

    // The output's own count: one more user, handing out the record.
    stEchangeAudio* Prendre()
    {
        ++nbrUtilisateurs;
        return &echange;
    }
    // One user less, never below 0.
    void Rendre()
    {
        if (nbrUtilisateurs > 0) --nbrUtilisateurs;
    }
    bool Tenue() const { return nbrUtilisateurs > 0; }

    float* Donnees() { return tampon.Donnees(); }
    int* DonneesEntieres() { return tamponEntier.Donnees(); }
    float& operator[](int i) { return tampon[i]; }

    stEchangeAudio echange;
    int nbrUtilisateurs = 0;

private:
    CTampon tampon;
    CTamponEntier tamponEntier;
};
