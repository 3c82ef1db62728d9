#include "plugin/TeskVd.h"

#include "editor/TeskVdEdit.h"
#include "plugin/ZoneOptions.h"
#include "presets/GestionPreset.h"

#include <cstring>
#include <new>

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new (std::nothrow) CTeskVd(audioMaster);
}

CTeskVd::CTeskVd(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, 1, kNbrParametresHote)
{
    // The process locale is never changed: numbers in files and texts use the "C" convention through
    // locale-independent formatting, since the plug-in shares its process with the host.
    mNksProprieteActive = true;
    mInitialise.store(0);

    mGestionPreset = new (std::nothrow) CGestionPreset(this, 1);
    mGestionPattern = new (std::nothrow) CGestionPreset(this, 24);
    if (!mGestionPreset || !mGestionPattern)
    {
        oome = true;
        return;
    }
    mGestionPreset->SetVersionLimitee(0);
    mGestionPattern->SetVersionLimitee(0);

    mParametreModifie = new (std::nothrow) std::atomic<int>[kNbrParametres];
    if (!mParametreModifie)
    {
        oome = true;
        return;
    }
    for (int i = 0; i < kNbrParametres; ++i)
        mParametreModifie[i].store(0, std::memory_order_relaxed);

    LectureRepertoireInstall();

    mNumInstance = GetNumInstance();
    if (mNumInstance < 0)
    {
        oome = true;
        return;
    }
    mGestionPreset->SetNumInstance(mNumInstance);
    mGestionPattern->SetNumInstance(mNumInstance);

    mZone = new (std::nothrow) ZoneChunk_2_0;
    mTableValeurDefaut = new (std::nothrow) ParamProgramme_2_0;
    if (!mZone || !mTableValeurDefaut)
    {
        oome = true;
        return;
    }
    std::memset(mZone, 0, sizeof(ZoneChunk_2_0));
    std::memset(mTableValeurDefaut, 0, sizeof(ParamProgramme_2_0));
    mZoneChunk = reinterpret_cast<float*>(mZone);
    curProgram = 0;
    using namespace ZoneOptions;
    mZoneChunk[kChoixTailleGui] = 1.0f;
    mZoneChunk[kIncrWheel] = 0.0f;
    mZoneChunk[kSustainPedal] = 0.0f;
    mZoneChunk[kPopUpActive] = 1.0f;
    mZoneChunk[kPopUpSwitchActive] = 1.0f;
    mZoneChunk[kNomPopUpActive] = 1.0f;
    mZoneChunk[kGuiFollowPreset] = 1.0f;
    mZoneChunk[kOutputLevelFollowPreset] = 1.0f;
    mZoneChunk[kFreqAsBpm] = 0.0f;
    mZoneChunk[kRafraichissementVumetre] = 0.0f;
    mTailleGui = 1;

    LectureOptions();

    SetPtrZoneChunk(0.0f);
    InitTotalePresetDefault(1);
    SetPtrZoneChunk(0.0f);
    LectureFichierDefaut();
    SetPtrZoneChunk(1.0f);
    const int defautsLus = LectureFichierDefaut();

    mEditeurInactif = new (std::nothrow) TeskVdEdit(this, mTailleGui);
    if (!mEditeurInactif)
    {
        oome = true;
        return;
    }
    mEditeurInactif->setKnobMode(2);

    mModeSortie.store(2);
    mModeEntree.store(2);

    if (audioMaster)
    {
        setNumOutputs(2);
        canProcessReplacing(true);
        programsAreChunks(true);
        setNumInputs(0);
        isSynth(true);
        setUniqueID(CCONST('V', 'D', 'i', 'p'));
    }

    initProcess();
    LectureFichierMIDI(nullptr);

    SetPtrZoneChunk(0.0f);
    if (defautsLus == 1)
    {
        // The user's defaults make program A a modified sound until the first preset load.
        PresetDefault();
        ProgrammeCourantRecord()->PresetEdite = 1;
    }

    // Scan the libraries and load the first preset. An empty library is no failure: the instrument
    // then plays its default programs A and B.
    InitImageDisquePresets();
    if (mGestionPreset->RetourneNombrePresetTotal() > 0)
    {
        SetPtrZoneChunk(0.0f);
        mGestionPreset->MiseAJourIndexCourant(0);
        LecturePreset(0);
    }
    else
    {
        // The default programs stand for themselves, as they do once a project holding them reloads.
        RechercheNumeroEnCours();
        CompatibilitVoiceXY(&mZone->Programmes[0]);
        CompatibilitVoiceXY(&mZone->Programmes[1]);
    }

    curProgram = -1;
    mOrigineAppel.store(1);
    mReprogrammationDemandee.store(1);
    mTypePresetEnCours = kTypePreset;
    setProgram(0);

    mSousGroupeMidi = RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe);
    mGroupeMidi = RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe);

    updateDisplay();

    // The start-up program is in place before the first block: the engine is programmed here rather
    // than by the timer after a fade, so nothing is faded (nothing sounds yet), a note in the first
    // block sounds from its onset, a parameter a host sets before the first block is never overwritten
    // by a late reprogramming, and a render does not depend on when the timer first ticks.
    ReprogrammationSynchrone();
    mFonduVu = mDemandeFondu.load();
    mChangementProgramme.store(0);
    // No value has changed since construction: an editor that opens pushes every value anyway.
    for (int i = 0; i < kNbrParametres; ++i)
        mParametreModifie[i].store(0, std::memory_order_relaxed);
    mParametreModifieGlobal.store(0);

    mInitialise.store(1);
    // The timer starts once construction has finished, so no tick ever sees a half-built object.
    setTimerIdle();
}

