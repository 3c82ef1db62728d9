// Draws the editor's artwork: for every row of the manifest (id, width, height, frames, kind) one PNG
// bmp%05d.png of exactly that size, its frames stacked vertically and drawn after the row's kind.
//   artwork MANIFEST.tsv OUTPUT_FOLDER
// The pictures are plain vector drawings of our own: dark panels, discs with a pointer for knobs, lit
// and unlit faces for switches and buttons, keys for the keyboard.
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// The knobs' pointer sweeps 270 degrees, from -135 to +135 degrees around the top.
constexpr double kDebutCourse = -135.0;
constexpr double kCourse = 270.0;

struct Ligne
{
    int id, largeur, hauteur, frames;
    std::string genre;
};

struct Couleur
{
    double r, g, b;
};
constexpr Couleur kFondSombre{0.13, 0.15, 0.18};
constexpr Couleur kFondClair{0.22, 0.25, 0.30};
constexpr Couleur kBord{0.40, 0.46, 0.54};
constexpr Couleur kAccent{1.00, 0.60, 0.10};
constexpr Couleur kEteint{0.28, 0.30, 0.33};
constexpr Couleur kBlanc{0.93, 0.93, 0.90};
constexpr Couleur kNoir{0.08, 0.08, 0.09};

void Couleur_(cairo_t* c, Couleur k)
{
    cairo_set_source_rgb(c, k.r, k.g, k.b);
}

void Rectangle(cairo_t* c, double x, double y, double w, double h, Couleur fond, Couleur bord)
{
    Couleur_(c, fond);
    cairo_rectangle(c, x, y, w, h);
    cairo_fill_preserve(c);
    Couleur_(c, bord);
    cairo_set_line_width(c, 1.0);
    cairo_stroke(c);
}

// One frame of w x h at y0; t runs from 0 (first frame) to 1 (last frame).
void Frame(cairo_t* c, const std::string& genre, double w, double h, double y0, int f, int n)
{
    const double t = n > 1 ? static_cast<double>(f) / (n - 1) : 0.0;
    const bool allume = f > 0;
    if (genre == "background" || genre == "dialog" || genre == "pad" || genre == "curve")
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h);
        cairo_pattern_add_color_stop_rgb(g, 0, kFondClair.r, kFondClair.g, kFondClair.b);
        cairo_pattern_add_color_stop_rgb(g, 1, kFondSombre.r, kFondSombre.g, kFondSombre.b);
        cairo_set_source(c, g);
        cairo_rectangle(c, 0, y0, w, h);
        cairo_fill(c);
        cairo_pattern_destroy(g);
        Couleur_(c, kBord);
        cairo_set_line_width(c, 1.0);
        cairo_rectangle(c, 0.5, y0 + 0.5, w - 1, h - 1);
        cairo_stroke(c);
        if (genre == "pad" || genre == "curve")
            for (int i = 1; i < 4; ++i)
            {
                cairo_move_to(c, w * i / 4.0, y0);
                cairo_line_to(c, w * i / 4.0, y0 + h);
                cairo_move_to(c, 0, y0 + h * i / 4.0);
                cairo_line_to(c, w, y0 + h * i / 4.0);
                cairo_stroke(c);
            }
    }
    else if (genre == "knob" || genre == "wheel")
    {
        const double cx = w / 2.0, cy = y0 + h / 2.0;
        if (genre == "wheel")
        {
            Rectangle(c, w * 0.2, y0 + 2, w * 0.6, h - 4, kFondSombre, kBord);
            Couleur_(c, kAccent);
            cairo_rectangle(c, w * 0.2, y0 + 2 + (h - 10) * (1.0 - t), w * 0.6, 6);
            cairo_fill(c);
            return;
        }
        const double r = std::max(1.0, std::min(w, h) / 2.0 - 1.5);
        Couleur_(c, kFondClair);
        cairo_arc(c, cx, cy, r, 0, 2 * kPi);
        cairo_fill_preserve(c);
        Couleur_(c, kBord);
        cairo_set_line_width(c, 1.0);
        cairo_stroke(c);
        const double a = (kDebutCourse + kCourse * t - 90.0) * kPi / 180.0;
        Couleur_(c, kAccent);
        cairo_set_line_width(c, std::max(1.5, r / 6.0));
        cairo_move_to(c, cx + 0.3 * r * std::cos(a), cy + 0.3 * r * std::sin(a));
        cairo_line_to(c, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_stroke(c);
    }
    else if (genre == "switch" || genre == "led" || genre == "button" || genre == "multiswitch")
    {
        const Couleur face = allume ? kAccent : kEteint;
        if (genre == "led")
        {
            Couleur_(c, face);
            cairo_arc(c, w / 2.0, y0 + h / 2.0, std::max(1.0, std::min(w, h) / 2.0 - 1), 0, 2 * kPi);
            cairo_fill(c);
            return;
        }
        Rectangle(c, 0.5, y0 + 0.5, w - 1, h - 1, kFondSombre, kBord);
        // A lit bar whose length follows the position: multi-position switches show where they stand.
        const double part = genre == "multiswitch" ? (n > 1 ? t : 1.0) : 1.0;
        Couleur_(c, face);
        cairo_rectangle(c, 2, y0 + 2, std::max(1.0, (w - 4) * std::max(part, 0.25)), h - 4);
        cairo_fill(c);
    }
    else if (genre == "handle")
        Rectangle(c, 0.5, y0 + 0.5, w - 1, h - 1, kAccent, kBlanc);
    else if (genre == "track")
    {
        Rectangle(c, 0, y0, w, h, kFondSombre, kBord);
        Couleur_(c, kNoir);
        cairo_rectangle(c, w / 2.0 - 1, y0 + 2, 2, h - 4);
        cairo_fill(c);
    }
    else if (genre == "menu" || genre == "text" || genre == "popup")
    {
        Rectangle(c, 0.5, y0 + 0.5, w - 1, h - 1, kNoir, kBord);
        if (genre == "menu")
        {
            Couleur_(c, kBord);
            cairo_move_to(c, w - 10, y0 + h / 2.0 - 2);
            cairo_line_to(c, w - 4, y0 + h / 2.0 - 2);
            cairo_line_to(c, w - 7, y0 + h / 2.0 + 2);
            cairo_close_path(c);
            cairo_fill(c);
        }
    }
    else if (genre == "keyboard")
        Rectangle(c, 0, y0, w, h, kNoir, kBord);
    else if (genre == "whitekey" || genre == "blackkey")
    {
        const bool blanche = genre == "whitekey";
        const Couleur face = allume ? kAccent : (blanche ? kBlanc : kNoir);
        Rectangle(c, 0.5, y0 + 0.5, w - 1, h - 1, face, blanche ? kEteint : kBord);
    }
    else // sprite and anything else: a disc
    {
        Couleur_(c, allume ? kAccent : kBlanc);
        cairo_arc(c, w / 2.0, y0 + h / 2.0, std::max(1.0, std::min(w, h) / 2.0 - 1), 0, 2 * kPi);
        cairo_fill(c);
    }
}

