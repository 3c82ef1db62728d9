// Two instances over one user folder: a preset saved by one is listed by the other after its next look
// at the change notice, which rescans once; the saver lists it at once and never rescans for it. Both
// timers are driven by hand, a hundred ticks to a look.
#include "BibliothequeFixture.h"

namespace
{
void CentTicks(CTeskVd& plugin)
{
    for (int i = 0; i < 100; ++i)
        plugin.TimerIdle().TickManuel();
}
} // namespace

class BibliothequeInstances : public BibliothequeFixture
{
protected:
    // A preset written behind both instances' backs: only a rescan lists it.
    void EcritEnDouce(int numero)
    {
        const auto dossier = mDossier.DossierUtilisateur();
        EcritFichier(dossier / Nom(numero, ".inf"), Texte({.nom = "Behind"}, numero));
        EcritFichier(dossier / Nom(numero, ".prt"), "!DEBUT_PRESET#\n!FIN_PRESET#\n");
    }
    static bool Liste(CTeskVd& plugin, int numero)
    {
        return plugin.Librairie(1)->MapPresets().contains(numero);
    }
};

TEST_F(BibliothequeInstances, SaveInOneInstanceIsListedByTheOtherAfterOneRescan)
{
    auto autre = Cree();
    char nom[] = "Shared";
    mPlugin->ChangeNomPreset(1, nom);
    EXPECT_EQ(mPlugin->EcriturePreset(0, 1), 0);
    ASSERT_EQ(mPlugin->ResultatEcriture(), 0);
    EXPECT_TRUE(Liste(*mPlugin, 1001));
    EXPECT_FALSE(Liste(*autre, 1001));

    EcritEnDouce(1500);
    CentTicks(*autre); // the other instance's look: it rescans
    EXPECT_TRUE(Liste(*autre, 1001));
    EXPECT_TRUE(Liste(*autre, 1500));
    CentTicks(*mPlugin); // the saver registers its own notice without rescanning
    EXPECT_FALSE(Liste(*mPlugin, 1500));

    EcritEnDouce(1600);
    CentTicks(*autre);
    CentTicks(*mPlugin);
    EXPECT_FALSE(Liste(*autre, 1600));
    EXPECT_FALSE(Liste(*mPlugin, 1600));
    // The notice both have seen stays for any instance that has not looked yet.
    EXPECT_TRUE(std::filesystem::exists(mDossier.DossierUtilisateur() / "Modif"));
}

TEST_F(BibliothequeInstances, ServicesOfAnotherKindDoNothing)
{
    char texte[] = "Ignored";
    mPlugin->ChangeNomPreset(5, texte);
    EXPECT_EQ(mPlugin->EcriturePreset(0, 5), 0);
    EXPECT_TRUE(mPlugin->Librairie(1)->MapPresets().empty());
    EXPECT_FALSE(std::filesystem::exists(mDossier.DossierUtilisateur() / Nom(1001, ".inf")));
}
