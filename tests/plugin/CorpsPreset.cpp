// The parameter body and the pattern body: written and read back, the written order and formats, and
// what the readers make of unusual files.
#include "PluginFixture.h"

#include "commun/LocaleVirgule.h"
#include "state/PlagesChunk.h"
#include "state/TableMotsCles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Contenu(FILE* f)
{
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;)
        s.push_back(static_cast<char>(c));
    return s;
}

std::vector<std::string> Lignes(const std::string& s)
{
    std::vector<std::string> lignes;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        lignes.push_back(l);
    return lignes;
}

// "!KEY#" or "!KEY#value#", the key of capitals, digits and underscores, the value without "#" or "!".
bool FormeLigne(const std::string& l)
{
    std::size_t i = 1;
    if (l.size() < 3 || l[0] != '!') return false;
    while (i < l.size() && ((l[i] >= 'A' && l[i] <= 'Z') || (l[i] >= '0' && l[i] <= '9') || l[i] == '_'))
        ++i;
    if (i == 1 || i >= l.size() || l[i] != '#') return false;
    if (i + 1 == l.size()) return true;
    const std::string valeur = l.substr(i + 1);
    return valeur.size() >= 2 && valeur.back() == '#' && valeur.find_first_of("#!") == valeur.size() - 1;
}

// "%e": an optional minus, d.dddddde+dd.
bool FormeFlottant(std::string v)
{
    if (!v.empty() && v[0] == '-') v.erase(0, 1);
    if (v.size() != 12 || v[1] != '.' || v[8] != 'e' || (v[9] != '+' && v[9] != '-')) return false;
    for (std::size_t k : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 10u, 11u})
        if (v[k] < '0' || v[k] > '9') return false;
    return true;
}

FILE* Flux(const std::string& octets)
{
    FILE* f = std::tmpfile();
    std::fwrite(octets.data(), 1, octets.size(), f);
    std::rewind(f);
    return f;
}

// Every field a body carries at a value of its own, inside the range the loader accepts.
void Remplit(ParamProgramme_2_0& p)
{
    std::uint32_t graine = 7;
    auto aleatoire = [&] { return (graine = graine * 1664525u + 1013904223u) >> 8; };
    for (const stMotCle& e : CTableMotsCles::Entrees())
    {
        if (!e.Affecte || e.Flottant < 0 || e.Flottant == 334 || e.Index < 0 || e.Index > 335) continue;
        const stPlageChunk* plage = CPlagesChunk::Plage(e.Flottant);
        const float max = plage != nullptr ? plage->Max : 1.0f;
        p.Valeurs[e.Flottant] = max > 1.0f ? static_cast<float>(aleatoire() % static_cast<unsigned>(max + 1))
                                           : static_cast<float>(aleatoire() % 1000) / 999.0f;
    }
    p.Valeurs[339] = 1.0f; // SEQ_NRB_CLOCK: all 128 steps are written
    for (int n = FlottantProgramme::PlanSequenceur0; n < FlottantProgramme::PlanSequenceur2 + 1024; ++n)
        p.Valeurs[n] = static_cast<float>(aleatoire() % 4) / 4.0f;
    for (int t = 0; t < 16; ++t)
    {
        p.Valeurs[FlottantProgramme::NbrPointsSpace + t] = static_cast<float>(t % 4);
        p.Valeurs[FlottantProgramme::NbrPointsModul + t] = static_cast<float>((t + 1) % 3);
        for (int i = 0; i < t % 4; ++i)
            for (int base : {FlottantProgramme::TrajectoireSpaceX, FlottantProgramme::TrajectoireSpaceY})
                p.Valeurs[base + 128 * t + i] = static_cast<float>(aleatoire() % 2000) / 7.0f - 140.0f;
        for (int i = 0; i < (t + 1) % 3; ++i)
            for (int base : {FlottantProgramme::TrajectoireModulX, FlottantProgramme::TrajectoireModulY})
                p.Valeurs[base + 128 * t + i] = static_cast<float>(aleatoire() % 2000) / 7.0f - 140.0f;
    }
    std::strcpy(p.SequenceAccord, "0 4 7 (maj) + 12");
    std::strcpy(p.InfoPatternCourant.Nom, "A pattern name that is longer than thirty-two chars");
    std::strcpy(p.InfoPatternCourant.Auteur, "Me & You");
    std::strcpy(p.InfoPatternCourant.DateModification, " 01/02/2026");
    p.InfoPatternCourant.Identificateur = 1210104237;
}
} // namespace

