// The engine's voice loop passes by the voices it has marked still (off, envelopes asleep on clear words,
// no LFO to serve) without reading their records: through every way a voice wakes (a note, a retrigger,
// a steal, a change of the voice count, a glide, a setting or a connection changed while it sleeps, an
// LFO or the noise taken by a sleeping voice) the output is the same bit for bit as with every voice
// visited each frame.
#include "MoteurFixture.h"
#include "engine/Clavier.h"
#include "engine/RoutageVoix.h"
#include "voice/Sem.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>

namespace
{
constexpr int kF = 44;
constexpr int kTrames = 400;
constexpr int kIdLienBruit = 1610;

struct stCasVeille
{
    const char* nom;
    std::function<void(CAlgoTeskVd&, int)> script; // called before each frame with the frame's index
};

void PrintTo(const stCasVeille& c, std::ostream* os)
{
    *os << c.nom;
}

void Note(CAlgoTeskVd& m, int k, int debut, int note, int duree)
{
    if (k == debut) m.TraitementNoteMidi(note, 1, 100);
    if (k == debut + duree) m.TraitementNoteMidi(note, 0, 0);
}

void Polyphonie(CAlgoTeskVd& m, int voix)
{
    m.SetNbrPolyphonie(voix);
    m.ProgrammationVoix(voix, 0, -1, 1);
}

const stCasVeille kCas[] = {
    {"notes, retriggers and releases",
     [](CAlgoTeskVd& m, int k)
     {
         Note(m, k, 10, 60, 30);
         Note(m, k, 20, 64, 5);
         Note(m, k, 26, 64, 5); // the same note again, on the voice it just left
         Note(m, k, 100, 67, 60);
         if (k == 130) m.TraitementNoteMidi(67, 1, 50); // retrigger of a held note
         Note(m, k, 250, 48, 1);
     }},
    {"steals with four voices",
     [](CAlgoTeskVd& m, int k)
     {
         if (k == 0) Polyphonie(m, 4);
         for (int n = 0; n < 7; ++n)
             Note(m, k, 20 + 6 * n, 50 + 3 * n, 60);
     }},
    {"voice count changed while voices sleep",
     [](CAlgoTeskVd& m, int k)
     {
         Note(m, k, 10, 60, 20);
         if (k == 80) Polyphonie(m, 2);
         Note(m, k, 100, 62, 20);
         Note(m, k, 105, 65, 20);
         Note(m, k, 110, 69, 20);
         if (k == 200) Polyphonie(m, 16);
         for (int n = 0; n < 5; ++n)
             Note(m, k, 220 + 3 * n, 55 + 2 * n, 40);
     }},
    {"mono mode taken and left while voices sleep (voices held on)",
     [](CAlgoTeskVd& m, int k)
     {
         Note(m, k, 10, 60, 20);
         if (k == 100) m.ProgrammationVoix(16, CClavier::kMonoBasse, -1, 1);
         Note(m, k, 150, 64, 30);
         if (k == 250) m.ProgrammationVoix(16, 0, -1, 1);
         Note(m, k, 300, 67, 30);
     }},
    {"glide and legato",
     [](CAlgoTeskVd& m, int k)
     {
         if (k == 0) m.SetGlide(80.0f, 1, 1, 0, 0, -1);
         Note(m, k, 10, 48, 40);
         Note(m, k, 30, 60, 40);
         Note(m, k, 150, 72, 30);
         if (k == 200) m.SetGlide(0.0f, 0, 0, 0, 0, -1);
         Note(m, k, 260, 55, 20);
     }},
    {"envelope settings changed on sleeping voices",
     [](CAlgoTeskVd& m, int k)
     {
         Note(m, k, 10, 60, 10);
         if (k == 80) m.SetEnveloppeType(0, 0, 1, 0); // a cycling first envelope starts by itself
         if (k == 120) m.SetEnveloppeType(0, 0, 0, 0);
         if (k == 200) m.SetEnveloppeAttaque(0, 40.0f);
         Note(m, k, 220, 64, 30);
     }},
    {"an LFO routed to a sleeping voice's envelopes",
     [](CAlgoTeskVd& m, int k)
     {
         if (k == 60) m.SetLfoFreq(0, 6.0f, 0, 120.0f, 0);
         for (int d : {DestinationVoix::TriggEnveloppe1, DestinationVoix::TriggEnveloppe2})
         {
             if (k == 60) m.ConnectionModule(d, SourceVoix::Lfo1, 0, 9, 9, 0, 0, 0);
             if (k == 250) m.DeconnectionModule(d, SourceVoix::Lfo1, 0, 9, 9, 0);
         }
         Note(m, k, 300, 60, 20);
     }},
    {"an LFO's output taken on sleeping voices",
     [](CAlgoTeskVd& m, int k)
     {
         if (k == 0)
         {
             m.SetLfoFreq(0, 3.0f, 0, 120.0f, 0);
             m.SetLevelNoise(1.0f);
         }
         // The noise's colour follows voice 9's LFO, which runs while voice 9 sleeps.
         if (k == 100)
         {
             m.ConnectionModule(DestinationVoix::CouleurBruit, SourceVoix::Lfo1, 0, 9, 9, 0, 0, 0);
             m.InitAmountStructureEchange(DestinationVoix::CouleurBruit, SourceVoix::Lfo1, 0, 0.5f, 0, 0, 9);
         }
         if (k == 260) m.DeconnectionModule(DestinationVoix::CouleurBruit, SourceVoix::Lfo1, 0, 9, 9, 0);
         Note(m, k, 10, 60, 300);
     }},
    {"the noise read by a sleeping voice's LFO",
     [](CAlgoTeskVd& m, int k)
     {
         if (k == 0) m.SetLevelNoise(1.0f);
         Note(m, k, 10, 60, 20);
         if (k == 80)
         {
             m.ConnectionModule(DestinationVoix::TauxLfo1, SourceVoix::BruitBlanc, kIdLienBruit, 5, 5, 0, 0,
                                0);
             m.InitAmountStructureEchange(DestinationVoix::TauxLfo1, SourceVoix::BruitBlanc, kIdLienBruit,
                                          0.1f, 0, 0, 5);
         }
         if (k == 200)
             m.DeconnectionModule(DestinationVoix::TauxLfo1, SourceVoix::BruitBlanc, kIdLienBruit, 5, 5, 0);
         Note(m, k, 220, 67, 40);
     }},
};

struct stJeu
{
    stRendu rendu;
    long long passees = 0;
};

stJeu Joue(const stCasVeille& c, bool passe)
{
    CAlgoTeskVd::sPasseVoixEndormies = passe;
    CMoteurTest t(44100.0f, 16);
    CAlgoTeskVd& m = *t.moteur;
    m.SetOscillateurLevel(1, 0.5f);
    m.SetEnveloppeRelease(0, 20.0f);
    // Both envelopes in their plain order, the second on the cutoff, so that both envelopes of a voice at
    // rest fall asleep.
    m.SetEnveloppeType(0, 0, 0, 0);
    m.SetEnveloppeType(1, 0, 0, 0);
    for (int v = 0; v < CAlgoTeskVd::kNbrSem; ++v)
    {
        m.ConnectionModule(DestinationVoix::CutoffFiltre, SourceVoix::Enveloppe2, 0, v, v, 0, 0, 0);
        m.InitAmountStructureEchange(DestinationVoix::CutoffFiltre, SourceVoix::Enveloppe2, 0, 0.3f, 0, 0, v);
    }
    stJeu j;
    for (int k = 0; k < kTrames; ++k)
    {
        c.script(m, k);
        const stRendu p = t.Rend(kF, kF);
        j.rendu.gauche.insert(j.rendu.gauche.end(), p.gauche.begin(), p.gauche.end());
        j.rendu.droite.insert(j.rendu.droite.end(), p.droite.begin(), p.droite.end());
    }
    j.passees = m.VoixPasseesTest();
    CAlgoTeskVd::sPasseVoixEndormies = true;
    return j;
}

class VoixEndormies : public ::testing::TestWithParam<stCasVeille>
{
};
} // namespace

