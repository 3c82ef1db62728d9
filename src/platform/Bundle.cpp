#include "platform/Bundle.h"

#include <cstring>
#include <dlfcn.h>
#include <string>

bool CheminModule(const void* adresse, char* chemin, std::size_t taille)
{
    Dl_info info{};
    if (!chemin || taille == 0 || dladdr(adresse, &info) == 0 || !info.dli_fname) return false;
    const std::size_t longueur = std::strlen(info.dli_fname);
    if (longueur >= taille) return false;
    std::memcpy(chemin, info.dli_fname, longueur + 1);
    return true;
}

bool CheminRessourcesBundle(const void* adresse, char* chemin, std::size_t taille)
{
    char module[4096];
    if (!CheminModule(adresse, module, sizeof module)) return false;
    std::string s(module);
    // .../Contents/x86_64-linux/name.so -> .../Contents/Resources/
    for (int niveau = 0; niveau < 2; ++niveau)
    {
        const std::size_t barre = s.rfind('/');
        if (barre == std::string::npos) return false;
        s.resize(barre);
    }
    s += "/Resources/";
    if (s.size() >= taille) return false;
    std::memcpy(chemin, s.c_str(), s.size() + 1);
    return true;
}

bool GardeModuleCharge(const void* adresse)
{
    Dl_info info{};
    if (dladdr(adresse, &info) == 0 || !info.dli_fname) return false;
    // Already loaded: this only raises its count and marks it never to be unloaded.
    void* module = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return module != nullptr;
}
