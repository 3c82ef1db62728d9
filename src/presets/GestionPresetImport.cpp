// Bank import: the presets of a bank file become new user presets, all in one bank whose name no
// listed preset uses yet; a preset whose identifier the library already holds, or a block the
// plug-in refuses (one marked "VERSION_MX3"), is passed over.
//
// The header is three key lines in order, TYPE_PRESET (when a kind is asked; a bank without it is
// accepted for any kind), TYPE_EXPORT and VERSION. Result: 0 imported (also when nothing was new);
// 1 another kind; 2 another product; 3 not a bank header, 3 winning over 2 and 2 over 1, and also a
// bank that cannot be read or holds a zero byte (nothing is imported); -1 no free number left for a
// preset.
//
// Each block's information lines are read by the plug-in from the export's defaults; its body is
// copied through a 1024-byte window up to the first "!FIN_PRESET#", the window carrying 11 bytes
// from one read to the next so that a marker split across two reads is still found, and the bank
// positioned just after the marker. The parameter file is written first (temporary file, rename),
// then the information file; a body that ends without its marker leaves neither and ends the import,
// and presets imported before it stay. Texts from the bank pass the sanitiser; nothing of a bank's
// content ever becomes part of a path.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include "platform/FichierLecture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int kTailleJeton = 64; // header tokens keep at most 63 characters
constexpr std::size_t kTailleFenetre = 1024;
constexpr char kMarqueFin[] = "!FIN_PRESET#";
constexpr std::size_t kTailleMarque = sizeof kMarqueFin - 1;
constexpr std::size_t kReport = kTailleMarque - 1; // bytes carried from one read to the next
constexpr int kNumeroImport = 1;                   // the value handed to the hook for another kind

// Results of the plug-in's information reader that end a block.
enum VerdictBloc
{
    kFinBloc = 3,
    kFinFichier = -1,
    kAutreGestion = 5,
};

bool Egal(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// The record every block starts from: the export's default texts and the numbers of an import.
InfoPreset RecordImport()
{
    InfoPreset info = CGestionPreset::InformationDefaut();
    info.Pitch = 1.0f;
    info.FreqEch = -1;
    info.Identificateur = -1;
    info.Numero = -1;
    return info;
}

// A text the hook may keep: a copy of the caller's name, or empty.
struct stNom
{
    explicit stNom(const char* nom) { std::snprintf(texte, sizeof texte, "%s", nom != nullptr ? nom : ""); }
    char texte[CGestionPreset::kTailleTexte];
};
} // namespace

int CGestionPreset::BanqueExiste(const char* banque) const
{
    for (const InfoPreset& info : mListePresets)
        if (Egal(info.Banque, banque)) return 1;
    return 0;
}

void CGestionPreset::NomBanqueUnique(char* nom, const char* banque) const
{
    CLigneTexte::NettoieTexte(nom, banque, kTailleTexte);
    // Every listed preset holds one bank, so one of the first size + 1 suffixes is free.
    const std::string base = nom;
    for (std::size_t k = 1; BanqueExiste(nom) != 0 && k <= mListePresets.size() + 1; ++k)
    {
        const std::string chiffres = std::to_string(k);
        // Name and digits stay within the field: the name gives way to the digits.
        const std::string essai = base.substr(0, kTailleTexte - 1 - chiffres.size()) + chiffres;
        std::memcpy(nom, essai.c_str(), essai.size() + 1);
    }
}

