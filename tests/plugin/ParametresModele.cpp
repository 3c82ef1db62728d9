// The parameter model inside the plug-in object: call origin, dirty flags, the nesting counter, the
// editor filter, host automation, the audio-thread hand-over to the timer and the editor helpers.
#include "PluginFixture.h"

#include "state/ZoneChunk.h"

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
struct stAutomationRecue
{
    int index;
    float valeur;
};
std::vector<stAutomationRecue> gAutomations;

VstIntPtr RappelAutomation(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr valeur, void* ptr,
                           float opt)
{
    if (opcode == audioMasterAutomate)
    {
        gAutomations.push_back({index, opt});
        return 0;
    }
    return RappelSimule(e, opcode, index, valeur, ptr, opt);
}

class ParametresModele : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        gAutomations.clear();
        mPlugin = std::make_unique<CTeskVd>(&RappelAutomation);
    }
    ParamProgramme_2_0& A() { return mPlugin->Zone()->Programmes[0]; }
    void EffaceDrapeaux()
    {
        for (int i = 0; i < CTeskVd::kNbrParametres; ++i)
            ASSERT_GE(mPlugin->ParametreModifie(i), 0);
    }
};
} // namespace

TEST_F(ParametresModele, IndicesOutsideTheModelAndNonNumbersChangeNothing)
{
    const int programmations = mPlugin->ProgrammationsEnregistrees();
    const int drapeauxAvant = mPlugin->ParametreModifie(34);
    mPlugin->setParameter(-1, 0.7f);
    mPlugin->setParameter(497, 0.7f);
    mPlugin->setParameter(34, std::numeric_limits<float>::quiet_NaN());
    mPlugin->setParameter(34, std::numeric_limits<float>::infinity());
    EXPECT_EQ(mPlugin->ProgrammationsEnregistrees(), programmations);
    EXPECT_EQ(mPlugin->ParametreModifie(34), drapeauxAvant);
    EXPECT_EQ(mPlugin->NiveauSetParameter(), 0);
    EXPECT_EQ(A().Valeurs[8], 0.5f);
}

TEST_F(ParametresModele, UnstoredIndexOnlyMarksItsFlag)
{
    mPlugin->setParameter(495, 1.0f);
    EXPECT_EQ(mPlugin->ParametreModifie(495), 1);
    EXPECT_EQ(mPlugin->ParametreModifieGlobal(), 1);
    EXPECT_EQ(mPlugin->DernierIndexProgramme(), 495);
    EXPECT_EQ(mPlugin->getParameter(495), 0.0f);
    EXPECT_EQ(mPlugin->NiveauSetParameter(), 0);
}

TEST_F(ParametresModele, EditorChangesAreFilteredAndOnlyHostParametersReported)
{
    const float avant = A().Valeurs[3];
    mPlugin->setParameterAutomated(30, 0.2f); // WAVE_OSCILLATEUR1: not stored from the editor
    EXPECT_EQ(A().Valeurs[3], avant);
    EXPECT_EQ(mPlugin->ParametreModifie(30), 0); // the editor is updated at once instead
    EXPECT_EQ(mPlugin->DernierIndexProgramme(), 30);
    mPlugin->setParameterAutomated(5, 0.4f);
    EXPECT_EQ(A().Valeurs[11841], 0.4f);
    EXPECT_EQ(mPlugin->ParametreModifie(5), 1);
    mPlugin->setParameterAutomated(300, 1.0f);
    mPlugin->setParameterAutomated(178, 0.0f); // stored from the editor, but not a host parameter
    EXPECT_EQ(A().Valeurs[316], 0.0f);
    ASSERT_EQ(gAutomations.size(), 1u);
    EXPECT_EQ(gAutomations[0].index, 5);
    EXPECT_FLOAT_EQ(gAutomations[0].valeur, 0.4f);
    EXPECT_EQ(mPlugin->OrigineAppel(), 1);
    // From the host the same index is stored.
    mPlugin->setParameter(30, 0.2f);
    EXPECT_EQ(A().Valeurs[3], 0.2f);
}

TEST_F(ParametresModele, FilterButtonsReadFromTheEditorOnly)
{
    mPlugin->setParameter(25, 1.0f);
    EXPECT_EQ(A().Valeurs[81], 0.0f);
    EXPECT_EQ(mPlugin->getParameter(25), 0.0f);
    mPlugin->SetProgramEnCours(0);
    EXPECT_EQ(mPlugin->getParameter(25), 1.0f);
    EXPECT_EQ(mPlugin->getParameter(26), 0.0f);
    mPlugin->SetProgramEnCours(1);
}

