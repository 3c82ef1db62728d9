// Which preset menus each preset service of the plug-in refreshes: the kind's own menu (programs or
// patterns), the browser table after a factory-filter change, nothing after a favourite mark alone or an
// export, and nothing at all for a kind the plug-in has no library of.
#include "FixtureEditeur.h"

#include <functional>
#include <string>

namespace
{
constexpr int kSansLibrairie = 5;
constexpr int kCodeUsineAffiche = 12;
constexpr int kCodeTri = 0;

// The editor records the refresh calls the plug-in makes, in order, as "menu 1", "pattern 1", "table 24".
class EditeurRafraichi : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    void MiseAjourMenuPreset(int complet) override
    {
        rafraichis.push_back("menu " + std::to_string(complet));
        EditeurTest::MiseAjourMenuPreset(complet);
    }
    void MiseAjourMenuPresetSequencer(int complet) override
    {
        rafraichis.push_back("pattern " + std::to_string(complet));
    }
    void MiseAjourTableViewPreset(int type) override
    {
        rafraichis.push_back("table " + std::to_string(type));
    }

    std::vector<std::string> rafraichis;
};

class RafraichissementPreset : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        enregistreur = new EditeurRafraichi(plugin.get(), 2);
        plugin->RemplaceEditeur(enregistreur);
    }
    EditeurRafraichi* enregistreur = nullptr;
};

TEST_F(RafraichissementPreset, EachServiceRefreshesItsKindsMenus)
{
    char texte[] = "Keys", vide[] = "", absent[] = "/nonexistent/bank.emvx";
    char chemin[] = "/nonexistent/export.emvx";
    struct stCas
    {
        const char* service;
        std::function<void(CTeskVd&)> appel;
        std::vector<std::string> attendus;
    };
    const std::vector<stCas> cas = {
        {"ChangeAllNomGroupe", [&](CTeskVd& p) { p.ChangeAllNomGroupe(kCodeTri, texte); }, {"menu 1"}},
        {"ChangeNomChamp 1",
         [&](CTeskVd& p) { p.ChangeNomChamp(kTypePreset, texte, vide, vide, vide, vide, vide, vide, 0, -1); },
         {"menu 1"}},
        {"ChangeNomChamp 24",
         [&](CTeskVd& p)
         { p.ChangeNomChamp(kTypePattern, texte, vide, vide, vide, vide, vide, vide, 0, -1); },
         {"pattern 1"}},
        {"ChangeNomChamp, a mark alone",
         [&](CTeskVd& p) {
             p.ChangeNomChamp(kTypePreset, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                              -1);
         },
         {}},
        {"RenameChamp 1",
         [&](CTeskVd& p) {
             p.RenameChamp(kTypePreset, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, texte, texte,
                           -1);
         },
         {"menu 1"}},
        {"RenameChamp 24",
         [&](CTeskVd& p) {
             p.RenameChamp(kTypePattern, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, texte,
                           texte, -1);
         },
         {"pattern 1"}},
        {"EffaceChamp 1",
         [&](CTeskVd& p)
         { p.EffaceChamp(kTypePreset, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, texte, -1); },
         {"menu 1"}},
        {"ChangementUsine 1",
         [&](CTeskVd& p) { p.ChangementUsine(kTypePreset, kCodeUsineAffiche); },
         {"table 1", "menu 1"}},
        {"ChangementUsine 24",
         [&](CTeskVd& p) { p.ChangementUsine(kTypePattern, kCodeUsineAffiche); },
         {"table 24", "pattern 1"}},
        {"EffacePreset 24", [&](CTeskVd& p) { p.EffacePreset(kTypePattern, -1, -1, -1); }, {"pattern 1"}},
        {"EffaceBanque", [&](CTeskVd& p) { p.EffaceBanque(kCodeTri, -1); }, {"menu 1"}},
        {"ExportPreset", [&](CTeskVd& p) { p.ExportPreset(chemin, texte); }, {}},
        {"ExportBanque", [&](CTeskVd& p) { p.ExportBanque(chemin, texte); }, {}},
        {"ExportSequencer", [&](CTeskVd& p) { p.ExportSequencer(chemin, texte); }, {}},
        {"ImportBanque, a missing file", [&](CTeskVd& p) { p.ImportBanque(absent); }, {"menu 1"}},
        {"ImportSequencer, a missing file", [&](CTeskVd& p) { p.ImportSequencer(absent); }, {"pattern 1"}},
        {"ChangeNomChamp 5",
         [&](CTeskVd& p)
         { p.ChangeNomChamp(kSansLibrairie, texte, vide, vide, vide, vide, vide, vide, 0, -1); },
         {}},
        {"ChangementUsine 5", [&](CTeskVd& p) { p.ChangementUsine(kSansLibrairie, kCodeUsineAffiche); }, {}},
        {"EffacePreset 5", [&](CTeskVd& p) { p.EffacePreset(kSansLibrairie, -1, -1, -1); }, {}},
    };
    for (const stCas& c : cas)
    {
        enregistreur->rafraichis.clear();
        c.appel(*plugin);
        EXPECT_EQ(enregistreur->rafraichis, c.attendus) << c.service;
    }
}
} // namespace
