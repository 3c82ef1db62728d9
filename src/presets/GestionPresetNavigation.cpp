// Places in the grouping (sub-group, group, position), the current place, and the getters the menus,
// the previous/next buttons and the preset texts read. A place beyond what was built reads the empty
// entry (index 0: the first listed preset); nothing is inserted by a lookup.
#include "presets/GestionPreset.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kSansPreset = "-";
constexpr const char* kCleTous = "All";

void Ecrit(char* texte, const char* source)
{
    if (texte == nullptr) return;
    std::snprintf(texte, CGestionPreset::kTailleTexte, "%s", source);
}
// One text field of the preset found at a place, or "-" without one.
template <std::size_t N> void EcritChamp(char* texte, const InfoPreset* info, char (InfoPreset::*champ)[N])
{
    Ecrit(texte, info != nullptr ? info->*champ : kSansPreset);
}
} // namespace

const InfoPreset* CGestionPreset::PresetA(int sousGroupe, int groupe, int position) const
{
    if (sousGroupe < 0 || groupe < 0 || mListePresets.empty()) return nullptr;
    const Groupe2& g = EntreeOuVide(mListeGroupe, groupe);
    const Groupe1& s = EntreeOuVide(g.SousGroupes, sousGroupe);
    const Preset& p = EntreeOuVide(s.Presets, position);
    if (p.Indice < 0 || p.Indice >= static_cast<int>(mListePresets.size())) return nullptr;
    return &mListePresets[static_cast<std::size_t>(p.Indice)];
}

int CGestionPreset::SelectionPreset(int sousGroupe, int groupe, int position) const
{
    if (position < 0 || mNombrePresets == 0) return -1;
    const InfoPreset* info = PresetA(sousGroupe, groupe, position);
    return info != nullptr ? info->Numero : -1;
}

int CGestionPreset::ChangeGroupePreset(int sousGroupe, int groupe, int position)
{
    mSousGroupeCourant = sousGroupe;
    mGroupeCourant = groupe;
    mPresetCourant = position;
    return LecturePreset(SelectionPreset(sousGroupe, groupe, position), 0);
}

int CGestionPreset::ChangePreset(int position)
{
    mPresetCourant = position;
    return LecturePreset(SelectionPreset(mSousGroupeCourant, mGroupeCourant, position), 0);
}

int CGestionPreset::LoadGroupePreset(int sousGroupe, int groupe, int position)
{
    return LecturePreset(SelectionPreset(sousGroupe, groupe, position), 0);
}

void CGestionPreset::MiseAJourIndexCourant(int numero)
{
    mSousGroupeCourant = mGroupeCourant = mPresetCourant = 0;
    if (numero < 0)
    {
        if (mNombreGroupe < 0) mSousGroupeCourant = mGroupeCourant = mPresetCourant = -1;
        return;
    }
    for (const auto& [g, groupe] : mListeGroupe)
    {
        mNombreSousGroupeCourant = groupe.NombreSousGroupe;
        for (const auto& [s, sousGroupe] : groupe.SousGroupes)
            for (const auto& [p, preset] : sousGroupe.Presets)
            {
                if (preset.Indice < 0 || preset.Indice >= static_cast<int>(mListePresets.size())) continue;
                const InfoPreset& liste = mListePresets[static_cast<std::size_t>(preset.Indice)];
                if (liste.Numero != numero) continue;
                mSousGroupeCourant = s;
                mGroupeCourant = g;
                mPresetCourant = p;
                if (mInfoCourant != nullptr)
                {
                    mInfoCourant->Usine = liste.Usine;
                    mInfoCourant->Numero = liste.Numero;
                    mInfoCourant->Pitch = liste.Pitch;
                    mInfoCourant->FreqEch = liste.FreqEch;
                    mInfoCourant->NbrSampleTotal = liste.NbrSampleTotal;
                    mInfoCourant->Stereo = liste.Stereo;
                }
                return;
            }
    }
}

int CGestionPreset::RetourneNombreGroupe(int selecteur, int groupe) const
{
    if (mListePresets.empty()) return -1;
    if (selecteur == kNiveauGroupe) return mNombreGroupe;
    return EntreeOuVide(mListeGroupe, groupe < 0 ? mGroupeCourant : groupe).NombreSousGroupe;
}

int CGestionPreset::RetourneNombreSousGroupe(int selecteur, int groupe) const
{
    if (mListePresets.empty()) return -1;
    return selecteur == kNiveauGroupe ? EntreeOuVide(mListeGroupe, groupe).NombreSousGroupe : 0;
}

int CGestionPreset::RetourneNombrePreset(int selecteur, int sousGroupe, int groupe) const
{
    if (mListePresets.empty()) return -1;
    const Groupe2& g = EntreeOuVide(mListeGroupe, groupe);
    if (selecteur == kNiveauGroupe)
        return mTriGroupe == kChampAucun ? static_cast<int>(mListePresets.size()) : g.NombrePreset;
    if (mTriSousGroupe == kChampAucun) return g.NombrePreset;
    return sousGroupe >= 0 && sousGroupe < g.NombreSousGroupe
               ? EntreeOuVide(g.SousGroupes, sousGroupe).NombrePreset
               : 0;
}

