// Draws the editor's artwork: for every row of the manifest (id, width, height, frames, kind) one PNG
// bmp%05d.png of exactly that size, its frames stacked vertically and drawn after the row's kind.
//   artwork MANIFEST.tsv OUTPUT_FOLDER
// The pictures are plain vector drawings of our own: dark panels, discs with a pointer for knobs, lit
// and unlit faces for switches and buttons, keys for the keyboard.
#include "Legendes.h"
#include "Palette.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// The knobs' pointer sweeps 270 degrees, from -135 to +135 degrees around the top.
constexpr double kDebutCourse = -135.0;
constexpr double kCourse = 270.0;

struct Decoupe
{
    int x, y, largeur, hauteur;
};

struct Ligne
{
    int id, largeur, hauteur, frames;
    std::string genre;
    // Rectangles left transparent in every frame (a white key's notches, where the black keys show).
    std::vector<Decoupe> decoupes;
    struct
    {
        double x = -1, y = -1, r = 0;
    } disque;        // a knob's disc, when not the picture's middle
    Decoupe corps{}; // a wheel's body, when not the picture's middle
};

// A key's own lit state in frame f of its strip. The keyboard chooses a white key's frame from its own
// state and its left neighbours': 3-frame strips 0 dark, 1 and 2 lit; 8-frame strips 4 p(k) + 2 p(k-2) +
// p(k-1). Only the key's own state lights it, so pressing C leaves D dark.
bool ToucheAllumee(int f, int n)
{
    constexpr int kBitPropre = 4;
    return n == 8 ? (f & kBitPropre) != 0 : f > 0;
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
void Frame(cairo_t* c, const Ligne& l, double h, double y0, int f, int n)
{
    const std::string& genre = l.genre;
    const double w = l.largeur;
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
        const bool disque = l.disque.r > 0;
        const double cx = disque ? l.disque.x : w / 2.0, cy = y0 + (disque ? l.disque.y : h / 2.0);
        if (genre == "wheel")
        {
            const double x = l.corps.largeur > 0 ? l.corps.x : w * 0.2;
            const double y = l.corps.largeur > 0 ? l.corps.y : 2;
            const double lc = l.corps.largeur > 0 ? l.corps.largeur : w * 0.6;
            const double hc = l.corps.largeur > 0 ? l.corps.hauteur : h - 4;
            Rectangle(c, x + 0.5, y0 + y + 0.5, lc - 1, hc - 1, kFondSombre, kBord);
            // ribs, and the lit mark at the wheel's position
            Couleur_(c, kEteint);
            for (double yr = y + 4; yr < y + hc - 4; yr += 6)
            {
                cairo_rectangle(c, x + 2, y0 + yr, lc - 4, 1);
                cairo_fill(c);
            }
            Couleur_(c, kAccent);
            cairo_rectangle(c, x + 1, y0 + y + 1 + (hc - 8) * (1.0 - t), lc - 2, 6);
            cairo_fill(c);
            return;
        }
        const double r = disque ? l.disque.r : std::max(1.0, std::min(w, h) / 2.0 - 1.5);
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
    else if (genre == "popup")
    {
        // the bubble: its text sits above the bottom 10 pixels, where a small tail points down
        constexpr double kQueue = 10;
        Rectangle(c, 0.5, y0 + 0.5, w - 1, h - kQueue - 1, kNoir, kAccent);
        Couleur_(c, kAccent);
        cairo_move_to(c, 8, y0 + h - kQueue - 1);
        cairo_line_to(c, 16, y0 + h - kQueue - 1);
        cairo_line_to(c, 8, y0 + h - 2);
        cairo_close_path(c);
        cairo_fill(c);
    }
    else if (genre == "menu" || genre == "text")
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
        // a lit black key a deeper orange than a lit white one, so that two neighbours held stay apart
        const Couleur face =
            ToucheAllumee(f, n) ? (blanche ? kAccent : kAccentProfond) : (blanche ? kBlanc : kNoir);
        Rectangle(c, 0.5, y0 + 0.5, w - 1, h - 1, face, blanche ? kEteint : kBord);
    }
    else // sprite and anything else: a disc
    {
        Couleur_(c, allume ? kAccent : kBlanc);
        cairo_arc(c, w / 2.0, y0 + h / 2.0, std::max(1.0, std::min(w, h) / 2.0 - 1), 0, 2 * kPi);
        cairo_fill(c);
    }
}