bool Dessine(const Ligne& l, const std::string& dossier)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.largeur, l.hauteur);
    cairo_t* c = cairo_create(s);
    const int n = l.frames < 1 ? 1 : l.frames;
    const double h = static_cast<double>(l.hauteur) / n;
    for (int f = 0; f < n; ++f)
    {
        cairo_save(c);
        cairo_rectangle(c, 0, f * h, l.largeur, h);
        cairo_clip(c);
        Frame(c, l.genre, l.largeur, h, f * h, f, n);
        cairo_restore(c);
    }
    cairo_destroy(c);
    char nom[32];
    std::snprintf(nom, sizeof nom, "/bmp%05d.png", l.id);
    const std::string chemin = dossier + nom;
    const std::string temporaire = chemin + ".tmp";
    const bool ok = cairo_surface_write_to_png(s, temporaire.c_str()) == CAIRO_STATUS_SUCCESS &&
                    std::rename(temporaire.c_str(), chemin.c_str()) == 0;
    cairo_surface_destroy(s);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: artwork MANIFEST.tsv OUTPUT_FOLDER\n");
        return 2;
    }
    std::ifstream manifeste(argv[1]);
    if (!manifeste)
    {
        std::fprintf(stderr, "artwork: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string texte;
    int numero = 0, dessines = 0;
    while (std::getline(manifeste, texte))
    {
        ++numero;
        if (texte.empty() || texte[0] == '#') continue;
        std::istringstream champs(texte);
        Ligne l;
        if (!(champs >> l.id >> l.largeur >> l.hauteur >> l.frames >> l.genre) || l.id < 0 ||
            l.largeur <= 0 || l.hauteur <= 0 || l.frames < 1 || l.hauteur % l.frames != 0)
        {
            std::fprintf(stderr, "artwork: %s:%d: bad row\n", argv[1], numero);
            return 1;
        }
        if (!Dessine(l, argv[2]))
        {
            std::fprintf(stderr, "artwork: cannot write bitmap %d into %s\n", l.id, argv[2]);
            return 1;
        }
        ++dessines;
    }
    std::printf("artwork: %d bitmaps\n", dessines);
    return 0;
}
