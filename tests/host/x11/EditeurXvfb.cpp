// The editor opened by a host in a real X server: the test starts its own Xvfb, makes a window of the
// size effEditGetRect gives, opens the editor in it through the ABI, idles it as a host's GUI thread
// does, checks the child window and what it shows, closes and opens again.
#include "HoteFixture.h"
#include "hote/ServeurX.h"
#include "state/IndexParametres.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
constexpr unsigned long kFondHote = 0xff00ff; // a colour no panel pixel has
constexpr int kIdleMs = 20;
constexpr int kIdlesAffichage = 25;
constexpr int kAttenteServeurS = 10;

// The window's pixels, row by row.
std::vector<unsigned long> Pixels(Display* affichage, Window fenetre, int largeur, int hauteur)
{
    std::vector<unsigned long> v;
    XImage* image = XGetImage(affichage, fenetre, 0, 0, largeur, hauteur, AllPlanes, ZPixmap);
    if (!image) return v;
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            v.push_back(XGetPixel(image, x, y) & 0xffffff);
    XDestroyImage(image);
    return v;
}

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

    // A host window of the editor's size, mapped.
    Window FenetreHote()
    {
        ERect* rect = nullptr;
        if (Dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect) return 0;
        Window hote =
            XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 0, 0, rect->right - rect->left,
                                rect->bottom - rect->top, 0, 0, kFondHote);
        XMapWindow(affichage, hote);
        XSync(affichage, False);
        return hote;
    }
    // The editor opened in a host window.
    Window OuvreDansFenetre()
    {
        Window hote = FenetreHote();
        if (!hote) return 0;
        if (Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(hote))) != 1) return 0;
        Idle(3);
        return hote;
    }
    // Idles until the condition holds, at most `fois` idles: a loaded machine may need more idles than a
    // quiet one before a menu has opened or a pick has reached the plug-in.
    template <typename Condition> bool IdleJusqua(Condition condition, int fois = 250)
    {
        for (int i = 0; i < fois; ++i)
        {
            if (condition()) return true;
            Idle(1);
        }
        return condition();
    }
    // Idles until the host window's picture differs from the one before (a menu has been drawn), then a
    // few idles more for its opening to end.
    bool IdleJusquaNouvelleImage(Window hote)
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(affichage, hote, &a)) return false;
        const std::vector<unsigned long> avant = Pixels(affichage, hote, a.width, a.height);
        const bool change = IdleJusqua([&] { return Pixels(affichage, hote, a.width, a.height) != avant; });
        Idle(10);
        return change;
    }
    // The editor's window: the host window's only child.
    Window Enfant(Window hote)
    {
        Window racine, parent, *enfants = nullptr;
        unsigned int nombre = 0;
        Window enfant = 0;
        if (XQueryTree(affichage, hote, &racine, &parent, &enfants, &nombre) && nombre > 0)
            enfant = enfants[0];
        if (enfants) XFree(enfants);
        return enfant;
    }
    // A synthetic pointer event to the editor's window, then a few idles so the editor handles it.
    void Souris(Window fenetre, int type, int x, int y, unsigned int etat)
    {
        XEvent e{};
        if (type == MotionNotify)
        {
            e.xmotion = XMotionEvent{};
            e.xmotion.type = MotionNotify;
            e.xmotion.window = fenetre;
            e.xmotion.x = x;
            e.xmotion.y = y;
            e.xmotion.state = etat;
            e.xmotion.same_screen = True;
        }
        else
        {
            e.xbutton = XButtonEvent{};
            e.xbutton.type = type;
            e.xbutton.window = fenetre;
            e.xbutton.x = x;
            e.xbutton.y = y;
            e.xbutton.button = Button1;
            e.xbutton.state = etat;
            e.xbutton.same_screen = True;
        }
        e.xany.display = affichage;
        XSendEvent(affichage, fenetre, True,
                   type == MotionNotify ? PointerMotionMask : ButtonPressMask | ButtonReleaseMask, &e);
        XFlush(affichage);
        Idle(2);
    }
    void Clic(Window fenetre, int x, int y, int idlesEnfonce = 0)
    {
        Souris(fenetre, ButtonPress, x, y, 0);
        Idle(idlesEnfonce);
        Souris(fenetre, ButtonRelease, x, y, Button1Mask);
    }
    // The effect made again with the factory bank installed and its editor opened in a host window
    // (returned in hote): the editor's window, or 0.
    Window OuvreAvecUsine(Window& hote)
    {
        mHote.Ferme(mEffet);
        setenv("XDG_DATA_DIRS", MORVEX_PARTAGE_CONSTRUIT, 1);
        mEffet = mHote.Cree();
        if (!mEffet) return 0;
        hote = OuvreDansFenetre();
        return hote ? Enfant(hote) : 0;
    }
    // The X event of a key press or release to the editor's window, handled at the editor's next idle.
    void EvenementTouche(Window fenetre, KeySym symbole, int type)
    {
        XEvent e{};
        e.xkey.type = type;
        e.xkey.display = affichage;
        e.xkey.window = fenetre;
        e.xkey.root = DefaultRootWindow(affichage);
        e.xkey.keycode = XKeysymToKeycode(affichage, symbole);
        e.xkey.same_screen = True;
        XSendEvent(affichage, fenetre, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
        XFlush(affichage);
    }
    // A whole press through the window, with the idles that handle it.
    void Touche(Window fenetre, KeySym symbole)
    {
        for (int type : {KeyPress, KeyRelease})
        {
            EvenementTouche(fenetre, symbole, type);
            Idle(2);
        }
    }

    CServeurX serveur;
    Display* affichage = nullptr;
};

