// The unit over the real VST bundle taken down with its editor open, in every order a host can take:
// the view out of its window or still in it, the view factory deleted before or after the unit is
// disposed of, the run loop's timers firing after the dispose, the render thread running while the
// editor opens and closes (a host stops rendering before it disposes of a unit), the unit initialised
// or not. Nothing may touch a disposed unit (the sanitizer build runs these cases), a view that
// outlives its unit holds no editor, and each order leaves no timer behind.
#include "AuFixture.h"
#include "FabriqueVue.h"
#include "ServeurX.h"
#include "platform/au/BoucleManuelle.h"
#include "platform/au/NSView.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr double kPas = 0.01;
constexpr int kPasOuvert = 20; // 0.2 s of the view's timers with the editor open
constexpr UInt32 kTrames = 256;

enum eEtape
{
    kRetireVue,       // the view leaves the host's window: the editor closes
    kDetruitFabrique, // the view factory, and the view it holds, deleted
    kArreteRendu,     // the render thread stopped and joined
    kDesinitialise,   // AudioUnitUninitialize
    kDispose,         // the unit disposed of
    kAvanceBoucle,    // the run loop's timers fire for a while
};

class AudioUnitDestructionVue : public AuFixture
{
protected:
    void SetUp() override
    {
        if (!mServeur.Demarre()) GTEST_SKIP() << "Xvfb cannot be started";
        AuFixture::SetUp();
        InstalleVst(MORVEX_PLUGIN_PATH);
    }
    void Avance(int pas)
    {
        for (int i = 0; i < pas; ++i)
            mBoucle.Avance(kPas);
    }

    ServeurX mServeur;
    BoucleManuelle mBoucle;
};

// Calls a render from its own thread until stopped.
class RenduContinu
{
public:
    explicit RenduContinu(std::function<OSStatus()> rend)
        : fil(
              [this, rend]
              {
                  while (!arret.load())
                  {
                      if (rend() != noErr) erreurs.fetch_add(1);
                      blocs.fetch_add(1);
                  }
              })
    {
    }
    ~RenduContinu() { Arrete(); }
    void Arrete()
    {
        arret.store(true);
        if (fil.joinable()) fil.join();
    }
    std::atomic<bool> arret{false};
    std::atomic<int> blocs{0};
    std::atomic<int> erreurs{0};
    std::thread fil;
};

std::string Nom(const std::vector<eEtape>& etapes, bool rendu)
{
    static const char* const kNoms[] = {"retire", "fabrique", "rendu", "desinit", "dispose", "boucle"};
    std::string n = rendu ? "render running; " : "";
    for (eEtape e : etapes)
        n += std::string(kNoms[e]) + " ";
    return n;
}
} // namespace

TEST_F(AudioUnitDestructionVue, EveryOrderTakesTheEditorDownWithoutTouchingADisposedUnit)
{
    struct
    {
        bool rendu; // a render thread runs from before the editor opens
        std::vector<eEtape> etapes;
    } const cas[] = {
        {false, {kRetireVue, kDetruitFabrique, kDesinitialise, kDispose}},
        {false, {kDetruitFabrique, kDispose}},
        {false, {kRetireVue, kDispose, kAvanceBoucle, kDetruitFabrique}},
        {false, {kDispose, kAvanceBoucle, kRetireVue, kDetruitFabrique}},
        {false, {kDispose, kDetruitFabrique}},
        {true, {kRetireVue, kDetruitFabrique, kArreteRendu, kDispose}},
        {true, {kDetruitFabrique, kArreteRendu, kDesinitialise, kDispose}},
        {true, {kArreteRendu, kDispose, kAvanceBoucle, kRetireVue, kDetruitFabrique}},
        {true, {kArreteRendu, kDesinitialise, kDispose, kDetruitFabrique}},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(Nom(c.etapes, c.rendu));
        AudioUnit u = Prepare(false);
        ASSERT_NE(u, nullptr);
        std::unique_ptr<RenduContinu> rendu;
        if (c.rendu)
            rendu = std::make_unique<RenduContinu>(
                [u]
                {
                    stSonAu son;
                    return RendUneFois(u, false, kTrames, son);
                });
        std::unique_ptr<AUCocoaUIBase> fabrique(FabriqueVue(u));
        ASSERT_NE(fabrique, nullptr);
        NSView* vue = fabrique->uiViewForAudioUnit(u, {100.0, 100.0}, &mBoucle);
        ASSERT_NE(vue, nullptr);
        vue->AjouteDans({mServeur.FenetreHote(static_cast<int>(vue->frame().size.width),
                                              static_cast<int>(vue->frame().size.height))});
        Avance(kPasOuvert);
        bool dispose = false;
        for (eEtape e : c.etapes)
            switch (e)
            {
            case kRetireVue: vue->Retire(); break;
            case kDetruitFabrique:
                fabrique.reset();
                vue = nullptr;
                break;
            case kArreteRendu:
                rendu->Arrete();
                EXPECT_GT(rendu->blocs.load(), 0);
                EXPECT_EQ(rendu->erreurs.load(), 0);
                break;
            case kDesinitialise: EXPECT_EQ(AudioUnitUninitialize(u), noErr); break;
            case kDispose:
            {
                Ferme(u);
                dispose = true;
                NSRect editeur;
                if (vue)
                {
                    EXPECT_FALSE(vue->DerniereSousVue(editeur));
                }
                break;
            }
            case kAvanceBoucle: Avance(kPasOuvert); break;
            }
        ASSERT_TRUE(dispose);
        EXPECT_EQ(mBoucle.NombreMinuteries(), 0);
    }
}
