#include "state/ProgrammesDefaut.h"

#include "state/AccesFlottant.h"
#include "state/TableMotsCles.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{
struct stPlage
{
    int Debut;
    int Fin; // inclusive
};

void Remplit(float* v, int debut, int fin, float valeur)
{
    for (int n = debut; n <= fin; ++n)
        v[n] = valeur;
}

void CopiePlages(float* destination, const float* source, const stPlage* plages, int nombre)
{
    for (int p = 0; p < nombre; ++p)
        for (int n = plages[p].Debut; n <= plages[p].Fin; ++n)
            EcrireFlottant(destination[n], LireFlottant(source[n]));
}

void CopieTexte(char* destination, std::size_t taille, const char* texte)
{
    std::snprintf(destination, taille, "%s", texte);
}

void InfoDefaut(InfoPreset& info, const char* nom, const char* banque, const char* auteur, const char* tag,
                const char* date, int identificateur)
{
    CopieTexte(info.Nom, sizeof(info.Nom), nom);
    CopieTexte(info.Banque, sizeof(info.Banque), banque);
    CopieTexte(info.Auteur, sizeof(info.Auteur), auteur);
    CopieTexte(info.Projet, sizeof(info.Projet), tag);
    CopieTexte(info.Genre, sizeof(info.Genre), tag);
    CopieTexte(info.Type, sizeof(info.Type), tag);
    CopieTexte(info.Feeling, sizeof(info.Feeling), tag);
    CopieTexte(info.DateCreation, sizeof(info.DateCreation), date);
    CopieTexte(info.DateModification, sizeof(info.DateModification), date);
    info.Favori = 0;
    info.Usine = 0;
    info.Numero = 0;
    info.Identificateur = identificateur;
    info.NbrSampleTotal = -1;
    info.Stereo = 1;
    info.FreqEch = -1;
    info.Pitch = CProgrammesDefaut::PitchReference;
    info.FavorisSeuls = 0;
    info.CacheNonAimes = 0;
    info.CacheUsine = 0;
    std::memset(info.Reserve, 0, sizeof(info.Reserve));
}

// Record floats that a program takes from the table when it is reset.
constexpr stPlage sPlagesPresetDefault[] = {
    {0, 65},    {67, 110},    {114, 137},   {313, 313},   {315, 316},     {318, 325},     {328, 329},
    {333, 339}, {3412, 3473}, {7570, 7588}, {7603, 7642}, {11739, 11759}, {11772, 11803}, {11836, 11851},
};

// Record floats that the current program gives the table.
constexpr stPlage sPlagesMiseAJourTable[] = {
    {0, 110},     {114, 135},   {137, 137},     {313, 316},     {318, 329},     {332, 3473},
    {7570, 7588}, {7603, 7642}, {11739, 11759}, {11772, 11803}, {11836, 11851},
};

// Parameter indices whose default lives in the table.
constexpr stPlage sIndexAvecDefaut[] = {
    {0, 8},     {11, 24},   {28, 82},   {91, 98},   {107, 114}, {123, 130}, {139, 241},
    {244, 283}, {285, 287}, {289, 294}, {296, 299}, {301, 315}, {491, 491},
};
} // namespace

void CProgrammesDefaut::InitValeurDefautUpperLower(ParamProgramme_2_0& table, int couche)
{
    float* v = table.Valeurs + 156 * couche;
    auto regle = [v](int debut, int fin, float valeur) { Remplit(v, debut, fin, valeur); };
    regle(1, 11, 0.5f);
    regle(12, 13, 0.0f);
    regle(14, 16, 0.5f);
    regle(17, 17, 0.0f);
    regle(18, 20, 0.5f);
    regle(21, 58, 0.0f);
    regle(59, 60, 1.0f);
    regle(61, 65, 0.0f);
    regle(66, 67, 1.0f);
    regle(68, 84, 0.0f);
    regle(85, 86, 0.5f);
    regle(87, 88, 0.0f);
    regle(89, 90, 0.5f);
    regle(91, 92, 0.0f);
    regle(93, 98, 0.5f);
    regle(99, 110, 0.0f);
    regle(114, 122, 0.0f);
    regle(123, 124, 0.5f);
    regle(125, 128, 0.0f);
    regle(129, 130, 1.0f);
    regle(131, 137, 0.0f);
    regle(138, 156, 0.0f);
}

