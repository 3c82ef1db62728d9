// The options file "optionsPlayer": its exact lines, reading keys in any order and line style, and
// numbers in the "C" convention whatever the thread's locale.
#include "PluginFixture.h"

#include "commun/LocaleVirgule.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
const std::string kDefaut = "!POP_UP_ACTIVE#1#\n"
                            "!POP_UP_SWITCH_ACTIVE#1#\n"
                            "!NOM_POP_UP_ACTIVE#1#\n"
                            "!GUI_FOLLOW_PRESET#1#\n"
                            "!OUTPUTLEVEL_FOLLOW_PRESET#1#\n"
                            "!FREQ_AS_BPM#0#\n"
                            "!EXPRESSION_AS_AFTER#0.000000e+00#\n"
                            "!INCR_WHEEL#0.000000e+00#\n"
                            "!CHOIX_TAILLE_GUI#1#\n"
                            "!RAFRAICHISSEMENT_VUMETRE#0.000000e+00#\n"
                            "!SUSTAIN_PEDAL#0.000000e+00#\n"
                            "!SAVE_IN_PROJECT#0#\n";
} // namespace

class Options : public PluginFixture
{
protected:
    std::filesystem::path Chemin() const { return mDossier.DossierUtilisateur() / "optionsPlayer"; }
    std::string Fichier() const
    {
        std::ifstream in(Chemin(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Ecrit(const std::string& contenu) const
    {
        std::ofstream out(Chemin(), std::ios::binary);
        out << contenu;
    }
    // The option fields of the zone, in file order.
    std::vector<float> Zone() const
    {
        const ZoneChunk_2_0& z = *mPlugin->Zone();
        return {z.PopUpActive,
                z.PopUpSwitchActive,
                z.NomPopUpActive,
                z.GuiFollowPreset,
                z.OutputLevelFollowPreset,
                z.FreqAsBpm,
                z.ExpressionAsAfter,
                z.IncrWheel,
                z.ChoixTailleGui,
                z.RafraichissementVumetre,
                z.SustainPedal};
    }
};

TEST_F(Options, DefaultFileHasExactlyTheTwelveLines)
{
    mPlugin->EcritureOptions();
    EXPECT_EQ(Fichier(), kDefaut);
    // Integer options are written truncated.
    mPlugin->Zone()->FreqAsBpm = 0.7f;
    mPlugin->Zone()->IncrWheel = 0.25f;
    CLocaleVirgule virgule;
    mPlugin->EcritureOptions();
    const std::string f = Fichier();
    EXPECT_NE(f.find("!FREQ_AS_BPM#0#\n"), std::string::npos);
    EXPECT_NE(f.find("!INCR_WHEEL#2.500000e-01#\n"), std::string::npos) << f;
}

TEST_F(Options, ReadingChangesOnlyWhatTheFileNames)
{
    struct stCas
    {
        const char* nom;
        std::string contenu;
        int indice;   // zone option changed, in file order; -1 for none
        float valeur; // its value
    };
    const std::vector<stCas> cas = {
        {"one key", "!CHOIX_TAILLE_GUI#2#\n", 8, 2.0f},
        {"CRLF", "!CHOIX_TAILLE_GUI#2#\r\n!BOGUS#7#\r\n", 8, 2.0f},
        {"unknown key and SAVE_IN_PROJECT skipped",
         "!FOO#1#\n!SAVE_IN_PROJECT#1#\n!INCR_WHEEL#1.000000e+00#\n", 7, 1.0f},
        {"float where an integer is expected", "!GUI_FOLLOW_PRESET#0.000000e+00#\n", 3, 0.0f},
        {"no range check", "!CHOIX_TAILLE_GUI#7#\n", 8, 7.0f},
        {"later value wins", "!SUSTAIN_PEDAL#1.0#\n!SUSTAIN_PEDAL#0.75#\n", 10, 0.75f},
        {"NaN is missing", "!SUSTAIN_PEDAL#nan#\n!FREQ_AS_BPM#99999999999#\n", -1, 0.0f},
        {"no final delimiter", "!RAFRAICHISSEMENT_VUMETRE#1.0", 9, 1.0f},
        {"empty file", "", -1, 0.0f},
    };
    for (const stCas& c : cas)
    {
        mPlugin.reset();
        Ecrit(kDefaut);
        mPlugin = Cree();
        const std::vector<float> avant = Zone();
        Ecrit(c.contenu);
        {
            CLocaleVirgule virgule;
            mPlugin->LectureOptions();
        }
        std::vector<float> attendu = avant;
        if (c.indice >= 0) attendu[static_cast<std::size_t>(c.indice)] = c.valeur;
        EXPECT_EQ(Zone(), attendu) << c.nom;
    }
}

TEST_F(Options, CopiesFollowTheFile)
{
    Ecrit("!EXPRESSION_AS_AFTER#5.000000e-01#\n!GUI_FOLLOW_PRESET#0#\n!CHOIX_TAILLE_GUI#2#\n");
    mPlugin->LectureOptions();
    // With the GUI-follows-preset switch off, a body's display selection is refused.
    ParamProgramme_2_0& p = *mPlugin->ProgrammeCourantRecord();
    p.Valeurs[332] = 0.25f;
    EXPECT_EQ(mPlugin->AffecteParametre(&p, "SELECT_LFO", 1.0f), 0);
    EXPECT_EQ(p.Valeurs[332], 0.25f);
    Ecrit("!GUI_FOLLOW_PRESET#1#\n");
    mPlugin->LectureOptions();
    EXPECT_EQ(mPlugin->AffecteParametre(&p, "SELECT_LFO", 1.0f), 1);
    EXPECT_EQ(p.Valeurs[332], 1.0f);
    Ecrit("!EXPRESSION_AS_AFTER#4.900000e-01#\n");
    mPlugin->LectureOptions();
    EXPECT_EQ(mPlugin->Zone()->ExpressionAsAfter, 0.49f);
}

TEST_F(Options, NewInstanceReadsWhatTheEditorWrote)
{
    // An option changed in the editor rewrites the file, which the next instance reads.
    mPlugin->SetProgramEnCours(0);
    mPlugin->setParameter(329, 1.0f); // FREQ_AS_BPM
    mPlugin->SetProgramEnCours(1);
    EXPECT_NE(Fichier().find("!FREQ_AS_BPM#1#\n"), std::string::npos) << Fichier();
    auto autre = Cree();
    EXPECT_EQ(autre->Zone()->FreqAsBpm, 1.0f);
}
