// The preset libraries bound to the program memories: loading a preset into both memories or the
// selected one, loading by place, the scans and sort keys, the pattern refresh and the editor refreshes.
//
// A load works on the selected memory in place but keeps a copy of it first: when the library cannot
// read both files of the preset, the copy goes back, so a failed load leaves the memory as it was. A
// successful load resets the memory to the default program before the body is read, so unsaved
// edits of the program it replaces are lost, as with any load.
#include "plugin/TeskVd.h"

#include "editor/TeskVdEdit.h"
#include "presets/GestionPreset.h"
#include "state/AccesFlottant.h"
#include "state/ProgrammesDefaut.h"
#include "state/TableMotsCles.h"

#include <cmath>
#include <cstring>
#include <new>

namespace
{
constexpr int kNbrPistes = 8;
constexpr float kPisteEnregistree = 0.825f;
constexpr float kPisteVide = 0.125f;
// Programmed and marked after a pattern load: the clock and step settings, the voice selections and
// the track switches.
constexpr int kIndexPatternReglages[] = {kSEQUENCER_TUNED, kSEQUENCER_TRIGG_PLAY, kSEQ_NRB_CLOCK,
                                         kCLOCK_RATE_SYNC, kCLOCK_RATE};
constexpr int kPremiereVoixSequenceur = kSEQUENCER_VOICE_SELECT1,
              kDerniereVoixSequenceur = kSEQUENCER_VOICE_SELECT8;
constexpr int kPremierCheckSequenceur = kSEQ_CHECK1, kDernierCheckSequenceur = kSEQ_CHECK8;
// Tag codes of the list parameters 381-386 and 394-399.
constexpr int kChampsListes[6] = {0, 1, 5, 6, 4, 2};

} // namespace

int CTeskVd::LecturePreset(int numero)
{
    if (mZone == nullptr || mGestionPreset == nullptr) return 1;
    CSection section(*this);
    const bool selectionA = LireFlottant(mZone->SelecteurAB) < 0.5f;
    LecturePresetAB(numero);
    SetPtrZoneChunk(selectionA ? 1.0f : 0.0f);
    const int resultat = LecturePresetAB(numero);
    SetPtrZoneChunk(selectionA ? 0.0f : 1.0f);
    if (mEditeurInactif != nullptr)
    {
        const int usine = ProgrammeCourantRecord()->InfoPresetCourant.Usine == 1 ? 1 : 0;
        mEditeurInactif->ChangementTypeComposant(kSAUVE_PRESET, usine);
        mEditeurInactif->MiseAjourComposantGraphique(kTEXTE_CHAMP_PREMIER, 0.0f);
    }
    MiseAJourAffichePreset(1);
    return resultat;
}

int CTeskVd::LecturePresetAB(int numero)
{
    ParamProgramme_2_0* memoire = ProgrammeCourantRecord();
    if (memoire == nullptr || mGestionPreset == nullptr) return 1;
    if (mSauvegardeMemoire == nullptr) mSauvegardeMemoire.reset(new (std::nothrow) ParamProgramme_2_0);
    if (mSauvegardeMemoire == nullptr) return 1;
    mChargementChunk.store(1);
    CopieProgramme(*mSauvegardeMemoire, *memoire);
    CProgrammesDefaut::InitDefautInfo(*memoire);
    PresetDefault();
    mTypePresetEnCours = kTypePreset;
    const int r = mGestionPreset->LecturePreset(numero, 0);
    if (r != 0)
    {
        CopieProgramme(*memoire, *mSauvegardeMemoire);
        mChargementChunk.store(0);
        return 1;
    }
    // A new program: its old-form pad routing, if any, is converted once.
    MarqueConversion(memoire, false);
    CompatibilitVoiceXY(memoire);
    MajNomChunk();
    RechercheNumeroEnCours();
    MiseAJourIndexCourant();
    NoteOnOff(-1, 0, 0);
    curProgram = -1;
    setProgram(0);
    memoire->PresetEdite = 0;
    memoire->PresetEditeAffiche = 0;
    for (float& menu : mMenuMacro)
        menu = 0.0f;
    return 0;
}

