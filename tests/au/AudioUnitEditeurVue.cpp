// The unit's editor view over the fake plug-in in an Xvfb of the test's own, its timers on a manual
// clock: the factory found by the class name of property 31, the three opening calls with the view's
// window, the idle rhythm, the queue's drop rule, closing and reopening as the view leaves and enters
// its host's window, one view per factory.
#include "FabriqueVue.h"
#include "FauxFixture.h"
#include "ServeurX.h"
#include "au/VstGuiNSView_MORVEXplay.h"
#include "au/WrapperAu.h"
#include "platform/au/AUCocoaUIBase.h"
#include "platform/au/BoucleManuelle.h"

#include <cstdlib>
#include <memory>

namespace
{
constexpr double kPas = 0.001;
constexpr double kTolerancePas = kPas / 2;
constexpr VstInt32 kOpcodeCocoaMode = -16;
// A dispatcher call the queue passes on as it is.
constexpr VstInt32 kOpcodeQuelconque = effGetProgram;

class AudioUnitEditeurVue : public FauxFixture
{
protected:
    void SetUp() override
    {
        if (!mServeur.Demarre()) GTEST_SKIP() << "Xvfb cannot be started";
        FauxFixture::SetUp();
        mUnite = Ouvre();
        ASSERT_NE(mUnite, nullptr);
        mFabrique.reset(FabriqueVue(mUnite));
        ASSERT_NE(mFabrique, nullptr);
    }
    void TearDown() override
    {
        mFabrique.reset();
        if (mUnite) Ferme(mUnite);
        FauxFixture::TearDown();
    }

public:
protected:
    NSView* Vue() { return mFabrique->uiViewForAudioUnit(mUnite, {100.0, 100.0}, &mBoucle); }

    // The opening calls since `depuis`, in order.
    std::vector<stAppelFaux> Ouvertures(int depuis) const
    {
        std::vector<stAppelFaux> r;
        for (int i = depuis; i < mC->nombreAppels; ++i)
        {
            const VstInt32 op = mC->appels[i].opcode;
            if (op == kOpcodeCocoaMode || op == effEditOpen || op == effOpen) r.push_back(mC->appels[i]);
        }
        return r;
    }
    void ExpectOuverture(int depuis, const NSView* vue) const
    {
        const std::vector<stAppelFaux> a = Ouvertures(depuis);
        ASSERT_EQ(a.size(), 3u);
        const VstInt32 attendus[] = {kOpcodeCocoaMode, effEditOpen, effOpen};
        const float opts[] = {1.0f, 0.0f, 0.0f};
        for (size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_EQ(a[i].opcode, attendus[i]) << i;
            EXPECT_EQ(a[i].opt, opts[i]) << i;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a[i].ptr), vue->Xid()) << i;
        }
    }
    // A window of the host's own to put the view in.
    stFenetreHote FenetreHote()
    {
        xcb_connection_t* c = mServeur.connexion;
        const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t f = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, f, ecran->root, 0, 0, 800, 900, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, ecran->root_visual, 0, nullptr);
        xcb_map_window(c, f);
        xcb_flush(c);
        return {f};
    }

    ServeurX mServeur;
    BoucleManuelle mBoucle;
    AudioUnit mUnite = nullptr;
    std::unique_ptr<AUCocoaUIBase> mFabrique;
};

TEST_F(AudioUnitEditeurVue, FactoryOpensTheEditorInOneViewWithTheThreeCalls)
{
    EXPECT_EQ(mFabrique->interfaceVersion(), 0u);
    CFStringRef description = mFabrique->description();
    EXPECT_EQ(Texte(description), "Teskwerk Cocoa View");
    CFRelease(description);

    const int depuis = mC->nombreAppels;
    NSView* vue = Vue();
    ASSERT_NE(vue, nullptr);
    ASSERT_NE(vue->Xid(), 0u);
    ExpectOuverture(depuis, vue);
    // The view takes the frame of the editor's window, not the size the host proposed.
    EXPECT_EQ(vue->frame().size.width, stCompteursFaux::kLargeurEditeur);
    EXPECT_EQ(vue->frame().size.height, stCompteursFaux::kHauteurEditeur);
    EXPECT_EQ(mBoucle.NombreMinuteries(), 2);

    // One view per factory: asked again, the same view and no second opening.
    EXPECT_EQ(Vue(), vue);
    EXPECT_EQ(Ouvertures(depuis).size(), 3u);
    // A name the component does not know finds nothing.
    AUClasseParNom parNom = nullptr;
    UInt32 taille = sizeof parNom;
    ASSERT_EQ(AudioUnitGetProperty(mUnite, WrapperAu::kPropertyClasseVue, kAudioUnitScope_Global, 0, &parNom,
                                   &taille),
              noErr);
    EXPECT_EQ(parNom("NSView"), nullptr);
    EXPECT_EQ(parNom(nullptr), nullptr);

    // The factory's end closes the editor once and stops both timers.
    mFabrique.reset();
    EXPECT_EQ(Appels(effEditClose, depuis).size(), 1u);
    EXPECT_EQ(mBoucle.NombreMinuteries(), 0);
}

