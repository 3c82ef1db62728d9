// The preset library over real folders: the scan and its repairs, the information file's writer and
// reader, the favourites file, identifiers and the one-time pad-routing conversion.
#include "BibliothequeFixture.h"

#include "commun/LocaleVirgule.h"
#include "state/AccesFlottant.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

namespace
{
int CompteLignes(const std::string& texte)
{
    return static_cast<int>(std::count(texte.begin(), texte.end(), '\n'));
}
} // namespace

class Bibliotheque : public BibliothequeFixture
{
};

TEST_F(Bibliotheque, ScanListsEveryPresetRepairsOnlyUserFilesAndLeavesDamageAlone)
{
    for (int n : {0, 5, 905})
        EcritPreset(n, {.nom = "F" + std::to_string(n), .usine = 1});
    EcritPreset(7, {.nom = "Shipped", .usine = 1}, ".init");
    EcritPreset(10, {.nom = "Renumbered", .usine = 1, .numeroStocke = 11});
    EcritPreset(12, {.nom = "Twin A", .identificateur = 777, .usine = 1});
    EcritPreset(13, {.nom = "Twin B", .identificateur = 777, .usine = 1});
    EcritFichier(mUsine / Nom(8, ".inf"), "\xEF\xBB\xBF!NOM_PRESET#Bom#\n");
    EcritFichier(mUsine / Nom(9, ".inf"), std::string("\x01\x02\x00\xFF", 4));
    EcritFichier(mUsine / Nom(14, ".inf"), "");
    EcritFichier(mUtilisateur / Nom(1001, ".inf"), "!removed#");
    EcritPreset(1002, {.nom = "Moved", .numeroStocke = 1007});
    EcritPreset(1003, {.nom = "First", .identificateur = 424242});
    EcritPreset(1010, {.nom = "Second", .identificateur = 424242});
    EcritPreset(1004, {.nom = "Old"});
    EcritFichier(mUtilisateur / Nom(1004, ".inf"), "!VERSION_MX3#\n" + Texte({.nom = "Old"}, 1004));
    EcritPreset(1005, {.nom = "NoIdent", .identificateur = -5});
    const auto avant = Contenus();

    mGestion->InitImageDisquePresets();

    std::set<int> numeros;
    for (const auto& [n, info] : mGestion->MapPresets())
        numeros.insert(n);
    EXPECT_EQ(numeros, (std::set<int>{0, 5, 7, 10, 12, 13, 905, 1002, 1003, 1005, 1010}));
    EXPECT_EQ(mGestion->RetourneNombrePresetTotal(), 11);
    const auto& map = mGestion->MapPresets();
    EXPECT_EQ(map.at(10).Numero, 10);
    EXPECT_EQ(map.at(12).Identificateur, 777);
    EXPECT_NE(map.at(13).Identificateur, 777);
    EXPECT_EQ(map.at(1003).Identificateur, 424242);
    EXPECT_NE(map.at(1010).Identificateur, 424242);
    EXPECT_GE(map.at(1005).Identificateur, 100000000);
    EXPECT_STREQ(map.at(7).Nom, "Shipped");

    // The factory folder, the damaged files and the tombstone are left byte for byte; the user
    // repairs are written in place of their files, with nothing left beside them.
    const auto apres = Contenus();
    for (const auto& [chemin, octets] : avant)
    {
        const bool repare = chemin.ends_with(Nom(1002, ".inf")) || chemin.ends_with(Nom(1010, ".inf")) ||
                            chemin.ends_with(Nom(1005, ".inf"));
        ASSERT_TRUE(apres.count(chemin)) << chemin;
        if (!repare)
            EXPECT_EQ(apres.at(chemin), octets) << chemin;
        else
            EXPECT_NE(apres.at(chemin), octets) << chemin;
    }
    for (const auto& [chemin, octets] : apres)
        EXPECT_TRUE(avant.count(chemin) || chemin.ends_with("Modif")) << chemin;
    EXPECT_NE(apres.at((mUtilisateur / Nom(1002, ".inf")).string()).find("!NUMERO_PRESET#1002#"),
              std::string::npos);
    EXPECT_NE(apres.at((mUtilisateur / Nom(1010, ".inf")).string())
                  .find(std::to_string(map.at(1010).Identificateur)),
              std::string::npos);

    // Later scans of the same library repeat nothing.
    const int nouveau = map.at(1010).Identificateur;
    mGestion->InitImageDisquePresets();
    EXPECT_EQ(mGestion->MapPresets().at(1010).Identificateur, nouveau);
    EXPECT_EQ(Contenus(), apres);
}

