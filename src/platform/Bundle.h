// Where the loaded plug-in lives: the path of the shared object that holds a given address, and the
// bundle's resource folder (Contents/Resources beside Contents/x86_64-linux).
#pragma once

#include <cstddef>

bool CheminModule(const void* adresse, char* chemin, std::size_t taille);
bool CheminRessourcesBundle(const void* adresse, char* chemin, std::size_t taille);

// Keeps the shared object that holds the address loaded until the process ends, even after the host's
// dlclose: the GUI libraries it depends on (glib's type system under pango) cannot be unloaded and loaded
// again in one process. False when the object cannot be found.
bool GardeModuleCharge(const void* adresse);
