// Through the ABI on the test patch: the mono arpeggiator on its own clock at the rate its display
// shows, LFO 1's triangle swinging oscillator 1's pitch at the rate its converter's text shows, and a
// sequence recorded step by step played back on the host's transport.
#include "JoueFixture.h"
#include "plugin/ConvertisseursParametres.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class JoueModulation : public JoueFixture
{
protected:
    std::string Affichage(int index) { return mHote.Texte(mEffet, effGetParamDisplay, index); }
    // Starts of the notes: where the level in 5 ms windows rises above a threshold after lying below it.
    std::vector<double> Attaques(const stSon& s, double seuil)
    {
        std::vector<double> t;
        const int fenetre = Ech(0.005);
        bool haut = false;
        for (size_t p = 0; p + fenetre <= s.g.size(); p += fenetre)
        {
            const double r = Rms(s.g, p, p + fenetre);
            if (!haut && r > seuil) t.push_back(static_cast<double>(p) / mFrequence);
            if (r > seuil)
                haut = true;
            else if (r < 0.5 * seuil)
                haut = false;
        }
        return t;
    }
};

double DemiTons(double f)
{
    return 12.0 * std::log2(f / 440.0) + 69.0;
}

// The number a display text starts with, and the unit that follows it.
double Nombre(const std::string& texte, std::string& unite)
{
    const size_t debut = texte.find_first_not_of(' ');
    if (debut == std::string::npos) return 0.0;
    double v = 0.0;
    const auto r = std::from_chars(texte.data() + debut, texte.data() + texte.size(), v);
    unite = std::string(r.ptr, texte.data() + texte.size());
    unite.erase(0, unite.find_first_not_of(' '));
    return r.ec == std::errc() ? v : 0.0;
}
} // namespace

TEST_F(JoueModulation, FreeRunningArpeggiatorStepsAtTheRateItsDisplayShows)
{
    Demarre();
    Param(239, 0.0f);
    Param(147, 0.5f);
    Param(14, 0.0f);
    Param(15, 1.0f);
    Param(16, 0.0f);
    Param(17, 0.0f);
    Param(18, 0.0f);
    Param(12, 0.3f);
    Param(42, 0.05f);
    Param(13, 1.0f);
    std::string unite;
    const double valeur = Nombre(Affichage(12), unite);
    ASSERT_TRUE(unite == "Hz" || unite == "Bpm") << Affichage(12);
    const double pas = unite == "Hz" ? 1.0 / valeur : 60.0 / valeur;
    ASSERT_GT(pas, 0.2);
    ASSERT_LT(pas, 1.0);

    Note(60, 100);
    Note(64, 100);
    Note(67, 100);
    const stSon s = Rend(Ech(0.3 + 7 * pas));
    ASSERT_TRUE(ToutFini(s));
    const std::vector<double> t = Attaques(s, 0.02);
    ASSERT_GE(t.size(), 6u);
    const int attendues[3] = {60, 64, 67};
    for (size_t k = 0; k < 6; ++k)
    {
        if (k > 0)
        {
            EXPECT_NEAR(t[k] - t[k - 1], pas, 0.01) << k;
        }
        const int debut = Ech(t[k] + 0.03);
        const double f = Hauteur(s.g, mFrequence, debut, 4096);
        EXPECT_NEAR(DemiTons(f), attendues[k % 3], 0.3) << k;
        // The gate ends at about half a step: the note sounds until then and has died away well before
        // the next step.
        const double tenu = Rms(s.g, debut, debut + 4096);
        EXPECT_GT(Rms(s.g, Ech(t[k] + 0.35 * pas), Ech(t[k] + 0.45 * pas)), 0.5 * tenu) << k;
        EXPECT_LT(Rms(s.g, Ech(t[k] + 0.7 * pas), Ech(t[k] + 0.95 * pas)), 0.1 * tenu) << k;
    }
}

