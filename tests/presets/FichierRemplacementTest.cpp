// The sweep of orphaned temporary files: only old files named as ours, of a process that is gone.
#include "presets/FichierRemplacement.h"
#include "commun/DossierTemporaire.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FichierRemplacement, SweepRemovesOnlyOldOrphansOfGoneProcesses)
{
    CDossierTemporaire dossier;
    const pid_t mort = fork();
    if (mort == 0) _exit(0);
    ASSERT_GT(mort, 0);
    waitpid(mort, nullptr, 0);
    const std::string m = std::to_string(mort);
    const auto cible = dossier.Chemin() / "precious";
    std::ofstream(cible) << "keep";
    struct Cas
    {
        std::string nom;
        bool ancien;
        bool retire;
    };
    const Cas cas[] = {
        {"a.tmp" + m + ".0", true, true},
        {"b/c/d.tmp" + m + ".7", true, true},
        {"e.tmp" + m + ".1", false, false}, // young: a writer elsewhere may still be at work
        {"f.tmp" + std::to_string(getpid()) + ".2", true, false},
        {"g.tmp" + m + ".", true, false},
        {"h.tmp" + m + "x.3", true, false},
        {".tmp" + m + ".4", true, false},
        {"i.tmp-" + m + ".5", true, false},
    };
    const auto ancien = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const Cas& c : cas)
    {
        fs::create_directories((dossier.Chemin() / c.nom).parent_path());
        std::ofstream(dossier.Chemin() / c.nom) << "part";
        if (c.ancien) fs::last_write_time(dossier.Chemin() / c.nom, ancien);
    }
    fs::last_write_time(cible, ancien);
    fs::create_symlink(cible, dossier.Chemin() / ("lien.tmp" + m + ".6"));

    EXPECT_EQ(CFichierRemplacement::NettoieOrphelins(dossier.Chemin().c_str()), 2);
    for (const Cas& c : cas)
        EXPECT_EQ(fs::exists(dossier.Chemin() / c.nom), !c.retire) << c.nom;
    EXPECT_TRUE(fs::is_symlink(dossier.Chemin() / ("lien.tmp" + m + ".6")));
    EXPECT_TRUE(fs::exists(cible));
    EXPECT_EQ(CFichierRemplacement::NettoieOrphelins(""), 0);
    EXPECT_EQ(CFichierRemplacement::NettoieOrphelins((dossier.Chemin() / "absent").c_str()), 0);
}

// Temporary names already taken, here by links planted at this process's first names, are passed
// over: the rewrite still lands and the links' target is never written.
TEST(FichierRemplacement, TakenTemporaryNamesArePassedOverUntouched)
{
    CDossierTemporaire dossier;
    const auto cible = dossier.Chemin() / "precious";
    std::ofstream(cible) << "keep";
    const auto chemin = dossier.Chemin() / "options";
    for (int n = 0; n < 4; ++n)
        fs::create_symlink(cible, dossier.Chemin() /
                                      ("options.tmp" + std::to_string(getpid()) + "." + std::to_string(n)));
    CFichierRemplacement r(chemin.c_str());
    ASSERT_NE(r.Fichier(), nullptr);
    std::fputs("new", r.Fichier());
    EXPECT_TRUE(r.Termine());
    std::ifstream lu(chemin);
    std::string texte;
    lu >> texte;
    EXPECT_EQ(texte, "new");
    std::ifstream precieux(cible);
    precieux >> texte;
    EXPECT_EQ(texte, "keep");
}
