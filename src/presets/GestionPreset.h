// The preset library of one kind (1 presets, 24 sequencer patterns) over a factory and a user folder.
//
// It keeps one information record per preset found by the scan (MapPresets, by number), the listed
// presets sorted by two tag keys (ListePresets) and their two-level grouping, the distinct values of
// each tag, the current place and the current tag texts. The parameter body of a preset is never
// interpreted here: the plug-in reads and writes it through its callback interface.
//
// Numbers: factory presets 0-999 in the factory folder, user presets 1000-20000 in the user folder.
// Files: folder + "preset" + "%.4d" + ".inf" (information), ".prt" (parameters); a factory ".init" is
// read in place as an ".inf". Results: 0 done or found, 1 missing or not written, 2 removed or damaged,
// -1 nothing to answer from. Texts written into a caller's buffer are at most 63 characters.
//
// The factory folder is never written: repairs of factory records stay in memory. User files are
// written to a temporary name and renamed. Not thread-safe: the plug-in calls it under its lock.
//
// Instances in one process or in several may share the user folder. Every operation that reads the
// folder and then writes it (a save, a delete, a rename or re-tag, a duplicate, an import, the
// favourites file, the scan's repairs) holds the folder's advisory lock from its first read to its
// last write; a new number is claimed by creating its information file exclusively before anything
// else is written; and an operation on a listed preset first re-reads the identifier at its number and
// is refused, the listing rescanned, when another preset now stands there.
#pragma once

#include "platform/VerrouDossier.h"
#include "presets/ClassePresetCallback.h"
#include "presets/RecordsPreset.h"
#include "state/InfoPreset.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

class CGestionPreset
{
public:
    static constexpr int kPremierUsine = 0;
    static constexpr int kDernierUsine = 999;
    static constexpr int kPremierUtilisateur = 1000;
    static constexpr int kDernierUtilisateur = 20000;
    static constexpr int kTailleTexte = 64;
    static constexpr int kTailleDate = 16;
    static constexpr int kNombreColonnes = 6;
    // 18 lines of at most 80 characters make a legal information file; the cap leaves room for the
    // plug-in's lines.
    static constexpr long kTailleMaxInformation = 64L * 1024;
    // The whole content of a deleted preset's information file; its number is free again.
    static constexpr const char* kTombe = "!removed#";
    // The browser's six selection arrays: bank, author, type, genre, feeling, project.
    using Selections = std::array<const int*, kNombreColonnes>;
    // Field codes of the tags, the sort codes and the level selectors.
    enum Champ
    {
        kChampBanque = 0,
        kChampAuteur = 1,
        kChampProjet = 2,
        kChampAucun = 3,
        kChampFeeling = 4,
        kChampGenre = 5,
        kChampType = 6,
        kNiveauSousGroupe = 7,
        kNiveauGroupe = 8,
        kChampNom = 9,
        kChampFavori = 10,
        kFiltreUsine = 11,
        kFiltreFavoris = 12,
        kFiltreNonAimes = 13,
    };

    // ---- GestionPreset.cpp: records, life cycle, setters, change notice
    CGestionPreset(CClassePresetCallback* rappel, int type);
    // Writes the favourites file when a mark changed here is not yet in it, then frees everything.
    ~CGestionPreset();
    CGestionPreset(const CGestionPreset&) = delete;
    CGestionPreset& operator=(const CGestionPreset&) = delete;

