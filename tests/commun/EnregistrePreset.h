// Saves a user preset of the preset library through the plug-in's own services, as the editor's save
// does: the tags go to the current program, then a new preset is written from it. Answers the library's
// write result (0: written).
#pragma once

#include "plugin/TeskVd.h"

#include <cstdio>

struct stTagsPreset
{
    const char* nom;
    const char* banque;
    const char* auteur;
    const char* type = "Pad";
    const char* genre = "Ambient";
    const char* feeling = "Warm";
    const char* projet = "Alpha";
};

inline int EnregistrePreset(CTeskVd& plugin, const stTagsPreset& p)
{
    constexpr int kPresets = 1;
    char textes[7][64];
    const char* sources[7] = {p.nom, p.banque, p.auteur, p.type, p.genre, p.feeling, p.projet};
    for (int i = 0; i < 7; ++i)
        std::snprintf(textes[i], sizeof textes[i], "%s", sources[i]);
    plugin.ChangeNomPreset(kPresets, textes[0]);
    plugin.ChangeNomBanque(kPresets, textes[1]);
    plugin.ChangeNomAuteur(kPresets, textes[2]);
    plugin.ChangeNomType(kPresets, textes[3]);
    plugin.ChangeNomGenre(kPresets, textes[4]);
    plugin.ChangeNomFeeling(kPresets, textes[5]);
    plugin.ChangeNomProjet(kPresets, textes[6]);
    plugin.NouveauPreset(kPresets, 0);
    return plugin.ResultatEcriture();
}
