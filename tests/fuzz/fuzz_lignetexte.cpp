// Feeds arbitrary bytes to the text-line token readers and the number conversions.
// Input: one byte choosing the token limit, then the file's bytes.
#include "presets/LigneTexte.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille < 2) return 0;
    const int max = 1 + donnees[0] % 100;
    FILE* f = fmemopen(const_cast<std::uint8_t*>(donnees + 1), taille - 1, "rb");
    if (f == nullptr) return 0;
    for (int tour = 0; tour < 4096; ++tour)
    {
        char jeton[128];
        std::memset(jeton, 0x55, sizeof jeton);
        int r = 0;
        switch (tour % 5)
        {
        case 0:
            r = CLigneTexte::LectureChaine(f, jeton, max);
            if (std::strlen(jeton) >= static_cast<std::size_t>(max)) std::abort();
            break;
        case 1:
            r = CLigneTexte::LectureChaineBrute(f, jeton, max);
            if (std::memchr(jeton, 0, static_cast<std::size_t>(max) + 1) == nullptr) std::abort();
            break;
        case 2:
        {
            float v = 0.0f;
            r = CLigneTexte::LectureFloat(f, &v);
            if (!std::isfinite(v)) std::abort();
            break;
        }
        case 3:
        {
            int v = 0;
            r = CLigneTexte::LectureEntier(f, &v);
            break;
        }
        default:
            r = CLigneTexte::LectureChaineCommentaires(f, jeton);
            if (std::memchr(jeton, 0, CLigneTexte::kTailleCommentaire + 1) == nullptr) std::abort();
            break;
        }
        if (r == 1) break;
    }
    std::fclose(f);

    // Conversions and the sanitiser on the raw bytes as one text.
    char texte[256];
    const std::size_t n = taille - 1 < sizeof texte - 1 ? taille - 1 : sizeof texte - 1;
    std::memcpy(texte, donnees + 1, n);
    texte[n] = 0;
    float v = 0.0f;
    if (CLigneTexte::ConvertitFlottant(texte, &v) && !std::isfinite(v)) std::abort();
    int e = 0;
    CLigneTexte::ConvertitEntier(texte, &e);
    char propre[64];
    CLigneTexte::NettoieTexte(propre, texte, sizeof propre);
    for (const char* p = propre; *p != 0; ++p)
        if (!CLigneTexte::CaractereAccepte(static_cast<unsigned char>(*p))) std::abort();
    return 0;
}
