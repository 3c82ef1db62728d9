// Loads that carry nothing of the program they replace. A project (chunk) or a preset is loaded over a
// preset that leaves every state it can: the eight macro knobs on targets of their own, the arpeggiator
// and its clock, the sequencer running, glide, unison, LFOs, long delay and reverb tails, notes held;
// every parameter of the loaded project is then its own, the knobs of the program replaced writing
// nothing into it, and a preset renders the same samples whatever was loaded before it. The idle timer
// is driven by hand.
#include "PluginFixture.h"

#include "state/IndexParametres.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kPresetsUsine = 50;
constexpr int kNumeroCharge = 900;    // the preset that leaves every state behind it
constexpr int kNumeroDefaut = 901;    // the default program as a preset
constexpr int kFonduEtAttente = 8192; // the fade out and the wait for the timer
constexpr int kJeuAvant = 4410;       // what the preset replaced plays before the load (0.1 s)
constexpr int kTenueApres = 8820;     // the loaded preset's chord held (0.2 s), then as long released
constexpr int kAccord[] = {48, 60, 64, 67};

std::string Information(const std::string& nom, int numero)
{
    std::ostringstream o;
    o << "!NOM_PRESET#" << nom << "#\n!NOM_BANQUE#Factory#\n!NOM_AUTEUR#Teskwerk#\n!NOM_PROJET#-Init-#\n"
      << "!NOM_GENRE#Ambient#\n!NOM_TYPE#Lead#\n!NOM_FEELING#Warm#\n!DATE_CREATION# 01/01/2021#\n"
      << "!DATE_MODIFICATION# 01/01/2021#\n!STEREO#01#\n!FREQECH#-1#\n!NBRSAMPLETOTAL#-1#\n"
      << "!PITCH#2.616200e+02#\n!IDENTIFICATEUR#" << 20000000 + numero
      << "#\n!DATE_MODIFICATION# 01/01/2021#\n!USINE#01#\n!NUMERO_PRESET#" << numero << "#\n";
    return o.str();
}

// Every sound parameter drawn from a fixed sequence, then the states a load must not carry over.
std::vector<std::pair<int, float>> ReglagesCharges()
{
    std::vector<std::pair<int, float>> r;
    std::uint32_t x = 2463534242u;
    for (int index = kGLOBAL_TUNE; index < kNBR_VOICE_POLYPHONY; ++index)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const bool mode = (index >= kSEQUENCER_REC && index <= kSEQ_NRB_CLOCK) ||
                          (index >= kMEMU_PLAYER1 && index <= kMEMU_PLAYER8) || index >= kARP_NB_OCTAVES;
        if (!mode) r.push_back({index, static_cast<float>(x >> 8) / 16777216.0f});
    }
    // The macro knobs, each on its own target and away from the middle.
    constexpr float kCibles[8] = {9.0f, 10.0f, 19.0f, 22.0f, 1.0f, 5.0f, 15.0f, 21.0f};
    for (int k = 0; k < 8; ++k)
    {
        r.push_back({kMEMU_PLAYER1 + k, kCibles[k]});
        r.push_back({kKNOB_PLAYER1 + k, k % 2 == 0 ? 0.9f : 0.15f});
    }
    for (auto e : std::vector<std::pair<int, float>>{{kVOLUME_GENERAL, 0.8f},
                                                     {kACTIF_GENERAL, 1.0f},
                                                     {kVOLUME1_3_OSCILLATEUR1, 1.0f},
                                                     {kVOLUME2_3_OSCILLATEUR1, 1.0f},
                                                     {kKEYB_OFF_OSCILLATEUR2, 1.0f},
                                                     {kNBR_VOICE_POLYPHONY, 7.0f},
                                                     {kNBR_UNISSON, 2.0f},
                                                     {kARP_ON, 1.0f},
                                                     {kSEQUENCER_PLAY, 1.0f},
                                                     {kARP_UP, 1.0f},
                                                     {kARP_OCTAVE, 1.0f},
                                                     {kARP_NB_OCTAVES, 1.0f},
                                                     {kCLOCK_RATE, 0.8f},
                                                     {kPORTAMENTO_ON, 1.0f},
                                                     {kGLIDE, 0.6f},
                                                     {kDELAY_ON, 1.0f},
                                                     {kDELAY_FEEDBACK_LEFT, 0.9f},
                                                     {kDELAY_FEEDBACK_RIGHT, 0.9f},
                                                     {kDELAY_DRYWET, 0.7f},
                                                     {kCHORUS_ON, 1.0f},
                                                     {kPHASER_ON, 1.0f},
                                                     {kREVERB_ON, 1.0f},
                                                     {kLEVEL_DIFFUSION, 0.9f},
                                                     {kTEMPS_DIFFUSION, 0.9f},
                                                     {kADSR1_RELEASE, 0.9f},
                                                     {kADSR2_RELEASE, 0.9f}})
        r.push_back(e);
    return r;
}