void CProgrammesDefaut::InitValeurDefaut(ParamProgramme_2_0& table)
{
    InitValeurDefautUpperLower(table, 0);
    InitValeurDefautUpperLower(table, 1);
    float* v = table.Valeurs;
    v[0] = 1.0f;
    v[313] = 0.0f;
    v[314] = 1.0f;
    v[315] = 0.5f;
    v[316] = 1.0f;
    Remplit(v, 317, 319, 0.5f);
    v[320] = 0.0f;
    Remplit(v, 321, 322, 0.5f);
    Remplit(v, 323, 327, 0.0f);
    v[328] = 0.5f;
    v[329] = 0.0f;
    Remplit(v, 332, 338, 0.0f);
    v[339] = 0.5f;
    Remplit(v, 340, 3411, 0.0f);
    Remplit(v, 3412, 3421, 1.0f);
    Remplit(v, 3422, 3423, 0.5f);
    v[3424] = 0.0f;
    Remplit(v, 3425, 3427, 0.5f);
    v[3428] = 0.0f;
    Remplit(v, 3429, 3433, 0.5f);
    Remplit(v, 3434, 3435, 0.0f);
    Remplit(v, 3436, 3473, 0.5f);
    Remplit(v, 3474, 7569, 0.0f);
    Remplit(v, 7570, 7588, 0.0f);
    Remplit(v, 7589, 7602, 0.0f);
    Remplit(v, 7603, 7638, 0.5f);
    Remplit(v, 7639, 7642, 0.0f);
    Remplit(v, 7643, 11738, 0.0f);
    Remplit(v, 11739, 11755, 0.0f);
    v[11756] = 0.2f;
    Remplit(v, 11757, 11773, 0.0f);
    v[11774] = 1.0f;
    Remplit(v, 11775, 11776, 0.1f);
    Remplit(v, 11777, 11778, 0.0f);
    v[11779] = 1.0f;
    v[11780] = 0.0f;
    const float phaser[] = {0.2f, 0.7f, 0.5f, 0.1f, 0.2f, 0.5f};
    for (int k = 0; k < 6; ++k)
        v[11781 + k] = phaser[k];
    Remplit(v, 11787, 11790, 0.0f);
    Remplit(v, 11791, 11796, 0.5f);
    v[11797] = 0.0f;
    v[11798] = 0.33f;
    v[11799] = 0.25f;
    v[11800] = 0.2f;
    Remplit(v, 11801, 11802, 0.0f);
    v[11803] = 0.3f;
    Remplit(v, 11805, 11835, 0.0f);
    Remplit(v, 11836, 11843, 0.5f);
    const float menus[] = {9, 10, 1, 5, 2, 6, 4, 8};
    for (int k = 0; k < 8; ++k)
        v[FlottantProgramme::MemuPlayer1 + k] = menus[k];
    std::memset(table.SequenceAccord, 0, sizeof(table.SequenceAccord));
    CopieTexte(table.SequenceAccord, sizeof(table.SequenceAccord), "00c7");
    std::memset(table.Reserve12234, 0, sizeof(table.Reserve12234));
}

void CProgrammesDefaut::InitDefautInfo(ParamProgramme_2_0& programme)
{
    InfoDefaut(programme.InfoPresetCourant, "default", "default", "default", "default", "default", -1);
    InfoDefaut(programme.InfoPatternCourant, "- Init -", "FactorySeq", "Teskwerk", "-Init-", " 07/06/2008",
               IdentificateurPatternDefaut);
}

void CProgrammesDefaut::DefaultSequencer(ParamProgramme_2_0& programme, const ParamProgramme_2_0& table)
{
    constexpr stPlage plans[] = {
        {FlottantProgramme::PlanSequenceur0, FlottantProgramme::PlanSequenceur2 + 1023}};
    CopiePlages(programme.Valeurs, table.Valeurs, plans, 1);
}

