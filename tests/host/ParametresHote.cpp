// The parameter model as a host sees it: the 29 host parameters' names, displays and properties, every
// internal index reachable through setParameter/getParameter with its store and read laws, keywords
// through the private opcodes, and a sweep of hostile values.
#include "HoteFixture.h"

#include "commun/LocaleVirgule.h"
#include "state/PlagesChunk.h"
#include "state/ZoneChunk.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
class ParametresHote : public HoteFixture
{
protected:
    void Set(int index, float v) { mEffet->setParameter(mEffet, index, v); }
    float Get(int index) { return mEffet->getParameter(mEffet, index); }
    std::string Nom(int index) { return mHote.Texte(mEffet, effGetParamName, index); }
    std::string Affichage(int index) { return mHote.Texte(mEffet, effGetParamDisplay, index); }
    std::string Unite(int index) { return mHote.Texte(mEffet, effGetParamLabel, index); }
    std::string MotCle(int index)
    {
        char motCle[32];
        std::memset(motCle, 'x', sizeof motCle);
        Dispatch(-14, index, 0, motCle);
        return std::string(motCle, strnlen(motCle, sizeof motCle));
    }
    int IndexMotCle(const std::string& motCle)
    {
        return static_cast<int>(Dispatch(-15, 0, 0, const_cast<char*>(motCle.c_str())));
    }
    const ZoneChunk_2_0& Zone()
    {
        void* donnees = nullptr;
        EXPECT_EQ(Dispatch(effGetChunk, 0, 0, &donnees), static_cast<VstIntPtr>(sizeof(ZoneChunk_2_0)));
        return *static_cast<const ZoneChunk_2_0*>(donnees);
    }
};

const char* const sNomsHote[29] = {"Param 1 ", "Param 2 ", "Param 3 ", "Param 4 ", "Param 5 ", "Param 6 ",
                                   "Param 7 ", "Param 8 ", "Gen Lev ", "GlobTune", "PitcBend", "ModWheel",
                                   "ClkRate ", "ArpOnOff", "Arp Poly", "Arp   Up", "Arp Down", "ArpOctav",
                                   "ClkRSync", "KeybHold", "DelayOn ", "ChorusOn", "PhaserOn", "EQOn/Off",
                                   "",         "",         "",         "",         ""};

struct CasAffichage
{
    int Index;
    float Valeur;
    const char* Affichage;
};

// Value, blank and unit, cut to 8 characters.
const CasAffichage sAffichages[] = {
    {0, 0.123f, "12.30 "}, {0, 1.0f, "100.00 "},  {3, 0.5f, "50.00 "},    {7, 0.0f, "0.00 "},
    {8, 1.0f, "1.00 "},    {8, 0.5f, "0.50 "},    {9, 0.5f, "0.00 sem"},  {9, 1.0f, "48.00 se"},
    {9, 0.0f, "-48.00 s"}, {10, 0.5f, "50.00 %"}, {10, 1.0f, "100.00 %"}, {11, 0.25f, "25.00 %"},
    {12, 0.0f, "0.10 Hz"}, {12, 1.0f, "48.0 Hz"}, {12, 0.5f, "6.00 Hz"},  {13, 1.0f, " "},
    {14, 0.0f, " "},       {17, 0.7f, " "},       {18, 1.0f, "On "},      {18, 0.0f, "Off "},
    {19, 1.0f, " "},       {20, 0.5f, "On "},     {21, 0.49f, "Off "},    {22, 1.0f, "On "},
    {23, 0.0f, "Off "},    {24, 0.5f, " "},       {25, 1.0f, " "},        {28, 1.0f, " "},
};