TEST_F(Bibliotheque, EmptyFoldersListNothing)
{
    mGestion->InitImageDisquePresets();
    EXPECT_EQ(mGestion->RetourneNombrePresetTotal(), 0);
    EXPECT_EQ(mGestion->RetournePresetCourant(), -1);
    EXPECT_EQ(mGestion->SelectionPreset(0, 0, 0), -1);
    mGestion.reset();
    EXPECT_FALSE(std::filesystem::exists(mUtilisateur / "Favorite"));
}

TEST_F(Bibliotheque, InformationFileIsSeventeenLinesWhateverTheLocale)
{
    InfoPreset info{};
    std::strcpy(info.Nom, "Pad 2.0");
    std::strcpy(info.Banque, "Fact.Seq");
    std::strcpy(info.Auteur, "Teskwerk");
    std::strcpy(info.Projet, "-Init-");
    std::strcpy(info.Genre, "Ambient");
    std::strcpy(info.Type, "Pad");
    std::strcpy(info.Feeling, "Dark");
    std::strcpy(info.DateCreation, " 02/03/2021");
    std::strcpy(info.DateModification, " 04/05/2022");
    info.Stereo = 1;
    info.FreqEch = -1;
    info.NbrSampleTotal = -1;
    info.Pitch = 261.62f;
    info.Identificateur = 123456789;
    info.Numero = 1042;
    const std::string attendu =
        "!NOM_PRESET#Pad 2.0#\n!NOM_BANQUE#Fact.Seq#\n!NOM_AUTEUR#Teskwerk#\n"
        "!NOM_PROJET#-Init-#\n!NOM_GENRE#Ambient#\n!NOM_TYPE#Pad#\n!NOM_FEELING#Dark#\n"
        "!DATE_CREATION# 02/03/2021#\n!DATE_MODIFICATION# 04/05/2022#\n!STEREO#01#\n"
        "!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n!PITCH#2.616200e+02#\n!IDENTIFICATEUR#123456789#\n"
        "!DATE_MODIFICATION# 04/05/2022#\n!USINE#00#\n!NUMERO_PRESET#1042#\n";
    for (bool virgule : {false, true})
    {
        std::optional<CLocaleVirgule> locale;
        if (virgule) locale.emplace();
        ASSERT_EQ(mGestion->EcritureInformationPreset(&info, -1, 1), 0);
        const std::string ecrit = LitFichier(mUtilisateur / Nom(1042, ".inf"));
        EXPECT_EQ(ecrit, attendu);
        EXPECT_EQ(CompteLignes(ecrit), 17);
        InfoPreset lu{};
        ASSERT_EQ(mGestion->LectureInformationPreset(1042, &lu, mCheminUtilisateur.c_str()), 0);
        EXPECT_STREQ(lu.Nom, "Pad 2.0");
        EXPECT_STREQ(lu.Banque, "Fact.Seq");
        EXPECT_STREQ(lu.DateModification, " 04/05/2022");
        EXPECT_EQ(lu.Identificateur, 123456789);
        EXPECT_EQ(lu.Numero, 1042);
    }
    // The factory folder is never written.
    info.Numero = 7;
    EXPECT_EQ(mGestion->EcritureInformationPreset(&info, -1, 1), 1);
    EXPECT_FALSE(std::filesystem::exists(mUsine / Nom(7, ".inf")));
}

