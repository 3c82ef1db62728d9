// The whole parameter space changed from host threads, from the audio thread and by the timer at once,
// while texts, keywords and the chunk are read. Run under ThreadSanitizer in CI: nothing may race,
// deadlock or crash, and the chunk stays inside the loader's ranges.
#include "PluginFixture.h"

#include "state/PlagesChunk.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
const float sValeurs[] = {0.0f, 1.0f, 0.3f, 0.7f, -1.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()};
} // namespace

TEST(ParametresConcurrence, WholeIndexSpaceFromEveryThread)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(false);
    auto* plugin = static_cast<CTeskVd*>(createEffectInstance(&RappelSimule));
    ASSERT_NE(plugin, nullptr);
    AEffect* effet = plugin->getAeffect();
    std::atomic<bool> fin{false};

    std::thread audio(
        [&]
        {
            float g[128], d[128];
            float* sorties[2] = {g, d};
            const int indices[] = {10, 11, 19, 318, 410, 411, 381, 394, 437, 34, 75, 231};
            int n = 0;
            while (!fin.load())
            {
                effet->processReplacing(effet, nullptr, sorties, 128);
                effet->setParameter(effet, indices[n % 12], sValeurs[n % 7]);
                (void)effet->getParameter(effet, indices[(n + 5) % 12]);
                ++n;
            }
        });
    auto automation = [&](int pas)
    {
        int i = 0;
        while (!fin.load())
        {
            effet->setParameter(effet, (i * pas) % 500 - 2, sValeurs[i % 7]);
            (void)effet->getParameter(effet, (i * 3) % 497);
            ++i;
        }
    };
    std::thread hote1(automation, 1);
    std::thread hote2(automation, 7);
    std::thread editeur(
        [&]
        {
            int i = 0;
            while (!fin.load())
            {
                plugin->setParameterAutomated(i % 497, sValeurs[i % 7]);
                plugin->IndiqueBoutons(i % 3 == 0 ? 8 : 0, i % 140);
                ++i;
            }
        });
    std::thread textes(
        [&]
        {
            int i = 0;
            char texte[256];
            char* pointeur = nullptr;
            while (!fin.load())
            {
                effet->dispatcher(effet, effGetParamDisplay, i % 29, 0, texte, 0.0f);
                effet->dispatcher(effet, -11, i % 497, 0, &pointeur, sValeurs[i % 7]);
                effet->dispatcher(effet, -14, i % 497, 0, texte, 0.0f);
                void* chunk = nullptr;
                effet->dispatcher(effet, effGetChunk, 0, 0, &chunk, 0.0f);
                ++i;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    fin.store(true);
    for (std::thread* t : {&audio, &hote1, &hote2, &editeur, &textes})
        t->join();

    void* donnees = nullptr;
    ASSERT_EQ(effet->dispatcher(effet, effGetChunk, 0, 0, &donnees, 0.0f), 98368);
    const auto* zone = static_cast<const ZoneChunk_2_0*>(donnees);
    EXPECT_TRUE(zone->SelecteurAB == 0.0f || zone->SelecteurAB == 1.0f);
    for (const ParamProgramme_2_0& p : zone->Programmes)
        for (const stPlageChunk& r : CPlagesChunk::Plages())
            for (int n = r.Debut; n <= r.Fin; ++n)
                ASSERT_TRUE(p.Valeurs[n] >= r.Min && p.Valeurs[n] <= r.Max) << n;
    effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
}
