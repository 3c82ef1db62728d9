// Redraws of a panel of 200 knobs on the generated knob filmstrip, headless, into an offscreen context:
// the full redraw, and one knob's update with the frame's idle (headless, the idle paints nothing). The first
// paint (pango's font map) is made before measuring. The plug-in is the tests' recording fake. Also the
// spectrum display's redraw with six curves of 512 bins.
#include "gui/AffichageDisplay.h"
#include "gui/BoutonRotatif.h"
#include "gui/FonctionsEnregistrees.h"
#include "gui/GestionBitMap.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#include <vstgui/lib/platform/platformfactory.h>

namespace
{
constexpr int kIdBande = 20003;
constexpr int kFrames = 65;
constexpr int kBoutons = 200;
constexpr int kParRangee = 20;

struct Registre : CInterfaceComposantGraphique
{
    using CInterfaceComposantGraphique::CInterfaceComposantGraphique;
    void CreationTypeBoutonRotatif() override
    {
        listeBoutonRotatif.emplace_back(CGestionBitMap::getBitmap(kIdBande, 0, 0), nullptr, kFrames, false,
                                        -1, -1, -1, -1, 2.0f, 0);
    }
};

template <typename Mesure> void AvecPanneau(benchmark::State& etat, Mesure&& mesure)
{
    Harnais::Installe();
    CPlateformeGui::RemplaceCheminRessources(MORVEX_RESSOURCES);
    CPlateformeGui::Acquiert();
    CGestionBitMap::EnregistrementInstance();
    {
        FonctionsEnregistrees plugin;
        CInterfaceEffetVst proxy(&plugin);
        auto* frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 900, 350), nullptr);
        Registre registre(frame);
        registre.setInterfaceEffetVst(&proxy);
        proxy.setInterfaceComposantGraphique(&registre);
        for (int i = 0; i < kBoutons; ++i)
            registre.InitBoutonRotatif(45 * (i % kParRangee), 35 * (i / kParRangee), i, 0, 0, 0, nullptr,
                                       nullptr);
        if (!Harnais::OuvreHeadless(frame)) etat.SkipWithError("the frame does not open headless");
        Harnais::Dessine(frame);
        mesure(frame, registre, plugin);
        frame->close();
    }
    CGestionBitMap::LiberationInstance();
    CPlateformeGui::Relache();
}
} // namespace

static void BM_Redraw200Boutons(benchmark::State& etat)
{
    AvecPanneau(etat,
                [&](VSTGUI::CFrame* frame, Registre&, FonctionsEnregistrees&)
                {
                    for (auto _ : etat)
                        benchmark::DoNotOptimize(Harnais::Dessine(frame));
                });
}
BENCHMARK(BM_Redraw200Boutons)->Unit(benchmark::kMillisecond);

static void BM_Redraw200UneMiseAJour(benchmark::State& etat)
{
    AvecPanneau(etat,
                [&](VSTGUI::CFrame* frame, Registre& registre, FonctionsEnregistrees& plugin)
                {
                    float v = 0.0f;
                    for (auto _ : etat)
                    {
                        v = v > 0.9f ? 0.0f : v + 0.01f;
                        registre.MiseAjourComposantGraphique(57, v);
                        frame->idle();
                        plugin.appels.clear();
                    }
                });
}
BENCHMARK(BM_Redraw200UneMiseAJour)->Unit(benchmark::kMicrosecond);

// A 400 x 200 display over a black frame, six curves of 512 bins at 44.1 kHz (a falling spectrum with
// ripples), each with a 1 x 2 point image: the trace paints two point images per column and curve.
static void BM_SpectreSixCourbes(benchmark::State& etat)
{
    Harnais::Installe();
    CPlateformeGui::Acquiert();
    {
        constexpr int kBins = 512;
        FonctionsEnregistrees plugin;
        CInterfaceEffetVst proxy(&plugin);
        auto* frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 400, 200), nullptr);
        auto fond = VSTGUI::makeOwned<VSTGUI::CBitmap>(
            VSTGUI::getPlatformFactory().createBitmap(VSTGUI::CPoint(400, 200)));
        auto point = VSTGUI::makeOwned<VSTGUI::CBitmap>(
            VSTGUI::getPlatformFactory().createBitmap(VSTGUI::CPoint(1, 2)));
        VSTGUI::CRect vue(0, 0, 400, 200);
        auto* affichage = new CAffichageDisplay(vue, nullptr, 1, &proxy, fond, point, 0);
        affichage->setNbrCourbe(CAffichageDisplay::kCourbes, kBins, 44100.0f);
        std::vector<float> zone(kBins);
        for (int c = 0; c < CAffichageDisplay::kCourbes; ++c)
        {
            for (int k = 0; k < kBins; ++k)
                zone[static_cast<size_t>(k)] = (0.5f + 0.4f * std::sin(0.1f * k + c)) / (1.0f + 0.05f * k);
            affichage->setImagePoint(point, 1 + c % 2, c);
            affichage->setPointeurZone(zone.data(), c);
        }
        frame->addView(affichage);
        if (!Harnais::OuvreHeadless(frame)) etat.SkipWithError("the frame does not open headless");
        Harnais::Dessine(frame);
        for (auto _ : etat)
        {
            affichage->invalid();
            benchmark::DoNotOptimize(Harnais::Dessine(frame));
        }
        frame->close();
    }
    CPlateformeGui::Relache();
}
BENCHMARK(BM_SpectreSixCourbes)->Unit(benchmark::kMillisecond);