bool CGestionPreset::CopieCorps(FILE* banque, FILE* ecrit, bool* ecritureReussie)
{
    char fenetre[kTailleFenetre];
    std::size_t valides = std::fread(fenetre, 1, kReport, banque);
    while (true)
    {
        const std::size_t n = std::fread(fenetre + valides, 1, sizeof fenetre - valides, banque);
        if (n == 0) return false;
        valides += n;
        std::size_t p = 0;
        bool trouve = false;
        for (; p + kTailleMarque <= valides; ++p)
        {
            const void* debut = std::memchr(fenetre + p, kMarqueFin[0], valides - kTailleMarque + 1 - p);
            if (debut == nullptr) break;
            p = static_cast<std::size_t>(static_cast<const char*>(debut) - fenetre);
            if (std::memcmp(fenetre + p, kMarqueFin, kTailleMarque) == 0)
            {
                trouve = true;
                break;
            }
        }
        const std::size_t garde = trouve ? 0 : std::min(kReport, valides);
        const std::size_t sortie = trouve ? p : valides - garde;
        if (ecrit != nullptr && sortie > 0 && std::fwrite(fenetre, 1, sortie, ecrit) != sortie)
            *ecritureReussie = false;
        if (trouve)
        {
            // Back to just after the marker: what the window read beyond it is the next block's.
            const long recul = static_cast<long>(valides - p - kTailleMarque);
            return std::fseek(banque, -recul, SEEK_CUR) == 0;
        }
        std::memmove(fenetre, fenetre + sortie, garde);
        valides = garde;
    }
}

bool CGestionPreset::LectureInterrompue(FILE* fichier)
{
    const long debut = std::ftell(fichier);
    long taille = -1;
    if (mRappel == nullptr || debut < 0 || std::fseek(fichier, 0, SEEK_END) != 0 ||
        (taille = std::ftell(fichier)) < 0 || std::fseek(fichier, debut, SEEK_SET) != 0)
        return false;
    // The blocks read as the import reads them, nothing written: only where the reading ends counts.
    bool interrompue = false;
    while (!std::feof(fichier))
    {
        InfoPreset info = RecordImport();
        mRappel->InitLectureInfo();
        int verdict = 0;
        do
            verdict = mRappel->LectureParametresInformation(fichier, &info);
        while (verdict != kFinBloc && verdict != kFinFichier && verdict != kAutreGestion);
        if (verdict == kFinFichier) interrompue = std::ftell(fichier) < taille;
        if (verdict != kFinBloc) break;
        char cle[kTailleJeton];
        CLigneTexte::LectureChaine(fichier, cle, sizeof cle);
        std::fgetc(fichier);
        bool ignore = true;
        if (!CopieCorps(fichier, nullptr, &ignore)) break;
    }
    std::clearerr(fichier);
    mPresetAIgnorer = 0;
    return std::fseek(fichier, debut, SEEK_SET) != 0 || interrompue;
}

int CGestionPreset::ImportBanque(const char* chemin, const char* type, int drapeau, const char* nom1,
                                 const char* nom2, const char* nom3, const char* nom4)
{
    if (chemin == nullptr || std::strlen(chemin) >= kTailleMaxCheminBanque) return kEnteteInvalide;
    // A bank that cannot be read (missing, unreadable, not a regular file, too large) has no header
    // to accept: it answers as one whose header is not a bank's, never as imported.
    FILE* f = OuvreFichierLecture(chemin, kTailleMaxBanque);
    if (f == nullptr) return kEnteteInvalide;
    const int resultat = ReadImportFile(type, drapeau, nom1, nom2, nom3, nom4, f);
    std::fclose(f);
    return resultat;
}

