// The project state as the host saves and restores it: the chunk is a copy of the state zone; a load
// copies the host's block value by value through the checked copier and brings the plug-in in line.
#include "plugin/TeskVd.h"

#include "state/AccesFlottant.h"
#include "state/IndexParametres.h"

#include <atomic>
#include <cstdint>
#include <new>

VstInt32 CTeskVd::getChunk(void** donnees, bool)
{
    if (donnees == nullptr || mZone == nullptr) return 0;
    CSection section(*this);
    // The engine's sequencer tracks go into the current program, except while a program change fades
    // or while a load waits for the timer to hand the program to the engine: the program then holds
    // newer tracks than the engine.
    if (mChangementProgramme.load() == 0 && mReprogrammationDemandee.load() <= 0)
    {
        // Written float by float as every thread writes the record (the audio thread reads it meanwhile).
        float* r = ProgrammeCourantRecord()->Valeurs;
        constexpr int taillePlan = FlottantProgramme::NombrePistes * FlottantProgramme::NombrePas;
        for (int piste = 0; piste < FlottantProgramme::NombrePistes; ++piste)
        {
            const int decalage = FlottantProgramme::NombrePas * piste;
            for (int plan = 0; plan < 3; ++plan)
            {
                float copie[FlottantProgramme::NombrePas];
                mAlgo.GetSeqData(plan, piste, copie);
                EcrireFlottants(r + FlottantProgramme::PlanSequenceur0 + taillePlan * plan + decalage, copie,
                                FlottantProgramme::NombrePas);
            }
        }
    }
    // Our own chunks keep the second envelope's time factor and key tracking apart from the first's.
    CChunk::MarqueEnveloppes(*mZone);
    // The host gets a copy taken under the lock: it can read it while the audio thread and automation
    // go on changing the zone, and hand it back to setChunk, which overwrites the zone, unharmed.
    if (mCopieChunk == nullptr) mCopieChunk.reset(new (std::nothrow) ZoneChunk_2_0);
    if (mCopieChunk == nullptr) return 0;
    auto* source = reinterpret_cast<std::uint32_t*>(mZone);
    auto* copie = reinterpret_cast<std::uint32_t*>(mCopieChunk.get());
    for (std::size_t i = 0; i < sizeof(ZoneChunk_2_0) / sizeof(std::uint32_t); ++i)
        copie[i] = std::atomic_ref<std::uint32_t>(source[i]).load(std::memory_order_relaxed);
    *donnees = mCopieChunk.get();
    return kTailleZoneChunk;
}

VstInt32 CTeskVd::setChunk(void* donnees, VstInt32 taille, bool)
{
    if (donnees == nullptr || taille < 4 || mZone == nullptr) return 1;
    CSection section(*this);
    mChargementChunk.store(1);

    InitTotalePresetDefault(0);
    NoteOnOff(-1, 0, 0);
    mStatusChunk = mChargeurChunk.Charge(*mZone, donnees, static_cast<std::size_t>(taille));
    if (mStatusChunk != CChunk::kErreurVersion) mVersionCopie = mChargeurChunk.VersionCopie;

    if (mStatusChunk < 1)
    {
        // Refused: the default programs, then the library's first preset in both memories.
        InitTotalePresetDefault(1);
        LectureFichierDefaut();
        SetPtrZoneChunk(0.0f);
        MiseAJourIndexCourant();
        LecturePreset(0);
    }
    else
    {
        // The reset rebuilt the default table from the built-in values; the user's defaults file
        // applies to the table again, never to the loaded programs.
        LectureFichierDefaut();
    }

    curProgram = 1;
    SetPtrZoneChunk(LireFlottant(mZone->SelecteurAB));
    MajNomChunk();
    RechercheNumeroEnCours();
    MiseAJourIndexCourant();

    // A program change without the fade's wait: step 15 cancels the change again and leaves the
    // reprogramming to the timer.
    mOrigineAppel.store(1);
    setProgram(0);
    for (int i = kPremierParametreZone; i <= kDernierParametreZone; ++i)
        setParameter(i, getParameter(i));

    CompatibilitVoiceXY(&mZone->Programmes[0]);
    CompatibilitVoiceXY(&mZone->Programmes[1]);
    mSousGroupeMidi = RetourneGroupeCourant(1, 7);
    mGroupeMidi = RetourneGroupeCourant(1, 8);

    // The reprogramming the timer owes writes into the current program: the LFO types of a triangle
    // that is off, and the macro knobs' targets. Those writes are made here too, so that the project is
    // as it will stay when the load returns: a host that reads it back or saves it before the next tick
    // gets what it gets after it (the tick then finds nothing left to change).
    NormaliseTypesLfo();
    // The knobs' menus of the program replaced are forgotten first, or the knobs would write their old
    // targets' values back into the program loaded.
    for (float& menu : mMenuMacro)
        EcrireFlottant(menu, 0.0f);
    for (int knob = kKNOB_PLAYER1; knob <= kKNOB_PLAYER8; ++knob)
        ProgrammationMacro(knob);
    mChangementProgramme.store(0);
    mReprogrammationDemandee.store(1);
    EcrireFlottant(mZone->Version, FlottantZone::VersionCourante);
    mChargementChunk.store(0);
    return 0;
}
