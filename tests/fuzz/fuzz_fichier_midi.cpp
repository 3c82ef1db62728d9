// Feeds arbitrary bytes to the controller map file reader, loads the result into a map, then drives it
// with controller messages and glide steps. Every slot entry must name a controller -1..127, every place
// a slot of that controller, no slot twice, and every value driven must lie within 0..1 (or be a menu
// position for the filter type).
#include "plugin/TableMidi.h"
#include "plugin/TeskVd.h"
#include "state/IndexParametres.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Verifie(bool condition)
{
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille == 0) return 0;
    FILE* f = fmemopen(const_cast<std::uint8_t*>(donnees), taille, "rb");
    if (f == nullptr) return 0;
    int controles[CTableMidi::kNbrMidifiables];
    CTeskVd::LectureCarteMidi(f, controles);
    std::fclose(f);
    for (int c : controles)
        Verifie(c >= -1 && c < CTableMidi::kNbrControleurs);

    CTableMidi table;
    table.Charge(controles);
    int vus[CTableMidi::kNbrMidifiables] = {};
    for (int c = 0; c < CTableMidi::kNbrControleurs; ++c)
        for (int p = 0; p < CTableMidi::kPlacesParControleur; ++p)
        {
            const int s = table.Place(c, p);
            if (s < 0) continue;
            Verifie(CTableMidi::EmplacementValide(s) && table.Controle(s) == c && ++vus[s] == 1);
        }
    for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
        Verifie(table.Controle(s) == controles[s]);

    // The input's bytes once more, as controller messages and binding changes.
    for (std::size_t i = 0; i + 2 < taille && i < 3 * 256; i += 3)
    {
        const int a = donnees[i] - 8;
        const int b = donnees[i + 1];
        switch (donnees[i + 2] % 4)
        {
        case 0: table.Lie(b, a); break;
        case 1:
            table.Apprend(b);
            table.Apprentissage(a);
            break;
        default: table.Message(a, b); break;
        }
        table.Pas(
            [](int index, float valeur, float brute)
            {
                Verifie(CTableMidi::EmplacementMidi(index) >= 0);
                Verifie(brute >= 0.0f && brute <= 1.0f);
                Verifie(index == kTYPE_FILTRE_PARAM ? (valeur == 0.0f || valeur == 1.0f || valeur == 2.0f)
                                                    : valeur == brute);
            });
        Verifie(table.NbrLissage() >= 0 && table.NbrLissage() <= CTableMidi::kMaxLissage);
    }
    return 0;
}