TEST_F(AudioUnitEditeurVue, IdlesEveryFiftyMillisecondsDrainedWithinTen)
{
    ASSERT_NE(Vue(), nullptr);
    const int depuis = mC->nombreAppels;
    std::vector<double> arrivees;
    size_t vues = 0;
    // Ten requests in 0.5 s, the last drained by 0.51 s.
    for (int i = 0; i < 520; ++i)
    {
        mBoucle.Avance(kPas);
        const std::vector<stAppelFaux> idles = Appels(effEditIdle, depuis);
        for (; vues < idles.size(); ++vues)
            arrivees.push_back(mBoucle.Maintenant());
    }
    ASSERT_EQ(arrivees.size(), 10u);
    for (size_t k = 0; k < arrivees.size(); ++k)
    {
        const double demande = VstGuiNSView_MORVEXplay::kPeriodeIdle * static_cast<double>(k + 1);
        EXPECT_GE(arrivees[k], demande - kTolerancePas) << k;
        EXPECT_LE(arrivees[k], demande + VstGuiNSView_MORVEXplay::kPeriodeEvenements + kTolerancePas) << k;
    }
}

TEST_F(AudioUnitEditeurVue, FullQueueDropsTheNewEntryAndPendingCallsDropAnIdle)
{
    auto* vue = static_cast<VstGuiNSView_MORVEXplay*>(Vue());
    ASSERT_NE(vue, nullptr);
    const int depuis = mC->nombreAppels;
    // Nine entries fit; the tenth would make the queue look empty, so it is dropped.
    for (int i = 0; i < VstGuiNSView_MORVEXplay::kTailleFifo - 1; ++i)
        EXPECT_TRUE(vue->dispatch(0, kOpcodeQuelconque, i, 0, nullptr, 0.0f)) << i;
    EXPECT_FALSE(vue->dispatch(0, kOpcodeQuelconque, 99, 0, nullptr, 0.0f));
    EXPECT_FALSE(vue->dispatch(0, effEditIdle, 0, 0, nullptr, 0.0f));
    mBoucle.Avance(VstGuiNSView_MORVEXplay::kPeriodeEvenements);
    const std::vector<stAppelFaux> passes = Appels(kOpcodeQuelconque, depuis);
    ASSERT_EQ(passes.size(), 9u);
    for (size_t i = 0; i < passes.size(); ++i)
        EXPECT_EQ(passes[i].index, static_cast<VstInt32>(i));
    EXPECT_TRUE(Appels(effEditIdle, depuis).empty());
    // Drained, the queue takes an idle again.
    EXPECT_TRUE(vue->dispatch(0, effEditIdle, 0, 0, nullptr, 0.0f));
}

TEST_F(AudioUnitEditeurVue, LeavingTheWindowClosesOnceAndEnteringOpensAgain)
{
    NSView* vue = Vue();
    ASSERT_NE(vue, nullptr);
    const stFenetreHote fenetre = FenetreHote();
    int depuis = mC->nombreAppels;
    vue->AjouteDans(fenetre);
    EXPECT_TRUE(Ouvertures(depuis).empty()) << "already open";

    vue->Retire();
    EXPECT_EQ(Appels(effEditClose, depuis).size(), 1u);
    // Closed, the timers go on but nothing reaches the editor.
    mBoucle.Avance(0.2);
    EXPECT_TRUE(Appels(effEditIdle, depuis).empty());

    depuis = mC->nombreAppels;
    vue->AjouteDans(fenetre);
    ExpectOuverture(depuis, vue);
    // The reopening replaced the earlier timer pair: one idle per period, not two, after the one request
    // left queued while closed.
    EXPECT_EQ(mBoucle.NombreMinuteries(), 2);
    depuis = mC->nombreAppels;
    mBoucle.Avance(0.5 + VstGuiNSView_MORVEXplay::kPeriodeEvenements + kTolerancePas);
    EXPECT_EQ(Appels(effEditIdle, depuis).size(), 11u);
}
// Without a plug-in the opening calls answer -1, no editor window appears and the factory gives no view.
class AudioUnitEditeurVueInerte : public AuFixture
{
protected:
    void SetUp() override
    {
        if (!mServeur.Demarre()) GTEST_SKIP() << "Xvfb cannot be started";
        AuFixture::SetUp();
    }
    ServeurX mServeur;
};

TEST_F(AudioUnitEditeurVueInerte, NoPluginGivesNoView)
{
    AudioUnit u = Ouvre();
    ASSERT_NE(u, nullptr);
    {
        // The loop outlives the factory, whose view invalidates its timers on it.
        BoucleManuelle boucle;
        std::unique_ptr<AUCocoaUIBase> fabrique(FabriqueVue(u));
        ASSERT_NE(fabrique, nullptr);
        EXPECT_EQ(fabrique->uiViewForAudioUnit(u, {100.0, 100.0}, &boucle), nullptr);
    }
    Ferme(u);
}
} // namespace
