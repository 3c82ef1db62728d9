// Numbers written into texts in the "C" convention (a point, never a comma), whatever the process
// locale: the host owns the locale, so nothing here depends on it.
#pragma once

#include <cstddef>

// Appends to the text at `texte` (capacity `taille` bytes, terminated); the text is cut when full.
void AjouteTexte(char* texte, std::size_t taille, const char* ajout);
// Appends v with `decimales` digits after the point, as printf's "%.Nf" would in the C locale.
void AjouteFixe(char* texte, std::size_t taille, double v, int decimales);
// Appends v as a whole number, as printf's "%d" would; `signe` adds "+" before a positive value.
void AjouteEntier(char* texte, std::size_t taille, long v, bool signe = false);
// Appends v with at least `chiffres` digits, as printf's "%.Nd" would.
void AjouteEntierChiffres(char* texte, std::size_t taille, long v, int chiffres);