template <class Chargement> auto CTeskVd::ChargementSignale(Chargement&& chargement)
{
    CSection section(*this);
    float avant[kNbrParametresHote] = {};
    const bool premier = mProfondeurChargementSignale++ == 0;
    if (premier) LitParametresHote(avant);
    const auto resultat = chargement();
    --mProfondeurChargementSignale;
    if (premier) SignaleParametresChanges(avant);
    return resultat;
}

int CTeskVd::ChangeGroupePreset(int sousGroupe, int groupe, int numero)
{
    return ChargementSignale([&] { return ChargeGroupePreset(sousGroupe, groupe, numero); });
}

int CTeskVd::ChargeGroupePreset(int sousGroupe, int groupe, int numero)
{
    CSection section(*this);
    const int preset =
        mGestionPreset != nullptr ? mGestionPreset->SelectionPreset(sousGroupe, groupe, numero) : -1;
    const int resultat = LecturePreset(preset);
    mSousGroupeMidi = sousGroupe;
    mGroupeMidi = groupe;
    return resultat;
}

void CTeskVd::ChangeGroupePresetSequencer(int sousGroupe, int, int position)
{
    CSection section(*this);
    // Patterns are grouped on one level: group 0 stands for the group.
    if (mGestionPattern == nullptr || position < 0 ||
        position >= mGestionPattern->RetourneNombrePreset(CGestionPreset::kNiveauSousGroupe, sousGroupe, 0))
        return;
    mTypePresetEnCours = kTypePattern;
    if (mGestionPattern->ChangeGroupePreset(sousGroupe, 0, position) == 0) ProgramSequencer();
    MiseAJourAffichePresetSequencer(0);
}

void CTeskVd::LecturePresetMaj(int type, int numero)
{
    CSection section(*this);
    CGestionPreset* gestion = Librairie(type);
    if (gestion == nullptr) return;
    gestion->MiseAJourIndexCourant(numero);
    const int sousGroupe = gestion->RetourneGroupeCourant(CGestionPreset::kNiveauSousGroupe);
    const int groupe = gestion->RetourneGroupeCourant(CGestionPreset::kNiveauGroupe);
    if (type == kTypePreset)
        ChangeGroupePreset(sousGroupe, groupe, gestion->RetournePresetCourant());
    else
        ChangeGroupePresetSequencer(sousGroupe, groupe, gestion->RetournePresetCourant());
}

void CTeskVd::ChangePreset(int position)
{
    CSection section(*this);
    if (mGestionPreset == nullptr) return;
    const int sousGroupe = mGestionPreset->RetourneGroupeCourant(CGestionPreset::kNiveauSousGroupe);
    const int groupe = mGestionPreset->RetourneGroupeCourant(CGestionPreset::kNiveauGroupe);
    ChargementSignale(
        [&] { return LecturePreset(mGestionPreset->SelectionPreset(sousGroupe, groupe, position)); });
}

int CTeskVd::RetourneGroupeCourant(int type, int selecteur)
{
    CSection section(*this);
    CGestionPreset* gestion = Librairie(type);
    return gestion != nullptr ? gestion->RetourneGroupeCourant(selecteur) : 0;
}

void CTeskVd::InitImageDisquePresets()
{
    CSection section(*this);
    const auto choix = [this](int index) { return static_cast<int>(std::trunc(getParameter(index))); };
    ChangementTriGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, choix(kOPTION_TRI_PRESET_GROUPE));
    ChangementTriGroupe(kTypePreset, CGestionPreset::kNiveauSousGroupe,
                        choix(kOPTION_TRI_PRESET_SOUS_GROUPE));
    mTypePresetEnCours = kTypePreset;
    if (mGestionPreset != nullptr) mGestionPreset->InitImageDisquePresets();
    ChangementTriGroupe(kTypePattern, CGestionPreset::kNiveauGroupe, choix(kOPTION_TRI_PATTERN_GROUPE));
    ChangementTriGroupe(kTypePattern, CGestionPreset::kNiveauSousGroupe,
                        choix(kOPTION_TRI_PATTERN_SOUS_GROUPE));
    mTypePresetEnCours = kTypePattern;
    if (mGestionPattern != nullptr) mGestionPattern->InitImageDisquePresets();
    MiseAJourCacheListes();
}

void CTeskVd::InitImageDisqueRecherchePreset()
{
    CSection section(*this);
    mTypePresetEnCours = kTypePreset;
    if (mGestionPreset != nullptr) mGestionPreset->InitImageDisqueRecherchePreset();
    mTypePresetEnCours = kTypePattern;
    if (mGestionPattern != nullptr) mGestionPattern->InitImageDisqueRecherchePreset();
    MiseAJourAffichePreset(1);
    MiseAJourAffichePresetSequencer(1);
}

