// Saving presets: the factory-bank renames of a save as new, free numbers, the user folder's length,
// the information-only save, failed writes that leave nothing behind, and saves over factory numbers.
#include "BibliothequeFixture.h"

#include <cstring>
#include <vector>

namespace
{
struct stRenommage
{
    const char* banque;
    const char* projet;
    const char* auteurSaisi; // null: the author comes from the record, not typed
    const char* projetSaisi;
    const char* banqueAttendue;
    const char* auteurAttendu;
    const char* projetAttendu;
};
} // namespace

class BibliothequeEcriture : public BibliothequeFixture
{
protected:
    // The current record as a loaded program would carry it.
    void Courant(const char* nom, const char* banque, const char* projet, int identificateur = 0,
                 int numero = 0)
    {
        mCourant = InfoPreset{};
        std::snprintf(mCourant.Nom, sizeof mCourant.Nom, "%s", nom);
        std::snprintf(mCourant.Banque, sizeof mCourant.Banque, "%s", banque);
        std::snprintf(mCourant.Auteur, sizeof mCourant.Auteur, "Recorded");
        std::snprintf(mCourant.Projet, sizeof mCourant.Projet, "%s", projet);
        for (char* t : {mCourant.Genre, mCourant.Type, mCourant.Feeling})
            std::snprintf(t, 64, "Tag");
        mCourant.Identificateur = identificateur;
        mCourant.Numero = numero;
        mGestion->MajNomChunk();
    }
    bool Existe(int numero, const char* extension) const
    {
        return std::filesystem::exists(Dossier(numero) / Nom(numero, extension));
    }
    std::string Inf(int numero) const { return LitFichier(Dossier(numero) / Nom(numero, ".inf")); }
};

TEST_F(BibliothequeEcriture, SaveAsNewLeavesFactoryBanksAndKeepsTypedTexts)
{
    const stRenommage cas[] = {
        {"Factory", "Proj", nullptr, nullptr, "User", "User", "Any"},
        {" Factory", "Proj", nullptr, nullptr, "User", "User", "Any"},
        {"FactoryFM", "Proj", "Me", nullptr, "User", "Me", "Any"},
        {"FactoryLayer", "Proj", "Me", "Mine", "User", "Me", "Mine"},
        {"Fact.Seq", "Proj", nullptr, "Mine", "User", "User", "Mine"},
        {"Factory Two", "Factory", nullptr, nullptr, "Factory Two", "Recorded", "Any"},
        {"MyBank", " Factory", nullptr, nullptr, "MyBank", "Recorded", "Any"},
        {"MyBank", "Proj", "Me", nullptr, "MyBank", "Me", "Proj"},
    };
    int attendu = 1001;
    for (const auto& c : cas)
    {
        SCOPED_TRACE(std::string(c.banque) + " / " + c.projet);
        Courant("Lead", c.banque, c.projet);
        if (c.auteurSaisi) mGestion->ChangeNomAuteur(c.auteurSaisi);
        if (c.projetSaisi) mGestion->ChangeNomProjet(c.projetSaisi);
        ASSERT_EQ(mGestion->EcriturePreset(0, 1, 0), 0);
        EXPECT_EQ(mCourant.Numero, attendu);
        EXPECT_EQ(mCourant.Usine, 0);
        EXPECT_STREQ(mCourant.Banque, c.banqueAttendue);
        EXPECT_STREQ(mCourant.Auteur, c.auteurAttendu);
        EXPECT_STREQ(mCourant.Projet, c.projetAttendu);
        const InfoPreset& liste = mGestion->MapPresets().at(attendu);
        EXPECT_STREQ(liste.Banque, c.banqueAttendue);
        EXPECT_STREQ(liste.Auteur, c.auteurAttendu);
        EXPECT_STREQ(liste.Projet, c.projetAttendu);
        EXPECT_EQ(liste.Identificateur, mCourant.Identificateur);
        const std::string inf = Inf(attendu);
        EXPECT_NE(inf.find(std::string("!NOM_BANQUE#") + c.banqueAttendue + "#\n"), std::string::npos);
        EXPECT_NE(inf.find("!USINE#00#\n"), std::string::npos);
        EXPECT_TRUE(Existe(attendu, ".prt"));
        // A completed save forgets what was typed.
        EXPECT_EQ(mGestion->RetourneAuteurSaisi(), 0);
        EXPECT_EQ(mGestion->RetourneProjetSaisi(), 0);
        ++attendu;
    }
    EXPECT_EQ(mGestion->RetourneNombrePresetTotal(), 8);
    EXPECT_EQ(mGestion->ListePresets().size(), 8u);
}

