// The name validators and the plug-in's token reader of text-line files.
#include "plugin/TeskVd.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Noms, CheckName)
{
    struct
    {
        const char* texte;
        int max;
        int nom;
        int banque;
    } cas[] = {{"Bass 01", 24, 1, 1},  {"", 24, 0, 0},     {"abcd", 4, 0, 0},      {"abc", 4, 1, 1},
               {"a.b", 24, 0, 1},      {"it's", 24, 0, 0}, {"A_(+)-/&", 24, 1, 1}, {"caf\xC3\xA9", 24, 0, 0},
               {"tab\there", 24, 0, 0}};
    for (const auto& c : cas)
    {
        EXPECT_EQ(CTeskVd::checkName(c.texte, c.max), c.nom) << c.texte;
        EXPECT_EQ(CTeskVd::checkNameBanque(c.texte, c.max), c.banque) << c.texte;
    }
    EXPECT_EQ(CTeskVd::checkName(nullptr, 10), 0);
}

TEST(LectureChaine, TokensOfATextLineFile)
{
    const std::string texte = std::string("!KEY#1.5#\r\n!A!B#") + std::string(40, 'x') + "#\x01#" +
                              std::string("z\0y#", 4) + "last";
    FILE* f = fmemopen(const_cast<char*>(texte.data()), texte.size(), "rb");
    ASSERT_NE(f, nullptr);
    char jeton[33];
    std::vector<std::pair<std::string, int>> lus;
    int fin = 0;
    while (!fin)
    {
        fin = CTeskVd::LectureChaine(f, jeton);
        lus.emplace_back(jeton, fin);
    }
    std::fclose(f);
    const std::vector<std::pair<std::string, int>> attendus = {
        {"KEY", 0},  {"1.5", 0}, {"AB", 0},  {std::string(32, 'x'), 0}, {std::string(8, 'x'), 0},
        {"\x01", 0}, {"z", 0},   {"last", 1}};
    EXPECT_EQ(lus, attendus);
}
