// Bank export and import: the file byte for byte, round trips of bodies around the 1024-byte window,
// the header codes and their precedence, the unique bank name, known identifiers passed over, and
// damaged or unwritable banks leaving what was already saved.
#include "BibliothequeFixture.h"

#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
const int kTous[] = {1};
const CGestionPreset::Selections kToutes = {kTous, kTous, kTous, kTous, kTous, kTous};
const char* const kEntete = "!TYPE_PRESET#GLOBAL#\n!TYPE_EXPORT#morvEX II#\n!VERSION#2.56#\n";

// A body of n bytes with every byte value, markers' prefixes and line ends, but never the end marker.
std::string Corps(std::size_t n, unsigned graine)
{
    std::mt19937 alea(graine);
    const std::string morceaux[] = {"!FIN_PRESET", "!FIN_PRESE", "#\n", "!", "!FIN_", "\r\n"};
    std::string corps;
    while (corps.size() < n)
        if (alea() % 4 == 0)
            corps += morceaux[alea() % std::size(morceaux)];
        else
            corps += static_cast<char>(alea() % 256);
    corps.resize(n);
    for (std::size_t p = corps.find("!FIN_PRESET#"); p != std::string::npos; p = corps.find("!FIN_PRESET#"))
        corps[p + 11] = 'x';
    // A cut may not end where a marker's prefix would join the bank's own marker.
    while (!corps.empty() && corps.back() == '!')
        corps.back() = 'x';
    return corps;
}

// One block as a bank carries it.
std::string Bloc(const std::string& nom, const std::string& banque, int identificateur,
                 const std::string& corps)
{
    std::string b = "!DEBUT_INFORMATION_PRESET#\n!NOM_PRESET#" + nom + "#\n!NOM_BANQUE#" + banque + "#\n";
    if (identificateur != 0) b += "!IDENTIFICATEUR#" + std::to_string(identificateur) + "#\n";
    return b + "!FIN_INFORMATION_PRESET#\n!DEBUT_PRESET#\n" + corps + "!FIN_PRESET#\n";
}
} // namespace

class BibliothequeBanques : public BibliothequeFixture
{
protected:
    void SetUp() override
    {
        BibliothequeFixture::SetUp();
        mBanque = (mDossier.Chemin() / "bank.emvx").string();
        mCible = mDossier.Chemin() / "cible";
        std::filesystem::create_directories(mCible);
        mCheminCible = mCible.string() + "/";
        mCibleGestion = std::make_unique<CGestionPreset>(mPlugin.get(), 1);
        mCibleGestion->SetPtInstall(mCheminUsine.c_str(), mCheminCible.c_str());
        mCibleGestion->SetPtrZoneChunk(&mCibleCourant);
    }
    void TearDown() override
    {
        mCibleGestion.reset();
        BibliothequeFixture::TearDown();
    }
    int Importe(CGestionPreset& gestion, const char* type = "GLOBAL")
    {
        return gestion.ImportBanque(mBanque.c_str(), type, 0, "morvEX II", "morvEX", "MorvEX II",
                                    "morvEX II");
    }
    // The user files of the import's library, by name.
    std::map<std::string, std::string> Cible() const
    {
        std::map<std::string, std::string> c;
        for (const auto& e : std::filesystem::directory_iterator(mCible))
            if (e.path().filename() != CVerrouDossier::kNomFichier)
                c[e.path().filename().string()] = LitFichier(e.path());
        return c;
    }
    std::string mBanque;
    std::filesystem::path mCible;
    std::string mCheminCible;
    std::unique_ptr<CGestionPreset> mCibleGestion;
    InfoPreset mCibleCourant{};
};

