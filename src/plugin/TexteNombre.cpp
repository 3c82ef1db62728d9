#include "plugin/TexteNombre.h"

#include <charconv>
#include <cstring>

namespace
{
void Ajoute(char* texte, std::size_t taille, const char* debut, const char* fin)
{
    if (taille == 0) return;
    const std::size_t longueur = strnlen(texte, taille - 1);
    std::size_t n = static_cast<std::size_t>(fin - debut);
    if (n > taille - 1 - longueur) n = taille - 1 - longueur;
    std::memcpy(texte + longueur, debut, n);
    texte[longueur + n] = 0;
}
} // namespace

void AjouteTexte(char* texte, std::size_t taille, const char* ajout)
{
    Ajoute(texte, taille, ajout, ajout + std::strlen(ajout));
}

void AjouteFixe(char* texte, std::size_t taille, double v, int decimales)
{
    char tampon[400];
    const auto r = std::to_chars(tampon, tampon + sizeof(tampon), v, std::chars_format::fixed, decimales);
    if (r.ec != std::errc()) return;
    Ajoute(texte, taille, tampon, r.ptr);
}

void AjouteEntier(char* texte, std::size_t taille, long v, bool signe)
{
    char tampon[24];
    char* debut = tampon;
    if (signe && v >= 0) *debut++ = '+';
    const auto r = std::to_chars(debut, tampon + sizeof(tampon), v);
    Ajoute(texte, taille, tampon, r.ptr);
}

void AjouteEntierChiffres(char* texte, std::size_t taille, long v, int chiffres)
{
    char tampon[48];
    char* p = tampon;
    unsigned long absolu = v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    if (v < 0) *p++ = '-';
    char chiffresTexte[24];
    const auto r = std::to_chars(chiffresTexte, chiffresTexte + sizeof(chiffresTexte), absolu);
    const int n = static_cast<int>(r.ptr - chiffresTexte);
    for (int k = n; k < chiffres && k < 20; ++k)
        *p++ = '0';
    std::memcpy(p, chiffresTexte, static_cast<std::size_t>(n));
    p += n;
    Ajoute(texte, taille, tampon, p);
}