void CProgrammesDefaut::PresetDefault(ZoneChunk_2_0& zone, int memoire, const ParamProgramme_2_0& table,
                                      const stOptionsPresetDefaut& options)
{
    ParamProgramme_2_0& p = zone.Programmes[memoire != 0 ? 1 : 0];
    std::memset(p.NomProgramme, 0, sizeof(p.NomProgramme));
    std::snprintf(p.NomProgramme, sizeof(p.NomProgramme), "%s%.6d%c", NomProduit, options.NumInstance,
                  memoire != 0 ? 'B' : 'A');
    p.PresetEdite = 0;
    p.PresetEditeAffiche = 0;
    p.Reserve12220[0] = 0;
    p.NumPresetSequencer = 0;
    p.PatternEdite = 0;
    p.PatternEditeAffiche = 0;
    CopiePlages(p.Valeurs, table.Valeurs, sPlagesPresetDefault,
                static_cast<int>(std::size(sPlagesPresetDefault)));
    if (options.GuiSuitPreset)
    {
        constexpr stPlage affichage[] = {{326, 327}, {332, 332}};
        CopiePlages(p.Valeurs, table.Valeurs, affichage, 2);
    }
    if (options.NiveauSuitPreset)
    {
        constexpr stPlage niveau[] = {{314, 314}};
        CopiePlages(p.Valeurs, table.Valeurs, niveau, 1);
    }
    std::memcpy(p.SequenceAccord, table.SequenceAccord, sizeof(p.SequenceAccord));
    p.SequenceAccord[sizeof(p.SequenceAccord) - 1] = 0;
    DefaultSequencer(p, table);
}

void CProgrammesDefaut::InitTotalePresetDefault(ZoneChunk_2_0& zone, ParamProgramme_2_0& table, int totale,
                                                const stOptionsPresetDefaut& options)
{
    EcrireFlottant(zone.Version, FlottantZone::VersionCourante);
    EcrireFlottant(zone.TriPresetSousGroupe, 3.0f);
    EcrireFlottant(zone.TriPresetGroupe, 0.0f);
    EcrireFlottant(zone.TriPatternSousGroupe, 3.0f);
    EcrireFlottant(zone.TriPatternGroupe, 0.0f);
    EcrireFlottant(zone.ExpressionAsAfter, 0.0f);
    table.Valeurs[FlottantProgramme::ByPassEffets] = 0.0f;
    InitValeurDefaut(table);
    InitDefautInfo(zone.Programmes[0]);
    InitDefautInfo(zone.Programmes[1]);
    // A full reset always takes the output level from the table: the option that keeps the level across
    // preset loads has no level to keep here (the zone was cleared), and skipping it would leave every
    // new instance, and every refused chunk, silent.
    stOptionsPresetDefaut reset = options;
    reset.NiveauSuitPreset = true;
    EcrireFlottant(zone.SelecteurAB, 1.0f);
    PresetDefault(zone, 1, table, reset);
    EcrireFlottant(zone.SelecteurAB, 0.0f);
    PresetDefault(zone, 0, table, reset);
    if (totale != 0)
        for (ParamProgramme_2_0& p : zone.Programmes)
            EcrireFlottant(p.Valeurs[FlottantProgramme::GlobalTune], 0.5f);
}

void CProgrammesDefaut::MiseAJourTableValeurDefaut(ParamProgramme_2_0& table,
                                                   const ParamProgramme_2_0& programme)
{
    CopiePlages(table.Valeurs, programme.Valeurs, sPlagesMiseAJourTable,
                static_cast<int>(std::size(sPlagesMiseAJourTable)));
    std::memcpy(table.SequenceAccord, programme.SequenceAccord, sizeof(table.SequenceAccord));
    table.SequenceAccord[sizeof(table.SequenceAccord) - 1] = 0;
}

int CProgrammesDefaut::FlottantValeurDefaut(int index)
{
    bool avecDefaut = false;
    for (const stPlage& p : sIndexAvecDefaut)
        avecDefaut = avecDefaut || (index >= p.Debut && index <= p.Fin);
    if (!avecDefaut) return -1;
    const stMotCle* e = CTableMotsCles::ParIndex(index);
    return e != nullptr && e->Flottant >= 0 ? e->Flottant : -1;
}

float CProgrammesDefaut::GetValeurDefaut(const ParamProgramme_2_0& table, int index)
{
    const int n = FlottantValeurDefaut(index);
    return n >= 0 ? LireFlottant(table.Valeurs[n]) : 0.0f;
}

bool CProgrammesDefaut::SetValeurDefaut(ParamProgramme_2_0& table, int index, float valeur)
{
    const int n = FlottantValeurDefaut(index);
    if (n < 0) return false;
    EcrireFlottant(table.Valeurs[n], valeur);
    return true;
}