    void SetVersionLimitee(int drapeau) { mVersionLimitee = drapeau; }
    void SetNumInstance(int numero) { mNumInstance = numero; }
    // The folders are kept by pointer: the owner keeps the strings in place for the library's lifetime.
    void SetPtInstall(const char* dossierUsine, const char* dossierUtilisateur);
    // The current record: the preset or pattern information record of the selected program memory.
    void SetPtrZoneChunk(InfoPreset* info) { mInfoCourant = info; }
    InfoPreset* RetourneInfoCourant() const { return mInfoCourant; }
    int RetourneType() const { return mType; }
    CClassePresetCallback* RetourneRappel() const { return mRappel; }
    int RetourneVersionLimitee() const { return mVersionLimitee; }
    const char* RetourneDossierUsine() const { return mDossierUsine; }
    const char* RetourneDossierUtilisateur() const { return mDossierUtilisateur; }
    // Set by the plug-in's information callback on a "VERSION_MX3" block, cleared before each read.
    void SetPresetAIgnorer(int drapeau) { mPresetAIgnorer = drapeau; }
    int RetournePresetAIgnorer() const { return mPresetAIgnorer; }
    // Writes a fresh change notice "Modif" in the user folder naming this instance.
    void IndiqueModificationDisque();

    // ---- GestionPresetFavoris.cpp: the favourites file "Favorite" of the user folder
    // Written (temporary file, rename) only when a mark changed here is not yet in it. A mark is set
    // only on a listed preset, scanned or saved by this instance into a folder whose scan found nothing
    // yet, and the file's own marks are merged in, so no scan is needed first.
    void EcriturePresetFavori();
    void InitFavoriPreset();
    // Sets the mark of a listed preset; false for a number the library does not hold.
    bool SetFavori(int numero, int favori);

    // ---- GestionPresetLecture.cpp: loading a preset into the current record and program
    // 0 loaded; 1 failed, the current record, tag texts and program left as they were.
    int LecturePreset(int numero, int garderTags = 0);
    int LecturePresetMaj(int numero);

    // ---- GestionPresetEcriture.cpp: saving the current program as a preset
    // 0 saved; 1 not saved (a user folder over 200 characters, a failed write: nothing is left of this
    // save; a save over whose number now holds another preset: the listing is rescanned); -1 no free
    // number up to 20000, or a current number outside 0-20000.
    int EcriturePreset(int garderIdent, int commeNouveau, int sansParametres);
    // The first number from 1001 (or from `depuis`) where nothing stands at its information, factory
    // and parameter paths, or whose information file is a true tombstone; -1 past 20000.
    int RechercheNumeroLibre(int depuis = kPremierUtilisateur + 1);
    // One more than the highest factory number; 0 without factory presets, 1000 for an empty library.
    int RechercheNumeroFactoryLibre() const;
    int RetourneAuteurSaisi() const { return mAuteurSaisi; }
    int RetourneProjetSaisi() const { return mProjetSaisi; }

    // ---- GestionPresetTags.cpp: the current tag texts; the author and project setters mark the
    // text as typed, so that a save as new from a factory bank keeps it.
    void ChangeNomPreset(const char* texte);
    void ChangeNomBanque(const char* texte);
    void ChangeNomAuteur(const char* texte);
    void ChangeNomProjet(const char* texte);
    void ChangeNomGenre(const char* texte);
    void ChangeNomType(const char* texte);
    void ChangeNomFeeling(const char* texte);
    // The browser's edits of stored tags. A preset whose user-folder information file cannot be read
    // (a factory preset, one gone since the scan) is skipped, and a failed write changes nothing;
    // texts pass the sanitiser and an empty one leaves its tag as it was.
    // A null bank sets the favourite mark of a listed number; otherwise re-tags preset `numero` with
    // the non-empty texts (name may be null), and a favourite of -2 marks it disliked.
    void ChangeNomChamp(const char* banque, const char* auteur, const char* type, const char* genre,
                        const char* feeling, const char* projet, const char* nom, int favori, int numero);
    // Code 9 renames user preset `numero` from ancien (null: its own name); a tag code (0-2, 4-6)
    // replaces the value ancien by nouveau in the selected user presets whose file still holds it
    // (another instance may have given one another value since the scan), then rescans.
    void RenameChamp(int code, const Selections& selections, const char* ancien, const char* nouveau,
                     int numero);
    // Renames the current preset's group (selector 8) or sub-group value in the user presets of the
    // grouping, then rescans; nothing under sort code 3.
    void ChangeAllNomGroupe(int selecteur, const char* nom);
    // Code 9 deletes user preset `numero`; a tag code deletes the selected user presets carrying
    // valeur and loads the first preset. A deletion that removed nothing changes and loads nothing.
    void EffaceChamp(int code, const Selections& selections, const char* valeur, int numero);

