// What the host hears of a preset load: a load picked in the editor's preset menu tells the host, through
// its callback, the new value of each host parameter the load changed, once, from the editor's thread and
// with no edit gesture around it; a chunk the host sets itself is answered with no automation at all.
#include "HoteEcoute.h"
#include "gui/Choix.h"
#include "state/IndexParametres.h"

#include <map>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{
constexpr int kNbrHote = CTeskVd::kNbrParametresHote;

class AutomatesChargement : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        RemplacePlugin<CTeskVdEcoute>();
        // two user presets of one bank and author that differ in three host parameters
        Enregistre("Un", {});
        Enregistre("Deux", {{kKNOB_PLAYER2, 0.9f}, {kVOLUME_GENERAL, 0.2f}, {kDELAY_ON, 1.0f}});
        ASSERT_TRUE(Ouvre());
        Idle();
        gAppelsHote.clear();
    }
    void Enregistre(std::string nom, const std::map<int, float>& valeurs)
    {
        for (const auto& [index, v] : valeurs)
            plugin->setParameter(index, v);
        std::string banque = "Alpha", auteur = "Ann";
        plugin->ChangeNomBanque(kTypePreset, banque.data());
        plugin->ChangeNomAuteur(kTypePreset, auteur.data());
        plugin->ChangeNomPreset(kTypePreset, nom.data());
        plugin->NouveauPreset(kTypePreset, 0);
    }
    std::vector<float> ValeursHote()
    {
        std::vector<float> v;
        for (int i = 0; i < kNbrHote; ++i)
            v.push_back(plugin->getParameter(i));
        return v;
    }
    // Preset `p` of the current sub-group, picked in menu 339 through the scripted presenter.
    void ChoisitPreset(int p)
    {
        Harnais::ChoixMenu(frame, p);
        editeur->MenuPreset(kMENU_PRESET)->popup();
        Idle();
    }
};
} // namespace

TEST_F(AutomatesChargement, ALoadFromTheMenuAutomatesEachChangedHostParameterOnce)
{
    // from either preset to the other, each changed value reaches the host, the others do not
    ChoisitPreset(1);
    for (int cible : {0, 1})
    {
        SCOPED_TRACE(cible);
        const std::vector<float> avant = ValeursHote();
        gAppelsHote.clear();
        ChoisitPreset(cible);
        ASSERT_EQ(plugin->RetournePresetCourant(kTypePreset), cible);
        const std::vector<float> apres = ValeursHote();
        std::map<int, float> attendus, recus;
        for (int i = 0; i < kNbrHote; ++i)
            if (apres[i] != avant[i]) attendus[i] = apres[i];
        for (const stAppelHote& a : gAppelsHote)
        {
            EXPECT_EQ(a.opcode, audioMasterAutomate) << a.index; // no begin or end of edit
            EXPECT_EQ(a.fil, std::this_thread::get_id());
            EXPECT_EQ(recus.count(a.index), 0u) << a.index;
            recus[a.index] = a.valeur;
        }
        EXPECT_EQ(attendus.size(), 3u);
        EXPECT_EQ(recus, attendus);
    }
}

TEST_F(AutomatesChargement, AChunkTheHostSetsIsAnsweredWithoutAutomation)
{
    void* donnees = nullptr;
    ChoisitPreset(1);
    const VstInt32 taille = plugin->getChunk(&donnees, false);
    ASSERT_GT(taille, 0);
    const std::vector<char> deux(static_cast<char*>(donnees), static_cast<char*>(donnees) + taille);
    ChoisitPreset(0);
    const std::vector<float> avant = ValeursHote();
    gAppelsHote.clear();
    std::vector<char> copie = deux;
    plugin->setChunk(copie.data(), taille, false);
    Idle(3);
    EXPECT_NE(ValeursHote(), avant); // the chunk did change host parameters
    EXPECT_TRUE(gAppelsHote.empty());
}
