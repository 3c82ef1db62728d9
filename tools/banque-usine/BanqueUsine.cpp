// banque-usine: writes the factory sound bank from its description.
//
//   banque-usine <description> <folder>
//
// The description holds, line by line ("#" starts a comment):
//   BANQUE <text> / AUTEUR <text> / PROJET <text> / DATE dd/mm/yyyy   defaults for the presets below
//   PRESET <number> <identifier> <name...>                           starts a preset
//   TAGS <type> <style> <feeling>                                    its tags
//   <KEYWORD> <value>                                                a setting over the default program
//   PATTERN <number> <identifier> <name...>                          starts a step-sequencer pattern
//   TRACK <track> <step...>                                          a pattern's steps on one track
//   MOTIF <pattern number>                                           the preset plays that pattern
// Settings before the first PRESET or PATTERN apply to every preset, before its own; a pattern's settings
// are its transport (step count, clock, tuned, trigger play), which a preset that plays it takes too.
// A step is a note start given in semitones from the lowest held key ("0", "7", "-5"), "~" holds the
// previous note over the step (a tie) and "." is a rest.
// Each preset is the default program with its settings applied through the plug-in's keyword reader,
// written by the plug-in's body writer (.prt) and the library's information writer (.inf), so the bank
// is exactly what the plug-in would save. The folder also gets Sequencer/preset0000.*, the default
// pattern that the presets without a pattern name, and Sequencer/presetNNNN.* for each pattern. Dates and
// identifiers come from the description, so the output is the same byte for byte on every run.
#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"
#include "state/AccesFlottant.h"
#include "state/ProgrammesDefaut.h"

#include <algorithm>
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
// A step's planes: value A is the key pitch as (1 + v) / 2 with v = semitones / 48 (the sequencer's
// pitch amount) and half of it added back per semitone of the transposing key; value B the velocity.
constexpr float kDemiTonPlan = 1.0f / 96.0f;
constexpr float kPlanVelocite = 0.5f + 0.5f * 100.0f / 127.0f;
constexpr float kEtatDebut = 1.0f;
constexpr float kEtatLie = 0.5f;
constexpr float kEtatVide = 0.0f;

struct stPas
{
    float hauteur = 0.5f, velocite = 0.5f, etat = kEtatVide;
};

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
    std::vector<std::vector<stPas>> pistes; // a pattern's tracks, each from step 0
    int motif = -1;                         // the pattern a preset plays
    int ligne = 0;
};

// One track's steps from their tokens; false on a token that is no step.
bool LitPiste(std::istringstream& mots, std::vector<stPas>& pas)
{
    std::string jeton;
    float hauteur = 0.5f;
    while (mots >> jeton)
    {
        stPas p;
        if (jeton == ".")
            p = {};
        else if (jeton == "~")
            p = {hauteur, kPlanVelocite, kEtatLie};
        else
        {
            int demiTons = 0;
            if (!CLigneTexte::ConvertitEntier(jeton.c_str(), &demiTons)) return false;
            hauteur = 0.5f + kDemiTonPlan * static_cast<float>(demiTons);
            p = {hauteur, kPlanVelocite, kEtatDebut};
        }
        pas.push_back(p);
    }
    return !pas.empty() && pas.size() <= static_cast<std::size_t>(FlottantProgramme::NombrePas);
}

void Copie(char* champ, std::size_t taille, const std::string& texte)
{
    CLigneTexte::NettoieTexte(champ, texte.c_str(), taille);
}

