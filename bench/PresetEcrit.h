// Writes one preset of a benchmark library straight into a folder, as the library stores it: the
// information file preset<n>.inf with the given tags (numbers from 1000 up are user presets) and a
// preset file holding only its header, which a scan does not read.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

struct stTagsBanc
{
    std::string nom, banque, auteur, projet, genre, type, feeling;
};

inline void EcritPresetBanc(const std::filesystem::path& dossier, int n, const stTagsBanc& t)
{
    char nom[32];
    std::snprintf(nom, sizeof nom, "preset%.4d", n);
    std::ofstream f(dossier / (std::string(nom) + ".inf"), std::ios::binary);
    f << "!NOM_PRESET#" << t.nom << "#\n!NOM_BANQUE#" << t.banque << "#\n!NOM_AUTEUR#" << t.auteur
      << "#\n!NOM_PROJET#" << t.projet << "#\n!NOM_GENRE#" << t.genre << "#\n!NOM_TYPE#" << t.type
      << "#\n!NOM_FEELING#" << t.feeling
      << "#\n!DATE_CREATION# 01/02/2021#\n!DATE_MODIFICATION# 01/02/2021#\n"
      << "!STEREO#01#\n!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n!PITCH#2.616200e+02#\n!IDENTIFICATEUR#" << 1000 + n
      << "#\n!DATE_MODIFICATION# 01/02/2021#\n!USINE#" << (n < 1000 ? "01" : "00") << "#\n!NUMERO_PRESET#"
      << n << "#\n";
    std::ofstream(dossier / (std::string(nom) + ".prt"), std::ios::binary) << "!DEBUT_PRESET#\n";
}
