// The plug-in's pushes to the sequencer view and the pads, against a recording editor (the player builds
// neither, and the plug-in sends them all the same): the curve and zoom choices, the 24 curve and trigger
// pushes from the program, the trajectories and initial positions of a pad in trajectory mode, and a
// factory pattern's load, which programs the engine and marks the view for the next idle.
#include "FixtureEditeur.h"

#include "gui/EvenementsWidget.h"
#include "plugin/ConvertisseursParametres.h"
#include "state/AccesFlottant.h"
#include "state/IndexParametres.h"
#include "state/ParamProgramme.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace FP = FlottantProgramme;
constexpr int kSousGroupes = 7;
constexpr int kPlans[3] = {FP::PlanSequenceur0, FP::PlanSequenceur1, FP::PlanSequenceur2};
constexpr float kPisteEnregistree = 0.825f;
constexpr float kPisteVide = 0.125f;

// The editor records the sequencer view's and the pads' operations: for a curve, trigger row or
// trajectory, its first value and its length, enough to tell which plane or voice it came from.
class EditeurVues : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    struct stCourbe
    {
        std::string genre; // "courbe", "trigg"
        int numero;
        float premier;
        int n;
        bool operator==(const stCourbe&) const = default;
        friend void PrintTo(const stCourbe& c, std::ostream* o)
        {
            *o << c.genre << " " << c.numero << " " << c.premier << " " << c.n;
        }
    };
    struct stTrajectoire
    {
        int pad;
        int point;
        float x0;
        float y0;
        int n;
        bool operator==(const stTrajectoire&) const = default;
    };
    struct stPosition
    {
        int pad;
        int point;
        float x;
        float y;
        bool operator==(const stPosition&) const = default;
    };
    void SelectVelocite(int v) override { velocites.push_back(v); }
    void SelectCourbe(int piste, int visible) override { courbesVisibles.emplace_back(piste, visible); }
    void SelectZoomOctave(int octaves, float position) override { zooms.emplace_back(octaves, position); }
    void MiseAJourCourbeSequencer(int courbe, float* v, int n) override
    {
        courbes.push_back({"courbe", courbe, v[0], n});
    }
    void MiseAJourTriggSequencer(int piste, float* v, int n) override
    {
        courbes.push_back({"trigg", piste, v[0], n});
    }
    void MiseAjourTrajectoire2D(int pad, int point, float* x, float* y, int n) override
    {
        trajectoires.push_back({pad, point, x[0], y[0], n});
    }
    void MiseAjourPositionInit2D(int pad, int point, float x, float y) override
    {
        positions.push_back({pad, point, x, y});
    }
    void ViderVues()
    {
        Vide();
        velocites.clear();
        courbesVisibles.clear();
        zooms.clear();
        courbes.clear();
        trajectoires.clear();
        positions.clear();
    }

    std::vector<int> velocites;
    std::vector<std::pair<int, int>> courbesVisibles;
    std::vector<std::pair<int, float>> zooms;
    std::vector<stCourbe> courbes;
    std::vector<stTrajectoire> trajectoires;
    std::vector<stPosition> positions;
};

