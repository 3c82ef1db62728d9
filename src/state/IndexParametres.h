// The parameter indices by name: one per keyword of the keyword list (Parametres.def), plus the few
// indices that the host and editor use but that no text file stores.
#pragma once

enum IndexParametre : int
{
#define PARAMETRE(motCle, index, flottant, genre, affecte, indexVst) k##motCle = index,
#define MOT_CLE_SEUL(motCle, flottant, genre, affecte, indexVst)
#include "state/Parametres.def"
#undef PARAMETRE
#undef MOT_CLE_SEUL
    // Indices without a keyword.
    kTYPE_FILTRE_BOUTON1 = 25, // the three filter type buttons; index 174 holds the stored type
    kTYPE_FILTRE_BOUTON2 = 26,
    kTYPE_FILTRE_BOUTON3 = 27,
    kBYPASS_EFFETS = 317,      // record float 11804
    kSEQ_ANNULE1 = 364,        // sequencer cancel buttons
    kSEQ_ANNULE2 = 365,
};