    // ---- GestionPresetExport.cpp: bank files. Each answers kExporte when the bank was written whole,
    // kExportEchoue when nothing was written (a null path or one of 512 bytes or more, a file that could
    // not be created or written: the bank is written beside its path and renamed over it only once
    // complete). kind (null: no kind line) and bankName are the texts of the header and of every block.
    enum ResultatExport : int
    {
        kExporte = 0,
        kExportEchoue = 1,
    };
    static constexpr std::size_t kTailleMaxCheminBanque = 512;
    int ExportPreset(const char* chemin, const char* nomBanque, const char* type);
    // Code 9: the first `nombre` entries of numeros that are above 0; any other code: every listed
    // preset that passes the six selections.
    int ExportSelectedItem(const char* chemin, const char* nomBanque, const char* type, int code,
                           const Selections& selections, const int* numeros, int nombre);
    // The user presets of a group (groupe >= 0) or of every group (< 0), of one sub-group of it
    // (sousGroupe >= 0) or of all of them.
    int ExportBanque(const char* chemin, const char* nomBanque, const char* type, int groupe, int sousGroupe);
    int ExportUser(const char* chemin, const char* nomBanque, const char* type);
    // The texts a block starts from, for the keys its information lines lack; numbers 0.
    static InfoPreset InformationDefaut();
    // Appends the block of one preset; false when a write to the bank failed.
    bool ExportContenuPreset(int numero, FILE* fichier, const char* nomBanque);

    // ---- GestionPresetImport.cpp: reading a bank into the user folder
    // The largest bank read; the whole file is read once into memory.
    static constexpr long kTailleMaxBanque = 256L << 20;
    // kImporte (also when nothing was new); kAutreType another kind; kAutreProduit another product;
    // kEnteteInvalide the header is not one, the bank cannot be read or it holds a zero byte (nothing
    // imported); kPlusDeNumero no free number was left for a preset (those before stay).
    enum ResultatImport : int
    {
        kImporte = 0,
        kAutreType = 1,
        kAutreProduit = 2,
        kEnteteInvalide = 3,
        kPlusDeNumero = -1,
    };
    int ImportBanque(const char* chemin, const char* type, int drapeau, const char* nom1, const char* nom2,
                     const char* nom3, const char* nom4);
    int ReadImportFile(const char* type, int drapeau, const char* nom1, const char* nom2, const char* nom3,
                       const char* nom4, FILE* fichier);
    // True when the import's reading of the bank from its position would stop before the bank's end
    // (the information reader takes a zero byte for the end); the position is put back.
    bool LectureInterrompue(FILE* fichier);
    // 1 when a listed preset has exactly this bank.
    int BanqueExiste(const char* banque) const;

    // ---- GestionPresetSelection.cpp: the browser's selection and the display filters
    int RetourneNbrListePresetSelect(const Selections& selections);
    // The flags of the tag list of code, one per value: 1 where a listed preset carries the value and
    // passes the other five columns. Null for a code without a list, or before the first sort.
    int* getListChampEnable(int code, const Selections& selections);
    // -1 / null for a position outside the selected presets.
    int RetourneNumPresetListSelect(int i) const;
    const char* RetourneNomPresetListSelect(int i) const;
    int RetourneIndexChampCourant(int code, int numero) const;
    // 11 shows or hides factory presets, 12 favourites only, 13 disliked hidden; others do nothing.
    void ChangementUsine(int code);
    const std::vector<InfoPreset>& ListePresetsSelect() const { return mListePresetsSelect; }

