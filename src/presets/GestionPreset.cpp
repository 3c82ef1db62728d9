#include "presets/GestionPreset.h"

#include "platform/FichierEcriture.h"
#include "presets/LigneTexte.h"

#include <cstdio>
#include <cstring>

CGestionPreset::CGestionPreset(CClassePresetCallback* rappel, int type) : mRappel(rappel), mType(type) {}

CGestionPreset::~CGestionPreset()
{
    EcriturePresetFavori();
}

void CGestionPreset::SetPtInstall(const char* dossierUsine, const char* dossierUtilisateur)
{
    mDossierUsine = dossierUsine ? dossierUsine : "";
    mDossierUtilisateur = dossierUtilisateur ? dossierUtilisateur : "";
}

void CGestionPreset::IndiqueModificationDisque()
{
    if (!*mDossierUtilisateur) return; // no user folder: nothing is written anywhere
    char chemin[512];
    const int n = std::snprintf(chemin, sizeof chemin, "%sModif", mDossierUtilisateur);
    if (n < 0 || n >= static_cast<int>(sizeof chemin)) return;
    // The notice is shared by live instances and written in place, one whole line.
    if (FILE* f = OuvreFichierEcriture(chemin, eModeEcriture::Remplace))
    {
        CLigneTexte ligne;
        ligne.Cle("NUM_INSTANCE_MOD").Entier(mNumInstance, 6).Ecrit(f);
        std::fclose(f);
    }
}

const char* CGestionPreset::ChampDe(const InfoPreset& info, int code)
{
    switch (code)
    {
    case kChampBanque: return info.Banque;
    case kChampAuteur: return info.Auteur;
    case kChampProjet: return info.Projet;
    case kChampFeeling: return info.Feeling;
    case kChampGenre: return info.Genre;
    case kChampType: return info.Type;
    case kChampNom: return info.Nom;
    default: return nullptr;
    }
}

const ListeChamp* CGestionPreset::Liste(int code) const
{
    switch (code)
    {
    case kChampBanque: return &mListeBanque;
    case kChampAuteur: return &mListeAuteur;
    case kChampProjet: return &mListeProjet;
    case kChampFeeling: return &mListeFeeling;
    case kChampGenre: return &mListeGenre;
    case kChampType: return &mListeType;
    default: return nullptr;
    }
}

char* CGestionPreset::TexteCourant(int code)
{
    switch (code)
    {
    case kChampBanque: return mBanqueCourante;
    case kChampAuteur: return mAuteurCourant;
    case kChampProjet: return mProjetCourant;
    case kChampFeeling: return mFeelingCourant;
    case kChampGenre: return mGenreCourant;
    case kChampType: return mTypeCourant;
    case kChampNom: return mNomCourant;
    default: return nullptr;
    }
}

void CGestionPreset::CopieTagsCourants(const InfoPreset& info)
{
    CLigneTexte::NettoieTexte(mNomCourant, info.Nom, sizeof mNomCourant);
    CLigneTexte::NettoieTexte(mBanqueCourante, info.Banque, sizeof mBanqueCourante);
    CLigneTexte::NettoieTexte(mAuteurCourant, info.Auteur, sizeof mAuteurCourant);
    CLigneTexte::NettoieTexte(mTypeCourant, info.Type, sizeof mTypeCourant);
    CLigneTexte::NettoieTexte(mGenreCourant, info.Genre, sizeof mGenreCourant);
    CLigneTexte::NettoieTexte(mProjetCourant, info.Projet, sizeof mProjetCourant);
    CLigneTexte::NettoieTexte(mFeelingCourant, info.Feeling, sizeof mFeelingCourant);
}

void CGestionPreset::ViderListes()
{
    for (ListeChamp* l :
         {&mListeAuteur, &mListeBanque, &mListeProjet, &mListeGenre, &mListeType, &mListeFeeling})
    {
        l->Valeurs.clear();
        l->Actif.reset();
        l->NombreActif = 0;
    }
}
