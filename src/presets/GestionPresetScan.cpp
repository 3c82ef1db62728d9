// The folder scan: every number that has an information file in its folder (a directory listing, so
// that no hole however long hides a preset behind it), factory numbers 0-999 from the factory folder,
// user numbers 1000-20000 from the user folder; then the listed presets, sorted and grouped.
//
// Repairs (a stored number that is not the file's, a missing identifier, an identifier held by an
// earlier preset) are written back for user presets only; factory repairs stay in memory.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include "platform/FichierLecture.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace
{
constexpr int kEssaisIdentificateur = 16;

// The numbers of "preset<digits>.inf" and "preset<digits>.init" in a folder, within [premier, dernier].
std::set<int> NumerosDuDossier(const char* dossier, int premier, int dernier)
{
    std::set<int> numeros;
    if (dossier == nullptr || *dossier == 0) return numeros;
    std::error_code erreur;
    std::filesystem::directory_iterator it(dossier, erreur);
    if (erreur) return numeros;
    constexpr std::string_view kPrefixe = "preset";
    for (; it != std::filesystem::directory_iterator(); it.increment(erreur))
    {
        if (erreur) break;
        const std::string nom = it->path().filename().string();
        std::string_view v(nom);
        if (!v.starts_with(kPrefixe)) continue;
        v.remove_prefix(kPrefixe.size());
        std::size_t chiffres = 0;
        while (chiffres < v.size() && v[chiffres] >= '0' && v[chiffres] <= '9')
            ++chiffres;
        const std::string_view extension = v.substr(chiffres);
        if (chiffres == 0 || chiffres > 6 || (extension != ".inf" && extension != ".init")) continue;
        int n = 0;
        std::from_chars(v.data(), v.data() + chiffres, n);
        if (n >= premier && n <= dernier) numeros.insert(n);
    }
    return numeros;
}
} // namespace

void CGestionPreset::Repare(const InfoPreset& info, int identificateurLu, bool numero)
{
    if (info.Numero < kPremierUtilisateur) return;
    // Under the folder's lock, and only when the file still holds what the scan read: another
    // instance may have replaced it in between.
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    if (!IdentifiantSurDisque(info.Numero, identificateurLu)) return;
    char chemin[CFichierRemplacement::kTailleChemin];
    if (!CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, info.Numero, ".inf")) return;
    FILE* lu = OuvreFichierLecture(chemin, kTailleMaxInformation);
    if (lu == nullptr) return;
    std::string contenu;
    char bloc[4096];
    for (std::size_t n; (n = std::fread(bloc, 1, sizeof bloc, lu)) > 0;)
        contenu.append(bloc, n);
    std::fclose(lu);

    struct stChamp
    {
        const char* cle;
        long valeur;
        int chiffres;
        bool repare;
        bool ecrit;
    };
    stChamp champs[] = {
        {"IDENTIFICATEUR", info.Identificateur, 1, info.Identificateur != identificateurLu, false},
        {"NUMERO_PRESET", info.Numero, 4, numero, false}};
    CFichierRemplacement remplacement(chemin);
    FILE* f = remplacement.Fichier();
    if (f == nullptr) return;
    bool ok = true;
    for (std::size_t debut = 0; debut < contenu.size();)
    {
        const std::size_t finLigne = contenu.find('\n', debut);
        const std::size_t fin = finLigne == std::string::npos ? contenu.size() : finLigne + 1;
        const std::string_view ligne(contenu.data() + debut, fin - debut);
        stChamp* remplace = nullptr;
        for (stChamp& c : champs)
            if (c.repare && ligne.starts_with(std::string("!") + c.cle + "#")) remplace = &c;
        if (remplace != nullptr)
        {
            ok = CLigneTexte().Cle(remplace->cle).Entier(remplace->valeur, remplace->chiffres).Ecrit(f) && ok;
            remplace->ecrit = true;
        }
        else
            ok = std::fwrite(ligne.data(), 1, ligne.size(), f) == ligne.size() && ok;
        debut = fin;
    }
    // A repaired key the file lacked goes at its end, after a line feed of its own if needed.
    for (const stChamp& c : champs)
        if (c.repare && !c.ecrit)
        {
            if (!contenu.empty() && contenu.back() != '\n')
            {
                ok = std::fputc('\n', f) != EOF && ok;
                contenu += '\n';
            }
            ok = CLigneTexte().Cle(c.cle).Entier(c.valeur, c.chiffres).Ecrit(f) && ok;
        }
    if (!ok) remplacement.Echec();
    if (remplacement.Termine()) IndiqueModificationDisque();
}

