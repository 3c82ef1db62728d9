// Feeds arbitrary bytes as the favourites file of a library of two user presets. Checks: no record
// added or removed, a mark changes only on a preset whose number and identifier were both named, and
// no file is written by reading.
#include "DossiersFuzz.h"
#include "PluginFuzz.h"
#include "presets/GestionPreset.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
struct stBibliotheque
{
    std::string usine, utilisateur, favoris;
};

const stBibliotheque& Bibliotheque()
{
    static const stBibliotheque b = []
    {
        const stDossiersFuzz dossiers = CreeDossiersFuzz();
        stBibliotheque r{dossiers.usine, dossiers.utilisateur, ""};
        r.favoris = r.utilisateur + "Favorite";
        for (int n : {1002, 1003})
        {
            const std::string base = r.utilisateur + "preset" + std::to_string(n);
            EcritFichierFuzz(base + ".inf", "!NOM_PRESET#P" + std::to_string(n) + "#\n!IDENTIFICATEUR#" +
                                                std::to_string(n * 10) + "#\n!NUMERO_PRESET#" +
                                                std::to_string(n) + "#\n");
            EcritFichierFuzz(base + ".prt", "");
        }
        return r;
    }();
    return b;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const stBibliotheque& b = Bibliotheque();
    const std::string octets(reinterpret_cast<const char*>(donnees), taille);
    EcritFichierFuzz(b.favoris, octets);
    CGestionPreset gestion(PluginFuzz(), 1);
    gestion.SetPtInstall(b.usine.c_str(), b.utilisateur.c_str());
    InfoPreset courant{};
    gestion.SetPtrZoneChunk(&courant);
    gestion.InitImageDisquePresets();
    const auto& map = gestion.MapPresets();
    if (map.size() != 2 || !map.count(1002) || !map.count(1003)) std::abort();
    for (const auto& [n, info] : map)
        if (info.Favori != 0 && (octets.find(std::to_string(n)) == std::string::npos ||
                                 octets.find(std::to_string(info.Identificateur)) == std::string::npos))
            std::abort();
    gestion.InitVecteurPresetTries();
    if (gestion.MapPresets().size() != 2 || gestion.FavorisModifies()) std::abort();
    return 0;
}
