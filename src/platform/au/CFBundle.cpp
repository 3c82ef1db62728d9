#include "platform/au/CFObjets.h"

#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace
{
constexpr const char* kDossierCode = "/Contents/x86_64-linux/";
constexpr const char* kSuffixeCode = ".so";
constexpr SInt16 kCarteRessourcesBundle = 1;

void LibereUrl(CFTypeRef objet)
{
    CFRelease(static_cast<CFURLRef>(objet)->chemin);
    CFLibereMemoire(objet);
}

// The shared object stays loaded: code of it may still be running or referenced.
void LibereBundle(CFTypeRef objet)
{
    CFRelease(static_cast<const __CFBundle*>(objet)->url);
    CFLibereMemoire(objet);
}

const char* CheminUrl(CFURLRef url)
{
    return (url && CFGetTypeID(url) == kCFTypeIDURL)
               ? CFStringGetCStringPtr(url->chemin, kCFStringEncodingUTF8)
               : nullptr;
}

bool EstDossier(const char* chemin)
{
    struct stat etat
    {
    };
    return chemin && stat(chemin, &etat) == 0 && S_ISDIR(etat.st_mode);
}

// The identifier declared by the shared object that holds this copy, and its bundle once found.
std::mutex sVerrouIdentite;
std::string sIdentifiant;
CFBundleRef sBundlePropre = nullptr;

// .../X.ext/Contents/x86_64-linux/X.so -> .../X.ext
bool DossierBundleDuModule(std::string& dossier)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&CFBundleGetBundleWithIdentifier), &info) == 0 ||
        !info.dli_fname || info.dli_fname[0] != '/')
        return false;
    dossier = info.dli_fname;
    const std::size_t barre = dossier.rfind('/');
    if (barre == std::string::npos) return false;
    dossier.resize(barre + 1);
    const std::size_t longueurCode = std::strlen(kDossierCode);
    if (dossier.size() <= longueurCode ||
        dossier.compare(dossier.size() - longueurCode, longueurCode, kDossierCode))
        return false;
    dossier.resize(dossier.size() - longueurCode);
    return EstDossier(dossier.c_str());
}
} // namespace

CFTypeID CFURLGetTypeID()
{
    return kCFTypeIDURL;
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocateur, const UInt8* chemin,
                                                 CFIndex longueur, Boolean)
{
    if (!chemin || longueur <= 0) return nullptr;
    CFStringRef texte = CFStringCreateWithBytes(allocateur, chemin, longueur, kCFStringEncodingUTF8, false);
    if (!texte) return nullptr;
    __CFURL* url = CFNouvelObjet<__CFURL>(kCFTypeIDURL, &LibereUrl);
    if (!url)
    {
        CFRelease(texte);
        return nullptr;
    }
    url->chemin = texte;
    return url;
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* tampon, CFIndex taille)
{
    return url && CFGetTypeID(url) == kCFTypeIDURL &&
           CFStringGetCString(url->chemin, reinterpret_cast<char*>(tampon), taille, kCFStringEncodingUTF8);
}

CFTypeID CFBundleGetTypeID()
{
    return kCFTypeIDBundle;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url)
{
    if (!EstDossier(CheminUrl(url))) return nullptr;
    __CFBundle* bundle = CFNouvelObjet<__CFBundle>(kCFTypeIDBundle, &LibereBundle);
    if (!bundle) return nullptr;
    bundle->url = static_cast<CFURLRef>(CFRetain(url));
    return bundle;
}

void CFBundleDeclareIdentifier(const char* identifiant)
{
    std::lock_guard<std::mutex> verrou(sVerrouIdentite);
    sIdentifiant = identifiant ? identifiant : "";
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifiant)
{
    const char* texte = CFStringGetCStringPtr(identifiant, kCFStringEncodingUTF8);
    std::lock_guard<std::mutex> verrou(sVerrouIdentite);
    if (!texte || sIdentifiant.empty() || sIdentifiant != texte) return nullptr;
    if (sBundlePropre) return sBundlePropre;
    std::string dossier;
    if (!DossierBundleDuModule(dossier)) return nullptr;
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(dossier.c_str()), static_cast<CFIndex>(dossier.size()), true);
    sBundlePropre = CFBundleCreate(nullptr, url);
    CFRelease(url);
    return sBundlePropre;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    if (!bundle || CFGetTypeID(bundle) != kCFTypeIDBundle) return nullptr;
    return static_cast<CFURLRef>(CFRetain(bundle->url));
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle)
{
    if (!bundle || CFGetTypeID(bundle) != kCFTypeIDBundle) return false;
    if (bundle->executable) return true;
    const char* dossier = CheminUrl(bundle->url);
    if (!dossier || dossier[0] != '/') return false;
    // X.ext -> X.ext/Contents/x86_64-linux/X.so
    std::string chemin(dossier);
    while (chemin.size() > 1 && chemin.back() == '/')
        chemin.pop_back();
    const std::size_t barre = chemin.rfind('/');
    std::string nom = chemin.substr(barre + 1);
    const std::size_t point = nom.rfind('.');
    if (point != std::string::npos && point > 0) nom.resize(point);
    if (nom.empty()) return false;
    chemin += kDossierCode + nom + kSuffixeCode;
    bundle->executable = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    return bundle->executable != nullptr;
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef nom)
{
    const char* texte = CFStringGetCStringPtr(nom, kCFStringEncodingUTF8);
    if (!bundle || CFGetTypeID(bundle) != kCFTypeIDBundle || !bundle->executable || !texte) return nullptr;
    return dlsym(bundle->executable, texte);
}

SInt16 CFBundleOpenBundleResourceMap(CFBundleRef bundle)
{
    return (bundle && CFGetTypeID(bundle) == kCFTypeIDBundle) ? kCarteRessourcesBundle : -1;
}