struct stCasLecture
{
    const char* nom;
    std::string contenu;
    int resultat;
    const char* presetNom;
    const char* type;
    const char* feeling;
};

TEST_F(Bibliotheque, ReaderEdgeCases)
{
    const std::string long64(64, 'K');
    const stCasLecture cas[] = {
        {"empty value reads as -", "!NOM_PRESET#A#\n!NOM_TYPE##\n!NOM_FEELING#Dark#\n", 0, "A", "-", "Dark"},
        {"value without its #", "!NOM_PRESET#A#\n!NOM_TYPE#\n!NOM_FEELING#Dark#\n", 0, "A", "-", "Dark"},
        {"sanitised value", "!NOM_PRESET#Pa<d>\x01 2.0!#\n", 0, "Pad 2.0", "-Init-", "-Init-"},
        {"long value cut to 63", "!NOM_PRESET#" + std::string(90, 'x') + "#\n", 0, nullptr, "-Init-",
         "-Init-"},
        {"three lines", "!NOM_PRESET#Bass 1#\n!NOM_BANQUE#User#\n!NOM_AUTEUR#Me#\n", 0, "Bass 1", "-Init-",
         "-Init-"},
        {"no line feed at the end", "!NOM_PRESET#A#\n!NOM_TYPE#Lead", 0, "A", "Lead", "-Init-"},
        {"CR LF lines", "!NOM_PRESET#A#\r\n!NOM_TYPE#Lead#\r\n", 0, "A", "Lead", "-Init-"},
        {"refused block", "!NOM_PRESET#A#\n!VERSION_MX3#\n", 2, nullptr, nullptr, nullptr},
        {"tombstone", "!removed#", 2, nullptr, nullptr, nullptr},
        {"empty file", "", 2, nullptr, nullptr, nullptr},
        {"byte-order mark", "\xEF\xBB\xBF!NOM_PRESET#A#\n", 2, nullptr, nullptr, nullptr},
        {"first token of 64", "!" + long64 + "#A#\n", 2, nullptr, nullptr, nullptr},
        {"binary", std::string("\x80\x81\x00!", 4), 2, nullptr, nullptr, nullptr},
    };
    for (const stCasLecture& c : cas)
    {
        SCOPED_TRACE(c.nom);
        EcritFichier(mUtilisateur / Nom(1100, ".inf"), c.contenu);
        InfoPreset lu{};
        std::memset(&lu, 0x55, sizeof lu);
        EXPECT_EQ(mGestion->LectureInformationPreset(1100, &lu, mCheminUtilisateur.c_str()), c.resultat);
        EXPECT_EQ(LitFichier(mUtilisateur / Nom(1100, ".inf")), c.contenu);
        if (c.resultat != 0) continue;
        for (const char* texte : {lu.Nom, lu.Banque, lu.Type, lu.Feeling})
            EXPECT_NE(std::memchr(texte, 0, 64), nullptr);
        EXPECT_NE(std::memchr(lu.DateCreation, 0, 16), nullptr);
        EXPECT_EQ(std::strlen(lu.Nom), c.presetNom ? std::strlen(c.presetNom) : 63u);
        if (c.presetNom)
        {
            EXPECT_STREQ(lu.Nom, c.presetNom);
        }
        EXPECT_STREQ(lu.Type, c.type);
        EXPECT_STREQ(lu.Feeling, c.feeling);
        EXPECT_EQ(lu.Numero, 1100);
    }
    EXPECT_EQ(mGestion->LectureInformationPreset(1101, nullptr, mCheminUtilisateur.c_str()), 1);
    InfoPreset lu{};
    EXPECT_EQ(mGestion->LectureInformationPreset(1101, &lu, mCheminUtilisateur.c_str()), 1);
}

