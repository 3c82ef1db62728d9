// The write open of our own files: a regular file is replaced, appended to or created new; a link, a
// FIFO or a device at the path is refused at once and left as it was, with a link's target untouched.
#include "platform/FichierEcriture.h"
#include "commun/DossierTemporaire.h"
#include "commun/FichierTexte.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

TEST(FichierEcriture, RegularFilesAreReplacedAppendedOrCreated)
{
    CDossierTemporaire dossier;
    struct Cas
    {
        const char* avant; // null: no file yet
        eModeEcriture mode;
        bool ouvert;
        const char* apres;
    };
    const Cas cas[] = {
        {"old", eModeEcriture::Remplace, true, "new"}, {"old", eModeEcriture::Ajoute, true, "oldnew"},
        {nullptr, eModeEcriture::Ajoute, true, "new"}, {nullptr, eModeEcriture::Nouveau, true, "new"},
        {"old", eModeEcriture::Nouveau, false, "old"},
    };
    int n = 0;
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(n);
        const auto chemin = dossier.Chemin() / ("f" + std::to_string(n++));
        if (c.avant) EcritFichier(chemin, c.avant);
        FILE* f = OuvreFichierEcriture(chemin.c_str(), c.mode);
        ASSERT_EQ(f != nullptr, c.ouvert);
        if (f)
        {
            std::fputs("new", f);
            std::fclose(f);
        }
        EXPECT_EQ(LitFichier(chemin), c.apres);
    }
}

TEST(FichierEcriture, LinksFifosAndDevicesAreRefusedUntouched)
{
    CDossierTemporaire dossier;
    const auto cible = dossier.Chemin() / "precious";
    EcritFichier(cible, "keep");
    std::filesystem::create_symlink(cible, dossier.Chemin() / "lien");
    std::filesystem::create_symlink(dossier.Chemin() / "absent", dossier.Chemin() / "lien-casse");
    std::filesystem::create_symlink("/dev/null", dossier.Chemin() / "lien-null");
    ASSERT_EQ(mkfifo((dossier.Chemin() / "fifo").c_str(), 0600), 0);
    for (const char* nom : {"lien", "lien-casse", "lien-null", "fifo"})
        for (eModeEcriture mode : {eModeEcriture::Remplace, eModeEcriture::Ajoute, eModeEcriture::Nouveau})
        {
            SCOPED_TRACE(nom);
            EXPECT_EQ(OuvreFichierEcriture((dossier.Chemin() / nom).c_str(), mode), nullptr);
        }
    EXPECT_EQ(LitFichier(cible), "keep");
    EXPECT_FALSE(std::filesystem::exists(dossier.Chemin() / "absent"));
    EXPECT_EQ(std::filesystem::symlink_status(dossier.Chemin() / "fifo").type(),
              std::filesystem::file_type::fifo);
    EXPECT_EQ(OuvreFichierEcriture(nullptr, eModeEcriture::Remplace), nullptr);
    EXPECT_EQ(OuvreFichierEcriture("", eModeEcriture::Remplace), nullptr);
}
