// The generated artwork against its manifest: every row's PNG exists with the row's size, its height is
// a whole number of frames, and the manifest compiled into the program is the same table.
#include "gui/ManifesteArtwork.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Ligne
{
    int id, largeur, hauteur, frames;
    std::string genre;
};

std::vector<Ligne> LitManifeste()
{
    std::vector<Ligne> lignes;
    std::ifstream f(MORVEX_MANIFESTE);
    std::string texte;
    while (std::getline(f, texte))
    {
        if (texte.empty() || texte[0] == '#') continue;
        std::istringstream champs(texte);
        Ligne l;
        if (champs >> l.id >> l.largeur >> l.hauteur >> l.frames >> l.genre)
            lignes.push_back(l);
        else
            ADD_FAILURE() << "bad row: " << texte;
    }
    return lignes;
}

// Width and height from the PNG's header (IHDR follows the 8-byte signature).
bool TaillePng(const std::string& chemin, uint32_t& largeur, uint32_t& hauteur)
{
    std::ifstream f(chemin, std::ios::binary);
    unsigned char t[24];
    if (!f.read(reinterpret_cast<char*>(t), sizeof t)) return false;
    auto lit = [&](int i)
    { return uint32_t(t[i]) << 24 | uint32_t(t[i + 1]) << 16 | uint32_t(t[i + 2]) << 8 | t[i + 3]; };
    largeur = lit(16);
    hauteur = lit(20);
    return t[1] == 'P' && t[2] == 'N' && t[3] == 'G';
}
} // namespace

TEST(Manifeste, EveryPictureHasItsRowsSizeAndWholeFrames)
{
    const auto lignes = LitManifeste();
    ASSERT_GT(lignes.size(), 100u);
    std::set<int> vus;
    for (const Ligne& l : lignes)
    {
        SCOPED_TRACE(l.id);
        EXPECT_TRUE(vus.insert(l.id).second) << "listed twice";
        ASSERT_GE(l.frames, 1);
        EXPECT_EQ(l.hauteur % l.frames, 0);
        char nom[32];
        std::snprintf(nom, sizeof nom, "bmp%05d.png", l.id);
        uint32_t largeur = 0, hauteur = 0;
        ASSERT_TRUE(TaillePng(std::string(MORVEX_RESSOURCES) + nom, largeur, hauteur));
        EXPECT_EQ(largeur, static_cast<uint32_t>(l.largeur));
        EXPECT_EQ(hauteur, static_cast<uint32_t>(l.hauteur));
    }
    EXPECT_EQ(CManifesteArtwork::kNbrEntrees, static_cast<int>(lignes.size()));
}

// The ids the catalogue and the editor's panels fetch at GUI size 2, with the frame counts they expect.
TEST(Manifeste, ListsTheCataloguesBitmapsWithTheirFrames)
{
    struct Cas
    {
        int id;
        int frames;
    };
    const Cas cas[] = {{40000, 1}, {20001, 65}, {20003, 65}, {20004, 65}, {20005, 25},
                       {9001, 2},  {20030, 2},  {24000, 1},  {24100, 3},  {24101, 2},
                       {24102, 8}, {24112, 3},  {20031, 10}, {20011, 2},  {45, 2},
                       {8100, 1},  {9016, 2},   {8008, 1},   {9005, 1}};
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.id);
        const auto* e = CManifesteArtwork::Cherche(c.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->frames, c.frames);
    }
    EXPECT_EQ(CManifesteArtwork::Cherche(12345), nullptr);
}
