#include "modules/Protocole.h"
#include "modules/CompteurInstances.h"
#include "modules/Numerique.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// Fills a table of N slots with `tentatives` connections of ids 100, 101, ...; returns the results.
template <int N> std::vector<int> Remplir(CTableEntrees<N>& table, stEchangeAudio* source, int tentatives)
{
    std::vector<int> resultats;
    for (int k = 0; k < tentatives; ++k)
        resultats.push_back(table.Connecter(source, 100 + k, 0, 0));
    return resultats;
}

template <int N> void VerifieCapacite()
{
    CProtocole proto;
    proto.Init(44);
    CSourceFactice source;
    CTableEntrees<N> table;
    table.Vider(proto.Nul());
    const auto resultats = Remplir(table, source.Echange(), N + 1);
    for (int k = 0; k < N - 1; ++k)
        EXPECT_EQ(resultats[static_cast<std::size_t>(k)], kConnectionFaite) << "N=" << N << " k=" << k;
    EXPECT_EQ(resultats[N - 1], kConnectionRefusee) << "N=" << N;
    EXPECT_EQ(resultats[N], kConnectionRefusee) << "N=" << N;
    EXPECT_EQ(table.Nombre(), N - 1);

    // The refused connections are not live; removing one live connection makes room for a new one.
    table.Deconnection(100);
    EXPECT_EQ(table.Nombre(), N - 2);
    EXPECT_EQ(table.Connecter(source.Echange(), 999, 0, 0), kConnectionFaite);
    EXPECT_EQ(table.Nombre(), N - 1);
    EXPECT_EQ(table[N - 2].id, 999);
}

} // namespace

TEST(TableEntrees, HoldsAtMostNMinusOneLiveConnections)
{
    VerifieCapacite<16>();
    VerifieCapacite<5>();
    VerifieCapacite<64>();
    VerifieCapacite<2>();
    VerifieCapacite<8>();
}

TEST(TableEntrees, EmptySlotsPointAtTheNullRecord)
{
    CProtocole proto;
    proto.Init(44);
    CTableEntrees<16> table;
    table.Vider(proto.Nul());
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(table[k].source, proto.Nul());
        EXPECT_EQ(table[k].id, -1);
    }
    EXPECT_EQ(proto.Nul()->type, kTypeFlottant);
    EXPECT_EQ(proto.Nul()->cadence, kCadenceEchantillon);
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(proto.Nul()->donnees[i], 0.0f);
}

TEST(TableEntrees, NewConnectionStartsAtAmountZeroWithItsModes)
{
    CProtocole proto;
    proto.Init(44);
    CSourceFactice source;
    CTableEntrees<16> table;
    table.Vider(proto.Nul());
    ASSERT_EQ(table.Connecter(source.Echange(), 7, 1, 1), kConnectionFaite);
    EXPECT_EQ(table[0].id, 7);
    EXPECT_EQ(table[0].source, source.Echange());
    EXPECT_EQ(table[0].amount, 0.0f);
    EXPECT_EQ(table[0].amountCourant, 0.0f);
    EXPECT_EQ(table[0].mode1, 1);
    EXPECT_EQ(table[0].mode2, 1);
}

TEST(TableEntrees, RefusesSyncAndNullSources)
{
    CProtocole proto;
    proto.Init(44);
    CSortieModule synchro;
    synchro.InitSynchro(44);
    CTableEntrees<16> table;
    table.Vider(proto.Nul());
    EXPECT_EQ(table.Connecter(&synchro.echange, 3, 0, 0), kConnectionRefusee);
    EXPECT_EQ(table.Connecter(nullptr, 3, 0, 0), kConnectionRefusee);
    EXPECT_EQ(table.Nombre(), 0);
    EXPECT_EQ(table[0].id, -1);
}

TEST(TableEntrees, RemovalTakesEveryEntryOfTheIdAndKeepsOrder)
{
    CProtocole proto;
    proto.Init(44);
    CSourceFactice source;
    CTableEntrees<16> table;
    table.Vider(proto.Nul());
    for (int id : {1, 5, 2, 5, 5, 3, 5})
        table.Connecter(source.Echange(), id, 0, 0);
    table.Deconnection(5);
    ASSERT_EQ(table.Nombre(), 3);
    EXPECT_EQ(table[0].id, 1);
    EXPECT_EQ(table[1].id, 2);
    EXPECT_EQ(table[2].id, 3);
    table.Deconnection(42); // not connected: nothing changes
    EXPECT_EQ(table.Nombre(), 3);
    table.Deconnection(1);
    table.Deconnection(2);
    table.Deconnection(3);
    table.Deconnection(3);
    EXPECT_EQ(table.Nombre(), 0);
}

