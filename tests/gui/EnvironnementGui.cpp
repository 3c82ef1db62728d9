#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
class CEnvironnementGui : public ::testing::Environment
{
public:
    void SetUp() override
    {
        unsetenv("DISPLAY"); // nothing here may reach an X server
        Harnais::Installe();
        CPlateformeGui::RemplaceCheminRessources(MORVEX_RESSOURCES);
    }
};

[[maybe_unused]] ::testing::Environment* const gEnvironnement =
    ::testing::AddGlobalTestEnvironment(new CEnvironnementGui);
} // namespace