CTeskVd::~CTeskVd()
{
    removeTimerIdle();
    // The map is written only when it differs from what the file held: a closing instance never
    // overwrites what another one saved meanwhile.
    if (mTableMidi.DiffereDeReference()) EcritureFichierMIDI(nullptr);
    delete mZone;
    mZone = nullptr;
    mZoneChunk = nullptr;
    delete mTableValeurDefaut;
    mTableValeurDefaut = nullptr;
    delete mGestionPreset;
    mGestionPreset = nullptr;
    delete mGestionPattern;
    mGestionPattern = nullptr;
    mAlgo.Fin();
    delete[] mParametreModifie;
    mParametreModifie = nullptr;
    delete mEditeurInactif;
    mEditeurInactif = nullptr;
}

namespace
{
int VerifieNom(const char* texte, int max, bool pointPermis)
{
    if (!texte || max <= 0) return 0;
    int longueur = 0;
    for (; longueur < max && texte[longueur]; ++longueur)
    {
        const unsigned char c = static_cast<unsigned char>(texte[longueur]);
        const bool permis = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            std::strchr("_()+- /&", c) != nullptr || (pointPermis && c == '.');
        if (!permis || c == 0) return 0;
    }
    return (longueur >= 1 && longueur < max) ? 1 : 0;
}
} // namespace

int CTeskVd::checkName(const char* texte, int max)
{
    return VerifieNom(texte, max, false);
}
int CTeskVd::checkNameBanque(const char* texte, int max)
{
    return VerifieNom(texte, max, true);
}

// --- the lock and the deferred host callbacks

CTeskVd::CSection::CSection(CTeskVd& plugin) : mPlugin(plugin)
{
    mPlugin.mVerrou.lock();
    ++mPlugin.mProfondeurVerrou;
}

CTeskVd::CSection::~CSection()
{
    const bool dernier = --mPlugin.mProfondeurVerrou == 0;
    mPlugin.mVerrou.unlock();
    if (dernier) mPlugin.AppliqueRappelsHote();
}

bool CTeskVd::EstFilAudio() const
{
    return mFilAudio.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void CTeskVd::RappelHoteDiffere(VstInt32 opcode, VstInt32 index, float valeur)
{
    std::lock_guard<std::recursive_mutex> verrou(mVerrou);
    if (opcode == audioMasterUpdateDisplay)
    {
        mMiseAJourHoteDemandee = true;
        return;
    }
    if (RemplaceDernierAutomate(opcode, index, valeur)) return;
    if (mNbrRappelsHote < kNbrRappelsHote) mRappelsHote[mNbrRappelsHote++] = {opcode, index, valeur};
}

// A value that follows a value of the same parameter in the queue replaces it: a drag inside one long
// call keeps its last value, and the queue keeps room for the gesture's end.
bool CTeskVd::RemplaceDernierAutomate(VstInt32 opcode, VstInt32 index, float valeur)
{
    if (opcode != audioMasterAutomate || mNbrRappelsHote == 0) return false;
    stRappelHote& dernier = mRappelsHote[mNbrRappelsHote - 1];
    if (dernier.opcode != audioMasterAutomate || dernier.index != index) return false;
    dernier.valeur = valeur;
    return true;
}

// A gesture made inside a host call (the editor's idle pumps the clicks) would otherwise reach the host
// at once while its values wait for the end of that call: a fast click closed its bracket before its
// value. Both go through the same queue, in order; the host's answer is not waited for.
bool CTeskVd::beginEdit(VstInt32 index)
{
    if (EstFilAudio()) return AudioEffectX::beginEdit(index);
    CSection section(*this);
    RappelHoteDiffere(audioMasterBeginEdit, index, 0.0f);
    return true;
}

bool CTeskVd::endEdit(VstInt32 index)
{
    if (EstFilAudio()) return AudioEffectX::endEdit(index);
    CSection section(*this);
    RappelHoteDiffere(audioMasterEndEdit, index, 0.0f);
    return true;
}

void CTeskVd::AppliqueRappelsHote()
{
    // Take the pending calls under the lock, make them without it.
    stRappelHote appels[kNbrRappelsHote];
    int nombre = 0;
    bool miseAJour = false;
    {
        std::lock_guard<std::recursive_mutex> verrou(mVerrou);
        if (mProfondeurVerrou > 0) return;
        nombre = mNbrRappelsHote;
        std::memcpy(appels, mRappelsHote, sizeof(stRappelHote) * static_cast<std::size_t>(nombre));
        mNbrRappelsHote = 0;
        miseAJour = mMiseAJourHoteDemandee;
        mMiseAJourHoteDemandee = false;
    }
    for (int i = 0; i < nombre; ++i)
        callHost(appels[i].opcode, appels[i].index, 0, nullptr, appels[i].valeur);
    if (miseAJour) updateDisplay();
}
