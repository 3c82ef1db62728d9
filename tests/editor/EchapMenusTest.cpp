// Escape in every menu of the player panel and of the MIDI settings panel, popped through VSTGUI's drawn
// menu and walked with the keys into each of its sub-menus: the menu closes and nothing happens (no
// parameter set, no automation sent to the host, no preset or bank loaded, no dialog opened).
#include "FixtureEditeur.h"
#include "gui/Choix.h"

#include <string>
#include <vector>
#include <vstgui/lib/cviewcontainer.h>
#include <vstgui/lib/events.h>

using namespace VSTGUI;

namespace
{
constexpr uint64_t kFinAnimation = 1000; // ms: the drawn menu's opening and closing animations

// The recording plug-in, also counting the preset and bank loads the editor asks for.
class CTeskVdCompteur : public CTeskVdEnregistreur
{
public:
    void ChangePreset(int n) override
    {
        ++chargementsPreset;
        CTeskVdEnregistreur::ChangePreset(n);
    }
    void ChangementUsine(int type, int code) override
    {
        ++changementsUsine;
        CTeskVdEnregistreur::ChangementUsine(type, code);
    }
    int chargementsPreset = 0;
    int changementsUsine = 0;
};

// Whether the drawn menu lets the keys select entry `e`.
bool Selectionnable(const CMenuItem* e)
{
    return e->isEnabled() && !e->isSeparator() && !e->isTitle();
}

// The row paths from `menu` to each of its menus (itself first), depth first.
void Chemins(COptionMenu* menu, std::vector<int32_t>& chemin, std::vector<std::vector<int32_t>>& chemins)
{
    chemins.push_back(chemin);
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
    {
        CMenuItem* e = menu->getEntry(i);
        COptionMenu* sous = e->getSubmenu();
        if (!sous || !Selectionnable(e) || sous->getNbEntries() == 0) continue;
        chemin.push_back(i);
        Chemins(sous, chemin, chemins);
        chemin.pop_back();
    }
}

class EchapMenus : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        compteur = RemplacePlugin<CTeskVdCompteur>();
        // two user banks, the second with two authors: the preset menus have sub-menus
        const char* const presets[][3] = {
            {"Alpha", "Ann", "Pad"}, {"Bravo", "Ann", "Bass"}, {"Bravo", "Bob", "Lead"}};
        for (const auto& p : presets)
        {
            std::string banque = p[0], auteur = p[1], nom = p[2];
            plugin->ChangeNomBanque(kTypePreset, banque.data());
            plugin->ChangeNomAuteur(kTypePreset, auteur.data());
            plugin->ChangeNomPreset(kTypePreset, nom.data());
            plugin->NouveauPreset(kTypePreset, 0);
        }
        ASSERT_TRUE(Ouvre());
        Idle();
        ASSERT_EQ(editeur->ReconstructionMenus(), 0);
        editeur->OuvreDialogue(TeskVdEdit::kPanneauMidi);
        Idle();
    }
    static CChoix* Trouve(CViewContainer* conteneur, int tag)
    {
        for (uint32_t i = 0; conteneur && i < conteneur->getNbViews(); ++i)
        {
            CView* v = conteneur->getView(i);
            if (auto* m = dynamic_cast<CChoix*>(v); m && m->getTag() == tag && m->isAttached()) return m;
            if (auto* c = v->asViewContainer())
                if (CChoix* m = Trouve(c, tag)) return m;
        }
        return nullptr;
    }
    // Pops `racine`, opens the sub-menus of `chemin` with Down and Right, then presses Escape; true when
    // every level opened and the menu closed.
    bool Echappe(CChoix* racine, const std::vector<int32_t>& chemin)
    {
        Harnais::ChoixMenu(frame, Harnais::kMenuDessine);
        racine->popup();
        auto* modal = frame->getModalView() ? frame->getModalView()->asViewContainer() : nullptr;
        if (!modal) return false;
        COptionMenu* menu = racine;
        for (std::size_t niveau = 0; niveau < chemin.size(); ++niveau)
        {
            for (int32_t i = 0; i <= chemin[niveau]; ++i)
                if (Selectionnable(menu->getEntry(i))) Harnais::Touche(frame, VirtualKey::Down);
            Harnais::Touche(frame, VirtualKey::Right);
            if (modal->getNbViews() != niveau + 2) return false;
            menu = menu->getEntry(chemin[niveau])->getSubmenu();
        }
        Harnais::Touche(frame, VirtualKey::Escape);
        Harnais::Avance(kFinAnimation);
        Idle();
        return frame->getModalView() == nullptr;
    }

    CTeskVdCompteur* compteur = nullptr;
};
} // namespace

TEST_F(EchapMenus, EscapeInAnyMenuOrSubMenuChangesNothing)
{
    std::vector<int> tags = {337, 332, 338, 331, 339, 304, 400, 440};
    for (int t = 258; t <= 265; ++t)
        tags.push_back(t);
    int sousMenus = 0;
    for (int tag : tags)
    {
        CChoix* racine = Trouve(frame, tag);
        ASSERT_NE(racine, nullptr) << tag;
        std::vector<int32_t> chemin;
        std::vector<std::vector<int32_t>> chemins;
        Chemins(racine, chemin, chemins);
        const float valeur = racine->getValue();
        for (const std::vector<int32_t>& c : chemins)
        {
            testing::Message trace;
            trace << "menu " << tag << ", depth " << c.size();
            if (!c.empty()) trace << ", row " << c.back();
            SCOPED_TRACE(trace);
            plugin->regles.clear();
            plugin->automatises.clear();
            ASSERT_TRUE(Echappe(racine, c));
            EXPECT_TRUE(plugin->regles.empty());
            EXPECT_TRUE(plugin->automatises.empty());
            EXPECT_TRUE(plugin->chargements.empty());
            EXPECT_EQ(compteur->chargementsPreset, 0);
            EXPECT_EQ(compteur->changementsUsine, 0);
            EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteBank), 0);
            EXPECT_EQ(racine->getValue(), valeur);
            sousMenus += c.empty() ? 0 : 1;
        }
    }
    // the sub-menus 401, 402 and 476 to 481, the preset menus' banks and authors, the macro targets' groups
    EXPECT_GE(sousMenus, 8 + 3);
}