TEST_F(ParametresModele, SelectorAtOneHalfWorksOnB)
{
    mPlugin->Zone()->SelecteurAB = 0.5f;
    mPlugin->setParameter(34, 0.77f);
    EXPECT_EQ(mPlugin->Zone()->Programmes[1].Valeurs[8], 0.77f);
    EXPECT_EQ(mPlugin->getParameter(410), 1.0f);
    EXPECT_EQ(mPlugin->getParameter(411), 0.0f);
}

TEST_F(ParametresModele, AudioThreadHandsLibraryStateToTheTimer)
{
    std::thread audio(
        [this]
        {
            Rend(64); // this thread is now the audio thread
            mPlugin->setParameter(318, 1.0f);
            mPlugin->setParameter(34, 0.3f);
        });
    audio.join();
    EXPECT_EQ(mPlugin->Zone()->SelecteurAB, 0.0f); // waits for the timer
    EXPECT_EQ(A().Valeurs[8], 0.3f);               // applied at once
    mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(mPlugin->Zone()->SelecteurAB, 1.0f);
    EXPECT_EQ(mPlugin->ParametresDifferesPerdus(), 0);
}

TEST_F(ParametresModele, OptionCopiesFollowTheirOptions)
{
    mPlugin->setParameter(329, 1.0f);
    EXPECT_STREQ(mPlugin->ParamToUnit(68), "Bpm");
    mPlugin->setParameter(329, 0.2f);
    EXPECT_STREQ(mPlugin->ParamToUnit(68), "Hz");
    // With GUI_FOLLOW_PRESET off a reset keeps the display choices.
    mPlugin->setParameter(301, 2.0f);
    mPlugin->setParameter(323, 0.0f);
    mPlugin->PresetDefault();
    EXPECT_EQ(A().Valeurs[326], 2.0f);
    mPlugin->setParameter(323, 1.0f);
    mPlugin->PresetDefault();
    EXPECT_EQ(A().Valeurs[326], 0.0f);
}

TEST_F(ParametresModele, TrajectoriesAreBoundedToOneHundredTwentyEightPoints)
{
    std::vector<float> points(600, 0.25f);
    points[0] = 5000.0f;
    points[1] = std::numeric_limits<float>::quiet_NaN();
    mPlugin->SetMatriceFloat(75, points.data(), 600);
    EXPECT_EQ(A().Valeurs[7571], 128.0f);
    EXPECT_EQ(A().Valeurs[3474], 1000.0f);
    EXPECT_EQ(A().Valeurs[3475], 0.0f);
    EXPECT_EQ(A().Valeurs[3474 + 127], 0.25f);
    EXPECT_EQ(A().Valeurs[3474 + 128], 0.0f); // the next voice's trajectory is untouched
    mPlugin->SetMatriceFloat(138, points.data(), -5);
    EXPECT_EQ(A().Valeurs[11740 + 15], 0.0f);
    mPlugin->SetMatriceFloat(139, points.data(), 10);
    mPlugin->SetMatriceFloat(91, nullptr, 10);
}

TEST_F(ParametresModele, DriftingPositionsReadFromTheEngineUnlessHeld)
{
    mPlugin->setParameter(75, 0.2f);
    mPlugin->setParameter(91, 0.1f);
    EXPECT_EQ(mPlugin->getParameter(75), 0.2f);
    mPlugin->setParameter(283, 1.0f); // TYPE_SPACE_DYNAMIQUE: the voices drift
    EXPECT_EQ(mPlugin->getParameter(75), mPlugin->Algo().GetMemoSourceX(0));
    EXPECT_EQ(mPlugin->getParameter(91), mPlugin->Algo().GetMemoSourceY(0));
    // A fine-adjust press on voice 1's pad holds it; any position stored during a press shows the
    // stored positions until the editor's refresh clears the mark.
    mPlugin->IndiqueBoutons(8, 92);
    mPlugin->setParameter(92, 0.4f);
    EXPECT_EQ(mPlugin->getParameter(92), 0.4f);
    EXPECT_EQ(mPlugin->getParameter(91), 0.1f);
    mPlugin->IndiqueBoutons(0, 92);
    EXPECT_EQ(mPlugin->getParameter(92), 0.4f);
    mPlugin->setParameter(283, 0.0f);
    EXPECT_EQ(mPlugin->getParameter(92), 0.4f);
}

