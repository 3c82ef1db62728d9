// The actions of the editor-only indices, as the editor sends them, against a recording editor: previous
// and next preset with their wrap-around, the clock count digits and their limits, the sequencer zoom,
// the edited track, the learn switch, and the pad arrangements.
#include "FixtureEditeur.h"

#include "plugin/ConvertisseursParametres.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace
{
using CC = CConvertisseursParametres;
constexpr float kPresse = 0.75f;
constexpr float kRelache = 0.25f;

// The plug-in with the fine-step modifier the tests set (right button or Shift on the press).
class CTeskVdActions : public CTeskVdEnregistreur
{
public:
    void Fin(int actif) { mModificateurFin.store(actif); }
    int Piste() const { return mPisteSeqEditee; }
    void ApprentissageControlMIDI(int emplacement, int x) override
    {
        apprentissages.push_back("learn " + std::to_string(emplacement));
        CTeskVdEnregistreur::ApprentissageControlMIDI(emplacement, x);
    }
    void ArretApprentissageControlMIDI() override
    {
        apprentissages.push_back("stop");
        CTeskVdEnregistreur::ArretApprentissageControlMIDI();
    }
    std::vector<std::string> apprentissages;
};

// The editor records the sequencer track chosen for editing too.
class EditeurPistes : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    void SelectEditSequencer(int piste) override { pistes.push_back(piste); }
    void LectureCourbeSequencer(int vue, int courbe, float*, int) override
    {
        lectures.push_back("courbe " + std::to_string(vue) + " " + std::to_string(courbe));
    }
    void LectureTriggSequencer(int vue, int piste, float*, int) override
    {
        lectures.push_back("trigg " + std::to_string(vue) + " " + std::to_string(piste));
    }
    void MiseAJourCourbeSequencer(int courbe, float*, int) override
    {
        lectures.push_back("montre courbe " + std::to_string(courbe));
    }
    void MiseAJourTriggSequencer(int piste, float*, int) override
    {
        lectures.push_back("montre trigg " + std::to_string(piste));
    }
    std::vector<int> pistes;
    std::vector<std::string> lectures;
};

class ActionsGUI : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        actions = new CTeskVdActions();
        plugin.reset(actions);
        enregistreur = new EditeurPistes(plugin.get(), 2);
        editeur = enregistreur;
        plugin->RemplaceEditeur(editeur);
        plugin->SetProgramEnCours(0); // every change below comes from the editor
    }
    // A user bank of `n` presets; the last one saved is current.
    void Banque(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            std::string nom = "P" + std::to_string(i);
            plugin->ChangeNomPreset(kTypePreset, nom.data());
            plugin->NouveauPreset(kTypePreset, 0);
        }
    }
    // A host-side change (the editor's own changes do not store every index).
    void Regle(int index, float valeur)
    {
        plugin->SetProgramEnCours(1);
        plugin->setParameter(index, valeur);
        plugin->SetProgramEnCours(0);
    }
    // Chooses track k (1 to 8) for editing, or none (0), through the track buttons.
    void Edite(int k)
    {
        if (actions->Piste() == k) return;
        plugin->setParameter(kPISTE_EDITEE_PREMIERE + (k == 0 ? actions->Piste() : k) - 1, 1.0f);
    }
    int Clock()
    {
        float v = plugin->getParameter(kSEQ_NRB_CLOCK);
        return static_cast<int>(CC::ParamVersNbrClock(&v));
    }

    CTeskVdActions* actions = nullptr;
    EditeurPistes* enregistreur = nullptr;
};
} // namespace

TEST_F(ActionsGUI, PreviousAndNextPresetWrapAroundTheSubGroup)
{
    Banque(12);
    struct
    {
        int depuis, index;
        float valeur;
        std::vector<std::tuple<int, int, int>> charges; // sub-group, group, position
    } const cas[] = {
        {0, kPRESET_PRECEDENT, 1.0f, {{0, 0, 11}}},
        {11, kPRESET_SUIVANT, 1.0f, {{0, 0, 0}}},
        {5, kPRESET_PRECEDENT, 1.0f, {{0, 0, 4}}},
        {5, kPRESET_SUIVANT, 1.0f, {{0, 0, 6}}},
        {5, kPRESET_SUIVANT, 0.5f, {}},
        {5, kPRESET_PRECEDENT, 0.0f, {}},
    };
    for (const auto& c : cas)
    {
        plugin->CTeskVd::ChangeGroupePreset(0, 0, c.depuis);
        ASSERT_EQ(plugin->RetournePresetCourant(kTypePreset), c.depuis);
        plugin->SetProgramEnCours(0);
        plugin->chargements.clear();
        plugin->setParameter(c.index, c.valeur);
        EXPECT_EQ(plugin->chargements, c.charges) << c.depuis << " " << c.index << " " << c.valeur;
    }
}

