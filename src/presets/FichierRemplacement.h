// Rewrites a file safely: the new content goes to a temporary file in the same folder, opened in
// binary mode, and only a complete, checked write is renamed over the old file. Anything short of
// that leaves the old file as it was and removes the temporary one. The temporary file is synced to
// the disk before the rename.
#pragma once

#include <cstdio>

class CFichierRemplacement
{
public:
    static constexpr int kTailleChemin = 1100;

    // Opens the temporary file beside `chemin`; Fichier() is null when that failed.
    explicit CFichierRemplacement(const char* chemin);
    ~CFichierRemplacement();
    CFichierRemplacement(const CFichierRemplacement&) = delete;
    CFichierRemplacement& operator=(const CFichierRemplacement&) = delete;

    FILE* Fichier() const { return mFichier; }
    // Records a failed write so that Termine refuses to replace the file.
    void Echec() { mEchec = true; }
    // Flushes, checks the stream, closes and renames over the target. True when the file was replaced.
    bool Termine();

    // Removes, from `dossier` and the folders below it, the temporary files of writers whose process is
    // gone (killed during a rewrite) and which are older than a minute. Returns how many it removed.
    static int NettoieOrphelins(const char* dossier);

private:
    void Abandonne();

    char mCible[kTailleChemin] = {};
    char mTemporaire[kTailleChemin + 32] = {};
    FILE* mFichier = nullptr;
    bool mEchec = false;
};
