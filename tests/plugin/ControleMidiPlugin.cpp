// MIDI controllers in the plug-in object: controllers driving their parameters through the audio entry
// at one glide step per 44 samples whatever the block size, learn from a controller message, the hold
// pedal and bank select branches, the editor panel's parameters, and the timer's save of the map.
#include "PluginFixture.h"
#include "state/IndexParametres.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace
{
constexpr int kEmplacementVolume = 18;

class ControleMidiPlugin : public PluginFixture
{
protected:
    void Controleur(int controleur, int valeur) { Evenements({{0, 0xB0, controleur, valeur}}); }
    // Renders `total` samples in blocks of `bloc`.
    void RendBlocs(int total, int bloc)
    {
        for (int fait = 0; fait < total; fait += bloc)
            Rend(std::min(bloc, total - fait));
    }
    std::string ContenuCarte()
    {
        std::ifstream f(mDossier.DossierUtilisateur() / "ControlMIDIplayer", std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};
} // namespace

TEST_F(ControleMidiPlugin, BoundControllerJumpsThenGlidesAtOneStepPer44SamplesWithAnyBlock)
{
    // The reference: the same messages through a bare table, stepped 100 times.
    CTableMidi reference;
    reference.Lie(kEmplacementVolume, 7);
    reference.Message(7, 0);
    reference.Message(7, 127);
    float attendu = 0.0f;
    for (int i = 0; i < 100; ++i)
        reference.Pas([&](int, float v, float) { attendu = v; });
    ASSERT_LT(attendu, 0.95f);

    for (int bloc : {1, 30, 44, 512})
    {
        SCOPED_TRACE(bloc);
        mPlugin = Cree();
        mPlugin->SetControlMidi(kEmplacementVolume, 7, -1);
        Rend(44); // the audio thread is now known
        Controleur(7, 50);
        RendBlocs(44, bloc);
        EXPECT_EQ(mPlugin->getParameter(kVOLUME_GENERAL),
                  50.0f * 0.007874016f); // the first value applies at once
        // Two values in one block: the parameter glides from the first to the second.
        Evenements({{0, 0xB0, 7, 0}, {0, 0xB0, 7, 127}});
        RendBlocs(44 * 100, bloc);
        EXPECT_FLOAT_EQ(mPlugin->getParameter(kVOLUME_GENERAL), attendu);
        // Not told to the host nor marked for the editor: the glide reaches the editor on its own path.
        EXPECT_EQ(mPlugin->ParametreModifie(kVOLUME_GENERAL), 0);
    }
}

TEST_F(ControleMidiPlugin, WorkPutOffWhileAnotherThreadHoldsTheMapIsDoneInOrderAfterwards)
{
    mPlugin->SetControlMidi(kEmplacementVolume, 7, -1);
    Rend(44); // this thread is the audio thread from now on
    std::atomic<int> etape{0};
    std::thread autre(
        [&]
        {
            mPlugin->JetonMidi().Attend();
            etape.store(1);
            while (etape.load() != 2)
                std::this_thread::yield();
            mPlugin->JetonMidi().Libere();
            etape.store(3);
        });
    while (etape.load() != 1)
        std::this_thread::yield();
    const float avant = mPlugin->getParameter(kVOLUME_GENERAL);
    Evenements({{0, 0xB0, 7, 20}, {0, 0xB0, 7, 30}});
    Rend(44 * 3); // neither the messages nor the steps can run: they wait
    EXPECT_EQ(mPlugin->getParameter(kVOLUME_GENERAL), avant);
    etape.store(2);
    autre.join();
    Rend(44);
    // Both messages in their order, then the three owed steps and this one: 20/127 gliding to 30/127.
    CTableMidi reference;
    reference.Lie(kEmplacementVolume, 7);
    reference.Message(7, 20);
    reference.Message(7, 30);
    float attendu = 0.0f;
    for (int i = 0; i < 4; ++i)
        reference.Pas([&](int, float v, float) { attendu = v; });
    EXPECT_FLOAT_EQ(mPlugin->getParameter(kVOLUME_GENERAL), attendu);
}

TEST_F(ControleMidiPlugin, LearnBindsArmedSlotsAndDrivesThemWithTheSameMessage)
{
    Rend(44);
    mPlugin->ApprentissageControlMIDI(4, -1);
    mPlugin->ApprentissageControlMIDI(9, -1);
    // Bank select and the controllers the audio entry consumes never bind.
    Controleur(0, 3);
    Controleur(32, 2);
    Controleur(1, 64);
    EXPECT_EQ(mPlugin->GetControlMidi(4, -1), -1);
    EXPECT_TRUE(mPlugin->TableMidi().ApprentissageArme());

    Controleur(7, 100);
    EXPECT_EQ(mPlugin->GetControlMidi(4, -1), 7);
    EXPECT_EQ(mPlugin->GetControlMidi(9, -1), 7);
    EXPECT_FALSE(mPlugin->TableMidi().ApprentissageArme());
    // The editor idle will show the learn switch off and the new controller.
    EXPECT_EQ(mPlugin->ParametreModifie(437), 1);
    EXPECT_EQ(mPlugin->ParametreModifie(438), 1);
    Rend(44);
    EXPECT_FLOAT_EQ(mPlugin->getParameter(mPlugin->getIndexMidifiable(4)), 100.0f / 127.0f);
    EXPECT_FLOAT_EQ(mPlugin->getParameter(mPlugin->getIndexMidifiable(9)), 100.0f / 127.0f);

    // The map changed: the 100th tick saves it.
    for (int i = 0; i < 100; ++i)
        mPlugin->TimerIdle().TickManuel();
    const std::string carte = ContenuCarte();
    EXPECT_NE(carte.find("\nPARAM4#7#"), std::string::npos);
    EXPECT_NE(carte.find("\nPARAM9#7#"), std::string::npos);
}

TEST_F(ControleMidiPlugin, StoppedLearnBindsNothing)
{
    mPlugin->ApprentissageControlMIDI(4, -1);
    mPlugin->ArretApprentissageControlMIDI();
    Controleur(7, 100);
    EXPECT_EQ(mPlugin->GetControlMidi(4, -1), -1);
    EXPECT_EQ(mPlugin->ParametreModifie(438), 0);
}

TEST_F(ControleMidiPlugin, HoldPedalCalledDirectlySetsTheHold)
{
    mPlugin->ProgrammationControler(64, 100, 0);
    EXPECT_EQ(mPlugin->getParameter(19), 1.0f);
    EXPECT_EQ(mPlugin->Algo().EtatFootSwitch(), 1);
    EXPECT_EQ(mPlugin->ParametreModifie(19), 1);
    mPlugin->ProgrammationControler(64, 63, 0);
    EXPECT_EQ(mPlugin->getParameter(19), 0.0f);
    EXPECT_EQ(mPlugin->Algo().EtatFootSwitch(), 0);
}

TEST_F(ControleMidiPlugin, PanelControllerFieldAndClearButtonsReachTheMap)
{
    mPlugin->setMIDI_Index(5);
    EXPECT_STREQ(mPlugin->ConvertParamToValue(439, 0.0f),
                 mPlugin->ParamName(mPlugin->getIndexMidifiable(5), 0));
    mPlugin->setParameter(437, 12.0f);
    EXPECT_EQ(mPlugin->GetControlMidi(5, -1), 12);
    EXPECT_EQ(mPlugin->getParameter(437), 12.0f);
    mPlugin->SetControlMidi(6, 12, -1);
    mPlugin->LiberationControlMidi(12, -1);
    EXPECT_EQ(mPlugin->GetControlMidi(5, -1), -1);
    EXPECT_EQ(mPlugin->GetControlMidi(6, -1), -1);
    mPlugin->SetControlMidi(6, 13, -1);
    mPlugin->DeAllocationControlMIDI();
    EXPECT_EQ(mPlugin->GetControlMidi(6, -1), -1);
    // The panel's selection never leaves the slots.
    for (int s : {-1, 238, 100000})
    {
        mPlugin->setMIDI_Index(s);
        EXPECT_STREQ(mPlugin->ConvertParamToValue(439, 0.0f), "Select a parameter");
        mPlugin->setParameter(437, 3.0f);
        mPlugin->ApprentissageControlMIDI(s, -1);
        EXPECT_FALSE(mPlugin->TableMidi().ApprentissageArme());
    }
    for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
        EXPECT_EQ(mPlugin->GetControlMidi(s, -1), -1);
    EXPECT_EQ(mPlugin->getIndexMidi(0), -1);
    EXPECT_EQ(mPlugin->getIndexMidi(29), 0);
    EXPECT_EQ(mPlugin->getIndexMidi(145), 237);
    EXPECT_EQ(mPlugin->getIndexMidifiable(238), -1);
}

TEST_F(ControleMidiPlugin, ControllersOutsideTheMidiRangeAreIgnored)
{
    Rend(44);
    mPlugin->SetControlMidi(0, 20, -1);
    for (int c : {-1, 128, 1000})
    {
        mPlugin->ApprentissageControlMIDI(1, -1);
        mPlugin->ProgrammationControler(c, 64, 0);
        EXPECT_TRUE(mPlugin->TableMidi().ApprentissageArme()) << c;
    }
    mPlugin->ArretApprentissageControlMIDI();
    mPlugin->SetControlMidi(0, 128, -1);
    mPlugin->SetControlMidi(0, -2, -1);
    EXPECT_EQ(mPlugin->GetControlMidi(0, -1), 20);
    EXPECT_EQ(mPlugin->TableMidi().NbrLissage(), 0);
}
