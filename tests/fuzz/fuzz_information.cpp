// Feeds arbitrary bytes as a factory information file to the library's test, reader and scan.
// Checks: results in range, every stored text terminated and sanitised, at most the one record
// listed and under its own number, and the file left byte for byte.
#include "DossiersFuzz.h"
#include "PluginFuzz.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr int kNumero = 5;

struct stDossiers
{
    std::string usine, utilisateur, fichier;
};

const stDossiers& Dossiers()
{
    static const stDossiers d = []
    {
        const stDossiersFuzz dossiers = CreeDossiersFuzz();
        stDossiers r{dossiers.usine, dossiers.utilisateur, ""};
        r.fichier = r.usine + "preset0005.inf";
        return r;
    }();
    return d;
}

void VerifieTexte(const char* texte, std::size_t taille)
{
    const void* fin = std::memchr(texte, 0, taille);
    if (fin == nullptr) std::abort();
    for (const char* p = texte; *p != 0; ++p)
        if (!CLigneTexte::CaractereAccepte(static_cast<unsigned char>(*p))) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const stDossiers& d = Dossiers();
    const std::string octets(reinterpret_cast<const char*>(donnees), taille);
    if (FILE* f = std::fopen(d.fichier.c_str(), "wb"))
    {
        std::fwrite(octets.data(), 1, octets.size(), f);
        std::fclose(f);
    }
    CTeskVd* plugin = PluginFuzz();
    CGestionPreset gestion(plugin, 1);
    gestion.SetPtInstall(d.usine.c_str(), d.utilisateur.c_str());
    InfoPreset courant{};
    gestion.SetPtrZoneChunk(&courant);

    const int existe = gestion.ExisteInformationPreset(1, kNumero, d.usine.c_str());
    InfoPreset lu{};
    const int lecture = gestion.LectureInformationPreset(kNumero, &lu, d.usine.c_str());
    if (existe < 0 || existe > 2 || lecture < 0 || lecture > 2) std::abort();
    if (lecture == 0)
    {
        for (const char* t :
             {lu.Nom, lu.Banque, lu.Auteur, lu.Projet, lu.Genre, lu.Type, lu.Feeling, lu.Texte})
            VerifieTexte(t, CGestionPreset::kTailleTexte);
        VerifieTexte(lu.DateCreation, CGestionPreset::kTailleDate);
        VerifieTexte(lu.DateModification, CGestionPreset::kTailleDate);
        if (lu.Numero != kNumero) std::abort();
    }
    gestion.InitImageDisquePresets();
    if (gestion.MapPresets().size() > 1 ||
        (gestion.MapPresets().size() == 1 && !gestion.MapPresets().count(kNumero)))
        std::abort();
    char texte[CGestionPreset::kTailleTexte];
    gestion.RetourneNomPresetCourant(texte);
    VerifieTexte(texte, sizeof texte);
    if (LitFichierFuzz(d.fichier) != octets) std::abort();
    return 0;
}
