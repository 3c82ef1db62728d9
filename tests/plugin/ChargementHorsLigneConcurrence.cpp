// An offline render through the changes the timer applies: the block that follows a MIDI program change
// waits for the whole preset load, and the block that follows a parameter the audio thread leaves to the
// timer waits for it, however the timer's thread is scheduled, so that a bounce renders the same samples
// every time. The timer is driven by hand on a thread of its own, held inside the load or late, while
// the block is asked for.
#include "PluginFixture.h"

#include "state/IndexParametres.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
constexpr VstInt32 kNiveauHorsLigne = 4; // audioMasterGetCurrentProcessLevel's answer offline
constexpr int kBloc = 512;
constexpr int kTenueAvant = 8192; // the note sounding before the change
// The load is held, or the tick late, this long: well within the bound an offline block waits for the
// timer (2 s).
constexpr auto kRetenue = std::chrono::milliseconds(300);
constexpr auto kAttenteMax = std::chrono::seconds(10);
constexpr auto kPas = std::chrono::milliseconds(1);

std::atomic<bool> sHorsLigne{false};

VstIntPtr RappelHorsLigne(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr valeur, void* ptr,
                          float opt)
{
    if (opcode == audioMasterGetCurrentProcessLevel && sHorsLigne.load()) return kNiveauHorsLigne;
    return RappelSimule(effet, opcode, index, valeur, ptr, opt);
}

// The plug-in whose next load stops at its first fade request, on the loading thread, until a block has
// rendered or kRetenue has passed, and tells whether a block rendered meanwhile.
class CTeskVdChargementRetenu : public CTeskVd
{
public:
    CTeskVdChargementRetenu() : CTeskVd(&RappelHorsLigne) {}
    void setProgram(VstInt32 programme) override
    {
        if (mRetenir.exchange(false))
        {
            mDansChargement.store(true);
            const auto fin = std::chrono::steady_clock::now() + kRetenue;
            while (!mBlocRendu.load() && std::chrono::steady_clock::now() < fin)
                std::this_thread::sleep_for(kPas);
            mBlocPendantChargement.store(mBlocRendu.load());
        }
        CTeskVd::setProgram(programme);
    }

    std::atomic<bool> mRetenir{false};
    std::atomic<bool> mDansChargement{false};
    std::atomic<bool> mBlocRendu{false};
    std::atomic<bool> mBlocPendantChargement{false};
};

class ChargementHorsLigne : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        InstalleBanqueUsine();
        auto plugin = std::make_unique<CTeskVdChargementRetenu>();
        mRetenu = plugin.get();
        mPlugin = std::move(plugin);
    }
    void TearDown() override
    {
        sHorsLigne.store(false);
        PluginFixture::TearDown();
    }

    CTeskVdChargementRetenu* mRetenu = nullptr;
};
} // namespace

// The timer takes the program change and starts loading; the host asks for the next offline block while
// the load is still going on. The block waits for the load's end (its fade then starts with it) instead
// of rendering the program half loaded and starting the fade one block later.
TEST_F(ChargementHorsLigne, TheBlockAfterAProgramChangeWaitsForTheWholeLoad)
{
    TermineDemarrage();
    Evenements({{0, 0x90, 69, 100}});
    Rend(kTenueAvant);
    sHorsLigne.store(true);
    mRetenu->mRetenir.store(true);
    Evenements({{0, 0xB0, 0, 0}, {0, 0xB0, 32, 0}, {0, 0xC0, 0, 0}});
    std::thread minuterie([this] { mPlugin->TimerIdle().TickManuel(); });
    const auto fin = std::chrono::steady_clock::now() + kAttenteMax;
    while (!mRetenu->mDansChargement.load() && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(kPas);
    Rend(kBloc);
    mRetenu->mBlocRendu.store(true);
    minuterie.join();
    ASSERT_TRUE(mRetenu->mDansChargement.load()) << "the program change loaded nothing";
    EXPECT_FALSE(mRetenu->mBlocPendantChargement.load()) << "an offline block rendered during the load";
}

// Program B chosen from the audio thread (as automation does) is left to the timer; the timer ticks late.
// The next offline block waits for the tick instead of rendering program A on.
TEST_F(ChargementHorsLigne, TheBlockAfterADeferredParameterWaitsForTheTimer)
{
    TermineDemarrage();
    Rend(kBloc);
    sHorsLigne.store(true);
    mPlugin->setParameter(kSELECTEUR_AB, 1.0f);
    std::atomic<bool> tickCommence{false};
    std::thread minuterie(
        [&]
        {
            std::this_thread::sleep_for(kRetenue);
            tickCommence.store(true);
            mPlugin->TimerIdle().TickManuel();
        });
    Rend(kBloc);
    const bool avantLeTick = !tickCommence.load();
    minuterie.join();
    EXPECT_FALSE(avantLeTick) << "an offline block rendered before the timer applied the selector";
    EXPECT_EQ(mPlugin->getParameter(kSELECTEUR_AB), 1.0f);
}
