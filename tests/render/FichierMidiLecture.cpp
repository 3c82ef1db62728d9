// The MIDI file reader of the render tool: a sound file is read with its times; a damaged one (a header
// out of shape, a track chunk whose length field disagrees with its events, a track with no end) is
// refused with an error, and the reader's process goes on, although libsmf stops the process (a failed
// assertion) on the damaged track chunks.
#include "commun/DossierTemporaire.h"
#include "render/FichierMidi.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Octets = std::vector<std::uint8_t>;

void Ajoute32(Octets& o, std::uint32_t v)
{
    for (int decalage = 24; decalage >= 0; decalage -= 8)
        o.push_back(static_cast<std::uint8_t>(v >> decalage));
}

// A header chunk (its length field given) and track chunks, each with the length field given.
Octets Fichier(std::uint32_t longueurEntete, std::uint16_t pistesAnnoncees,
               const std::vector<std::pair<std::uint32_t, Octets>>& pistes)
{
    Octets o{'M', 'T', 'h', 'd'};
    Ajoute32(o, longueurEntete);
    const std::uint16_t format = 1, division = 96; // ticks per quarter note, 120 BPM by default
    for (std::uint16_t v : {format, pistesAnnoncees, division})
    {
        o.push_back(static_cast<std::uint8_t>(v >> 8));
        o.push_back(static_cast<std::uint8_t>(v));
    }
    for (const auto& [longueur, contenu] : pistes)
    {
        o.insert(o.end(), {'M', 'T', 'r', 'k'});
        Ajoute32(o, longueur);
        o.insert(o.end(), contenu.begin(), contenu.end());
    }
    return o;
}

// Middle C from tick 0 to tick 96 (0.5 s), then the end of the track.
const Octets kPiste{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
const Octets kPisteSansFin{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0};

std::uint32_t Taille(const Octets& o)
{
    return static_cast<std::uint32_t>(o.size());
}

void Ecrit(const std::string& chemin, const Octets& o)
{
    std::ofstream f(chemin, std::ios::binary);
    f.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
}
} // namespace

TEST(FichierMidiLecture, ASoundFileIsReadWithItsTimes)
{
    CDossierTemporaire dossier;
    const std::string chemin = (dossier.Chemin() / "sain.mid").string();
    Ecrit(chemin, Fichier(6, 1, {{Taille(kPiste), kPiste}}));
    std::vector<stMessageDate> messages;
    std::string erreur;
    ASSERT_TRUE(LectureFichierMidi(chemin, messages, erreur)) << erreur;
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].statut, 0x90);
    EXPECT_EQ(messages[0].donnee1, 60);
    EXPECT_EQ(messages[0].donnee2, 100);
    EXPECT_DOUBLE_EQ(messages[0].secondes, 0.0);
    EXPECT_EQ(messages[1].statut, 0x80);
    EXPECT_NEAR(messages[1].secondes, 0.5, 1e-9);
}

TEST(FichierMidiLecture, ADamagedChunkTableIsRefusedAndTheProcessGoesOn)
{
    CDossierTemporaire dossier;
    Octets enteteCoupe = Fichier(6, 1, {});
    enteteCoupe.resize(10);
    Octets pasMthd = Fichier(6, 1, {{Taille(kPiste), kPiste}});
    pasMthd[0] = 'X';
    struct Cas
    {
        const char* nom;
        Octets contenu;
    };
    const Cas cas[] = {
        {"empty", {}},
        {"header cut short", enteteCoupe},
        {"no header chunk", pasMthd},
        {"header length too short", Fichier(2, 1, {{Taille(kPiste), kPiste}})},
        {"track length short of its events", Fichier(6, 1, {{Taille(kPiste) - 4, kPiste}})},
        {"track with no end", Fichier(6, 1, {{Taille(kPisteSansFin), kPisteSansFin}})},
        {"track length zero", Fichier(6, 1, {{0, kPiste}})},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.nom);
        const std::string chemin = (dossier.Chemin() / "abime.mid").string();
        Ecrit(chemin, c.contenu);
        std::vector<stMessageDate> messages;
        std::string erreur;
        EXPECT_FALSE(LectureFichierMidi(chemin, messages, erreur));
        EXPECT_FALSE(erreur.empty());
    }
    std::vector<stMessageDate> messages;
    std::string erreur;
    EXPECT_FALSE(LectureFichierMidi((dossier.Chemin() / "absent.mid").string(), messages, erreur));
    EXPECT_FALSE(erreur.empty());
}