// The background bitmap's size, from its PNG header in the bundle.
bool TailleFond(int& largeur, int& hauteur)
{
    const std::string chemin = std::string(MORVEX_PLUGIN_PATH);
    const std::string bundle = chemin.substr(0, chemin.rfind("/Contents/"));
    FILE* f = std::fopen((bundle + "/Contents/Resources/bmp40000.png").c_str(), "rb");
    if (!f) return false;
    unsigned char entete[24];
    const bool lu = std::fread(entete, 1, sizeof entete, f) == sizeof entete;
    std::fclose(f);
    if (!lu) return false;
    auto mot = [&](int i)
    { return (entete[i] << 24) | (entete[i + 1] << 16) | (entete[i + 2] << 8) | entete[i + 3]; };
    largeur = mot(16);
    hauteur = mot(20);
    return true;
}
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
    Window hote = FenetreHote();
    ASSERT_NE(hote, 0u);
    ASSERT_EQ(Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(hote))), 1);
    Idle(3);
    mHote.Ferme(mEffet);
    mEffet = nullptr;
    XSync(affichage, False);
    EXPECT_EQ(EnfantsVisibles(hote), 0);
    XDestroyWindow(affichage, hote);
}

TEST_F(EditeurXvfb, HasAnEditorOfTheBackgroundsSize)
{
    EXPECT_NE(mEffet->flags & effFlagsHasEditor, 0);
    int largeur = 0, hauteur = 0;
    ASSERT_TRUE(TailleFond(largeur, hauteur));
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right - rect->left, largeur);
    EXPECT_EQ(rect->bottom - rect->top, hauteur);
}

