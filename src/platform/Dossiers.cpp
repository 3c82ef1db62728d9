#include "platform/Dossiers.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace
{
// A base folder the XDG rules let an application create: private to the user.
constexpr mode_t kModeBaseXdg = 0700;

bool Copie(const std::string& source, char* chemin, std::size_t taille)
{
    if (!chemin || taille == 0 || source.size() >= taille) return false;
    std::memcpy(chemin, source.c_str(), source.size() + 1);
    return true;
}

std::string SansBarreFinale(std::string s)
{
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}
} // namespace

bool CreeDossierBase(const std::string& dossier)
{
    const std::size_t barre = dossier.rfind('/');
    if (barre == std::string::npos || barre == 0 || !DossierExiste(dossier.substr(0, barre).c_str()))
        return false;
    (void)mkdir(dossier.c_str(), kModeBaseXdg);
    return DossierExiste(dossier.c_str());
}

bool DossierExiste(const char* chemin)
{
    struct stat etat
    {
    };
    return chemin && *chemin && stat(chemin, &etat) == 0 && S_ISDIR(etat.st_mode);
}

void CreeDossier(const char* chemin)
{
    if (chemin && *chemin) (void)mkdir(chemin, 0755);
}

bool TrouveDossierPreferences(char* chemin, std::size_t taille)
{
    if (chemin && taille) *chemin = 0;
    std::string dossier;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        dossier = config;
    else
    {
        const char* maison = std::getenv("HOME");
        if (!maison || maison[0] != '/') return false;
        dossier = std::string(maison) + "/.config";
    }
    dossier = SansBarreFinale(dossier);
    if (!DossierExiste(dossier.c_str()) && !CreeDossierBase(dossier)) return false;
    return Copie(dossier, chemin, taille);
}

bool TrouveDossierSupportLocal(const char* dossierFabricant, char* chemin, std::size_t taille)
{
    if (chemin && taille) *chemin = 0;
    const char* donnees = std::getenv("XDG_DATA_DIRS");
    std::string liste = (donnees && *donnees) ? donnees : "/usr/local/share:/usr/share";
    std::string premier;
    std::size_t debut = 0;
    while (debut <= liste.size())
    {
        std::size_t fin = liste.find(':', debut);
        if (fin == std::string::npos) fin = liste.size();
        std::string dossier = SansBarreFinale(liste.substr(debut, fin - debut));
        debut = fin + 1;
        if (dossier.empty() || dossier[0] != '/') continue;
        if (premier.empty()) premier = dossier;
        if (dossierFabricant && DossierExiste((dossier + "/" + dossierFabricant).c_str()))
            return Copie(dossier, chemin, taille);
    }
    return !premier.empty() && Copie(premier, chemin, taille);
}
