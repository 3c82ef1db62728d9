// The layouts of the CoreFoundation objects of this layer. They are fixed: another copy of this code
// reads objects made here.
#pragma once

#include "platform/au/CoreFoundation.h"

struct __CFString
{
    CFEnTete entete;
    CFIndex longueur; // bytes of UTF-8, without the terminator
    char texte[1];    // longueur + 1 bytes
};

struct __CFNumber
{
    CFEnTete entete;
    CFNumberType type;
    union
    {
        SInt64 entier;
        Float64 reel;
    } valeur;
};

struct __CFData
{
    CFEnTete entete;
    CFIndex longueur;
    UInt8* octets;
};

struct __CFDictionary
{
    CFEnTete entete;
    CFIndex nombre;
    CFIndex capacite;
    CFTypeRef* cles;
    CFTypeRef* valeurs;
};

struct __CFURL
{
    CFEnTete entete;
    CFStringRef chemin;
};

struct __CFBundle
{
    CFEnTete entete;
    CFURLRef url;
    void* executable; // the loaded shared object, null until loaded
};

// A new object of type T with its header set and a count of 1, zero elsewhere; `extra` more bytes after it.
template <class T> T* CFNouvelObjet(CFTypeID type, void (*libere)(CFTypeRef), CFIndex extra = 0);

// Frees the memory of an object made by CFNouvelObjet.
void CFLibereMemoire(CFTypeRef objet);