TEST_F(ActionsGUI, MemoryButtonsCopyAndSwitchTheProgram)
{
    constexpr int kParametre = 5;
    Regle(kParametre, 0.3f);
    plugin->setParameter(kCOPIE_PROGRAMME, kRelache); // released: nothing copied
    plugin->setParameter(kCOPIE_PROGRAMME, kPresse);  // A over B
    Regle(kParametre, 0.7f);
    EXPECT_EQ(plugin->getParameter(kParametre), 0.7f); // A still sounds
    plugin->setParameter(kBOUTON_PROGRAMME_B, 1.0f);
    EXPECT_EQ(plugin->getParameter(kParametre), 0.3f); // B holds the copy
    // The switch asks for the program-change fade and a reprogramming from the new memory.
    EXPECT_EQ(plugin->getProgram(), 0);
    EXPECT_EQ(plugin->ReprogrammationDemandee(), 1);
    EXPECT_EQ(plugin->OrigineAppel(), 1);
}

TEST_F(ActionsGUI, SaveButtonsActOnRelease)
{
    Banque(1);
    char cles[2][64] = {}, nom[64] = {};
    auto nomPreset = [&](int position)
    {
        plugin->RetourneNomPreset(kTypePreset, cles[0], cles[1], nom, 0, 0, position);
        return std::string(nom);
    };
    std::string renomme = "Renamed";
    plugin->ChangeNomPreset(kTypePreset, renomme.data());
    plugin->setParameter(kSAUVE_PRESET, kPresse);
    EXPECT_EQ(nomPreset(0), "P0");
    plugin->setParameter(kSAUVE_PRESET, kRelache);
    EXPECT_EQ(nomPreset(0), "Renamed");
    EXPECT_EQ(plugin->RetourneNombrePreset(kTypePreset, 7, 0, 0), 1);
    // Save as new: a second preset of the same name.
    plugin->setParameter(kINFORMATION_PRESET, kPresse);
    EXPECT_EQ(plugin->RetourneNombrePreset(kTypePreset, 7, 0, 0), 1);
    plugin->setParameter(kINFORMATION_PRESET, kRelache);
    ASSERT_EQ(plugin->RetourneNombrePreset(kTypePreset, 7, 0, 0), 2);
    EXPECT_EQ(nomPreset(1), "Renamed");
}

TEST_F(ActionsGUI, PreviousAndNextInAnEmptyLibraryLoadNothing)
{
    ASSERT_LT(plugin->RetourneNombreGroupe(kTypePreset, 8, -1), 0);
    plugin->setParameter(kPRESET_PRECEDENT, 1.0f);
    plugin->setParameter(kPRESET_SUIVANT, 1.0f);
    EXPECT_TRUE(plugin->chargements.empty());
}

TEST_F(ActionsGUI, ClockDigitsStepTheCountWithinItsLimits)
{
    struct
    {
        int depuis, index, fin, attendu;
    } const cas[] = {
        {127, 425, 0, 128}, {5, 426, 1, 2}, {10, 424, 0, 11},  {10, 424, 1, 9},
        {128, 424, 0, 128}, {2, 424, 1, 2}, {16, 426, 0, 116}, {30, 425, 1, 20},
    };
    for (const auto& c : cas)
    {
        Regle(kSEQ_NRB_CLOCK, CC::NbrClockVersParam(static_cast<float>(c.depuis)));
        ASSERT_EQ(Clock(), c.depuis);
        actions->Fin(c.fin);
        plugin->regles.clear();
        plugin->setParameter(c.index, kPresse);
        EXPECT_EQ(Clock(), c.attendu) << c.depuis << " " << c.index << " " << c.fin;
        // The new count reaches the engine through the clock parameter itself.
        ASSERT_EQ(plugin->regles.size(), 2u);
        EXPECT_EQ(plugin->regles[1].first, kSEQ_NRB_CLOCK);
        EXPECT_EQ(plugin->regles[1].second, CC::NbrClockVersParam(static_cast<float>(c.attendu)));
    }
}

