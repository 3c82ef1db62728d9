// The plug-in bound to its preset library: start-up on factory preset 0, loads into both memories, a
// failed load that leaves the memory as it was, and chunk loads that find their presets again.
#include "PluginFixture.h"
#include "presets/GestionPreset.h"
#include "state/AccesFlottant.h"
#include "state/IndexParametres.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
std::string Inf(const std::string& nom, const std::string& type, int identificateur, int numero)
{
    std::ostringstream o;
    o << "!NOM_PRESET#" << nom << "#\n!NOM_BANQUE#Factory#\n!NOM_AUTEUR#Teskwerk#\n!NOM_PROJET#-Init-#\n"
      << "!NOM_GENRE#Ambient#\n!NOM_TYPE#" << type << "#\n!NOM_FEELING#Warm#\n!DATE_CREATION# 01/01/2021#\n"
      << "!DATE_MODIFICATION# "
         "01/01/2021#\n!STEREO#01#\n!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n!PITCH#2.616200e+02#\n"
      << "!IDENTIFICATEUR#" << identificateur
      << "#\n!DATE_MODIFICATION# 01/01/2021#\n!USINE#01#\n!NUMERO_PRESET#" << numero << "#\n";
    return o.str();
}
} // namespace

class ChargementPresetPlugin : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        mUsine = mDossier.Chemin() / "share/Teskwerk/morvEX II";
        std::filesystem::create_directories(mUsine);
        EcritPreset(0, "Warm Pad", "Pad", 11, 0.3f);
        EcritPreset(1, "Deep Bass", "Bass", 22, 0.6f);
        mPlugin = Cree();
    }
    // Writes a factory preset whose body is the default program with the output level set.
    void EcritPreset(int numero, const std::string& nom, const std::string& type, int identificateur,
                     float volume)
    {
        auto auteur = Cree();
        auteur->setParameter(kVOLUME_GENERAL, volume);
        char base[32];
        std::snprintf(base, sizeof base, "preset%.4d", numero);
        FILE* f = std::fopen((mUsine / (std::string(base) + ".prt")).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(auteur->EcritureParametres(f), 0);
        std::fclose(f);
        std::ofstream(mUsine / (std::string(base) + ".inf"), std::ios::binary)
            << Inf(nom, type, identificateur, numero);
    }
    std::filesystem::path mUsine;
};

TEST_F(ChargementPresetPlugin, StartsOnFactoryPresetZeroInBothMemories)
{
    for (const ParamProgramme_2_0& p : mPlugin->Zone()->Programmes)
    {
        EXPECT_STREQ(p.InfoPresetCourant.Nom, "Warm Pad");
        EXPECT_EQ(p.InfoPresetCourant.Numero, 0);
        EXPECT_EQ(p.InfoPresetCourant.Usine, 1);
        EXPECT_EQ(p.InfoPresetCourant.Identificateur, 11);
    }
    EXPECT_NEAR(mPlugin->getParameter(kVOLUME_GENERAL), 0.3f, 1e-6f);
    EXPECT_STREQ(mPlugin->ConvertParamToValue(370, 0.0f), "Warm Pad");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(356, 0.0f), "Warm Pad");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(380, 0.0f), "p0000:11");
    char nom[64] = {};
    mPlugin->getProgramName(nom);
    EXPECT_STREQ(nom, "Warm Pad");
    // Nothing is written into the user folder by the start-up, and the factory folder is untouched.
    for (const auto& e : std::filesystem::directory_iterator(mDossier.DossierUtilisateur()))
        EXPECT_TRUE(e.is_directory()) << e.path();
}

TEST_F(ChargementPresetPlugin, LoadsByPlaceAndFailsWithoutChangingTheMemory)
{
    EXPECT_EQ(mPlugin->ChangeGroupePreset(0, 0, 1), 0); // names in order: Deep Bass, Warm Pad
    EXPECT_STREQ(mPlugin->Zone()->Programmes[1].InfoPresetCourant.Nom, "Deep Bass");
    EXPECT_NEAR(mPlugin->getParameter(kVOLUME_GENERAL), 0.6f, 1e-6f);
    EXPECT_EQ(mPlugin->RetourneGroupeCourant(1, 8), 0);
    EXPECT_EQ(mPlugin->RetournePresetCourant(1), 0);

    std::filesystem::remove(mUsine / "preset0000.prt");
    mPlugin->setParameter(kVOLUME_GENERAL, 0.9f);
    EXPECT_EQ(mPlugin->LecturePreset(0), 1);
    EXPECT_STREQ(mPlugin->Zone()->Programmes[0].InfoPresetCourant.Nom, "Deep Bass");
    EXPECT_NEAR(mPlugin->getParameter(kVOLUME_GENERAL), 0.9f, 1e-6f);
    EXPECT_EQ(mPlugin->LecturePreset(-1), 1);
    EXPECT_EQ(mPlugin->LecturePreset(50000), 1);
}

TEST_F(ChargementPresetPlugin, ChunksFindTheirPresetsAgain)
{
    // A chunk naming a listed identifier under another name and number gets that preset back.
    void* donnees = nullptr;
    const VstInt32 taille = mPlugin->getChunk(&donnees, false);
    std::vector<unsigned char> chunk(static_cast<const unsigned char*>(donnees),
                                     static_cast<const unsigned char*>(donnees) + taille);
    auto* zone = reinterpret_cast<ZoneChunk_2_0*>(chunk.data());
    std::strcpy(zone->Programmes[0].InfoPresetCourant.Nom, "Renamed");
    zone->Programmes[0].InfoPresetCourant.Numero = 1500;
    zone->Programmes[0].InfoPresetCourant.Identificateur = 22;
    EXPECT_EQ(mPlugin->setChunk(chunk.data(), taille, false), 0);
    const InfoPreset& a = mPlugin->Zone()->Programmes[0].InfoPresetCourant;
    EXPECT_STREQ(a.Nom, "Deep Bass");
    EXPECT_STREQ(a.Type, "Bass");
    EXPECT_EQ(a.Numero, 1);
    EXPECT_STREQ(mPlugin->ConvertParamToValue(356, 0.0f), "Deep Bass");
    for (const auto& e : std::filesystem::directory_iterator(mDossier.DossierUtilisateur()))
        EXPECT_TRUE(e.is_directory()) << e.path();

    // A rejected chunk loads preset 0 into both memories.
    std::vector<unsigned char> refuse(chunk.size(), 0xFF);
    mPlugin->setChunk(refuse.data(), static_cast<VstInt32>(refuse.size()), false);
    for (const ParamProgramme_2_0& p : mPlugin->Zone()->Programmes)
    {
        EXPECT_STREQ(p.InfoPresetCourant.Nom, "Warm Pad");
        EXPECT_EQ(p.InfoPresetCourant.Numero, 0);
    }
}

TEST_F(ChargementPresetPlugin, ListPositionsOfTheAudioThreadFollowTheLibrary)
{
    // Parameter 384 is the type list's position of the current preset: "Bass" 0, "Pad" 1.
    EXPECT_EQ(mPlugin->getParameter(384), 1.0f);
    EXPECT_EQ(mPlugin->ChangeGroupePreset(0, 0, 0), 0);
    EXPECT_EQ(mPlugin->getParameter(384), 0.0f);
    float vu = -1.0f;
    std::thread audio(
        [&]
        {
            Rend(64);
            vu = mPlugin->getParameter(384);
        });
    audio.join();
    EXPECT_EQ(vu, 0.0f);
}