TEST_F(ParametresModele, MouseReportKeepsTheGestureModifiers)
{
    mPlugin->IndiqueBoutons(8, 2); // right button on macro knob 3
    EXPECT_EQ(mPlugin->RetourneIndexEnCours(), 2);
    mPlugin->IndiqueBoutons(2, 2);
    EXPECT_EQ(mPlugin->ContexteConversion().ModificateurFin, true);
    mPlugin->IndiqueBoutons(0, 2);
    EXPECT_EQ(mPlugin->ContexteConversion().ModificateurFin, false);
    mPlugin->IndiqueBoutons(2, 304);
    EXPECT_EQ(mPlugin->RetourneIndexEnCours(), -1);
    mPlugin->IndiqueBoutons(2 | 32 | 128, 34); // MIDI learn on a control without a slot
    EXPECT_EQ(mPlugin->RetourneIndexEnCours(), -1);
}

TEST_F(ParametresModele, SmallEditorQueries)
{
    mPlugin->setParameter(321, 0.5f);
    EXPECT_FLOAT_EQ(mPlugin->RetourneIncrementMolette(), 0.1f);
    mPlugin->setParameter(321, 1.0f);
    EXPECT_FLOAT_EQ(mPlugin->RetourneIncrementMolette(), 0.05f);
    mPlugin->setParameter(321, 0.0f);
    EXPECT_FLOAT_EQ(mPlugin->RetourneIncrementMolette(), 0.01f);
    mPlugin->setParameter(330, 0.5f);
    EXPECT_EQ(mPlugin->RetourneRaffraichissementVumetre(), 2);
    // The options menu's third choices store 2: each keeps its own meaning and reads back as set.
    mPlugin->setParameter(321, 2.0f);
    EXPECT_FLOAT_EQ(mPlugin->RetourneIncrementMolette(), 0.1f);
    EXPECT_EQ(mPlugin->getParameter(321), 2.0f);
    mPlugin->setParameter(330, 2.0f);
    EXPECT_EQ(mPlugin->RetourneRaffraichissementVumetre(), 2);
    EXPECT_EQ(mPlugin->getParameter(330), 2.0f);
    mPlugin->setParameter(330, 1.0f);
    EXPECT_EQ(mPlugin->RetourneRaffraichissementVumetre(), 5);
    EXPECT_EQ(mPlugin->TestParametreMidifiable(28), 1);
    EXPECT_EQ(mPlugin->TestParametreMidifiable(29), 0);
    EXPECT_EQ(mPlugin->GetTypeComposantGraphique(343), 0);
    A().InfoPresetCourant.Usine = 1;
    EXPECT_EQ(mPlugin->GetTypeComposantGraphique(343), 1);
    EXPECT_EQ(mPlugin->GetNbrVoiesEntreeSortie(1), 2);
    EXPECT_EQ(mPlugin->GetValeurDefaut(83), 0.0f);
    EXPECT_EQ(mPlugin->GetValeurDefaut(82), 0.5f);
    mPlugin->SetValeurDefaut(600, 0.3f);
    mPlugin->SetValeurDefaut(34, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mPlugin->GetValeurDefaut(34), 0.5f);
    EXPECT_EQ(mPlugin->DuplicatePreset(3, 0), -1);
    EXPECT_EQ(mPlugin->RetourneUsineCourant(7), 0);
}

TEST_F(ParametresModele, MidiPanelControllerIsCheckedBothWays)
{
    EXPECT_EQ(mPlugin->getParameter(437), -1.0f);
    mPlugin->setParameter(437, 64.0f); // no slot selected: nothing to assign
    EXPECT_EQ(mPlugin->getParameter(437), -1.0f);
    mPlugin->setMIDI_Index(5);
    mPlugin->setParameter(437, 64.0f);
    EXPECT_EQ(mPlugin->GetControlMidi(5, -1), 64);
    EXPECT_STREQ(mPlugin->ConvertParamToValue(437, 0.0f), "64");
    mPlugin->setParameter(437, 1e9f);
    EXPECT_EQ(mPlugin->GetControlMidi(5, -1), 127);
    mPlugin->setParameter(437, -7.0f);
    EXPECT_EQ(mPlugin->GetControlMidi(5, -1), -1);
    EXPECT_STREQ(mPlugin->ConvertParamToValue(437, 0.0f), "None");
    mPlugin->setMIDI_Index(238);
    EXPECT_STREQ(mPlugin->ConvertParamToValue(439, 0.0f), "Select a parameter");
    mPlugin->SetControlMidi(1000, 3, -1);
    EXPECT_EQ(mPlugin->GetControlMidi(1000, -1), -1);
    EXPECT_EQ(mPlugin->GetControlMidi(-1, -1), -1);
}
