// The play-mode menu changed in the editor: the current memory's preset becomes a modified one (its
// name shown with "*", pushed to the editor at the next idle) and the editor is redrawn once at that
// idle; the other memory keeps its mark, and a host's change of the same parameter marks nothing.
#include "FixtureEditeur.h"
#include "state/IndexParametres.h"

#include <string>

namespace
{
constexpr float kMemoireA = 0.0f;
constexpr float kMemoireB = 1.0f;

class EditeurRedessine : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    void setDurty() override
    {
        ++redessins;
        EditeurTest::setDurty();
    }
    int redessins = 0;
};

class ModeJeux : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        redessine = new EditeurRedessine(plugin.get(), 2);
        editeur = redessine;
        plugin->RemplaceEditeur(editeur);
        ASSERT_TRUE(Ouvre());
        Idle();
    }
    int Marque(int memoire) { return plugin->Zone()->Programmes[memoire].PresetEdite; }
    std::string NomCourant() { return plugin->ParamToValue(kTEXTE_PRESET_COURANT); }
    EditeurRedessine* redessine = nullptr;
};
} // namespace

TEST_F(ModeJeux, EditorsChangeMarksTheCurrentMemorysPresetAndRedrawsOnce)
{
    struct
    {
        float memoire;
        float mode;
    } const cas[] = {
        {kMemoireA, 1.0f}, {kMemoireA, 4.0f}, {kMemoireA, 0.0f},
        {kMemoireB, 2.0f}, {kMemoireB, 3.0f}, {kMemoireB, 7.0f},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(testing::Message() << "memory " << c.memoire << ", mode " << c.mode);
        const int courante = c.memoire == kMemoireA ? 0 : 1;
        plugin->setParameter(kSELECTEUR_AB, c.memoire);
        for (int m : {0, 1})
            plugin->Zone()->Programmes[m].PresetEdite = 0;
        Idle();
        const std::string nom = NomCourant();
        ASSERT_FALSE(nom.ends_with("*")) << nom;
        redessine->redessins = 0;
        redessine->Vide();
        plugin->automatises.clear();

        Envoie(kMODE_JEUX, c.mode);
        ASSERT_EQ(plugin->automatises.size(), 1u);
        EXPECT_EQ(plugin->automatises[0].first, kMODE_JEUX);
        EXPECT_EQ(Marque(courante), 1);
        EXPECT_EQ(Marque(1 - courante), 0);
        EXPECT_EQ(NomCourant(), nom + "*");
        EXPECT_EQ(redessine->redessins, 0); // the redraw waits for the idle
        plugin->IdleFunction();
        EXPECT_EQ(redessine->redessins, 1);
        EXPECT_EQ(redessine->Valeurs(kTEXTE_PRESET_COURANT).size(), 1u);
        plugin->IdleFunction();
        EXPECT_EQ(redessine->redessins, 1);
        EXPECT_EQ(redessine->Valeurs(kTEXTE_PRESET_COURANT).size(), 1u);
    }
}

TEST_F(ModeJeux, HostsChangeMarksNothing)
{
    for (int m : {0, 1})
        plugin->Zone()->Programmes[m].PresetEdite = 0;
    Idle();
    redessine->redessins = 0;
    for (float mode : {1.0f, 4.0f, 0.0f})
        plugin->setParameter(kMODE_JEUX, mode);
    plugin->IdleFunction();
    EXPECT_EQ(Marque(0), 0);
    EXPECT_EQ(Marque(1), 0);
    EXPECT_FALSE(NomCourant().ends_with("*"));
    EXPECT_EQ(redessine->redessins, 0);
}
