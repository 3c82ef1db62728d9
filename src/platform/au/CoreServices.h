// Folder references, the local Application Support folder and the current resource file.
//
// kLocalDomain's Application Support folder is the first folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share) that holds the maker's folder "Teskwerk", else its first folder.
// A path that does not fit a reference or a caller's buffer is an error, never a cut path.
// There is no resource manager: the current resource file is always the system's, and making another one
// current changes nothing.
#pragma once

#include "platform/au/CoreFoundation.h"

constexpr OSStatus fnfErr = -43; // no such file or folder
constexpr OSStatus paramErr = -50;
constexpr OSStatus kErrCheminTropLong = -2110; // the path does not fit

constexpr SInt16 kLocalDomain = -32765;
constexpr OSType kApplicationSupportFolderType = 0x61737570; // 'asup'
constexpr Boolean kDontCreateFolder = false;

constexpr int kTailleCheminFSRef = 4096;

struct FSRef
{
    char chemin[kTailleCheminFSRef]; // absolute, terminated
};

OSStatus FSFindFolder(SInt16 domaine, OSType type, Boolean creer, FSRef* reference);
// The reference's path, terminated, into `taille` bytes; kErrCheminTropLong when it does not fit.
OSStatus FSRefMakePath(const FSRef* reference, UInt8* chemin, UInt32 taille);
// A reference to an existing file or folder; fnfErr when there is none.
OSStatus FSPathMakeRef(const UInt8* chemin, FSRef* reference, Boolean* estDossier);
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocateur, const FSRef* reference);

using ResFileRefNum = SInt16;
constexpr ResFileRefNum kFichierRessourcesSysteme = 0;
ResFileRefNum CurResFile();
void UseResFile(ResFileRefNum fichier);
