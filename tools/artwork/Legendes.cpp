#include "Legendes.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <pango/pangocairo.h>
#include <sstream>

namespace
{
constexpr double kPi = 3.14159265358979323846;

struct stStyle
{
    const char* nom;
    int taille; // pixels
    bool gras;
    Couleur couleur;
};
constexpr stStyle kStyles[] = {
    {"label", 9, false, kLegende}, {"section", 10, true, kAccent}, {"title", 16, true, kBlanc},
    {"body", 11, false, kLegende}, {"button", 9, true, kBlanc},    {"small", 8, false, kBord},
};

const stStyle* Style(const std::string& nom)
{
    for (const stStyle& s : kStyles)
        if (nom == s.nom) return &s;
    return nullptr;
}

PangoFontDescription* Description(const stStyle& s)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, CLegendes::kFamille);
    pango_font_description_set_weight(d, s.gras ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(d, s.taille * PANGO_SCALE);
    return d;
}

// "\n" in the table's text is a line break.
std::string Sauts(const std::string& texte)
{
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i)
        if (texte[i] == '\\' && i + 1 < texte.size() && texte[i + 1] == 'n')
        {
            r += '\n';
            ++i;
        }
        else
            r += texte[i];
    return r;
}

// A section's frame: a rounded outline.
void Cadre(cairo_t* c, const stLegende& l, double y0)
{
    constexpr double kRayon = 4.0;
    const double x = l.x + 0.5, y = y0 + l.y + 0.5, w = l.largeur - 1.0, h = l.hauteur - 1.0;
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - kRayon, y + kRayon, kRayon, -kPi / 2, 0);
    cairo_arc(c, x + w - kRayon, y + h - kRayon, kRayon, 0, kPi / 2);
    cairo_arc(c, x + kRayon, y + h - kRayon, kRayon, kPi / 2, kPi);
    cairo_arc(c, x + kRayon, y + kRayon, kRayon, kPi, 3 * kPi / 2);
    cairo_close_path(c);
    cairo_set_source_rgba(c, kNoir.r, kNoir.g, kNoir.b, 0.25);
    cairo_fill_preserve(c);
    Couleur_(c, kBord);
    cairo_set_line_width(c, 1.0);
    cairo_stroke(c);
}

// A knob's scale: eleven ticks over the knob's 270-degree travel, centred on (x, y), from radius
// `largeur` outwards; the two ends and the middle longer.
void Echelle(cairo_t* c, const stLegende& l, double y0)
{
    constexpr int kTraits = 11;
    constexpr double kDebut = -225.0, kCourse = 270.0, kCourt = 2.5, kLong = 4.5;
    Couleur_(c, kLegende);
    cairo_set_line_width(c, 1.0);
    for (int i = 0; i < kTraits; ++i)
    {
        const double a = (kDebut + kCourse * i / (kTraits - 1)) * kPi / 180.0;
        const double r0 = l.largeur,
                     r1 = r0 + (i == 0 || i == kTraits - 1 || i == kTraits / 2 ? kLong : kCourt);
        cairo_move_to(c, l.x + r0 * std::cos(a), y0 + l.y + r0 * std::sin(a));
        cairo_line_to(c, l.x + r1 * std::cos(a), y0 + l.y + r1 * std::sin(a));
    }
    cairo_stroke(c);
}
} // namespace

bool LitLegendes(const std::string& chemin, std::vector<stLegende>& legendes, std::string& erreur)
{
    std::ifstream f(chemin);
    if (!f)
    {
        erreur = "cannot read " + chemin;
        return false;
    }
    std::string texte;
    for (int numero = 1; std::getline(f, texte); ++numero)
    {
        if (texte.empty() || texte[0] == '#') continue;
        std::istringstream champs(texte);
        stLegende l;
        l.ligne = numero;
        std::string alignement;
        champs >> l.bitmap >> l.genre >> l.x >> l.y >> l.largeur >> l.hauteur >> l.style >> alignement;
        champs >> std::ws;
        std::getline(champs, l.texte);
        l.alignement = alignement.empty() ? '?' : alignement[0];
        const bool estTexte = l.genre == "text";
        const bool bon = champs.eof() && l.largeur > 0 && (l.hauteur > 0 || l.genre == "scale") &&
                         (estTexte ? Style(l.style) != nullptr && !l.texte.empty() &&
                                         (alignement == "l" || alignement == "c" || alignement == "r")
                                   : l.genre == "frame" || l.genre == "scale");
        if (!bon)
        {
            erreur = chemin + ":" + std::to_string(numero) + ": bad row";
            return false;
        }
        l.texte = Sauts(l.texte);
        legendes.push_back(l);
    }
    return true;
}

