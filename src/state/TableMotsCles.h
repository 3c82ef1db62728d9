// The keyword of every parameter that text files store: index to keyword and record float, and the
// two reverse lookups (keyword to record field for the body readers, keyword to index for the host).
// One table holds all three lists; the two flags say which reverse lookup knows a keyword.
#pragma once

#include "state/IndexParametres.h"
#include "state/ParamProgramme.h"

#include <span>

struct stMotCle
{
    const char* MotCle;
    int Index;     // parameter index, SansIndex for keywords that only the body readers know
    int Flottant;  // record float, SansChamp when the keyword has no record float
    int Genre;     // 1 float value, 2 text, 3 block written by its own procedure, 0 not written
    bool Affecte;  // known to the body readers (AffecteParametre)
    bool IndexVST; // known to the keyword-to-index lookup (GetIndexVST)
};

// Genres of value that the index-to-keyword lookup returns.
enum GenreMotCle
{
    kSansMotCle = 0,
    kMotCleFlottant = 1,
    kMotCleTexte = 2,
    kMotCleBloc = 3,
};

// The plug-in state that decides whether a gated keyword is stored on reading.
struct stReglesAffectation
{
    bool GuiSuitPreset = true;    // option GUI_FOLLOW_PRESET
    bool NiveauSuitPreset = true; // option OUTPUTLEVEL_FOLLOW_PRESET
    float VersionCopie = 2.0f;    // loading version of the body being read
};

class CTableMotsCles
{
public:
    static constexpr int SansIndex = -1;
    static constexpr int SansChamp = -1;
    static constexpr int NombreMotsCles = 314; // written by the index-to-keyword lookup
    static constexpr int NombreMotsClesAffecte = 307;
    static constexpr int NombreMotsClesIndexVST = 309;
    static constexpr int TailleMotCle = 28; // longest keyword (27 characters) and its terminator
    static constexpr const char* MotCleParDefaut = "DEFAULT";

    static std::span<const stMotCle> Entrees();

    // The entry of a parameter index, or null when the index has no keyword.
    static const stMotCle* ParIndex(int index);

    // Index to keyword and value. Copies the keyword (or "DEFAULT") into motCle (at least TailleMotCle
    // bytes) and returns the genre. A float keyword sets *valeur to its record float, or 0 for the
    // keywords written without a field; a block sets it to 0; a text leaves it and copies the chord
    // text into texte (when not null, at least 32 bytes). Without a keyword *valeur is left as it is.
    static int NomParametre(const ParamProgramme_2_0& programme, char* motCle, float* valeur, int index,
                            char* texte);

    // Keyword to index; 0 for a keyword it does not know (also the index of "KNOB_PLAYER1").
    static int IndexVST(const char* motCle);

    // Keyword to record field with the reading rules. Returns 1 when stored, 0 when the keyword is
    // unknown or refused.
    static int AffecteParametre(ParamProgramme_2_0& programme, const char* motCle, float valeur,
                                const stReglesAffectation& regles);
};