// Indices whose value sits as it is at one record float, read back unchanged.
std::vector<int> IndicesSimples()
{
    std::vector<int> v;
    auto plage = [&v](int a, int b)
    {
        for (int i = a; i <= b; ++i)
            v.push_back(i);
    };
    plage(0, 24);
    plage(28, 72);
    plage(139, 229);
    plage(238, 241);
    plage(244, 283);
    plage(285, 287);
    plage(289, 294);
    plage(296, 299);
    plage(301, 315);
    v.push_back(317);
    v.push_back(491);
    return v;
}
} // namespace

TEST_F(ParametresHote, HostNamesAreEightCharactersAndEmptyBeyond)
{
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(Nom(i), sNomsHote[i]) << i;
    EXPECT_EQ(Nom(178), "StereoON");
    EXPECT_EQ(Nom(317), "FXByPass");
    for (int i : {29, 177, 316, 496, 497, -1, 100000})
        EXPECT_EQ(Nom(i), "") << i; // never the host's own buffer
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(Unite(i), "") << i;
}

TEST_F(ParametresHote, DisplaysShowValueAndUnit)
{
    for (const CasAffichage& c : sAffichages)
    {
        Set(c.Index, c.Valeur);
        EXPECT_EQ(Affichage(c.Index), c.Affichage) << c.Index << " at " << c.Valeur;
    }
    // With the clock synchronised, the clock rate reads as a tempo division without unit.
    Set(18, 1.0f);
    Set(12, 0.5f);
    EXPECT_EQ(Affichage(12), "Tempo ");
    Set(12, 0.0f);
    EXPECT_EQ(Affichage(12), "Tempo/8 ");
}

TEST_F(ParametresHote, DisplaysIgnoreACommaLocale)
{
    CLocaleVirgule virgule;
    if (!virgule.Active()) GTEST_SKIP() << "no comma locale on this machine";
    for (const CasAffichage& c : sAffichages)
    {
        Set(c.Index, c.Valeur);
        EXPECT_EQ(Affichage(c.Index), c.Affichage) << c.Index << " at " << c.Valeur;
    }
    char* texte = nullptr;
    Dispatch(-11, 157, 0, &texte, 0.5f);
    ASSERT_NE(texte, nullptr);
    Dispatch(-11, 0, 0, &texte, 0.257f);
    EXPECT_STREQ(texte, "25.70");
}

TEST_F(ParametresHote, PropertiesGiveLongAndShortLabels)
{
    VstParameterProperties p;
    std::memset(&p, 'x', sizeof p);
    EXPECT_EQ(Dispatch(effGetParameterProperties, 0, 0, &p), 1);
    EXPECT_STREQ(p.label, "Parameter 1");
    EXPECT_STREQ(p.shortLabel, "Param 1");
    EXPECT_EQ(Dispatch(effGetParameterProperties, 8, 0, &p), 1);
    EXPECT_STREQ(p.label, "General Output Level ");
    EXPECT_STREQ(p.shortLabel, "Gen Lev");
    std::memset(&p, 'x', sizeof p);
    EXPECT_EQ(Dispatch(effGetParameterProperties, 28, 0, &p), 1);
    EXPECT_STREQ(p.label, "DEFAULT");
    EXPECT_STREQ(p.shortLabel, "");
    EXPECT_EQ(Dispatch(effGetParameterProperties, 178, 0, &p), 0);
    EXPECT_STREQ(p.label, "Stereo ON");
    EXPECT_STREQ(p.shortLabel, "StereoO");
    EXPECT_EQ(Dispatch(effGetParameterProperties, 29, 0, &p), 0);
    EXPECT_EQ(Dispatch(effGetParameterProperties, -3, 0, &p), 0);
}

TEST_F(ParametresHote, PlainIndicesRoundTrip)
{
    for (float v : {0.3f, 0.8f, 0.0f})
    {
        for (int i : IndicesSimples())
        {
            Set(i, v);
            EXPECT_EQ(Get(i), v) << "index " << i;
        }
    }
}

struct CasLoi
{
    int Index;
    float Valeur;
    int Lu;
    float Attendu;
};