TEST_F(ActionsGUI, ZoomButtonsStepThroughOneTwoAndFourOctaves)
{
    plugin->setParameter(kSEQ_ZOOM_OCTAVE, 5.0f / 6.0f);
    struct
    {
        int index;
        float zoom;
        int type;
    } const pas[] = {
        {kMOINS_OCTAVES, 0.5f, 2}, {kMOINS_OCTAVES, 1.0f / 6.0f, 1}, {kMOINS_OCTAVES, 1.0f / 6.0f, 1},
        {kPLUS_OCTAVES, 0.5f, 2},  {kPLUS_OCTAVES, 5.0f / 6.0f, 0},  {kPLUS_OCTAVES, 5.0f / 6.0f, 0},
    };
    for (const auto& p : pas)
    {
        editeur->Vide();
        plugin->regles.clear();
        plugin->setParameter(p.index, kRelache); // released: nothing
        plugin->setParameter(p.index, kPresse);
        EXPECT_FLOAT_EQ(plugin->getParameter(kSEQ_ZOOM_OCTAVE), p.zoom) << p.index;
        EXPECT_EQ(editeur->types, (std::vector<std::pair<int, int>>{{kSEQ_ZOOM_OCTAVE_OFFSET, p.type}}));
        // Written directly: no parameter call besides the button's own.
        EXPECT_EQ(plugin->regles.size(), 2u);
    }
}

TEST_F(ActionsGUI, OneTrackAtMostIsEdited)
{
    struct
    {
        int piste; // 1 to 8
        int editee;
    } const pas[] = {{3, 3}, {3, 0}, {1, 1}, {8, 8}, {1, 1}};
    for (const auto& p : pas)
    {
        editeur->Vide();
        enregistreur->pistes.clear();
        plugin->setParameter(kPISTE_EDITEE_PREMIERE + p.piste - 1, 1.0f);
        EXPECT_EQ(actions->Piste(), p.editee);
        EXPECT_EQ(enregistreur->pistes, std::vector<int>{p.editee - 1});
        // The button chosen shows whether it is edited, the seven others are off, in ascending order.
        std::vector<EditeurTest::stPousse> attendu = {
            {kPISTE_EDITEE_PREMIERE + p.piste - 1, p.editee == p.piste ? 1.0f : 0.0f}};
        for (int i = 0; i < 8; ++i)
            if (i != p.piste - 1) attendu.push_back({kPISTE_EDITEE_PREMIERE + i, 0.0f});
        EXPECT_EQ(editeur->pousses, attendu) << p.piste;
    }
}

TEST_F(ActionsGUI, EditedTrackIsReadBackFromTheEditor)
{
    struct
    {
        int piste, index;
        float velocite;
        std::vector<std::string> lectures;
    } const cas[] = {
        {3, 442, 0.0f, {"courbe 0 4", "courbe 0 5", "trigg 0 2", "montre courbe 4", "montre trigg 2"}},
        {3, 443, 0.0f, {"courbe 1 4", "trigg 1 2", "montre courbe 4", "montre trigg 2"}},
        {3, 443, 1.0f, {"courbe 1 5", "trigg 1 2", "montre courbe 5", "montre trigg 2"}},
        {0, 442, 0.0f, {}},
    };
    for (const auto& c : cas)
    {
        Regle(kSEQ_CHECK_VELO, c.velocite);
        Edite(c.piste);
        ASSERT_EQ(actions->Piste(), c.piste);
        editeur->Vide();
        enregistreur->lectures.clear();
        plugin->setParameter(c.index, 1.0f);
        EXPECT_EQ(enregistreur->lectures, c.lectures) << c.index;
        // Both read-back buttons go back off.
        EXPECT_EQ(editeur->pousses, (std::vector<EditeurTest::stPousse>{{442, 0.0f}, {443, 0.0f}}));
    }
}

