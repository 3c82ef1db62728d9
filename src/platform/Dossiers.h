// Folder lookup and creation. The user's Preferences folder maps to $XDG_CONFIG_HOME (default
// ~/.config); the local Application Support folder to the first folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share) that holds the maker's folder, else its first folder.
// Every path is written into a caller's buffer; a path that does not fit counts as not found.
#pragma once

#include <cstddef>
#include <string>

// The Preferences folder of the user. A missing one is created (mode 0700, as the XDG rules ask) when
// the folder that would hold it exists; no other level is created.
bool TrouveDossierPreferences(char* chemin, std::size_t taille);
// Creates the absolute folder `dossier` when its parent exists; true when it exists afterwards.
bool CreeDossierBase(const std::string& dossier);
// The local Application Support folder, chosen by where `dossierFabricant` lives.
bool TrouveDossierSupportLocal(const char* dossierFabricant, char* chemin, std::size_t taille);
bool DossierExiste(const char* chemin);
// Creates one folder level; an existing folder or a failure is not reported.
void CreeDossier(const char* chemin);
