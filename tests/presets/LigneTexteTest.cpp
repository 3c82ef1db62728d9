// The text-line format: token readers, conversions, the sanitiser of stored texts and the line writer.
#include "presets/LigneTexte.h"
#include "presets/FichierRemplacement.h"

#include "commun/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A stream holding exactly these bytes.
FILE* Flux(const std::string& octets)
{
    FILE* f = std::tmpfile();
    std::fwrite(octets.data(), 1, octets.size(), f);
    std::rewind(f);
    return f;
}

struct stJeton
{
    std::string texte;
    int resultat;
    bool operator==(const stJeton&) const = default;
};

std::ostream& operator<<(std::ostream& o, const stJeton& j)
{
    return o << '"' << j.texte << "\" " << j.resultat;
}

std::vector<stJeton> Jetons(const std::string& octets, int max, int nombre)
{
    FILE* f = Flux(octets);
    std::vector<stJeton> jetons;
    for (int i = 0; i < nombre; ++i)
    {
        char out[128];
        const int r = CLigneTexte::LectureChaine(f, out, max);
        jetons.push_back({out, r});
    }
    std::fclose(f);
    return jetons;
}

std::string Lu(FILE* f)
{
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;)
        s.push_back(static_cast<char>(c));
    return s;
}
} // namespace

TEST(LigneTexte, TokensOfTypicalFiles)
{
    struct stCas
    {
        const char* nom;
        std::string octets;
        int max;
        std::vector<stJeton> attendu;
    };
    const std::string long70(70, 'x');
    const std::vector<stCas> cas = {
        {"two lines",
         "!NOM_PRESET#Bass 1#\n!NOM_BANQUE#User#\n",
         64,
         {{"NOM_PRESET", 0}, {"Bass 1", 0}, {"NOM_BANQUE", 0}, {"User", 0}, {"", 1}}},
        {"empty value is skipped",
         "!NOM_TYPE##\n!NOM_FEELING#Dark#\n",
         64,
         {{"NOM_TYPE", 0}, {"NOM_FEELING", 0}, {"Dark", 0}}},
        {"long token is cut", "!" + long70 + "#\n", 64, {{std::string(63, 'x'), 0}, {"xxxxxx", 0}}},
        {"no final delimiter", "!NUM#12", 64, {{"NUM", 0}, {"12", 1}}},
        {"control byte dropped, bang inside dropped", "!A\tB#Val!#\n", 64, {{"AB", 0}, {"Val", 0}}},
        {"control byte alone begins an empty token", "!K#\x01#V#", 64, {{"K", 0}, {"", 0}, {"V", 0}}},
        {"zero byte ends the file",
         std::string("!K#V#\n!L", 8) + std::string(1, '\0') + "#M#",
         64,
         {{"K", 0}, {"V", 0}, {"L", 1}}},
        {"CRLF line ends", "!K#1#\r\n!L#2#\r\n", 64, {{"K", 0}, {"1", 0}, {"L", 0}, {"2", 0}, {"", 1}}},
        {"bytes above 127 pass", "!K#\xe9t\xe9#", 64, {{"K", 0}, {"\xe9t\xe9", 0}}},
        {"empty file", "", 64, {{"", 1}}},
    };
    for (const stCas& c : cas)
        EXPECT_EQ(Jetons(c.octets, c.max, static_cast<int>(c.attendu.size())), c.attendu) << c.nom;
}