TEST_F(ParametresHote, FamiliesReadWithTheirOwnLaws)
{
    const CasLoi cas[] = {
        {26, 0.51f, 174, 1.0f},   {26, 0.51f, 26, 0.0f},    {27, 0.5f, 174, 1.0f},
        {25, 1.0f, 174, 0.0f},    {73, 0.8f, 73, 0.2f},     {73, 0.8f, 74, 0.8f},
        {74, 0.3f, 73, 0.3f},     {74, 0.3f, 74, 0.7f},     {231, 0.3f, 231, 0.375f},
        {231, 0.1f, 231, 0.125f}, {231, 0.6f, 231, 0.125f}, {231, 0.9f, 231, 0.375f},
        {75, 0.3f, 75, 0.3f},     {138, 0.6f, 138, 0.6f},   {107, 2.0f, 107, 1.0f},
        {318, 1.0f, 318, 1.0f},   {318, 1.0f, 410, 0.0f},   {318, 1.0f, 411, 1.0f},
        {410, 1.0f, 318, 0.0f},   {410, 1.0f, 410, 1.0f},   {410, 0.2f, 318, 1.0f},
        {411, 0.2f, 318, 0.0f},   {411, 0.7f, 318, 1.0f},   {320, 2.0f, 320, 2.0f},
        {320, 5.0f, 320, 2.0f},   {321, 0.5f, 321, 0.5f},   {322, 0.75f, 322, 0.75f},
        {331, 45.0f, 331, 30.0f}, {334, 3.0f, 334, 3.0f},   {335, 3.0f, 335, 6.0f},
        {319, 1.0f, 319, 0.0f},   {324, 1.0f, 324, 0.0f},   {347, 0.0f, 347, 1.0f},
        {347, 0.0f, 348, 0.0f},   {348, 0.0f, 347, 0.0f},   {348, 0.0f, 348, 1.0f},
        {381, 2.0f, 381, -1.0f},  {399, 1.0f, 399, -1.0f},  {437, 5.0f, 437, -1.0f},
        {316, 1.0f, 316, 0.0f},   {492, 1.0f, 492, 0.0f},   {496, 1.0f, 496, 0.0f},
        {242, 1.0f, 242, 0.0f},   {295, 1.0f, 295, 0.0f},   {300, 1.0f, 300, 0.0f},
        {24, 45.0f, 24, 30.0f},   {258, 40.0f, 258, 30.0f}, {275, 60.0f, 275, 50.0f},
        {174, 12.0f, 174, 10.0f}, {0, 1.5f, 0, 1.0f},       {34, -0.5f, 34, 0.0f},
    };
    for (const CasLoi& c : cas)
    {
        Set(c.Index, c.Valeur);
        EXPECT_FLOAT_EQ(Get(c.Lu), c.Attendu) << "set " << c.Index << " to " << c.Valeur << ", read " << c.Lu;
    }
}

