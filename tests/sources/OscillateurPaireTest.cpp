// Two oscillators' frames with their free loops stepped side by side (COscillateur::TraitementPaire)
// against each oscillator's own frame in turn, bit for bit.

#include "OscillateurBanc.h"

#include <gtest/gtest.h>

using namespace banc;

namespace
{
struct stReglage
{
    float hz, width;
    bool sinus;
};

// One oscillator of the pair: a voice's set-up, the shaped sine held when asked, its sync frame held
// for the other one to read.
struct COscPaire
{
    COscPaire(const stReglage& r, double* sequence) : o(44100.0f, r.hz, r.width, true)
    {
        o.osc.SetSequenceDerive(sequence);
        if (r.sinus)
        {
            o.osc.SetFormeOnde(1, 0, 0, 0, 1, 0);
            o.osc.SetLevel(1.0f, COscillateur::kSortieSinus);
            sinus = o.osc.GetStructureEchangeSortie(COscillateur::kSortieSinus);
        }
        synchro = o.osc.GetStructureEchangeSortie(COscillateur::kSortieSynchro);
    }
    COsc o;
    stEchangeAudio* sinus = nullptr;
    stEchangeAudio* synchro = nullptr;
};

// Two pairs alike, each drawing its drift from its own shared sequence as an engine's oscillators do.
struct CDeuxPaires
{
    CDeuxPaires(const stReglage& a, const stReglage& b)
        : aPaire(a, &sequencePaire), bPaire(b, &sequencePaire), aSeul(a, &sequenceSeul),
          bSeul(b, &sequenceSeul)
    {
    }
    double sequencePaire = CSequenceLogistique::kDepart;
    double sequenceSeul = CSequenceLogistique::kDepart;
    COscPaire aPaire, bPaire, aSeul, bSeul;
    COscPaire* paire[2] = {&aPaire, &bPaire};
    COscPaire* seuls[2] = {&aSeul, &bSeul};

    void Trame()
    {
        COscillateur::TraitementPaire(aPaire.o.osc, bPaire.o.osc);
        aSeul.o.Trame();
        bSeul.o.Trame();
    }
};
} // namespace

// Every combination of corner kinds (rising and falling levels from the triangle side, two falling
// states around the sawtooth, a phase corner in the narrow shapes), the sine on in both, one or neither,
// runs stopping on either side or both at once (the same setting twice, which stops both at the same
// samples), short runs at a high pitch and runs longer than a frame at a low one, a width glide (runs
// of one step, corrections that rewind while a change is held back), a pitch jump, the second one's
// sync input on the first one's frame (read after the first one's output stage), then sync in force and a
// pitch input on the first one's output (both of which run the frames one after the other). The mix, the
// sine and the sync frame, and the drift's shared sequence, bit for bit.
TEST(OscillateurPaire, PairedFramesAreEachOscillatorsOwnFrames)
{
    struct stCas
    {
        stReglage a, b;
        float nouvelleWidthB;
    };
    const stCas cas[] = {
        {{440.0f, 0.1f, false}, {440.0f, 0.1f, false}, 0.3f},
        {{440.0f, 0.35f, false}, {441.7f, 0.1f, false}, 0.6f},
        {{97.0f, 0.1f, true}, {3000.0f, 0.35f, true}, 0.9f},
        {{16000.0f, 0.35f, false}, {40.0f, 0.55f, false}, 0.2f},
        {{1234.0f, 0.55f, true}, {523.0f, 0.875f, false}, 0.45f},
        {{6000.0f, 0.875f, false}, {7000.0f, 0.35f, true}, 0.1f},
        {{233.0f, 0.7f, true}, {233.0f, 0.7f, true}, 0.25f},
        {{40.0f, 0.875f, false}, {16000.0f, 0.6f, false}, 0.35f},
    };
    for (const stCas& c : cas)
    {
        CDeuxPaires p(c.a, c.b);
        for (int t = 0; t < 900; ++t)
        {
            if (t == 150)
                for (COscPaire* o : {&p.bPaire, &p.bSeul})
                    o->o.osc.ConnectionEntree(COscillateur::kEntreeSynchro,
                                              (o == &p.bPaire ? p.aPaire : p.aSeul).synchro, 5, 0, 0);
            if (t == 250)
                for (COscPaire* o : {&p.bPaire, &p.bSeul})
                    o->o.osc.SetWidth(c.nouvelleWidthB, 0, 0);
            if (t == 400)
                for (COscPaire* o : {&p.aPaire, &p.aSeul})
                    o->o.osc.SetFrequence(1.3f * c.a.hz);
            if (t == 600)
                for (COscPaire* o : {&p.bPaire, &p.bSeul})
                    o->o.osc.SetSynchro(1);
            if (t == 700)
                for (COscPaire* o : {&p.bPaire, &p.bSeul})
                {
                    o->o.osc.SetSynchro(0);
                    o->o.osc.ConnectionEntree(COscillateur::kEntreePitch,
                                              (o == &p.bPaire ? p.aPaire : p.aSeul).o.sortie, 7, 0, 0);
                }
            p.Trame();
            for (int k = 0; k < 2; ++k)
            {
                const COscPaire& x = *p.paire[k];
                const COscPaire& y = *p.seuls[k];
                for (int i = 0; i < kTrame; ++i)
                {
                    ASSERT_EQ(x.o.sortie->donnees[i], y.o.sortie->donnees[i])
                        << c.a.hz << " Hz / " << c.b.hz << " Hz, oscillator " << k << " t " << t << " i " << i;
                    ASSERT_EQ(x.synchro->donneesEntieres[i], y.synchro->donneesEntieres[i])
                        << "sync, oscillator " << k << " t " << t << " i " << i;
                    if (x.sinus)
                    {
                        ASSERT_EQ(x.sinus->donnees[i], y.sinus->donnees[i])
                            << "sine, oscillator " << k << " t " << t << " i " << i;
                    }
                }
            }
            ASSERT_EQ(p.sequencePaire, p.sequenceSeul) << "t " << t;
        }
    }
}