bool LitDecoupes(const std::string& texte, std::vector<Decoupe>& decoupes)
{
    std::istringstream liste(texte);
    std::string morceau;
    while (std::getline(liste, morceau, ';'))
    {
        Decoupe d{};
        char v1 = 0, v2 = 0, v3 = 0;
        std::istringstream champs(morceau);
        if (!(champs >> d.x >> v1 >> d.y >> v2 >> d.largeur >> v3 >> d.hauteur) || v1 != ',' || v2 != ',' ||
            v3 != ',' || d.largeur <= 0 || d.hauteur <= 0)
            return false;
        decoupes.push_back(d);
    }
    return true;
}

// The row's options after its kind: cut=x,y,w,h;... (rectangles left transparent), for a knob
// disc=cx,cy,r and for a wheel body=x,y,w,h (drawn where the sensitive zone is, instead of the picture's
// middle).
bool LitOptions(std::istringstream& champs, Ligne& l)
{
    std::string option;
    while (champs >> option)
    {
        if (option.rfind("cut=", 0) == 0)
        {
            if (!LitDecoupes(option.substr(4), l.decoupes)) return false;
        }
        else if (option.rfind("disc=", 0) == 0)
        {
            std::istringstream v(option.substr(5));
            char v1 = 0, v2 = 0;
            if (!(v >> l.disque.x >> v1 >> l.disque.y >> v2 >> l.disque.r) || v1 != ',' || v2 != ',' ||
                l.disque.r <= 0)
                return false;
        }
        else if (option.rfind("body=", 0) == 0)
        {
            std::vector<Decoupe> corps;
            if (!LitDecoupes(option.substr(5), corps) || corps.size() != 1) return false;
            l.corps = corps[0];
        }
        else
            return false;
    }
    return true;
}

class CGenerateur
{
public:
    CGenerateur(std::string dossier, const std::vector<stLegende>& legendes, std::FILE* rapport)
        : mDossier(std::move(dossier)), mLegendes(legendes), mRapport(rapport)
    {
    }
    bool Prepare(std::string& erreur) const { return mTextes.VerifiePolice(erreur); }

    bool Dessine(const Ligne& l, std::string& erreur)
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.largeur, l.hauteur);
        cairo_t* c = cairo_create(s);
        const int n = l.frames < 1 ? 1 : l.frames;
        const double h = static_cast<double>(l.hauteur) / n;
        bool ok = true;
        for (int f = 0; f < n && ok; ++f)
        {
            cairo_save(c);
            cairo_rectangle(c, 0, f * h, l.largeur, h);
            cairo_clip(c);
            Frame(c, l, h, f * h, f, n);
            cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
            for (const Decoupe& d : l.decoupes)
                cairo_rectangle(c, d.x, f * h + d.y, d.largeur, d.hauteur);
            cairo_fill(c);
            cairo_set_operator(c, CAIRO_OPERATOR_OVER);
            for (const stLegende& g : mLegendes)
                if (g.bitmap == l.id && ok) ok = Legende(c, l, g, h, f, erreur);
            cairo_restore(c);
        }
        cairo_destroy(c);
        char nom[32];
        std::snprintf(nom, sizeof nom, "/bmp%05d.png", l.id);
        const std::string chemin = mDossier + nom;
        const std::string temporaire = chemin + ".tmp";
        if (ok && !(cairo_surface_write_to_png(s, temporaire.c_str()) == CAIRO_STATUS_SUCCESS &&
                    std::rename(temporaire.c_str(), chemin.c_str()) == 0))
        {
            erreur = "cannot write bitmap " + std::to_string(l.id) + " into " + mDossier;
            ok = false;
        }
        cairo_surface_destroy(s);
        return ok;
    }