TEST_F(Bibliotheque, InformationKeyAtTheEndOfTheFileAnswersTheEnd)
{
    struct
    {
        std::string ligne;
        int verdict;
    } cas[] = {{"!FIN_INFORMATION#\n", 3},    {"!FIN_INFORMATION#", -1},     {"!DEBUT_INFORMATION#\n", 2},
               {"!NUMERO_PRESET#0012#\n", 1}, {"!NUMERO_PRESET#0007#\n", 0}, {"!INCONNU#3#\n", 0}};
    for (auto& c : cas)
    {
        SCOPED_TRACE(c.ligne);
        FILE* f = fmemopen(c.ligne.data(), c.ligne.size(), "rb");
        InfoPreset info{};
        info.Numero = 7;
        mPlugin->InitLectureInfo();
        EXPECT_EQ(mPlugin->LectureParametresInformation(f, &info), c.verdict);
        std::fclose(f);
    }
}

TEST_F(Bibliotheque, FavouritesApplyByNumberAndIdentifierAndAreWrittenOnlyWhenChanged)
{
    EcritPreset(1002, {.nom = "A", .identificateur = 111111});
    EcritPreset(1003, {.nom = "B", .identificateur = 222222});
    EcritFichier(mUtilisateur / "Favorite", "!TYPE_PRESET#PATTERN#\n!TYPE_FAVORI#morvEX II#\n!VERSION#2.56#\n"
                                            "!NUM#1002#999#1#\n!NUM#1003#222222#-1#\n!NUM#4444#1#1#\n");
    const std::string favoris = LitFichier(mUtilisateur / "Favorite");
    mGestion->InitImageDisquePresets();
    EXPECT_EQ(mGestion->MapPresets().size(), 2u);
    EXPECT_EQ(mGestion->MapPresets().at(1002).Favori, 0);
    EXPECT_EQ(mGestion->MapPresets().at(1003).Favori, -1);
    // Nothing changed: the file stays as it was.
    mGestion->EcriturePresetFavori();
    EXPECT_EQ(LitFichier(mUtilisateur / "Favorite"), favoris);

    ASSERT_TRUE(mGestion->SetFavori(1003, 0));
    mGestion->EcriturePresetFavori();
    EXPECT_EQ(LitFichier(mUtilisateur / "Favorite"),
              "!TYPE_PRESET#GLOBAL#\n!TYPE_FAVORI#morvEX II#\n!VERSION#2.56#\n");
    ASSERT_TRUE(mGestion->SetFavori(1002, 1));
    EXPECT_FALSE(mGestion->SetFavori(4444, 1));
    mGestion.reset();
    EXPECT_EQ(LitFichier(mUtilisateur / "Favorite"),
              "!TYPE_PRESET#GLOBAL#\n!TYPE_FAVORI#morvEX II#\n!VERSION#2.56#\n!NUM#1002#111111#1#\n");
}

// An empty user folder: the scan finds nothing and the presets come from this instance's own saves.
// A mark set on one must reach the favourites file as on a scanned preset, and no later rebuild of the
// listing (another save, the close) may forget it.
TEST_F(Bibliotheque, AMarkOnAPresetSavedIntoAnEmptyFolderIsKept)
{
    mGestion->InitImageDisquePresets();
    ASSERT_TRUE(mGestion->MapPresets().empty());
    mGestion->ChangeNomPreset("First");
    ASSERT_EQ(mGestion->EcriturePreset(0, 1, 0), 0);
    const int numero = mCourant.Numero;
    const int identificateur = mCourant.Identificateur;
    mGestion->ChangeNomChamp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, numero);
    // The mark a library opened afresh reads for the preset; none when it is not listed.
    const auto marque = [&]
    {
        std::optional<int> lue;
        DansUneAutreInstance(
            [&](CGestionPreset& autre)
            {
                const auto it = autre.MapPresets().find(numero);
                if (it != autre.MapPresets().end() && it->second.Identificateur == identificateur)
                    lue = it->second.Favori;
            });
        return lue;
    };
    EXPECT_EQ(marque(), 1) << "after the mark";
    mCourant = InfoPreset{};
    mGestion->ChangeNomPreset("Second");
    ASSERT_EQ(mGestion->EcriturePreset(0, 1, 0), 0);
    EXPECT_EQ(mGestion->MapPresets().at(numero).Favori, 1);
    EXPECT_EQ(marque(), 1) << "after another save";
    mGestion.reset();
    EXPECT_EQ(marque(), 1) << "after the close";
}

