// The live editor: a quiet idle, and the opening with its full push and repaint. A full repaint of the
// editor's test panel (background 40000, eight knobs, a switch, a label) into an
// offscreen context, headless, from the bundle's generated artwork. The first paint (pango's font map)
// is made before measuring.
#include "PresetEcrit.h"
#include "editor/TeskVdEdit.h"
#include "gui/Choix.h"
#include "gui/GestionBitMap.h"
#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"
#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

static void BM_RepaintPanneauTest(benchmark::State& etat)
{
    Harnais::Installe();
    CPlateformeGui::RemplaceCheminRessources(MORVEX_RESSOURCES);
    CPlateformeGui::Acquiert();
    CGestionBitMap::EnregistrementInstance();
    {
        VSTGUI::CBitmap* fond = CGestionBitMap::getBitmap(40000, 0, 0);
        auto* frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, fond->getWidth(), fond->getHeight()), nullptr);
        TeskVdEdit::ConstructionPanneauTest(frame, nullptr, nullptr);
        if (!Harnais::OuvreHeadless(frame)) etat.SkipWithError("the frame does not open headless");
        Harnais::Dessine(frame);
        for (auto _ : etat)
            benchmark::DoNotOptimize(Harnais::Dessine(frame));
        frame->close();
    }
    CGestionBitMap::LiberationInstance();
    CPlateformeGui::Relache();
}
BENCHMARK(BM_RepaintPanneauTest)->Unit(benchmark::kMillisecond);