    // ---- GestionPresetEfface.cpp: deleting, new and duplicated presets
    // Deletes the user preset at a place; a factory preset or a place not listed does nothing.
    void EffacePreset(int sousGroupe, int groupe, int position);
    // Deletes the user presets of a group (selector 8) or of a sub-group of the current group. The
    // load's result when something was deleted, else 1 and nothing loaded.
    int EffaceBanque(int selecteur, int index);
    int NouveauPreset(int garderIdent);
    // The new number, or -1 (no free number, an unreadable source, a failed write: nothing is left).
    int DuplicatePreset(int numero);

    // ---- GestionPresetAleatoire.cpp: random picks; -1 on an empty library or group
    int LoadPatchRandom() const;
    int LoadPatchSmart() const;

    // ---- GestionPresetInformation.cpp: information files, names and identifiers
    // which non-zero tests ".inf", 0 tests ".init". 0 present and valid, 1 missing, 2 removed or damaged.
    int ExisteInformationPreset(int which, int numero, const char* dossier) const;
    // The ".inf" of the number in the folder, else its ".init", opened for reading; null when neither.
    static FILE* OuvreInformation(const char* dossier, int numero);
    // 1 missing, 2 removed or damaged (also a read that stopped before the file's end, at a zero
    // byte say), else the plug-in's verdict (0 accepted, 2 refused).
    int LectureInformationPreset(int numero, InfoPreset* info, const char* dossier);
    // 0 written; 1 not written (no file, the factory folder, a path that does not fit, a failed write).
    int EcritureInformationPreset(InfoPreset* info, int numeroDossier, int garderDate);
    // 1 when text is non-empty, shorter than max and only of A-Z a-z 0-9 and _ ( ) + - blank / ' &.
    static int checkName(const char* texte, int max);
    // A stored name or bank: non-empty, at most 63 characters, all in the text sanitiser's set.
    static bool NomStockeValide(const char* texte);
    int CreateIdent();
    // True when a listed preset holds the identifier.
    bool IdentificateurConnu(int identificateur) const;
    // The current date as " dd/mm/yyyy" (16 bytes).
    static void DateCourante(char* texte);
    // folder + "preset" + "%.4d" + extension; false when the path does not fit.
    static bool CheminPreset(char* chemin, std::size_t taille, const char* dossier, int numero,
                             const char* extension);
    const char* DossierDuNumero(int numero) const;

    // ---- GestionPresetScan.cpp: the folder scan and the listed presets
    void InitImageDisquePresets();
    void InitVecteurPresetTries();
    int RetourneNombrePresetTotal() const { return mNombrePresets; }
    int RetournePremierScanFait() const { return mPremierScanFait; }

    // ---- GestionPresetRecherche.cpp: locating the current preset
    int RechercheNumeroEnCours(int sauverSiAbsent);
    int InitImageDisqueRecherchePreset();
    int MajAPartirNom(int sauverSiAbsent);
    void MajNomChunk();
    int RetourneIdentificateurParNum(int numero) const;
    // The number of the lowest-numbered preset with that identifier, or -1; with copierTags its seven
    // tags go into the current record.
    int ExistePresetIdentificateur(int identificateur, int copierTags);
    int RechercheNumeroFichierWithIdentificateur(int identificateur)
    {
        return ExistePresetIdentificateur(identificateur, 0);
    }
    int ExistePresetIdentificateurIfNotUsine(int identificateur) const;

    // ---- GestionPresetTri.cpp: sorting and two-level grouping
    void ChangementTriGroupe(int selecteur, int choix);
    void TriListePresets();
    int MiseAJourListeGroupe();
    int RetourneTriCourant(int selecteur) const
    {
        return selecteur == kNiveauGroupe ? mTriGroupe : mTriSousGroupe;
    }

