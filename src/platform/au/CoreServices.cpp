#include "platform/au/CoreServices.h"
#include "platform/Dossiers.h"

#include <cstring>
#include <sys/stat.h>

namespace
{
constexpr const char* kDossierFabricant = "Teskwerk";
}

OSStatus FSFindFolder(SInt16 domaine, OSType type, Boolean, FSRef* reference)
{
    if (!reference || domaine != kLocalDomain || type != kApplicationSupportFolderType) return paramErr;
    if (!TrouveDossierSupportLocal(kDossierFabricant, reference->chemin, sizeof reference->chemin))
        return fnfErr;
    return noErr;
}

OSStatus FSRefMakePath(const FSRef* reference, UInt8* chemin, UInt32 taille)
{
    if (!reference || !chemin || taille == 0) return paramErr;
    const size_t longueur = strnlen(reference->chemin, sizeof reference->chemin);
    if (longueur >= sizeof reference->chemin) return paramErr;
    if (longueur >= taille) return kErrCheminTropLong;
    std::memcpy(chemin, reference->chemin, longueur + 1);
    return noErr;
}

OSStatus FSPathMakeRef(const UInt8* chemin, FSRef* reference, Boolean* estDossier)
{
    if (!chemin || !reference) return paramErr;
    const char* texte = reinterpret_cast<const char*>(chemin);
    const size_t longueur = std::strlen(texte);
    if (longueur == 0 || texte[0] != '/') return paramErr;
    if (longueur >= sizeof reference->chemin) return kErrCheminTropLong;
    struct stat etat
    {
    };
    if (stat(texte, &etat) != 0) return fnfErr;
    std::memcpy(reference->chemin, texte, longueur + 1);
    if (estDossier) *estDossier = S_ISDIR(etat.st_mode);
    return noErr;
}

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocateur, const FSRef* reference)
{
    if (!reference) return nullptr;
    const size_t longueur = strnlen(reference->chemin, sizeof reference->chemin);
    if (longueur == 0 || longueur >= sizeof reference->chemin) return nullptr;
    struct stat etat
    {
    };
    const bool dossier = stat(reference->chemin, &etat) == 0 && S_ISDIR(etat.st_mode);
    return CFURLCreateFromFileSystemRepresentation(allocateur,
                                                   reinterpret_cast<const UInt8*>(reference->chemin),
                                                   static_cast<CFIndex>(longueur), dossier);
}

ResFileRefNum CurResFile()
{
    return kFichierRessourcesSysteme;
}

void UseResFile(ResFileRefNum) {}