class ChargementSansMemoire : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        const std::filesystem::path usine = InstalleBanqueUsine();
        EcritPreset(usine, kNumeroCharge, "Zz Everything", ReglagesCharges());
        EcritPreset(usine, kNumeroDefaut, "Zz Default", {});
        mPlugin = Cree();
    }
    void EcritPreset(const std::filesystem::path& dossier, int numero, const std::string& nom,
                     const std::vector<std::pair<int, float>>& reglages)
    {
        auto auteur = Cree();
        for (const auto& [index, valeur] : reglages)
            auteur->setParameter(index, valeur);
        char base[32];
        std::snprintf(base, sizeof base, "preset%.4d", numero);
        FILE* f = std::fopen((dossier / (std::string(base) + ".prt")).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(auteur->EcritureParametres(f), 0);
        std::fclose(f);
        std::ofstream(dossier / (std::string(base) + ".inf"), std::ios::binary) << Information(nom, numero);
    }
    void Accord(int velocite)
    {
        std::vector<std::array<int, 4>> messages;
        for (int note : kAccord)
            messages.push_back({0, velocite > 0 ? 0x90 : 0x80, note, velocite});
        Evenements(messages);
    }
    // Loads `avant`, plays its chord for a moment and, with the chord still held, loads `numero`; after
    // the fade and the timer's reprogramming, the samples of `numero`'s chord, held then released.
    std::vector<float> RenduApres(int avant, int numero)
    {
        EXPECT_EQ(mPlugin->LecturePreset(avant), 0);
        Rend(kFonduEtAttente);
        mPlugin->TimerIdle().TickManuel();
        Accord(100);
        Rend(kJeuAvant);
        EXPECT_EQ(mPlugin->LecturePreset(numero), 0);
        Rend(kFonduEtAttente);
        mPlugin->TimerIdle().TickManuel();
        std::vector<float> rendu;
        for (int velocite : {100, 0})
        {
            Accord(velocite);
            Rend(kTenueApres);
            rendu.insert(rendu.end(), mGauche.begin(), mGauche.end());
            rendu.insert(rendu.end(), mDroite.begin(), mDroite.end());
        }
        return rendu;
    }
};
} // namespace

// Each factory preset saved as a project by one instance and loaded into another that plays the preset
// leaving every state: the parameters are the project's (the knobs themselves take their targets'
// values at a load, as the project's own knobs do when it reprograms; the rest is compared).
TEST_F(ChargementSansMemoire, AChunkLoadKeepsNoKnobOfTheProgramReplaced)
{
    for (int numero = 0; numero < kPresetsUsine; ++numero)
    {
        SCOPED_TRACE(numero);
        auto source = Cree();
        ASSERT_EQ(source->LecturePreset(numero), 0);
        void* donnees = nullptr;
        const VstInt32 taille = source->getChunk(&donnees, false);
        ASSERT_GT(taille, 0);
        std::vector<unsigned char> chunk(static_cast<unsigned char*>(donnees),
                                         static_cast<unsigned char*>(donnees) + taille);
        ASSERT_EQ(mPlugin->LecturePreset(kNumeroCharge), 0);
        Rend(kFonduEtAttente);
        mPlugin->TimerIdle().TickManuel();
        EXPECT_EQ(mPlugin->setChunk(chunk.data(), taille, false), 0);
        for (int index = kKNOB_PLAYER8 + 1; index <= kBYPASS_EFFETS; ++index)
            EXPECT_EQ(mPlugin->getParameter(index), source->getParameter(index)) << "parameter " << index;
    }
}

// Each factory preset loaded after the preset that leaves every state and after the default program
// renders the same samples from its fade in on: voices, envelopes, LFO phases, filters, the sequencer
// and arpeggiator positions, the drift and noise sequences and the effects' tails all start from rest.
TEST_F(ChargementSansMemoire, APresetRendersTheSameWhateverWasLoadedBefore)
{
    for (int numero = 0; numero < kPresetsUsine; ++numero)
    {
        SCOPED_TRACE(numero);
        const std::vector<float> apresDefaut = RenduApres(kNumeroDefaut, numero);
        const std::vector<float> apresCharge = RenduApres(kNumeroCharge, numero);
        ASSERT_EQ(apresDefaut.size(), apresCharge.size());
        std::size_t differents = 0, premier = apresDefaut.size();
        for (std::size_t i = 0; i < apresDefaut.size(); ++i)
            if (apresDefaut[i] != apresCharge[i])
            {
                premier = std::min(premier, i);
                ++differents;
            }
        EXPECT_EQ(differents, 0u) << "first at sample " << premier % kTenueApres << " of "
                                  << (premier >= 2 * kTenueApres ? "the release" : "the chord");
    }
}
