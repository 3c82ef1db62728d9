#include "platform/au/CFObjets.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{0};

namespace
{
void LibereDonnees(CFTypeRef objet)
{
    std::free(static_cast<CFDataRef>(objet)->octets);
    CFLibereMemoire(objet);
}

void LibereDictionnaire(CFTypeRef objet)
{
    auto* d = static_cast<CFDictionaryRef>(objet);
    for (CFIndex i = 0; i < d->nombre; ++i)
    {
        CFRelease(d->cles[i]);
        CFRelease(d->valeurs[i]);
    }
    std::free(d->cles);
    std::free(d->valeurs);
    CFLibereMemoire(objet);
}

bool EstDictionnaire(CFDictionaryRef d)
{
    return d && CFGetTypeID(d) == kCFTypeIDDictionary;
}

CFIndex Position(CFDictionaryRef d, const void* cle)
{
    if (!EstDictionnaire(d) || CFGetTypeID(cle) != kCFTypeIDString) return -1;
    for (CFIndex i = 0; i < d->nombre; ++i)
        if (CFEqual(d->cles[i], cle)) return i;
    return -1;
}
} // namespace

CFTypeID CFNumberGetTypeID()
{
    return kCFTypeIDNumber;
}

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* valeur)
{
    if (!valeur ||
        (type != kCFNumberSInt32Type && type != kCFNumberSInt64Type && type != kCFNumberFloat64Type))
        return nullptr;
    __CFNumber* nombre = CFNouvelObjet<__CFNumber>(kCFTypeIDNumber, &CFLibereMemoire);
    if (!nombre) return nullptr;
    nombre->type = type;
    if (type == kCFNumberSInt32Type)
        nombre->valeur.entier = *static_cast<const SInt32*>(valeur);
    else if (type == kCFNumberSInt64Type)
        nombre->valeur.entier = *static_cast<const SInt64*>(valeur);
    else
        nombre->valeur.reel = *static_cast<const Float64*>(valeur);
    return nombre;
}

CFNumberType CFNumberGetType(CFNumberRef nombre)
{
    return (nombre && CFGetTypeID(nombre) == kCFTypeIDNumber) ? nombre->type : 0;
}

Boolean CFNumberGetValue(CFNumberRef nombre, CFNumberType type, void* valeur)
{
    if (!nombre || CFGetTypeID(nombre) != kCFTypeIDNumber || !valeur) return false;
    const bool reel = nombre->type == kCFNumberFloat64Type;
    const Float64 r = reel ? nombre->valeur.reel : static_cast<Float64>(nombre->valeur.entier);
    switch (type)
    {
    case kCFNumberFloat64Type: *static_cast<Float64*>(valeur) = r; return true;
    case kCFNumberSInt64Type:
    case kCFNumberSInt32Type:
    {
        SInt64 entier = nombre->valeur.entier;
        if (reel)
        {
            if (!std::isfinite(r) || std::trunc(r) != r || std::fabs(r) >= 9.2e18) return false;
            entier = static_cast<SInt64>(r);
        }
        if (type == kCFNumberSInt64Type)
        {
            *static_cast<SInt64*>(valeur) = entier;
            return true;
        }
        if (entier < std::numeric_limits<SInt32>::min() || entier > std::numeric_limits<SInt32>::max())
            return false;
        *static_cast<SInt32*>(valeur) = static_cast<SInt32>(entier);
        return true;
    }
    default: return false;
    }
}

CFTypeID CFDataGetTypeID()
{
    return kCFTypeIDData;
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* octets, CFIndex longueur)
{
    if (longueur < 0 || (longueur > 0 && !octets)) return nullptr;
    __CFData* donnees = CFNouvelObjet<__CFData>(kCFTypeIDData, &LibereDonnees);
    if (!donnees) return nullptr;
    donnees->octets = static_cast<UInt8*>(std::malloc(static_cast<size_t>(longueur > 0 ? longueur : 1)));
    if (!donnees->octets)
    {
        CFLibereMemoire(donnees);
        return nullptr;
    }
    if (longueur > 0) std::memcpy(donnees->octets, octets, static_cast<size_t>(longueur));
    donnees->longueur = longueur;
    return donnees;
}

CFIndex CFDataGetLength(CFDataRef donnees)
{
    return (donnees && CFGetTypeID(donnees) == kCFTypeIDData) ? donnees->longueur : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef donnees)
{
    return (donnees && CFGetTypeID(donnees) == kCFTypeIDData) ? donnees->octets : nullptr;
}

CFTypeID CFDictionaryGetTypeID()
{
    return kCFTypeIDDictionary;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks*,
                                                 const CFDictionaryValueCallBacks*)
{
    return CFNouvelObjet<__CFDictionary>(kCFTypeIDDictionary, &LibereDictionnaire);
}

void CFDictionarySetValue(CFMutableDictionaryRef d, const void* cle, const void* valeur)
{
    if (!EstDictionnaire(d) || CFGetTypeID(cle) != kCFTypeIDString || !valeur) return;
    const CFIndex i = Position(d, cle);
    if (i >= 0)
    {
        CFRetain(valeur);
        CFRelease(d->valeurs[i]);
        d->valeurs[i] = valeur;
        return;
    }
    if (d->nombre == d->capacite)
    {
        const CFIndex capacite = d->capacite ? 2 * d->capacite : 8;
        auto* cles =
            static_cast<CFTypeRef*>(std::realloc(d->cles, sizeof(CFTypeRef) * static_cast<size_t>(capacite)));
        if (!cles) return;
        d->cles = cles;
        auto* valeurs = static_cast<CFTypeRef*>(
            std::realloc(d->valeurs, sizeof(CFTypeRef) * static_cast<size_t>(capacite)));
        if (!valeurs) return;
        d->valeurs = valeurs;
        d->capacite = capacite;
    }
    d->cles[d->nombre] = CFRetain(cle);
    d->valeurs[d->nombre] = CFRetain(valeur);
    ++d->nombre;
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef d, const void* cle)
{
    const CFIndex i = Position(d, cle);
    if (i < 0) return;
    CFRelease(d->cles[i]);
    CFRelease(d->valeurs[i]);
    for (CFIndex k = i + 1; k < d->nombre; ++k)
    {
        d->cles[k - 1] = d->cles[k];
        d->valeurs[k - 1] = d->valeurs[k];
    }
    --d->nombre;
}

const void* CFDictionaryGetValue(CFDictionaryRef d, const void* cle)
{
    const CFIndex i = Position(d, cle);
    return i >= 0 ? d->valeurs[i] : nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef d)
{
    return EstDictionnaire(d) ? d->nombre : 0;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef d, const void** cles, const void** valeurs)
{
    if (!EstDictionnaire(d)) return;
    for (CFIndex i = 0; i < d->nombre; ++i)
    {
        if (cles) cles[i] = d->cles[i];
        if (valeurs) valeurs[i] = d->valeurs[i];
    }
}
