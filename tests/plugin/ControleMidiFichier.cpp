// The controller map file: what the writer puts in it, reading it back, the older versions, hostile
// lines, the destructor writing only a changed map, the missing user folder, export and import to a
// chosen path, and numbers under a comma locale.
#include "PluginFixture.h"

#include "commun/LocaleVirgule.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class ControleMidiFichier : public PluginFixture
{
protected:
    std::filesystem::path CheminCarte() const { return mDossier.DossierUtilisateur() / "ControlMIDIplayer"; }
    static std::string Lit(const std::filesystem::path& chemin)
    {
        std::ifstream f(chemin, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static void Ecrit(const std::filesystem::path& chemin, const std::string& contenu)
    {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f << contenu;
    }
    // Imports a map from text and answers the slot entries.
    std::vector<int> Importe(const std::string& contenu)
    {
        const std::filesystem::path chemin = mDossier.Chemin() / "importe.txt";
        Ecrit(chemin, contenu);
        std::string texte = chemin.string();
        mPlugin->ImportMidiCC(texte.data());
        std::vector<int> controles;
        for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
            controles.push_back(mPlugin->GetControlMidi(s, -1));
        return controles;
    }
    // The invariants the rest of the plug-in relies on.
    void VerifieCoherence(const CTableMidi& table)
    {
        std::vector<int> vus(CTableMidi::kNbrMidifiables, 0);
        for (int c = 0; c < CTableMidi::kNbrControleurs; ++c)
            for (int p = 0; p < CTableMidi::kPlacesParControleur; ++p)
            {
                const int s = table.Place(c, p);
                if (s < 0) continue;
                ASSERT_LT(s, CTableMidi::kNbrMidifiables);
                EXPECT_EQ(table.Controle(s), c);
                EXPECT_EQ(++vus[static_cast<std::size_t>(s)], 1);
            }
        for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
        {
            EXPECT_GE(table.Controle(s), -1);
            EXPECT_LT(table.Controle(s), CTableMidi::kNbrControleurs);
        }
    }
};

std::vector<int> Carte(std::initializer_list<std::pair<int, int>> liaisons)
{
    std::vector<int> c(CTableMidi::kNbrMidifiables, -1);
    for (const auto& [s, controleur] : liaisons)
        c[static_cast<std::size_t>(s)] = controleur;
    return c;
}
} // namespace

TEST_F(ControleMidiFichier, WrittenFileHasTheVersionLineAndOneNamedLinePerSlot)
{
    mPlugin->SetControlMidi(0, 74, -1);
    mPlugin->SetControlMidi(237, 2, -1);
    ASSERT_EQ(mPlugin->EcritureFichierMIDI(nullptr), 1);
    std::string attendu = "!VERSION_PRESET#2.560000e+00#\n";
    for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
    {
        const int c = s == 0 ? 74 : (s == 237 ? 2 : -1);
        attendu += "PARAM" + std::to_string(s) + "#" + std::to_string(c) + "#" +
                   mPlugin->ParamName(mPlugin->getIndexMidifiable(s), 0) + "#\n";
    }
    EXPECT_EQ(Lit(CheminCarte()), attendu);
    // The texts stay the plug-in's own names, whatever the MIDI panel shows: other instances and stored
    // maps read them.
    const std::string ecrit = Lit(CheminCarte());
    for (const char* ligne : {"\nPARAM0#74#DEFAULT#\n", "\nPARAM18#-1#General Output Level #\n",
                              "\nPARAM20#-1#DEFAULT#\n", "\nPARAM237#2#DEFAULT#\n"})
        EXPECT_NE(ecrit.find(ligne), std::string::npos) << ligne;
    // Nothing is left beside it.
    int fichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(mDossier.DossierUtilisateur()))
        fichiers += e.is_regular_file() && e.path().filename().string().rfind("ControlMIDIplayer", 0) == 0;
    EXPECT_EQ(fichiers, 1);
}

