// Opens the plug-in's editor through the ABI in a window of a private X server, idles it as a host's GUI
// thread does, reads the window's pixels back and writes them as PNG.
//   capture-editeur PLUGIN.so OUT.png [NOTE...]
// MIDI notes given after the file names are held (note-on, then a few blocks rendered so the engine takes
// them) before the idles, so the keyboard shows them lit.
// The X server (Xvfb, on a display number it picks itself) is started here and stopped by its process
// id before the tool returns.
#include "hote/HoteVst.h"
#include "hote/ServeurX.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kIdles = 30;
constexpr int kIdleMs = 20;
constexpr int kAttenteServeurS = 10;
constexpr int kBlocsNotes = 8;
constexpr int kTailleBloc = 512;
constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kVelocite = 100;

// Holds the notes: note-ons, then a few blocks rendered so the engine takes them.
void TientNotes(CHoteVst& hote, AEffect* effet, const std::vector<int>& notes)
{
    if (notes.empty()) return;
    hote.Dispatch(effet, effMainsChanged, 0, 1);
    std::vector<CHoteVst::stMessage> messages;
    for (int n : notes)
        messages.push_back({0, kNoteOn, static_cast<unsigned char>(n), kVelocite});
    hote.EnvoieMidi(effet, messages);
    std::vector<float> gauche, droite;
    for (int i = 0; i < kBlocsNotes; ++i)
        hote.Rend(effet, gauche, droite, kTailleBloc);
}

bool EcritPng(XImage* image, int largeur, int hauteur, const char* chemin)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, largeur, hauteur);
    unsigned char* donnees = cairo_image_surface_get_data(surface);
    const int pas = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
        {
            const uint32_t p = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff;
            *reinterpret_cast<uint32_t*>(donnees + y * pas + 4 * x) = p;
        }
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, chemin) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    constexpr int kNoteMax = 127;
    std::vector<int> notes;
    for (int i = 3; i < argc; ++i)
    {
        char* fin = nullptr;
        const long n = std::strtol(argv[i], &fin, 10);
        if (*fin != '\0' || n < 0 || n > kNoteMax) argc = 0;
        notes.push_back(static_cast<int>(n));
    }
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: capture-editeur PLUGIN.so OUT.png [NOTE...]\n");
        return 2;
    }
    CServeurX serveur("1280x480x24");
    if (!serveur.Demarre())
    {
        std::fprintf(stderr, "capture-editeur: Xvfb cannot be started\n");
        return 1;
    }
    setenv("DISPLAY", serveur.nom.c_str(), 1);
    Display* affichage = nullptr;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(kAttenteServeurS);
    while (!(affichage = XOpenDisplay(serveur.nom.c_str())) && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
    if (!affichage) return 1;
    int resultat = 1;
    {
        CHoteVst hote;
        AEffect* effet = hote.Charge(argv[1]) ? hote.Cree() : nullptr;
        ERect* rect = nullptr;
        if (effet && hote.Dispatch(effet, effEditGetRect, 0, 0, &rect) == 1 && rect)
        {
            const int largeur = rect->right - rect->left, hauteur = rect->bottom - rect->top;
            Window fenetre =
                XCreateSimpleWindow(affichage, DefaultRootWindow(affichage), 0, 0, largeur, hauteur, 0, 0, 0);
            XMapWindow(affichage, fenetre);
            XSync(affichage, False);
            if (hote.Dispatch(effet, effEditOpen, 0, 0,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(fenetre))))
            {
                TientNotes(hote, effet, notes);
                for (int i = 0; i < kIdles; ++i)
                {
                    hote.Dispatch(effet, effEditIdle);
                    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
                }
                XSync(affichage, False);
                if (XImage* image = XGetImage(affichage, fenetre, 0, 0, largeur, hauteur, AllPlanes, ZPixmap))
                {
                    if (EcritPng(image, largeur, hauteur, argv[2])) resultat = 0;
                    XDestroyImage(image);
                }
                hote.Dispatch(effet, effEditClose);
            }
            XDestroyWindow(affichage, fenetre);
        }
        if (effet) hote.Ferme(effet);
    }
    XCloseDisplay(affichage);
    if (resultat != 0) std::fprintf(stderr, "capture-editeur: cannot capture the editor into %s\n", argv[2]);
    return resultat;
}
