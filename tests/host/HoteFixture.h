// Loads the built plug-in as a host does and gives each test a fresh effect and its own user folder.
#pragma once

#include "commun/DossierTemporaire.h"
#include "hote/HoteVst.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// Lets the plug-in's own idle timer (0.2 s period) tick about ten times, so that a reprogramming it owes
// (after the start-up fade, a program change or a chunk load) is done even on a loaded machine.
inline void AttendTimerPlugin()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
}

class HoteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDossier.RedirigeXdg();
        ASSERT_TRUE(mHote.Charge(MORVEX_PLUGIN_PATH)) << mHote.Erreur();
        mEffet = mHote.Cree();
        ASSERT_NE(mEffet, nullptr);
    }
    void TearDown() override
    {
        if (mEffet) mHote.Ferme(mEffet);
    }
    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f)
    {
        return mHote.Dispatch(mEffet, opcode, index, value, ptr, opt);
    }

    CDossierTemporaire mDossier;
    CHoteVst mHote;
    AEffect* mEffet = nullptr;
};