int CGestionPreset::RetourneNombrePresetCourant() const
{
    return RetourneNombrePreset(kNiveauSousGroupe, mSousGroupeCourant, mGroupeCourant);
}

int CGestionPreset::RetourneUseFactory(int code) const
{
    if (mInfoCourant == nullptr) return code == kFiltreUsine ? 1 : 0;
    switch (code)
    {
    case kFiltreUsine: return mInfoCourant->CacheUsine == 0 ? 1 : 0;
    case kFiltreFavoris: return mInfoCourant->FavorisSeuls;
    case kFiltreNonAimes: return mInfoCourant->CacheNonAimes;
    default: return 0;
    }
}

void CGestionPreset::RetourneNomPreset(char* cleSousGroupe, char* cleGroupe, char* nom, int sousGroupe,
                                       int groupe, int position) const
{
    const InfoPreset* info = groupe < 0 ? nullptr : PresetA(sousGroupe, groupe, position);
    if (info == nullptr)
    {
        for (char* t : {cleSousGroupe, cleGroupe, nom})
            Ecrit(t, kSansPreset);
        return;
    }
    Ecrit(cleSousGroupe, mTriSousGroupe == kChampAucun ? kCleTous : Cle(*info, mTriSousGroupe));
    Ecrit(cleGroupe, mTriGroupe == kChampAucun ? kCleTous : Cle(*info, mTriGroupe));
    Ecrit(nom, info->Nom);
}

void CGestionPreset::RetourneNomPresetCourant(char* nom) const
{
    char cles[2][kTailleTexte];
    RetourneNomPreset(cles[0], cles[1], nom, mSousGroupeCourant, mGroupeCourant, mPresetCourant);
}

void CGestionPreset::RetourneNomGroupe(char* cleSousGroupe, char* cleGroupe, int sousGroupe, int groupe) const
{
    char nom[kTailleTexte];
    RetourneNomPreset(cleSousGroupe, cleGroupe, nom, sousGroupe, groupe, 0);
}

void CGestionPreset::RetourneNomGroupeCourant(char* texte, int selecteur) const
{
    char cles[2][kTailleTexte];
    char nom[kTailleTexte];
    RetourneNomPreset(cles[0], cles[1], nom, mSousGroupeCourant, mGroupeCourant, mPresetCourant);
    Ecrit(texte, selecteur == kNiveauSousGroupe ? cles[1] : cles[0]);
}

void CGestionPreset::RetourneNomCourant(char* texte, int code) const
{
    switch (code)
    {
    case kChampBanque: RetourneNomBanque(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant); break;
    case kChampAuteur: RetourneNomAuteur(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant); break;
    case kChampProjet: RetourneNomProjet(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant); break;
    case kChampFeeling: RetourneNomFeeling(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant); break;
    case kChampGenre: RetourneNomGenre(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant); break;
    case kChampType: RetourneNomType(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant); break;
    default: break;
    }
}

void CGestionPreset::RetourneNomBanque(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::Banque);
}

void CGestionPreset::RetourneNomAuteur(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::Auteur);
}

void CGestionPreset::RetourneNomProjet(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::Projet);
}

void CGestionPreset::RetourneNomGenre(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::Genre);
}

void CGestionPreset::RetourneNomType(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::Type);
}

void CGestionPreset::RetourneNomFeeling(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::Feeling);
}

void CGestionPreset::RetourneDateCreation(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::DateCreation);
}

void CGestionPreset::RetourneDateModification(char* texte, int sousGroupe, int groupe, int position) const
{
    EcritChamp(texte, PresetA(sousGroupe, groupe, position), &InfoPreset::DateModification);
}

void CGestionPreset::RetourneNomFichier(char* texte, int sousGroupe, int groupe, int position) const
{
    const InfoPreset* info = PresetA(sousGroupe, groupe, position);
    if (texte == nullptr) return;
    if (info == nullptr)
        Ecrit(texte, kSansPreset);
    else
        std::snprintf(texte, kTailleTexte, "p%.4d:%d", info->Numero, info->Identificateur);
}

int CGestionPreset::RetourneIdentificateur(int sousGroupe, int groupe, int position) const
{
    const InfoPreset* info = PresetA(sousGroupe, groupe, position);
    return info != nullptr ? info->Identificateur : -1;
}

void CGestionPreset::RetourneDateCreationCourant(char* texte) const
{
    RetourneDateCreation(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant);
}

void CGestionPreset::RetourneDateModificationCourant(char* texte) const
{
    RetourneDateModification(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant);
}

void CGestionPreset::RetourneNomFichierCourant(char* texte) const
{
    RetourneNomFichier(texte, mSousGroupeCourant, mGroupeCourant, mPresetCourant);
}

int CGestionPreset::RetourneIdentificateurCourant() const
{
    return RetourneIdentificateur(mSousGroupeCourant, mGroupeCourant, mPresetCourant);
}
