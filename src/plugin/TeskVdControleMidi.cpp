// MIDI controllers: the controller messages the audio entry does not consume itself, the glide of the
// parameters they drive, MIDI learn, and the editor's access to the bindings.
//
// Threads. The controller map is taken through mJetonMidi. The audio thread only tries to take it: when
// another thread holds it (for one short change), a controller message waits in mMessagesDifferes and
// a glide step is owed, both done as soon as the audio thread has the map again. Other threads wait for
// the map, so a change made from the editor or the timer is visible to them at once, and applies even
// while the host runs no audio.
#include "plugin/TeskVd.h"

#include <algorithm>

namespace
{
constexpr int kControleurBanqueMsb = 0;
constexpr int kControleurBanqueLsb = 32;
constexpr int kControleurPedale = 64;
// Steps owed while the map was taken; a glide needs far fewer than this to land.
constexpr int kMaxPasDus = 1024;
} // namespace

void CTeskVd::InitControleMidi()
{
    CAccesExclusif acces(mJetonMidi);
    mTableMidi.Initialise();
    mMidiMapModifiee.store(0);
    mIndexMidiSelection.store(-1);
    mNbrMessagesDifferes = 0;
    mPasLissageDus = 0;
    mPhaseLissage = 0;
}

bool CTeskVd::PrendTableMidi()
{
    // On the audio thread (or before any audio thread is known, when processEvents may come from any
    // thread) the map is only tried; then what was put off goes first.
    const bool audio = EstFilAudio() || mFilAudio.load(std::memory_order_relaxed) == std::thread::id();
    if (!audio)
    {
        mJetonMidi.Attend();
        return true;
    }
    if (!mJetonMidi.Essaie()) return false;
    TraiteMessagesDifferes();
    return true;
}

void CTeskVd::TraiteMessagesDifferes()
{
    for (int i = 0; i < mNbrMessagesDifferes; ++i)
        MessageControleur(mMessagesDifferes[i].controleur, mMessagesDifferes[i].valeur);
    mNbrMessagesDifferes = 0;
}

void CTeskVd::ProgrammationControler(int controleur, int valeur, int canal)
{
    valeur = std::clamp(valeur, 0, 127);
    switch (controleur)
    {
    case kControleurBanqueMsb: mGroupeMidi.store(valeur); return;
    case kControleurBanqueLsb: mSousGroupeMidi.store(valeur); return;
    case kControleurPedale:
    {
        // The hold as a queued pedal event sets it, with the normal polarity.
        const int tenue = valeur >= 64 ? 1 : 0;
        MemorisationParametre(kKEYB_HOLD, static_cast<float>(tenue));
        mRafraichirRoues.store(1);
        mRafraichirClavier.store(1);
        mParametreModifieGlobal.store(1);
        if (mParametreModifie) mParametreModifie[kKEYB_HOLD].store(1);
        mAlgo.SetFootSwitch(tenue, canal);
        return;
    }
    default: break;
    }
    if (!CTableMidi::ControleurValide(controleur)) return;
    if (!PrendTableMidi())
    {
        if (mNbrMessagesDifferes < kNbrMessagesDifferes)
            mMessagesDifferes[mNbrMessagesDifferes++] = {controleur, valeur};
        else
            mEvenementsPerdus.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    MessageControleur(controleur, valeur);
    mJetonMidi.Libere();
}

void CTeskVd::MessageControleur(int controleur, int valeur)
{
    if (mTableMidi.ApprentissageArme())
    {
        if (mTableMidi.Apprentissage(controleur)) mMidiMapModifiee.store(1);
        // The editor's idle shows the learn switch off and the slot's new controller; the audio thread
        // never calls the editor.
        if (mParametreModifie)
        {
            mParametreModifie[kAPPRENTISSAGE_MIDI].store(1);
            mParametreModifie[kCONTROLEUR_MIDI_SELECTION].store(1);
        }
        mParametreModifieGlobal.store(1);
    }
    // The same message already drives the parameters it has just bound.
    mTableMidi.Message(controleur, valeur);
}

void CTeskVd::PasLissage()
{
    // Parameters driven by a controller are stored and programmed without setParameter: the host is
    // not told, and the editor learns of them through LissageControlMIDI_GUI.
    mTableMidi.Pas(
        [this](int index, float valeur, float brute)
        {
            MemorisationParametre(index, valeur);
            mValeurActive.store(brute >= 0.5f ? 1 : 0);
            ProgLibrairieParametre(index);
        });
}

void CTeskVd::LissageControlMIDI()
{
    if (!PrendTableMidi())
    {
        mPasLissageDus = std::min(mPasLissageDus + 1, kMaxPasDus);
        return;
    }
    PasLissage();
    mJetonMidi.Libere();
}

void CTeskVd::AvanceLissageControlMIDI(int echantillons)
{
    if (echantillons <= 0) return;
    // One step at every multiple of the frame length in the samples rendered, so the glide runs at the
    // same speed with any host block size.
    const int trame = mAlgo.RetourneLongueurTrame();
    mPasLissageDus += (mPhaseLissage + echantillons + trame - 1) / trame - (mPhaseLissage > 0 ? 1 : 0);
    mPhaseLissage = (mPhaseLissage + echantillons) % trame;
    mPasLissageDus = std::min(mPasLissageDus, kMaxPasDus);
    if (mPasLissageDus <= 0 || !PrendTableMidi()) return;
    for (; mPasLissageDus > 0; --mPasLissageDus)
        PasLissage();
    mJetonMidi.Libere();
}

void CTeskVd::LissageControlMIDI_GUI()
{
    int indices[CTableMidi::kNbrMidifiables];
    int n = 0;
    {
        CAccesExclusif acces(mJetonMidi);
        n = mTableMidi.ParametresDeplaces(indices);
    }
    CSection section(*this);
    for (int i = 0; i < n; ++i)
        MajGUIParametre(indices[i], getParameter(indices[i]));
}

// --- the bindings, as the editor, the parameter model and the map file change them

int CTeskVd::GetControlMidi(int emplacement, int)
{
    return mTableMidi.Controle(emplacement);
}

void CTeskVd::SetControlMidi(int emplacement, int controleur, int)
{
    CAccesExclusif acces(mJetonMidi);
    if (mTableMidi.Lie(emplacement, controleur)) mMidiMapModifiee.store(1);
}

void CTeskVd::LiberationControlMidi(int controleur, int)
{
    CAccesExclusif acces(mJetonMidi);
    mTableMidi.Libere(controleur);
}

void CTeskVd::DeAllocationControlMIDI()
{
    CAccesExclusif acces(mJetonMidi);
    mTableMidi.Efface();
}

void CTeskVd::ApprentissageControlMIDI(int emplacement, int)
{
    CAccesExclusif acces(mJetonMidi);
    mTableMidi.Apprend(emplacement);
}

void CTeskVd::ArretApprentissageControlMIDI()
{
    CAccesExclusif acces(mJetonMidi);
    mTableMidi.ArreteApprentissage();
}

void CTeskVd::setMIDI_Index(int emplacement)
{
    mIndexMidiSelection.store(CTableMidi::EmplacementValide(emplacement) ? emplacement : -1);
}

int CTeskVd::getIndexMidifiable(int emplacement)
{
    return CTableMidi::IndexMidifiable(emplacement);
}

int CTeskVd::getIndexMidi(int index)
{
    return CTableMidi::EmplacementMidi(index);
}