TEST_P(VoixEndormies, PassingStillVoicesByGivesWhatVisitingEveryVoiceGives)
{
    // The oscillators draw their start phases from a sequence shared by the whole process: the reference
    // comes from a child process started from this one's state.
    stRendu tout;
    ASSERT_TRUE(RendDansUnFils([] { return Joue(GetParam(), false).rendu; }, kTrames * kF, &tout));
    const stJeu passe = Joue(GetParam(), true);
    ASSERT_EQ(passe.rendu.gauche.size(), tout.gauche.size());
    for (std::size_t i = 0; i < tout.gauche.size(); ++i)
    {
        ASSERT_EQ(std::bit_cast<uint32_t>(passe.rendu.gauche[i]), std::bit_cast<uint32_t>(tout.gauche[i]))
            << i;
        ASSERT_EQ(std::bit_cast<uint32_t>(passe.rendu.droite[i]), std::bit_cast<uint32_t>(tout.droite[i]))
            << i;
    }
    // The pass did leave voices out (most of the sixteen for most of the frames), and the script is heard.
    EXPECT_GT(passe.passees, kTrames * 8);
    EXPECT_GT(Rms(passe.rendu.gauche, 0, tout.gauche.size()), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Reveils, VoixEndormies, ::testing::ValuesIn(kCas));
