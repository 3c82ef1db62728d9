// Opening a user or factory file for reading without trusting what stands at its path. A FIFO, a
// device or a link to one in place of a settings or preset file would block the reader or feed it
// without end, and a file far larger than any legal one would be walked for nothing. So the open
// never blocks, takes only a regular file (links are followed: a link to a regular file reads as
// that file), refuses one above the caller's size cap, and reads the file once into memory: the
// stream handed back is that snapshot, so a file that grows or changes while it is read can neither
// stretch nor tear what the reader sees. The stream is read with the usual stdio calls and closed
// with fclose.
#pragma once

#include <cstdio>

// The cap for the plug-in's own text files: options, defaults, the controller map, the change notice.
inline constexpr long kTailleMaxFichierReglages = 1L << 20;

// A binary read stream on the contents of `chemin`, or null when the path names no regular file,
// the file is larger than `tailleMax` bytes, or it cannot be read whole.
FILE* OuvreFichierLecture(const char* chemin, long tailleMax);
