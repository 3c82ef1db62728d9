#include "plugin/TeskVd.h"

#include "presets/LigneTexte.h"

// Reads the next token of a text-line file into `jeton` (33 bytes): "#", "!", carriage returns and line
// feeds before it are skipped, a "!" inside it is dropped, and "#" or a line end after its start ends it
// and is consumed. At most 32 characters are kept: the 32nd ends the token and the rest of a longer one
// comes back as the next token. Returns 1 when the end of the file was reached.
int CTeskVd::LectureChaine(FILE* fichier, char* jeton)
{
    constexpr int kTailleJeton = 32;
    return CLigneTexte::LectureChaineBrute(fichier, jeton, kTailleJeton);
}
