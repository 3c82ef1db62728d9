// Tag editing: the current tag texts the next save writes, and the browser's edits of stored presets
// (re-tag, favourite marks, renaming a preset, a tag value or a group, deleting by tag value).
//
// Every text passes the one sanitiser and is cut to 63 characters; a null or empty text leaves the tag
// as it was. Stored edits touch only user presets whose information file in the user folder reads
// back: a factory preset, or one that vanished since the scan, is skipped, so no record made of
// defaults is ever written. Each write goes through the information writer (temporary file, rename,
// change notice); a failed write leaves memory as it was for that preset.
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
constexpr int kFavoriNonAime = -2; // the one mark the re-tag path applies

// Sanitises texte into the tag; false when there was nothing to copy.
bool CopieTag(char* tag, const char* texte)
{
    if (texte == nullptr || *texte == 0) return false;
    char propre[CGestionPreset::kTailleTexte];
    CLigneTexte::NettoieTexte(propre, texte, sizeof propre);
    if (propre[0] == 0) return false;
    std::memcpy(tag, propre, sizeof propre);
    return true;
}
} // namespace

void CGestionPreset::ChangeNomPreset(const char* texte)
{
    CopieTag(mNomCourant, texte);
}
void CGestionPreset::ChangeNomBanque(const char* texte)
{
    CopieTag(mBanqueCourante, texte);
}
void CGestionPreset::ChangeNomGenre(const char* texte)
{
    CopieTag(mGenreCourant, texte);
}
void CGestionPreset::ChangeNomType(const char* texte)
{
    CopieTag(mTypeCourant, texte);
}
void CGestionPreset::ChangeNomFeeling(const char* texte)
{
    CopieTag(mFeelingCourant, texte);
}

void CGestionPreset::ChangeNomAuteur(const char* texte)
{
    if (CopieTag(mAuteurCourant, texte)) mAuteurSaisi = 1;
}

void CGestionPreset::ChangeNomProjet(const char* texte)
{
    if (CopieTag(mProjetCourant, texte)) mProjetSaisi = 1;
}

bool CGestionPreset::LectureInformationUtilisateur(int numero, InfoPreset& info)
{
    if (numero < kPremierUtilisateur) return false;
    if (LectureInformationPreset(numero, &info, mDossierUtilisateur) != 0)
    {
        // Another instance deleted the listed preset since the scan: its file is a tombstone now.
        if (mMapPresets.contains(numero) && EstTombe(numero)) mListePerimee = true;
        return false;
    }
    // Another instance deleted the listed preset and saved a new one at its number since the scan.
    if (const auto it = mMapPresets.find(numero);
        it != mMapPresets.end() && it->second.Identificateur != info.Identificateur)
    {
        mListePerimee = true;
        return false;
    }
    return true;
}

bool CGestionPreset::ReecritTag(int numero, int code, const char* valeur)
{
    InfoPreset info{};
    if (!LectureInformationUtilisateur(numero, info)) return false;
    std::memcpy(ChampDe(info, code), valeur, kTailleTexte);
    return EcritureInformationPreset(&info, -1, 0) == 0;
}

std::vector<int> CGestionPreset::UtilisateursPortant(int code, const char* valeur,
                                                     const Selections& selections) const
{
    // As numbers: the operations rescan afterwards.
    std::vector<int> numeros;
    for (const InfoPreset& info : mListePresets)
        if (info.Usine == 0 && std::strcmp(ChampDe(info, code), valeur) == 0 &&
            PasseColonnes(info, selections, -1))
            numeros.push_back(info.Numero);
    return numeros;
}

std::vector<int> CGestionPreset::RemplaceValeur(const std::vector<int>& numeros, int code, const char* ancien,
                                                const char (&neuf)[kTailleTexte], bool* autreValeur)
{
    std::vector<int> ecrits;
    for (int n : numeros)
    {
        // The comparison is made on the record the file holds, not on the listing's copy.
        InfoPreset info{};
        if (!LectureInformationUtilisateur(n, info)) continue;
        if (std::strcmp(ChampDe(info, code), ancien) != 0)
        {
            if (autreValeur != nullptr) *autreValeur = true;
            continue;
        }
        std::memcpy(ChampDe(info, code), neuf, sizeof neuf);
        if (EcritureInformationPreset(&info, -1, 0) == 0) ecrits.push_back(n);
    }
    return ecrits;
}

