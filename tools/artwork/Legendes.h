// The words and marks drawn over the generated pictures: captions and texts in boxes (pango, DejaVu
// Sans), section frames and knob scales, read from the captions table (resources/artwork/captions.tsv).
// Every text is measured as drawn; a text that does not fit its box fails the generator, and the
// measured boxes are written to a report that the tests read.
#pragma once

#include <cairo.h>
#include <string>
#include <vector>

struct stLegende
{
    int bitmap = 0;
    std::string genre; // text, frame or scale
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    std::string style; // text: label, section, title, body, button, small
    char alignement = 'c';
    std::string texte;
    int ligne = 0; // in the table, for messages
};

// The measured box of a drawn text, in the picture's pixels.
struct stMesure
{
    int x = 0, y = 0, largeur = 0, hauteur = 0;
};

// Reads the table; false with a message naming the bad row.
bool LitLegendes(const std::string& chemin, std::vector<stLegende>& legendes, std::string& erreur);

class CLegendes
{
public:
    static constexpr const char* kFamille = "DejaVu Sans";

    CLegendes();
    ~CLegendes();
    CLegendes(const CLegendes&) = delete;
    CLegendes& operator=(const CLegendes&) = delete;

    // False with a message when fontconfig gives another family than kFamille for a style.
    bool VerifiePolice(std::string& erreur) const;
    // Draws l into the frame whose top is y0. A text gives its measured box; false with a message when
    // it does not fit its box.
    bool Dessine(cairo_t* c, const stLegende& l, double y0, stMesure& mesure, std::string& erreur) const;

private:
    cairo_font_options_t* mOptions;
};
