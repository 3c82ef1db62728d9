// The default programs: the built-in default-value table, the default information records, the
// reset of a program memory from the table, the reset of the whole zone, and the per-parameter
// access to the table.
#pragma once

#include "state/ZoneChunk.h"

struct stOptionsPresetDefaut
{
    int NumInstance = 0;
    bool GuiSuitPreset = true;    // SELECT_AFFICHAGE, SELECT_AFFICHAGE_EFFECT, SELECT_LFO follow the table
    bool NiveauSuitPreset = true; // VOLUME_GENERAL follows the table
};

class CProgrammesDefaut
{
public:
    static constexpr const char* NomProduit = "morvEX II";
    static constexpr float PitchReference = 261.62f;
    static constexpr int IdentificateurPatternDefaut = 47599254;

    // Built-in values of the whole table.
    static void InitValeurDefaut(ParamProgramme_2_0& table);
    // Built-in values of record floats 1-156 written into layer `couche` (0 or 1).
    static void InitValeurDefautUpperLower(ParamProgramme_2_0& table, int couche);
    // Default preset and pattern information records.
    static void InitDefautInfo(ParamProgramme_2_0& programme);
    // Fills memory `memoire` (0 A, 1 B) of the zone from the table and names it.
    static void PresetDefault(ZoneChunk_2_0& zone, int memoire, const ParamProgramme_2_0& table,
                              const stOptionsPresetDefaut& options);
    static void DefaultSequencer(ParamProgramme_2_0& programme, const ParamProgramme_2_0& table);
    // Resets the header, the table and both memories; memory A is selected afterwards. The output level
    // comes from the table whatever NiveauSuitPreset says (the option applies to later preset loads). The
    // caller re-points the preset libraries and clears its copy of EXPRESSION_AS_AFTER.
    static void InitTotalePresetDefault(ZoneChunk_2_0& zone, ParamProgramme_2_0& table, int totale,
                                        const stOptionsPresetDefaut& options);
    // Copies the current program into the table (the parts that defaults cover).
    static void MiseAJourTableValeurDefaut(ParamProgramme_2_0& table, const ParamProgramme_2_0& programme);
    // The table float that holds the default of a parameter, or -1 when the parameter has none.
    static int FlottantValeurDefaut(int index);
    static float GetValeurDefaut(const ParamProgramme_2_0& table, int index);
    // Stores into the table when the index has an entry; returns whether it did.
    static bool SetValeurDefaut(ParamProgramme_2_0& table, int index, float valeur);
};
