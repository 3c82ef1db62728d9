#include "presets/LigneTexte.h"
#include "state/CaracteresTexte.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace
{
bool EstBlanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips the blanks and a "+" sign that atoi and atof accept and from_chars does not.
const char* DebutNombre(const char* texte)
{
    while (EstBlanc(*texte))
        ++texte;
    if (texte[0] == '+' && texte[1] != '-' && texte[1] != '+') ++texte;
    return texte;
}
} // namespace

int CLigneTexte::LectureChaine(FILE* fichier, char* out, int max)
{
    if (fichier == nullptr || out == nullptr || max < 1) return 1;
    int nombre = 0;
    bool commence = false;
    int resultat = 0;
    while (true)
    {
        if (std::feof(fichier))
        {
            resultat = 1;
            break;
        }
        const int c = std::fgetc(fichier);
        if (c == EOF || c == 0)
        {
            resultat = 1;
            break;
        }
        const bool delimiteur = c == '#' || c == '\r' || c == '\n';
        if (commence && delimiteur) break;
        if (delimiteur || c == '!') continue;
        commence = true;
        if (c < 32) continue;
        out[nombre++] = static_cast<char>(c);
        if (nombre == max)
        {
            nombre = max - 1;
            break;
        }
    }
    out[nombre] = 0;
    return resultat;
}

int CLigneTexte::LectureChaineBrute(FILE* fichier, char* out, int garde)
{
    if (fichier == nullptr || out == nullptr || garde < 0) return 1;
    int nombre = 0;
    bool commence = false;
    int resultat = 0;
    while (nombre < garde)
    {
        const int c = std::fgetc(fichier);
        if (c == EOF)
        {
            resultat = 1;
            break;
        }
        const bool delimiteur = c == '#' || c == '\r' || c == '\n';
        if (commence && delimiteur) break;
        if (delimiteur || c == '!') continue;
        commence = true;
        out[nombre++] = static_cast<char>(c);
    }
    out[nombre] = 0;
    return resultat;
}

int CLigneTexte::LectureEntier(FILE* fichier, int* out)
{
    char jeton[kTailleJetonNombre];
    const int resultat = LectureChaine(fichier, jeton, kTailleJetonNombre);
    if (out != nullptr && !ConvertitEntier(jeton, out)) *out = 0;
    return resultat;
}

int CLigneTexte::LectureFloat(FILE* fichier, float* out)
{
    char jeton[kTailleJetonNombre];
    const int resultat = LectureChaine(fichier, jeton, kTailleJetonNombre);
    if (out != nullptr && !ConvertitFlottant(jeton, out)) *out = 0.0f;
    return resultat;
}

int CLigneTexte::LectureChaineCommentaires(FILE* fichier, char* out)
{
    if (fichier == nullptr || out == nullptr) return 1;
    int nombre = 0;
    int resultat = 0;
    while (nombre < kTailleCommentaire)
    {
        const int c = std::fgetc(fichier);
        if (c == EOF)
        {
            resultat = 1;
            break;
        }
        if (c == '#' && nombre > 0) break;
        if (c == '#' || c == '!') continue;
        out[nombre++] = static_cast<char>(c);
    }
    out[nombre] = 0;
    return resultat;
}