TEST_F(ActionsGUI, SequencerButtonsReloadOrRotateThePattern)
{
    // The cancel buttons go back off and reload the sequencer from the program.
    for (int index : {kSEQ_ANNULE1, kSEQ_ANNULE2})
    {
        editeur->Vide();
        plugin->regles.clear();
        plugin->setParameter(index, 1.0f);
        EXPECT_EQ(editeur->pousses.front(), (EditeurTest::stPousse{index, 0.0f}));
        EXPECT_EQ(plugin->regles, (std::vector<std::pair<int, float>>{{index, 1.0f}, {kSEQUENCEUR, 0.0f}}));
    }
    // Rotation: the engine's planes shift as its own rotation does (455 forward, 454 back), the program
    // takes them, the sequencer view is shown again.
    float pas[128] = {};
    pas[0] = 1.0f;
    for (auto [index, sens] : {std::pair{455, 1}, std::pair{454, 0}})
    {
        plugin->Algo().SetSeqData(0, 0, pas);
        plugin->Algo().DecalSeq(sens);
        float attendu[128] = {};
        plugin->Algo().GetSeqData(0, 0, attendu);
        plugin->Algo().SetSeqData(0, 0, pas);
        plugin->regles.clear();
        plugin->setParameter(index, kRelache);
        EXPECT_EQ(plugin->regles.size(), 1u);
        plugin->setParameter(index, kPresse);
        float moteur[128] = {};
        plugin->Algo().GetSeqData(0, 0, moteur);
        EXPECT_TRUE(std::equal(moteur, moteur + 128, attendu)) << index;
        EXPECT_FALSE(std::equal(moteur, moteur + 128, pas)) << index;
        const float* programme =
            &plugin->ProgrammeCourantRecord()->Valeurs[FlottantProgramme::PlanSequenceur0];
        EXPECT_TRUE(std::equal(moteur, moteur + 128, programme)) << index;
        ASSERT_EQ(plugin->regles.size(), 3u);
        EXPECT_EQ(plugin->regles[2].first, 305);
    }
}

TEST_F(ActionsGUI, MidiPanelSwitchAndClearButtons)
{
    constexpr int kEmplacement = 5;
    plugin->setMIDI_Index(kEmplacement);
    struct
    {
        float valeur;
        std::vector<std::string> appels;
    } const cas[] = {{0.3f, {"stop"}}, {0.4f, {}},          {0.5f, {}},
                     {0.6f, {}},       {0.7f, {"learn 5"}}, {0.0f, {"stop"}}};
    for (const auto& c : cas)
    {
        actions->apprentissages.clear();
        plugin->setParameter(438, c.valeur);
        EXPECT_EQ(actions->apprentissages, c.appels) << c.valeur;
    }
    // The controller field binds the slot; clearing this controller unbinds it and refreshes the panel.
    plugin->setParameter(kCONTROLEUR_MIDI_SELECTION, 64.0f);
    ASSERT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), 64.0f);
    editeur->Vide();
    plugin->setParameter(484, kRelache);
    EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), 64.0f);
    plugin->setParameter(484, kPresse);
    EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), -1.0f);
    EXPECT_EQ(editeur->pousses, (std::vector<EditeurTest::stPousse>{
                                    {440, static_cast<float>(kEmplacement)}, {437, -1.0f}, {439, 0.0f}}));
    // Nothing bound: nothing to unbind, the panel refreshed all the same.
    editeur->Vide();
    plugin->setParameter(484, kPresse);
    EXPECT_EQ(editeur->pousses.size(), 3u);
    // Clearing all controllers.
    plugin->setParameter(kCONTROLEUR_MIDI_SELECTION, 20.0f);
    plugin->setMIDI_Index(kEmplacement + 1);
    plugin->setParameter(kCONTROLEUR_MIDI_SELECTION, 21.0f);
    plugin->setParameter(485, kPresse);
    for (int e : {kEmplacement, kEmplacement + 1})
    {
        plugin->setMIDI_Index(e);
        EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), -1.0f) << e;
    }
}

