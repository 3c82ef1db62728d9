// A project whose program names a preset the library lacks: through the ABI, the chunk load saves it as
// the first free user preset with its own tags and identifier, and posts the change notice. The
// default program and a "no preset" record write nothing.
#include "HoteFixture.h"

#include "state/ZoneChunk.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
using Octets = std::vector<unsigned char>;
constexpr std::size_t kRecordA =
    offsetof(ZoneChunk_2_0, Programmes) + offsetof(ParamProgramme_2_0, InfoPresetCourant);

std::string Lit(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

struct stCas
{
    const char* nom;
    bool sauve;
    int numeroAttendu;
    int identificateurAttendu;
};
} // namespace

class ChunkPresetAbsent : public HoteFixture
{
protected:
    Octets Chunk()
    {
        void* donnees = nullptr;
        const VstIntPtr n = Dispatch(effGetChunk, 0, 0, &donnees);
        const auto* p = static_cast<const unsigned char*>(donnees);
        return Octets(p, p + n);
    }
    InfoPreset RecordA()
    {
        const Octets o = Chunk();
        InfoPreset info;
        std::memcpy(&info, o.data() + kRecordA, sizeof info);
        return info;
    }
    int PresetsUtilisateur() const
    {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(mDossier.DossierUtilisateur()))
            n += e.path().filename().string().starts_with("preset") ? 1 : 0;
        return n;
    }
};

TEST_F(ChunkPresetAbsent, MissingPresetIsSavedAsTheFirstFreeUserPreset)
{
    const stCas cas[] = {
        {"NaP", false, 4321, 777777},
        {"default", false, 0, 319735350},
        {"Lost Lead", true, 1001, 777777},
    };
    const auto utilisateur = mDossier.DossierUtilisateur();
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove(utilisateur / "Modif");
        Octets o = Chunk();
        ASSERT_EQ(o.size(), sizeof(ZoneChunk_2_0));
        InfoPreset info;
        std::memcpy(&info, o.data() + kRecordA, sizeof info);
        std::memset(info.Nom, 0, sizeof info.Nom);
        std::snprintf(info.Nom, sizeof info.Nom, "%s", c.nom);
        std::snprintf(info.Banque, sizeof info.Banque, "Project Bank");
        std::snprintf(info.Auteur, sizeof info.Auteur, "Someone");
        std::snprintf(info.Genre, sizeof info.Genre, "Ambient");
        info.Identificateur = 777777;
        info.Numero = 4321;
        info.Usine = 1;
        std::memcpy(o.data() + kRecordA, &info, sizeof info);
        ASSERT_EQ(Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(o.size()), o.data()), 0);

        const InfoPreset apres = RecordA();
        EXPECT_EQ(apres.Numero, c.numeroAttendu);
        EXPECT_EQ(apres.Identificateur, c.identificateurAttendu);
        EXPECT_EQ(PresetsUtilisateur(), c.sauve ? 2 : 0);
        if (!c.sauve) continue;
        EXPECT_EQ(apres.Usine, 0);
        const std::string inf = Lit(utilisateur / "preset1001.inf");
        for (const char* ligne :
             {"!NOM_PRESET#Lost Lead#\n", "!NOM_BANQUE#Project Bank#\n", "!NOM_AUTEUR#Someone#\n",
              "!NOM_GENRE#Ambient#\n", "!IDENTIFICATEUR#777777#\n", "!USINE#00#\n", "!NUMERO_PRESET#1001#\n"})
            EXPECT_NE(inf.find(ligne), std::string::npos) << ligne;
        EXPECT_TRUE(std::filesystem::exists(utilisateur / "preset1001.prt"));
        // "!NUM_INSTANCE_MOD#", the instance number with six digits, "#\n".
        const std::string modif = Lit(utilisateur / "Modif");
        const std::string cle = "!NUM_INSTANCE_MOD#";
        ASSERT_EQ(modif.size(), cle.size() + 8) << modif;
        EXPECT_EQ(modif.substr(0, cle.size()), cle);
        EXPECT_EQ(modif.substr(cle.size(), 6).find_first_not_of("0123456789"), std::string::npos) << modif;
        EXPECT_EQ(modif.substr(cle.size() + 6), "#\n");
    }
}
