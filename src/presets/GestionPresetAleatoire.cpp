// Random picks: a preset of the whole library, or one near the current preset's type in the first
// group of the grouping. Both answer a number and load nothing. Fractions come from the platform's
// seeded generator, 15 bits as the draws have always used: 0 up to but not including 1.
#include "presets/GestionPreset.h"

#include "platform/Aleatoire.h"

#include <cstring>
#include <iterator>

namespace
{
constexpr unsigned kPasFraction = 32768;
constexpr const char* kTypeInit = "-Init";

double Fraction()
{
    return static_cast<double>(TirageAleatoire() % kPasFraction) / kPasFraction;
}

// Whether a smart pick stays in the current sub-group, by its size and a fraction r.
bool Reste(int presets, double r)
{
    if (presets > 20) return r <= 0.85;
    if (presets >= 16) return r <= 0.6;
    if (presets >= 11) return r <= 0.5;
    return r > 0.9;
}
} // namespace

int CGestionPreset::LoadPatchRandom() const
{
    if (mMapPresets.empty()) return -1;
    const int t = static_cast<int>((mNombrePresets - 1) * Fraction());
    const int position = t <= 1 ? 0 : t - 1;
    if (position >= static_cast<int>(mMapPresets.size())) return mMapPresets.begin()->first;
    return std::next(mMapPresets.begin(), position)->first;
}

int CGestionPreset::LoadPatchSmart() const
{
    const auto g = mListeGroupe.find(0);
    if (g == mListeGroupe.end() || g->second.NombreSousGroupe <= 0 || g->second.SousGroupes.empty())
        return -1;
    const Groupe2& groupe = g->second;
    const int n = groupe.NombreSousGroupe;
    const char* type = mInfoCourant != nullptr ? mInfoCourant->Type : "";
    int c = 0;
    for (const auto& [s, sousGroupe] : groupe.SousGroupes)
        if (std::strcmp(sousGroupe.Nom, type) == 0)
        {
            c = s;
            break;
        }
    const double r1 = Fraction();
    const double r2 = Fraction();
    int k = c;
    if (std::strcmp(type, kTypeInit) != 0 && !Reste(EntreeOuVide(groupe.SousGroupes, c).NombrePreset, r2))
    {
        k = static_cast<int>((n - 2) * Fraction());
        if (k == c) ++k;
        if (k >= n) k = 0;
    }
    const Groupe1& choisi = EntreeOuVide(groupe.SousGroupes, k);
    const auto leaf = choisi.Presets.find(static_cast<int>((choisi.NombrePreset - 1) * r1));
    return leaf != choisi.Presets.end() ? leaf->second.Numero : -1;
}