TEST_F(ActionsGUI, PadArrangementsPlaceTheVoicesInUse)
{
    constexpr int kVoix = 8;
    constexpr double kPi = std::numbers::pi;
    Regle(kNBR_VOICE_POLYPHONY, static_cast<float>(kVoix - 1));
    // Voices 8 to 15 are free: they keep where they were.
    constexpr float kLibre = 0.3f;
    auto position = [&](int pad, int i)
    {
        const int x = (pad == 0 ? kSOURCE0_X : kMODULE1_0_X) + i;
        return std::pair{plugin->getParameter(x), plugin->getParameter(x + 16)};
    };
    auto place = [&]
    {
        for (int premier : {kSOURCE0_X, kMODULE1_0_X})
            for (int i = 0; i < 32; ++i)
                Regle(premier + i, kLibre);
    };
    struct
    {
        int pad;
        float valeur;
        std::function<std::pair<double, double>(int)> attendu; // voice i of 8
    } const cas[] = {
        {0, 1.0f,
         [](int) {
             return std::pair{0.5, 0.5};
         }},
        {1, 1.0f,
         [](int) {
             return std::pair{0.5, 0.5};
         }},
        {0, 2.0f,
         [&](int i)
         {
             const double a = (kVoix - i) * kPi / (kVoix + 1);
             return std::pair{0.5 + 0.5 * std::cos(a), 0.5 * std::sin(a)};
         }},
        {1, 2.0f,
         [&](int i)
         {
             const double a = 2.0 * (kVoix - i) * kPi / (kVoix + 1);
             return std::pair{0.5 + 0.5 * std::cos(a), 0.5 + 0.4 * std::sin(a)};
         }},
        {0, 3.0f,
         [](int i) {
             return std::pair{0.1 + 0.8 * i / 7.0, 0.5};
         }},
        {1, 3.0f,
         [](int i) {
             return std::pair{0.1 + 0.8 * i / 7.0, 0.5};
         }},
        {1, 4.0f,
         [](int i) {
             return std::pair{0.5, 0.1 + 0.8 * i / 7.0};
         }},
        {0, 6.0f,
         [](int) {
             return std::pair{double{kLibre}, double{kLibre}};
         }},
        {1, 7.0f,
         [](int) {
             return std::pair{double{kLibre}, double{kLibre}};
         }},
        {0, 2.5f,
         [](int) {
             return std::pair{double{kLibre}, double{kLibre}};
         }},
    };
    for (const auto& c : cas)
    {
        place();
        editeur->Vide();
        plugin->setParameter(c.pad == 0 ? kARRANGEMENT_SPACE : kARRANGEMENT_MODULE, c.valeur);
        for (int i = 0; i < 16; ++i)
        {
            const auto [x, y] = i < kVoix ? c.attendu(i) : std::pair{double{kLibre}, double{kLibre}};
            EXPECT_NEAR(position(c.pad, i).first, x, 1e-6) << c.pad << " " << c.valeur << " " << i;
            EXPECT_NEAR(position(c.pad, i).second, y, 1e-6) << c.pad << " " << c.valeur << " " << i;
        }
        // The pad is redrawn, then its menu goes back to its first entry.
        const int menu = c.pad == 0 ? kARRANGEMENT_SPACE : kARRANGEMENT_MODULE;
        EXPECT_EQ(editeur->pousses,
                  (std::vector<EditeurTest::stPousse>{{c.pad == 0 ? 457 : 458, 0.0f}, {menu, 0.0f}}));
    }
    // The half circle's angles: voice 0 at 8 pi / 9, voice 7 at pi / 9, every Y in [0, 0.5].
    place();
    plugin->setParameter(kARRANGEMENT_SPACE, 2.0f);
    EXPECT_NEAR(position(0, 0).first, 0.5 + 0.5 * std::cos(8 * kPi / 9), 1e-6);
    EXPECT_NEAR(position(0, 7).first, 0.5 + 0.5 * std::cos(kPi / 9), 1e-6);
    for (int i = 0; i < kVoix; ++i)
    {
        EXPECT_GE(position(0, i).second, 0.0f);
        EXPECT_LE(position(0, i).second, 0.5f);
    }
    // Value 0: no voice moves and nothing is re-sent; the menu still goes back to its first entry.
    editeur->Vide();
    plugin->setParameter(kARRANGEMENT_MODULE, 0.0f);
    EXPECT_EQ(editeur->pousses, (std::vector<EditeurTest::stPousse>{{kARRANGEMENT_MODULE, 0.0f}}));
}