// A drag on knob 0 (45 x 35 at 414, 50): begin-edit, automations and end-edit of index 0, in that order.
TEST_F(EditeurXvfb, DragOnAKnobTellsTheHostInOrder)
{
    Window hote = OuvreDansFenetre();
    ASSERT_NE(hote, 0u);
    Window editeur = Enfant(hote);
    ASSERT_NE(editeur, 0u);
    constexpr int x = 436, y = 67;
    Souris(editeur, ButtonPress, x, y, 0);
    for (int pas = 1; pas <= 8; ++pas)
        Souris(editeur, MotionNotify, x, y - 4 * pas, Button1Mask);
    Souris(editeur, ButtonRelease, x, y - 32, Button1Mask);
    const auto gestes = mHote.Gestes();
    ASSERT_GE(gestes.size(), 3u);
    EXPECT_EQ(gestes.front().opcode, audioMasterBeginEdit);
    EXPECT_EQ(gestes.front().index, 0);
    EXPECT_EQ(gestes.back().opcode, audioMasterEndEdit);
    EXPECT_EQ(gestes.back().index, 0);
    float derniere = -1.0f;
    for (std::size_t i = 1; i + 1 < gestes.size(); ++i)
    {
        EXPECT_EQ(gestes[i].opcode, audioMasterAutomate);
        EXPECT_EQ(gestes[i].index, 0);
        derniere = gestes[i].valeur;
    }
    ASSERT_GE(derniere, 0.0f);
    EXPECT_FLOAT_EQ(mEffet->getParameter(mEffet, 0), derniere);
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// A click on the keyboard's lowest key sounds; the keyboard's and the menus' brackets stay local.
TEST_F(EditeurXvfb, AClickOnAKeyIsHeardAndNoLocalBracketReachesTheHost)
{
    Dispatch(effMainsChanged, 0, 1);
    Window hote = OuvreDansFenetre();
    ASSERT_NE(hote, 0u);
    Window editeur = Enfant(hote);
    std::vector<float> g, d;
    mHote.Rend(mEffet, g, d, 8192); // the start-up fade
    Souris(editeur, ButtonPress, 121 + 5, 170 + 100, 0);
    mHote.Rend(mEffet, g, d, 8192);
    double energie = 0;
    for (float v : g)
        energie += static_cast<double>(v) * v;
    Souris(editeur, ButtonRelease, 121 + 5, 170 + 100, Button1Mask);
    EXPECT_GT(energie, 1e-3);
    Clic(editeur, 890, 5);   // the options menu opens
    Clic(editeur, 100, 300); // and closes
    for (const auto& geste : mHote.Gestes())
        EXPECT_LT(geste.index, 29) << geste.opcode;
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// The learn chord as X11 reports it (Control and Alt held) on the knob of parameter 8 opens the MIDI
// settings panel on that parameter; "64" and Return typed into its controller field bind it.
TEST_F(EditeurXvfb, LearnChordOpensTheMidiPanelWhoseFieldBinds)
{
    constexpr int kCaractereRetour = 0;
    constexpr int kToucheArriere = 1; // the virtual keys of Backspace and Return
    constexpr int kToucheRetour = 4;
    constexpr int kBoutonX = 27 + 40, kBoutonY = 72 + 40;          // the centre of knob 8
    constexpr int kChampX = 240 + 186 + 60, kChampY = 50 + 90 + 9; // the panel's controller field
    Window hote = OuvreDansFenetre();
    ASSERT_NE(hote, 0u);
    Window editeur = Enfant(hote);
    ASSERT_NE(editeur, 0u);
    const unsigned int accord = ControlMask | Mod1Mask;
    Souris(editeur, ButtonPress, kBoutonX, kBoutonY, accord);
    Souris(editeur, ButtonRelease, kBoutonX, kBoutonY, accord | Button1Mask);
    EXPECT_EQ(mEffet->getParameter(mEffet, kCONTROLEUR_MIDI_SELECTION), -1.0f); // unbound so far
    Clic(editeur, kChampX, kChampY);
    for (int i = 0; i < 8; ++i) // the field shows "None"
        Dispatch(effEditKeyDown, 0, kToucheArriere);
    for (char c : {'6', '4'})
        Dispatch(effEditKeyDown, c, 0);
    Dispatch(effEditKeyDown, kCaractereRetour, kToucheRetour);
    Idle(2);
    EXPECT_EQ(mEffet->getParameter(mEffet, kCONTROLEUR_MIDI_SELECTION), 64.0f);
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// Up and Down as X key events to the editor's own window (a host that delivers no effEditKeyDown) step
// through the factory presets; a press the host also delivers as effEditKeyDown counts once.
TEST_F(EditeurXvfb, ArrowKeysOfTheEditorsWindowStepThePreset)
{
    constexpr VstIntPtr kToucheHaut = 12; // the virtual keys of Up and Down in effEditKeyDown
    constexpr VstIntPtr kToucheBas = 14;
    Window hote = 0;
    Window editeur = OuvreAvecUsine(hote);
    ASSERT_NE(editeur, 0u);
    const auto evenement = [&](KeySym symbole, int type) { EvenementTouche(editeur, symbole, type); };
    const auto touche = [&](KeySym symbole) { Touche(editeur, symbole); };
    const auto nom = [&] { return mHote.Texte(mEffet, effGetProgramName); };
    const std::string premier = nom();
    touche(XK_Down);
    const std::string second = nom();
    EXPECT_NE(second, premier);
    touche(XK_Up);
    EXPECT_EQ(nom(), premier);
    // the same press by both ways, in either order: one step each
    touche(XK_Down);
    Dispatch(effEditKeyDown, 0, kToucheBas);
    Idle(2);
    EXPECT_EQ(nom(), second);
    evenement(XK_Up, KeyPress);
    Dispatch(effEditKeyDown, 0, kToucheHaut);
    Idle(2);
    evenement(XK_Up, KeyRelease);
    Idle(2);
    EXPECT_EQ(nom(), premier);
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// With the MIDI panel's controller field focused, Up and Down stay in the field by either way (the host's
// effEditKeyDown and the window's own keys): no preset is loaded, and the field, still focused, binds the
// controller typed afterwards.
TEST_F(EditeurXvfb, ArrowKeysStayInTheFocusedControllerField)
{
    constexpr VstIntPtr kToucheHaut = 12; // the virtual keys of Up, Down and Return in effEditKeyDown
    constexpr VstIntPtr kToucheBas = 14;
    constexpr VstIntPtr kToucheRetour = 4, kToucheArriere = 1, kToucheFin = 9;
    constexpr int kBoutonX = 27 + 40, kBoutonY = 72 + 40;          // the centre of knob 8
    constexpr int kChampX = 240 + 186 + 60, kChampY = 50 + 90 + 9; // the panel's controller field
    Window hote = 0;
    Window editeur = OuvreAvecUsine(hote);
    ASSERT_NE(editeur, 0u);
    const auto nom = [&] { return mHote.Texte(mEffet, effGetProgramName); };
    const std::string avant = nom();
    const unsigned int accord = ControlMask | Mod1Mask;
    Souris(editeur, ButtonPress, kBoutonX, kBoutonY, accord);
    Souris(editeur, ButtonRelease, kBoutonX, kBoutonY, accord | Button1Mask);
    Clic(editeur, kChampX, kChampY);
    for (VstIntPtr t : {kToucheBas, kToucheHaut, kToucheBas})
    {
        Dispatch(effEditKeyDown, 0, t);
        Idle(2);
    }
    for (KeySym s : {XK_Down, XK_Up})
        Touche(editeur, s);
    EXPECT_EQ(nom(), avant);
    Dispatch(effEditKeyDown, 0, kToucheFin); // the field shows "None"
    for (int i = 0; i < 8; ++i)
        Dispatch(effEditKeyDown, 0, kToucheArriere);
    for (char c : {'6', '4'})
        Dispatch(effEditKeyDown, c, 0);
    Dispatch(effEditKeyDown, 0, kToucheRetour);
    Idle(2);
    EXPECT_EQ(mEffet->getParameter(mEffet, kCONTROLEUR_MIDI_SELECTION), 64.0f);
    EXPECT_EQ(nom(), avant);
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// Many openings and closings, idles after each close, one closing with the options menu open.
TEST_F(EditeurXvfb, TwoHundredOpenCloseCycles)
{
    Window hote = FenetreHote();
    ASSERT_NE(hote, 0u);
    void* xid = reinterpret_cast<void*>(static_cast<uintptr_t>(hote));
    for (int tour = 0; tour < 200; ++tour)
    {
        ASSERT_EQ(Dispatch(effEditOpen, 0, 0, xid), 1) << tour;
        Dispatch(effEditIdle);
        if (tour == 100)
        {
            Window editeur = Enfant(hote);
            Souris(editeur, ButtonPress, 890, 5, 0);
            Souris(editeur, ButtonRelease, 890, 5, Button1Mask);
        }
        Dispatch(effEditClose);
        Dispatch(effEditIdle);
        Dispatch(effEditIdle);
        EXPECT_EQ(Dispatch(-13, 436, 0, nullptr, 67.0f), -1); // closed: nothing under any point
    }
    EXPECT_EQ(EnfantsVisibles(hote), 0);
    EXPECT_EQ(Dispatch(effGetVstVersion), 2400);
    XDestroyWindow(affichage, hote);
}

namespace
{
// The keyboard at GUI size 2: 61 keys from MIDI note 36, its top-left corner at (121, 170), an octave 161
// pixels wide. Per note of the octave: the key's left edge from the octave's start, and for a white key
// the width of its lower part (below the black keys).
constexpr int kClavierX = 121, kClavierY = 170, kOctave = 161, kPremiereNote = 36, kNbrTouches = 61;
constexpr int kHauteurNoire = 86, kHauteurBlanche = 144;
struct stTouche
{
    int gauche, largeur;
    bool noire;
};
constexpr stTouche kOctaveTouches[12] = {
    {0, 23, false}, {13, 14, true},  {23, 23, false}, {42, 14, true},   {46, 23, false}, {71, 24, false},
    {84, 13, true}, {94, 23, false}, {111, 11, true}, {116, 23, false}, {135, 13, true}, {138, 23, false},
};

enum eAspect
{
    kSombre,
    kBlancEteint,
    kAllume,
    kAutre
};
eAspect Aspect(unsigned long p)
{
    constexpr unsigned long kClair = 200, kFonce = 60, kPeuBleu = 100;
    const unsigned long r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (r < kFonce && g < kFonce && b < kFonce) return kSombre;
    if (r > kClair && g > kClair && b > kClair) return kBlancEteint;
    if (r > kClair && b < kPeuBleu) return kAllume;
    return kAutre;
}

struct stCasClavier
{
    const char* nom;
    std::vector<int> notes; // held through MIDI
};
void PrintTo(const stCasClavier& c, std::ostream* os)
{
    *os << c.nom;
}

class ClavierXvfb : public EditeurXvfb, public ::testing::WithParamInterface<stCasClavier>
{
protected:
    // The centre of key k's own area: a black key's middle, a white key's lower part.
    static std::pair<int, int> Centre(int k)
    {
        const stTouche& t = kOctaveTouches[k % 12];
        const int x = kClavierX + kOctave * (k / 12) + t.gauche + t.largeur / 2;
        const int y = kClavierY + (t.noire ? kHauteurNoire / 2 : (kHauteurNoire + kHauteurBlanche) / 2);
        return {x, y};
    }
    static bool Noire(int k) { return kOctaveTouches[k % 12].noire; }
};
} // namespace

// What every key shows with the given notes held: unlit black keys dark, unlit white keys white, only
// the held keys lit (a white key's picture once lit also when its left neighbours were).
TEST_P(ClavierXvfb, ShowsBlackKeysAndLightsOnlyTheKeysHeld)
{
    const stCasClavier& cas = GetParam();
    Dispatch(effMainsChanged, 0, 1);
    Window hote = OuvreDansFenetre();
    ASSERT_NE(hote, 0u);
    std::vector<CHoteVst::stMessage> messages;
    for (int n : cas.notes)
        messages.push_back({0, 0x90, static_cast<unsigned char>(n), 100});
    if (!messages.empty()) mHote.EnvoieMidi(mEffet, messages);
    std::vector<float> g, d;
    auto tenue = [&](int k)
    { return std::find(cas.notes.begin(), cas.notes.end(), kPremiereNote + k) != cas.notes.end(); };
    // The plug-in's timer lights the keys at one of its next ticks: idle until the held keys show.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(kAttenteServeurS);
    Idle(kIdlesAffichage);
    for (bool montrees = false; !montrees && std::chrono::steady_clock::now() < limite;)
    {
        mHote.Rend(mEffet, g, d, 512);
        Idle(5);
        montrees = true;
        for (int n : cas.notes)
        {
            const auto [x, y] = Centre(n - kPremiereNote);
            montrees = montrees && Aspect(PixelHote(hote, x, y)) == kAllume;
        }
    }
    XImage* image = XGetImage(affichage, hote, 0, 0, kClavierX + kOctave * 5 + 30,
                              kClavierY + kHauteurBlanche, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    for (int k = 0; k < kNbrTouches; ++k)
    {
        const auto [x, y] = Centre(k);
        const eAspect attendu = tenue(k) ? kAllume : Noire(k) ? kSombre : kBlancEteint;
        EXPECT_EQ(Aspect(XGetPixel(image, x, y) & 0xffffff), attendu)
            << "key " << k << " (MIDI " << kPremiereNote + k << ") at " << x << ", " << y;
    }
    XDestroyImage(image);
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

INSTANTIATE_TEST_SUITE_P(Notes, ClavierXvfb,
                         ::testing::Values(stCasClavier{"none", {}}, stCasClavier{"C4", {60}},
                                           stCasClavier{"Csharp4", {61}}, stCasClavier{"C4_D4", {60, 62}},
                                           stCasClavier{"lowest_and_closing_C", {36, 96}}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The value pop-up shows while the pointer rests on a knob and goes when the pointer leaves the window.
TEST_F(EditeurXvfb, ValuePopUpGoesWhenThePointerLeavesTheEditor)
{
    constexpr int kIdlesSurvol = 12; // more than the editor's idles before the pop-up shows
    constexpr int x = 436, y = 67;   // on knob 0
    Window hote = OuvreDansFenetre();
    ASSERT_NE(hote, 0u);
    Window editeur = Enfant(hote);
    ASSERT_NE(editeur, 0u);
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    const int largeur = rect->right - rect->left, hauteur = rect->bottom - rect->top;
    Idle(kIdlesAffichage);
    const std::vector<unsigned long> avant = Pixels(affichage, hote, largeur, hauteur);
    ASSERT_EQ(avant.size(), static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur))
        << "XGetImage failed";
    Souris(editeur, MotionNotify, x, y, 0);
    Idle(kIdlesSurvol);
    EXPECT_NE(Pixels(affichage, hote, largeur, hauteur), avant) << "no pop-up over the knob";
    XEvent e{};
    e.xcrossing.type = LeaveNotify;
    e.xcrossing.display = affichage;
    e.xcrossing.window = editeur;
    e.xcrossing.x = largeur + 5;
    e.xcrossing.y = y;
    e.xcrossing.mode = NotifyNormal;
    e.xcrossing.detail = NotifyAncestor;
    e.xcrossing.same_screen = True;
    XSendEvent(affichage, editeur, True, LeaveWindowMask, &e);
    XFlush(affichage);
    Idle(kIdlesSurvol);
    EXPECT_EQ(Pixels(affichage, hote, largeur, hauteur), avant) << "the pop-up stayed";
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// The polyphony menu's sixteen entries fit the frame: a click on its last row, at the frame's bottom,
// picks "16".
TEST_F(EditeurXvfb, EveryPolyphonyEntryCanBeReachedWithThePointer)
{
    constexpr int kDerniere = 15;
    constexpr int xMenu = 155, yMenu = 75; // the polyphony menu's face
    constexpr int yDerniere = 305;         // inside the last row, which ends 6 pixels above the bottom
    Window hote = OuvreDansFenetre();
    ASSERT_NE(hote, 0u);
    Window editeur = Enfant(hote);
    ASSERT_NE(editeur, 0u);
    Idle(kIdlesAffichage);
    Clic(editeur, xMenu, yMenu);
    ASSERT_TRUE(IdleJusquaNouvelleImage(hote)) << "the menu did not open";
    Clic(editeur, xMenu, yDerniere);
    EXPECT_TRUE(IdleJusqua(
        [&] { return mEffet->getParameter(mEffet, kNBR_VOICE_POLYPHONY) == static_cast<float>(kDerniere); }))
        << mEffet->getParameter(mEffet, kNBR_VOICE_POLYPHONY);
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// The first macro knob's target menu has 23 entries, taller than the frame: its last row there is "More",
// whose sub-menu holds the entries that do not fit; a click on the sub-menu's last row, inside the frame,
// picks the last target.
TEST_F(EditeurXvfb, EveryMacroTargetEntryCanBeReachedWithThePointer)
{
    constexpr int kDerniere = 22;
    constexpr int xMenu = 500, yMenu = 71; // the menu's face
    constexpr int yDerniere = 305;         // inside the last row of the menu and of its sub-menu
    constexpr int xSousMenu = 650;         // the sub-menu, right of the menu (460-600)
    Window hote = OuvreDansFenetre();
    ASSERT_NE(hote, 0u);
    Window editeur = Enfant(hote);
    ASSERT_NE(editeur, 0u);
    Idle(kIdlesAffichage);
    Clic(editeur, xMenu, yMenu);
    ASSERT_TRUE(IdleJusquaNouvelleImage(hote)) << "the menu did not open";
    Souris(editeur, MotionNotify, xMenu, yDerniere, 0); // "More" opens its sub-menu
    ASSERT_TRUE(IdleJusquaNouvelleImage(hote)) << "the sub-menu did not open";
    Souris(editeur, MotionNotify, xSousMenu, yDerniere, 0);
    Clic(editeur, xSousMenu, yDerniere);
    EXPECT_TRUE(IdleJusqua(
        [&] { return mEffet->getParameter(mEffet, kMEMU_PLAYER1) == static_cast<float>(kDerniere); }))
        << mEffet->getParameter(mEffet, kMEMU_PLAYER1);
    Dispatch(effEditClose);
    XDestroyWindow(affichage, hote);
}

// Two instances, each editor opened, idled and closed on a thread of its own, as a host with one GUI thread
// per plug-in window does. VSTGUI's X connection, its drawing device and the run loop are shared by the
// process, so every pump draws both frames: the two threads must never pump or draw at once (under
// ThreadSanitizer a race there is a report, and without it a use after free in the drawing device).
TEST_F(EditeurXvfb, TwoEditorsIdledOnTwoThreads)
{
    constexpr int kTours = 3;
    constexpr int kIdlesParTour = 15;
    AEffect* autre = mHote.Cree();
    ASSERT_NE(autre, nullptr);
    AEffect* effets[2] = {mEffet, autre};
    Window hotes[2] = {FenetreHote(), FenetreHote()};
    ASSERT_NE(hotes[0], 0u);
    ASSERT_NE(hotes[1], 0u);
    int ouvertures[2] = {0, 0};
    auto filGui = [&](int n)
    {
        void* xid = reinterpret_cast<void*>(static_cast<uintptr_t>(hotes[n]));
        for (int tour = 0; tour < kTours; ++tour)
        {
            ouvertures[n] += static_cast<int>(mHote.Dispatch(effets[n], effEditOpen, 0, 0, xid));
            for (int i = 0; i < kIdlesParTour; ++i)
            {
                mHote.Dispatch(effets[n], effEditIdle);
                std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs / 4));
            }
            mHote.Dispatch(effets[n], effEditClose);
            mHote.Dispatch(effets[n], effEditIdle);
        }
    };
    std::thread premier(filGui, 0), second(filGui, 1);
    premier.join();
    second.join();
    EXPECT_EQ(ouvertures[0], kTours);
    EXPECT_EQ(ouvertures[1], kTours);
    XSync(affichage, False);
    for (Window hote : hotes)
    {
        EXPECT_EQ(EnfantsVisibles(hote), 0);
        XDestroyWindow(affichage, hote);
    }
    EXPECT_EQ(mHote.Dispatch(autre, effGetVstVersion), 2400);
    mHote.Ferme(autre);
}