void CGestionPreset::ChangeNomChamp(const char* banque, const char* auteur, const char* type,
                                    const char* genre, const char* feeling, const char* projet,
                                    const char* nom, int favori, int numero)
{
    const auto it = mMapPresets.find(numero);
    if (it == mMapPresets.end()) return;
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    if (banque == nullptr)
    {
        // Other instances re-read the marks when told; an unchanged mark writes nothing.
        if (it->second.Favori == favori) return;
        SetFavori(numero, favori);
        EcriturePresetFavori();
        IndiqueModificationDisque();
        return;
    }
    struct stTag
    {
        const char* texte;
        int code;
    };
    const stTag tags[] = {{banque, kChampBanque}, {auteur, kChampAuteur},   {type, kChampType},
                          {genre, kChampGenre},   {feeling, kChampFeeling}, {projet, kChampProjet},
                          {nom, kChampNom}};
    InfoPreset travail{};
    if (!LectureInformationUtilisateur(numero, travail))
    {
        RescanSiPerime();
        return;
    }
    char propres[std::size(tags)][kTailleTexte] = {};
    bool texte = false;
    for (std::size_t i = 0; i < std::size(tags); ++i)
        if (CopieTag(propres[i], tags[i].texte))
        {
            std::memcpy(ChampDe(travail, tags[i].code), propres[i], kTailleTexte);
            texte = true;
        }
    // Without a text to store the file is left as it is (a rewrite would only change its date).
    if (texte && EcritureInformationPreset(&travail, -1, 0) != 0) return;
    InfoPreset& record = it->second;
    for (std::size_t i = 0; i < std::size(tags); ++i)
        if (propres[i][0] != 0)
        {
            std::memcpy(ChampDe(record, tags[i].code), propres[i], kTailleTexte);
            std::memcpy(TexteCourant(tags[i].code), propres[i], kTailleTexte);
        }
    record.Identificateur = travail.Identificateur;
    std::memcpy(record.DateModification, travail.DateModification, sizeof record.DateModification);
    if (favori == kFavoriNonAime) SetFavori(numero, favori);
    // Pending marks reach the file before the listing re-reads it.
    EcriturePresetFavori();
    InitVecteurPresetTries();
}

void CGestionPreset::RenameChamp(int code, const Selections& selections, const char* ancien,
                                 const char* nouveau, int numero)
{
    char neuf[kTailleTexte] = {};
    if (!CopieTag(neuf, nouveau)) return;
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    if (code == kChampNom)
    {
        InfoPreset* entree = nullptr;
        for (InfoPreset& info : mListePresets)
            if (info.Numero == numero && info.Usine == 0)
            {
                entree = &info;
                break;
            }
        if (entree == nullptr) return;
        const char* reference = ancien != nullptr ? ancien : entree->Nom;
        if (std::strcmp(reference, entree->Nom) != 0 || std::strcmp(entree->Nom, neuf) == 0) return;
        if (!ReecritTag(numero, kChampNom, neuf))
        {
            RescanSiPerime();
            return;
        }
        // The grouping and the selected list keep the old name until their next rebuild.
        std::memcpy(entree->Nom, neuf, sizeof neuf);
        if (const auto it = mMapPresets.find(numero); it != mMapPresets.end())
            std::memcpy(it->second.Nom, neuf, sizeof neuf);
        return;
    }
    // Renaming a value to itself would only rewrite dates: nothing is read or written.
    if (Liste(code) == nullptr || ancien == nullptr || std::strcmp(ancien, neuf) == 0) return;
    // The listing names the presets to look at; each file decides, as another instance may have given
    // one of them another value since the scan. A file holding another value makes the listing out
    // of date.
    bool autreValeur = false;
    const std::vector<int> renommes =
        RemplaceValeur(UtilisateursPortant(code, ancien, selections), code, ancien, neuf, &autreValeur);
    if (autreValeur) mListePerimee = true;
    if (renommes.empty())
    {
        RescanSiPerime();
        return;
    }
    InitImageDisquePresets();
    if (mInfoCourant == nullptr) return;
    MiseAJourIndexCourant(mInfoCourant->Numero);
    // The current preset's record follows its file; a factory preset has none in the user folder.
    InfoPreset lu{};
    if (LectureInformationUtilisateur(mInfoCourant->Numero, lu))
    {
        GardeChampsProgramme(lu);
        *mInfoCourant = lu;
    }
    SuitRenommage(renommes, code, ancien, neuf);
}

