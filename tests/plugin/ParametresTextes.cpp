// Long names, units and value texts, as the editor asks for them, and the thread-owned text buffer.
#include "PluginFixture.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

using ParametresTextes = PluginFixture;

TEST_F(ParametresTextes, LongNamesAndUnits)
{
    EXPECT_STREQ(mPlugin->ParamName(91, 0), "Voice posY0");
    EXPECT_STREQ(mPlugin->ParamName(90, 0), "Voice posX15");
    EXPECT_STREQ(mPlugin->ParamName(138, 0), "Voice modY15");
    EXPECT_STREQ(mPlugin->ParamName(8, 0), "General Output Level ");
    EXPECT_STREQ(mPlugin->ParamName(348, 0), "Browse,Load,Tag,Delete,Export presets");
    EXPECT_STREQ(mPlugin->ParamName(-4, 0), "DEFAULT");
    EXPECT_STREQ(mPlugin->ParamName(9999, 0), "DEFAULT");
    EXPECT_STREQ(mPlugin->ParamToUnit(9), "semitone");
    EXPECT_STREQ(mPlugin->ParamToUnit(70), "%");
    EXPECT_STREQ(mPlugin->ParamToUnit(156), "dB");
    EXPECT_STREQ(mPlugin->ParamToUnit(29), "s"); // RANGE_OSCILLATEUR1 defaults to 0.5
    mPlugin->Zone()->Programmes[0].Valeurs[1] = 0.1f;
    EXPECT_STREQ(mPlugin->ParamToUnit(29), "Hz");
    mPlugin->setParameter(249, 0.5f);
    EXPECT_STREQ(mPlugin->ParamToUnit(63), "ms");
    mPlugin->setParameter(249, 0.51f);
    EXPECT_STREQ(mPlugin->ParamToUnit(63), "");
    EXPECT_STREQ(mPlugin->ParamToUnit(1000), "");
}

TEST_F(ParametresTextes, ValueTexts)
{
    EXPECT_STREQ(mPlugin->ConvertParamToValue(9, 0.5f), "0.00");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(9, 1.0f), "48.00");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(12, 0.0f), "0.10");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(12, 1.0f), "48.0");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(100, 0.25f), "25.00");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(251, 0.5f), "On");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(317, 0.2f), "Off");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(295, 0.0f), "0 0 12 7 ");
    std::strcpy(mPlugin->Zone()->Programmes[0].SequenceAccord, "13a");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(295, 0.0f), "1 3 10 ");
    std::memset(mPlugin->Zone()->Programmes[0].SequenceAccord, 'b', 32); // no terminator in the field
    EXPECT_EQ(std::string(mPlugin->ConvertParamToValue(295, 0.0f)).size(), 32u * 3u);
    EXPECT_STREQ(mPlugin->ConvertParamToValue(409, 0.0f), "PL2.5.60 Aug 25 2020");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(370, 0.0f), "-");
    mPlugin->Zone()->Programmes[0].PresetEdite = 1;
    EXPECT_STREQ(mPlugin->ConvertParamToValue(370, 0.0f), "-*");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(356, 0.0f), "-");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(366, 0.0f), "");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(400, 0.7f), "");
    EXPECT_STREQ(mPlugin->ConvertParamToValue(-1, 0.7f), "");
    EXPECT_STREQ(mPlugin->ParamToValue(8), "1.00");
}

TEST_F(ParametresTextes, KeywordsOfTheCurrentProgram)
{
    char motCle[32];
    mPlugin->GetParamIdent(288, motCle);
    EXPECT_STREQ(motCle, "TRAJECTOIRE_MODUL_NBR_POINT");
    mPlugin->GetParamIdent(26, motCle);
    EXPECT_STREQ(motCle, "DEFAULT");
    float valeur = -3.0f;
    char texte[32];
    EXPECT_EQ(mPlugin->GetNomParametre(&mPlugin->Zone()->Programmes[1], texte, &valeur, 491), 1);
    EXPECT_STREQ(texte, "BALANCE");
    EXPECT_EQ(valeur, 0.5f);
    EXPECT_EQ(mPlugin->GetIndexVST("SEQ_CHECK_VELO"), 313);
}

TEST_F(ParametresTextes, EachThreadKeepsItsOwnText)
{
    std::atomic<int> erreurs{0};
    auto boucle = [&](int index, float valeur, const char* attendu)
    {
        for (int k = 0; k < 2000; ++k)
            if (std::strcmp(mPlugin->ConvertParamToValue(index, valeur), attendu) != 0) ++erreurs;
    };
    std::thread a(boucle, 9, 1.0f, "48.00");
    std::thread b(boucle, 18, 1.0f, "On");
    a.join();
    b.join();
    EXPECT_EQ(erreurs.load(), 0);
}