TEST_F(ControleMidiFichier, ANewInstanceReadsBackTheSameBindings)
{
    for (int s = 100; s < 117; ++s)
        mPlugin->SetControlMidi(s, 1, -1); // 17 on one controller: the 17th is not driven
    mPlugin->SetControlMidi(5, 74, -1);
    mPlugin->SetControlMidi(6, 74, -1);
    ASSERT_EQ(mPlugin->EcritureFichierMIDI(nullptr), 1);
    auto autre = Cree();
    for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
        EXPECT_EQ(autre->GetControlMidi(s, -1), mPlugin->GetControlMidi(s, -1)) << s;
    for (int c = 0; c < CTableMidi::kNbrControleurs; ++c)
        for (int p = 0; p < CTableMidi::kPlacesParControleur; ++p)
            EXPECT_EQ(autre->TableMidi().Place(c, p), mPlugin->TableMidi().Place(c, p));
    EXPECT_EQ(autre->TableMidi().Place(1, 15), 115);
    EXPECT_EQ(autre->GetControlMidi(116, -1), 1);
}

TEST_F(ControleMidiFichier, VersionsAndHostileLinesReadAsExpected)
{
    struct Cas
    {
        const char* nom;
        std::string contenu;
        std::vector<int> attendu;
    };
    const Cas cas[] = {
        {"2.56", "!VERSION_PRESET#2.560000e+00#\nPARAM5#74#Osc 1 Coarse Tune #\n", Carte({{5, 74}})},
        {"before 2.5, no version line", "PARAM5#74#\nPARAM6#75#\n", Carte({{5, 74}, {6, 75}})},
        {"2.0 with names", "!VERSION_PRESET#2.000000e+00#\nPARAM5#74#Some name#\nPARAM6#75#Other#\n",
         Carte({{5, 74}, {6, 75}})},
        {"2.56 without names loses every second entry",
         "!VERSION_PRESET#2.560000e+00#\nPARAM0#10#\nPARAM1#11#\nPARAM2#12#\nPARAM3#13#\n",
         Carte({{0, 10}, {2, 12}})},
        {"CRLF", "!VERSION_PRESET#2.560000e+00#\r\nPARAM5#74#A#\r\nPARAM6#75#B#\r\n",
         Carte({{5, 74}, {6, 75}})},
        {"negative and too large slots",
         "!VERSION_PRESET#2.560000e+00#\nPARAM-3#5#n#\nPARAM238#5#n#\nPARAM99999999999#5#n#\nPARAM7#8#n#\n",
         Carte({{7, 8}})},
        {"controllers outside -1..127",
         "!VERSION_PRESET#2.560000e+00#\nPARAM4#300#n#\nPARAM5#-2#n#\nPARAM6#128#n#\nPARAM7#127#n#\n",
         Carte({{7, 127}})},
        {"fields without a number", "PARAM#5#\nPARAMx#6#\nPARAM4#abc#\nPARAM8#9#\n", Carte({{8, 9}})},
        {"a missing controller at the end", "!VERSION_PRESET#2.560000e+00#\nPARAM4#", Carte({})},
        {"last value without its mark", "PARAM4#33", Carte({{4, 33}})},
        {"an over-long token", "PARAM4" + std::string(100, '7') + "#5#\nPARAM9#10#\n", Carte({{9, 10}})},
        {"binary", "PARAM3#\x01\x02#\nPARAM4#4#\n" + std::string(1, '\0') + "PARAM5#5#", Carte({{4, 4}})},
        {"empty", "", Carte({})},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.nom);
        mPlugin->SetControlMidi(200, 50, -1); // reading starts from an empty map
        EXPECT_EQ(Importe(c.contenu), c.attendu);
        VerifieCoherence(mPlugin->TableMidi());
    }
}

TEST_F(ControleMidiFichier, SeventeenSlotsOnOneControllerEnterTheLowestSixteen)
{
    std::string contenu = "!VERSION_PRESET#2.560000e+00#\n";
    for (int s = 237; s >= 0; --s) // any line order: the rebuild goes by slot
        contenu += "PARAM" + std::to_string(s) + "#" + (s >= 50 && s < 67 ? "1" : "-1") + "#x#\n";
    Importe(contenu);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(mPlugin->TableMidi().Place(1, p), 50 + p);
    EXPECT_EQ(mPlugin->GetControlMidi(66, -1), 1);
    VerifieCoherence(mPlugin->TableMidi());
}

