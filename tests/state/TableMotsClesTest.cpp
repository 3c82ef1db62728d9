#include "state/TableMotsCles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace
{
std::unique_ptr<ParamProgramme_2_0> ProgrammeNumerote()
{
    auto p = std::make_unique<ParamProgramme_2_0>();
    std::memset(p.get(), 0, sizeof(*p));
    for (int n = 0; n < FlottantProgramme::NombreFlottants; ++n)
        p->Valeurs[n] = static_cast<float>(n) + 0.25f;
    std::strcpy(p->SequenceAccord, "13a");
    return p;
}
} // namespace

TEST(TableMotsCles, ListsHaveTheirCountsAndDistinctKeywords)
{
    std::set<std::string> vus;
    int ecrits = 0, affecte = 0, vst = 0;
    for (const stMotCle& e : CTableMotsCles::Entrees())
    {
        EXPECT_TRUE(vus.insert(e.MotCle).second) << e.MotCle;
        EXPECT_LT(std::strlen(e.MotCle), static_cast<std::size_t>(CTableMotsCles::TailleMotCle));
        ecrits += e.Index >= 0;
        affecte += e.Affecte;
        vst += e.IndexVST;
    }
    EXPECT_EQ(ecrits, 314);
    EXPECT_EQ(affecte, 307);
    EXPECT_EQ(vst, 309);
    EXPECT_TRUE(vus.count("TRAJECTOIRE_MODUL_NBR_POINT"));
    for (const char* orthographe : {"RESONNANCE_FILTRE", "GLISSENDO_ON", "SEQ_NRB_CLOCK", "MEMU_PLAYER1"})
        EXPECT_TRUE(vus.count(orthographe)) << orthographe;
}

TEST(TableMotsCles, IndicesWithAKeywordAreExactlyTheStoredOnes)
{
    for (int i = -3; i < 500; ++i)
    {
        const bool attendu = (i >= 0 && i <= 24) || (i >= 28 && i <= 315) || i == 491;
        EXPECT_EQ(CTableMotsCles::ParIndex(i) != nullptr, attendu) << i;
    }
}

struct CasNom
{
    int Index;
    const char* MotCle;
    int Genre;
    float Valeur; // -7 means "left untouched"
};

class TableMotsClesNom : public testing::TestWithParam<CasNom>
{
};