bool Lit(const char* chemin, std::vector<stPreset>& presets, std::vector<stPreset>& motifs,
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
    stPreset* courant = nullptr;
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
        else if (cle == "PRESET" || cle == "PATTERN")
        {
            stPreset p;
            std::istringstream champs(reste);
            if (!(champs >> p.numero >> p.identificateur))
                return erreur("PRESET or PATTERN <number> <identifier> <name>");
            std::getline(champs >> std::ws, p.nom);
            if (p.numero < 0 || p.numero > CGestionPreset::kDernierUsine || p.identificateur <= 0 ||
                p.nom.empty())
                return erreur("a factory number, a positive identifier and a name");
            p.banque = banque;
            p.auteur = auteur;
            p.projet = projet;
            p.date = date;
            p.ligne = n;
            std::vector<stPreset>& liste = cle == "PRESET" ? presets : motifs;
            liste.push_back(p);
            courant = &liste.back();
        }
        else if (cle == "TAGS")
        {
            if (courant == nullptr) return erreur("TAGS before the first PRESET");
            std::istringstream champs(reste);
            if (!(champs >> courant->type >> courant->genre >> courant->feeling))
                return erreur("TAGS <type> <style> <feeling>");
        }
        else if (cle == "TRACK")
        {
            std::istringstream champs(reste);
            int piste = -1;
            if (courant == nullptr || motifs.empty() || courant != &motifs.back() || !(champs >> piste) ||
                piste < 0 || piste >= FlottantProgramme::NombrePistes)
                return erreur("TRACK <track 0..7> <step...> inside a PATTERN");
            courant->pistes.resize(std::max(courant->pistes.size(), static_cast<std::size_t>(piste) + 1));
            if (!LitPiste(champs, courant->pistes[static_cast<std::size_t>(piste)]))
                return erreur("steps: semitones, \"~\" or \".\", at most 128");
        }
        else if (cle == "MOTIF")
        {
            if (courant == nullptr || presets.empty() || courant != &presets.back() ||
                !CLigneTexte::ConvertitEntier(reste.c_str(), &courant->motif))
                return erreur("MOTIF <pattern number> inside a PRESET");
        }
        else
        {
            float valeur = 0.0f;
            if (!CLigneTexte::ConvertitFlottant(reste.c_str(), &valeur) || reste.empty())
                return erreur("a number");
            (courant == nullptr ? communs : courant->reglages).emplace_back(cle, valeur);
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
// The information record of a preset or a pattern, from the description.
InfoPreset Information(InfoPreset info, const stPreset& p)
{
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
    return info;
}

// The default program with the settings applied, then a pattern's tracks written into its planes.
bool Programme(CTeskVd& plugin, const std::vector<std::pair<std::string, float>>& reglages,
               const stPreset* motif, const stPreset& p)
{
    ParamProgramme_2_0& programme = *plugin.ProgrammeCourantRecord();
    CProgrammesDefaut::InitDefautInfo(programme);
    plugin.PresetDefault();
    for (const auto& [cle, valeur] : reglages)
        if (plugin.AffecteParametre(&programme, cle.c_str(), valeur) == 0)
        {
            std::fprintf(stderr, "banque-usine: %d (line %d): unknown keyword %s\n", p.numero, p.ligne,
                         cle.c_str());
            return false;
        }
    if (motif == nullptr) return true;
    float* r = programme.Valeurs;
    for (std::size_t piste = 0; piste < motif->pistes.size(); ++piste)
        for (std::size_t s = 0; s < motif->pistes[piste].size(); ++s)
        {
            const std::size_t i = FlottantProgramme::NombrePas * piste + s;
            const stPas& pas = motif->pistes[piste][s];
            EcrireFlottant(r[FlottantProgramme::PlanSequenceur0 + i], pas.hauteur);
            EcrireFlottant(r[FlottantProgramme::PlanSequenceur1 + i], pas.velocite);
            EcrireFlottant(r[FlottantProgramme::PlanSequenceur2 + i], pas.etat);
        }
    programme.InfoPatternCourant = Information(programme.InfoPatternCourant, *motif);
    programme.NumPresetSequencer = motif->numero;
    return true;
}

bool Ecrit(const std::filesystem::path& dossier, const char* base, CTeskVd& plugin, const InfoPreset& info,
           bool pattern)
{
    return EcritCorps(dossier / (std::string(base) + ".prt"), plugin, pattern) &&
           EcritInformation(dossier, plugin, info);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: banque-usine <description> <folder>\n");
        return 2;
    }
    std::vector<stPreset> presets, motifs;
    std::vector<std::pair<std::string, float>> communs;
    if (!Lit(argv[1], presets, motifs, communs)) return 1;
    const std::filesystem::path sortie = argv[2];
    std::filesystem::create_directories(sortie / "Sequencer");

    // A plug-in without folders: it reads and writes no file of its own.
    setenv("XDG_CONFIG_HOME", "/nonexistent/morvex-banque-usine", 1);
    setenv("XDG_DATA_DIRS", "/nonexistent/morvex-banque-usine", 1);
    CTimerIdle::SetModeManuel(true);
    CTeskVd plugin(&Hote);
    plugin.SetPtrZoneChunk(0.0f);
    const auto echec = [&](const char* quoi, int numero)
    {
        std::fprintf(stderr, "banque-usine: cannot write %s %d into %s\n", quoi, numero, argv[2]);
        return 1;
    };

    for (const stPreset& p : presets)
    {
        const stPreset* motif = nullptr;
        std::vector<std::pair<std::string, float>> reglages = communs;
        if (p.motif >= 0)
        {
            const auto m = std::find_if(motifs.begin(), motifs.end(),
                                        [&](const stPreset& e) { return e.numero == p.motif; });
            if (m == motifs.end())
            {
                std::fprintf(stderr, "banque-usine: preset %d (line %d): no pattern %d\n", p.numero, p.ligne,
                             p.motif);
                return 1;
            }
            motif = &*m;
            reglages.insert(reglages.end(), motif->reglages.begin(), motif->reglages.end());
        }
        reglages.insert(reglages.end(), p.reglages.begin(), p.reglages.end());
        if (!Programme(plugin, reglages, motif, p)) return 1;
        char base[32];
        std::snprintf(base, sizeof base, "preset%.4d", p.numero);
        const InfoPreset info = Information(plugin.ProgrammeCourantRecord()->InfoPresetCourant, p);
        if (!Ecrit(sortie, base, plugin, info, false)) return echec("preset", p.numero);
    }

    // The default pattern "- Init -", as the presets without a pattern name it, then the bank's patterns.
    if (!Programme(plugin, {}, nullptr, stPreset{})) return 1;
    InfoPreset init = plugin.ProgrammeCourantRecord()->InfoPatternCourant;
    init.Usine = kUsine;
    init.Numero = 0;
    if (!Ecrit(sortie / "Sequencer", "preset0000", plugin, init, true)) return echec("pattern", 0);
    for (const stPreset& m : motifs)
    {
        if (m.numero == 0 || !Programme(plugin, m.reglages, &m, m)) return 1;
        char base[32];
        std::snprintf(base, sizeof base, "preset%.4d", m.numero);
        if (!Ecrit(sortie / "Sequencer", base, plugin, plugin.ProgrammeCourantRecord()->InfoPatternCourant,
                   true))
            return echec("pattern", m.numero);
    }
    std::printf("banque-usine: %zu presets and %zu patterns written into %s\n", presets.size(), motifs.size(),
                argv[2]);
    return 0;
}