TEST_F(BibliothequeEcriture, NewPresetsTakeTheFirstMissingOrRemovedNumber)
{
    struct stCas
    {
        const char* nom;
        std::vector<int> presets;
        std::vector<int> tombes;
        std::vector<int> abimes;
        int attendu;
    };
    const stCas cas[] = {
        {"empty library", {}, {}, {}, 1001},
        {"1001 missing", {1002, 1003}, {}, {}, 1001},
        {"1003 removed", {1001, 1002, 1004}, {1003}, {}, 1003},
        {"1000 never chosen", {}, {}, {}, 1001},
        {"a damaged file holds its number", {1001}, {}, {1002}, 1003},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove_all(mUtilisateur);
        std::filesystem::create_directories(mUtilisateur);
        for (int n : c.presets)
            EcritPreset(n, {.nom = "P" + std::to_string(n)});
        for (int n : c.tombes)
            EcritFichier(mUtilisateur / Nom(n, ".inf"), "!removed#");
        for (int n : c.abimes)
            EcritFichier(mUtilisateur / Nom(n, ".inf"), std::string("\x01\x02", 2));
        mGestion->InitImageDisquePresets();
        EXPECT_EQ(mGestion->RechercheNumeroLibre(), c.attendu);
        Courant("Fresh", "Mine", "Proj");
        ASSERT_EQ(mGestion->EcriturePreset(0, 1, 0), 0);
        EXPECT_EQ(mCourant.Numero, c.attendu);
        EXPECT_NE(Inf(c.attendu).find("!NOM_PRESET#Fresh#\n"), std::string::npos);
        for (int n : c.abimes)
            EXPECT_EQ(Inf(n), std::string("\x01\x02", 2));
    }
}

TEST_F(BibliothequeEcriture, FactoryNumbersAnswerFromTheMap)
{
    EXPECT_EQ(mGestion->RechercheNumeroFactoryLibre(), 1000);
    EcritPreset(1001, {.nom = "U"});
    mGestion->InitImageDisquePresets();
    EXPECT_EQ(mGestion->RechercheNumeroFactoryLibre(), 0);
    EcritPreset(3, {.nom = "F", .usine = 1});
    EcritPreset(41, {.nom = "G", .usine = 1});
    mGestion->InitImageDisquePresets();
    EXPECT_EQ(mGestion->RechercheNumeroFactoryLibre(), 42);
}

TEST_F(BibliothequeEcriture, UserFolderOfTwoHundredCharactersIsTheLongestSaved)
{
    for (const std::size_t longueur : {std::size_t{200}, std::size_t{201}})
    {
        SCOPED_TRACE(longueur);
        std::string dossier = (mDossier.Chemin() / "l").string() + std::to_string(longueur);
        dossier += std::string(longueur - dossier.size() - 1, 'x') + "/";
        ASSERT_EQ(dossier.size(), longueur);
        std::filesystem::create_directories(dossier);
        CGestionPreset gestion(mPlugin.get(), 1);
        gestion.SetPtInstall(mCheminUsine.c_str(), dossier.c_str());
        gestion.SetPtrZoneChunk(&mCourant);
        Courant("Long", "Mine", "Proj");
        gestion.MajNomChunk();
        const int resultat = gestion.EcriturePreset(0, 1, 0);
        EXPECT_EQ(resultat, longueur == 200 ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(dossier + "preset1001.inf"), longueur == 200);
        EXPECT_EQ(std::filesystem::exists(dossier + "preset1001.prt"), longueur == 200);
        EXPECT_EQ(gestion.MapPresets().size(), longueur == 200 ? 1u : 0u);
    }
}

TEST_F(BibliothequeEcriture, SaveOverAUserPresetKeepsItsNumberAndNoPrtKeepsItsParameters)
{
    EcritPreset(1001, {.nom = "Mine", .banque = "Factory", .identificateur = 4242});
    const std::string parametres = "!DEBUT_PRESET#\n!FIN_PRESET#\n";
    mGestion->InitImageDisquePresets();
    ASSERT_EQ(mGestion->LecturePreset(1001), 0);
    mGestion->ChangeNomPreset("Renamed");
    ASSERT_EQ(mGestion->EcriturePreset(0, 0, 1), 0);
    EXPECT_EQ(mCourant.Numero, 1001);
    EXPECT_EQ(mCourant.Identificateur, 4242);
    // Over its own preset the bank stays, but the record is a user one.
    const std::string inf = Inf(1001);
    EXPECT_NE(inf.find("!NOM_PRESET#Renamed#\n"), std::string::npos);
    EXPECT_NE(inf.find("!NOM_BANQUE#Factory#\n"), std::string::npos);
    EXPECT_NE(inf.find("!USINE#00#\n"), std::string::npos);
    EXPECT_EQ(LitFichier(mUtilisateur / Nom(1001, ".prt")), parametres);
    EXPECT_STREQ(mGestion->MapPresets().at(1001).Nom, "Renamed");
    EXPECT_EQ(mGestion->MapPresets().size(), 1u);

    ASSERT_EQ(mGestion->EcriturePreset(0, 0, 0), 0);
    EXPECT_NE(LitFichier(mUtilisateur / Nom(1001, ".prt")), parametres);
    EXPECT_FALSE(Existe(1002, ".inf"));
}

