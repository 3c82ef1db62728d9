// Redraws of a panel of 200 knobs on the generated knob filmstrip, headless, into an offscreen context:
// the full redraw, and one knob's update with the frame's idle (headless, the idle paints nothing). The first
// paint (pango's font map) is made before measuring. The plug-in is the tests' recording fake. Also the
// spectrum display's redraw with six curves of 512 bins. And the built plug-in's editor in a private X
// server, idled as a host's GUI thread does while the host automates its parameters.
#include "gui/AffichageDisplay.h"
#include "gui/BoutonRotatif.h"
#include "gui/FonctionsEnregistrees.h"
#include "gui/GestionBitMap.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/PlateformeGui.h"
#include "harnais/HarnaisGui.h"
#include "hote/HoteVst.h"
#include "hote/ServeurX.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>
#include <vstgui/lib/platform/platformfactory.h>
// Last: Xlib's macros (None, Bool, Status) would reach the headers above.
#include <X11/Xlib.h>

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

// The editor of the built plug-in, opened through the ABI in a window of a private Xvfb, idled every
// 20 ms on this thread as a host's GUI thread does, while another thread automates the first n host
// parameters, each at 187 values per second (a triangle, so every value differs from the last). One
// iteration is one second of hosting; its time is this thread's CPU time in that second
// (CLOCK_THREAD_CPUTIME_ID), so "ms_per_s" is the editor's idle cost per second. The second case hides
// the host's window (unmapped) for the whole second.
namespace
{
constexpr int kIdleMsHote = 20;
constexpr double kValeursParSeconde = 187.0;
constexpr int kAttenteServeurMs = 10000;
constexpr int kIdlesDemarrage = 25; // the first paint and the plug-in's start-up
constexpr int kIdlesMasquage = 5;
constexpr long kPasTriangle = 100;

double TempsFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One X server for every case: VSTGUI keeps what it learnt of the first server it met (its atoms) for the
// life of the process, so an editor opened on a second server never maps its window.
Display* Affichage()
{
    static CServeurX serveur;
    static Display* affichage = []() -> Display*
    {
        if (!serveur.Demarre()) return nullptr;
        setenv("DISPLAY", serveur.nom.c_str(), 1);
        Display* d = nullptr;
        for (int attente = 0; !(d = XOpenDisplay(serveur.nom.c_str())) && attente < kAttenteServeurMs;
             attente += kIdleMsHote)
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMsHote));
        return d;
    }();
    return affichage;
}

// Whether the host window's child, the editor's window, can be seen.
bool EnfantVisible(Display* affichage, Window hote)
{
    Window racine, parent, *enfants = nullptr;
    unsigned int nombre = 0;
    bool visible = false;
    if (XQueryTree(affichage, hote, &racine, &parent, &enfants, &nombre) && nombre > 0)
    {
        XWindowAttributes a;
        visible = XGetWindowAttributes(affichage, enfants[0], &a) && a.map_state == IsViewable;
    }
    if (enfants) XFree(enfants);
    return visible;
}

void IdleSousAutomation(benchmark::State& etat, int nbrParametres, bool cachee)
{
    Display* affichage = Affichage();
    if (!affichage) return etat.SkipWithError("Xvfb cannot be started");
    {
        CHoteVst hote;
        AEffect* effet = hote.Charge(MORVEX_PLUGIN_PATH) ? hote.Cree() : nullptr;
        ERect* rect = nullptr;
        if (!effet || hote.Dispatch(effet, effEditGetRect, 0, 0, &rect) != 1 || !rect)
            return etat.SkipWithError("the plug-in does not load");
        Window fenetre = XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 0, 0,
                                             rect->right - rect->left, rect->bottom - rect->top, 0, 0, 0);
        XMapWindow(affichage, fenetre);
        XSync(affichage, False);
        if (!hote.Dispatch(effet, effEditOpen, 0, 0,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(fenetre))))
            return etat.SkipWithError("the editor does not open");
        const auto idle = [&]
        {
            hote.Dispatch(effet, effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMsHote));
        };
        for (int i = 0; i < kIdlesDemarrage; ++i)
            idle();
        if (!EnfantVisible(affichage, fenetre))
            return etat.SkipWithError("the editor's window is not mapped");
        if (cachee)
        {
            XUnmapWindow(affichage, fenetre);
            XSync(affichage, False);
            for (int i = 0; i < kIdlesMasquage; ++i)
                idle();
        }
        std::atomic<bool> fin{false};
        std::thread automation(
            [&]
            {
                const auto debut = std::chrono::steady_clock::now();
                const auto pas = std::chrono::duration<double>(1.0 / kValeursParSeconde);
                for (long n = 0; !fin.load(); ++n)
                {
                    const float v = static_cast<float>(std::abs(n % (2 * kPasTriangle) - kPasTriangle)) /
                                    static_cast<float>(kPasTriangle);
                    for (int p = 0; p < nbrParametres; ++p)
                        effet->setParameter(effet, p, v);
                    std::this_thread::sleep_until(
                        debut +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(pas * (n + 1)));
                }
            });
        double cpu = 0.0;
        for (auto _ : etat)
        {
            const double t0 = TempsFil();
            const auto fin1s = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (std::chrono::steady_clock::now() < fin1s)
                idle();
            const double t = TempsFil() - t0;
            cpu += t;
            etat.SetIterationTime(t);
        }
        fin.store(true);
        automation.join();
        etat.counters["ms_per_s"] = benchmark::Counter(1000.0 * cpu / static_cast<double>(etat.iterations()));
        hote.Dispatch(effet, effEditClose);
        XDestroyWindow(affichage, fenetre);
        hote.Ferme(effet);
    }
}
} // namespace

static void BM_IdleXvfbAutomation(benchmark::State& etat)
{
    IdleSousAutomation(etat, static_cast<int>(etat.range(0)), false);
}
BENCHMARK(BM_IdleXvfbAutomation)
    ->ArgName("parametres")
    ->Arg(0)
    ->Arg(1)
    ->Arg(29)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

static void BM_IdleXvfbAutomationFenetreCachee(benchmark::State& etat)
{
    IdleSousAutomation(etat, static_cast<int>(etat.range(0)), true);
}
BENCHMARK(BM_IdleXvfbAutomationFenetreCachee)
    ->ArgName("parametres")
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
