// The defaults file "InitSettings": its two version lines and body, the round trip into the default
// table and program A at construction, a chunk load applying it to the table only, the missing user
// folder, and numbers under a comma locale.
#include "PluginFixture.h"
#include "state/IndexParametres.h"

#include "commun/LocaleVirgule.h"
#include "state/AccesFlottant.h"
#include "state/ProgrammesDefaut.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kDebut = "!VERSION_PRESET#2.000000e+00#\n!VERSION_PRESET#2.000000e+00#\n";

class FichierDefaut : public PluginFixture
{
protected:
    std::filesystem::path Chemin() const { return mDossier.DossierUtilisateur() / "InitSettings"; }
    std::string Contenu() const
    {
        std::ifstream f(Chemin(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static float Valeur(const ParamProgramme_2_0& p, int index)
    {
        return LireFlottant(p.Valeurs[CProgrammesDefaut::FlottantValeurDefaut(index)]);
    }
};
} // namespace

TEST_F(FichierDefaut, SavedDefaultsReachTheTableAndProgramAOfTheNextInstance)
{
    EXPECT_FALSE(std::filesystem::exists(Chemin()));
    EXPECT_EQ(mPlugin->Zone()->Programmes[0].PresetEdite, 0); // no file: program A is the plain default
    const float lfo = mPlugin->GetValeurDefaut(kLFO1_RATE);
    mPlugin->SetValeurDefaut(kLFO1_RATE, 0.125f);
    ASSERT_TRUE(std::filesystem::exists(Chemin()));
    const std::string contenu = Contenu();
    EXPECT_EQ(contenu.rfind(kDebut, 0), 0u);
    EXPECT_EQ(contenu.find(kDebut, 1), std::string::npos);
    EXPECT_NE(contenu.find("\n!LFO1_RATE#1.250000e-01#\n"), std::string::npos);
    // The table's information records are defined when it is written.
    EXPECT_NE(contenu.find("\n!IDENTIFICATEUR#47599254#\n"), std::string::npos);

    auto autre = Cree();
    EXPECT_EQ(autre->GetValeurDefaut(kLFO1_RATE), 0.125f);
    const ZoneChunk_2_0& zone = *autre->Zone();
    EXPECT_EQ(Valeur(zone.Programmes[0], kLFO1_RATE), 0.125f);
    EXPECT_EQ(zone.Programmes[0].PresetEdite, 1);
    EXPECT_EQ(Valeur(zone.Programmes[1], kLFO1_RATE), lfo);
    EXPECT_EQ(autre->getParameter(kLFO1_RATE), 0.125f);
}

TEST_F(FichierDefaut, BuiltInTableWrittenAndReadBackIsUnchanged)
{
    const ParamProgramme_2_0 avant = *mPlugin->TableValeurDefaut();
    mPlugin->SetValeurDefaut(600, 1.0f); // stores nothing, writes the file
    ASSERT_TRUE(std::filesystem::exists(Chemin()));
    EXPECT_EQ(mPlugin->LectureFichierDefaut(), 1);
    const ParamProgramme_2_0& apres = *mPlugin->TableValeurDefaut();
    int differences = 0;
    for (int i = 0; i < FlottantProgramme::NombreFlottants; ++i)
        if (std::memcmp(&avant.Valeurs[i], &apres.Valeurs[i], sizeof(float)) != 0)
        {
            ADD_FAILURE() << "record float " << i << ": " << avant.Valeurs[i] << " became "
                          << apres.Valeurs[i];
            if (++differences > 10) break;
        }
}

TEST_F(FichierDefaut, ChunkLoadAppliesTheFileToTheTableOnly)
{
    mPlugin->SetValeurDefaut(kGLIDE, 0.75f);
    auto autre = Cree();
    ASSERT_EQ(autre->getParameter(kGLIDE), 0.75f);
    autre->setParameter(kGLIDE, 0.25f);
    void* donnees = nullptr;
    const VstInt32 taille = autre->getChunk(&donnees, false);
    std::string chunk(static_cast<const char*>(donnees), static_cast<std::size_t>(taille));
    autre->setChunk(chunk.data(), taille, false);
    EXPECT_EQ(autre->GetValeurDefaut(kGLIDE), 0.75f);
    EXPECT_EQ(autre->getParameter(kGLIDE), 0.25f);
}

TEST_F(FichierDefaut, WithoutAUserFolderTheBuiltInTableStays)
{
    mPlugin->SetValeurDefaut(kLFO1_RATE, 0.125f);
    // a configuration folder in a folder that does not exist either: nothing creates it
    setenv("XDG_CONFIG_HOME", (mDossier.Chemin() / "absent/config").c_str(), 1);
    auto sansDossier = Cree();
    EXPECT_NE(sansDossier->GetValeurDefaut(kLFO1_RATE), 0.125f);
    EXPECT_EQ(sansDossier->LectureFichierDefaut(), 0);
    sansDossier->SetValeurDefaut(kLFO1_RATE, 0.5f); // written nowhere
    sansDossier->EcritureFichierDefaut();
    EXPECT_FALSE(std::filesystem::exists(mDossier.Chemin() / "absent"));
    EXPECT_NE(Contenu().find("\n!LFO1_RATE#1.250000e-01#\n"), std::string::npos);
}

TEST_F(FichierDefaut, NumbersDoNotFollowACommaLocale)
{
    CLocaleVirgule virgule;
    mPlugin->SetValeurDefaut(kLFO1_RATE, 0.375f);
    EXPECT_EQ(Contenu().rfind(kDebut, 0), 0u);
    EXPECT_NE(Contenu().find("\n!LFO1_RATE#3.750000e-01#\n"), std::string::npos);
    EXPECT_EQ(mPlugin->LectureFichierDefaut(), 1);
    EXPECT_EQ(mPlugin->GetValeurDefaut(kLFO1_RATE), 0.375f);
}
