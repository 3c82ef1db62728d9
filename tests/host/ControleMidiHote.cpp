// MIDI controllers as a host sees them: a controller map written beforehand into the user folder binds
// controllers that then move their parameters over the following frames, without the host being told;
// the modulation wheel and pitch bend keep their own paths.
#include "HoteFixture.h"
#include "state/IndexParametres.h"

#include <fstream>
#include <string>
#include <vector>

namespace
{

class ControleMidiHote : public HoteFixture
{
protected:
    // Closes the effect, writes the controller map, and opens a new effect that reads it. The timer's
    // start-up reprogramming is let pass first: it sets the program again, and on a loaded machine (a
    // sanitizer run) it could otherwise land between a controller's move and its check.
    void RecreeAvecCarte(const std::string& carte)
    {
        mHote.Ferme(mEffet);
        std::ofstream(mDossier.DossierUtilisateur() / "ControlMIDIplayer", std::ios::binary) << carte;
        mEffet = mHote.Cree();
        ASSERT_NE(mEffet, nullptr);
        AttendTimerPlugin();
    }
    float Get(int index) { return mEffet->getParameter(mEffet, index); }
    std::string Affichage(int index) { return mHote.Texte(mEffet, effGetParamDisplay, index); }
    void Rend(int n) { mHote.Rend(mEffet, mGauche, mDroite, n); }
    void Controleur(int controleur, int valeur)
    {
        mHote.EnvoieMidi(
            mEffet, {{0, 0xB0, static_cast<unsigned char>(controleur), static_cast<unsigned char>(valeur)}});
    }

    std::vector<float> mGauche, mDroite;
};
} // namespace

TEST_F(ControleMidiHote, BoundControllerMovesItsParameterOverFramesWithoutTellingTheHost)
{
    RecreeAvecCarte("!VERSION_PRESET#2.560000e+00#\nPARAM18#7#General Output Level #\n");
    Rend(44);
    const std::size_t automations = mHote.Automations().size();

    Controleur(7, 0);
    Rend(44);
    EXPECT_EQ(Get(kVOLUME_GENERAL), 0.0f);
    const std::string affichageBas = Affichage(kVOLUME_GENERAL);

    // Two values in one block: the parameter glides from 10/127 up to 1.
    mHote.EnvoieMidi(mEffet, {{0, 0xB0, 7, 10}, {10, 0xB0, 7, 127}});
    std::vector<float> valeurs;
    for (int trame = 0; trame < 60; ++trame)
    {
        Rend(44);
        valeurs.push_back(Get(kVOLUME_GENERAL));
    }
    for (std::size_t i = 1; i < valeurs.size(); ++i)
        EXPECT_GT(valeurs[i], valeurs[i - 1]);
    EXPECT_GT(valeurs.front(), 10.0f / 127.0f);
    EXPECT_LT(valeurs.back(), 1.0f);
    EXPECT_NE(Affichage(kVOLUME_GENERAL), affichageBas);
    for (int i = 0; i < 100; ++i)
        Rend(512);
    EXPECT_EQ(Get(kVOLUME_GENERAL), 1.0f);
    EXPECT_EQ(mHote.Automations().size(), automations);
}

TEST_F(ControleMidiHote, ModulationWheelAndPitchBendKeepTheirOwnPaths)
{
    // Slot 0 bound to the modulation wheel's controller is never driven by it.
    RecreeAvecCarte("!VERSION_PRESET#2.560000e+00#\nPARAM0#1#Osc 1 Coarse Tune #\n");
    Rend(44);
    const float accord = Get(kCOARSE_TUNE_OSCILLATEUR1);
    Controleur(1, 64);
    mHote.EnvoieMidi(mEffet, {{0, 0xE0, 0, 96}});
    Rend(44 * 10);
    EXPECT_FLOAT_EQ(Get(kMOLETTE), 64.0f / 127.0f);
    EXPECT_FLOAT_EQ(Get(kPITCH_BEND), 96.0f * 128.0f / 16384.0f);
    EXPECT_EQ(Get(kCOARSE_TUNE_OSCILLATEUR1), accord);
}