TEST_F(JoueModulation, TriangleLfoSwingsOscillatorOneAtHalfTheRateItsTextShows)
{
    auto hauteurs = [&](float lfoVco1, double duree, double& periode)
    {
        Demarre();
        Param(192, 0.0f);
        Param(216, 0.0f);
        Param(53, 0.02f);
        Param(179, 1.0f);
        Param(194, lfoVco1);
        Param(47, 0.55f);
        // The rate text the plug-in's converter writes for LFO 1 when it programs it (Hz, the option of
        // rates in beats per minute being off).
        float valeur47 = 0.55f;
        char texte[CConvertisseursParametres::TailleTexte] = {};
        CConvertisseursParametres::ParamVersFreqLfo(&valeur47, 0, texte, stContexteConversion{});
        std::string unite;
        const double valeur = Nombre(texte, unite);
        EXPECT_EQ(unite, "");
        // The voice LFO runs free at half the rate it is given: one swing takes two periods of that rate.
        periode = 2.0 / valeur;
        Note(69, 100);
        Rend(Ech(0.3));
        const stSon s = Rend(Ech(duree));
        EXPECT_TRUE(ToutFini(s));
        // The pitch in short windows, 5 ms apart.
        std::vector<double> h;
        for (int p = 0; p + 2048 <= static_cast<int>(s.g.size()); p += Ech(0.005))
            h.push_back(DemiTons(Hauteur(s.g, mFrequence, p, 2048)));
        return h;
    };
    double periode = 0.0;
    const std::vector<double> stable = hauteurs(0.0f, 1.0, periode);
    ASSERT_FALSE(stable.empty());
    const auto [bas, haut] = std::minmax_element(stable.begin(), stable.end());
    EXPECT_LT(*haut - *bas, 0.05);
    EXPECT_NEAR(*bas, 69.0, 0.1);

    TearDown();
    SetUp();
    ASSERT_GT(periode, 0.6);
    ASSERT_LT(periode, 1.2);
    const std::vector<double> h = hauteurs(1.0f, 4.0 * periode + 0.1, periode);
    const auto [min, max] = std::minmax_element(h.begin(), h.end());
    ASSERT_GT(*max - *min, 0.2) << "the pitch does not swing";
    // Upward crossings of the middle pitch, one per LFO period.
    const double milieu = 0.5 * (*min + *max);
    std::vector<double> montees;
    for (size_t i = 1; i < h.size(); ++i)
        if (h[i - 1] < milieu && h[i] >= milieu) montees.push_back(0.005 * static_cast<double>(i));
    ASSERT_GE(montees.size(), 3u);
    const double mesuree = (montees.back() - montees.front()) / static_cast<double>(montees.size() - 1);
    EXPECT_NEAR(mesuree / periode, 1.0, 0.05) << mesuree << " s against " << periode << " s";
}

TEST_F(JoueModulation, RecordedSequencePlaysOnTheHostTransportOneStepPerBeat)
{
    for (const double tempo : {90.0, 120.0})
    {
        Demarre();
        Param(42, 0.05f);
        mHote.Reglages().tempo = tempo;
        mHote.Reglages().enLecture = false;
        Param(18, 1.0f);
        Param(12, 0.5f); // "Tempo": one step per beat
        // Step-by-step recording on track 0: each key played fills one step.
        Param(230, 1.0f);
        Param(241, 1.0f);
        Param(229, 1.0f);
        Rend(Ech(0.1));
        for (const int note : {60, 64, 67})
        {
            Note(note, 100);
            Rend(Ech(0.1));
            Note(note, 0);
            Rend(Ech(0.1));
        }
        Param(229, 0.0f);
        Param(241, 0.0f);
        Rend(Ech(0.5));
        Param(238, 1.0f);
        const double pas = 60.0 / tempo;
        mHote.Reglages().enLecture = true;
        const stSon s = Rend(Ech(5.6 * pas));
        ASSERT_TRUE(ToutFini(s));
        const std::vector<double> t = Attaques(s, 0.02);
        ASSERT_EQ(t.size(), 3u) << tempo;
        // The steps run from the transport start: the first recorded step falls on a whole step.
        EXPECT_NEAR(t[0] / pas, std::round(t[0] / pas), 0.02) << tempo << " " << t[0];
        const int attendues[3] = {60, 64, 67};
        for (size_t k = 0; k < 3; ++k)
        {
            if (k > 0)
            {
                EXPECT_NEAR(t[k] - t[k - 1], pas, 0.01) << tempo << " " << k;
            }
            EXPECT_NEAR(DemiTons(Hauteur(s.g, mFrequence, Ech(t[k] + 0.03), 4096)), attendues[k], 0.3)
                << tempo << " " << k;
        }
        // Stopping the transport while the third step sounds leaves no gate up.
        ASSERT_GT(Rms(s.g, s.g.size() - Ech(0.02)), 0.02) << tempo;
        mHote.Reglages().enLecture = false;
        const stSon arret = Rend(Ech(1.0));
        EXPECT_LT(Rms(arret.g, Ech(0.5)), 1e-4) << tempo;
        TearDown();
        SetUp();
    }
}
