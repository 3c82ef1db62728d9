// The editor opened by a host in a real X server: the test starts its own Xvfb, makes a window of the
// size effEditGetRect gives, opens the editor in it through the ABI, idles it as a host's GUI thread
// does, checks the child window and what it shows, closes and opens again.
#include "HoteFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr unsigned long kFondHote = 0xff00ff; // a colour no panel pixel has
constexpr int kIdleMs = 20;
constexpr int kIdlesAffichage = 25;
constexpr int kAttenteServeurS = 10;

// An Xvfb of our own on a display number it picks itself (-displayfd), stopped by its process id.
class CServeurX
{
public:
    bool Demarre()
    {
        int tube[2];
        if (pipe(tube) != 0) return false;
        pid = fork();
        if (pid == 0)
        {
            close(tube[0]);
            const std::string fd = std::to_string(tube[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(tube[1]);
        if (pid < 0)
        {
            close(tube[0]);
            return false;
        }
        // The number, then a newline, once the server takes connections.
        std::string texte;
        char c = 0;
        while (read(tube[0], &c, 1) == 1 && c != '\n')
            texte += c;
        close(tube[0]);
        if (texte.empty()) return false;
        nom = ":" + texte;
        return true;
    }
    ~CServeurX()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string nom;

private:
    pid_t pid = -1;
};

class EditeurXvfb : public HoteFixture
{
protected:
    void SetUp() override
    {
        if (!serveur.Demarre()) GTEST_SKIP() << "Xvfb cannot be started";
        setenv("DISPLAY", serveur.nom.c_str(), 1);
        // The server may answer its number a moment before it takes connections.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(kAttenteServeurS);
        while (!(affichage = XOpenDisplay(serveur.nom.c_str())) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
        ASSERT_NE(affichage, nullptr) << serveur.nom;
        HoteFixture::SetUp();
    }
    void TearDown() override
    {
        HoteFixture::TearDown();
        if (affichage) XCloseDisplay(affichage);
        unsetenv("DISPLAY");
    }
    void Idle(int fois)
    {
        for (int i = 0; i < fois; ++i)
        {
            while (XPending(affichage))
            {
                XEvent e;
                XNextEvent(affichage, &e);
            }
            Dispatch(effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
        }
        XSync(affichage, False);
    }
    // The children of the host's window that are mapped.
    int EnfantsVisibles(Window fenetre)
    {
        Window racine, parent, *enfants = nullptr;
        unsigned int nombre = 0;
        if (!XQueryTree(affichage, fenetre, &racine, &parent, &enfants, &nombre)) return -1;
        int visibles = 0;
        for (unsigned int i = 0; i < nombre; ++i)
        {
            XWindowAttributes a;
            if (XGetWindowAttributes(affichage, enfants[i], &a) && a.map_state == IsViewable) ++visibles;
        }
        if (enfants) XFree(enfants);
        return visibles;
    }
    unsigned long PixelHote(Window fenetre, int x, int y)
    {
        XImage* image = XGetImage(affichage, fenetre, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return kFondHote;
        const unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return p;
    }

    CServeurX serveur;
    Display* affichage = nullptr;
};
} // namespace

TEST_F(EditeurXvfb, OpensInTheHostsWindowClosesAndOpensAgain)
{
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    const int largeur = rect->right - rect->left, hauteur = rect->bottom - rect->top;
    ASSERT_GT(largeur, 0);
    ASSERT_GT(hauteur, 0);
    Window hote =
        XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 0, 0, largeur, hauteur, 0, 0, kFondHote);
    XMapWindow(affichage, hote);
    XSync(affichage, False);
    void* xid = reinterpret_cast<void*>(static_cast<uintptr_t>(hote));

    for (int tour = 0; tour < 2; ++tour)
    {
        SCOPED_TRACE(tour);
        ASSERT_EQ(Dispatch(effEditOpen, 0, 0, xid), 1);
        EXPECT_EQ(Dispatch(effEditOpen, 0, 0, xid), 0); // already open: left as it is
        Idle(kIdlesAffichage);
        EXPECT_EQ(EnfantsVisibles(hote), 1);
        // the panel's background covers the host's window
        EXPECT_NE(PixelHote(hote, 5, 5), kFondHote);
        EXPECT_NE(PixelHote(hote, largeur / 2, hauteur - 5), kFondHote);
        Dispatch(effEditClose);
        Idle(2);
        EXPECT_EQ(EnfantsVisibles(hote), 0);
        Dispatch(effEditClose); // twice: nothing
    }
    // the effect still works after the window is gone
    EXPECT_EQ(Dispatch(effGetVstVersion), 2400);
    XDestroyWindow(affichage, hote);
}

// The host gives the effect up with the window still open: the editor closes first.
TEST_F(EditeurXvfb, EffectClosedWithItsWindowOpen)
{
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    Window hote = XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 0, 0, rect->right,
                                      rect->bottom, 0, 0, kFondHote);
    XMapWindow(affichage, hote);
    XSync(affichage, False);
    ASSERT_EQ(Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(hote))), 1);
    Idle(3);
    mHote.Ferme(mEffet);
    mEffet = nullptr;
    XSync(affichage, False);
    EXPECT_EQ(EnfantsVisibles(hote), 0);
    XDestroyWindow(affichage, hote);
}
