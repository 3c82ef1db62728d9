#include "platform/au/CFObjets.h"

#include <cstring>

namespace
{
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool EstUtf8(const UInt8* s, CFIndex n)
{
    CFIndex i = 0;
    while (i < n)
    {
        const UInt8 c = s[i];
        int suite;
        UInt32 point;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF)
            suite = 1, point = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            suite = 2, point = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            suite = 3, point = c & 0x07;
        else
            return false;
        if (n - i <= suite) return false;
        for (int k = 1; k <= suite; ++k)
        {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            point = (point << 6) | (s[i + k] & 0x3F);
        }
        if ((suite == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
            (suite == 3 && (point < 0x10000 || point > 0x10FFFF)))
            return false;
        i += suite + 1;
    }
    return true;
}

bool EstAscii(const UInt8* s, CFIndex n)
{
    for (CFIndex i = 0; i < n; ++i)
        if (s[i] >= 0x80) return false;
    return true;
}

bool Valide(const UInt8* s, CFIndex n, CFStringEncoding codage)
{
    if (codage == kCFStringEncodingUTF8) return EstUtf8(s, n);
    if (codage == kCFStringEncodingASCII) return EstAscii(s, n);
    return false;
}

__CFString* Nouvelle(const UInt8* octets, CFIndex longueur)
{
    __CFString* chaine = CFNouvelObjet<__CFString>(kCFTypeIDString, &CFLibereMemoire, longueur);
    if (!chaine) return nullptr;
    chaine->longueur = longueur;
    if (longueur > 0) std::memcpy(chaine->texte, octets, static_cast<size_t>(longueur));
    chaine->texte[longueur] = 0;
    return chaine;
}
} // namespace

CFTypeID CFStringGetTypeID()
{
    return kCFTypeIDString;
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* octets, CFIndex longueur,
                                    CFStringEncoding codage, Boolean)
{
    if (longueur < 0 || (longueur > 0 && !octets) || !Valide(octets, longueur, codage)) return nullptr;
    // A terminator inside the bytes would make the C text shorter than the string.
    if (longueur > 0 && std::memchr(octets, 0, static_cast<size_t>(longueur))) return nullptr;
    return Nouvelle(octets, longueur);
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef allocateur, const char* texte, CFStringEncoding codage)
{
    if (!texte) return nullptr;
    return CFStringCreateWithBytes(allocateur, reinterpret_cast<const UInt8*>(texte),
                                   static_cast<CFIndex>(std::strlen(texte)), codage, false);
}

CFStringRef __CFStringMakeConstantString(const char* texte)
{
    __CFString* chaine =
        Nouvelle(reinterpret_cast<const UInt8*>(texte), static_cast<CFIndex>(std::strlen(texte)));
    if (chaine) chaine->entete.compte = -1;
    return chaine;
}

Boolean CFStringGetCString(CFStringRef chaine, char* tampon, CFIndex taille, CFStringEncoding codage)
{
    if (!chaine || CFGetTypeID(chaine) != kCFTypeIDString || !tampon || taille <= chaine->longueur)
        return false;
    if (!Valide(reinterpret_cast<const UInt8*>(chaine->texte), chaine->longueur, codage)) return false;
    std::memcpy(tampon, chaine->texte, static_cast<size_t>(chaine->longueur) + 1);
    return true;
}

const char* CFStringGetCStringPtr(CFStringRef chaine, CFStringEncoding codage)
{
    if (!chaine || CFGetTypeID(chaine) != kCFTypeIDString ||
        !Valide(reinterpret_cast<const UInt8*>(chaine->texte), chaine->longueur, codage))
        return nullptr;
    return chaine->texte;
}

CFIndex CFStringGetLength(CFStringRef chaine)
{
    return (chaine && CFGetTypeID(chaine) == kCFTypeIDString) ? chaine->longueur : 0;
}
