// A factory and a user folder of their own for a fuzz target's process, removed when it exits, and
// whole-file writes and reads for setting up and checking their files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct stDossiersFuzz
{
    std::string usine, utilisateur; // each ends with "/"
};

inline stDossiersFuzz CreeDossiersFuzz()
{
    static std::string sRacine;
    std::string modele = "/tmp/morvex-fuzz-XXXXXX";
    if (mkdtemp(modele.data()) == nullptr) std::abort();
    sRacine = modele;
    std::atexit([] { std::filesystem::remove_all(sRacine); });
    stDossiersFuzz d{sRacine + "/usine/", sRacine + "/user/"};
    if (mkdir(d.usine.c_str(), 0700) != 0 || mkdir(d.utilisateur.c_str(), 0700) != 0) std::abort();
    return d;
}

// Writes contenu as the whole file at chemin; aborts when it cannot be created.
inline void EcritFichierFuzz(const std::string& chemin, const std::string& contenu)
{
    FILE* f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(contenu.data(), 1, contenu.size(), f);
    std::fclose(f);
}

// The whole file at chemin, or "" when it cannot be read.
inline std::string LitFichierFuzz(const std::string& chemin)
{
    std::string contenu;
    if (FILE* f = std::fopen(chemin.c_str(), "rb"))
    {
        char tampon[4096];
        std::size_t n = 0;
        while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
            contenu.append(tampon, n);
        std::fclose(f);
    }
    return contenu;
}