void CGestionPreset::ScanNumero(int numero, const char* dossier)
{
    int existe = ExisteInformationPreset(1, numero, dossier);
    if (existe == 1) existe = ExisteInformationPreset(0, numero, dossier);
    if (existe != 0) return;
    InfoPreset info{};
    if (LectureInformationPreset(numero, &info, dossier) != 0) return;
    const bool ignorer = mPresetAIgnorer != 0;
    bool reparer = mNumeroLuDifferent;
    const int identificateurLu = info.Identificateur;
    info.Numero = numero;
    if (info.Identificateur < 1)
    {
        info.Identificateur = CreateIdent();
        reparer = true;
    }
    if (reparer) Repare(info, identificateurLu, mNumeroLuDifferent);
    if (!ignorer) mMapPresets[numero] = info;
}

void CGestionPreset::RescanSiPerime()
{
    if (mListePerimee) InitImageDisquePresets();
}

void CGestionPreset::InitImageDisquePresets()
{
    mListePerimee = false;
    mMapPresets.clear();
    for (int n : NumerosDuDossier(mDossierUsine, kPremierUsine, kDernierUsine))
        ScanNumero(n, mDossierUsine);
    for (int n : NumerosDuDossier(mDossierUtilisateur, kPremierUtilisateur, kDernierUtilisateur))
        ScanNumero(n, mDossierUtilisateur);
    mPresetAIgnorer = 0;
    mNombrePresets = static_cast<int>(mMapPresets.size());
    if (mMapPresets.empty())
    {
        // Nothing listed any more: the old listing and grouping go too, so no getter reads a preset
        // that has left the disk.
        mGroupeCourant = mSousGroupeCourant = mPresetCourant = -1;
        mListePresets.clear();
        mListePresetsSelect.clear();
        mListeGroupe.clear();
        mNombreGroupe = -1;
        mNombreSousGroupeCourant = -1;
        ViderListes();
        return;
    }
    if (mPremierScanFait == 0)
    {
        mPremierScanFait = 1;
        std::set<int> vus;
        for (auto& [numero, info] : mMapPresets)
        {
            // The lowest-numbered holder keeps an identifier; preset 0 keeps its own whatever.
            if (!vus.insert(info.Identificateur).second && numero != 0)
            {
                const int identificateurLu = info.Identificateur;
                // A few draws at most: the plug-in's identifiers already avoid the listed ones.
                for (int essai = 0; essai < kEssaisIdentificateur; ++essai)
                {
                    info.Identificateur = CreateIdent();
                    if (vus.insert(info.Identificateur).second) break;
                }
                Repare(info, identificateurLu, false);
            }
        }
    }
    InitVecteurPresetTries();
}

void CGestionPreset::InitVecteurPresetTries()
{
    // Marks set here and not yet written reach the file before it is read back; those a failed write
    // could not take stay pending over the file's, so that the next write or the close retries them.
    EcriturePresetFavori();
    InitFavoriPreset();
    for (const auto& [numero, marque] : mMarquesModifiees)
        if (const auto it = mMapPresets.find(numero);
            it != mMapPresets.end() && it->second.Identificateur == marque.first)
            it->second.Favori = marque.second;
    mUseFactory = mInfoCourant != nullptr && mInfoCourant->CacheUsine != 0 ? 0 : 1;
    mListePresets.clear();
    mListePresetsSelect.clear();
    if (!mMapPresets.empty())
    {
        mListePresets.reserve(mMapPresets.size());
        for (const auto& [numero, info] : mMapPresets)
            if (mUseFactory != 0 || info.Usine == 0) mListePresets.push_back(info);
    }
    TriListePresets();
}
