// Saving the program being edited as a preset: over the user preset it came from, or as a new user
// preset at the first free number, and the free-number searches.
//
// A save writes the parameter file first, then the information file, each to a temporary name renamed
// over the target, and only then updates the records and the listing. A failed write answers 1, removes
// what this save created, and leaves the current record, the tag texts, the records and the listing as
// they were. Nothing is ever written into the factory folder: a save over a factory number, or over a
// record marked factory, becomes a save as new.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include "platform/FichierEcriture.h"
#include "platform/FichierLecture.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
// The longest user folder a save accepts; the preset file name and the temporary suffix fit after it.
constexpr std::size_t kTailleMaxDossierUtilisateur = 200;
constexpr int kPremierLibre = CGestionPreset::kPremierUtilisateur + 1;
constexpr const char* kBanqueUtilisateur = "User";
constexpr const char* kAuteurUtilisateur = "User";
constexpr const char* kProjetQuelconque = "Any";
constexpr const char* kTexteVide = "-";
constexpr const char* kJetonTombe = "removed";
// A tombstone is one token; a larger file is a damaged preset, never a free number.
constexpr long kTailleMaxTombe = 4096;

// Factory bank names that a preset saved as new leaves for the user bank.
constexpr std::array<const char*, 10> kBanquesUsine = {
    " Factory",   "Factory",  "FactoryTESK4", "FactoryTESK3", "FactoryMX3",
    "FactorySeq", "Fact.Seq", "Fact.Layer",   "FactoryFM",    "FactoryLayer",
};

void Copie(char* champ, std::size_t taille, const char* texte)
{
    CLigneTexte::NettoieTexte(champ, texte, taille);
}
} // namespace

bool CGestionPreset::EstTombe(int numero) const
{
    char chemin[CFichierRemplacement::kTailleChemin];
    if (!CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, numero, ".inf")) return false;
    // A file of its own: a link, even to a tombstone, is something else standing at the number.
    struct stat etat
    {
    };
    if (lstat(chemin, &etat) != 0 || !S_ISREG(etat.st_mode)) return false;
    FILE* f = OuvreFichierLecture(chemin, kTailleMaxTombe);
    if (f == nullptr) return false;
    char jeton[kTailleTexte];
    const int fin = CLigneTexte::LectureChaine(f, jeton, sizeof jeton);
    std::fclose(f);
    return fin != 1 && std::strcmp(jeton, kJetonTombe) == 0;
}

bool CGestionPreset::EstBanqueUsine(const char* banque)
{
    for (const char* nom : kBanquesUsine)
        if (std::strcmp(banque, nom) == 0) return true;
    return false;
}

bool CGestionPreset::RienAuNumero(int numero) const
{
    for (const char* extension : {".inf", ".init", ".prt"})
    {
        char chemin[CFichierRemplacement::kTailleChemin];
        struct stat etat
        {
        };
        // ENOTDIR: the folder itself is not one, so nothing can stand there either.
        if (!CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, numero, extension) ||
            lstat(chemin, &etat) == 0 || (errno != ENOENT && errno != ENOTDIR))
            return false;
    }
    return true;
}

int CGestionPreset::RechercheNumeroLibre(int depuis)
{
    // Only a number where nothing stands, or a true tombstone, is free: anything the library cannot
    // read (a damaged or oversized file, a FIFO, a link, a directory, parameters left alone) is
    // somebody's and is kept as it is.
    for (int n = depuis < kPremierLibre ? kPremierLibre : depuis; n <= kDernierUtilisateur; ++n)
        if (RienAuNumero(n) || EstTombe(n)) return n;
    return -1;
}