TEST_F(BibliothequeBanques, ExportWritesTheBankByteForByte)
{
    EcritPreset(3, {.nom = "Fac", .usine = 1});
    EcritPreset(1001, {.nom = "Alpha", .auteur = "Ann", .identificateur = 777});
    const std::string corps = Corps(1500, 1);
    EcritFichier(mUtilisateur / Nom(1001, ".prt"), corps);
    mGestion->InitImageDisquePresets();
    const int numeros[] = {1001, 0, -3, 4444, 3, 77};
    // The last entry lies beyond the count; 0 and -3 are skipped; 4444 has no files.
    ASSERT_EQ(mGestion->ExportSelectedItem(mBanque.c_str(), "My#Bank!", "GLOBAL", CGestionPreset::kChampNom,
                                           kToutes, numeros, 5),
              0);
    char date[CGestionPreset::kTailleDate];
    CGestionPreset::DateCourante(date);
    const auto bloc = [&](const std::string& nom, const std::string& auteur, const std::string& projet,
                          int identificateur, const std::string& usine, const std::string& parametres)
    {
        return "!DEBUT_INFORMATION_PRESET#\n!NOM_PRESET#" + nom + "#\n!NOM_BANQUE#MyBank#\n!NOM_AUTEUR#" +
               auteur + "#\n!NOM_PROJET#" + projet +
               "#\n!NOM_GENRE#Genre#\n!NOM_TYPE#Type#\n!NOM_FEELING#Feeling#\n!DATE_CREATION# 01/02/2021#\n"
               "!STEREO#00#\n!FREQECH#0#\n!NBRSAMPLETOTAL#0#\n!PITCH#0.000000e+00#\n!IDENTIFICATEUR#" +
               std::to_string(identificateur) + "#\n!DATE_MODIFICATION#" + date + "#\n!USINE#" + usine +
               "#\n!NUMERO_PRESET#0000#\n!FIN_INFORMATION_PRESET#\n!DEBUT_PRESET#\n" + parametres +
               "!FIN_PRESET#\n";
    };
    const std::string attendu =
        std::string(kEntete) + bloc("Alpha", "Ann", "Project", 777, "00", corps) +
        "!DEBUT_INFORMATION_PRESET#\n" +
        bloc("Fac", "Author", "Project", 5003, "01", "!DEBUT_PRESET#\n!FIN_PRESET#\n");
    EXPECT_EQ(LitFichier(mBanque), attendu);
    // Nothing of the library changed, and no staging file was left behind.
    EXPECT_FALSE(std::filesystem::exists(mUtilisateur / "presetDummy.inf"));

    // No preset chosen: the header alone, two lines without a kind.
    ASSERT_EQ(mGestion->ExportSelectedItem(mBanque.c_str(), "B", nullptr, CGestionPreset::kChampNom, kToutes,
                                           nullptr, 3),
              0);
    EXPECT_EQ(LitFichier(mBanque), "!TYPE_EXPORT#morvEX II#\n!VERSION#2.56#\n");
}

TEST_F(BibliothequeBanques, ExportChoosesByPlaceSelectionOrGroup)
{
    EcritPreset(3, {.nom = "Fac", .banque = "Old", .usine = 1});
    EcritPreset(1001, {.nom = "Alpha", .banque = "Old"});
    EcritPreset(1002, {.nom = "Beta", .banque = "New"});
    mGestion->ChangementTriGroupe(CGestionPreset::kNiveauGroupe, 0); // by bank: New, Old
    mGestion->InitImageDisquePresets();
    const auto noms = [&]
    {
        std::vector<std::string> n;
        const std::string bank = LitFichier(mBanque);
        for (std::size_t p = bank.find("!NOM_PRESET#"); p != std::string::npos;
             p = bank.find("!NOM_PRESET#", p + 1))
            n.push_back(bank.substr(p + 12, bank.find('#', p + 12) - p - 12));
        return n;
    };
    using Noms = std::vector<std::string>;
    ASSERT_EQ(mGestion->ExportBanque(mBanque.c_str(), "B", "GLOBAL", 1, -1), 0);
    EXPECT_EQ(noms(), Noms{"Alpha"}); // the factory preset of group Old is left out
    ASSERT_EQ(mGestion->ExportBanque(mBanque.c_str(), "B", "GLOBAL", -1, -1), 0);
    EXPECT_EQ(noms(), (Noms{"Beta", "Alpha"}));
    ASSERT_EQ(mGestion->ExportBanque(mBanque.c_str(), "B", "GLOBAL", 7, -1), 0);
    EXPECT_EQ(noms(), Noms{});
    ASSERT_EQ(mGestion->ExportSelectedItem(mBanque.c_str(), "B", "GLOBAL", CGestionPreset::kChampBanque,
                                           kToutes, nullptr, 0),
              0);
    EXPECT_EQ(noms(), (Noms{"Beta", "Alpha", "Fac"}));
    mGestion->MiseAJourIndexCourant(1002);
    ASSERT_EQ(mGestion->ExportPreset(mBanque.c_str(), "B", "GLOBAL"), 0);
    EXPECT_EQ(noms(), Noms{"Beta"});
}

