// Bank export: a text header and one block per preset, each block the preset's information lines and
// the exact bytes of its parameter file.
//
//   "!TYPE_PRESET#<kind>#"         only when a kind is given
//   "!TYPE_EXPORT#morvEX II#"
//   "!VERSION#2.56#"
//   per preset: "!DEBUT_INFORMATION_PRESET#", the information lines, "!FIN_INFORMATION_PRESET#",
//               "!DEBUT_PRESET#", the parameter file byte for byte, "!FIN_PRESET#"
//
// Every line ends with a single line feed. A block carries the export's bank name, the export date as
// its modification date, and 0 for the number, stereo flag, sample rate, sample count and pitch. A
// preset whose files cannot be opened leaves only its first line.
//
// The bank is written to a temporary file beside its path and renamed over it only when every write
// succeeded, so a failed export leaves no file and an old one whole. The information lines are written
// straight into the bank rather than through a shared staging file that instances would race on.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include "platform/FichierLecture.h"

#include <cstring>
#include <vector>

namespace
{
constexpr const char* kProduitExport = "morvEX II";
constexpr float kVersionBanque = 2.56f;
constexpr int kDecimalesVersion = 2;
constexpr std::size_t kBlocCopie = 1024;
// The largest parameter file carried, as for a load.
constexpr long kTailleMaxParametresBanque = 8L << 20;
constexpr const char* kMarqueDebutInformation = "DEBUT_INFORMATION_PRESET";
constexpr const char* kMarqueFinInformation = "FIN_INFORMATION_PRESET";
constexpr const char* kMarqueDebutCorps = "DEBUT_PRESET";
constexpr const char* kMarqueFinCorps = "FIN_PRESET";

bool Marque(FILE* f, const char* cle)
{
    return CLigneTexte().Cle(cle).Ecrit(f);
}

} // namespace

InfoPreset CGestionPreset::InformationDefaut()
{
    InfoPreset info{};
    CLigneTexte::NettoieTexte(info.Nom, "PresetDefault", sizeof info.Nom);
    CLigneTexte::NettoieTexte(info.Banque, "BankDefault", sizeof info.Banque);
    CLigneTexte::NettoieTexte(info.Auteur, "Teskwerk", sizeof info.Auteur);
    for (char* tag : {info.Projet, info.Genre, info.Type, info.Feeling})
        CLigneTexte::NettoieTexte(tag, "-Init-", kTailleTexte);
    for (char* texte : {info.Texte, info.DateCreation, info.DateModification})
        texte[0] = '-';
    return info;
}

bool CGestionPreset::ExportContenuPreset(int numero, FILE* fichier, const char* nomBanque)
{
    if (!Marque(fichier, kMarqueDebutInformation)) return false;
    const char* dossier = DossierDuNumero(numero);
    FILE* inf = OuvreInformation(dossier, numero);
    if (inf == nullptr) return true;
    char chemin[CFichierRemplacement::kTailleChemin];
    FILE* prt = CheminPreset(chemin, sizeof chemin, dossier, numero, ".prt")
                    ? OuvreFichierLecture(chemin, kTailleMaxParametresBanque)
                    : nullptr;
    if (prt == nullptr)
    {
        std::fclose(inf);
        return true;
    }
    InfoPreset info = InformationDefaut();
    if (mRappel != nullptr)
    {
        mRappel->InitLectureInfo();
        while (!std::feof(inf) && mRappel->LectureParametresInformation(inf, &info) != -1)
        {
        }
    }
    std::fclose(inf);
    CLigneTexte::NettoieTexte(info.Banque, nomBanque, sizeof info.Banque);
    DateCourante(info.DateModification);

    bool ok = true;
    const auto texte = [&](const char* cle, const char* valeur)
    { ok = CLigneTexte().Cle(cle).Texte(valeur).Ecrit(fichier) && ok; };
    const auto entier = [&](const char* cle, long valeur, int chiffres)
    { ok = CLigneTexte().Cle(cle).Entier(valeur, chiffres).Ecrit(fichier) && ok; };
    texte("NOM_PRESET", info.Nom);
    texte("NOM_BANQUE", info.Banque);
    texte("NOM_AUTEUR", info.Auteur);
    texte("NOM_PROJET", info.Projet);
    texte("NOM_GENRE", info.Genre);
    texte("NOM_TYPE", info.Type);
    texte("NOM_FEELING", info.Feeling);
    texte("DATE_CREATION", info.DateCreation);
    // A bank carries no number, stereo flag, sample rate, sample count or pitch.
    entier("STEREO", 0, 2);
    entier("FREQECH", 0, 1);
    entier("NBRSAMPLETOTAL", 0, 1);
    ok = CLigneTexte().Cle("PITCH").Flottant(0.0).Ecrit(fichier) && ok;
    entier("IDENTIFICATEUR", info.Identificateur, 1);
    if (mRappel != nullptr) ok = mRappel->EcritureParametresInformationSpecial(fichier, &info) == 0 && ok;
    texte("DATE_MODIFICATION", info.DateModification);
    entier("USINE", info.Usine, 2);
    entier("NUMERO_PRESET", 0, 4);
    ok = Marque(fichier, kMarqueFinInformation) && ok;
    ok = Marque(fichier, kMarqueDebutCorps) && ok;

    // The parameter file byte for byte, one block at a time through the plug-in's hook.
    char bloc[kBlocCopie] = {};
    while (ok)
    {
        const std::size_t n = std::fread(bloc, 1, sizeof bloc, prt);
        if (n == 0) break;
        if (mRappel != nullptr) mRappel->AnalyseBufferExport(mType, bloc, static_cast<int>(sizeof bloc));
        ok = std::fwrite(bloc, 1, n, fichier) == n;
        if (n < sizeof bloc) break;
    }
    ok = !std::ferror(prt) && ok;
    std::fclose(prt);
    return Marque(fichier, kMarqueFinCorps) && ok;
}

