// The checked open: regular files up to the cap read whole; anything else is refused at once.
#include "platform/FichierLecture.h"
#include "commun/DossierTemporaire.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace
{
std::string LitTout(FILE* f)
{
    std::string texte;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
        texte.push_back(static_cast<char>(c));
    return texte;
}

void Ecrit(const std::filesystem::path& chemin, const std::string& texte)
{
    std::ofstream(chemin, std::ios::binary) << texte;
}
} // namespace

TEST(FichierLecture, RegularFilesUpToTheCapReadWholeThroughLinks)
{
    CDossierTemporaire dossier;
    const auto fichier = dossier.Chemin() / "options";
    Ecrit(fichier, "!KEY#1.5#\n");
    std::filesystem::create_symlink(fichier, dossier.Chemin() / "lien");
    Ecrit(dossier.Chemin() / "vide", "");

    struct Cas
    {
        const char* nom;
        long cap;
        const char* attendu;
    };
    const Cas cas[] = {
        {"options", kTailleMaxFichierReglages, "!KEY#1.5#\n"},
        {"options", 10, "!KEY#1.5#\n"}, // exactly at the cap
        {"lien", 10, "!KEY#1.5#\n"},
        {"vide", 10, ""},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.nom);
        FILE* f = OuvreFichierLecture((dossier.Chemin() / c.nom).c_str(), c.cap);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(LitTout(f), c.attendu);
        std::fclose(f);
    }
}

TEST(FichierLecture, RefusesWhatIsNotASmallRegularFileWithoutBlocking)
{
    CDossierTemporaire dossier;
    const auto fifo = dossier.Chemin() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dossier.Chemin() / "zero");
    std::filesystem::create_symlink("/dev/urandom", dossier.Chemin() / "aleatoire");
    std::filesystem::create_symlink(fifo, dossier.Chemin() / "lien-fifo");
    std::filesystem::create_symlink(dossier.Chemin() / "absent", dossier.Chemin() / "lien-casse");
    std::filesystem::create_directory(dossier.Chemin() / "dossier");
    Ecrit(dossier.Chemin() / "grand", std::string(11, 'x'));

    for (const char* nom :
         {"fifo", "zero", "aleatoire", "lien-fifo", "lien-casse", "dossier", "grand", "absent"})
    {
        SCOPED_TRACE(nom);
        EXPECT_EQ(OuvreFichierLecture((dossier.Chemin() / nom).c_str(), 10), nullptr);
    }
    EXPECT_EQ(OuvreFichierLecture(nullptr, 10), nullptr);
    EXPECT_EQ(OuvreFichierLecture("", 10), nullptr);
}