private:
    // One caption on frame f; the texts of the first frame go to the report with their measured box.
    bool Legende(cairo_t* c, const Ligne& l, const stLegende& g, double h, int f, std::string& erreur)
    {
        const std::string ou =
            "caption row " + std::to_string(g.ligne) + " of bitmap " + std::to_string(l.id);
        if (g.genre != "scale" && (g.x < 0 || g.y < 0 || g.x + g.largeur > l.largeur || g.y + g.hauteur > h))
        {
            erreur = ou + ": its box lies outside the picture";
            return false;
        }
        stMesure m;
        if (!mTextes.Dessine(c, g, f * h, m, erreur))
        {
            erreur = ou + ": " + erreur;
            return false;
        }
        if (g.genre == "text" && f == 0)
        {
            std::string texte;
            for (char x : g.texte)
                texte += x == '\n' ? std::string("\\n") : std::string(1, x);
            std::fprintf(mRapport, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%s\n", l.id, g.x, g.y, g.largeur,
                         g.hauteur, m.x, m.y, m.largeur, m.hauteur, texte.c_str());
        }
        return true;
    }

    std::string mDossier;
    const std::vector<stLegende>& mLegendes;
    std::FILE* mRapport;
    CLegendes mTextes;
};
} // namespace

// Under LeakSanitizer (the sanitized build runs this tool while it builds): fontconfig keeps its
// configuration and caches for the life of the process, as tests/sanitizers/lsan.supp says for the tests.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: artwork MANIFEST.tsv CAPTIONS.tsv OUTPUT_FOLDER REPORT.tsv\n");
        return 2;
    }
    std::ifstream manifeste(argv[1]);
    if (!manifeste)
    {
        std::fprintf(stderr, "artwork: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<stLegende> legendes;
    std::string erreur;
    if (!LitLegendes(argv[2], legendes, erreur))
    {
        std::fprintf(stderr, "artwork: %s\n", erreur.c_str());
        return 1;
    }
    const std::string rapportTemporaire = std::string(argv[4]) + ".tmp";
    std::FILE* rapport = std::fopen(rapportTemporaire.c_str(), "w");
    if (!rapport)
    {
        std::fprintf(stderr, "artwork: cannot write %s\n", argv[4]);
        return 1;
    }
    std::fprintf(rapport, "# bitmap\tbox x\ty\tw\th\tdrawn x\ty\tw\th\ttext (family %s)\n",
                 CLegendes::kFamille);
    CGenerateur generateur(argv[3], legendes, rapport);
    if (!generateur.Prepare(erreur))
    {
        std::fprintf(stderr, "artwork: %s\n", erreur.c_str());
        std::fclose(rapport);
        return 1;
    }
    std::string texte;
    int numero = 0, dessines = 0;
    std::set<int> ids;
    bool ok = true;
    while (ok && std::getline(manifeste, texte))
    {
        ++numero;
        if (texte.empty() || texte[0] == '#') continue;
        std::istringstream champs(texte);
        Ligne l;
        if (!(champs >> l.id >> l.largeur >> l.hauteur >> l.frames >> l.genre) || l.id < 0 ||
            l.largeur <= 0 || l.hauteur <= 0 || l.frames < 1 || l.hauteur % l.frames != 0 ||
            !LitOptions(champs, l))
        {
            erreur = std::string(argv[1]) + ":" + std::to_string(numero) + ": bad row";
            ok = false;
            break;
        }
        ids.insert(l.id);
        ok = generateur.Dessine(l, erreur);
        ++dessines;
    }
    for (const stLegende& g : legendes)
        if (ok && !ids.count(g.bitmap))
        {
            erreur = "caption row " + std::to_string(g.ligne) + ": bitmap " + std::to_string(g.bitmap) +
                     " is not in the manifest";
            ok = false;
        }
    ok = std::fclose(rapport) == 0 && ok;
    if (!ok || std::rename(rapportTemporaire.c_str(), argv[4]) != 0)
    {
        std::fprintf(stderr, "artwork: %s\n", erreur.empty() ? "cannot write the report" : erreur.c_str());
        std::remove(rapportTemporaire.c_str());
        return 1;
    }
    std::printf("artwork: %d bitmaps, %zu captions\n", dessines, legendes.size());
    return 0;
}
