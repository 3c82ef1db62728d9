#pragma once
// A sequencer wired as the engine's default patch wires it: per track, a key-pitch, a velocity and a
// trigger source on the record inputs (amount 1 on the values), the keyboard trigger and gate on the
// start inputs, and the outputs 8, 9 and 10 of every track handed out.

#include "engine/SeqPolyphonique.h"
#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <vector>

class SeqFixture : public ::testing::Test
{
protected:
    static constexpr float kFe = 44100.0f;
    static constexpr int kL = 44;
    static constexpr int kPistes = CSeqPolyphonique::kNbrPistes;

    void SetUp() override
    {
        s.Init(kFe, kL);
        for (int p = 0; p < kPistes; ++p)
        {
            s.ConnectionEntree(CSeqPolyphonique::kEntreeValeurA, hauteur[p].Echange(), 94, p, 0, 0);
            s.AmountConnectionEntree(94, CSeqPolyphonique::kEntreeValeurA, 0, 1.0f, p);
            s.ConnectionEntree(CSeqPolyphonique::kEntreeValeurB, velocite[p].Echange(), 92, p, 0, 0);
            s.AmountConnectionEntree(92, CSeqPolyphonique::kEntreeValeurB, 0, 1.0f, p);
            s.ConnectionEntree(CSeqPolyphonique::kEntreeTrigg, trigg[p].Echange(), 90, p, 0, 0);
            hauteur[p].Controle(0.0f);
            velocite[p].Controle(0.0f);
            trigg[p].Controle(0.0f);
            sortieTrigg[p] = s.GetStructureEchangeSortie(CSeqPolyphonique::kSortieTrigg, p);
            sortieGate[p] = s.GetStructureEchangeSortie(CSeqPolyphonique::kSortieGate, p);
            sortieA[p] = s.GetStructureEchangeSortie(CSeqPolyphonique::kSortieValeurA, p);
        }
        s.ConnectionEntree(CSeqPolyphonique::kEntreeStart, triggClavier.Echange(), 98, 0, 0, 0);
        s.ConnectionEntree(CSeqPolyphonique::kEntreeGateClavier, gateClavier.Echange(), 101, 0, 0, 0);
        triggClavier.Controle(0.0f);
        gateClavier.Controle(0.0f);
    }
    void TearDown() override { s.Fin(); }

    // One engine frame: clock, play/record, then (after the voices would have run) the trigger reset.
    // Returns the trigger output of each track as the voices saw it.
    struct stTrame
    {
        int compteur;
        int avance;    // the clock moved the counter in this frame
        int pasChange; // the tracks played the step under the counter
        float trigg[kPistes];
        float gate0[kPistes];     // first sample of the gate frame
        int gateOuverts[kPistes]; // samples of the gate frame at 1.0
        float a[kPistes];
    };
    stTrame Trame(float transposition = 0.0f)
    {
        s.TraitementHorloge();
        s.TraitementPlayRec(transposition);
        stTrame t{};
        t.compteur = s.GetCompteur(0);
        t.avance = s.GetPasSuivant(0);
        t.pasChange = s.PasChange();
        for (int p = 0; p < kPistes; ++p)
        {
            t.trigg[p] = sortieTrigg[p]->donnees[0];
            t.gate0[p] = sortieGate[p]->donnees[0];
            int n = 0;
            for (int i = 0; i < kL; ++i)
                n += sortieGate[p]->donnees[i] == 1.0f ? 1 : 0;
            t.gateOuverts[p] = n;
            t.a[p] = sortieA[p]->donnees[0];
        }
        s.ReInitTrigg();
        return t;
    }
    std::vector<stTrame> Trames(int n)
    {
        std::vector<stTrame> r;
        for (int i = 0; i < n; ++i)
            r.push_back(Trame());
        return r;
    }
    // A key played on a track's voice for one frame: the values and a one-frame trigger.
    stTrame Note(int piste, float a, float b)
    {
        hauteur[piste].Controle(a);
        velocite[piste].Controle(b);
        trigg[piste].Controle(1.0f);
        const stTrame t = Trame();
        trigg[piste].Controle(0.0f);
        return t;
    }
    float PlanAu(int plan, int piste, int pas)
    {
        float v[CSeqPolyphonique::kNbrPasMax];
        s.GetData(plan, piste, v);
        return v[pas];
    }
    void Selectionne(std::initializer_list<int> pistes)
    {
        int f[kPistes] = {};
        for (int p : pistes)
            f[p] = 1;
        s.SelectVoie(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    }
    // Writes a pattern of states (values A = step / 128) into a track.
    void Motif(int piste, const std::vector<float>& etats)
    {
        float a[CSeqPolyphonique::kNbrPasMax], b[CSeqPolyphonique::kNbrPasMax],
            e[CSeqPolyphonique::kNbrPasMax];
        for (int k = 0; k < CSeqPolyphonique::kNbrPasMax; ++k)
        {
            a[k] = static_cast<float>(k) / 128.0f;
            b[k] = 0.5f;
            e[k] = k < static_cast<int>(etats.size()) ? etats[static_cast<std::size_t>(k)] : 0.0f;
        }
        s.SetData(0, piste, a);
        s.SetData(1, piste, b);
        s.SetData(2, piste, e);
    }

    CSeqPolyphonique s;
    CSourceFactice hauteur[kPistes], velocite[kPistes], trigg[kPistes];
    CSourceFactice triggClavier, gateClavier;
    stEchangeAudio* sortieTrigg[kPistes] = {};
    stEchangeAudio* sortieGate[kPistes] = {};
    stEchangeAudio* sortieA[kPistes] = {};
};