TEST(TableEntrees, AmountReachesEverySlotWithTheIdLiveOrNot)
{
    CProtocole proto;
    proto.Init(44);
    CSourceFactice source;
    CTableEntrees<4> table;
    table.Vider(proto.Nul());
    table.Connecter(source.Echange(), 9, 0, 0);
    table.Connecter(source.Echange(), 8, 0, 0);
    table.Connecter(source.Echange(), 9, 0, 0);
    table.Connecter(source.Echange(), 9, 0, 0); // refused: lands in the last slot, not live
    table.InitAmount(0.75f, 9);
    EXPECT_EQ(table[0].amount, 0.75f);
    EXPECT_EQ(table[1].amount, 0.0f);
    EXPECT_EQ(table[2].amount, 0.75f);
    EXPECT_EQ(table[3].amount, 0.75f);
    EXPECT_EQ(table[0].amountCourant, 0.0f); // only the target moves
    table.SnapAmounts();
    EXPECT_EQ(table[0].amountCourant, 0.75f);
    EXPECT_EQ(table[2].amountCourant, 0.75f);
    EXPECT_EQ(table[3].amountCourant, 0.0f); // beyond the live count
}

TEST(TableEntrees, AmountGlideMovesOnceAFrameThenSnaps)
{
    stEntree e;
    e.amount = 1.0f;
    const float k = CoefLissageTrame(EchParMs(44100.0f), 44, 10.0);
    EXPECT_NEAR(GlisseAmount(e, k), 0.0949574f, 1e-6f);
    int trames = 1;
    while (e.amountCourant != e.amount && trames < 1000)
    {
        GlisseAmount(e, k);
        ++trames;
    }
    // |1 - x| falls by 0.905 per frame; it snaps once the gap is 0.0001 or less.
    EXPECT_GT(trames, 90);
    EXPECT_LT(trames, 100);
}