class CorpsPreset : public PluginFixture
{
protected:
    ParamProgramme_2_0& A() { return mPlugin->Zone()->Programmes[0]; }
    std::string Ecrit(bool sequenceur = false)
    {
        FILE* f = std::tmpfile();
        EXPECT_TRUE(sequenceur ? mPlugin->EcritureParametresSequencer(f)
                               : mPlugin->EcritureParametresGen(f, 0));
        std::string s = Contenu(f);
        std::fclose(f);
        return s;
    }
    void Lit(const std::string& corps, bool sequenceur = false)
    {
        FILE* f = Flux(corps);
        if (sequenceur)
            mPlugin->LectureParametreSequencer(f);
        else
            mPlugin->LectureParametreGen(f, 0);
        std::fclose(f);
    }
};

TEST_F(CorpsPreset, BodyReadsBackToTheSameProgram)
{
    CLocaleVirgule virgule; // numbers stay in the "C" convention whatever the thread's locale
    Remplit(A());
    const std::string corps = Ecrit(); // snaps SEQ_NRB_CLOCK to its exact value
    auto avant = std::make_unique<ParamProgramme_2_0>(A());
    // Every field the body names at another value, then the body read over it.
    for (const stMotCle& e : CTableMotsCles::Entrees())
        if (e.Affecte && e.Flottant >= 0 && e.Index >= 0 && e.Index <= 335) A().Valeurs[e.Flottant] = 0.0f;
    for (int n = FlottantProgramme::PlanSequenceur0; n < FlottantProgramme::PlanSequenceur2 + 1024; ++n)
        A().Valeurs[n] = 1.0f;
    for (int n = FlottantProgramme::TrajectoireSpaceX; n < FlottantProgramme::NbrPointsSpace + 16; ++n)
        A().Valeurs[n] = 0.0f;
    for (int n = FlottantProgramme::TrajectoireModulX; n < FlottantProgramme::NbrPointsModul + 16; ++n)
        A().Valeurs[n] = 0.0f;
    std::strcpy(A().SequenceAccord, "x");
    std::memset(&A().InfoPatternCourant, 0, offsetof(InfoPreset, Texte));
    A().InfoPatternCourant.Identificateur = 5;
    Lit(corps);
    A().InfoPatternCourant.Favori = avant->InfoPatternCourant.Favori; // not in the body
    // Floats travel with seven significant digits. The plain SEQ_NRB_CLOCK line carries the value from
    // before the sequencer block snapped it.
    A().Valeurs[339] = avant->Valeurs[339];
    for (int n = 0; n < FlottantProgramme::NombreFlottants; ++n)
        ASSERT_NEAR(A().Valeurs[n], avant->Valeurs[n], 1e-6 * std::max(1.0f, std::fabs(avant->Valeurs[n])))
            << "record float " << n;
    const std::size_t fin = offsetof(ParamProgramme_2_0, InfoPresetCourant);
    EXPECT_EQ(std::memcmp(reinterpret_cast<char*>(&A()) + fin, reinterpret_cast<char*>(avant.get()) + fin,
                          sizeof(ParamProgramme_2_0) - fin),
              0);
    EXPECT_EQ(Ecrit(), corps);
    std::memcpy(avant.get(), &A(), sizeof(ParamProgramme_2_0));

    // The pattern body carries the planes and the five sequencer lines.
    const std::string pattern = Ecrit(true);
    for (int n = FlottantProgramme::PlanSequenceur0; n < FlottantProgramme::PlanSequenceur2 + 1024; ++n)
        A().Valeurs[n] = 0.25f;
    Lit(pattern, true);
    EXPECT_EQ(std::memcmp(&A(), avant.get(), sizeof(ParamProgramme_2_0)), 0);
}