void CGestionPreset::SuitRenommage(const std::vector<int>& renommes, int code, const char* ancien,
                                   const char* neuf)
{
    // The next save writes the current tag texts into the current preset: when its file was renamed,
    // a text still holding the old value would put it back.
    if (mInfoCourant == nullptr ||
        std::find(renommes.begin(), renommes.end(), mInfoCourant->Numero) == renommes.end())
        return;
    std::memcpy(ChampDe(*mInfoCourant, code), neuf, kTailleTexte);
    if (std::strcmp(TexteCourant(code), ancien) == 0) std::memcpy(TexteCourant(code), neuf, kTailleTexte);
}

void CGestionPreset::ChangeAllNomGroupe(int selecteur, const char* nom)
{
    char neuf[kTailleTexte] = {};
    if (mInfoCourant == nullptr || !CopieTag(neuf, nom)) return;
    const bool groupes = selecteur == kNiveauGroupe;
    const int code = groupes ? mTriGroupe : mTriSousGroupe;
    // Under code 3 the level has no tag, hence no key to rename.
    if (Liste(code) == nullptr || (groupes ? mNombreGroupe : mNombreSousGroupeCourant) <= 0) return;
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    char cle[kTailleTexte];
    std::memcpy(cle, ChampDe(*mInfoCourant, code), sizeof cle);
    cle[kTailleTexte - 1] = 0;
    // The user presets of every group, or of every sub-group of the current group, as numbers: the
    // listing is rebuilt afterwards.
    std::vector<int> numeros;
    if (groupes)
        numeros = UtilisateursDesGroupes(-1, -1);
    else
        for (int s = 0; s < mNombreSousGroupeCourant; ++s)
        {
            const std::vector<int> sousGroupe = UtilisateursDesGroupes(mGroupeCourant, s);
            numeros.insert(numeros.end(), sousGroupe.begin(), sousGroupe.end());
        }
    const std::vector<int> renommes = RemplaceValeur(numeros, code, cle, neuf, nullptr);
    if (renommes.empty())
    {
        RescanSiPerime();
        return;
    }
    InitImageDisquePresets();
    SuitRenommage(renommes, code, cle, neuf);
    MiseAJourIndexCourant(mInfoCourant->Numero);
}

void CGestionPreset::EffaceChamp(int code, const Selections& selections, const char* valeur, int numero)
{
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    if (code == kChampNom)
    {
        InfoPreset info{};
        if (!LectureInformationUtilisateur(numero, info) || !EffaceFichiers(numero, info.Usine))
        {
            RescanSiPerime();
            return;
        }
        // The current place is kept and nothing is loaded: the record keeps the deleted preset's data.
        EcriturePresetFavori();
        IndiqueModificationDisque();
        InitImageDisquePresets();
        return;
    }
    if (Liste(code) == nullptr || valeur == nullptr) return;
    bool efface = false;
    for (int n : UtilisateursPortant(code, valeur, selections))
        efface = EffaceFichiers(n, 0) || efface;
    if (!efface)
    {
        RescanSiPerime();
        return;
    }
    ApresEffacement(0, 0);
    ChargePlaceCourante();
}