TEST_F(ActionsGUI, ARecordedVoiceAboveThePolyphonyIsLaidOutOnThePad)
{
    // Three voices by the polyphony and track 6 recorded: its voice is in use too, so the layouts run over
    // seven voices (0 to 6) and every position stays on the pad (0..1), the range the chunk stores.
    constexpr double kPi = std::numbers::pi;
    float pas[128] = {};
    pas[0] = 1.0f;
    plugin->Algo().SetSeqData(2, 6, pas);
    // The polyphony's change publishes the voices in use for the editor, the recorded one among them.
    Regle(kNBR_VOICE_POLYPHONY, 2.0f);
    ASSERT_EQ(plugin->Algo().IsVoixAffectee(6), 1);
    ASSERT_EQ(plugin->Algo().IsVoixAffectee(5), 0);
    struct
    {
        int index;
        float valeur;
        double x6, y6; // voice 6, the last of seven
    } const cas[] = {
        {kARRANGEMENT_SPACE, 2.0f, 0.5 + 0.5 * std::cos(kPi / 8), 0.5 * std::sin(kPi / 8)},
        {kARRANGEMENT_MODULE, 2.0f, 0.5 + 0.5 * std::cos(2 * kPi / 8), 0.5 + 0.4 * std::sin(2 * kPi / 8)},
        {kARRANGEMENT_SPACE, 3.0f, 0.9, 0.5},
        {kARRANGEMENT_MODULE, 4.0f, 0.5, 0.9},
    };
    for (const auto& c : cas)
    {
        plugin->setParameter(c.index, c.valeur);
        const int x = c.index == kARRANGEMENT_SPACE ? kSOURCE0_X : kMODULE1_0_X;
        EXPECT_NEAR(plugin->getParameter(x + 6), c.x6, 1e-6) << c.index << " " << c.valeur;
        EXPECT_NEAR(plugin->getParameter(x + 16 + 6), c.y6, 1e-6) << c.index << " " << c.valeur;
        for (int i = 0; i < 32; ++i)
        {
            EXPECT_GE(plugin->getParameter(x + i), 0.0f) << c.index << " " << c.valeur << " " << i;
            EXPECT_LE(plugin->getParameter(x + i), 1.0f) << c.index << " " << c.valeur << " " << i;
        }
    }
    // The space pad has no column, and -1 is none of its menu's entries: nothing moves.
    Regle(kSOURCE0_X, 0.3f);
    plugin->setParameter(kARRANGEMENT_SPACE, -1.0f);
    EXPECT_EQ(plugin->getParameter(kSOURCE0_X), 0.3f);
}

TEST_F(ActionsGUI, ScattersStayWithinTheirWidthAndMoveOnEachCall)
{
    Regle(kNBR_VOICE_POLYPHONY, 15.0f);
    struct
    {
        int index;
        float valeur;
        double largeur;
    } const cas[] = {{kARRANGEMENT_SPACE, 4.0f, 0.85},
                     {kARRANGEMENT_SPACE, 5.0f, 0.2},
                     {kARRANGEMENT_MODULE, 5.0f, 0.85},
                     {kARRANGEMENT_MODULE, 6.0f, 0.2}};
    for (const auto& c : cas)
    {
        const int premier = c.index == kARRANGEMENT_SPACE ? kSOURCE0_X : kMODULE1_0_X;
        std::vector<float> avant;
        for (int fois = 0; fois < 2; ++fois)
        {
            plugin->setParameter(c.index, c.valeur);
            std::vector<float> apres;
            for (int i = 0; i < 32; ++i)
            {
                const float v = plugin->getParameter(premier + i);
                EXPECT_GE(v, 0.5 - c.largeur / 2 - 1e-6) << c.index << " " << i;
                EXPECT_LE(v, 0.5 + c.largeur / 2 + 1e-6) << c.index << " " << i;
                apres.push_back(v);
            }
            // The generator keeps its state between calls: the next scatter differs.
            EXPECT_NE(apres, avant);
            avant = apres;
        }
    }
}

TEST_F(ActionsGUI, OneVoiceRowsAndColumnsSitAtTheCentre)
{
    Regle(kNBR_VOICE_POLYPHONY, 0.0f);
    for (auto [index, valeur, x] : {std::tuple{kARRANGEMENT_SPACE, 3.0f, kSOURCE0_X},
                                    std::tuple{kARRANGEMENT_MODULE, 3.0f, kMODULE1_0_X},
                                    std::tuple{kARRANGEMENT_MODULE, 4.0f, kMODULE1_0_X}})
    {
        Regle(x, 0.2f);
        Regle(x + 16, 0.2f);
        plugin->setParameter(index, valeur);
        EXPECT_EQ(plugin->getParameter(x), 0.5f) << index << " " << valeur;
        EXPECT_EQ(plugin->getParameter(x + 16), 0.5f) << index << " " << valeur;
    }
}
