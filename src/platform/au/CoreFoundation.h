// The few CoreFoundation types the Audio Unit wrapper and its host exchange: reference-counted objects
// behind CFTypeRef (strings, 32-bit numbers, data, dictionaries with string keys, file URLs, bundles).
//
// Every object starts with the same fixed header: its type id, an atomic reference count and the function
// that frees it. A component and its host each link their own static copy of this code; an object made by
// one copy is read, retained and released by the other through that header and the fixed layouts below,
// and it is always freed by the copy that made it.
// Objects are immutable once made, except a mutable dictionary, which is filled by the one thread that
// made it before it is handed on. Constant strings (CFSTR) are never freed.
#pragma once

#include <cstdint>

using Boolean = unsigned char;
using UInt8 = std::uint8_t;
using SInt16 = std::int16_t;
using UInt16 = std::uint16_t;
using SInt32 = std::int32_t;
using UInt32 = std::uint32_t;
using SInt64 = std::int64_t;
using UInt64 = std::uint64_t;
using Float32 = float;
using Float64 = double;
using OSStatus = SInt32;
using OSType = UInt32;

constexpr OSStatus noErr = 0;

using CFIndex = long;
using CFTypeID = unsigned long;
using CFTypeRef = const void*;
using CFAllocatorRef = const void*;
using CFStringEncoding = UInt32;
using CFNumberType = CFIndex;

using CFStringRef = const struct __CFString*;
using CFNumberRef = const struct __CFNumber*;
using CFDataRef = const struct __CFData*;
using CFDictionaryRef = const struct __CFDictionary*;
using CFMutableDictionaryRef = struct __CFDictionary*;
using CFURLRef = const struct __CFURL*;
using CFBundleRef = struct __CFBundle*;
using CFPropertyListRef = CFTypeRef;

constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

// Type ids are fixed numbers, the same in every copy of this code.
enum : CFTypeID
{
    kCFTypeIDInconnu = 0,
    kCFTypeIDString = 7,
    kCFTypeIDDictionary = 18,
    kCFTypeIDData = 20,
    kCFTypeIDNumber = 22,
    kCFTypeIDURL = 29,
    kCFTypeIDBundle = 31,
};

enum : CFStringEncoding
{
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100,
};

enum : CFNumberType
{
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat64Type = 6,
};

// The header every object starts with.
struct CFEnTete
{
    CFTypeID typeId;
    std::int32_t compte; // reached through std::atomic_ref; a negative count marks an object never freed
    void (*libere)(CFTypeRef objet);
};

// Base
CFTypeRef CFRetain(CFTypeRef objet);
void CFRelease(CFTypeRef objet);
CFTypeID CFGetTypeID(CFTypeRef objet);
CFIndex CFGetRetainCount(CFTypeRef objet);
// Equal strings, numbers of the same type and value, or data of the same bytes; other objects by identity.
Boolean CFEqual(CFTypeRef a, CFTypeRef b);

// Strings: UTF-8 text; creation fails (null) on a text that is not valid in the given encoding.
CFTypeID CFStringGetTypeID();
CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* texte, CFStringEncoding codage);
CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* octets, CFIndex longueur,
                                    CFStringEncoding codage, Boolean marqueOrdre);
// The text, terminated, when it fits `taille` bytes whole (a text that does not fit is never cut).
Boolean CFStringGetCString(CFStringRef chaine, char* tampon, CFIndex taille, CFStringEncoding codage);
const char* CFStringGetCStringPtr(CFStringRef chaine, CFStringEncoding codage);
// Length in UTF-8 bytes.
CFIndex CFStringGetLength(CFStringRef chaine);
// A string that lives as long as the process, one per call site.
CFStringRef __CFStringMakeConstantString(const char* texte);
#define CFSTR(texte)                                                                                         \
    (                                                                                                        \
        []() -> CFStringRef                                                                                  \
        {                                                                                                    \
            static const CFStringRef constante = __CFStringMakeConstantString(texte);                        \
            return constante;                                                                                \
        }())

// Numbers: 32-bit and 64-bit signed integers and doubles; the type given at creation is kept.
CFTypeID CFNumberGetTypeID();
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* valeur);
CFNumberType CFNumberGetType(CFNumberRef nombre);
// The value converted to `type`; false when it does not convert exactly.
Boolean CFNumberGetValue(CFNumberRef nombre, CFNumberType type, void* valeur);

// Data: a copy of the bytes.
CFTypeID CFDataGetTypeID();
CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* octets, CFIndex longueur);
CFIndex CFDataGetLength(CFDataRef donnees);
const UInt8* CFDataGetBytePtr(CFDataRef donnees);

// Dictionaries: CFString keys, values retained, insertion order kept.
struct CFDictionaryKeyCallBacks
{
    CFIndex version;
};
struct CFDictionaryValueCallBacks
{
    CFIndex version;
};
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;
CFTypeID CFDictionaryGetTypeID();
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacite,
                                                 const CFDictionaryKeyCallBacks*,
                                                 const CFDictionaryValueCallBacks*);
// Replaces the value of an existing key in place, else appends the pair; a key that is not a string or a
// null value is ignored.
void CFDictionarySetValue(CFMutableDictionaryRef dictionnaire, const void* cle, const void* valeur);
void CFDictionaryRemoveValue(CFMutableDictionaryRef dictionnaire, const void* cle);
const void* CFDictionaryGetValue(CFDictionaryRef dictionnaire, const void* cle);
CFIndex CFDictionaryGetCount(CFDictionaryRef dictionnaire);
// Keys and values in insertion order; either array may be null.
void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionnaire, const void** cles, const void** valeurs);

// File URLs.
CFTypeID CFURLGetTypeID();
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* chemin, CFIndex longueur,
                                                 Boolean estDossier);
// The path, terminated, when it fits whole.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolu, UInt8* tampon, CFIndex taille);

// Bundles: a folder X.ext whose code is Contents/x86_64-linux/X.so.
CFTypeID CFBundleGetTypeID();
// The bundle of an existing folder; null when the URL names no folder.
CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url);
// The bundle of the shared object that holds this code, when that object has declared its identifier and
// lives inside a bundle; the answer is not owned by the caller.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifiant);
// Declares the bundle identifier of the shared object that holds this copy of the code.
void CFBundleDeclareIdentifier(const char* identifiant);
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
// Loads the bundle's shared object (dlopen, RTLD_NOW | RTLD_LOCAL, by its absolute path); it is never
// unloaded.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef nom);
SInt16 CFBundleOpenBundleResourceMap(CFBundleRef bundle);