TEST_P(TableMotsClesNom, GivesKeywordValueAndGenre)
{
    const CasNom c = GetParam();
    auto p = ProgrammeNumerote();
    char mot[CTableMotsCles::TailleMotCle];
    char texte[32] = {};
    float valeur = -7.0f;
    EXPECT_EQ(CTableMotsCles::NomParametre(*p, mot, &valeur, c.Index, texte), c.Genre);
    EXPECT_STREQ(mot, c.MotCle);
    EXPECT_FLOAT_EQ(valeur, c.Valeur);
    if (c.Genre == kMotCleTexte)
    {
        EXPECT_STREQ(texte, "13a");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableMotsClesNom,
    testing::Values(
        CasNom{0, "KNOB_PLAYER1", 1, 11836.25f}, CasNom{9, "GLOBAL_TUNE", 1, 317.25f},
        CasNom{10, "PITCH_BEND", 1, 0.0f}, CasNom{19, "KEYB_HOLD", 1, 0.0f}, CasNom{25, "DEFAULT", 0, -7.0f},
        CasNom{26, "DEFAULT", 0, -7.0f}, CasNom{27, "DEFAULT", 0, -7.0f}, CasNom{316, "DEFAULT", 0, -7.0f},
        CasNom{490, "DEFAULT", 0, -7.0f}, CasNom{492, "DEFAULT", 0, -7.0f}, CasNom{-1, "DEFAULT", 0, -7.0f},
        CasNom{491, "BALANCE", 1, 315.25f}, CasNom{300, "SEQUENCEUR", 3, 0.0f},
        CasNom{284, "TRAJECTOIRE_NBR_POINT", 3, 0.0f}, CasNom{295, "ARP_CHORD_SEQUENCE", 2, -7.0f},
        CasNom{73, "MICRO0_X", 1, 3468.25f}, CasNom{74, "MICRO1_X", 1, 3470.25f},
        CasNom{90, "SOURCE15_X", 1, 3451.25f}, CasNom{123, "MODULE1_0_Y", 1, 7619.25f},
        CasNom{231, "SEQUENCER_VOICE_SELECT2", 1, 116.25f}, CasNom{265, "MEMU_PLAYER8", 1, 11851.25f},
        CasNom{314, "SEQ_ZOOM_OCTAVE_OFFSET", 1, 3422.25f}, CasNom{315, "SEQ_ZOOM_OCTAVE", 1, 3421.25f}));

TEST(TableMotsCles, IndexVSTKnowsItsKeywordsOnly)
{
    EXPECT_EQ(CTableMotsCles::IndexVST("TYPE_LFO2_SINE_TRI"), 270);
    EXPECT_EQ(CTableMotsCles::IndexVST("MEMU_PLAYER8"), 265);
    EXPECT_EQ(CTableMotsCles::IndexVST("PITCH_BEND"), 10);
    EXPECT_EQ(CTableMotsCles::IndexVST("SEQ_PAS_PRECEDENT"), 243);
    EXPECT_EQ(CTableMotsCles::IndexVST("BALANCE"), 491);
    for (const char* inconnu : {"GLOBAL_TUNE", "RANGE_OSCILLATEUR1", "knob_player2", "SEQUENCEUR",
                                "ARP_CHORD_SEQUENCE", "KNOB_PLAYER", "KNOB_PLAYER12", ""})
        EXPECT_EQ(CTableMotsCles::IndexVST(inconnu), 0) << inconnu;
    EXPECT_EQ(CTableMotsCles::IndexVST(nullptr), 0);
    for (const stMotCle& e : CTableMotsCles::Entrees())
    {
        if (e.IndexVST)
        {
            EXPECT_EQ(CTableMotsCles::IndexVST(e.MotCle), e.Index) << e.MotCle;
        }
    }
}

TEST(TableMotsCles, AffecteParametreAppliesTheReadingRules)
{
    auto p = ProgrammeNumerote();
    stReglesAffectation regles;
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "SEQUENCER_REC", 1.0f, regles), 1);
    EXPECT_EQ(p->Valeurs[334], 0.0f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "RANGE_OSCILLATEUR2", 0.7f, regles), 1);
    EXPECT_EQ(p->Valeurs[4], 0.7f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "ADSR_TIME_FACTOR", 0.7f, regles), 1);
    EXPECT_EQ(p->Valeurs[125], 0.7f);
    EXPECT_EQ(p->Valeurs[134], 0.7f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "ADSR_KEY_TRACK", 0.3f, regles), 1);
    EXPECT_EQ(p->Valeurs[83], 0.3f);
    EXPECT_EQ(p->Valeurs[135], 0.3f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "GLOBAL_TUNE", 0.1f, regles), 0);
    EXPECT_EQ(p->Valeurs[317], 317.25f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "KEYB_HOLD", 0.1f, regles), 0);

    regles.VersionCopie = 1.0f;
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "NOISE_S_H", 1.0f, regles), 1);
    EXPECT_EQ(p->Valeurs[30], 0.0f);
    regles.VersionCopie = 2.0f;
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "NOISE_S_H", 1.0f, regles), 1);
    EXPECT_EQ(p->Valeurs[30], 1.0f);

    regles.GuiSuitPreset = false;
    regles.NiveauSuitPreset = false;
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "SELECT_LFO", 1.0f, regles), 0);
    EXPECT_EQ(p->Valeurs[332], 332.25f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "VOLUME_GENERAL", 0.2f, regles), 0);
    EXPECT_EQ(p->Valeurs[314], 314.25f);
    regles.GuiSuitPreset = true;
    regles.NiveauSuitPreset = true;
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "SELECT_AFFICHAGE", 2.0f, regles), 1);
    EXPECT_EQ(p->Valeurs[326], 2.0f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "VOLUME_GENERAL", 0.2f, regles), 1);
    EXPECT_EQ(p->Valeurs[314], 0.2f);
    EXPECT_EQ(CTableMotsCles::AffecteParametre(*p, "NOT_A_KEYWORD", 0.2f, regles), 0);
}