TEST_F(BibliothequeBanques, FailedExportsLeaveNothing)
{
    EcritPreset(1001, {.nom = "Alpha"});
    mGestion->InitImageDisquePresets();
    EcritFichier(mDossier.Chemin() / "fichier", "x");
    const std::string sousFichier = (mDossier.Chemin() / "fichier" / "bank.emvx").string();
    const std::string absent = (mDossier.Chemin() / "absent" / "bank.emvx").string();
    // 512 bytes or more are refused, even when the folder exists ("./" steps resolve to it).
    std::string long512 = mDossier.Chemin().string() + "/";
    while (long512.size() < CGestionPreset::kTailleMaxCheminBanque - std::strlen("bank.emvx"))
        long512 += "./";
    long512 += "bank.emvx";
    // A folder that takes no new file, even from root.
    const std::string lectureSeule = "/proc/morvex-bank.emvx";
    for (const std::string& chemin : {sousFichier, absent, long512, lectureSeule})
    {
        SCOPED_TRACE(chemin.size());
        EXPECT_EQ(mGestion->ExportPreset(chemin.c_str(), "B", "GLOBAL"), 1);
        EXPECT_FALSE(std::filesystem::exists(chemin));
    }
    EXPECT_EQ(mGestion->ExportPreset(nullptr, "B", "GLOBAL"), 1);
    // Not even a temporary file is left beside the paths.
    for (const auto& e : std::filesystem::recursive_directory_iterator(mDossier.Chemin()))
        EXPECT_EQ(e.path().filename().string().find("bank"), std::string::npos) << e.path();
}

TEST_F(BibliothequeBanques, BodiesRoundTripAroundTheWindow)
{
    // Sizes at the window's edges: the marker starting in the carried bytes, across two reads, or at a
    // read's first byte.
    const std::size_t tailles[] = {0, 5, 11, 12, 1012, 1013, 1020, 1023, 1024, 1025, 2036, 2048, 5000};
    std::vector<int> numeros;
    for (std::size_t i = 0; i < std::size(tailles); ++i)
    {
        const int n = 1001 + static_cast<int>(i);
        EcritPreset(n, {.nom = "P" + std::to_string(tailles[i]), .banque = "Src"});
        EcritFichier(mUtilisateur / Nom(n, ".prt"), Corps(tailles[i], static_cast<unsigned>(i)));
        numeros.push_back(n);
    }
    mGestion->InitImageDisquePresets();
    ASSERT_EQ(mGestion->ExportSelectedItem(mBanque.c_str(), "Src", "GLOBAL", CGestionPreset::kChampNom,
                                           kToutes, numeros.data(), static_cast<int>(numeros.size())),
              0);
    ASSERT_EQ(Importe(*mCibleGestion), 0);
    ASSERT_EQ(mCibleGestion->MapPresets().size(), std::size(tailles));
    for (std::size_t i = 0; i < std::size(tailles); ++i)
    {
        SCOPED_TRACE(tailles[i]);
        const int n = 1001 + static_cast<int>(i);
        const InfoPreset& importe = mCibleGestion->MapPresets().at(n);
        EXPECT_EQ(LitFichier(mCible / Nom(n, ".prt")), LitFichier(mUtilisateur / Nom(n, ".prt")));
        EXPECT_EQ(std::string(importe.Nom), "P" + std::to_string(tailles[i]));
        EXPECT_STREQ(importe.Banque, "Src");
        EXPECT_EQ(importe.Usine, 0);
        EXPECT_EQ(importe.Identificateur, mGestion->MapPresets().at(n).Identificateur);
    }
    EXPECT_EQ(mCibleGestion->RetourneNombrePresetTotal(), static_cast<int>(std::size(tailles)));
    EXPECT_EQ(static_cast<int>(mCibleGestion->ListePresets().size()), static_cast<int>(std::size(tailles)));

    // Into the source library: every identifier is known, nothing is added.
    const auto avant = Contenus();
    EXPECT_EQ(Importe(*mGestion), 0);
    EXPECT_EQ(Contenus(), avant);
    EXPECT_EQ(mGestion->MapPresets().size(), std::size(tailles));
}

