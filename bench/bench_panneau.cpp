// A full repaint of the editor's test panel (background 40000, eight knobs, a switch, a label) into an
// offscreen context, headless, from the bundle's generated artwork. The first paint (pango's font map)
// is made before measuring.
#include "editor/TeskVdEdit.h"
#include "gui/GestionBitMap.h"
#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"

#include <benchmark/benchmark.h>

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