TEST(LigneTexte, RawTokensKeepEverythingUpToTheirLimit)
{
    // 40 characters: the first 32 are one token, the other 8 the next.
    const std::string quarante = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    FILE* f = Flux("!" + quarante + "#\r\n!K\x01" + std::string("L\0M", 3) + "#!N");
    char out[64];
    EXPECT_EQ(CLigneTexte::LectureChaineBrute(f, out, 32), 0);
    EXPECT_EQ(std::string(out), quarante.substr(0, 32));
    EXPECT_EQ(CLigneTexte::LectureChaineBrute(f, out, 32), 0);
    EXPECT_EQ(std::string(out), quarante.substr(32));
    EXPECT_EQ(CLigneTexte::LectureChaineBrute(f, out, 32), 0);
    EXPECT_EQ(std::string(out), "K\x01L"); // the zero byte ends the text, not the file
    EXPECT_EQ(CLigneTexte::LectureChaineBrute(f, out, 32), 1);
    EXPECT_EQ(std::string(out), "N");
    std::fclose(f);
}

TEST(LigneTexte, NumberReadersStoreTheConversionEvenAtTheEnd)
{
    FILE* f = Flux("!NUM#0042#!F#2.560000e+00#!N#nan#!E#12");
    char cle[100];
    int entier = -5;
    float flottant = -5.0f;
    EXPECT_EQ(CLigneTexte::LectureChaine(f, cle, 100), 0);
    EXPECT_EQ(CLigneTexte::LectureEntier(f, &entier), 0);
    EXPECT_EQ(entier, 42);
    CLigneTexte::LectureChaine(f, cle, 100);
    EXPECT_EQ(CLigneTexte::LectureFloat(f, &flottant), 0);
    EXPECT_FLOAT_EQ(flottant, 2.56f);
    CLigneTexte::LectureChaine(f, cle, 100);
    EXPECT_EQ(CLigneTexte::LectureFloat(f, &flottant), 0);
    EXPECT_EQ(flottant, 0.0f); // never a NaN
    CLigneTexte::LectureChaine(f, cle, 100);
    EXPECT_EQ(CLigneTexte::LectureEntier(f, &entier), 1);
    EXPECT_EQ(entier, 12);
    std::fclose(f);
}

TEST(LigneTexte, ConversionsFollowTheCConventionAndRefuseWhatIsNoNumber)
{
    const std::vector<std::pair<const char*, std::optional<int>>> entiers = {
        {"0042", 42},        {"-1", -1},           {"word", 0}, {"1.000000e+00", 1},
        {"  +7", 7},         {"12abc", 12},        {"", 0},     {"2147483647", 2147483647},
        {"99999999999", {}}, {"-99999999999", {}},
    };
    for (const auto& [texte, attendu] : entiers)
    {
        int v = -77;
        EXPECT_EQ(CLigneTexte::ConvertitEntier(texte, &v), attendu.has_value()) << texte;
        EXPECT_EQ(v, attendu.value_or(-77)) << texte;
    }
    const std::vector<std::pair<const char*, std::optional<float>>> flottants = {
        {"2.560000e+00", 2.56f},
        {"5.000000e-01", 0.5f},
        {"-1.5xyz", -1.5f},
        {" +3", 3.0f},
        {"abc", 0.0f},
        {".25", 0.25f},
        {"1e-50", 0.0f},
        {"nan", {}},
        {"inf", {}},
        {"-infinity", {}},
        {"1e39", {}},
        {"1e400", {}},
    };
    for (const auto& [texte, attendu] : flottants)
    {
        float v = -77.0f;
        EXPECT_EQ(CLigneTexte::ConvertitFlottant(texte, &v), attendu.has_value()) << texte;
        EXPECT_FLOAT_EQ(v, attendu.value_or(-77.0f)) << texte;
    }
}

