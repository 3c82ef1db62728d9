// Feeds arbitrary bytes as a bank file to the import of two libraries, one empty and one of three user
// presets. Checks: results in 0-3 and nothing written unless 0; only preset files of four or five
// digits, "Modif" and "Favorite" in the user folder, the factory folder and the bank untouched; new
// numbers within the user range, their texts terminated and sanitised, one bank name; and, for a
// well-formed bank, every body written byte for byte as the bank holds it.
#include "DossiersFuzz.h"
#include "PluginFuzz.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr int kNombreExistants = 3;
constexpr long kIdentificateurRenouvele = 32766;
constexpr std::string_view kEntete = "!TYPE_PRESET#GLOBAL#\n!TYPE_EXPORT#morvEX II#\n!VERSION#2.56#\n";
constexpr std::string_view kDebutBloc = "!DEBUT_INFORMATION_PRESET#\n";
constexpr std::string_view kFinInformation = "!FIN_INFORMATION_PRESET#\n!DEBUT_PRESET#\n";
constexpr std::string_view kFinCorps = "!FIN_PRESET#";

struct stDossiers
{
    std::string usine, vide, trois, banque;
};

using Contenus = std::map<std::string, std::string>;

Contenus Liste(const std::string& dossier)
{
    Contenus c;
    for (const auto& e : std::filesystem::directory_iterator(dossier))
        c[e.path().filename().string()] = LitFichierFuzz(e.path().string());
    return c;
}

const stDossiers& Dossiers()
{
    static const stDossiers d = []
    {
        const stDossiersFuzz dossiers = CreeDossiersFuzz();
        const std::string racine = dossiers.usine.substr(0, dossiers.usine.size() - std::strlen("usine/"));
        stDossiers r{dossiers.usine, dossiers.utilisateur, racine + "trois/", racine + "bank.emvx"};
        std::filesystem::create_directory(r.trois);
        return r;
    }();
    return d;
}

// The library's folder as each run starts it: empty, or three user presets with identifiers 1-3.
void Prepare(const std::string& dossier, int presets)
{
    for (const auto& e : std::filesystem::directory_iterator(dossier))
        std::filesystem::remove_all(e.path());
    for (int i = 0; i < presets; ++i)
    {
        const int n = 1001 + i;
        const std::string base = dossier + "preset" + std::to_string(n);
        EcritFichierFuzz(base + ".inf", "!NOM_PRESET#P" + std::to_string(n) +
                                            "#\n!NOM_BANQUE#Bank#\n!IDENTIFICATEUR#" + std::to_string(i + 1) +
                                            "#\n!USINE#00#\n!NUMERO_PRESET#" + std::to_string(n) + "#\n");
        EcritFichierFuzz(base + ".prt", "body" + std::to_string(n));
    }
}

bool NomPermis(const std::string& nom)
{
    if (nom == "Modif" || nom == "Favorite" || nom == CVerrouDossier::kNomFichier) return true;
    std::string_view v(nom);
    if (!v.starts_with("preset")) return false;
    v.remove_prefix(6);
    std::size_t chiffres = 0;
    while (chiffres < v.size() && v[chiffres] >= '0' && v[chiffres] <= '9')
        ++chiffres;
    const std::string_view extension = v.substr(chiffres);
    return chiffres >= 4 && chiffres <= 5 && (extension == ".inf" || extension == ".prt");
}

void VerifieTexte(const char* texte, std::size_t taille)
{
    if (std::memchr(texte, 0, taille) == nullptr) std::abort();
    for (const char* p = texte; *p != 0; ++p)
        if (!CLigneTexte::CaractereAccepte(static_cast<unsigned char>(*p))) std::abort();
}

