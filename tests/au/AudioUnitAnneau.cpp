// The binding's timed event ring, driven directly over the fake plug-in: due events leave oldest first at
// the next processing call, the others count down by the frames processed and keep their order, and an
// event for a full ring is dropped and counted.
#include "FauxFixture.h"
#include "au/VstInterface.h"

namespace
{
using AudioUnitAnneau = FauxFixture;

VstIntPtr RappelMuet(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 7 : 0;
}
} // namespace

TEST_F(AudioUnitAnneau, DueEventsLeaveInOrderAndTheRestCountsDown)
{
    VstInterface interface;
    ASSERT_EQ(interface.loadInstrument(&RappelMuet, nullptr), VstInterface::kChargementReussi);
    interface.processMidi(0x90, 1, 60, 100, 10);
    interface.processMidi(0x90, 1, 61, 100, 700);
    interface.processMidi(0x80, 1, 60, 0, 20);
    interface.processMidi(0x90, 1, 62, 100, 1500);
    float g[512], d[512];
    float* sorties[2] = {g, d};
    const int avant = mC->nombreAppels;
    interface.processReplacing(nullptr, nullptr, sorties, 512);
    auto envois = Appels(effProcessEvents, avant);
    ASSERT_EQ(envois.size(), 2u);
    EXPECT_EQ(envois[0].evenement.midiData[1], 60);
    EXPECT_EQ(envois[0].evenement.deltaFrames, 10);
    EXPECT_EQ(envois[0].evenement.type, kVstMidiType);
    EXPECT_EQ(envois[0].evenement.byteSize, 24);
    EXPECT_EQ(static_cast<unsigned char>(envois[1].evenement.midiData[0]), 0x81);
    EXPECT_EQ(envois[1].evenement.deltaFrames, 20);
    EXPECT_EQ(interface.EvenementsEnAttente(), 2);
    // 700 - 512 = 188 falls in the next call; 1500 - 1024 = 476 in the one after.
    const int suite = mC->nombreAppels;
    interface.processReplacing(nullptr, nullptr, sorties, 512);
    envois = Appels(effProcessEvents, suite);
    ASSERT_EQ(envois.size(), 1u);
    EXPECT_EQ(envois[0].evenement.midiData[1], 61);
    EXPECT_EQ(envois[0].evenement.deltaFrames, 188);
    const int fin = mC->nombreAppels;
    interface.processReplacing(nullptr, nullptr, sorties, 512);
    envois = Appels(effProcessEvents, fin);
    ASSERT_EQ(envois.size(), 1u);
    EXPECT_EQ(envois[0].evenement.midiData[1], 62);
    EXPECT_EQ(envois[0].evenement.deltaFrames, 476);
    EXPECT_EQ(interface.EvenementsEnAttente(), 0);

    // 256 entries fit; the next is dropped and counted.
    for (int k = 0; k < VstInterface::kCapaciteEvenements + 3; ++k)
        interface.processMidi(0xB0, 0, 7, static_cast<unsigned char>(k & 0x7F), 100000);
    EXPECT_EQ(interface.EvenementsEnAttente(), VstInterface::kCapaciteEvenements);
    EXPECT_EQ(interface.EvenementsPerdus(), 3);
    interface.popAllEvents();
    EXPECT_EQ(interface.EvenementsEnAttente(), 0);
    // Side-chain processing is processing with four inputs.
    const int traitements = mC->nombreTraitements;
    interface.processReplacingSideChain(nullptr, nullptr, nullptr, nullptr, sorties, 64);
    EXPECT_EQ(mC->nombreTraitements, traitements + 1);
    EXPECT_FALSE(interface.IsParameterSwitch(0));
    EXPECT_EQ(VstInterface::releaseBundle(), 0);
    // The fake gives no editor rectangle: no size, nothing written.
    int largeur = -1, hauteur = -1;
    EXPECT_EQ(interface.getSize(largeur, hauteur), 2);
    EXPECT_EQ(largeur, -1);
}

TEST_F(AudioUnitAnneau, ANotLoadedInterfaceAnswersWithoutCalling)
{
    VstInterface interface;
    EXPECT_EQ(interface.dispatch(0, effGetParamName, 0, 0, nullptr, 0.0f), -1);
    EXPECT_EQ(interface.getNumParameters(), 0);
    EXPECT_EQ(interface.getParameter(0), 0.0f);
    int largeur = -1, hauteur = -1;
    EXPECT_EQ(interface.getSize(largeur, hauteur), 2);
    EXPECT_EQ(largeur, -1);
    interface.processMidi(0x90, 0, 60, 100, 0);
    float g[16], d[16];
    float* sorties[2] = {g, d};
    interface.processReplacing(nullptr, nullptr, sorties, 16);
    EXPECT_EQ(interface.EvenementsEnAttente(), 0);
    EXPECT_EQ(mC->nombreTraitements, 0);
    EXPECT_EQ(mC->nombreAppels, 0);
}