TEST_F(ParametresHote, IndicesOutsideTheModelAnswerZero)
{
    for (int i : {-1, -100, 497, 1000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    {
        Set(i, 0.7f);
        EXPECT_EQ(Get(i), 0.0f) << i;
    }
}

TEST_F(ParametresHote, ProgramsAAndBAreSelectedThroughTheSelectorAndTheButtons)
{
    Set(34, 0.2f);
    Set(318, 1.0f);
    EXPECT_EQ(Zone().SelecteurAB, 1.0f);
    Set(34, 0.9f);
    EXPECT_EQ(Zone().Programmes[1].Valeurs[8], 0.9f);
    EXPECT_EQ(Zone().Programmes[0].Valeurs[8], 0.2f);
    EXPECT_EQ(Get(34), 0.9f);
    Set(410, 1.0f); // the A button
    EXPECT_EQ(Zone().SelecteurAB, 0.0f);
    EXPECT_EQ(Get(34), 0.2f);
    Set(411, 1.0f); // the B button
    EXPECT_EQ(Get(34), 0.9f);
    Set(318, 0.49f);
    EXPECT_EQ(Get(34), 0.2f);
}

TEST_F(ParametresHote, EveryIndexHasItsKeywordAndTheKnownKeywordsLeadBack)
{
    const std::set<std::string> sansIndex = {"GLOBAL_TUNE", "ARP_CHORD_SEQUENCE", "SEQUENCEUR",
                                             "TRAJECTOIRE_NBR_POINT", "TRAJECTOIRE_MODUL_NBR_POINT"};
    std::set<std::string> vus;
    int avecMotCle = 0;
    for (int i = 0; i < 497; ++i)
    {
        const std::string m = MotCle(i);
        const bool attendu = (i <= 24) || (i >= 28 && i <= 315) || i == 491;
        if (!attendu)
        {
            EXPECT_EQ(m, "DEFAULT") << i;
            continue;
        }
        ++avecMotCle;
        EXPECT_TRUE(vus.insert(m).second) << m;
        EXPECT_EQ(IndexMotCle(m), sansIndex.count(m) ? 0 : i) << m;
    }
    EXPECT_EQ(avecMotCle, 314);
    EXPECT_EQ(MotCle(0), "KNOB_PLAYER1");
    EXPECT_EQ(MotCle(35), "RESONNANCE_FILTRE");
    EXPECT_EQ(MotCle(247), "GLISSENDO_ON");
    EXPECT_EQ(MotCle(244), "SEQ_NRB_CLOCK");
    EXPECT_EQ(MotCle(258), "MEMU_PLAYER1");
    EXPECT_EQ(MotCle(491), "BALANCE");
    EXPECT_EQ(MotCle(-1), "DEFAULT");
    EXPECT_EQ(MotCle(100000), "DEFAULT");
    for (const char* inconnu : {"RANGE_OSCILLATEUR1", "knob_player2", "NOT_A_KEYWORD", "", "KNOB_PLAYER1 "})
        EXPECT_EQ(IndexMotCle(inconnu), 0) << inconnu;
    EXPECT_EQ(IndexMotCle("TYPE_LFO2_SINE_TRI"), 270);
    EXPECT_EQ(IndexMotCle("MEMU_PLAYER8"), 265);
}

TEST_F(ParametresHote, HostileValuesLeaveALoadableChunk)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float valeurs[] = {0.0f, 1.0f, -1.0f, 0.5f, 1e9f, std::numeric_limits<float>::quiet_NaN(),
                             inf,  -inf};
    for (float v : valeurs)
        for (int i = -2; i < 500; ++i)
            Set(i, v);
    for (int i = 0; i < 497; ++i)
        EXPECT_TRUE(std::isfinite(Get(i))) << i;
    const ZoneChunk_2_0& z = Zone();
    EXPECT_FLOAT_EQ(z.Version, 2.55f);
    EXPECT_TRUE(z.SelecteurAB >= 0.0f && z.SelecteurAB <= 1.0f);
    for (float tri : {z.TriPresetSousGroupe, z.TriPresetGroupe, z.TriPatternSousGroupe})
        EXPECT_TRUE(tri >= 0.0f && tri <= 30.0f);
    for (const ParamProgramme_2_0& p : z.Programmes)
        for (const stPlageChunk& r : CPlagesChunk::Plages())
            for (int n = r.Debut; n <= r.Fin; ++n)
                ASSERT_TRUE(p.Valeurs[n] >= r.Min && p.Valeurs[n] <= r.Max)
                    << "record float " << n << " = " << p.Valeurs[n];
    const auto* octets = reinterpret_cast<const unsigned char*>(&z);
    for (std::size_t b = offsetof(ZoneChunk_2_0, Reserve98244); b < sizeof(ZoneChunk_2_0); ++b)
        ASSERT_EQ(octets[b], 0) << b;
}