bool CLigneTexte::ConvertitEntier(const char* texte, int* out)
{
    if (texte == nullptr || out == nullptr) return false;
    const char* debut = DebutNombre(texte);
    const char* fin = debut + std::strlen(debut);
    long long v = 0;
    const auto [p, ec] = std::from_chars(debut, fin, v);
    (void)p;
    if (ec == std::errc::invalid_argument)
    {
        *out = 0;
        return true;
    }
    if (ec != std::errc{} || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    *out = static_cast<int>(v);
    return true;
}

int CLigneTexte::LectureLigne(FILE* fichier, char* cle, int tailleCle, char* valeur, int tailleValeur,
                              bool* avecValeur)
{
    if (cle != nullptr && tailleCle > 0) cle[0] = 0;
    if (valeur != nullptr && tailleValeur > 0) valeur[0] = 0;
    if (avecValeur != nullptr) *avecValeur = false;
    if (fichier == nullptr) return 1;
    int champ = 0;
    int nCle = 0, nValeur = 0;
    while (true)
    {
        const int c = std::fgetc(fichier);
        if (c == EOF || c == 0) return 1;
        if (c == '\n') return 0;
        if (c == '#')
        {
            ++champ;
            if (champ == 2 && avecValeur != nullptr) *avecValeur = true;
            continue;
        }
        if (c < 32 || c == '!') continue;
        if (champ == 0 && cle != nullptr && nCle + 1 < tailleCle)
        {
            cle[nCle++] = static_cast<char>(c);
            cle[nCle] = 0;
        }
        else if (champ == 1 && valeur != nullptr && nValeur + 1 < tailleValeur)
        {
            valeur[nValeur++] = static_cast<char>(c);
            valeur[nValeur] = 0;
            if (avecValeur != nullptr) *avecValeur = true;
        }
    }
}

bool CLigneTexte::ConvertitFlottant(const char* texte, float* out)
{
    if (texte == nullptr || out == nullptr) return false;
    const char* debut = DebutNombre(texte);
    const char* fin = debut + std::strlen(debut);
    double v = 0.0;
    const auto [p, ec] = std::from_chars(debut, fin, v, std::chars_format::general);
    (void)p;
    if (ec == std::errc::invalid_argument)
    {
        *out = 0.0f;
        return true;
    }
    if (ec != std::errc{} || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    *out = static_cast<float>(v);
    return true;
}

bool CLigneTexte::CaractereAccepte(unsigned char c)
{
    return CaractereTexteAccepte(c);
}

void CLigneTexte::NettoieTexte(char* dest, const char* src, std::size_t taille)
{
    if (dest == nullptr || taille == 0) return;
    std::size_t n = 0;
    if (src != nullptr)
        for (const char* s = src; *s != 0 && n + 1 < taille; ++s)
            if (CaractereAccepte(static_cast<unsigned char>(*s))) dest[n++] = *s;
    // The whole field is written, so that a stored text leaves no trace of an earlier, longer one.
    std::memset(dest + n, 0, taille - n);
}

void CLigneTexte::Ajoute(const char* texte, std::size_t n)
{
    // One byte stays free for the line feed.
    if (mDebordement || mLongueur + n + 1 > sizeof(mLigne))
    {
        mDebordement = true;
        return;
    }
    std::memcpy(mLigne + mLongueur, texte, n);
    mLongueur += n;
}

CLigneTexte& CLigneTexte::Cle(const char* cle, bool sansMarque)
{
    mLongueur = 0;
    mDebordement = false;
    if (!sansMarque) AjouteCaractere('!');
    if (cle != nullptr) Ajoute(cle, std::strlen(cle));
    AjouteCaractere('#');
    return *this;
}

CLigneTexte& CLigneTexte::CleNumero(const char* cle, int numero)
{
    mLongueur = 0;
    mDebordement = false;
    AjouteCaractere('!');
    if (cle != nullptr) Ajoute(cle, std::strlen(cle));
    char chiffres[16];
    const auto r = std::to_chars(chiffres, chiffres + sizeof chiffres, numero);
    Ajoute(chiffres, static_cast<std::size_t>(r.ptr - chiffres));
    AjouteCaractere('#');
    return *this;
}

CLigneTexte& CLigneTexte::Texte(const char* valeur)
{
    const std::size_t avant = mLongueur;
    if (valeur != nullptr)
        for (const char* s = valeur; *s != 0; ++s)
        {
            const auto c = static_cast<unsigned char>(*s);
            if (c >= 32 && c != '#' && c != '!') AjouteCaractere(static_cast<char>(c));
        }
    if (mLongueur == avant && !mDebordement) AjouteCaractere('-');
    AjouteCaractere('#');
    return *this;
}

CLigneTexte& CLigneTexte::Entier(long valeur, int chiffres)
{
    char tampon[32];
    char* p = tampon;
    unsigned long absolu =
        valeur < 0 ? 0ul - static_cast<unsigned long>(valeur) : static_cast<unsigned long>(valeur);
    if (valeur < 0) *p++ = '-';
    char nombre[24];
    const auto r = std::to_chars(nombre, nombre + sizeof nombre, absolu);
    const int n = static_cast<int>(r.ptr - nombre);
    for (int i = n; i < chiffres && i < 16; ++i)
        *p++ = '0';
    std::memcpy(p, nombre, static_cast<std::size_t>(n));
    p += n;
    Ajoute(tampon, static_cast<std::size_t>(p - tampon));
    AjouteCaractere('#');
    return *this;
}

CLigneTexte& CLigneTexte::Flottant(double valeur)
{
    char tampon[48];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::scientific, 6);
    Ajoute(tampon, static_cast<std::size_t>(r.ptr - tampon));
    AjouteCaractere('#');
    return *this;
}

CLigneTexte& CLigneTexte::Fixe(double valeur, int decimales)
{
    char tampon[64];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, decimales);
    if (r.ec != std::errc{})
        mDebordement = true;
    else
        Ajoute(tampon, static_cast<std::size_t>(r.ptr - tampon));
    AjouteCaractere('#');
    return *this;
}

bool CLigneTexte::Ecrit(FILE* fichier)
{
    if (mDebordement || fichier == nullptr) return false;
    mLigne[mLongueur++] = '\n';
    const bool ok = std::fwrite(mLigne, 1, mLongueur, fichier) == mLongueur && !std::ferror(fichier);
    mLongueur = 0;
    return ok;
}