int CGestionPreset::ReserveNumeroLibre(int depuis, bool* cree)
{
    *cree = false;
    for (int n = RechercheNumeroLibre(depuis); n >= 0; n = RechercheNumeroLibre(n + 1))
    {
        char chemin[CFichierRemplacement::kTailleChemin];
        if (!CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, n, ".inf")) return -1;
        // A tombstone already standing there is taken over: the folder's lock keeps it ours.
        if (EstTombe(n)) return n;
        // Created here or not at all: another writer's claim, or anything else standing at the path,
        // moves the search on.
        FILE* f = OuvreFichierEcriture(chemin, eModeEcriture::Nouveau);
        if (f == nullptr)
        {
            if (errno == EEXIST) continue;
            return kEchecReservation;
        }
        const bool ecrit = std::fputs(kTombe, f) >= 0;
        if (std::fclose(f) == 0 && ecrit)
        {
            *cree = true;
            return n;
        }
        std::remove(chemin);
        return kEchecReservation;
    }
    return -1;
}

void CGestionPreset::LibereNumero(int numero, bool cree)
{
    char chemin[CFichierRemplacement::kTailleChemin];
    if (cree && CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, numero, ".inf")) std::remove(chemin);
}

int CGestionPreset::RechercheNumeroFactoryLibre() const
{
    if (mMapPresets.empty()) return kPremierUtilisateur;
    int plusHaut = -1;
    for (const auto& [numero, info] : mMapPresets)
        if (numero < kPremierUtilisateur) plusHaut = numero;
    return plusHaut + 1;
}

bool CGestionPreset::EcritureParametresPreset(int numero)
{
    char chemin[CFichierRemplacement::kTailleChemin];
    if (mRappel == nullptr || numero < kPremierUtilisateur ||
        !CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, numero, ".prt"))
        return false;
    CFichierRemplacement remplacement(chemin);
    FILE* f = remplacement.Fichier();
    if (f == nullptr) return false;
    if (mRappel->EcritureParametres(f) != 0) remplacement.Echec();
    return remplacement.Termine();
}

void CGestionPreset::AppliqueReglesNouveau()
{
    if (EstBanqueUsine(mBanqueCourante))
    {
        Copie(mBanqueCourante, sizeof mBanqueCourante, kBanqueUtilisateur);
        if (mAuteurSaisi == 0) Copie(mAuteurCourant, sizeof mAuteurCourant, kAuteurUtilisateur);
        if (mProjetSaisi == 0) Copie(mProjetCourant, sizeof mProjetCourant, kProjetQuelconque);
    }
    if (std::strcmp(mProjetCourant, " Factory") == 0 || std::strcmp(mProjetCourant, "Factory") == 0)
        Copie(mProjetCourant, sizeof mProjetCourant, kProjetQuelconque);
}

void CGestionPreset::CopieTagsVersRecord(InfoPreset& info) const
{
    Copie(info.Nom, sizeof info.Nom, mNomCourant);
    Copie(info.Banque, sizeof info.Banque, mBanqueCourante);
    Copie(info.Auteur, sizeof info.Auteur, mAuteurCourant);
    Copie(info.Projet, sizeof info.Projet, mProjetCourant);
    Copie(info.Genre, sizeof info.Genre, mGenreCourant);
    Copie(info.Type, sizeof info.Type, mTypeCourant);
    Copie(info.Feeling, sizeof info.Feeling, mFeelingCourant);
    Copie(info.Texte, sizeof info.Texte, kTexteVide);
}

