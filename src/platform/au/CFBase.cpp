#include "platform/au/CFObjets.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
CFEnTete* EnTete(CFTypeRef objet)
{
    return const_cast<CFEnTete*>(static_cast<const CFEnTete*>(objet));
}
} // namespace

void CFLibereMemoire(CFTypeRef objet)
{
    std::free(const_cast<void*>(objet));
}

CFTypeRef CFRetain(CFTypeRef objet)
{
    if (!objet) return nullptr;
    std::atomic_ref<std::int32_t> compte(EnTete(objet)->compte);
    if (compte.load(std::memory_order_relaxed) >= 0) compte.fetch_add(1, std::memory_order_relaxed);
    return objet;
}

void CFRelease(CFTypeRef objet)
{
    if (!objet) return;
    CFEnTete* entete = EnTete(objet);
    std::atomic_ref<std::int32_t> compte(entete->compte);
    if (compte.load(std::memory_order_relaxed) < 0) return;
    if (compte.fetch_sub(1, std::memory_order_acq_rel) == 1 && entete->libere) entete->libere(objet);
}

CFTypeID CFGetTypeID(CFTypeRef objet)
{
    return objet ? EnTete(objet)->typeId : kCFTypeIDInconnu;
}

CFIndex CFGetRetainCount(CFTypeRef objet)
{
    return objet ? std::atomic_ref<std::int32_t>(EnTete(objet)->compte).load(std::memory_order_relaxed) : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (a == b) return true;
    if (!a || !b || CFGetTypeID(a) != CFGetTypeID(b)) return false;
    switch (CFGetTypeID(a))
    {
    case kCFTypeIDString:
    {
        auto* x = static_cast<CFStringRef>(a);
        auto* y = static_cast<CFStringRef>(b);
        return x->longueur == y->longueur &&
               std::memcmp(x->texte, y->texte, static_cast<size_t>(x->longueur)) == 0;
    }
    case kCFTypeIDNumber:
    {
        auto* x = static_cast<CFNumberRef>(a);
        auto* y = static_cast<CFNumberRef>(b);
        return x->type == y->type && std::memcmp(&x->valeur, &y->valeur, sizeof x->valeur) == 0;
    }
    case kCFTypeIDData:
    {
        auto* x = static_cast<CFDataRef>(a);
        auto* y = static_cast<CFDataRef>(b);
        return x->longueur == y->longueur &&
               (x->longueur == 0 || std::memcmp(x->octets, y->octets, static_cast<size_t>(x->longueur)) == 0);
    }
    default: return false;
    }
}

template <class T> T* CFNouvelObjet(CFTypeID type, void (*libere)(CFTypeRef), CFIndex extra)
{
    void* memoire = std::calloc(1, sizeof(T) + static_cast<size_t>(extra));
    if (!memoire) return nullptr;
    T* objet = static_cast<T*>(memoire);
    objet->entete.typeId = type;
    objet->entete.compte = 1;
    objet->entete.libere = libere;
    return objet;
}

template __CFString* CFNouvelObjet<__CFString>(CFTypeID, void (*)(CFTypeRef), CFIndex);
template __CFNumber* CFNouvelObjet<__CFNumber>(CFTypeID, void (*)(CFTypeRef), CFIndex);
template __CFData* CFNouvelObjet<__CFData>(CFTypeID, void (*)(CFTypeRef), CFIndex);
template __CFDictionary* CFNouvelObjet<__CFDictionary>(CFTypeID, void (*)(CFTypeRef), CFIndex);
template __CFURL* CFNouvelObjet<__CFURL>(CFTypeID, void (*)(CFTypeRef), CFIndex);
template __CFBundle* CFNouvelObjet<__CFBundle>(CFTypeID, void (*)(CFTypeRef), CFIndex);