int CGestionPreset::EcritBanque(const char* chemin, const char* nomBanque, const char* type,
                                const std::vector<int>& numeros, bool autresTypes)
{
    if (chemin == nullptr || std::strlen(chemin) >= kTailleMaxCheminBanque) return kExportEchoue;
    CFichierRemplacement remplacement(chemin);
    FILE* f = remplacement.Fichier();
    if (f == nullptr) return kExportEchoue;
    if (mRappel != nullptr) mRappel->DebutExport(mType);
    bool ok = true;
    if (type != nullptr) ok = CLigneTexte().Cle("TYPE_PRESET").Texte(type).Ecrit(f);
    ok = CLigneTexte().Cle("TYPE_EXPORT").Texte(kProduitExport).Ecrit(f) && ok;
    ok = CLigneTexte().Cle("VERSION").Fixe(kVersionBanque, kDecimalesVersion).Ecrit(f) && ok;
    for (std::size_t i = 0; i < numeros.size() && ok; ++i)
        ok = ExportContenuPreset(numeros[i], f, nomBanque);
    if (autresTypes && mRappel != nullptr)
    {
        char nom[kTailleTexte];
        CLigneTexte::NettoieTexte(nom, nomBanque, sizeof nom);
        ok = mRappel->ExportOtherTypeGestion(mType, f, nom) == 0 && ok;
    }
    if (!ok) remplacement.Echec();
    const bool ecrit = remplacement.Termine();
    if (mRappel != nullptr) mRappel->FinExport(mType);
    return ecrit ? kExporte : kExportEchoue;
}

int CGestionPreset::ExportPreset(const char* chemin, const char* nomBanque, const char* type)
{
    // An empty library has no current preset: the bank is the header alone.
    std::vector<int> numeros;
    if (const InfoPreset* info = PresetListeA(mSousGroupeCourant, mGroupeCourant, mPresetCourant))
        numeros.push_back(info->Numero);
    return EcritBanque(chemin, nomBanque, type, numeros, true);
}

int CGestionPreset::ExportSelectedItem(const char* chemin, const char* nomBanque, const char* type, int code,
                                       const Selections& selections, const int* numeros, int nombre)
{
    std::vector<int> choisis;
    if (code == kChampNom)
    {
        for (int i = 0; numeros != nullptr && i < nombre; ++i)
            if (numeros[i] > 0) choisis.push_back(numeros[i]);
    }
    else
        for (const InfoPreset& info : mListePresets)
            if (PasseColonnes(info, selections, -1)) choisis.push_back(info.Numero);
    return EcritBanque(chemin, nomBanque, type, choisis, true);
}

std::vector<int> CGestionPreset::UtilisateursDesGroupes(int groupe, int sousGroupe) const
{
    // The grouping keeps each group and sub-group contiguous in the listing: a run of list positions.
    std::vector<int> numeros;
    const auto ajoute = [&](const Groupe1& premier, int nombre)
    {
        const int debut = EntreeOuVide(premier.Presets, 0).Indice;
        for (int i = debut; i >= 0 && i < debut + nombre && i < static_cast<int>(mListePresets.size()); ++i)
            if (mListePresets[static_cast<std::size_t>(i)].Usine == 0)
                numeros.push_back(mListePresets[static_cast<std::size_t>(i)].Numero);
    };
    // A group or sub-group that the grouping does not hold contributes nothing.
    for (const auto& [g, entree] : mListeGroupe)
    {
        if (g >= mNombreGroupe || (groupe >= 0 && g != groupe)) continue;
        if (sousGroupe < 0)
            ajoute(EntreeOuVide(entree.SousGroupes, 0), entree.NombrePreset);
        else if (const auto s = entree.SousGroupes.find(sousGroupe); s != entree.SousGroupes.end())
            ajoute(s->second, s->second.NombrePreset);
    }
    return numeros;
}

int CGestionPreset::ExportBanque(const char* chemin, const char* nomBanque, const char* type, int groupe,
                                 int sousGroupe)
{
    return EcritBanque(chemin, nomBanque, type, UtilisateursDesGroupes(groupe, sousGroupe), false);
}

int CGestionPreset::ExportUser(const char* chemin, const char* nomBanque, const char* type)
{
    return EcritBanque(chemin, nomBanque, type, UtilisateursDesGroupes(-1, -1), true);
}