int CGestionPreset::EcriturePreset(int garderIdent, int commeNouveau, int sansParametres)
{
    if (std::strlen(mDossierUtilisateur) > kTailleMaxDossierUtilisateur) return 1;
    if (mInfoCourant == nullptr || *mDossierUtilisateur == 0) return 1;
    // From the choice of the number to the last rename: no other instance writes in between.
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    InfoPreset& info = *mInfoCourant;
    // Only a user preset held by the library is saved over; anything else becomes a new preset.
    if (commeNouveau == 0)
    {
        const int trouve = ExistePresetIdentificateur(info.Identificateur, 0);
        const auto it = mMapPresets.find(info.Numero);
        if (trouve < 0 || info.Numero < kPremierUtilisateur ||
            (it != mMapPresets.end() && it->second.Usine != 0))
            commeNouveau = 1;
        // A save over writes only the preset it loaded: another instance may have deleted it and saved
        // another at its number.
        InfoPreset lu{};
        if (commeNouveau == 0 &&
            (!LectureInformationUtilisateur(info.Numero, lu) || lu.Identificateur != info.Identificateur))
        {
            InitImageDisquePresets();
            return 1;
        }
    }
    // Everything a failed save must give back.
    const InfoPreset avant = info;
    char tagsAvant[7][kTailleTexte];
    char* tags[7] = {mNomCourant,   mBanqueCourante, mAuteurCourant, mProjetCourant,
                     mGenreCourant, mTypeCourant,    mFeelingCourant};
    for (int i = 0; i < 7; ++i)
        std::memcpy(tagsAvant[i], tags[i], kTailleTexte);
    const auto restaure = [&]
    {
        info = avant;
        for (int i = 0; i < 7; ++i)
            std::memcpy(tags[i], tagsAvant[i], kTailleTexte);
    };

    int n = 0;
    bool cree = false;
    if (commeNouveau != 0)
    {
        n = ReserveNumeroLibre(kPremierLibre, &cree);
        if (n == kEchecReservation) return 1;
        if (n < kPremierUtilisateur || n > kDernierUtilisateur) return -1;
        AppliqueReglesNouveau();
        CopieTagsVersRecord(info);
        info.Numero = n;
        info.Usine = 0;
        info.Favori = 0;
        if (garderIdent == 0 || info.Identificateur < 1) info.Identificateur = CreateIdent();
        DateCourante(info.DateCreation);
        DateCourante(info.DateModification);
    }
    else
    {
        CopieTagsVersRecord(info);
        n = info.Numero;
        if (n < kPremierUtilisateur || n > kDernierUtilisateur) return -1;
        info.Usine = 0;
    }

    // The parameter file first, so that no listed preset ever lacks its parameters.
    char cheminParametres[CFichierRemplacement::kTailleChemin];
    const bool parametresNeufs = commeNouveau != 0 && sansParametres == 0;
    if (sansParametres == 0 && !EcritureParametresPreset(n))
    {
        LibereNumero(n, cree);
        restaure();
        return 1;
    }
    if (EcritureInformationPreset(&info, -1, 0) != 0)
    {
        if (parametresNeufs &&
            CheminPreset(cheminParametres, sizeof cheminParametres, mDossierUtilisateur, n, ".prt"))
            std::remove(cheminParametres);
        LibereNumero(n, cree);
        restaure();
        return 1;
    }

    InfoPreset& entree = mMapPresets[n];
    if (commeNouveau != 0)
    {
        entree = InfoPreset{};
        entree.NbrSampleTotal = info.NbrSampleTotal;
        entree.Stereo = info.Stereo;
        entree.FreqEch = info.FreqEch;
        entree.Pitch = info.Pitch;
        entree.Identificateur = info.Identificateur;
        entree.Favori = 0;
        std::memcpy(entree.DateCreation, info.DateCreation, sizeof entree.DateCreation);
    }
    else
        entree.Favori = info.Favori;
    CopieTags(entree, info);
    Copie(entree.Texte, sizeof entree.Texte, kTexteVide);
    entree.Numero = n;
    entree.Usine = 0;
    std::memcpy(entree.DateModification, info.DateModification, sizeof entree.DateModification);
    mNombrePresets = static_cast<int>(mMapPresets.size());
    // Pending marks reach the file before the listing re-reads it.
    EcriturePresetFavori();
    InitVecteurPresetTries();
    if (commeNouveau == 0) MiseAJourIndexCourant(n);
    mAuteurSaisi = 0;
    mProjetSaisi = 0;
    return 0;
}