TEST(TableEntrees, TriggerSumReadsElementZeroAndIgnoresNonFinite)
{
    CProtocole proto;
    proto.Init(44);
    CSourceFactice a, b;
    a.Controle(0.3f);
    b.Controle(0.2f);
    CTableEntrees<16> table;
    table.Vider(proto.Nul());
    table.ConnecterTrigg(a.Echange(), 1);
    table.ConnecterTrigg(b.Echange(), 2);
    EXPECT_FLOAT_EQ(table.SommeElement0(), 0.5f);
    b.Controle(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(table.SommeElement0(), 0.0f);
}

TEST(Protocole, HandOutCountingAndClearing)
{
    CProtocole proto;
    proto.Init(44);
    CSortieModule sortie;
    sortie.Init(proto.NbrEch(), kPolariteBipolaire);
    EXPECT_EQ(proto.OnOff(), 0);
    EXPECT_FALSE(proto.ConsommeEffacer());

    proto.CompteUtilisateur();
    stEchangeAudio* r1 = sortie.Prendre();
    proto.CompteUtilisateur();
    stEchangeAudio* r2 = sortie.Prendre();
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(r1->donnees, sortie.Donnees());
    EXPECT_EQ(r1->polarite, kPolariteBipolaire);
    EXPECT_EQ(proto.OnOff(), 1);
    EXPECT_EQ(proto.nbrUtilisateurs, 2);
    EXPECT_EQ(sortie.nbrUtilisateurs, 2);

    // Held but inactive: the module clears once, then not again.
    EXPECT_FALSE(proto.DoitTraiter());
    EXPECT_TRUE(proto.ConsommeEffacer());
    EXPECT_FALSE(proto.ConsommeEffacer());

    EXPECT_EQ(proto.ChangeActif(1), kFrontMontant);
    EXPECT_EQ(proto.ChangeActif(1), kFrontAucun);
    EXPECT_TRUE(proto.DoitTraiter());

    sortie.Rendre();
    proto.DecompteUtilisateur();
    EXPECT_EQ(proto.OnOff(), 1);
    sortie.Rendre();
    proto.DecompteUtilisateur();
    EXPECT_EQ(proto.OnOff(), 0);
    // Releasing what is not held leaves the counts at 0.
    sortie.Rendre();
    proto.DecompteUtilisateur();
    EXPECT_EQ(proto.nbrUtilisateurs, 0);
    EXPECT_EQ(sortie.nbrUtilisateurs, 0);
    EXPECT_EQ(proto.ChangeActif(0), kFrontDescendant);
    EXPECT_EQ(proto.ChangeActif(0), kFrontAucun);
}

TEST(Protocole, InitClampsTheFrameLength)
{
    CProtocole proto;
    EXPECT_EQ(proto.Init(0), kNbrEchMin);
    EXPECT_EQ(proto.Init(-5), kNbrEchMin);
    EXPECT_EQ(proto.Init(1 << 20), kNbrEchMax);
    EXPECT_EQ(proto.Init(44), 44);
}

TEST(Protocole, SyncOutputCarriesBothFrames)
{
    CSortieModule s;
    s.InitSynchro(44);
    EXPECT_EQ(s.echange.type, kTypeSynchro);
    ASSERT_NE(s.echange.donneesEntieres, nullptr);
    ASSERT_NE(s.echange.donnees, nullptr);
    s.echange.donneesEntieres[43] = 5;
    s.Effacer();
    EXPECT_EQ(s.echange.donneesEntieres[43], 0);
    s.Fin();
    EXPECT_EQ(s.echange.donnees, nullptr);
    EXPECT_EQ(s.echange.donneesEntieres, nullptr);
}

TEST(Lissage, CoefficientsAtTheTwoCommonRates)
{
    struct Cas
    {
        float frequence;
        float k2ms, k10ms, kTrame;
    };
    for (const Cas& c : {Cas{44100.0f, 0.0112738f, 0.0022650f, 0.0949574f},
                         Cas{48000.0f, 0.0103626f, 0.0020812f, 0.0875908f}})
    {
        const float m = EchParMs(c.frequence);
        EXPECT_NEAR(CoefLissageEchantillon(m, 2.0), c.k2ms, 5e-7f) << c.frequence;
        EXPECT_NEAR(CoefLissageEchantillon(m, 10.0), c.k10ms, 5e-7f) << c.frequence;
        EXPECT_NEAR(CoefLissageTrame(m, 44, 10.0), c.kTrame, 5e-7f) << c.frequence;
    }
    // Degenerate rates or times jump instead of producing a NaN.
    EXPECT_EQ(CoefLissageEchantillon(0.0f, 2.0), 1.0f);
    EXPECT_EQ(CoefLissageTrame(44.1f, 44, 0.0), 1.0f);
    EXPECT_EQ(CoefLissageTrame(std::numeric_limits<float>::quiet_NaN(), 44, 10.0), 1.0f);
}

TEST(Lissage, FlushThresholds)
{
    struct Cas
    {
        double entree;
        double seuil;
        bool mis_a_zero;
    };
    for (const Cas& c : {Cas{5e-38, kSeuilDenormalFloat, true}, Cas{-5e-38, kSeuilDenormalFloat, true},
                         Cas{1e-36, kSeuilDenormalFloat, false}, Cas{1e-16, 1e-15, true},
                         Cas{2e-15, 1e-15, false}, Cas{1e-21, 1e-20, true}})
    {
        float f = static_cast<float>(c.entree);
        FlushDenormalFloat(&f, c.seuil);
        EXPECT_EQ(f == 0.0f, c.mis_a_zero) << c.entree;
    }
    // 1e-37 as a float widens to a value a hair above 1e-37 and passes.
    float limite = 1e-37f;
    FlushDenormalFloat(&limite);
    EXPECT_EQ(limite, 1e-37f);

    double d = 5e-39;
    FlushDenormalDouble(&d);
    EXPECT_EQ(d, 0.0);
    d = 1e-38;
    FlushDenormalDouble(&d);
    EXPECT_EQ(d, 1e-38);
}

TEST(Lissage, GuardsForNonFiniteValuesAndIntegerConversions)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(ZeroSiNonFini(nan), 0.0f);
    EXPECT_EQ(ZeroSiNonFini(-inf), 0.0f);
    EXPECT_EQ(ZeroSiNonFini(2.5f), 2.5f);
    EXPECT_EQ(EntierBorne(nan, 0, 100), 0);
    EXPECT_EQ(EntierBorne(1e30, 0, 100), 100);
    EXPECT_EQ(EntierBorne(-1e30, 0, 100), 0);
    EXPECT_EQ(EntierBorne(42.9, 0, 100), 42);
}

TEST(CompteurInstances, NeverBelowZeroAndResettable)
{
    CCompteurInstances c;
    EXPECT_EQ(c.Incremente(), 0);
    EXPECT_EQ(c.Incremente(), 1);
    c.Decremente();
    c.Decremente();
    c.Decremente();
    EXPECT_EQ(c.Valeur(), 0);
    c.Reinit(7);
    EXPECT_EQ(c.Valeur(), 7);
}

// A frame is finite only when every sample is, whatever the frame's length and the bad sample's place; the
// largest floats, denormals and signed zeros are finite.
TEST(Lissage, FiniteFrameCheckSeesEverySample)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int n : {1, 3, 4, 7, 44, 45})
    {
        std::vector<float> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            const float finis[] = {FLT_MAX, -FLT_MAX, 1e-45f, -0.0f, 0.5f};
            x[static_cast<std::size_t>(i)] = finis[i % 5];
        }
        EXPECT_TRUE(TrameFinie(x.data(), n)) << n;
        for (int i = 0; i < n; ++i)
            for (float mauvais : {inf, -inf, nan})
            {
                std::vector<float> y = x;
                y[static_cast<std::size_t>(i)] = mauvais;
                EXPECT_FALSE(TrameFinie(y.data(), n)) << n << " at " << i << ": " << mauvais;
            }
    }
    EXPECT_TRUE(TrameFinie(nullptr, 0));
}