// The live editor on an in-process plug-in, its window opened headless.
namespace
{
VstIntPtr RappelBanc(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class CEditeurBanc : public TeskVdEdit
{
public:
    using TeskVdEdit::TeskVdEdit;

protected:
    bool OuvreFrame(VSTGUI::CFrame* nouveau, void*) override { return Harnais::OuvreHeadless(nouveau); }
};

// The plug-in's own editor is replaced by the headless one, so that its refresh reaches it.
class CTeskVdBanc : public CTeskVd
{
public:
    CTeskVdBanc() : CTeskVd(&RappelBanc) {}
    void RemplaceEditeur(TeskVdEdit* nouveau)
    {
        TeskVdEdit* ancien = mEditeurInactif;
        mEditeurInactif = nouveau;
        delete ancien;
    }
};

struct CBancEditeur
{
    CBancEditeur()
    {
        Harnais::Installe();
        CPlateformeGui::RemplaceCheminRessources(MORVEX_RESSOURCES);
        CTimerIdle::SetModeManuel(true);
        plugin = std::make_unique<CTeskVdBanc>();
        editeur = new CEditeurBanc(plugin.get(), 2); // owned by the plug-in from here
        plugin->RemplaceEditeur(editeur);
    }
    std::unique_ptr<CTeskVdBanc> plugin;
    CEditeurBanc* editeur;
    int parent = 0;
};
} // namespace

// One idle of the open editor with nothing to refresh: VSTGUI's own work, the plug-in's refresh finding
// nothing marked, the hover test. Target: under 0.1 ms.
static void BM_IdleEditeurCalme(benchmark::State& etat)
{
    CBancEditeur banc;
    if (!banc.editeur->open(&banc.parent)) etat.SkipWithError("the editor does not open headless");
    for (int i = 0; i < 3; ++i)
        banc.editeur->idle();
    for (auto _ : etat)
        banc.editeur->idle();
    banc.editeur->close();
}
BENCHMARK(BM_IdleEditeurCalme)->Unit(benchmark::kMicrosecond);

// Opening, the full push of the first idle and a full repaint. Target: under 16 ms.
static void BM_OuvertureEtPousseComplete(benchmark::State& etat)
{
    CBancEditeur banc;
    for (auto _ : etat)
    {
        if (!banc.editeur->open(&banc.parent)) etat.SkipWithError("the editor does not open headless");
        banc.editeur->idle();
        benchmark::DoNotOptimize(Harnais::Dessine(banc.editeur->getFrame()));
        etat.PauseTiming();
        banc.editeur->close();
        etat.ResumeTiming();
    }
}
BENCHMARK(BM_OuvertureEtPousseComplete)->Unit(benchmark::kMillisecond);

// The browser's and the information panel's twelve field menus over a library of 1,000 user presets in
// 12 banks (and 12 values of every other field), written into a temporary user folder before the
// plug-in scans it.
namespace
{
constexpr int kNbrPresetsBrowser = 1000;
constexpr int kNbrBanquesBrowser = 12;

class CEditeurBancBrowser : public CEditeurBanc
{
public:
    using CEditeurBanc::CEditeurBanc;
    // Both sets of field menus refilled, as a preset-menu rebuild and a browser request do.
    void RemplitMenusChamps()
    {
        mMenusChampsRemplis = 0;
        RemplissageMenusInformation();
        UpdateMenuField(-1);
    }
    // The full rebuild of the preset menus (337-339 with their sub-menus, the information panel's six
    // menus) and the browser's six, as an idle after a library change does with the browser shown.
    void ReconstruitMenusPreset()
    {
        mMenusChampsRemplis = 0;
        ConstructionMenuGroupe2();
        UpdateMenuField(-1);
    }
};

struct CBancBrowser
{
    CBancBrowser()
        : racine(std::filesystem::temp_directory_path() /
                 ("morvex-bench-browser-" + std::to_string(getpid())))
    {
        Harnais::Installe();
        CPlateformeGui::RemplaceCheminRessources(MORVEX_RESSOURCES);
        CTimerIdle::SetModeManuel(true);
        // The user folder under the redirected Preferences folder, filled before the plug-in scans it.
        const std::filesystem::path utilisateur = racine / "config/Teskwerk/morvEX II/User";
        std::filesystem::create_directories(utilisateur);
        const auto t = [](const char* prefixe, int n)
        { return prefixe + std::to_string(n % kNbrBanquesBrowser); };
        for (int n = 1000; n < 1000 + kNbrPresetsBrowser; ++n)
            EcritPresetBanc(utilisateur, n,
                            {"Preset " + std::to_string(n), t("Bank ", n), t("Author ", n), t("Project ", n),
                             t("Style ", n), t("Type ", n), t("Feeling ", n)});
        setenv("XDG_CONFIG_HOME", (racine / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (racine / "share").c_str(), 1);
        plugin = std::make_unique<CTeskVdBanc>();
        editeur = new CEditeurBancBrowser(plugin.get(), 2);
        plugin->RemplaceEditeur(editeur);
    }
    ~CBancBrowser()
    {
        plugin.reset();
        std::filesystem::remove_all(racine);
    }
    std::filesystem::path racine;
    std::unique_ptr<CTeskVdBanc> plugin;
    CEditeurBancBrowser* editeur;
    int parent = 0;
};
} // namespace

// Opening (both panels built, their menus filled) and closing. Target: under 50 ms.
static void BM_OuvertureFermetureAvecBrowser(benchmark::State& etat)
{
    CBancBrowser banc;
    for (auto _ : etat)
    {
        if (!banc.editeur->open(&banc.parent)) etat.SkipWithError("the editor does not open headless");
        banc.editeur->close();
    }
    etat.counters["presets"] =
        banc.plugin->RetourneNbrListePresetSelect(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
BENCHMARK(BM_OuvertureFermetureAvecBrowser)->Unit(benchmark::kMillisecond);

// The twelve field menus refilled with the browser shown. Target: under 50 ms.
static void BM_RemplissageMenusChamps(benchmark::State& etat)
{
    CBancBrowser banc;
    if (!banc.editeur->open(&banc.parent)) etat.SkipWithError("the editor does not open headless");
    banc.editeur->OpenViewPreset(1);
    for (auto _ : etat)
        banc.editeur->RemplitMenusChamps();
    banc.editeur->close();
}
BENCHMARK(BM_RemplissageMenusChamps)->Unit(benchmark::kMillisecond);

// The full preset-menu rebuild with the twelve field menus, the browser shown. Target: under 50 ms.
static void BM_ReconstructionMenusPresetComplete(benchmark::State& etat)
{
    CBancBrowser banc;
    if (!banc.editeur->open(&banc.parent)) etat.SkipWithError("the editor does not open headless");
    banc.editeur->idle(); // the first rebuild
    banc.editeur->OpenViewPreset(1);
    for (auto _ : etat)
        banc.editeur->ReconstruitMenusPreset();
    // What a rebuild builds: every entry of the three preset menus and their sub-menus.
    std::function<int(VSTGUI::COptionMenu*)> entrees = [&entrees](VSTGUI::COptionMenu* m)
    {
        int n = m ? m->getNbEntries() : 0;
        for (int i = 0; m && i < m->getNbEntries(); ++i)
            n += entrees(m->getSubMenu(i));
        return n;
    };
    int total = 0;
    for (int tag : {337, 338, 339})
        total += entrees(banc.editeur->MenuPreset(tag));
    etat.counters["entries"] = total;
    banc.editeur->close();
}
BENCHMARK(BM_ReconstructionMenusPresetComplete)->Unit(benchmark::kMillisecond);
