// The unit's editor view over the real VST bundle, in an Xvfb of the test's own: the view the factory
// makes holds the plug-in's editor (the view takes the editor window's size), and once idled through the
// view's queue the editor paints its panel into the host's window.
#include "AuFixture.h"
#include "FabriqueVue.h"
#include "ServeurX.h"
#include "platform/au/BoucleManuelle.h"
#include "platform/au/NSView.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <xcb/xcb.h>

namespace
{
constexpr double kPas = 0.01;
constexpr int kPauseMs = 10;
// At most 10 s of steps; the window is read every 0.1 s of them.
constexpr int kPasMax = 1000;
constexpr int kPasParVerification = 10;
// A painted panel shows far more than the one or two colours of an empty window.
constexpr size_t kCouleursMin = 16;

class AudioUnitPluginVue : public AuFixture
{
protected:
    void SetUp() override
    {
        if (!mServeur.Demarre()) GTEST_SKIP() << "Xvfb cannot be started";
        AuFixture::SetUp();
        InstalleVst(MORVEX_PLUGIN_PATH);
    }
    // The distinct pixel values of a window's rectangle.
    std::set<std::uint32_t> Couleurs(std::uint32_t fenetre, int largeur, int hauteur)
    {
        xcb_connection_t* c = mServeur.connexion;
        xcb_get_image_cookie_t q =
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, fenetre, 0, 0, static_cast<uint16_t>(largeur),
                          static_cast<uint16_t>(hauteur), ~0u);
        xcb_get_image_reply_t* r = xcb_get_image_reply(c, q, nullptr);
        std::set<std::uint32_t> couleurs;
        if (r == nullptr) return couleurs;
        const auto* p = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(r));
        const int n = xcb_get_image_data_length(r) / 4;
        for (int i = 0; i < n; ++i)
            couleurs.insert(p[i] & 0xFFFFFFu);
        std::free(r);
        return couleurs;
    }

    // The last (topmost) child of a window: the editor's frame window inside the view; 0 without one.
    std::uint32_t DernierEnfant(std::uint32_t fenetre)
    {
        xcb_query_tree_reply_t* r =
            xcb_query_tree_reply(mServeur.connexion, xcb_query_tree(mServeur.connexion, fenetre), nullptr);
        if (r == nullptr) return 0;
        const int n = xcb_query_tree_children_length(r);
        const std::uint32_t dernier = n > 0 ? xcb_query_tree_children(r)[n - 1] : 0;
        std::free(r);
        return dernier;
    }

    ServeurX mServeur;
    BoucleManuelle mBoucle;
};

TEST_F(AudioUnitPluginVue, TheRealEditorPaintsInTheView)
{
    AudioUnit u = Ouvre();
    ASSERT_NE(u, nullptr);
    {
        std::unique_ptr<AUCocoaUIBase> fabrique(FabriqueVue(u));
        ASSERT_NE(fabrique, nullptr);
        NSView* vue = fabrique->uiViewForAudioUnit(u, {100.0, 100.0}, &mBoucle);
        ASSERT_NE(vue, nullptr);
        const int largeur = static_cast<int>(vue->frame().size.width);
        const int hauteur = static_cast<int>(vue->frame().size.height);
        ASSERT_GT(largeur, 0);
        ASSERT_GT(hauteur, 0);

        vue->AjouteDans({mServeur.FenetreHote(largeur, hauteur)});
        // The view's timers, with real time between their steps for the server to deliver the exposures
        // the editor paints on in its idles, until the editor's window (the view's last child, read
        // itself: its visual need not be the host window's) shows the panel.
        bool peint = false;
        for (int i = 0; i < kPasMax && !peint; ++i)
        {
            mBoucle.Avance(kPas);
            std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
            if (i % kPasParVerification != 0) continue;
            const std::uint32_t editeur = DernierEnfant(vue->Xid());
            const size_t n = editeur ? Couleurs(editeur, largeur, hauteur).size() : 0;
            peint = n >= kCouleursMin;
        }
        EXPECT_TRUE(peint);
        vue->Retire();
    }
    Ferme(u);
}
} // namespace
