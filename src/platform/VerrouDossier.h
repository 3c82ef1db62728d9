// An advisory lock shared by every process and every instance that writes into one folder: an exclusive
// flock on a lock file in that folder. Each holder opens the file itself, so two holders in one process
// exclude each other as two processes do. One object may take the lock again while it holds it (a save
// that writes the favourites file, say): only the outermost take locks, only the outermost give-back
// unlocks. The lock is released by the system if its process dies, so a killed writer never leaves the
// folder locked. Not thread-safe: one object belongs to one caller at a time.
#pragma once

class CVerrouDossier
{
public:
    static constexpr const char* kNomFichier = ".verrou";

    CVerrouDossier() = default;
    ~CVerrouDossier();
    CVerrouDossier(const CVerrouDossier&) = delete;
    CVerrouDossier& operator=(const CVerrouDossier&) = delete;

    // Waits for the lock of `dossier` (a folder path ending with its separator). False when the lock
    // file cannot be opened or locked (no folder, a folder that refuses it): the caller goes on
    // unlocked, as before, rather than refusing to save.
    bool Prend(const char* dossier);
    void Rend();
    bool Tenu() const { return mFd >= 0; }

    // Takes the lock for a scope.
    class CPrise
    {
    public:
        CPrise(CVerrouDossier& verrou, const char* dossier) : mVerrou(verrou) { mVerrou.Prend(dossier); }
        ~CPrise() { mVerrou.Rend(); }
        CPrise(const CPrise&) = delete;
        CPrise& operator=(const CPrise&) = delete;

    private:
        CVerrouDossier& mVerrou;
    };

private:
    int mFd = -1;
    int mProfondeur = 0;
};
