#include "filters/FiltreDynamique12db.h"
#include "filters/FiltreFormant.h"
#include "filters/FiltreStatique.h"
#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

TEST(FiltreStatique, CountsInstancesAndStoresItsSettingsWithFourShapes)
{
    const int64_t avant = CFiltreStatique::NombreInstances();
    {
        CFiltreStatique f;
        EXPECT_EQ(CFiltreStatique::NombreInstances(), avant + 1);
        const int attendu[] = {CFiltreStatique::kFormePasseBas, CFiltreStatique::kFormePasseHaut,
                               CFiltreStatique::kFormePasseBande, CFiltreStatique::kFormeCloche,
                               CFiltreStatique::kFormeCloche};
        const int modes[] = {0, 1, 2, 3, -4};
        for (int k = 0; k < 5; ++k)
        {
            f.SetFiltre(800.0f + k, 2.0f, -6.0f, modes[k]);
            EXPECT_EQ(f.GetForme(), attendu[k]);
        }
        EXPECT_FLOAT_EQ(f.GetFrequence(), 804.0f);
        EXPECT_FLOAT_EQ(f.GetQ(), 2.0f);
        EXPECT_FLOAT_EQ(f.GetGain(), -6.0f);
    }
    EXPECT_EQ(CFiltreStatique::NombreInstances(), avant);
}

TEST(FiltreStatique, InputZeroKeepsOneLiveConnectionAndAmountsReachBothSlots)
{
    CFiltreStatique f;
    CSourceFactice a, b;
    EXPECT_EQ(f.ConnectionEntree(1, &a.echange, 5, 0, 0), 0);
    EXPECT_EQ(f.Entree().Nombre(), 0) << "only input 0 exists";
    EXPECT_EQ(f.ConnectionEntree(0, &a.echange, 5, 0, 0), 0);
    EXPECT_EQ(f.ConnectionEntree(0, &b.echange, 5, 0, 0), 1);
    EXPECT_EQ(f.Entree().Nombre(), 1);
    f.AmountConnectionEntree(5, 0, 0, 0.7f);
    EXPECT_FLOAT_EQ(f.Entree()[0].amount, 0.7f);
    EXPECT_FLOAT_EQ(f.Entree()[1].amount, 0.7f) << "the refused entry's slot too";
    f.AmountConnectionEntree(5, 1, 0, 0.1f);
    EXPECT_FLOAT_EQ(f.Entree()[0].amount, 0.7f);
    f.DeconnectionEntree(0, 5);
    EXPECT_EQ(f.Entree().Nombre(), 0);
    EXPECT_EQ(f.ConnectionEntree(0, &b.echange, 6, 0, 0), 0);
}

TEST(FiltreStatique, TheLastReleaseZeroesTheSilentOutputWhenAClearIsPending)
{
    CFiltreStatique f;
    stEchangeAudio* s1 = f.GetStructureEchangeSortie();
    stEchangeAudio* s2 = f.GetStructureEchangeSortie();
    ASSERT_EQ(s1, s2);
    ASSERT_NE(s1->donnees, nullptr);
    EXPECT_EQ(f.OnOff(), 1);
    s1->donnees[0] = 3.0f;
    f.LibereStructureEchangeSortie();
    EXPECT_EQ(f.OnOff(), 1);
    EXPECT_EQ(s1->donnees[0], 3.0f);
    f.LibereStructureEchangeSortie();
    EXPECT_EQ(f.OnOff(), 0);
    EXPECT_EQ(s1->donnees[0], 0.0f);
    EXPECT_EQ(f.Sortie().aEffacer, 0);
    f.LibereStructureEchangeSortie(); // an extra release stays at zero users
    EXPECT_EQ(f.Sortie().nbrUtilisateurs, 0);
}

template <typename T> void VerifieTroisEntrees(T& f)
{
    CSourceFactice s;
    for (int entree = 1; entree <= 3; ++entree)
    {
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(f.ConnectionEntree(entree, &s.echange, k, 0, 0), 0);
        EXPECT_EQ(f.ConnectionEntree(entree, &s.echange, 99, 0, 0), 1);
        f.AmountConnectionEntree(3, entree, 0, 0.5f);
        EXPECT_FLOAT_EQ((*f.Entree(entree))[3].amount, 0.5f);
        f.DeconnectionEntree(entree, 3);
        EXPECT_EQ(f.Entree(entree)->Nombre(), 14);
    }
    for (int entree : {0, 4})
    {
        EXPECT_EQ(f.ConnectionEntree(entree, &s.echange, 1, 0, 0), 0);
        EXPECT_EQ(f.Entree(entree), nullptr);
    }
    stEchangeAudio* sortie = f.GetStructureEchangeSortie();
    ASSERT_NE(sortie->donnees, nullptr);
    EXPECT_EQ(sortie->donnees[43], 0.0f);
    EXPECT_EQ(f.OnOff(), 1);
    sortie->donnees[0] = 2.0f;
    f.LibereStructureEchangeSortie();
    EXPECT_EQ(f.OnOff(), 0);
    EXPECT_EQ(sortie->donnees[0], 2.0f) << "released like the voice filter: the buffer is left as it is";
}

TEST(FiltreDynamique12db, InputsOneToThreeAndItsSettings)
{
    const int64_t avant = CFiltreDynamique12db::NombreInstances();
    CFiltreDynamique12db f;
    EXPECT_EQ(CFiltreDynamique12db::NombreInstances(), avant + 1);
    VerifieTroisEntrees(f);
    f.SetFiltre(1234.0f, 2.5f, 77.0f, 3);
    EXPECT_FLOAT_EQ(f.GetCutoff(), 1234.0f);
    EXPECT_FLOAT_EQ(f.GetResonance(), 2.5f);
    EXPECT_EQ(f.GetType(), 3);
    EXPECT_FLOAT_EQ(f.GetLevel(), 1.0f);
}

TEST(FiltreFormant, InputsOneToThreeAndFormantsFromTheVowelTable)
{
    CFiltreFormant f;
    VerifieTroisEntrees(f);
    f.SetFormant(0.0f, 0.5f);
    EXPECT_NEAR(f.GetFormant(0), 730.0f, 0.5f);
    EXPECT_NEAR(f.GetFormant(1), 1090.0f, 0.5f);
    f.SetFormant(0.5f, 0.5f); // the middle of the table: i
    EXPECT_NEAR(f.GetFormant(0), 270.0f, 0.5f);
    EXPECT_NEAR(f.GetFormant(2), 3010.0f, 1.0f);
    f.SetFormant(0.125f, 0.5f); // halfway between a and e
    EXPECT_NEAR(f.GetFormant(1), 0.5f * (1090.0f + 1840.0f), 0.5f);
    f.SetFormant(1.0f, 1.0f); // u, shorter tract
    EXPECT_NEAR(f.GetFormant(0), 300.0f * 1.25f, 0.5f);
    f.SetFormant(7.0f, -3.0f); // clamped: u, longer tract
    EXPECT_NEAR(f.GetFormant(0), 300.0f * 0.8f, 0.5f);
    EXPECT_FLOAT_EQ(f.GetVoyelle(), 7.0f);
    EXPECT_EQ(f.GetFormant(3), 0.0f);
}