TEST_F(CorpsPreset, DefaultProgramReadsBackExactly)
{
    const std::string corps = Ecrit();
    auto avant = std::make_unique<ParamProgramme_2_0>(A());
    Remplit(A());
    A().InfoPatternCourant.Identificateur = 3;
    // Steps and points beyond the counts are not in the body: they keep what they hold.
    for (int t = 0; t < 16; ++t)
    {
        A().Valeurs[FlottantProgramme::NbrPointsSpace + t] = 0.0f;
        A().Valeurs[FlottantProgramme::NbrPointsModul + t] = 0.0f;
    }
    std::memcpy(A().Valeurs + FlottantProgramme::TrajectoireSpaceX,
                avant->Valeurs + FlottantProgramme::TrajectoireSpaceX, sizeof(float) * 4096);
    std::memcpy(A().Valeurs + FlottantProgramme::TrajectoireModulX,
                avant->Valeurs + FlottantProgramme::TrajectoireModulX, sizeof(float) * 4096);
    std::memcpy(A().Valeurs + FlottantProgramme::PlanSequenceur0,
                avant->Valeurs + FlottantProgramme::PlanSequenceur0, sizeof(float) * 3072);
    for (int n : {1, 4}) // read from files but never written
        A().Valeurs[n] = avant->Valeurs[n];
    Lit(corps);
    for (int n = 0; n < FlottantProgramme::NombreFlottants; ++n)
        ASSERT_EQ(A().Valeurs[n], avant->Valeurs[n]) << "record float " << n;
    EXPECT_EQ(std::memcmp(&A(), avant.get(), sizeof(ParamProgramme_2_0)), 0);
}

