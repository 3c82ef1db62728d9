// The GUI proxy forwards each operation to the plug-in functions interface with the same arguments and
// returns the plug-in's answer; a table of rows against a recording fake, then the special cases.
#include "gui/InterfaceEffetVst.h"
#include "FonctionsEnregistrees.h"
#include "gui/InterfaceComposantGraphique.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using F = FonctionsEnregistrees;

struct Ligne
{
    const char* attendu;                              // the call the plug-in sees
    std::function<double(CInterfaceEffetVst&)> appel; // the proxy call; its answer as a number
    double reponse;                                   // the answer the proxy must give (kRien: none to check)
};

constexpr double kRien = -1e300;
char gA[] = "a";
char gB[] = "b";
char gC[] = "c";
int gS[6] = {1, 2, 3, 4, 5, 6};

double V(std::function<void()> f)
{
    f();
    return kRien;
}
} // namespace

TEST(InterfaceEffetVst, ForwardsEveryOperationWithItsArguments)
{
    int* s = gS;
    const Ligne lignes[] = {
        {"setParameter(3, 0.5)", [](auto& p) { return V([&] { p.setParameter(3, 0.5f); }); }, kRien},
        {"setParameterAutomated(4, 0.75)",
         [](auto& p) { return V([&] { p.setParameterAutomated(4, 0.75f); }); }, kRien},
        {"getParameter(5)", [](auto& p) { return p.getParameter(5); }, F::kFlottant},
        {"GetEtatLed(6)", [](auto& p) { return p.getEtatLed(6); }, F::kFlottant},
        {"SetEtatLed(6, 1)", [](auto& p) { return V([&] { p.setEtatLed(6, 1.0f); }); }, kRien},
        {"GetNbrVoiesEntreeSortie(1)", [](auto& p) { return p.GetNbrVoiesEntreeSortie(1); }, F::kEntier},
        {"IndiqueBoutons(130, 9)", [](auto& p) { return V([&] { p.IndiqueBoutons(130, 9); }); }, kRien},
        {"SetProgramEnCours(0)", [](auto& p) { return V([&] { p.SetProgramEnCours(0); }); }, kRien},
        {"RetourneIncrementMolette()", [](auto& p) { return p.RetourneIncrementMolette(); }, F::kFlottant},
        {"RetourneModeDualKnob()", [](auto& p) { return p.RetourneModeDualKnob(); }, F::kEntier},
        {"RetourneIndexEnCours()", [](auto& p) { return p.RetourneIndexEnCours(); }, F::kEntier},
        {"controlBeginEditVST(2)", [](auto& p) { return V([&] { p.controlBeginEditVST(2); }); }, kRien},
        {"controlEndEditVST(2)", [](auto& p) { return V([&] { p.controlEndEditVST(2); }); }, kRien},
        {"IdleFunction()", [](auto& p) { return V([&] { p.callEffectIdleFunction(); }); }, kRien},
        {"ParamName(8, 1)", [](auto& p) { return p.ParamName(8, 1) ? 1 : 0; }, 1},
        {"ParamToValue(8)", [](auto& p) { return p.ParamToValue(8) ? 1 : 0; }, 1},
        {"ParamToUnit(8)", [](auto& p) { return p.ParamToUnit(8) ? 1 : 0; }, 1},
        {"MiseAJourTableValeurDefaut(1)", [](auto& p) { return V([&] { p.MiseAJourTableValeurDefaut(1); }); },
         kRien},
        {"SetValeurDefaut(10, 0.5)", [](auto& p) { return V([&] { p.SetValeurDefaut(10, 0.5f); }); }, kRien},
        {"GetValeurDefaut(10)", [](auto& p) { return p.GetValeurDefaut(10); }, F::kFlottant},
        {"GetTypeComposantGraphique(343)", [](auto& p) { return p.GetTypeComposantGraphique(343); },
         F::kEntier},
        {"GetTypeRaccourcis()", [](auto& p) { return p.GetTypeRaccourcis(); }, F::kEntier},
        {"SetMatriceElement(75, 0.5, 1, 2, 3)",
         [](auto& p) { return V([&] { p.SetMatriceElement(75, 0.5f, 1, 2, 3); }); }, kRien},
        {"RetourneUseFactory(1, 11)", [](auto& p) { return p.RetourneUseFactory(1, 11); }, F::kEntier},
        {"RetourneTriCourant(24, 8)", [](auto& p) { return p.RetourneTriCourant(24, 8); }, F::kEntier},
        {"RetourneGroupeCourant(1, 7)", [](auto& p) { return p.RetourneGroupeCourant(1, 7); }, F::kEntier},
        {"RetourneUsineCourant(1)", [](auto& p) { return p.RetourneUsineCourant(1); }, F::kEntier},
        {"RetournePresetCourant(24)", [](auto& p) { return p.RetournePresetCourant(24); }, F::kEntier},
        {"RetourneNombreGroupe(1, 8, 2)", [](auto& p) { return p.RetourneNombreGroupe(1, 8, 2); },
         F::kEntier},
        {"RetourneNombreSousGroupe(1, 7, 2)", [](auto& p) { return p.RetourneNombreSousGroupe(1, 7, 2); },
         F::kEntier},
        {"RetourneNombrePreset(1, 8, 3, 2)", [](auto& p) { return p.RetourneNombrePreset(1, 8, 3, 2); },
         F::kEntier},
        {"RetourneNomPreset(1, a, b, c, 4, 5, 6)",
         [](auto& p) { return V([&] { p.RetourneNomPreset(1, gA, gB, gC, 4, 5, 6); }); }, kRien},
        {"RetourneNomGroupe(24, a, b, 1, 2)",
         [](auto& p) { return V([&] { p.RetourneNomGroupe(24, gA, gB, 1, 2); }); }, kRien},
        {"RetourneNomPresetListSelect(1, 3)",
         [](auto& p) { return p.RetourneNomPresetListSelect(1, 3) ? 1 : 0; }, 1},
        {"RetourneNumPresetListSelect(1, 3)", [](auto& p) { return p.RetourneNumPresetListSelect(1, 3); },
         F::kEntier},
        {"getListChampEnable(1, 2, 1, 1, 1, 1, 1, 1)",
         [s](auto& p) { return *p.getListChampEnable(1, 2, s, s, s, s, s, s); }, 3},
        {"EffaceChamp(1, 0, 1, 1, 1, 1, 1, 1, a, 9)",
         [s](auto& p) { return V([&] { p.EffaceChamp(1, 0, s, s, s, s, s, s, gA, 9); }); }, kRien},
        {"RenameChamp(1, 0, 1, 1, 1, 1, 1, 1, a, b, 9)",
         [s](auto& p) { return V([&] { p.RenameChamp(1, 0, s, s, s, s, s, s, gA, gB, 9); }); }, kRien},
        {"RetourneIndexChampCourant(1, 10, 4)", [](auto& p) { return p.RetourneIndexChampCourant(1, 10, 4); },
         F::kEntier},
        {"RetourneNbrListePresetSelect(1, 1, 1, 1, 1, 1, 1)",
         [s](auto& p) { return p.RetourneNbrListePresetSelect(1, s, s, s, s, s, s); }, F::kEntier},
        {"ExportSelectedItem(1, a, b, 9, 1, 1, 1, 1, 1, 1, 1, 2)",
         [s](auto& p) { return V([&] { p.ExportSelectedItem(1, gA, gB, 9, s, s, s, s, s, s, s, 2); }); },
         kRien},
        {"DuplicatePreset(1, 12)", [](auto& p) { return p.DuplicatePreset(1, 12); }, F::kEntier},
        {"PlaySample(3)", [](auto& p) { return V([&] { p.PlaySample(3); }); }, kRien},
        {"RetourneNbrListeChamp(1, 4)", [](auto& p) { return p.RetourneNbrListeChamp(1, 4); }, F::kEntier},
        {"RetourneNomListeChamp(1, 4, a, 2)",
         [](auto& p) { return V([&] { p.RetourneNomListeChamp(1, 4, gA, 2); }); }, kRien},
        {"NouveauPreset(24, 1)", [](auto& p) { return V([&] { p.NouveauPreset(24, 1); }); }, kRien},
        {"EffacePreset(1, 2, 3, 4)", [](auto& p) { return V([&] { p.EffacePreset(1, 2, 3, 4); }); }, kRien},
        {"EffaceBanque(8, 2)", [](auto& p) { return V([&] { p.EffaceBanque(8, 2); }); }, kRien},
        {"ChangementUsine(1, 12)", [](auto& p) { return V([&] { p.ChangementUsine(1, 12); }); }, kRien},
        {"ChangeAllNomGroupe(7, a)", [](auto& p) { return V([&] { p.ChangeAllNomGroupe(7, gA); }); }, kRien},
        {"ChangeNomPreset(1, a)", [](auto& p) { return V([&] { p.ChangeNomPreset(1, gA); }); }, kRien},
        {"LecturePresetMaj(24, 5)", [](auto& p) { return V([&] { p.LecturePresetMaj(24, 5); }); }, kRien},
        {"ChangePreset(3)", [](auto& p) { return V([&] { p.ChangePreset(3); }); }, kRien},
        {"ChangeGroupePreset(1, 2, 3)", [](auto& p) { return p.ChangeGroupePreset(1, 2, 3); }, F::kEntier},
        {"ImportBanque(a)", [](auto& p) { return V([&] { p.ImportBanque(gA); }); }, kRien},
        {"ExportBanque(a, b)", [](auto& p) { return V([&] { p.ExportBanque(gA, gB); }); }, kRien},
        {"ExportPreset(a, b)", [](auto& p) { return V([&] { p.ExportPreset(gA, gB); }); }, kRien},
        {"InitImageDisqueRecherchePreset()",
         [](auto& p) { return V([&] { p.InitImageDisqueRecherchePreset(); }); }, kRien},
        {"ChangeNomBanque(1, a)", [](auto& p) { return V([&] { p.ChangeNomBanque(1, gA); }); }, kRien},
        {"ChangeNomAuteur(1, a)", [](auto& p) { return V([&] { p.ChangeNomAuteur(1, gA); }); }, kRien},
        {"ChangeNomProjet(1, a)", [](auto& p) { return V([&] { p.ChangeNomProjet(1, gA); }); }, kRien},
        {"ChangeNomGenre(1, a)", [](auto& p) { return V([&] { p.ChangeNomGenre(1, gA); }); }, kRien},
        {"ChangeNomType(1, a)", [](auto& p) { return V([&] { p.ChangeNomType(1, gA); }); }, kRien},
        {"ChangeNomFeeling(1, a)", [](auto& p) { return V([&] { p.ChangeNomFeeling(1, gA); }); }, kRien},
        {"GetControlMidi(5, 0)", [](auto& p) { return p.GetControlMidi(5, 0); }, F::kEntier},
        {"SetControlMidi(5, 74, 0)", [](auto& p) { return p.SetControlMidi(5, 74, 0); }, 74},
        {"ApprentissageControlMIDI(5, 0)",
         [](auto& p) { return V([&] { p.ApprentissageControlMIDI(5, 0); }); }, kRien},
        {"ArretApprentissageControlMIDI()",
         [](auto& p) { return V([&] { p.ArretApprentissageControlMIDI(); }); }, kRien},
        {"setMIDI_Index(5)", [](auto& p) { return V([&] { p.setMIDI_Index(5); }); }, kRien},
        {"ChangeNomChamp(1, a, b, c, a, b, c, a, 1, 9)",
         [](auto& p) { return V([&] { p.ChangeNomChamp(1, gA, gB, gC, gA, gB, gC, gA, 1, 9); }); }, kRien},
    };
    for (const Ligne& l : lignes)
    {
        SCOPED_TRACE(l.attendu);
        FonctionsEnregistrees plugin;
        CInterfaceEffetVst proxy(&plugin);
        const double reponse = l.appel(proxy);
        ASSERT_EQ(plugin.appels.size(), 1u);
        EXPECT_EQ(plugin.appels[0], l.attendu);
        if (l.reponse != kRien)
        {
            EXPECT_DOUBLE_EQ(reponse, l.reponse);
        }
    }
}