TEST_F(BibliothequeBanques, HeaderCodesAndTheirPrecedence)
{
    EcritPreset(1001, {.nom = "Alpha"});
    mGestion->InitImageDisquePresets();
    const std::string bloc = Bloc("New", "B", 0, "x");
    struct stCas
    {
        const char* nom;
        std::string banque;
        const char* type;
        int resultat;
    };
    const stCas cas[] = {
        {"another kind", "!TYPE_PRESET#PATTERN#\n!TYPE_EXPORT#morvEX II#\n!VERSION#2.56#\n" + bloc, "GLOBAL",
         1},
        {"another product", "!TYPE_PRESET#GLOBAL#\n!TYPE_EXPORT#Other#\n!VERSION#2.56#\n" + bloc, "GLOBAL",
         2},
        {"product over kind", "!TYPE_PRESET#PATTERN#\n!TYPE_EXPORT#Other#\n!VERSION#2.56#\n" + bloc, "GLOBAL",
         2},
        {"no version", "!TYPE_PRESET#GLOBAL#\n!TYPE_EXPORT#morvEX#\n!VERSIONS#2.56#\n" + bloc, "GLOBAL", 3},
        {"header over product", "!TYPE_PRESET#PATTERN#\n!TYPE_EXPORT#Other#\n!FOO#1#\n" + bloc, "GLOBAL", 3},
        {"product first, no version", "!TYPE_EXPORT#morvEX II#\n" + bloc, "GLOBAL", 3},
        {"kind line when none is asked", std::string(kEntete) + bloc, nullptr, 3},
        {"empty file", "", "GLOBAL", 3},
        {"binary", std::string("\0\xff\x01", 3), "PATTERN", 3},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        EcritFichier(mBanque, c.banque);
        const auto avant = Contenus();
        EXPECT_EQ(mGestion->ImportBanque(mBanque.c_str(), c.type, 0, "morvEX II", "morvEX", "MorvEX II",
                                         "morvEX II"),
                  c.resultat);
        EXPECT_EQ(Contenus(), avant);
        EXPECT_EQ(mGestion->MapPresets().size(), 1u);
    }
    // A bank without a kind line suits both kinds; a missing bank could not be read: it answers 3 and
    // changes nothing.
    EcritFichier(mBanque, "!TYPE_EXPORT#MorvEX II#\n!VERSION#2.56#\n" + bloc);
    EXPECT_EQ(Importe(*mGestion, "PATTERN"), 0);
    EXPECT_EQ(mGestion->MapPresets().size(), 2u);
    std::filesystem::remove(mBanque);
    EXPECT_EQ(Importe(*mGestion), 3);
    EXPECT_EQ(mGestion->MapPresets().size(), 2u);
}

TEST_F(BibliothequeBanques, ImportTakesOneUniqueBankAndPassesKnownIdentifiersOver)
{
    EcritPreset(1001, {.nom = "One", .banque = "B", .identificateur = 900});
    EcritPreset(1002, {.nom = "Two", .banque = "B1"});
    EcritPreset(1004, {.nom = "Four", .banque = std::string(63, 'N')});
    mGestion->InitImageDisquePresets();
    // The second block names another bank, the third repeats the second's identifier, the fourth is
    // known already, the fifth has none, the sixth is a begin line alone that merges with the next.
    EcritFichier(mBanque, std::string(kEntete) + Bloc("A", "B", 111, "a") + Bloc("C", "Z", 222, "c") +
                              Bloc("D", "Z", 222, "d") + Bloc("E", "Z", 900, "e") + Bloc("F", "Z", 0, "f") +
                              "!DEBUT_INFORMATION_PRESET#\n" + Bloc("G", "Z", 333, "g"));
    ASSERT_EQ(Importe(*mGestion), 0);
    struct stAttendu
    {
        int numero;
        const char* nom;
        const char* corps;
    };
    const stAttendu attendus[] = {{1003, "A", "a"}, {1005, "C", "c"}, {1006, "F", "f"}, {1007, "G", "g"}};
    for (const auto& a : attendus)
    {
        SCOPED_TRACE(a.nom);
        ASSERT_TRUE(mGestion->MapPresets().contains(a.numero));
        const InfoPreset& info = mGestion->MapPresets().at(a.numero);
        EXPECT_STREQ(info.Nom, a.nom);
        EXPECT_STREQ(info.Banque, "B2");
        EXPECT_EQ(LitFichier(mUtilisateur / Nom(a.numero, ".prt")), a.corps);
    }
    EXPECT_EQ(mGestion->MapPresets().size(), 7u);
    EXPECT_GT(mGestion->MapPresets().at(1006).Identificateur, 0);
    EXPECT_FALSE(std::filesystem::exists(mUtilisateur / Nom(1008, ".inf")));

    // A 63-character bank name gives way to its number within the field.
    EcritFichier(mBanque, std::string(kEntete) + Bloc("H", std::string(63, 'N'), 444, "h"));
    ASSERT_EQ(Importe(*mGestion), 0);
    EXPECT_EQ(std::string(mGestion->MapPresets().at(1008).Banque), std::string(62, 'N') + "1");
}