class SynchronisationVues : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        Installe();
    }
    // A fresh plug-in with the recording editor, opened and settled.
    void Installe()
    {
        RemplacePlugin<CTeskVdEnregistreur>();
        vues = new EditeurVues(plugin.get(), 2);
        editeur = vues;
        plugin->RemplaceEditeur(editeur);
        ASSERT_TRUE(Ouvre());
        Idle(1);
        vues->ViderVues();
    }
    float* Record() { return plugin->ProgrammeCourantRecord()->Valeurs; }
    // Per pattern: its recorded tracks, the steps with a full trigger on its first track, its steps.
    struct stAttendu
    {
        std::set<int> pistes;
        int triggers;
        int pas;
    };
    // Loads the pattern at that place and checks the engine, the switches and the next idle's pushes
    // against the pattern's entry (by identifier) when it has one.
    void VerifiePattern(int sousGroupe, int position, const std::map<int, stAttendu>& patterns,
                        std::set<int>& vus)
    {
        plugin->ChangeGroupePresetSequencer(sousGroupe, 0, position);
        const ParamProgramme_2_0& p = *plugin->ProgrammeCourantRecord();
        const auto it = patterns.find(p.InfoPatternCourant.Identificateur);
        if (it == patterns.end()) return;
        vus.insert(it->first);
        SCOPED_TRACE(p.InfoPatternCourant.Nom);
        for (int piste = 0; piste < 8; ++piste)
        {
            SCOPED_TRACE(piste);
            const bool enregistree = it->second.pistes.count(piste) == 1;
            EXPECT_EQ(plugin->Algo().IsSeqRecorded(piste), enregistree ? 1 : 0);
            for (int plan = 0; plan < 3; ++plan)
            {
                std::vector<float> moteur(FP::NombrePas);
                plugin->Algo().GetSeqData(plan, piste, moteur.data());
                const float* programme = p.Valeurs + kPlans[plan] + FP::NombrePas * piste;
                EXPECT_TRUE(std::equal(moteur.begin(), moteur.end(), programme)) << plan;
                if (plan == 2 && piste == 0)
                {
                    EXPECT_EQ(std::count(moteur.begin(), moteur.end(), 1.0f), it->second.triggers);
                }
            }
            const float attendu = enregistree ? kPisteEnregistree : kPisteVide;
            EXPECT_EQ(plugin->getParameter(kSEQUENCER_VOICE_SELECT1 + piste), attendu);
            EXPECT_EQ(plugin->getParameter(kSEQ_CHECK1 + piste), attendu);
        }
        // The marks reach the editor at the next idle: the voice switches with their values, and the
        // view with the loaded curves (every track's check mark is at least 0.5 only when recorded).
        vues->ViderVues();
        plugin->IdleFunction();
        for (int piste = 0; piste < 8; ++piste)
            EXPECT_EQ(vues->Valeurs(kSEQUENCER_VOICE_SELECT1 + piste),
                      std::vector<float>{plugin->getParameter(kSEQUENCER_VOICE_SELECT1 + piste)});
        ASSERT_GE(vues->courbes.size(), 8u);
        for (int piste = 0; piste < 8; ++piste)
            EXPECT_EQ(
                vues->courbes[vues->courbes.size() - 8 + piste],
                (EditeurVues::stCourbe{"trigg", piste, p.Valeurs[FP::PlanSequenceur2 + FP::NombrePas * piste],
                                       it->second.pas}));
        ASSERT_FALSE(vues->courbesVisibles.empty());
        for (const auto& [piste, visible] :
             std::vector(vues->courbesVisibles.end() - 8, vues->courbesVisibles.end()))
            EXPECT_EQ(visible, it->second.pistes.count(piste) == 1 ? 1 : 0) << piste;
    }

    EditeurVues* vues = nullptr;
};
} // namespace

TEST_F(SynchronisationVues, SequencerViewChoosesCurvesAndZoomFromTheSwitches)
{
    struct
    {
        float velocite;
        float zoom;
        int velociteMontree;
        int octaves;
        int typeDecalage;
    } const cas[] = {
        {0.0f, 0.0f, 0, 1, 1},  {0.0f, 0.3f, 0, 1, 1}, {0.0f, 1.0f / 3.0f, 0, 2, 2},
        {0.0f, 0.6f, 0, 2, 2},  {0.0f, 0.7f, 0, 4, 0}, {0.0f, 1.0f, 0, 4, 0},
        {0.49f, 0.0f, 0, 1, 1}, {0.5f, 0.0f, 1, 4, 0}, {1.0f, 0.5f, 1, 4, 0}, // velocity: all four octaves
    };
    // Tracks 1, 4 and 8 checked (0.5 counts as checked).
    const float checks[8] = {0.5f, 0.0f, 0.2f, 1.0f, 0.49f, 0.0f, 0.0f, 0.8f};
    for (int piste = 0; piste < 8; ++piste)
        plugin->setParameter(kSEQ_CHECK1 + piste, checks[piste]);
    plugin->setParameter(kSEQ_ZOOM_OCTAVE_OFFSET, 0.4f);
    const float decalage = plugin->getParameter(kSEQ_ZOOM_OCTAVE_OFFSET);
    for (const auto& c : cas)
    {
        SCOPED_TRACE(testing::Message() << c.velocite << " " << c.zoom);
        plugin->setParameter(kSEQ_CHECK_VELO, c.velocite);
        plugin->setParameter(kSEQ_ZOOM_OCTAVE, c.zoom);
        ASSERT_EQ(plugin->getParameter(kSEQ_ZOOM_OCTAVE), c.zoom);
        plugin->MajGUIParametre(kSEQ_NRB_CLOCK, 0.0f);
        vues->ViderVues();
        plugin->MajGUIParametre(kSEQ_NRB_CLOCK, 0.0f);
        EXPECT_EQ(vues->velocites, std::vector<int>{c.velociteMontree});
        EXPECT_EQ(vues->courbesVisibles,
                  (std::vector<std::pair<int, int>>{
                      {0, 1}, {1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 1}}));
        EXPECT_EQ(vues->zooms, (std::vector<std::pair<int, float>>{{c.octaves, decalage}}));
        EXPECT_EQ(vues->types, (std::vector<std::pair<int, int>>{{kSEQ_ZOOM_OCTAVE_OFFSET, c.typeDecalage}}));
    }
}