TEST(InterfaceEffetVst, MatrixCallsPassTheCallersArray)
{
    FonctionsEnregistrees plugin;
    CInterfaceEffetVst proxy(&plugin);
    float points[3] = {0.5f, 0.25f, 1.0f};
    proxy.SetMatriceFloat(91, points, 3);
    proxy.GetMatriceFloat(91, points, 3);
    ASSERT_EQ(plugin.appels.size(), 2u);
    EXPECT_EQ(plugin.appels[0], "SetMatriceFloat(91, 0.500000, 3)");
    EXPECT_EQ(plugin.appels[1], "GetMatriceFloat(91, 0.500000, 3)");
}

TEST(InterfaceEffetVst, SpecialCases)
{
    FonctionsEnregistrees plugin;
    CInterfaceEffetVst proxy(&plugin);
    // The keyboard's note call adds the "no pedal change" argument and moves the buttons to the fifth.
    EXPECT_EQ(proxy.NoteOnOff(60, 0, -1, 2), FonctionsEnregistrees::kEntier);
    // The flag is always false and the value is the plain parameter.
    float valeur = 0.0f;
    bool multiple = true;
    proxy.getMultiParameter(11, valeur, multiple);
    EXPECT_FALSE(multiple);
    EXPECT_FLOAT_EQ(valeur, FonctionsEnregistrees::kFlottant);
    ASSERT_EQ(plugin.appels.size(), 2u);
    EXPECT_EQ(plugin.appels[0], "TraitEvenement(60, 0, -1, -1, 2)");
    EXPECT_EQ(plugin.appels[1], "getParameter(11)");
    // No plug-in call.
    EXPECT_EQ(proxy.getKnobMode(), 0);
    EXPECT_EQ(proxy.getInterfaceComposantGraphique(), nullptr);
    EXPECT_EQ(plugin.appels.size(), 2u);
    // Any non-zero answer is true.
    plugin.reponseMidifiable = 2;
    EXPECT_TRUE(proxy.TestParametreMidifiable(3));
    plugin.reponseMidifiable = 0;
    EXPECT_FALSE(proxy.TestParametreMidifiable(40));
    CInterfaceComposantGraphique registre(nullptr);
    proxy.setInterfaceComposantGraphique(&registre);
    EXPECT_EQ(proxy.getInterfaceComposantGraphique(), &registre);
}