TEST_F(CorpsPreset, DefaultBodyLinesFollowTheWrittenOrder)
{
    const std::vector<std::string> l = Lignes(Ecrit());
    std::size_t i = 0;
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[i++], "!VERSION_PRESET#2.000000e+00#");
    const auto cle = [&](std::size_t k) { return l[k].substr(1, l[k].find('#') - 1); };
    const auto valeur = [&](std::size_t k)
    {
        const std::size_t a = l[k].find('#') + 1;
        return l[k].substr(a, l[k].size() - a - 1);
    };
    for (const std::string& ligne : l)
        ASSERT_TRUE(FormeLigne(ligne)) << ligne;
    for (int index = 0; index <= 335; ++index)
    {
        const stMotCle* e = CTableMotsCles::ParIndex(index);
        if (e == nullptr) continue;
        ASSERT_LT(i, l.size());
        ASSERT_EQ(cle(i), e->MotCle) << "index " << index;
        if (e->Genre == kMotCleFlottant)
        {
            EXPECT_TRUE(FormeFlottant(valeur(i))) << l[i];
            if (index == 10 || index == 19)
            {
                EXPECT_EQ(valeur(i), "0.000000e+00");
            }
            ++i;
        }
        else if (e->Genre == kMotCleTexte)
            EXPECT_EQ(l[i++], "!ARP_CHORD_SEQUENCE#00c7#");
        else if (index == 300)
        {
            const int n = std::stoi(valeur(i++));
            EXPECT_EQ(l[i++], "!POLYPHONIE#8#");
            for (int bloc = 0; bloc < 24; ++bloc)
                for (int s = 0; s < n; ++s)
                    ASSERT_EQ(cle(i++), "SEQUENCEUR" + std::to_string(s));
        }
        else
        {
            // A trajectory block of the default program: 16 trajectories without points.
            EXPECT_EQ(valeur(i++), "16");
            for (int t = 0; t < 16; ++t)
            {
                EXPECT_EQ(cle(i), e->MotCle);
                EXPECT_EQ(valeur(i++), "0");
            }
        }
    }
    const std::vector<std::string> information = {
        "!INFORMATION_SEQUENCER#",
        "!PRESET#- Init -#",
        "!BANQUE#FactorySeq#",
        "!AUTEUR#Teskwerk#",
        "!STYLE#-Init-#",
        "!FEELING#-Init-#",
        "!TYPE#-Init-#",
        "!PROJET#-Init-#",
        "!CREATION# 07/06/2008#",
        "!MODIFICATION# 07/06/2008#",
        "!IDENTIFICATEUR#47599254#",
    };
    ASSERT_EQ(l.size(), i + information.size());
    for (const std::string& attendu : information)
        EXPECT_EQ(l[i++], attendu);

    const std::vector<std::string> p = Lignes(Ecrit(true));
    ASSERT_GT(p.size(), 7u);
    EXPECT_EQ(p[0], "!VERSION_PRESET#2.000000e+00#");
    const std::vector<std::string> cles = {"SEQ_NRB_CLOCK", "SEQUENCER_TUNED", "SEQUENCER_TRIGG_PLAY",
                                           "CLOCK_RATE",    "CLOCK_RATE_SYNC", "SEQUENCEUR",
                                           "POLYPHONIE"};
    for (std::size_t k = 0; k < cles.size(); ++k)
        EXPECT_EQ(p[k + 1].substr(1, p[k + 1].find('#') - 1), cles[k]);
    const std::size_t a = p[6].find('#') + 1;
    EXPECT_EQ(p.size(), 8u + 24u * static_cast<std::size_t>(std::stoi(p[6].substr(a))));
}

