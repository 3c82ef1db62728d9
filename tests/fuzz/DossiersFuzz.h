// A factory and a user folder of their own for a fuzz target's process, removed when it exits.
#pragma once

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
