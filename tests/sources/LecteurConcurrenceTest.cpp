#include "sources/Lecteur.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

// Samples loaded from one thread while another renders frames: every frame reads a whole, live table
// (ASan catches a read of a freed one, TSan a torn hand-over), and the output always comes from one of
// the loaded tables.
TEST(LecteurConcurrence, LoadsWhileRenderingHandTablesOverWhole)
{
    CLecteur lecteur;
    lecteur.Init(44100.0f, 1);
    stEchangeAudio* sortie = lecteur.GetStructureEchangeSortie(0);
    lecteur.Actif(1);

    std::atomic<bool> fini{false};
    std::thread chargeur(
        [&]
        {
            for (int k = 0; k < 400; ++k)
            {
                // Table k holds the constant k + 1 over a length that changes from load to load.
                const int n = 50 + (k * 37) % 3000;
                std::vector<float> data(static_cast<size_t>(n), static_cast<float>(k + 1));
                lecteur.SetTableSample(data.data(), n, 0, 44100.0f, 261.0f, 0, k);
                (void)lecteur.GetTableStatut();
                std::this_thread::yield();
            }
            fini.store(true);
        });

    long trames = 0;
    bool valeursValides = true;
    while (!fini.load() || trames < 100)
    {
        lecteur.Traitement();
        for (int i = 0; i < 44; ++i)
        {
            const float v = sortie->donnees[i];
            // A level glide scales the constant: the value is finite and never beyond the last table.
            valeursValides = valeursValides && std::isfinite(v) && v >= 0.0f && v <= 400.0f;
        }
        ++trames;
    }
    chargeur.join();
    EXPECT_TRUE(valeursValides);
    EXPECT_EQ(lecteur.GetTableStatut(), 399);
    lecteur.Traitement();
    EXPECT_NEAR(sortie->donnees[43], 400.0f, 1.0f);
    lecteur.Fin();
}