TEST_F(CorpsPreset, ReaderEdgeCases)
{
    struct stCas
    {
        const char* nom;
        std::string corps;
        bool sequenceur;
        std::function<void(ParamProgramme_2_0&)> prepare;
        std::function<void(const ParamProgramme_2_0&)> verifie;
    };
    const auto pas = [](int plan, int piste, int s) {
        return (plan == 0 ? 340 : plan == 1 ? 1364 : 2388) + 128 * piste + s;
    };
    const auto sequence = [](int n, int pistes)
    {
        std::string s =
            "!SEQUENCEUR#" + std::to_string(n) + "#\n!POLYPHONIE#" + std::to_string(pistes) + "#\n";
        for (int k = 0; k < 24; ++k)
            for (int i = 0; i < std::min(n, 128); ++i)
                s += "!SEQUENCEUR" + std::to_string(i) + "#2.500000e-01#\n";
        return s;
    };
    const auto remplitPlans = [](ParamProgramme_2_0& p)
    {
        for (int n = 340; n < 3412; ++n)
            p.Valeurs[n] = 0.75f;
    };
    const std::vector<stCas> cas = {
        {"unknown key costs one value", "!FOO#1.0#\n!GLIDE#3.000000e-01#\n", false, nullptr,
         [](const ParamProgramme_2_0& p) { EXPECT_FLOAT_EQ(p.Valeurs[321], 0.3f); }},
        {"CRLF line ends", "!GLIDE#3.000000e-01#\r\n!DETUNE#2.500000e-01#\r\n", false, nullptr,
         [](const ParamProgramme_2_0& p)
         {
             EXPECT_FLOAT_EQ(p.Valeurs[321], 0.3f);
             EXPECT_FLOAT_EQ(p.Valeurs[318], 0.25f);
         }},
        {"value missing at the end", "!GLIDE#3.000000e-01#\n!DETUNE#", false,
         [](ParamProgramme_2_0& p) { p.Valeurs[318] = 0.6f; },
         [](const ParamProgramme_2_0& p)
         {
             EXPECT_FLOAT_EQ(p.Valeurs[321], 0.3f);
             EXPECT_FLOAT_EQ(p.Valeurs[318], 0.6f);
         }},
        {"no number, too large, out of range",
         "!GLIDE#nan#\n!DETUNE#1e39#\n!MOLETTE#7#\n!ADSR_TIME_FACTOR#-4#\n", false,
         [](ParamProgramme_2_0& p)
         {
             p.Valeurs[321] = 0.6f;
             p.Valeurs[318] = 0.6f;
         },
         [](const ParamProgramme_2_0& p)
         {
             EXPECT_FLOAT_EQ(p.Valeurs[321], 0.6f);
             EXPECT_FLOAT_EQ(p.Valeurs[318], 0.6f);
             EXPECT_EQ(p.Valeurs[323], 1.0f);
             EXPECT_EQ(p.Valeurs[125], 0.0f);
             EXPECT_EQ(p.Valeurs[134], 0.0f);
         }},
        {"truncated inside a block",
         "!GLIDE#3.000000e-01#\n!SEQUENCEUR#16#\n!POLYPHONIE#8#\n!SEQUENCEUR0#2.5e-01#\n!SEQ", false,
         remplitPlans,
         [&](const ParamProgramme_2_0& p)
         {
             EXPECT_FLOAT_EQ(p.Valeurs[321], 0.3f);
             EXPECT_EQ(p.Valeurs[pas(0, 0, 0)], 0.25f);
             EXPECT_EQ(p.Valeurs[pas(0, 0, 1)], 0.75f);
         }},
        {"chord text cut at 31 characters",
         "!ARP_CHORD_SEQUENCE#0123456789012345678901234567890123456789#\n!GLIDE#0.5#", false, nullptr,
         [](const ParamProgramme_2_0& p)
         {
             EXPECT_STREQ(p.SequenceAccord, "0123456789012345678901234567890");
             EXPECT_EQ(p.Valeurs[321], 0.5f);
         }},
        {"chord text is sanitised", "!ARP_CHORD_SEQUENCE#C\xe9 'E'#\n", false, nullptr,
         [](const ParamProgramme_2_0& p) { EXPECT_STREQ(p.SequenceAccord, "C E"); }},
        {"200 steps read as 128, 5 tracks still read 8", sequence(200, 5), false, remplitPlans,
         [&](const ParamProgramme_2_0& p)
         {
             EXPECT_EQ(p.Valeurs[pas(2, 7, 127)], 0.25f);
             EXPECT_EQ(p.Valeurs[pas(0, 0, 0)], 0.25f);
         }},
        {"4 steps in a parameter body leave the rest", sequence(4, 8), false, remplitPlans,
         [&](const ParamProgramme_2_0& p)
         {
             EXPECT_EQ(p.Valeurs[pas(0, 3, 3)], 0.25f);
             EXPECT_EQ(p.Valeurs[pas(0, 3, 4)], 0.75f);
         }},
        {"4 steps in a pattern body clear the rest", sequence(4, 8), true, remplitPlans,
         [&](const ParamProgramme_2_0& p)
         {
             EXPECT_EQ(p.Valeurs[pas(2, 3, 3)], 0.25f);
             EXPECT_EQ(p.Valeurs[pas(0, 3, 4)], 0.5f);
             EXPECT_EQ(p.Valeurs[pas(1, 7, 127)], 0.5f);
             EXPECT_EQ(p.Valeurs[pas(2, 7, 127)], 0.0f);
         }},
        {"point counts are cut to 0..128",
         "!TRAJECTOIRE_NBR_POINT#16#\n!TRAJECTOIRE_NBR_POINT#300#\n" +
             []
             {
                 std::string s;
                 for (int i = 0; i < 256; ++i)
                     s += "!TRAJECTOIRE_NBR_POINT" + std::to_string(i % 128) + "#5.000000e+03#\n";
                 return s;
             }() +
             "!TRAJECTOIRE_NBR_POINT#-3#\n",
         false, nullptr,
         [](const ParamProgramme_2_0& p)
         {
             EXPECT_EQ(p.Valeurs[7571], 128.0f);
             EXPECT_EQ(p.Valeurs[7572], 0.0f);
             EXPECT_EQ(p.Valeurs[3474 + 127], 1000.0f); // clamped to the trajectory range
             EXPECT_EQ(p.Valeurs[5522 + 127], 1000.0f);
         }},
        {"envelope 2 line wins over envelope 1, either order",
         "!ADSR2_TIME_FACTOR#2.0#\n!ADSR2_KEY_TRACK#0.2#\n!ADSR_KEY_TRACK#0.7#\n!ADSR_TIME_FACTOR#7.0#\n",
         false, nullptr,
         [](const ParamProgramme_2_0& p)
         {
             EXPECT_EQ(p.Valeurs[134], 2.0f);
             EXPECT_FLOAT_EQ(p.Valeurs[135], 0.2f);
             EXPECT_EQ(p.Valeurs[125], 7.0f);
             EXPECT_FLOAT_EQ(p.Valeurs[83], 0.7f);
         }},
        {"older file couples the envelopes", "!ADSR_TIME_FACTOR#7.0#\n!ADSR_KEY_TRACK#0.7#\n", false, nullptr,
         [](const ParamProgramme_2_0& p)
         {
             EXPECT_EQ(p.Valeurs[134], 7.0f);
             EXPECT_FLOAT_EQ(p.Valeurs[135], 0.7f);
         }},
        {"information block",
         "!INFORMATION_SEQUENCER#\n!PRESET#" + std::string(50, 'n') +
             "#\n!BANQUE#B!#\n!AUTEUR#l'\xe9t\xe9#\n!STYLE#s#\n!FEELING#f#\n!TYPE#t#\n!PROJET#p#\n"
             "!CREATION#01234567890123456789#\n!MODIFICATION#01/02/2026X#\n!IDENTIFICATEUR#-9#\n",
         false, nullptr,
         [](const ParamProgramme_2_0& p)
         {
             const InfoPreset& i = p.InfoPatternCourant;
             EXPECT_EQ(std::string(i.Nom), std::string(50, 'n'));
             EXPECT_STREQ(i.Banque, "B");
             EXPECT_STREQ(i.Auteur, "lt");
             EXPECT_STREQ(i.DateCreation, " 07/06/2008"); // 20 characters do not fit
             EXPECT_STREQ(i.DateModification, "01/02/2026X");
             EXPECT_EQ(i.Identificateur, -1);
         }},
        {"sequencer record flag never reads as on", "!SEQUENCER_REC#1.0#\n", false, nullptr,
         [](const ParamProgramme_2_0& p) { EXPECT_EQ(p.Valeurs[334], 0.0f); }},
        {"empty file", "", false, nullptr, nullptr},
    };
    auto depart = std::make_unique<ParamProgramme_2_0>(A());
    for (const stCas& c : cas)
    {
        A() = *depart;
        if (c.prepare) c.prepare(A());
        Lit(c.corps, c.sequenceur);
        SCOPED_TRACE(c.nom);
        if (c.verifie) c.verifie(A());
    }
}

TEST_F(CorpsPreset, LibraryCallbacksFollowThePresetKind)
{
    FILE* f = std::tmpfile();
    EXPECT_EQ(mPlugin->EcritureParametres(f), 0);
    const std::string corps = Contenu(f);
    std::fclose(f);
    EXPECT_NE(corps.find("!INFORMATION_SEQUENCER#"), std::string::npos);
    // A write that fails is reported.
    FILE* lecture = std::fopen("/dev/null", "rb");
    ASSERT_NE(lecture, nullptr);
    EXPECT_EQ(mPlugin->EcritureParametres(lecture), 1);
    std::fclose(lecture);
}