TEST_F(BibliothequeBanques, DamagedBanksKeepWhatWasImportedBefore)
{
    const std::string complet = std::string(kEntete) + Bloc("A", "B", 111, "aaaa") +
                                Bloc("C", "B", 222, "cccc") + Bloc("D", "B", 333, "dd");
    struct stCas
    {
        const char* nom;
        std::size_t coupe; // bytes kept from the end of the complete bank
        std::size_t presets;
    };
    const std::size_t fin = complet.size();
    const stCas cas[] = {
        {"cut inside the last body", fin - 14, 2},
        {"cut inside the last marker", fin - 5, 2},
        {"cut inside the last information", complet.rfind("!NOM_BANQUE"), 2},
        {"marker without its line feed", fin - 1, 3},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove_all(mCible);
        std::filesystem::create_directories(mCible);
        CGestionPreset gestion(mPlugin.get(), 1);
        gestion.SetPtInstall(mCheminUsine.c_str(), mCheminCible.c_str());
        gestion.SetPtrZoneChunk(&mCibleCourant);
        EcritFichier(mBanque, complet.substr(0, c.coupe));
        EXPECT_EQ(Importe(gestion), 0);
        EXPECT_EQ(gestion.MapPresets().size(), c.presets);
        // Only whole presets are on disk: an information file and a parameter file each, and the notice.
        const auto fichiers = Cible();
        EXPECT_EQ(fichiers.size(), 2 * c.presets + 1);
        EXPECT_EQ(fichiers.at(Nom(1002, ".prt")), "cccc");
    }

    // A directory standing at a parameter file's path holds its number: the import passes the number
    // by, leaves the directory alone, and every preset is whole.
    std::filesystem::remove_all(mCible);
    std::filesystem::create_directories(mCible / Nom(1001, ".prt"));
    CGestionPreset gestion(mPlugin.get(), 1);
    gestion.SetPtInstall(mCheminUsine.c_str(), mCheminCible.c_str());
    gestion.SetPtrZoneChunk(&mCibleCourant);
    EcritFichier(mBanque, complet);
    EXPECT_EQ(Importe(gestion), 0);
    EXPECT_FALSE(std::filesystem::exists(mCible / Nom(1001, ".inf")));
    EXPECT_TRUE(std::filesystem::is_directory(mCible / Nom(1001, ".prt")));
    EXPECT_EQ(LitFichier(mCible / Nom(1002, ".prt")), "aaaa");
    EXPECT_EQ(LitFichier(mCible / Nom(1003, ".prt")), "cccc");
    EXPECT_EQ(LitFichier(mCible / Nom(1004, ".prt")), "dd");
    EXPECT_EQ(gestion.MapPresets().size(), 3u);
}

