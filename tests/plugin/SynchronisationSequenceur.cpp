// The editor's idle while the sequencer records: at each step taken, the recorded tracks go from the engine
// into the current program, so that a preset or pattern saved meanwhile holds the recording (no chunk
// save or sequencer action is needed first), and a preset saved so plays the recording in another
// instance; nothing is copied while a dialog is open. The idle is driven in-process with the timer by hand.
#include "PluginFixture.h"

#include "editor/TeskVdEdit.h"
#include "state/IndexParametres.h"
#include "state/ParamProgramme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
namespace FP = FlottantProgramme;

constexpr int kPlans[3] = {FP::PlanSequenceur0, FP::PlanSequenceur1, FP::PlanSequenceur2};
constexpr int kEchantillonsNote = 441;
constexpr int kBlocsLecture = 200;
constexpr int kEchantillonsBloc = 512;

// An editor that reports a dialog open while the test says so.
class EditeurDialogue : public TeskVdEdit
{
public:
    using TeskVdEdit::TeskVdEdit;
    int IsFenetreOuverte() override { return dialogue; }
    int dialogue = 0;
};

class CTeskVdDialogue : public CTeskVd
{
public:
    CTeskVdDialogue() : CTeskVd(&RappelSimule)
    {
        TeskVdEdit* ancien = mEditeurInactif;
        editeur = new EditeurDialogue(this, 2);
        mEditeurInactif = editeur;
        delete ancien;
    }
    EditeurDialogue* editeur;
};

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

TEST_F(SynchronisationSequenceur, NothingIsCopiedWhileADialogIsOpen)
{
    auto* plugin = new CTeskVdDialogue();
    mPlugin.reset(plugin);
    plugin->editeur->dialogue = 1;
    EnregistreTroisNotes();
    ASSERT_EQ(mPlugin->Algo().IsSeqRecorded(0), 1);
    mPlugin->IdleFunction();
    EXPECT_EQ(PlanProgramme(2, 0), std::vector<float>(FP::NombrePas, 0.0f));
    // The step stays pending: the first idle with the dialog closed copies the recording.
    plugin->editeur->dialogue = 0;
    mPlugin->IdleFunction();
    EXPECT_EQ(PlanProgramme(2, 0), PlanMoteur(2, 0));
}

// Recorded live, saved as a preset with the recorder off, loaded into a fresh instance: the recorded
// track is there and plays.
TEST_F(SynchronisationSequenceur, APresetSavedAfterRecordingPlaysTheRecordingInAFreshInstance)
{
    EnregistreTroisNotes();
    mPlugin->IdleFunction();
    mPlugin->setParameter(kSEQUENCER_REC, 0.0f);
    mPlugin->setParameter(kSEQUENCER_STEP, 0.0f);
    char nom[] = "Recorded";
    mPlugin->ChangeNomPreset(1, nom);
    mPlugin->NouveauPreset(1, 0);
    const int numero = mPlugin->ProgrammeCourantRecord()->InfoPresetCourant.Numero;
    const std::vector<float> enregistres[3] = {PlanMoteur(0, 0), PlanMoteur(1, 0), PlanMoteur(2, 0)};

    mPlugin = Cree(); // its own start-up, without the test level: what it renders is the synthesis
    Rend(8192);
    mPlugin->TimerIdle().TickManuel();
    Rend(8192);
    ASSERT_EQ(mPlugin->LecturePreset(numero), 0);
    Rend(8192); // the fade out, the reprogramming tick, the fade in
    mPlugin->TimerIdle().TickManuel();
    Rend(8192);
    EXPECT_EQ(mPlugin->Algo().IsSeqRecorded(0), 1);
    for (int plan = 0; plan < 3; ++plan)
    {
        SCOPED_TRACE(plan);
        EXPECT_EQ(PlanMoteur(plan, 0), enregistres[plan]);
    }
    // Played with no key held: only the sequencer can make it sound.
    // Measured: silence stopped, an RMS of 0.038 over the 2.3 s played.
    auto rms = [this]
    {
        double e = 0.0;
        for (int bloc = 0; bloc < kBlocsLecture; ++bloc)
        {
            Rend(kEchantillonsBloc);
            for (float v : mGauche)
                e += static_cast<double>(v) * v;
        }
        return std::sqrt(e / (kBlocsLecture * kEchantillonsBloc));
    };
    EXPECT_LT(rms(), 1e-6);
    mPlugin->setParameter(kSEQUENCER_PLAY, 1.0f);
    mPlugin->TimerIdle().TickManuel();
    EXPECT_GT(rms(), 0.01);
}
