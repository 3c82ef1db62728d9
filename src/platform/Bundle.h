// Where the loaded plug-in lives: the path of the shared object that holds a given address, and the
// bundle's resource folder (Contents/Resources beside Contents/x86_64-linux).
#pragma once

#include <cstddef>

bool CheminModule(const void* adresse, char* chemin, std::size_t taille);
bool CheminRessourcesBundle(const void* adresse, char* chemin, std::size_t taille);