TEST(LigneTexte, WriterFormats)
{
    const auto ligne = [](CLigneTexte& l)
    {
        FILE* f = std::tmpfile();
        EXPECT_TRUE(l.Ecrit(f));
        std::string s = Lu(f);
        std::fclose(f);
        return s;
    };
    CLigneTexte l;
    EXPECT_EQ(ligne(l.Cle("CLOCK_RATE").Flottant(0.5)), "!CLOCK_RATE#5.000000e-01#\n");
    EXPECT_EQ(ligne(l.Cle("VERSION_PRESET").Flottant(2.0)), "!VERSION_PRESET#2.000000e+00#\n");
    EXPECT_EQ(ligne(l.Cle("X").Flottant(-1234.5678)), "!X#-1.234568e+03#\n");
    EXPECT_EQ(ligne(l.Cle("NUM").Entier(1, 2).Entier(7, 4).Entier(4711, 6).Entier(-1)),
              "!NUM#01#0007#004711#-1#\n");
    EXPECT_EQ(ligne(l.Cle("VERSION").Fixe(2.56, 2)), "!VERSION#2.56#\n");
    EXPECT_EQ(ligne(l.Cle("NOM_TYPE").Texte("")), "!NOM_TYPE#-#\n");
    EXPECT_EQ(ligne(l.Cle("NOM").Texte("a#b!c\r\nd\x01")), "!NOM#abcd#\n");
    EXPECT_EQ(ligne(l.Cle("NOM").Texte("#!")), "!NOM#-#\n");
    EXPECT_EQ(ligne(l.CleNumero("SEQUENCEUR", 12).Flottant(0.0)), "!SEQUENCEUR12#0.000000e+00#\n");
    EXPECT_EQ(ligne(l.Cle("PARAM3", true).Entier(7).Texte("Cut")), "PARAM3#7#Cut#\n");
    EXPECT_EQ(ligne(l.Cle("INFORMATION_SEQUENCER")), "!INFORMATION_SEQUENCER#\n");

    // A line that does not fit is refused whole.
    FILE* f = std::tmpfile();
    EXPECT_FALSE(l.Cle(std::string(600, 'K').c_str()).Ecrit(f));
    EXPECT_EQ(Lu(f), "");
    std::fclose(f);
}

TEST(LigneTexte, SanitiserKeepsOnlyWhatTheChunkCheckAccepts)
{
    const std::vector<std::tuple<const char*, std::size_t, const char*>> cas = {
        {"Bass 1 (soft) + pad/B&W-2.x_y", 64, "Bass 1 (soft) + pad/B&W-2.x_y"},
        {"a#b!c\r\nd\te\x7f", 64, "abcde"},
        {"caf\xc3\xa9 l'ami", 64, "caf lami"},
        {"0123456789ABCDEF", 8, "0123456"},
        {"", 4, ""},
    };
    for (const auto& [src, taille, attendu] : cas)
    {
        char dest[64];
        CLigneTexte::NettoieTexte(dest, src, taille);
        EXPECT_STREQ(dest, attendu) << src;
    }
}

TEST(LigneTexte, ReplacementIsAllOrNothing)
{
    CDossierTemporaire dossier;
    const std::string chemin = (dossier.Chemin() / "optionsTest").string();
    {
        FILE* f = std::fopen(chemin.c_str(), "wb");
        std::fputs("old", f);
        std::fclose(f);
    }
    {
        CFichierRemplacement r(chemin.c_str());
        ASSERT_NE(r.Fichier(), nullptr);
        std::fputs("half", r.Fichier());
        r.Echec();
        EXPECT_FALSE(r.Termine());
    }
    {
        CFichierRemplacement r(chemin.c_str());
        std::fputs("abandoned", r.Fichier());
    }
    FILE* f = std::fopen(chemin.c_str(), "rb");
    EXPECT_EQ(Lu(f), "old");
    std::fclose(f);
    {
        CFichierRemplacement r(chemin.c_str());
        std::fputs("new", r.Fichier());
        EXPECT_TRUE(r.Termine());
    }
    f = std::fopen(chemin.c_str(), "rb");
    EXPECT_EQ(Lu(f), "new");
    std::fclose(f);
    int fichiers = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dossier.Chemin()))
        ++fichiers;
    EXPECT_EQ(fichiers, 1); // no temporary file left behind
    EXPECT_FALSE(CFichierRemplacement((dossier.Chemin() / "absent/x").c_str()).Termine());
}
