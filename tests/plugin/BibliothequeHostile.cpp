// Files the library cannot read, or reads only in part, standing at a preset's number: a save as new
// passes the number by and leaves both paths as they were, and the scan's repairs never rewrite a file
// it did not read to its end, nor change more than the line they repair.
#include "BibliothequeFixture.h"

#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// What stands at a path: its kind, and the bytes of a regular file.
std::string Empreinte(const fs::path& chemin)
{
    struct stat etat
    {
    };
    if (lstat(chemin.c_str(), &etat) != 0) return "missing";
    if (S_ISLNK(etat.st_mode)) return "link to " + fs::read_symlink(chemin).string();
    if (S_ISDIR(etat.st_mode)) return "directory";
    if (S_ISFIFO(etat.st_mode)) return "fifo";
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return "file " + o.str();
}
} // namespace

class BibliothequeHostile : public BibliothequeFixture
{
protected:
    fs::path Chemin(int numero, const char* extension) const { return mUtilisateur / Nom(numero, extension); }
    void SauveCommeNouveau(const char* nom)
    {
        mCourant = InfoPreset{};
        mGestion->ChangeNomPreset(nom);
        ASSERT_EQ(mGestion->EcriturePreset(0, 1, 0), 0) << nom;
    }
};

TEST_F(BibliothequeHostile, NumbersHeldByUnreadableFilesAreNeverTaken)
{
    constexpr int kNumero = 1001;
    const std::string corps = "!DEBUT_PRESET#\nintact body\n!FIN_PRESET#\n";
    struct stCas
    {
        const char* nom;
        void (*pose)(const fs::path& inf);
        bool avecParametres;
    };
    const stCas cas[] = {
        {"information over 64 KiB",
         [](const fs::path& inf) {
             std::ofstream(inf, std::ios::binary) << "!NOM_PRESET#Big#\n" << std::string(70 * 1024, 'x');
         },
         true},
        {"a FIFO", [](const fs::path& inf) { ASSERT_EQ(mkfifo(inf.c_str(), 0644), 0); }, true},
        {"a link to a device", [](const fs::path& inf) { fs::create_symlink("/dev/zero", inf); }, true},
        {"a link loop", [](const fs::path& inf) { fs::create_symlink(inf.filename(), inf); }, true},
        {"a dangling link", [](const fs::path& inf) { fs::create_symlink("gone.inf", inf); }, true},
        {"a directory", [](const fs::path& inf) { fs::create_directory(inf); }, true},
        {"parameters without information", [](const fs::path&) {}, true},
        {"information damaged, no parameters",
         [](const fs::path& inf) { std::ofstream(inf, std::ios::binary) << std::string("\x01\x02", 2); },
         false},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        fs::remove_all(mUtilisateur);
        fs::create_directories(mUtilisateur);
        c.pose(Chemin(kNumero, ".inf"));
        if (c.avecParametres) EcritFichier(Chemin(kNumero, ".prt"), corps);
        const std::string inf = Empreinte(Chemin(kNumero, ".inf"));
        const std::string prt = Empreinte(Chemin(kNumero, ".prt"));
        mGestion->InitImageDisquePresets();
        EXPECT_NE(mGestion->RechercheNumeroLibre(), kNumero);
        // Two saves: a number that fails once must not make every later save fail.
        SauveCommeNouveau("First");
        EXPECT_EQ(mCourant.Numero, kNumero + 1);
        SauveCommeNouveau("Second");
        EXPECT_EQ(mCourant.Numero, kNumero + 2);
        EXPECT_EQ(Empreinte(Chemin(kNumero, ".inf")), inf);
        EXPECT_EQ(Empreinte(Chemin(kNumero, ".prt")), prt);
    }
}

TEST_F(BibliothequeHostile, RepairsTouchOnlyWholeReadsAndOnlyTheirLine)
{
    // A stored number that is not the file's, and a line of a key this version does not know.
    const std::string renumerote =
        Texte({.nom = "Renumbered", .numeroStocke = 1009}, 1002) + "!CLE_FUTURE#kept#\n";
    // A zero byte after the first line: the reader stops there, before the identifier, so the
    // record it has is mostly defaults and must not be written back.
    std::string coupe = Texte({.nom = "Cut", .identificateur = -5}, 1003);
    coupe.insert(coupe.find('\n') + 1, 1, '\0');
    EcritFichier(Chemin(1002, ".inf"), renumerote);
    EcritFichier(Chemin(1003, ".inf"), coupe);
    for (int n : {1002, 1003})
        EcritFichier(Chemin(n, ".prt"), "!DEBUT_PRESET#\n!FIN_PRESET#\n");

    mGestion->InitImageDisquePresets();

    std::string attendu = renumerote;
    attendu.replace(attendu.find("!NUMERO_PRESET#1009#"), 20, "!NUMERO_PRESET#1002#");
    EXPECT_EQ(LitFichier(Chemin(1002, ".inf")), attendu);
    EXPECT_TRUE(mGestion->MapPresets().contains(1002));
    EXPECT_EQ(LitFichier(Chemin(1003, ".inf")), coupe);
    EXPECT_FALSE(mGestion->MapPresets().contains(1003));
    EXPECT_NE(mGestion->RechercheNumeroLibre(), 1003);
}
