// The voices' envelopes at rest skip their trigger sources while the keyboards' and the sequencer's
// announcing words say that those sources hold 0, and the engine leaves out the envelope pass of a voice
// whose two envelopes are asleep on those words: the engine's output is the same bit for bit as with every
// envelope pass run and every source read, through notes, steals, the sustain pedal, the arpeggiator, the
// sequencer's tracks, envelopes whose trigger also comes from an LFO (a source that announces nothing),
// and envelope settings and trigger connections changed while the voices sleep.
#include "MoteurFixture.h"
#include "engine/RoutageVoix.h"
#include "modules/Enveloppe.h"
#include "voice/Sem.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace
{
constexpr int kF = 44;
constexpr int kTrames = 1200;
constexpr int kPlanEtats = 2; // the sequencer plane of the steps' states

enum class EForme
{
    ToutLu,  // every envelope pass run, every trigger source read
    Mots,    // every envelope pass run, reading the announcing words
    Sommeil, // the passes of sleeping envelopes left out
};

stRendu Joue(EForme forme)
{
    CEnveloppe::sAnnonces = forme != EForme::ToutLu;
    CSem::sPasseEnveloppesEndormies = forme == EForme::Sommeil;
    CMoteurTest t(44100.0f, 16);
    CAlgoTeskVd& m = *t.moteur;
    m.SetOscillateurLevel(1, 0.5f);
    m.SetEnveloppeRelease(0, 5.0f);
    // Voice 3's envelopes are also started by its first LFO.
    m.ConnectionModule(DestinationVoix::TriggEnveloppe1, SourceVoix::Lfo1, 0, 3, 3, 0, 0, 0);
    m.ConnectionModule(DestinationVoix::TriggEnveloppe2, SourceVoix::Lfo1, 0, 3, 3, 0, 0, 0);
    float etats[CSeqPolyphonique::kNbrPasMax] = {};
    // A step in four, so that each track's envelopes are back at rest before its next step.
    for (int k = 0; k < 16; k += 4)
        etats[k] = 1.0f;
    for (int piste = 0; piste < 8; piste += 2)
        m.SetSeqData(kPlanEtats, piste, etats);
    stRendu r;
    for (int k = 0; k < kTrames; ++k)
    {
        if (k < 300)
        {
            if (k % 5 == 0) m.TraitementNoteMidi(36 + (k * 7) % 48, 1, 40 + k % 80);
            if (k % 9 == 4) m.TraitementNoteMidi(36 + ((k - 5) * 7) % 48, 0, 0);
        }
        if (k == 120) m.SetFootSwitch(1, 0);
        if (k == 180) m.SetFootSwitch(0, 0);
        if (k == 300)
            for (int n = 36; n < 84; ++n)
                m.TraitementNoteMidi(n, 0, 0);
        if (k == 340)
        {
            m.SetArpeggiatorRate(12.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
            m.SetArpeggiator(1, 0, 0, 2, 0, 5);
            for (int n : {48, 52, 55})
                m.TraitementNoteMidi(n, 1, 90);
        }
        if (k == 520)
        {
            for (int n : {48, 52, 55})
                m.TraitementNoteMidi(n, 0, 0);
            m.SetArpeggiator(0, 0, 0, 2, 0, 5);
            m.SetSeqVoiceSelect(1, 0, 1, 0, 1, 0, 1, 0);
            m.SetSeqClock(16.0f, 16, 0, 0, 1.0, 120.0f);
            m.SetSeqRec(1);
            m.SetSeqPlay(1);
        }
        // Settings changed while the voices sleep: a cycling first envelope for a while.
        if (k == 320)
        {
            m.SetEnveloppeType(0, 0, 1, 0);
            m.SetEnveloppeAttaque(1, 30.0f);
            m.SetEnveloppeSustain(1, 0.3f);
        }
        if (k == 332) m.SetEnveloppeType(0, 0, 0, 0);
        // Voice 7, which the sequencer's tracks do not play, asleep when its LFO is routed to its
        // envelopes.
        if (k == 600)
        {
            m.SetLfoFreq(0, 8.0f, 0, 120.0f, 0);
            m.ConnectionModule(DestinationVoix::TriggEnveloppe1, SourceVoix::Lfo1, 0, 7, 7, 0, 0, 0);
            m.ConnectionModule(DestinationVoix::TriggEnveloppe2, SourceVoix::Lfo1, 0, 7, 7, 0, 0, 0);
        }
        if (k == 1150)
        {
            m.DeconnectionModule(DestinationVoix::TriggEnveloppe1, SourceVoix::Lfo1, 0, 7, 7, 0);
            m.DeconnectionModule(DestinationVoix::TriggEnveloppe2, SourceVoix::Lfo1, 0, 7, 7, 0);
        }
        if (k == 1100)
        {
            m.SetSeqPlay(0);
            m.SetSeqRec(0);
        }
        const stRendu p = t.Rend(kF, kF);
        r.gauche.insert(r.gauche.end(), p.gauche.begin(), p.gauche.end());
        r.droite.insert(r.droite.end(), p.droite.begin(), p.droite.end());
    }
    CEnveloppe::sAnnonces = true;
    CSem::sPasseEnveloppesEndormies = true;
    return r;
}
} // namespace

TEST(AnnoncesTrigger, EnvelopesAtRestOnTheWordsGiveWhatReadingEverySourceGives)
{
    // The oscillators draw their start phases from a sequence shared by the whole process: the reference
    // comes from a child process started from this one's state.
    stRendu lu, mots;
    ASSERT_TRUE(RendDansUnFils([] { return Joue(EForme::ToutLu); }, kTrames * kF, &lu));
    ASSERT_TRUE(RendDansUnFils([] { return Joue(EForme::Mots); }, kTrames * kF, &mots));
    const stRendu annonce = Joue(EForme::Sommeil);
    for (const stRendu* autre : {&lu, &mots})
    {
        ASSERT_EQ(annonce.gauche.size(), autre->gauche.size());
        for (std::size_t i = 0; i < annonce.gauche.size(); ++i)
        {
            ASSERT_EQ(std::bit_cast<uint32_t>(annonce.gauche[i]), std::bit_cast<uint32_t>(autre->gauche[i]))
                << i;
            ASSERT_EQ(std::bit_cast<uint32_t>(annonce.droite[i]), std::bit_cast<uint32_t>(autre->droite[i]))
                << i;
        }
    }
    // Every part of the script is heard: the notes, the arpeggio and the sequencer's steps.
    for (std::size_t debut : {0, 340, 560})
        EXPECT_GT(Rms(annonce.gauche, debut * kF, (debut + 150) * kF), 1e-3) << "from frame " << debut;
}
