#pragma once
// CModuleSignal: the frame plumbing of a module with one signal input and one output (the sample and hold
// and the voltage processor): the input's 16 slots summed with gliding amounts into a frame buffer, the
// output counted through the protocol, and an output level glided once per frame over 10 ms.
//
// A module derives from it, calls Init and ChgtFreq from its own, and starts its Traitement with
// DebutTraitement (false: nothing to compute this frame) and SommeSignal.

#include "modules/EchangeAudio.h"
#include "modules/Numerique.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

#include <algorithm>
#include <cmath>

class CModuleSignal
{
public:
    stEchangeAudio* GetStructureEchangeSortie()
    {
        proto.CompteUtilisateur();
        return sortie.Prendre();
    }
    void LibereStructureEchangeSortie()
    {
        sortie.Rendre();
        proto.DecompteUtilisateur();
    }
    float GetCoefNiveau() const { return niveau.coef; }

protected:
    static constexpr double kTempsNiveauMs = 10.0;

    // The frame length, the input emptied, the signal buffer and the output allocated, the level at 1.
    void InitSignal(int frameLength)
    {
        tailleTrame = proto.Init(frameLength);
        niveau.valeur = niveau.cible = 1.0f;
        bufferSignal.Alloue(tailleTrame);
        sortie.Init(tailleTrame, kPolariteBipolaire);
        entreeSignal.Vider(proto.Nul());
    }

    // False (nothing changed) for a rate that is not a positive number.
    bool ChgtFreqSignal(float sampleRate)
    {
        if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) return false;
        frequenceEch = sampleRate;
        echParMs = EchParMs(sampleRate);
        niveau.coef = CoefLissageTrame(echParMs, tailleTrame, kTempsNiveauMs);
        coefAmount = niveau.coef;
        return true;
    }

    void FinSignal()
    {
        bufferSignal.Libere();
        sortie.Fin();
        proto.Fin();
    }

    // False when the frame has nothing to compute: never initialised, or no user of the output (which is
    // then cleared once, its level back to 0).
    bool DebutTraitement()
    {
        if (sortie.Donnees() == nullptr || bufferSignal.Donnees() == nullptr) return false;
        if (!proto.sortieUtilisee)
        {
            if (proto.ConsommeEffacer())
            {
                niveau.valeur = 0.0f;
                sortie.Effacer();
            }
            return false;
        }
        return true;
    }

    // The connected sources times their gliding amounts, summed into the signal buffer (zeros when none).
    void SommeSignal()
    {
        float* signal = bufferSignal.Donnees();
        std::fill_n(signal, tailleTrame, 0.0f);
        for (stEntree& e : entreeSignal)
        {
            const float a = GlisseAmount(e, coefAmount);
            const float* src = e.source->donnees;
            for (int j = 0; j < tailleTrame; ++j)
                signal[j] += src[j] * a;
        }
    }

    float echParMs = 44.1f;
    float frequenceEch = 44100.0f;
    int tailleTrame = 44;
    float coefAmount = 1.0f;
    CTableEntrees<16> entreeSignal;
    CTampon bufferSignal;
    CProtocole proto;
    CSortieModule sortie;
    stGlisse niveau{1.0f, 1.0f, 1.0f, 0.0f}; // the output level, glided once per frame
};