    // ---- GestionPresetNavigation.cpp: places, counts and the current preset's texts
    int SelectionPreset(int sousGroupe, int groupe, int position) const;
    int ChangeGroupePreset(int sousGroupe, int groupe, int position);
    int ChangePreset(int position);
    int LoadGroupePreset(int sousGroupe, int groupe, int position);
    void MiseAJourIndexCourant(int numero);
    int RetourneNombreGroupe(int selecteur, int groupe) const;
    int RetourneNombreSousGroupe(int selecteur, int groupe) const;
    int RetourneNombrePreset(int selecteur, int sousGroupe, int groupe) const;
    int RetourneNombrePresetCourant() const;
    int RetourneGroupeCourant(int selecteur) const
    {
        return selecteur == kNiveauGroupe ? mGroupeCourant : mSousGroupeCourant;
    }
    int RetournePresetCourant() const { return mPresetCourant; }
    int RetourneNumeroPresetCourant() const { return mPresetCourant; }
    int RetourneUsineCourant() const { return mInfoCourant ? mInfoCourant->Usine : 0; }
    int RetourneUseFactory(int code) const;
    void RetourneNomPreset(char* cleSousGroupe, char* cleGroupe, char* nom, int sousGroupe, int groupe,
                           int position) const;
    void RetourneNomPresetCourant(char* nom) const;
    void RetourneNomGroupe(char* cleSousGroupe, char* cleGroupe, int sousGroupe, int groupe) const;
    // Selector 7: the current preset's group (level-1) key; any other value its sub-group key.
    void RetourneNomGroupeCourant(char* texte, int selecteur) const;
    void RetourneNomCourant(char* texte, int code) const;
    void RetourneNomBanque(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneNomAuteur(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneNomProjet(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneNomGenre(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneNomType(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneNomFeeling(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneDateCreation(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneDateModification(char* texte, int sousGroupe, int groupe, int position) const;
    void RetourneNomFichier(char* texte, int sousGroupe, int groupe, int position) const;
    int RetourneIdentificateur(int sousGroupe, int groupe, int position) const;
    void RetourneDateCreationCourant(char* texte) const;
    void RetourneDateModificationCourant(char* texte) const;
    void RetourneNomFichierCourant(char* texte) const;
    int RetourneIdentificateurCourant() const;

    // ---- GestionPresetListes.cpp: tag value lists and tag texts
    int RetourneNbrListeChamp(int code) const;
    // Copies value index of the tag list into texte (64 bytes); "" for a code without a list or an
    // index outside it.
    void RetourneNomListeChamp(int code, char* texte, int index) const;
    void setListeChamp(int code, int index);
    int RetourneIndexListeChamp(int code, const char* texte, int identificateur) const;
    const char* RetourneNomChampCourant(int code) const;
    const char* RetourneNomChampPreset(int code, int numero) const;

    // The field of a tag code (0-2, 4-6) or of the name (9) in a record; null for other codes.
    static const char* ChampDe(const InfoPreset& info, int code);
    static char* ChampDe(InfoPreset& info, int code)
    {
        return const_cast<char*>(ChampDe(static_cast<const InfoPreset&>(info), code));
    }

    // ---- observation, for tests and the benchmark
    const std::map<int, InfoPreset>& MapPresets() const { return mMapPresets; }
    const std::vector<InfoPreset>& ListePresets() const { return mListePresets; }
    const std::map<int, Groupe2>& ListeGroupe() const { return mListeGroupe; }
    int NombreGroupe() const { return mNombreGroupe; }
    int NombreSousGroupeCourant() const { return mNombreSousGroupeCourant; }
    bool FavorisModifies() const { return mFavorisModifies; }

private:
    // The preset at a place, or null when the listing is empty or a part is negative.
    const InfoPreset* PresetA(int sousGroupe, int groupe, int position) const;
    // The key of a preset at one level: its tag under the level's code, "/" under code 3.
    const char* Cle(const InfoPreset& info, int code) const;
    const ListeChamp* Liste(int code) const;
    ListeChamp* Liste(int code)
    {
        return const_cast<ListeChamp*>(static_cast<const CGestionPreset*>(this)->Liste(code));
    }
    char* TexteCourant(int code);
    const char* TexteCourant(int code) const { return const_cast<CGestionPreset*>(this)->TexteCourant(code); }
    void ViderListes();
    // Walks one folder's numbers from its listing; used by the scan.
    void ScanNumero(int numero, const char* dossier);
    // Writes the repaired identifier (when it differs from the one read) and, with numero, the stored
    // number into a user information file, every other line left byte for byte; nothing when the file
    // no longer holds the identifier the scan read. Factory repairs stay in memory.
    void Repare(const InfoPreset& info, int identificateurLu, bool numero);
    std::map<int, Groupe1> MiseAJourListeSousGroupe(int premier, int debut, int fin) const;
    std::map<int, Preset> MiseAJourListeSousGroupePreset(int premier, int debut, int fin) const;
    void CopieTagsCourants(const InfoPreset& info);
    static void CopieTags(InfoPreset& vers, const InfoPreset& depuis);
    // The current tag texts into a record, sanitised, with an empty comment.
    void CopieTagsVersRecord(InfoPreset& info) const;
    // The bank, author and project a preset saved as new takes instead of the factory's.
    void AppliqueReglesNouveau();
    // Writes the selected program's parameter body to a user number's ".prt"; false when it failed.
    bool EcritureParametresPreset(int numero);
    // True for a regular information file (not a link) holding only the tombstone.
    bool EstTombe(int numero) const;
    // True when nothing at all stands at the number's information, factory-style and parameter paths.
    bool RienAuNumero(int numero) const;
    static bool EstBanqueUsine(const char* banque);
    // The listed preset at a place that the grouping holds, else null (never a default entry).
    const InfoPreset* PresetListeA(int sousGroupe, int groupe, int position) const;
    // Tombstones a user preset's information file, then removes its parameter file; refused for a
    // factory preset and for a file that no longer holds the listed preset.
    bool EffaceFichiers(int numero, int usine);
    // The program's own fields of the current record (marks, filters, sample fields) into a record
    // read from a file, so that copying it in keeps them.
    void GardeChampsProgramme(InfoPreset& lu) const;
    // Reads a user preset's information file into a record; false for a factory number, a read that
    // failed, or a file whose identifier is not the listed preset's at that number (another instance
    // replaced it since the scan) or that is a tombstone at a listed number (another instance deleted
    // it): in these two cases the listing is marked out of date.
    bool LectureInformationUtilisateur(int numero, InfoPreset& info);
    // The marks of the favourites file by (number, identifier); marks of 0 are not kept.
    using Marques = std::map<std::pair<int, int>, int>;
    static Marques LectureMarques(const char* chemin);
    // True when the information file at the number holds the identifier.
    bool IdentifiantSurDisque(int numero, int identificateur);
    // The marks into the listed presets whose number and identifier both match.
    void AppliqueMarques(const Marques& marques);
    // After a tag value was renamed in the files of `renommes`: when the current preset is one of
    // them, its record and its current tag text (if it still holds the old value) take the new one.
    void SuitRenommage(const std::vector<int>& renommes, int code, const char* ancien, const char* neuf);
    // Rescans when an operation found the listing out of date.
    void RescanSiPerime();
    // Claims a free number from `depuis` by creating its information file exclusively (a tombstone
    // until the save writes it); *cree tells whether that file was made here. -1 past 20000,
    // kEchecReservation when the folder refuses to create the file.
    static constexpr int kEchecReservation = -2;
    int ReserveNumeroLibre(int depuis, bool* cree);
    // Removes the claim of a save that failed.
    void LibereNumero(int numero, bool cree);
    // The listed user presets whose tag of code is valeur and that pass the six selections.
    std::vector<int> UtilisateursPortant(int code, const char* valeur, const Selections& selections) const;
    // Replaces ancien by neuf in the tag of code of each user preset of numeros whose information file
    // still holds ancien (another instance may have changed it since the scan), a file at a time; the
    // numbers written. *autreValeur (when not null) is set when a file read held another value.
    std::vector<int> RemplaceValeur(const std::vector<int>& numeros, int code, const char* ancien,
                                    const char (&neuf)[kTailleTexte], bool* autreValeur);
    // Writes a tag (or the name) into a user preset's information file; false when it was not read
    // or not written.
    bool ReecritTag(int numero, int code, const char* valeur);
    // The bank name of an import: banque, or banque followed by the smallest number that is free.
    void NomBanqueUnique(char* nom, const char* banque) const;
    // Copies one body of a bank up to its end marker into `ecrit` (null: read and dropped); false when
    // the bank ended first.
    static bool CopieCorps(FILE* banque, FILE* ecrit, bool* ecritureReussie);
    // The user presets of a group (groupe >= 0) or of every group, of one sub-group of each
    // (sousGroupe >= 0) or of all, in listing order.
    std::vector<int> UtilisateursDesGroupes(int groupe, int sousGroupe) const;
    // Writes the header and the blocks of the numbers into a bank at chemin.
    int EcritBanque(const char* chemin, const char* nomBanque, const char* type,
                    const std::vector<int>& numeros, bool autresTypes);
    void ApresEffacement(int sousGroupe, int groupe);
    int ChargePlaceCourante();
    bool CopieParametres(int source, int cible);
    // 1 + the index of the first value equal to valeur, 0 when none is.
    static int PositionValeur(const ListeChamp& liste, const char* valeur);
    // True when the preset passes every column but colonneIgnoree (-1: none).
    bool PasseColonnes(const InfoPreset& info, const Selections& selections, int colonneIgnoree) const;

    int mPresetAIgnorer = 0;
    CVerrouDossier mVerrou;
    bool mListePerimee = false; // an operation found another preset at a listed number
    // Marks set by this instance since the favourites file was last written: number -> (identifier,
    // mark). Only these are written over the file's own marks, which other instances may have set.
    std::map<int, std::pair<int, int>> mMarquesModifiees;
    CClassePresetCallback* mRappel;
    int mType;
    int mNumInstance = 0;
    int mVersionLimitee = 0;
    InfoPreset* mInfoCourant = nullptr;
    int mNombrePresets = 0;
    int mTriSousGroupe = kChampAucun;
    int mTriGroupe = kChampAucun;
    int mUseFactory = 1;
    int mNombreSousGroupeCourant = 0;
    int mNombreGroupe = 0;
    int mSousGroupeCourant = 0;
    int mGroupeCourant = 0;
    int mPresetCourant = 0;
    std::map<int, InfoPreset> mMapPresets;
    std::vector<InfoPreset> mListePresets;
    std::vector<InfoPreset> mListePresetsSelect;
    std::map<int, Groupe2> mListeGroupe;
    ListeChamp mListeAuteur;
    ListeChamp mListeBanque;
    ListeChamp mListeProjet;
    ListeChamp mListeGenre;
    ListeChamp mListeType;
    ListeChamp mListeFeeling;
    int mAuteurSaisi = 0;
    int mProjetSaisi = 0;
    int mPremierScanFait = 0;
    bool mFavorisModifies = false;   // a mark changed here is not yet in the favourites file
    bool mNumeroLuDifferent = false; // the last information read stored another number
    const char* mDossierUsine = "";
    const char* mDossierUtilisateur = "";
    char mNomCourant[kTailleTexte] = {};
    char mAuteurCourant[kTailleTexte] = {};
    char mBanqueCourante[kTailleTexte] = {};
    char mTypeCourant[kTailleTexte] = {};
    char mProjetCourant[kTailleTexte] = {};
    char mGenreCourant[kTailleTexte] = {};
    char mFeelingCourant[kTailleTexte] = {};
};