// A write of the favourites file that fails (a folder standing at its name) keeps the mark pending: the
// listing rebuilt from the file keeps showing it, and the close writes it once the name is free.
TEST_F(Bibliotheque, AMarkAFailedWriteCouldNotTakeIsWrittenLater)
{
    EcritPreset(1002, {.nom = "A", .identificateur = 111111});
    std::filesystem::create_directories(mUtilisateur / "Favorite" / "occupe");
    mGestion->InitImageDisquePresets();
    mGestion->ChangeNomChamp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1002);
    ASSERT_TRUE(std::filesystem::is_directory(mUtilisateur / "Favorite"));
    mGestion->InitImageDisquePresets();
    EXPECT_EQ(mGestion->MapPresets().at(1002).Favori, 1);
    EXPECT_TRUE(mGestion->FavorisModifies());
    std::filesystem::remove_all(mUtilisateur / "Favorite");
    mGestion.reset();
    EXPECT_NE(LitFichier(mUtilisateur / "Favorite").find("!NUM#1002#111111#1#"), std::string::npos);
}

TEST_F(Bibliotheque, IdentifiersAreDistinctAndAllowed)
{
    std::set<int> vus;
    for (int i = 0; i < 100000; ++i)
    {
        const int id = mPlugin->CreateIdent();
        ASSERT_GE(id, 100000000);
        ASSERT_NE(id, 319735350);
        ASSERT_TRUE(vus.insert(id).second) << "draw " << i;
    }
}

struct stCasConversion
{
    const char* date;
    bool convertit;
};

TEST_F(Bibliotheque, OldPadRoutingIsConvertedOnceByItsDate)
{
    const stCasConversion cas[] = {
        {" 15/03/2019", true},  {" 25/03/2019", false}, {" 15/05/2019", false},
        {" 15/03/2020", false}, {" 19/03/2019", true},  {"-", true},
        {"default", false},
    };
    constexpr int kDestination = 7639; // MENU1_DESTINATION1_X
    constexpr int kMode = 11774;       // TYPE_MODULATION_NOUVELLE
    ParamProgramme_2_0& p = mPlugin->Zone()->Programmes[0];
    for (const stCasConversion& c : cas)
    {
        SCOPED_TRACE(c.date);
        std::strcpy(p.InfoPresetCourant.DateModification, c.date);
        mPlugin->MarqueConversion(&p, false);
        EcrireFlottant(p.Valeurs[kDestination], 5.0f);
        EcrireFlottant(p.Valeurs[kMode], 0.0f);
        mPlugin->CompatibilitVoiceXY(&p);
        EXPECT_EQ(LireFlottant(p.Valeurs[kMode]), c.convertit ? 1.0f : 0.0f);
        EXPECT_EQ(mPlugin->ConversionFaite(&p), true);
        // A second pass, as when the project reloads, converts nothing again.
        EcrireFlottant(p.Valeurs[kMode], 0.0f);
        const float destination = LireFlottant(p.Valeurs[kDestination]);
        mPlugin->CompatibilitVoiceXY(&p);
        EXPECT_EQ(LireFlottant(p.Valeurs[kMode]), 0.0f);
        EXPECT_EQ(LireFlottant(p.Valeurs[kDestination]), destination);
    }
}
