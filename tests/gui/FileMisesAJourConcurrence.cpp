// Widget updates sent from another thread (host automation, MIDI learn) while the GUI thread idles the
// open editor: they wait in the binding's queue and reach the registry on the GUI thread only, the last
// value of each index last. Run under ThreadSanitizer.
#include "EditeurHeadless.h"
#include "EnvironnementGui.h"

#include <thread>

namespace
{
constexpr int kIndex = 12;
constexpr int kAutreIndex = 300;
constexpr int kEnvois = 20000;
constexpr int kIdles = 2000;
} // namespace

using FileMisesAJourConcurrence = GuiFixture;

TEST_F(FileMisesAJourConcurrence, UpdatesFromAnotherThreadReachTheRegistryAtIdle)
{
    EffetFactice effet;
    auto* editeur = new EditeurHeadless(&effet);
    static int parent;
    ASSERT_TRUE(editeur->open(&parent));
    RecepteurValeurs recepteur, autre;
    editeur->Registre()->addParameterListener(kIndex, &recepteur);
    editeur->Registre()->addParameterListener(kAutreIndex, &autre);

    std::atomic<bool> fini{false};
    std::thread hote(
        [&]
        {
            for (int i = 1; i <= kEnvois; ++i)
            {
                editeur->DiffuseValeur(kIndex, static_cast<float>(i) / kEnvois);
                if (i % 100 == 0)
                {
                    editeur->DiffuseValeur(kAutreIndex, 0.25f);
                    editeur->DiffuseType(kAutreIndex, (i / 100) % 2);
                    editeur->DiffuseAffichage(kAutreIndex, (i / 100) % 2);
                }
            }
            // an index beyond the queue is counted, never written
            editeur->DiffuseValeur(1 << 20, 1.0f);
            fini.store(true);
        });
    for (int i = 0; i < kIdles || !fini.load(); ++i)
        editeur->idle();
    hote.join();
    editeur->idle();

    EXPECT_FLOAT_EQ(recepteur.derniere.load(), 1.0f);
    EXPECT_GE(recepteur.recus.load(), 1);
    EXPECT_LE(recepteur.recus.load(), kEnvois);
    EXPECT_FLOAT_EQ(autre.derniere.load(), 0.25f);
    EXPECT_EQ(autre.dernierType.load(), 0); // the last look sent, (20000 / 100) % 2
    EXPECT_EQ(autre.dernierAffichage.load(), 0);
    EXPECT_EQ(recepteur.dernierType.load(), -1); // never sent to that index
    EXPECT_EQ(editeur->MisesAJourPerdues(), 1);
    editeur->close();
    delete editeur;
}

// Idle, keys and close from a thread other than the one that opened the window touch nothing.
TEST_F(FileMisesAJourConcurrence, OtherThreadsCannotDriveTheWindow)
{
    EffetFactice effet;
    auto* editeur = new EditeurHeadless(&effet);
    static int parent;
    ASSERT_TRUE(editeur->open(&parent));
    RecepteurValeurs recepteur;
    editeur->Registre()->addParameterListener(kIndex, &recepteur);
    std::thread autre(
        [&]
        {
            editeur->DiffuseValeur(kIndex, 0.5f);
            editeur->idle();
            EXPECT_FALSE(editeur->onKeyDown('a', 0, 0.0f));
            EXPECT_FALSE(editeur->onWheel(1.0f));
            EXPECT_FALSE(editeur->setKnobMode(1));
            editeur->close();
        });
    autre.join();
    EXPECT_TRUE(editeur->isOpen());
    EXPECT_EQ(recepteur.recus.load(), 0);
    editeur->idle();
    EXPECT_EQ(recepteur.recus.load(), 1);
    EXPECT_FLOAT_EQ(recepteur.derniere.load(), 0.5f);
    delete editeur; // closes from the destructor
}
