// What every GUI test process shares: the harness's headless factory and the bundle's generated artwork
// as resources, in place before VSTGUI is first counted in; and a fixture that holds VSTGUI and one
// bitmap-cache registration for the length of a test.
#pragma once

#include "gui/GestionBitMap.h"
#include "gui/PlateformeGui.h"

#include <gtest/gtest.h>

class GuiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPlateformeGui::Acquiert();
        CGestionBitMap::EnregistrementInstance();
    }
    void TearDown() override
    {
        CGestionBitMap::LiberationInstance();
        CPlateformeGui::Relache();
    }
};
