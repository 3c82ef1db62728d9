// Deleting presets, one or a whole group, saving a new one and duplicating one.
//
// Only user presets (factory kind 0, number 1000 or more) are deleted. The tombstone "!removed#" is
// written over the information file (temporary file, rename) before the parameter file is removed;
// when it cannot be written nothing is removed. A deletion that removed nothing changes nothing and
// loads nothing, so unsaved edits survive; one that removed something posts the change notice, so
// other instances stop listing what is gone. A duplicate writes its parameter file, then its
// information file, and leaves nothing behind when any step fails.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include "platform/FichierLecture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
constexpr std::size_t kTailleMaxDossierEfface = 200; // the folder must be shorter than this
constexpr const char* kSuffixeCopie = " copy";
constexpr std::size_t kTailleMaxBaseCopie = 58; // 58 + " copy" fills a 64-byte name field
constexpr std::size_t kBlocCopie = 1024;
constexpr long kTailleMaxParametresCopie = 8L << 20;
constexpr const char* kBanqueUtilisateur = "User";
constexpr const char* kProjetQuelconque = "Any";
} // namespace

const InfoPreset* CGestionPreset::PresetListeA(int sousGroupe, int groupe, int position) const
{
    const auto g = mListeGroupe.find(groupe);
    if (g == mListeGroupe.end()) return nullptr;
    const auto s = g->second.SousGroupes.find(sousGroupe);
    if (s == g->second.SousGroupes.end()) return nullptr;
    const auto p = s->second.Presets.find(position);
    if (p == s->second.Presets.end() || p->second.Indice < 0 ||
        p->second.Indice >= static_cast<int>(mListePresets.size()))
        return nullptr;
    return &mListePresets[static_cast<std::size_t>(p->second.Indice)];
}

bool CGestionPreset::EffaceFichiers(int numero, int usine)
{
    if (usine != 0 || numero < kPremierUtilisateur ||
        std::strlen(mDossierUtilisateur) >= kTailleMaxDossierEfface)
        return false;
    char inf[CFichierRemplacement::kTailleChemin], prt[CFichierRemplacement::kTailleChemin];
    if (!CheminPreset(inf, sizeof inf, mDossierUtilisateur, numero, ".inf") ||
        !CheminPreset(prt, sizeof prt, mDossierUtilisateur, numero, ".prt"))
        return false;
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    // Only the preset the listing holds at this number is deleted, never one saved there since.
    InfoPreset lu{};
    if (!LectureInformationUtilisateur(numero, lu)) return false;
    CFichierRemplacement remplacement(inf);
    FILE* f = remplacement.Fichier();
    if (f == nullptr) return false;
    if (std::fwrite(kTombe, 1, std::strlen(kTombe), f) != std::strlen(kTombe)) remplacement.Echec();
    if (!remplacement.Termine()) return false;
    std::remove(prt);
    return true;
}

void CGestionPreset::ApresEffacement(int sousGroupe, int groupe)
{
    EcriturePresetFavori();
    IndiqueModificationDisque();
    InitImageDisquePresets();
    mPresetCourant = 0;
    mGroupeCourant = groupe >= 0 && groupe < mNombreGroupe ? groupe : 0;
    const int sousGroupes = EntreeOuVide(mListeGroupe, mGroupeCourant).NombreSousGroupe;
    mSousGroupeCourant = sousGroupe >= 0 && sousGroupe < sousGroupes ? sousGroupe : 0;
}

int CGestionPreset::ChargePlaceCourante()
{
    const int numero = SelectionPreset(mSousGroupeCourant, mGroupeCourant, 0);
    if (numero < 0 || mInfoCourant == nullptr) return 1;
    mInfoCourant->Numero = numero;
    return LecturePreset(numero, 0);
}

void CGestionPreset::EffacePreset(int sousGroupe, int groupe, int position)
{
    if (sousGroupe < 0 || groupe < 0 || position < 0) return;
    const InfoPreset* info = PresetListeA(sousGroupe, groupe, position);
    if (info == nullptr) return;
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    if (!EffaceFichiers(info->Numero, info->Usine))
    {
        RescanSiPerime();
        return;
    }
    ApresEffacement(sousGroupe, groupe);
    ChargePlaceCourante();
}