TEST_F(SynchronisationVues, SequencerViewShowsEveryTrackOfTheProgramOverItsClockCount)
{
    // Each plane of each track starts with a value of its own.
    for (int plan = 0; plan < 3; ++plan)
        for (int piste = 0; piste < 8; ++piste)
            Record()[kPlans[plan] + FP::NombrePas * piste] =
                0.01f * static_cast<float>(10 * plan + piste + 1);
    plugin->setParameter(kSEQ_NRB_CLOCK, 0.4f);
    float clock = LireFlottant(Record()[FlottantMotCle::SEQ_NRB_CLOCK]);
    const int n = static_cast<int>(CConvertisseursParametres::ParamVersNbrClock(&clock));
    ASSERT_GT(n, 1);
    std::vector<EditeurVues::stCourbe> attendu;
    for (int plan = 0; plan < 2; ++plan)
        for (int piste = 0; piste < 8; ++piste)
            attendu.push_back(
                {"courbe", 2 * piste + plan, 0.01f * static_cast<float>(10 * plan + piste + 1), n});
    for (int piste = 0; piste < 8; ++piste)
        attendu.push_back({"trigg", piste, 0.01f * static_cast<float>(20 + piste + 1), n});
    // Every index of the view refreshes the whole view.
    for (int index : {kSEQ_NRB_CLOCK, kSEQUENCEUR, kSEQ_CHECK1, kSEQ_CHECK_VELO, kSEQ_ZOOM_OCTAVE})
    {
        SCOPED_TRACE(index);
        vues->ViderVues();
        plugin->MajGUIParametre(index, 0.0f);
        EXPECT_EQ(vues->courbes, attendu);
        EXPECT_EQ(vues->zooms.size(), 1u);
    }
    // An index outside the view shows none of it.
    vues->ViderVues();
    plugin->MajGUIParametre(kSEQUENCER_PLAY, 0.0f);
    EXPECT_TRUE(vues->courbes.empty());
    EXPECT_TRUE(vues->zooms.empty());
}

