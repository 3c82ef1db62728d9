// Whole-file reads and writes for tests that set up or inspect the files a component uses.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string LitFichier(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void EcritFichier(const std::filesystem::path& chemin, const std::string& texte)
{
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
}
