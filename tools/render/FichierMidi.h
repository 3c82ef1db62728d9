// Reads a Standard MIDI File (format 0 or 1, through libsmf) into a time-ordered list of channel messages
// with their times in seconds, following the file's tempo changes. A file libsmf refuses is an error.
#pragma once

#include <string>
#include <vector>

struct stMessageDate
{
    double secondes;
    unsigned char statut, donnee1, donnee2;
};

bool LectureFichierMidi(const std::string& chemin, std::vector<stMessageDate>& messages, std::string& erreur);