CLegendes::CLegendes() : mOptions(cairo_font_options_create())
{
    // Crisp small text: grey antialiasing on whole-pixel metrics, hinted outlines.
    cairo_font_options_set_antialias(mOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(mOptions, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(mOptions, CAIRO_HINT_METRICS_ON);
}

CLegendes::~CLegendes()
{
    cairo_font_options_destroy(mOptions);
}

bool CLegendes::VerifiePolice(std::string& erreur) const
{
    PangoFontMap* carte = pango_cairo_font_map_get_default();
    PangoContext* contexte = pango_font_map_create_context(carte);
    bool ok = true;
    for (const stStyle& s : kStyles)
    {
        PangoFontDescription* d = Description(s);
        PangoFont* police = pango_font_map_load_font(carte, contexte, d);
        PangoFontDescription* donnee = police ? pango_font_describe(police) : nullptr;
        const char* famille = donnee ? pango_font_description_get_family(donnee) : nullptr;
        if (!famille || std::string(famille) != kFamille)
        {
            erreur = std::string("fontconfig gives \"") + (famille ? famille : "no font") + "\" for \"" +
                     kFamille + "\" (style " + s.nom + "): install fonts-dejavu-core";
            ok = false;
        }
        if (donnee) pango_font_description_free(donnee);
        if (police) g_object_unref(police);
        pango_font_description_free(d);
        if (!ok) break;
    }
    g_object_unref(contexte);
    return ok;
}

bool CLegendes::Dessine(cairo_t* c, const stLegende& l, double y0, stMesure& mesure,
                        std::string& erreur) const
{
    if (l.genre == "frame")
    {
        Cadre(c, l, y0);
        return true;
    }
    if (l.genre == "scale")
    {
        Echelle(c, l, y0);
        return true;
    }
    const stStyle& s = *Style(l.style);
    PangoLayout* mise = pango_cairo_create_layout(c);
    pango_cairo_context_set_font_options(pango_layout_get_context(mise), mOptions);
    pango_layout_context_changed(mise);
    PangoFontDescription* d = Description(s);
    pango_layout_set_font_description(mise, d);
    pango_font_description_free(d);
    pango_layout_set_width(mise, l.largeur * PANGO_SCALE);
    pango_layout_set_wrap(mise, PANGO_WRAP_WORD);
    pango_layout_set_alignment(mise, l.alignement == 'l'   ? PANGO_ALIGN_LEFT
                                     : l.alignement == 'r' ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_CENTER);
    pango_layout_set_text(mise, l.texte.c_str(), -1);
    // The lines' logical extents (the font's line height, pango's alignment offsets), one box over all,
    // on a whole pixel: a body text from the box's top (under its heading), any other centred in the
    // box's height.
    int gauche = l.largeur, droite = 0, hauteur = 0, lignes = 0;
    PangoLayoutIter* it = pango_layout_get_iter(mise);
    do
    {
        PangoRectangle encre, logique;
        pango_layout_iter_get_line_extents(it, &encre, &logique);
        pango_extents_to_pixels(&logique, nullptr);
        gauche = std::min(gauche, logique.x);
        droite = std::max(droite, logique.x + logique.width);
        hauteur = std::max(hauteur, logique.y + logique.height);
        ++lignes;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    const int haut = l.style == "body" ? l.y : l.y + (l.hauteur - hauteur) / 2;
    mesure = {l.x + gauche, haut, droite - gauche, hauteur};
    // Only a body text wraps; every other text keeps the lines the table gives.
    const int lignesDonnees = 1 + static_cast<int>(std::count(l.texte.begin(), l.texte.end(), '\n'));
    if (gauche < 0 || droite > l.largeur || hauteur > l.hauteur ||
        (l.style != "body" && lignes != lignesDonnees))
    {
        erreur = "text \"" + l.texte + "\" (" + std::to_string(droite - gauche) + " x " +
                 std::to_string(hauteur) + ", " + std::to_string(lignes) +
                 " lines) does not fit its box of " + std::to_string(l.largeur) + " x " +
                 std::to_string(l.hauteur);
        g_object_unref(mise);
        return false;
    }
    Couleur_(c, s.couleur);
    cairo_move_to(c, l.x, y0 + haut);
    pango_cairo_show_layout(c, mise);
    g_object_unref(mise);
    return true;
}