void CTeskVd::ChangementTriGroupe(int type, int niveau, int choix)
{
    CSection section(*this);
    CGestionPreset* gestion = Librairie(type);
    if (gestion == nullptr) return;
    gestion->ChangementTriGroupe(niveau, choix);
    if (type == kTypePreset)
        MiseAJourAffichePreset(1);
    else
        MiseAJourAffichePresetSequencer(1);
}

void CTeskVd::ProgramSequencer()
{
    const auto programme = [this](int index)
    {
        ProgLibrairieParametre(index);
        if (mParametreModifie != nullptr) mParametreModifie[index].store(1);
    };
    programme(kSEQUENCEUR);
    if (float* r = ProgrammeCourant())
        for (int piste = 0; piste < kNbrPistes; ++piste)
        {
            const float v = mAlgo.IsSeqRecorded(piste) ? kPisteEnregistree : kPisteVide;
            for (int index : {kSEQUENCER_VOICE_SELECT1 + piste, kSEQ_CHECK1 + piste})
                if (const stMotCle* e = CTableMotsCles::ParIndex(index); e != nullptr && e->Flottant >= 0)
                    EcrireFlottant(r[e->Flottant], v);
        }
    for (int index : kIndexPatternReglages)
        programme(index);
    for (int index = kPremiereVoixSequenceur; index <= kDerniereVoixSequenceur; ++index)
        programme(index);
    for (int index = kPremierCheckSequenceur; index <= kDernierCheckSequenceur; ++index)
        programme(index);
    mParametreModifieGlobal.store(1);
}

void CTeskVd::MiseAJourAffichePreset(int complet)
{
    MiseAJourCacheListes();
    if (mEditeurInactif == nullptr || mGestionPreset == nullptr || mZone == nullptr) return;
    const float groupe =
        static_cast<float>(mGestionPreset->RetourneGroupeCourant(CGestionPreset::kNiveauGroupe));
    const float sousGroupe =
        static_cast<float>(mGestionPreset->RetourneGroupeCourant(CGestionPreset::kNiveauSousGroupe));
    const float position = static_cast<float>(mGestionPreset->RetournePresetCourant());
    mEditeurInactif->MiseAjourMenuPreset(complet);
    mEditeurInactif->MiseAjourComposantGraphique(kMENU_GROUPE_PRESET, groupe);
    mEditeurInactif->MiseAjourComposantGraphique(kMENU_SOUS_GROUPE_PRESET, sousGroupe);
    mEditeurInactif->MiseAjourComposantGraphique(kMENU_PRESET, position);
    for (int index : {kTEXTE_SOUS_GROUPE_COURANT, kTEXTE_GROUPE_COURANT, kTEXTE_PRESET_COURANT})
        mEditeurInactif->MiseAjourComposantGraphique(index, 0.0f);
    mEditeurInactif->MiseAJourInfoPresets();
    const int usine = ProgrammeCourantRecord()->InfoPresetCourant.Usine == 1 ? 1 : 0;
    mEditeurInactif->ChangementTypeComposant(kSAUVE_PRESET, usine);
    mRafraichirEditeur.store(1);
}

void CTeskVd::MiseAJourAffichePresetSequencer(int complet)
{
    MiseAJourCacheListes();
    if (mEditeurInactif != nullptr) mEditeurInactif->MiseAjourMenuPresetSequencer(complet);
}

void CTeskVd::MiseAJourCacheListes()
{
    const ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr) return;
    for (int i = 0; i < kNbrCacheListes; ++i)
    {
        const bool preset = i < kNbrCacheListes / 2;
        const int champ = kChampsListes[i % (kNbrCacheListes / 2)];
        CGestionPreset* gestion = preset ? mGestionPreset : mGestionPattern;
        const InfoPreset& info = preset ? p->InfoPresetCourant : p->InfoPatternCourant;
        const int index =
            gestion != nullptr
                ? gestion->RetourneIndexListeChamp(champ, CGestionPreset::ChampDe(info, champ), -1)
                : 0;
        mCacheListes[i].store(static_cast<float>(index), std::memory_order_relaxed);
    }
}