int CGestionPreset::ReadImportFile(const char* type, int, const char* nom1, const char* nom2,
                                   const char* nom3, const char* nom4, FILE* fichier)
{
    if (fichier == nullptr) return kEnteteInvalide;

    char cle[kTailleJeton], valeur[kTailleJeton];
    const auto produitAccepte = [&]
    { return Egal(valeur, nom1) || Egal(valeur, nom2) || Egal(valeur, nom3) || Egal(valeur, nom4); };
    int statut = kImporte;
    bool cleLue = false;
    if (type != nullptr)
    {
        CLigneTexte::LectureChaine(fichier, cle, sizeof cle);
        if (std::strcmp(cle, "TYPE_PRESET") == 0)
        {
            CLigneTexte::LectureChaine(fichier, valeur, sizeof valeur);
            if (std::strcmp(valeur, type) != 0) statut = kAutreType;
        }
        else
        {
            // No kind line: the key read may be the product line, and the bank suits any kind.
            statut = kEnteteInvalide;
            cleLue = true;
        }
    }
    if (cleLue)
    {
        if (std::strcmp(cle, "TYPE_EXPORT") == 0)
        {
            CLigneTexte::LectureChaine(fichier, valeur, sizeof valeur);
            statut = produitAccepte() ? kImporte : kAutreProduit;
        }
    }
    else
    {
        CLigneTexte::LectureChaine(fichier, cle, sizeof cle);
        if (std::strcmp(cle, "TYPE_EXPORT") == 0)
        {
            CLigneTexte::LectureChaine(fichier, valeur, sizeof valeur);
            if (!produitAccepte()) statut = kAutreProduit;
        }
        else
            statut = kEnteteInvalide;
    }
    CLigneTexte::LectureChaine(fichier, cle, sizeof cle);
    if (std::strcmp(cle, "VERSION") == 0)
    {
        float version = 0.0f;
        CLigneTexte::LectureFloat(fichier, &version);
    }
    else
        statut = kEnteteInvalide;
    if (statut != kImporte) return statut;
    // The information reader takes a zero byte for the end of the bank: a bank it would leave before
    // its end is refused whole, before anything is written.
    if (LectureInterrompue(fichier)) return kEnteteInvalide;
    // From the first free number to the last preset written: no other instance writes in between.
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    char banque[kTailleTexte] = {};
    bool banqueDecidee = false;
    int depuis = kPremierUtilisateur + 1;
    while (!std::feof(fichier))
    {
        InfoPreset info = RecordImport();
        int verdict = 0;
        if (mRappel != nullptr)
        {
            mRappel->InitLectureInfo();
            do
                verdict = mRappel->LectureParametresInformation(fichier, &info);
            while (verdict != kFinBloc && verdict != kFinFichier && verdict != kAutreGestion);
        }
        else
            verdict = kFinFichier;
        if (verdict == kAutreGestion)
        {
            stNom n1(nom1), n2(nom2), n4(nom4);
            mRappel->ImportOtherTypeGestion(mType, kNumeroImport, n1.texte, n2.texte, n4.texte, fichier);
            break;
        }
        if (verdict == kFinFichier) break;
        // A block the plug-in refuses (one of an older product, marked "VERSION_MX3") is read through
        // and nothing of it is written, as the scan never lists such a file.
        const bool refuse = mRappel != nullptr && mRappel->FinLectureInfo(&info) != 0;
        if (!banqueDecidee && !refuse)
        {
            NomBanqueUnique(banque, info.Banque);
            banqueDecidee = true;
        }
        std::memcpy(info.Banque, banque, sizeof banque);
        info.Usine = 0;
        const bool passe = refuse || ExistePresetIdentificateur(info.Identificateur, 0) >= 0;
        bool cree = false;
        const int numero = passe ? -1 : ReserveNumeroLibre(depuis, &cree);
        if (!passe && numero < 0)
        {
            statut = kPlusDeNumero;
            break;
        }
        info.Numero = numero;

        // The marker line's token, then its line feed: the body starts after them.
        CLigneTexte::LectureChaine(fichier, cle, sizeof cle);
        std::fgetc(fichier);
        char chemin[CFichierRemplacement::kTailleChemin] = {};
        const bool cheminValide =
            !passe && CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, numero, ".prt");
        CFichierRemplacement parametres(cheminValide ? chemin : nullptr);
        bool ecritureReussie = parametres.Fichier() != nullptr;
        // A body is read to its marker even when its file cannot be written, so the next block starts
        // where it should.
        if (!CopieCorps(fichier, parametres.Fichier(), &ecritureReussie))
        {
            if (!passe) LibereNumero(numero, cree);
            break;
        }
        if (passe) continue;
        // A number whose files cannot be written is not tried again by this import.
        depuis = numero + 1;
        if (!ecritureReussie) parametres.Echec();
        if (!parametres.Termine())
        {
            LibereNumero(numero, cree);
            continue;
        }
        if (EcritureInformationPreset(&info, -1, 1) != 0)
        {
            std::remove(chemin);
            LibereNumero(numero, cree);
            continue;
        }
        mMapPresets.emplace(numero, info);
        mListePresets.push_back(info);
        mNombrePresets = static_cast<int>(mMapPresets.size());
    }
    TriListePresets();
    if (mInfoCourant != nullptr) MiseAJourIndexCourant(mInfoCourant->Numero);
    return statut;
}