TEST_F(ControleMidiFichier, DestructorWritesOnlyAChangedMap)
{
    // Another instance saves after this one was created: closing unchanged leaves its file alone.
    const std::string autre = "!VERSION_PRESET#2.560000e+00#\nPARAM5#74#x#\n";
    Ecrit(CheminCarte(), autre);
    mPlugin.reset();
    EXPECT_EQ(Lit(CheminCarte()), autre);

    // This instance read it; clearing every controller is a change, saved at closing.
    mPlugin = Cree();
    EXPECT_EQ(mPlugin->GetControlMidi(5, -1), 74);
    mPlugin->DeAllocationControlMIDI();
    mPlugin.reset();
    EXPECT_EQ(Lit(CheminCarte()).find("PARAM5#74#"), std::string::npos);
    EXPECT_NE(Lit(CheminCarte()).find("PARAM5#-1#"), std::string::npos);

    // Bound and unbound again: nothing to save.
    mPlugin = Cree();
    mPlugin->SetControlMidi(9, 3, -1);
    mPlugin->SetControlMidi(9, -1, -1);
    Ecrit(CheminCarte(), autre);
    mPlugin.reset();
    EXPECT_EQ(Lit(CheminCarte()), autre);
}

TEST_F(ControleMidiFichier, TimerReloadsTheMapWhenAnotherInstanceChangedIt)
{
    auto autre = Cree();
    autre->SetControlMidi(12, 40, -1);
    for (int i = 0; i < 100; ++i)
        autre->TimerIdle().TickManuel(); // saves and posts a change notice
    EXPECT_EQ(mPlugin->GetControlMidi(12, -1), -1);
    for (int i = 0; i < 100; ++i)
        mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(mPlugin->GetControlMidi(12, -1), 40);
}

TEST_F(ControleMidiFichier, ExportAndImportUseTheChosenPathAndReportFailures)
{
    mPlugin->SetControlMidi(3, 33, -1);
    const std::string chemin = (mDossier.Chemin() / "export.map").string();
    std::string texte = chemin;
    EXPECT_EQ(mPlugin->ExportMidiCC(texte.data()), 0);
    EXPECT_NE(Lit(chemin).find("\nPARAM3#33#"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(CheminCarte()));

    std::string absent = (mDossier.Chemin() / "no/such/folder/map").string();
    EXPECT_EQ(mPlugin->EcritureFichierMIDI(absent.data()), 0);
    EXPECT_FALSE(std::filesystem::exists(mDossier.Chemin() / "no"));

    mPlugin->DeAllocationControlMIDI();
    EXPECT_EQ(mPlugin->ImportMidiCC(texte.data()), 0);
    EXPECT_EQ(mPlugin->GetControlMidi(3, -1), 33);
    // An unreadable file leaves every parameter unassigned.
    mPlugin->ImportMidiCC(absent.data());
    EXPECT_EQ(mPlugin->GetControlMidi(3, -1), -1);
}

TEST_F(ControleMidiFichier, WithoutAUserFolderNothingIsWrittenThereButExportWorks)
{
    // a configuration folder in a folder that does not exist either: nothing creates it
    setenv("XDG_CONFIG_HOME", (mDossier.Chemin() / "absent/config").c_str(), 1);
    auto sansDossier = Cree();
    ASSERT_STREQ(sansDossier->DossierUtilisateur(), "");
    sansDossier->SetControlMidi(3, 33, -1);
    EXPECT_EQ(sansDossier->EcritureFichierMIDI(nullptr), 0);
    std::string chemin = (mDossier.Chemin() / "export.map").string();
    EXPECT_EQ(sansDossier->EcritureFichierMIDI(chemin.data()), 1);
    sansDossier.reset();
    EXPECT_FALSE(std::filesystem::exists(mDossier.Chemin() / "absent"));
    EXPECT_NE(Lit(chemin).find("\nPARAM3#33#"), std::string::npos);
}

TEST_F(ControleMidiFichier, NumbersDoNotFollowACommaLocale)
{
    CLocaleVirgule virgule;
    mPlugin->SetControlMidi(1, 21, -1);
    ASSERT_EQ(mPlugin->EcritureFichierMIDI(nullptr), 1);
    EXPECT_EQ(Lit(CheminCarte()).rfind("!VERSION_PRESET#2.560000e+00#\nPARAM0#-1#", 0), 0u);
    auto autre = Cree();
    EXPECT_EQ(autre->GetControlMidi(1, -1), 21);
}
