// Sorting the listed presets by a group key, a sub-group key and the name, and building the two-level
// grouping and the six tag value lists from the sorted listing.
//
// Keys compare with strcmp, byte-wise and case-sensitive. Under code 3 ("All") every preset has the
// key "/". A run of byte-equal keys is one group (or sub-group); an empty key forms its own group.
#include "presets/GestionPreset.h"
#include "presets/TriPreset.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kCleTous = "/";
// Menu choice to sort code: Bank, Author, Project, Type, Style, Feeling, All.
constexpr int kCodeDuChoix[] = {CGestionPreset::kChampBanque, CGestionPreset::kChampAuteur,
                                CGestionPreset::kChampProjet, CGestionPreset::kChampType,
                                CGestionPreset::kChampGenre,  CGestionPreset::kChampFeeling,
                                CGestionPreset::kChampAucun};

void CopieNom(char (&nom)[64], const char* texte)
{
    const std::size_t n = strnlen(texte, sizeof nom - 1);
    std::memcpy(nom, texte, n);
    nom[n] = 0;
}
} // namespace

const char* CGestionPreset::Cle(const InfoPreset& info, int code) const
{
    const char* tag = code != kChampNom ? ChampDe(info, code) : nullptr;
    return tag != nullptr ? tag : kCleTous;
}

void CGestionPreset::ChangementTriGroupe(int selecteur, int choix)
{
    if (choix >= 0 && choix < static_cast<int>(std::size(kCodeDuChoix)))
        (selecteur == kNiveauSousGroupe ? mTriSousGroupe : mTriGroupe) = kCodeDuChoix[choix];
    TriListePresets();
    if (mInfoCourant != nullptr) MiseAJourIndexCourant(mInfoCourant->Numero);
}

void CGestionPreset::TriListePresets()
{
    if (mListePresets.empty())
    {
        mSousGroupeCourant = mGroupeCourant = mPresetCourant = -1;
        mNombreGroupe = -1;
        mNombreSousGroupeCourant = -1;
        // The current record says "no preset" only when presets exist but none is listed (the factory
        // filter hid them all); a library that holds none leaves the program's own record alone.
        if (mInfoCourant != nullptr && mNombrePresets > 0)
        {
            mInfoCourant->Numero = -1;
            mInfoCourant->Usine = 0;
            mInfoCourant->Favori = 0;
            for (char* t :
                 {mInfoCourant->Nom, mInfoCourant->Banque, mInfoCourant->Auteur, mInfoCourant->Projet,
                  mInfoCourant->Genre, mInfoCourant->Type, mInfoCourant->Feeling, mInfoCourant->Texte})
                std::strcpy(t, "-");
            std::strcpy(mInfoCourant->DateCreation, "-");
            std::strcpy(mInfoCourant->DateModification, "-");
        }
        mListeGroupe.clear();
        ViderListes();
        return;
    }
    // One sort by the three keys gives the order of the group sort, the sub-group sorts of each run
    // and the name sorts of each sub-run.
    std::sort(mListePresets.begin(), mListePresets.end(),
              [this](const InfoPreset& a, const InfoPreset& b)
              {
                  if (const int c = std::strcmp(Cle(a, mTriGroupe), Cle(b, mTriGroupe)); c != 0) return c < 0;
                  if (const int c = std::strcmp(Cle(a, mTriSousGroupe), Cle(b, mTriSousGroupe)); c != 0)
                      return c < 0;
                  return TriPreset()(a, b);
              });
    mNombreGroupe = MiseAJourListeGroupe();

    ViderListes();
    for (const InfoPreset& info : mListePresets)
        for (int code : {kChampAuteur, kChampBanque, kChampProjet, kChampGenre, kChampType, kChampFeeling})
        {
            ListeChamp& liste = *Liste(code);
            const char* tag = Cle(info, code);
            const bool connu =
                std::any_of(liste.Valeurs.begin(), liste.Valeurs.end(),
                            [tag](const ChampElement& e) { return std::strcmp(e.Texte, tag) == 0; });
            if (!connu)
            {
                ChampElement e;
                CopieNom(e.Texte, tag);
                liste.Valeurs.push_back(e);
            }
        }
    for (ListeChamp* l :
         {&mListeAuteur, &mListeBanque, &mListeProjet, &mListeGenre, &mListeType, &mListeFeeling})
    {
        std::sort(l->Valeurs.begin(), l->Valeurs.end(), TriElement());
        l->NombreActif = static_cast<int>(l->Valeurs.size());
        l->Actif = std::make_unique<int[]>(static_cast<std::size_t>(l->NombreActif) + 1);
    }
}

int CGestionPreset::MiseAJourListeGroupe()
{
    mListeGroupe.clear();
    if (mListePresets.empty()) return -1;
    const int fin = static_cast<int>(mListePresets.size());
    int groupe = 0;
    for (int debut = 0; debut < fin;)
    {
        const char* cle = Cle(mListePresets[debut], mTriGroupe);
        int suivant = debut + 1;
        while (suivant < fin && std::strcmp(Cle(mListePresets[suivant], mTriGroupe), cle) == 0)
            ++suivant;
        Groupe2& g = mListeGroupe[groupe++];
        CopieNom(g.Nom, cle);
        g.SousGroupes = MiseAJourListeSousGroupe(debut, debut, suivant);
        g.NombreSousGroupe = static_cast<int>(g.SousGroupes.size());
        for (const auto& [s, sousGroupe] : g.SousGroupes)
            g.NombrePreset += sousGroupe.NombrePreset;
        debut = suivant;
    }
    return groupe;
}

std::map<int, Groupe1> CGestionPreset::MiseAJourListeSousGroupe(int premier, int debut, int fin) const
{
    std::map<int, Groupe1> sousGroupes;
    int indice = 0;
    for (int d = debut; d < fin;)
    {
        const char* cle = Cle(mListePresets[d], mTriSousGroupe);
        int suivant = d + 1;
        while (suivant < fin && std::strcmp(Cle(mListePresets[suivant], mTriSousGroupe), cle) == 0)
            ++suivant;
        Groupe1& s = sousGroupes[indice++];
        CopieNom(s.Nom, cle);
        s.NombrePreset = suivant - d;
        s.Presets = MiseAJourListeSousGroupePreset(premier + (d - debut), d, suivant);
        d = suivant;
    }
    return sousGroupes;
}

std::map<int, Preset> CGestionPreset::MiseAJourListeSousGroupePreset(int premier, int debut, int fin) const
{
    std::map<int, Preset> presets;
    for (int k = 0; k < fin - debut; ++k)
    {
        Preset& p = presets[k];
        CopieNom(p.Nom, mListePresets[debut + k].Nom);
        p.Numero = mListePresets[debut + k].Numero;
        p.Indice = premier + k;
    }
    return presets;
}
