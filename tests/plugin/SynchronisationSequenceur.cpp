// The editor's idle while the sequencer records: at each step taken, the recorded tracks go from the engine
// into the current program, so that a preset or pattern saved meanwhile holds the recording (no chunk
// save or sequencer action is needed first). The idle is driven in-process with the timer by hand.
#include "PluginFixture.h"

#include "state/IndexParametres.h"
#include "state/ParamProgramme.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
namespace FP = FlottantProgramme;

constexpr int kPlans[3] = {FP::PlanSequenceur0, FP::PlanSequenceur1, FP::PlanSequenceur2};
constexpr int kEchantillonsNote = 441;

class SynchronisationSequenceur : public PluginFixture
{
protected:
    // Track 0 recorded step by step from three notes.
    void EnregistreTroisNotes()
    {
        TermineDemarrage();
        mPlugin->setParameter(kSEQUENCER_STEP, 1.0f);
        mPlugin->setParameter(kSEQUENCER_VOICE_SELECT1, 1.0f);
        mPlugin->setParameter(kSEQUENCER_REC, 1.0f);
        mPlugin->TimerIdle().TickManuel();
        Rend(kEchantillonsNote);
        for (int note : {60, 64, 67})
        {
            Evenements({{0, 0x90, note, 100}});
            Rend(kEchantillonsNote);
            Evenements({{0, 0x80, note, 0}});
            Rend(kEchantillonsNote);
        }
    }
    std::vector<float> PlanProgramme(int plan, int piste)
    {
        const float* r = mPlugin->ProgrammeCourantRecord()->Valeurs + kPlans[plan] + FP::NombrePas * piste;
        return {r, r + FP::NombrePas};
    }
    std::vector<float> PlanMoteur(int plan, int piste)
    {
        std::vector<float> v(FP::NombrePas);
        mPlugin->Algo().GetSeqData(plan, piste, v.data());
        return v;
    }
};
} // namespace

TEST_F(SynchronisationSequenceur, RecordedTracksReachTheProgramAtTheNextStep)
{
    EnregistreTroisNotes();
    ASSERT_EQ(mPlugin->Algo().IsSeqRecorded(0), 1);
    const std::vector<float> etats = PlanMoteur(2, 0);
    ASSERT_EQ(std::count(etats.begin(), etats.end(), 1.0f), 3); // three notes, three steps
    mPlugin->IdleFunction();
    for (int plan = 0; plan < 3; ++plan)
    {
        SCOPED_TRACE(plan);
        EXPECT_EQ(PlanProgramme(plan, 0), PlanMoteur(plan, 0));
    }
    // A track that recorded nothing is left as the program holds it.
    EXPECT_EQ(PlanProgramme(2, 1), std::vector<float>(FP::NombrePas, 0.0f));

    // No step taken since: the next idle copies nothing.
    const int pas = static_cast<int>(std::find(etats.begin(), etats.end(), 1.0f) - etats.begin());
    float* r = mPlugin->ProgrammeCourantRecord()->Valeurs;
    r[FP::PlanSequenceur2 + pas] = 0.0f;
    mPlugin->IdleFunction();
    EXPECT_EQ(r[FP::PlanSequenceur2 + pas], 0.0f);
}