TEST_F(SynchronisationVues, PadsInTrajectoryModeShowEveryVoiceAndTheFreeInitialPositions)
{
    struct stPad
    {
        int indexMode;
        int indexSwitch;
        int modeStocke;
        float sousLimite;
        float surLimite;
        int premierPoint;
        int trajectoireX, trajectoireY, nbrPoints, positionX, positionY, positionYIndex;
    } const pads[2] = {
        {283, 285, FP::TypeSpaceDynamique, 2.0f, 3.0f, 2, FP::TrajectoireSpaceX, FP::TrajectoireSpaceY,
         FP::NbrPointsSpace, FP::SourceX0, FP::SourceY0, kSOURCE0_Y},
        {287, 289, FP::TypeModulDynamique, 0.0f, 1.0f, 0, FP::TrajectoireModulX, FP::TrajectoireModulY,
         FP::NbrPointsModul, FP::ModuleX0, FP::ModuleY0, kMODULE1_0_Y},
    };
    constexpr int kTenue = 5; // the voice the user holds on the pad
    for (int pad = 0; pad < 2; ++pad)
    {
        SCOPED_TRACE(pad);
        const stPad& d = pads[pad];
        for (int i = 0; i < 16; ++i)
        {
            Record()[d.trajectoireX + FP::NombrePointsTrajectoire * i] = 0.01f * static_cast<float>(i + 1);
            Record()[d.trajectoireY + FP::NombrePointsTrajectoire * i] = 0.02f * static_cast<float>(i + 1);
            Record()[d.nbrPoints + i] = static_cast<float>(10 + i) + 0.7f; // truncated when shown
            Record()[d.positionX + i] = 0.03f * static_cast<float>(i + 1);
            Record()[d.positionY + i] = 0.04f * static_cast<float>(i + 1);
        }
        std::vector<EditeurVues::stTrajectoire> trajectoires;
        std::vector<EditeurVues::stPosition> positions;
        for (int i = 0; i < 16; ++i)
        {
            const float f = static_cast<float>(i + 1);
            trajectoires.push_back({pad, d.premierPoint + i, 0.01f * f, 0.02f * f, 10 + i});
            if (i != kTenue) positions.push_back({pad, d.premierPoint + i, 0.03f * f, 0.04f * f});
        }
        // The user holds one voice with the fine modifier; its position stays as the user drags it.
        plugin->IndiqueBoutons(EvenementsWidget::kMaj | VSTGUI::kLButton, d.positionYIndex + kTenue);
        plugin->setParameter(d.positionYIndex + kTenue, 0.04f * static_cast<float>(kTenue + 1));
        for (int index : {d.indexMode, d.indexSwitch, d.indexSwitch + 1})
        {
            SCOPED_TRACE(index);
            Record()[d.modeStocke] = d.sousLimite;
            vues->ViderVues();
            plugin->MajGUIParametre(index, 0.0f);
            EXPECT_TRUE(vues->trajectoires.empty());
            EXPECT_TRUE(vues->positions.empty());
            Record()[d.modeStocke] = d.surLimite;
            vues->ViderVues();
            plugin->MajGUIParametre(index, 0.0f);
            EXPECT_EQ(vues->trajectoires, trajectoires);
            EXPECT_EQ(vues->positions, positions);
        }
        plugin->IndiqueBoutons(0, d.positionYIndex + kTenue);
        Record()[d.modeStocke] = 0.0f;
    }
}

// The factory bank's patterns loaded one by one through the pattern menus' entry point: the engine gets
// the pattern's tracks, the switches of the recorded tracks are set, and the next idle shows the view.
TEST_F(SynchronisationVues, AFactoryPatternProgramsTheEngineAndReachesTheViewAtTheNextIdle)
{
    const std::filesystem::path usine = mDossier.Chemin() / "share/Teskwerk/morvEX II";
    std::filesystem::create_directories(usine.parent_path());
    std::filesystem::copy(MORVEX_BANQUE_USINE, usine, std::filesystem::copy_options::recursive);
    Installe();
    const std::map<int, stAttendu> patterns = {
        {47599254, {{}, 0, 7}},    {20000001, {{0}, 10, 16}}, {20000002, {{0, 1, 2}, 4, 16}},
        {20000003, {{0}, 10, 16}}, {20000004, {{0}, 16, 16}}, {20000005, {{0}, 9, 16}},
    };
    std::set<int> vus;
    const int nbrSousGroupes = plugin->RetourneNombreGroupe(kTypePattern, kSousGroupes, 0);
    for (int sousGroupe = 0; sousGroupe < nbrSousGroupes; ++sousGroupe)
        for (int position = 0;
             position < plugin->RetourneNombrePreset(kTypePattern, kSousGroupes, sousGroupe, 0); ++position)
        {
            SCOPED_TRACE(testing::Message() << sousGroupe << " " << position);
            VerifiePattern(sousGroupe, position, patterns, vus);
        }
    EXPECT_EQ(vus.size(), patterns.size());

    // A place past the group's end loads nothing.
    const std::vector<float> avant(Record(), Record() + FP::NombreFlottants);
    plugin->ChangeGroupePresetSequencer(0, 0, plugin->RetourneNombrePreset(kTypePattern, kSousGroupes, 0, 0));
    EXPECT_TRUE(std::equal(avant.begin(), avant.end(), Record()));
}