TEST_F(BibliothequeEcriture, SavesOverFactoryPresetsOrUnknownIdentifiersBecomeNew)
{
    EcritPreset(7, {.nom = "Shipped", .banque = "Factory", .identificateur = 77, .usine = 1});
    EcritPreset(1001, {.nom = "Taken", .identificateur = 91});
    mGestion->InitImageDisquePresets();
    const auto usine = Contenus();
    ASSERT_EQ(mGestion->LecturePreset(7), 0);
    ASSERT_EQ(mGestion->EcriturePreset(0, 0, 0), 0);
    EXPECT_EQ(mCourant.Numero, 1002);
    EXPECT_EQ(mCourant.Usine, 0);
    EXPECT_STREQ(mCourant.Banque, "User");
    EXPECT_EQ(mGestion->MapPresets().at(7).Usine, 1);
    EXPECT_STREQ(mGestion->MapPresets().at(7).Nom, "Shipped");

    // A user number whose record is marked factory, and an identifier nobody holds.
    EcritPreset(1010, {.nom = "Marked", .identificateur = 1010, .usine = 1});
    mGestion->InitImageDisquePresets();
    ASSERT_EQ(mGestion->LecturePreset(1010), 0);
    ASSERT_EQ(mGestion->EcriturePreset(0, 0, 0), 0);
    EXPECT_EQ(mCourant.Numero, 1003);
    Courant("Orphan", "Mine", "Proj", 123456, 1001);
    ASSERT_EQ(mGestion->EcriturePreset(0, 0, 0), 0);
    EXPECT_EQ(mCourant.Numero, 1004);
    EXPECT_NE(Inf(1001).find("!NOM_PRESET#Taken#\n"), std::string::npos);
    for (const auto& [chemin, octets] : usine)
    {
        if (chemin.find("/usine/") != std::string::npos)
        {
            EXPECT_EQ(LitFichier(chemin), octets) << chemin;
        }
    }
}

TEST_F(BibliothequeEcriture, FailedWritesReportFailureAndLeaveNothing)
{
    // A user folder under a regular file: nothing can be created, even by root.
    EcritFichier(mDossier.Chemin() / "fichier", "x");
    const std::string sousFichier = (mDossier.Chemin() / "fichier").string() + "/user/";
    // An information file whose plug-in lines fail: the parameter file is written, the information
    // file is not, and the parameter file is taken back with the number's claim.
    struct CTeskVdInformationEchoue : CTeskVd
    {
        using CTeskVd::CTeskVd;
        int EcritureParametresInformationSpecial(FILE*, InfoPreset*) override { return 1; }
    };
    CTeskVdInformationEchoue echoue(&RappelSimule);
    for (const std::string& dossier : {sousFichier, mCheminUtilisateur})
    {
        SCOPED_TRACE(dossier);
        CGestionPreset gestion(
            dossier == sousFichier ? static_cast<CClassePresetCallback*>(mPlugin.get()) : &echoue, 1);
        gestion.SetPtInstall(mCheminUsine.c_str(), dossier.c_str());
        gestion.SetPtrZoneChunk(&mCourant);
        Courant("Lost", "Factory", "Proj", 55);
        gestion.MajNomChunk();
        const InfoPreset avant = mCourant;
        EXPECT_EQ(gestion.EcriturePreset(1, 1, 0), 1);
        EXPECT_TRUE(gestion.MapPresets().empty());
        EXPECT_TRUE(gestion.ListePresets().empty());
        EXPECT_EQ(std::memcmp(&avant, &mCourant, sizeof avant), 0);
        EXPECT_STREQ(gestion.RetourneNomChampCourant(CGestionPreset::kChampBanque), "Factory");
    }
    std::vector<std::string> restes;
    for (const auto& e : std::filesystem::directory_iterator(mUtilisateur))
        if (e.path().filename() != CVerrouDossier::kNomFichier)
            restes.push_back(e.path().filename().string());
    EXPECT_EQ(restes, std::vector<std::string>{});
}
