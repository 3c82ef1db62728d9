// The tag value lists as the browser and the plug-in's list parameters read them, and the current
// tag texts by field code. Indices outside a list read the empty text and change nothing.
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include <cstring>

int CGestionPreset::RetourneNbrListeChamp(int code) const
{
    const ListeChamp* liste = Liste(code);
    return liste != nullptr ? static_cast<int>(liste->Valeurs.size()) : 0;
}

void CGestionPreset::RetourneNomListeChamp(int code, char* texte, int index) const
{
    if (texte == nullptr) return;
    texte[0] = 0;
    const ListeChamp* liste = Liste(code);
    if (liste == nullptr || index < 0 || index >= static_cast<int>(liste->Valeurs.size())) return;
    CLigneTexte::NettoieTexte(texte, liste->Valeurs[static_cast<std::size_t>(index)].Texte, kTailleTexte);
}

void CGestionPreset::setListeChamp(int code, int index)
{
    const ListeChamp* liste = Liste(code);
    char* courant = TexteCourant(code);
    if (liste == nullptr || courant == nullptr || index < 0 ||
        index >= static_cast<int>(liste->Valeurs.size()))
        return;
    CLigneTexte::NettoieTexte(courant, liste->Valeurs[static_cast<std::size_t>(index)].Texte, kTailleTexte);
}

int CGestionPreset::RetourneIndexListeChamp(int code, const char* texte, int identificateur) const
{
    if (code == kChampNom)
    {
        for (std::size_t i = 0; i < mListePresetsSelect.size(); ++i)
        {
            const InfoPreset& info = mListePresetsSelect[i];
            const bool egal = identificateur >= 0 ? info.Identificateur == identificateur
                                                  : texte != nullptr && std::strcmp(info.Nom, texte) == 0;
            if (egal) return static_cast<int>(i);
        }
        return -1;
    }
    const ListeChamp* liste = Liste(code);
    if (liste == nullptr) return 0;
    if (texte == nullptr) return -1;
    for (std::size_t i = 0; i < liste->Valeurs.size(); ++i)
        if (std::strcmp(liste->Valeurs[i].Texte, texte) == 0) return static_cast<int>(i);
    return -1;
}

const char* CGestionPreset::RetourneNomChampCourant(int code) const
{
    // A tag text never set (no preset loaded yet) reads as "no preset".
    const char* texte = TexteCourant(code);
    return texte != nullptr && texte[0] == 0 ? "-" : texte;
}

const char* CGestionPreset::RetourneNomChampPreset(int code, int numero) const
{
    static const InfoPreset sVide{};
    const auto it = mMapPresets.find(numero);
    const InfoPreset& info = it != mMapPresets.end() ? it->second : sVide;
    return ChampDe(info, code);
}