TEST_F(BibliothequeBanques, BanksThatCannotBeReadAreNeverReportedImported)
{
    const std::filesystem::path dossier = mDossier.Chemin();
    std::filesystem::create_directories(dossier / "directory.emvx");
    ASSERT_EQ(mkfifo((dossier / "fifo.emvx").c_str(), 0644), 0);
    EcritFichier(dossier / "file", "x");
    const std::string chemins[] = {(dossier / "missing.emvx").string(), (dossier / "directory.emvx").string(),
                                   (dossier / "fifo.emvx").string(),
                                   (dossier / "file" / "bank.emvx").string(),
                                   std::string(CGestionPreset::kTailleMaxCheminBanque, 'a')};
    const auto avant = Contenus();
    for (const std::string& chemin : chemins)
    {
        SCOPED_TRACE(chemin.substr(0, 80));
        EXPECT_EQ(mGestion->ImportBanque(chemin.c_str(), "GLOBAL", 0, "morvEX II", "morvEX", "MorvEX II",
                                         "morvEX II"),
                  3);
    }
    EXPECT_EQ(mGestion->ImportBanque(nullptr, "GLOBAL", 0, "morvEX II", "morvEX", "MorvEX II", "morvEX II"),
              3);
    EXPECT_EQ(Contenus(), avant);

    // A zero byte in the second block's information lines would stop the reader there, the rest of
    // the bank dropped unsaid: the bank is refused whole, and the plug-in's service keeps the answer.
    // A zero byte in a body is the body's own (bodies are copied byte for byte).
    std::string banque = std::string(kEntete) + Bloc("A", "B", 111, "aaaa") + Bloc("C", "B", 222, "cccc") +
                         Bloc("D", "B", 333, "dd");
    banque.insert(banque.find("!NOM_PRESET#C"), 1, '\0');
    EcritFichier(mBanque, banque);
    EXPECT_EQ(Importe(*mGestion), 3);
    EXPECT_EQ(Contenus(), avant);
    mPlugin->ImportBanque(mBanque.data());
    EXPECT_EQ(mPlugin->ResultatBanque(), 3);
    banque = std::string(kEntete) + Bloc("A", "B", 111, std::string("a\0a", 3)) + Bloc("C", "B", 222, "cccc");
    EcritFichier(mBanque, banque);
    EXPECT_EQ(Importe(*mGestion), 0);
    EXPECT_EQ(mGestion->MapPresets().size(), 2u);
    EXPECT_EQ(LitFichier(mUtilisateur / Nom(1001, ".prt")), std::string("a\0a", 3));
}

TEST_F(BibliothequeBanques, BlocksOfTheOlderProductArePassedOver)
{
    std::string ancien = Bloc("Old", "B", 222, "oooo");
    ancien.insert(ancien.find("!FIN_INFORMATION_PRESET"), "!VERSION_MX3#\n");
    EcritFichier(mBanque,
                 std::string(kEntete) + Bloc("A", "B", 111, "aaaa") + ancien + Bloc("C", "B", 333, "cccc"));
    EXPECT_EQ(Importe(*mGestion), 0);
    ASSERT_EQ(mGestion->MapPresets().size(), 2u);
    EXPECT_STREQ(mGestion->MapPresets().at(1001).Nom, "A");
    EXPECT_STREQ(mGestion->MapPresets().at(1002).Nom, "C");
    EXPECT_EQ(LitFichier(mUtilisateur / Nom(1002, ".prt")), "cccc");
    EXPECT_FALSE(std::filesystem::exists(mUtilisateur / Nom(1003, ".inf")));
}

TEST_F(BibliothequeBanques, PluginServicesForwardByKind)
{
    // The plug-in's own libraries: an import into the pattern library answers its code, another kind
    // writes nothing.
    EcritFichier(mBanque, "!TYPE_PRESET#GLOBAL#\n!TYPE_EXPORT#morvEX II#\n!VERSION#2.56#\n");
    EXPECT_EQ(mPlugin->ImportSequencer(mBanque.data()), 1);
    EXPECT_EQ(mPlugin->ResultatBanque(), 1);
    mPlugin->ImportBanque(mBanque.data());
    EXPECT_EQ(mPlugin->ResultatBanque(), 0);
    const std::string autre = (mDossier.Chemin() / "other.emvx").string();
    int numeros[] = {1001};
    mPlugin->ExportSelectedItem(5, const_cast<char*>(autre.c_str()), const_cast<char*>("B"), 9, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, numeros, 1);
    EXPECT_FALSE(std::filesystem::exists(autre));
    mPlugin->ExportSelectedItem(24, const_cast<char*>(autre.c_str()), const_cast<char*>("B"), 9, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, numeros, 1);
    EXPECT_EQ(LitFichier(autre).rfind("!TYPE_PRESET#PATTERN#\n", 0), 0u);
}
