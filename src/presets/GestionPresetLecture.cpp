// Loading a preset: its information file into the current record, its tags into the current tag
// texts, and its parameter file into the selected program through the plug-in's callback.
//
// Both files are opened before anything is changed: the information is read into a scratch record
// and copied in only once the parameter file is open too, so a failed load leaves the current record,
// the tag texts and the program as they were.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"

#include "platform/FichierLecture.h"

#include <cstdio>
#include <cstring>

namespace
{
// The largest body (every parameter, the sequencer planes, the trajectories) is about 1 MB of text.
constexpr long kTailleMaxParametres = 8L << 20;
} // namespace

int CGestionPreset::LecturePreset(int numero, int garderTags)
{
    if (numero < 0 || mInfoCourant == nullptr || mRappel == nullptr) return 1;
    const char* dossier = DossierDuNumero(numero);
    InfoPreset lu{};
    if (LectureInformationPreset(numero, &lu, dossier) != 0) return 1;
    char chemin[CFichierRemplacement::kTailleChemin];
    if (!CheminPreset(chemin, sizeof chemin, dossier, numero, ".prt")) return 1;
    FILE* f = OuvreFichierLecture(chemin, kTailleMaxParametres);
    if (f == nullptr) return 1;
    GardeChampsProgramme(lu);
    *mInfoCourant = lu;
    if (garderTags == 0) CopieTagsCourants(lu);
    mRappel->LectureParametre(f);
    std::fclose(f);
    return 0;
}

void CGestionPreset::GardeChampsProgramme(InfoPreset& lu) const
{
    // The program's own fields are not in the information file: the current record keeps them.
    lu.Favori = mInfoCourant->Favori;
    lu.FavorisSeuls = mInfoCourant->FavorisSeuls;
    lu.CacheNonAimes = mInfoCourant->CacheNonAimes;
    lu.CacheUsine = mInfoCourant->CacheUsine;
    lu.NbrSampleTotal = mInfoCourant->NbrSampleTotal;
    lu.Stereo = mInfoCourant->Stereo;
    lu.FreqEch = mInfoCourant->FreqEch;
    lu.Pitch = mInfoCourant->Pitch;
    std::memcpy(lu.Reserve, mInfoCourant->Reserve, sizeof lu.Reserve);
}

int CGestionPreset::LecturePresetMaj(int numero)
{
    LecturePreset(numero, 0);
    MiseAJourIndexCourant(numero);
    return 0;
}
