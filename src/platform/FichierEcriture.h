// Opening a file of ours for writing without following what an outsider may have put at its path. A
// symbolic link named like one of our files must never get its target overwritten, so the open refuses
// a link (O_NOFOLLOW) and takes only a regular file: a FIFO or a device standing there is refused too,
// without blocking. The stream is written with the usual stdio calls and closed with fclose.
#pragma once

#include <cstdio>

enum class eModeEcriture
{
    Remplace, // created or truncated
    Ajoute,   // created or appended to
    Nouveau,  // created; refused when anything already stands at the path
};

// A binary write stream on `chemin`, or null when the path is a link, not a regular file, or cannot be
// opened in that mode.
FILE* OuvreFichierEcriture(const char* chemin, eModeEcriture mode);
