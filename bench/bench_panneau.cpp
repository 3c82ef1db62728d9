// The live editor: a quiet idle, and the opening with its full push and repaint. A full repaint of the
// editor's test panel (background 40000, eight knobs, a switch, a label) into an
// offscreen context, headless, from the bundle's generated artwork. The first paint (pango's font map)
// is made before measuring.
#include "editor/TeskVdEdit.h"
#include "gui/GestionBitMap.h"
#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"
#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"

#include <benchmark/benchmark.h>
#include <memory>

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
