// Folder lookup and creation. The user's Preferences folder maps to $XDG_CONFIG_HOME (default
// ~/.config); the local Application Support folder to the first folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share) that holds the maker's folder, else its first folder.
// Every path is written into a caller's buffer; a path that does not fit counts as not found.
#pragma once

#include <cstddef>

// The Preferences folder of the user, which must exist; it is never created here.
bool TrouveDossierPreferences(char* chemin, std::size_t taille);
// The local Application Support folder, chosen by where `dossierFabricant` lives.
bool TrouveDossierSupportLocal(const char* dossierFabricant, char* chemin, std::size_t taille);
bool DossierExiste(const char* chemin);
// Creates one folder level; an existing folder or a failure is not reported.
void CreeDossier(const char* chemin);
