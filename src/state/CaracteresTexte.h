// The characters that a stored text may hold: letters, digits, space and _ ( ) + - . / &. A text of
// them cannot break a preset file's line (no "!", "#" nor line end) and passes the chunk's text check;
// the text lines of the preset files and the chunk reader both apply this one rule.
#pragma once

#include <cstring>

inline bool CaractereTexteAccepte(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("_()+-./& ", c) != nullptr;
}
