// banque-usine: writes the factory sound bank from its description.
//
//   banque-usine <description> <folder>
//
// The description holds, line by line ("#" starts a comment):
//   BANQUE <text> / AUTEUR <text> / PROJET <text> / DATE dd/mm/yyyy   defaults for the presets below
//   PRESET <number> <identifier> <name...>                           starts a preset
//   TAGS <type> <style> <feeling>                                    its tags
//   <KEYWORD> <value>                                                a setting over the default program
// Settings before the first PRESET apply to every preset, before its own.
// Each preset is the default program with its settings applied through the plug-in's keyword reader,
// written by the plug-in's body writer (.prt) and the library's information writer (.inf), so the bank
// is exactly what the plug-in would save. The folder also gets Sequencer/preset0000.*, the default
// pattern that every preset names. Dates and identifiers come from the description, so the output is
// the same byte for byte on every run.
#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"
#include "state/ProgrammesDefaut.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kUsine = 1;
constexpr int kDossierEcriture = CGestionPreset::kPremierUtilisateur; // the writer's folder: the output

VstIntPtr Hote(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

struct stPreset
{
    int numero = -1;
    int identificateur = 0;
    std::string nom, banque, auteur, projet, date, type = "-", genre = "-", feeling = "-";
    std::vector<std::pair<std::string, float>> reglages;
    int ligne = 0;
};

void Copie(char* champ, std::size_t taille, const std::string& texte)
{
    CLigneTexte::NettoieTexte(champ, texte.c_str(), taille);
}

bool Lit(const char* chemin, std::vector<stPreset>& presets,
         std::vector<std::pair<std::string, float>>& communs)
{
    std::ifstream f(chemin);
    if (!f)
    {
        std::fprintf(stderr, "banque-usine: cannot read %s\n", chemin);
        return false;
    }
    std::string banque = "Factory", auteur = "Teskwerk", projet = "-Init-", date = "01/01/2021";
    std::string ligne;
    for (int n = 1; std::getline(f, ligne); ++n)
    {
        if (const auto diese = ligne.find('#'); diese != std::string::npos) ligne.erase(diese);
        std::istringstream mots(ligne);
        std::string cle;
        if (!(mots >> cle)) continue;
        std::string reste;
        std::getline(mots >> std::ws, reste);
        const auto erreur = [&](const char* quoi)
        {
            std::fprintf(stderr, "banque-usine: %s:%d: %s\n", chemin, n, quoi);
            return false;
        };
        if (cle == "BANQUE")
            banque = reste;
        else if (cle == "AUTEUR")
            auteur = reste;
        else if (cle == "PROJET")
            projet = reste;
        else if (cle == "DATE")
            date = reste;
        else if (cle == "PRESET")
        {
            stPreset p;
            std::istringstream champs(reste);
            if (!(champs >> p.numero >> p.identificateur))
                return erreur("PRESET <number> <identifier> <name>");
            std::getline(champs >> std::ws, p.nom);
            if (p.numero < 0 || p.numero > CGestionPreset::kDernierUsine || p.identificateur <= 0 ||
                p.nom.empty())
                return erreur("a factory number, a positive identifier and a name");
            p.banque = banque;
            p.auteur = auteur;
            p.projet = projet;
            p.date = date;
            p.ligne = n;
            presets.push_back(p);
        }
        else if (cle == "TAGS")
        {
            if (presets.empty()) return erreur("TAGS before the first PRESET");
            std::istringstream champs(reste);
            if (!(champs >> presets.back().type >> presets.back().genre >> presets.back().feeling))
                return erreur("TAGS <type> <style> <feeling>");
        }
        else
        {
            float valeur = 0.0f;
            if (!CLigneTexte::ConvertitFlottant(reste.c_str(), &valeur) || reste.empty())
                return erreur("a number");
            (presets.empty() ? communs : presets.back().reglages).emplace_back(cle, valeur);
        }
    }
    return true;
}

bool EcritCorps(const std::filesystem::path& chemin, CTeskVd& plugin, bool pattern)
{
    FILE* f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = pattern ? plugin.EcritureParametresSequencer(f) : plugin.EcritureParametresGen(f, 0);
    return std::fclose(f) == 0 && ok;
}

bool EcritInformation(const std::filesystem::path& dossier, CTeskVd& plugin, InfoPreset info)
{
    const std::string chemin = dossier.string() + "/";
    CGestionPreset ecrivain(&plugin, 1);
    ecrivain.SetPtInstall("", chemin.c_str());
    const bool ok = ecrivain.EcritureInformationPreset(&info, kDossierEcriture, 1) == 0;
    std::filesystem::remove(dossier / "Modif"); // the writer's change notice is no part of the bank
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: banque-usine <description> <folder>\n");
        return 2;
    }
    std::vector<stPreset> presets;
    std::vector<std::pair<std::string, float>> communs;
    if (!Lit(argv[1], presets, communs)) return 1;
    const std::filesystem::path sortie = argv[2];
    std::filesystem::create_directories(sortie / "Sequencer");

    // A plug-in without folders: it reads and writes no file of its own.
    setenv("XDG_CONFIG_HOME", "/nonexistent/morvex-banque-usine", 1);
    setenv("XDG_DATA_DIRS", "/nonexistent/morvex-banque-usine", 1);
    CTimerIdle::SetModeManuel(true);
    CTeskVd plugin(&Hote);
    plugin.SetPtrZoneChunk(0.0f);
    ParamProgramme_2_0& programme = *plugin.ProgrammeCourantRecord();

    for (const stPreset& p : presets)
    {
        CProgrammesDefaut::InitDefautInfo(programme);
        plugin.PresetDefault();
        std::vector<std::pair<std::string, float>> reglages = communs;
        reglages.insert(reglages.end(), p.reglages.begin(), p.reglages.end());
        for (const auto& [cle, valeur] : reglages)
            if (plugin.AffecteParametre(&programme, cle.c_str(), valeur) == 0)
            {
                std::fprintf(stderr, "banque-usine: preset %d (line %d): unknown keyword %s\n", p.numero,
                             p.ligne, cle.c_str());
                return 1;
            }
        char base[32];
        std::snprintf(base, sizeof base, "preset%.4d", p.numero);
        InfoPreset info = programme.InfoPresetCourant;
        Copie(info.Nom, sizeof info.Nom, p.nom);
        Copie(info.Banque, sizeof info.Banque, p.banque);
        Copie(info.Auteur, sizeof info.Auteur, p.auteur);
        Copie(info.Projet, sizeof info.Projet, p.projet);
        Copie(info.Type, sizeof info.Type, p.type);
        Copie(info.Genre, sizeof info.Genre, p.genre);
        Copie(info.Feeling, sizeof info.Feeling, p.feeling);
        Copie(info.DateCreation, sizeof info.DateCreation, " " + p.date);
        Copie(info.DateModification, sizeof info.DateModification, " " + p.date);
        info.Usine = kUsine;
        info.Numero = p.numero;
        info.Identificateur = p.identificateur;
        if (!EcritCorps(sortie / (std::string(base) + ".prt"), plugin, false) ||
            !EcritInformation(sortie, plugin, info))
        {
            std::fprintf(stderr, "banque-usine: cannot write preset %d into %s\n", p.numero, argv[2]);
            return 1;
        }
    }

    // The default pattern "- Init -", as every preset names it.
    CProgrammesDefaut::InitDefautInfo(programme);
    plugin.PresetDefault();
    InfoPreset pattern = programme.InfoPatternCourant;
    pattern.Usine = kUsine;
    pattern.Numero = 0;
    if (!EcritCorps(sortie / "Sequencer/preset0000.prt", plugin, true) ||
        !EcritInformation(sortie / "Sequencer", plugin, pattern))
    {
        std::fprintf(stderr, "banque-usine: cannot write the default pattern into %s\n", argv[2]);
        return 1;
    }
    std::printf("banque-usine: %zu presets written into %s\n", presets.size(), argv[2]);
    return 0;
}