int CGestionPreset::EffaceBanque(int selecteur, int index)
{
    const auto g = mListeGroupe.find(selecteur == kNiveauGroupe ? index : mGroupeCourant);
    if (g == mListeGroupe.end()) return 1;
    // The presets of the group, or of its sub-group, as numbers: the listing is rebuilt afterwards.
    std::vector<std::pair<int, int>> cibles;
    for (const auto& [s, sousGroupe] : g->second.SousGroupes)
    {
        if (selecteur != kNiveauGroupe && s != index) continue;
        for (const auto& [p, preset] : sousGroupe.Presets)
            if (preset.Indice >= 0 && preset.Indice < static_cast<int>(mListePresets.size()))
            {
                const InfoPreset& info = mListePresets[static_cast<std::size_t>(preset.Indice)];
                cibles.emplace_back(info.Numero, info.Usine);
            }
    }
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    bool efface = false;
    for (const auto& [numero, usine] : cibles)
        efface = EffaceFichiers(numero, usine) || efface;
    if (!efface)
    {
        RescanSiPerime();
        return 1;
    }
    ApresEffacement(0, 0);
    mGroupeCourant = mSousGroupeCourant = 0;
    return ChargePlaceCourante();
}

int CGestionPreset::NouveauPreset(int garderIdent)
{
    const int resultat = EcriturePreset(garderIdent, 1, 0);
    if (resultat == 0 && mInfoCourant != nullptr) MiseAJourIndexCourant(mInfoCourant->Numero);
    return resultat;
}

bool CGestionPreset::CopieParametres(int source, int cible)
{
    char depuis[CFichierRemplacement::kTailleChemin], vers[CFichierRemplacement::kTailleChemin];
    if (!CheminPreset(depuis, sizeof depuis, DossierDuNumero(source), source, ".prt") ||
        !CheminPreset(vers, sizeof vers, mDossierUtilisateur, cible, ".prt"))
        return false;
    FILE* lu = OuvreFichierLecture(depuis, kTailleMaxParametresCopie);
    if (lu == nullptr) return false;
    CFichierRemplacement remplacement(vers);
    FILE* ecrit = remplacement.Fichier();
    bool ok = ecrit != nullptr;
    char bloc[kBlocCopie];
    while (ok)
    {
        const std::size_t n = std::fread(bloc, 1, sizeof bloc, lu);
        if (n > 0 && std::fwrite(bloc, 1, n, ecrit) != n) ok = false;
        if (n < sizeof bloc)
        {
            ok = ok && !std::ferror(lu);
            break;
        }
    }
    std::fclose(lu);
    if (!ok) remplacement.Echec();
    return remplacement.Termine();
}

int CGestionPreset::DuplicatePreset(int numero)
{
    if (numero < 0 || numero > kDernierUtilisateur || *mDossierUtilisateur == 0) return -1;
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    InfoPreset info{};
    if (LectureInformationPreset(numero, &info, DossierDuNumero(numero)) != 0) return -1;
    bool cree = false;
    const int nouveau = ReserveNumeroLibre(kPremierUtilisateur + 1, &cree);
    if (nouveau < 0) return -1;
    info.Numero = nouveau;
    info.Usine = 0;
    info.Favori = 0;
    char base[kTailleTexte] = {};
    std::memcpy(base, info.Nom, std::min(std::strlen(info.Nom), kTailleMaxBaseCopie));
    char nom[kTailleTexte];
    std::snprintf(nom, sizeof nom, "%s%s", base, kSuffixeCopie);
    CLigneTexte::NettoieTexte(info.Nom, nom, sizeof info.Nom);
    if (EstBanqueUsine(info.Banque))
        CLigneTexte::NettoieTexte(info.Banque, kBanqueUtilisateur, sizeof info.Banque);
    if (std::strcmp(info.Projet, " Factory") == 0 || std::strcmp(info.Projet, "Factory") == 0)
        CLigneTexte::NettoieTexte(info.Projet, kProjetQuelconque, sizeof info.Projet);
    info.Identificateur = CreateIdent();
    if (!CopieParametres(numero, nouveau))
    {
        LibereNumero(nouveau, cree);
        return -1;
    }
    if (EcritureInformationPreset(&info, -1, 0) != 0)
    {
        char prt[CFichierRemplacement::kTailleChemin];
        if (CheminPreset(prt, sizeof prt, mDossierUtilisateur, nouveau, ".prt")) std::remove(prt);
        LibereNumero(nouveau, cree);
        return -1;
    }
    mMapPresets[nouveau] = info;
    mNombrePresets = static_cast<int>(mMapPresets.size());
    EcriturePresetFavori();
    InitVecteurPresetTries();
    return nouveau;
}