// The bodies of a bank that follows the export's format to the letter, with information lines of
// plain keys and values and distinct identifiers; nothing for any other input.
std::optional<std::vector<std::string>> CorpsBienFormes(std::string_view octets)
{
    if (!octets.starts_with(kEntete)) return std::nullopt;
    octets.remove_prefix(kEntete.size());
    std::vector<std::string> corps;
    std::set<long> identificateurs;
    while (!octets.empty())
    {
        if (!octets.starts_with(kDebutBloc)) return std::nullopt;
        octets.remove_prefix(kDebutBloc.size());
        bool identifie = false;
        while (!octets.starts_with(kFinInformation))
        {
            // "!KEY#value#\n": an upper-case key other than a block marker, a value of printable
            // characters.
            const std::size_t fin = octets.find('\n');
            if (fin == std::string_view::npos || octets[0] != '!') return std::nullopt;
            const std::string_view ligne = octets.substr(1, fin - 1);
            const std::size_t diese = ligne.find('#');
            if (diese == 0 || diese == std::string_view::npos || ligne.back() != '#' ||
                diese + 1 >= ligne.size())
                return std::nullopt;
            const std::string_view cle = ligne.substr(0, diese),
                                   valeur = ligne.substr(diese + 1, ligne.size() - diese - 2);
            for (char c : cle)
                if (!((c >= 'A' && c <= 'Z') || c == '_')) return std::nullopt;
            for (char c : valeur)
                if (c < ' ' || c > '~' || c == '!') return std::nullopt;
            if (cle.starts_with("DEBUT_") || cle.starts_with("FIN_") || cle == "VERSION_MX3")
                return std::nullopt;
            if (cle == "IDENTIFICATEUR")
            {
                if (identifie || valeur.empty() || valeur.size() > 9) return std::nullopt;
                for (char c : valeur)
                    if (c < '0' || c > '9') return std::nullopt;
                // Distinct, above the library's own, and not the one the writer renews.
                const long identificateur = std::atol(std::string(valeur).c_str());
                if (identificateur <= kNombreExistants || identificateur == kIdentificateurRenouvele ||
                    !identificateurs.insert(identificateur).second)
                    return std::nullopt;
                identifie = true;
            }
            octets.remove_prefix(fin + 1);
        }
        // Without a positive identifier of its own, a block could meet one drawn for another.
        if (!identifie) return std::nullopt;
        octets.remove_prefix(kFinInformation.size());
        const std::size_t marque = octets.find(kFinCorps);
        if (marque == std::string_view::npos) return std::nullopt;
        corps.emplace_back(octets.substr(0, marque));
        octets.remove_prefix(marque + kFinCorps.size());
        if (!octets.starts_with('\n')) return std::nullopt;
        octets.remove_prefix(1);
    }
    return corps;
}

void Importe(const stDossiers& d, const std::string& dossier, int existants, const std::string& octets)
{
    Prepare(dossier, existants);
    const Contenus avant = Liste(dossier);
    const Contenus usine = Liste(d.usine);
    CGestionPreset gestion(PluginFuzz(), 1);
    gestion.SetPtInstall(d.usine.c_str(), dossier.c_str());
    InfoPreset courant{};
    gestion.SetPtrZoneChunk(&courant);
    gestion.InitImageDisquePresets();
    const std::set<int> anciens = [&]
    {
        std::set<int> n;
        for (const auto& [numero, info] : gestion.MapPresets())
            n.insert(numero);
        return n;
    }();
    const int resultat =
        gestion.ImportBanque(d.banque.c_str(), "GLOBAL", 0, "morvEX II", "morvEX", "MorvEX II", "morvEX II");
    if (resultat < 0 || resultat > 3) std::abort();
    const Contenus apres = Liste(dossier);
    if (resultat != 0 && apres != avant) std::abort();
    if (Liste(d.usine) != usine || LitFichierFuzz(d.banque) != octets) std::abort();
    for (const auto& [nom, contenu] : apres)
        if (!NomPermis(nom)) std::abort();

    std::set<std::string> banques;
    std::vector<int> nouveaux;
    for (const auto& [numero, info] : gestion.MapPresets())
    {
        if (anciens.contains(numero)) continue;
        if (numero <= CGestionPreset::kPremierUtilisateur || numero > CGestionPreset::kDernierUtilisateur)
            std::abort();
        for (const char* t :
             {info.Nom, info.Banque, info.Auteur, info.Projet, info.Genre, info.Type, info.Feeling})
            VerifieTexte(t, CGestionPreset::kTailleTexte);
        VerifieTexte(info.DateCreation, CGestionPreset::kTailleDate);
        VerifieTexte(info.DateModification, CGestionPreset::kTailleDate);
        if (info.Usine != 0) std::abort();
        banques.insert(info.Banque);
        nouveaux.push_back(numero);
    }
    if (banques.size() > 1) std::abort();
    if (gestion.RetourneNombrePresetTotal() != static_cast<int>(gestion.MapPresets().size())) std::abort();

    const auto corps = CorpsBienFormes(octets);
    if (!corps) return;
    if (resultat != 0 || nouveaux.size() != corps->size()) std::abort();
    for (std::size_t i = 0; i < nouveaux.size(); ++i)
    {
        char nom[32];
        std::snprintf(nom, sizeof nom, "preset%.4d.prt", nouveaux[i]);
        if (apres.at(nom) != (*corps)[i]) std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const stDossiers& d = Dossiers();
    const std::string octets(reinterpret_cast<const char*>(donnees), taille);
    EcritFichierFuzz(d.banque, octets);
    Importe(d, d.vide, 0, octets);
    Importe(d, d.trois, kNombreExistants, octets);
    return 0;
}
