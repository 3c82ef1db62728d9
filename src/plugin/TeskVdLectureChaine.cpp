#include "plugin/TeskVd.h"

// Reads the next token of a text-line file into `jeton` (33 bytes): "#", "!", carriage returns and line
// feeds before it are skipped, a "!" inside it is dropped, and "#" or a line end after its start ends it
// and is consumed. At most 32 characters are kept: the 32nd ends the token and the rest of a longer one
// comes back as the next token. Returns 1 when the end of the file was reached.
int CTeskVd::LectureChaine(FILE* fichier, char* jeton)
{
    constexpr int kMax = 32;
    int nombre = 0;
    bool commence = false;
    int resultat = 0;
    while (true)
    {
        const int c = std::fgetc(fichier);
        if (c == EOF)
        {
            resultat = 1;
            break;
        }
        const bool delimiteur = c == '#' || c == '\r' || c == '\n';
        if (commence && delimiteur)
            break;
        if (delimiteur || c == '!')
            continue;
        commence = true;
        jeton[nombre++] = static_cast<char>(c);
        if (nombre == kMax)
            break;
    }
    jeton[nombre] = 0;
    return resultat;
}
