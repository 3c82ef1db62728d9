#include "platform/Denormaux.h"
#include "plugin/TeskVd.h"
#include "plugin/ZoneOptions.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kUnSur127 = 0.007874016f;
constexpr float kUnSur16384 = 6.1035156e-05f;
// Hosts send a handful of events per block; a larger count is taken as damaged and bounded.
constexpr VstInt32 kMaxEvenementsListe = 1 << 16;
constexpr double kTempoMin = 1.0;
constexpr double kTempoMax = 350.0;
constexpr float kFrequenceMin = 8000.0f;
constexpr float kFrequenceMax = 384000.0f;
constexpr float kDureeFondu = 0.125f; // seconds, each way
// audioMasterGetCurrentProcessLevel's answer while the host renders offline.
constexpr VstInt32 kNiveauHorsLigne = 4;
// The longest an offline block waits for the timer's preset load or reprogramming.
constexpr auto kAttenteHorsLigneMax = std::chrono::seconds(2);
constexpr auto kPasAttenteHorsLigne = std::chrono::microseconds(250);

int LongueurFondu(float frequence)
{
    return std::max(1, static_cast<int>(kDureeFondu * frequence));
}

float LitFloat(float& valeur)
{
    return std::atomic_ref<float>(valeur).load(std::memory_order_relaxed);
}

void Silence(float** sorties, int nombreSorties, VstInt32 n)
{
    if (!sorties || n <= 0) return;
    for (int c = 0; c < nombreSorties; ++c)
        if (sorties[c]) std::memset(sorties[c], 0, sizeof(float) * static_cast<std::size_t>(n));
}
} // namespace

void CTeskVd::initProcess()
{
    mFreqEch = 44100.0f;
    mInvFreqEch = 1.0f / mFreqEch;
    mAlgo.Init(mFreqEch);
    // A voice that starts from rest sounds one engine frame after the frame in which its note is given
    // (its envelope's start frame), and its onset's centre comes later by the oscillators' and the
    // filter's constant delays: hosts compensate for the whole.
    setInitialDelay(mAlgo.RetourneRetard());
    mPopUpActif = 1;
    mPopUpSwitchActif = 1;
    mNomPopUpActif = 1;
    mOrigineAppel.store(1);
    mOccupe.store(0);
    for (int i = 0; i < kTailleFileEvenements; ++i)
    {
        mNoteEvenement[i] = 0;
        mVelociteEvenement[i] = 0;
        mDeltaEvenement[i] = 0;
        mCanalEvenement[i] = 0;
        mPedaleEvenement[i] = -1;
    }
    mNbrEvenement = 0;
    mIndexEvenement = 0;
    mReportEvenements.Vide();
    InitControleMidi();
    mRapportDemiTon = kDemiTonExact;
    mTempo = 120.0;
    mTransportEnLecture = 0;
}

void CTeskVd::resume()
{
    AudioEffectX::resume();
}

void CTeskVd::setSampleRate(float frequence)
{
    // Hosts ask questions before they set a rate, and some send nonsense: such a rate is ignored.
    if (!std::isfinite(frequence) || frequence < kFrequenceMin || frequence > kFrequenceMax) return;
    CSection section(*this);
    mOccupe.store(1);
    // Wait for a block in flight to end before the engine reallocates anything.
    while (mEnTraitement.load())
        std::this_thread::yield();
    AudioEffectX::setSampleRate(frequence);
    mFreqEch = std::max(frequence, 1.0f);
    mInvFreqEch = 1.0f / mFreqEch;
    mAlgo.ChgtFreq(mFreqEch);
    setInitialDelay(mAlgo.RetourneRetard());
    mOccupe.store(0);
}

void CTeskVd::setBlockSize(VstInt32 taille)
{
    CSection section(*this);
    AudioEffectX::setBlockSize(taille);
    mTailleBloc = taille;
}

void CTeskVd::setProgram(VstInt32 programme)
{
    if (programme == curProgram) return;
    curProgram = programme;
    // The audio thread picks the new fade up at its next block.
    mDemandeFondu.fetch_add(1);
    mChangementProgramme.store(1);
}

void CTeskVd::DebutFondu()
{
    mLongueurFondu = LongueurFondu(mFreqEch);
    mPasFondu = 1.0f / static_cast<float>(mLongueurFondu);
    mEtapeFondu = 0;
    mGainFonduSortie = 1.0f;
    mGainFonduEntree = 0.0f;
}

void CTeskVd::PlaceEvenement(const stEvenementMidi& e)
{
    mNoteEvenement[mNbrEvenement] = e.note;
    mVelociteEvenement[mNbrEvenement] = e.velocite;
    mDeltaEvenement[mNbrEvenement] = e.delta;
    mCanalEvenement[mNbrEvenement] = e.canal;
    mPedaleEvenement[mNbrEvenement] = e.pedale;
    ++mNbrEvenement;
}

void CTeskVd::AppliqueEvenementSuivant()
{
    const int i = mIndexEvenement++;
    TraitEvenement(mNoteEvenement[i], mVelociteEvenement[i], mCanalEvenement[i], mPedaleEvenement[i], 0);
}

void CTeskVd::AjouteEvenement(const stEvenementMidi& e)
{
    // 127 events a block are applied; the rest waits, in order, for the next blocks.
    if (mReportEvenements.EstVide() && mNbrEvenement < kTailleFileEvenements - 1)
    {
        PlaceEvenement(e);
        return;
    }
    stEvenementMidi reporte = e;
    reporte.delta = 0;
    if (!mReportEvenements.Ajoute(reporte)) mEvenementsPerdus.fetch_add(1, std::memory_order_relaxed);
}

VstInt32 CTeskVd::processEvents(VstEvents* evenements)
{
    if (!evenements || evenements->numEvents <= 0) return 1;
    // Events from a thread other than the audio thread go through the inbox, applied at the next frame,
    // and their immediate effects run under the lock like any other non-audio call.
    const std::thread::id filAudio = mFilAudio.load(std::memory_order_relaxed);
    if (filAudio == std::thread::id() || filAudio == std::this_thread::get_id())
        TraiteListeEvenements(evenements, true);
    else
    {
        CSection section(*this);
        TraiteListeEvenements(evenements, false);
    }
    return 1;
}

void CTeskVd::TraiteListeEvenements(VstEvents* evenements, bool direct)
{
    const VstInt32 nombre = std::min(evenements->numEvents, kMaxEvenementsListe);
    VstEvent* const* liste = EvenementsDeListe(evenements);
    for (VstInt32 i = 0; i < nombre; ++i)
    {
        const VstEvent* evenement = liste[i];
        if (!evenement || evenement->type != kVstMidiType) continue;
        VstMidiEvent midi;
        std::memcpy(&midi, evenement, sizeof midi);
        const int statut = static_cast<unsigned char>(midi.midiData[0]);
        const int donnee1 = static_cast<unsigned char>(midi.midiData[1]) & 0x7F;
        const int donnee2 = static_cast<unsigned char>(midi.midiData[2]) & 0x7F;
        if (statut < 0x80 || statut >= 0xF0) continue;
        const int canal = statut & 0x0F;
        const int genre = statut & 0xF0;
        stEvenementMidi e;
        e.delta = std::max(0, midi.deltaFrames);
        e.canal = canal;
        bool aFile = false;
        switch (genre)
        {
        case 0x90:
            e.note = donnee1;
            e.velocite = donnee2;
            aFile = true;
            break;
        case 0x80:
            e.note = donnee1;
            e.velocite = 0;
            aFile = true;
            break;
        case 0xB0:
            if (donnee1 == 64)
            {
                e.note = -1;
                e.pedale = donnee2 >= 64 ? 1 : 0;
                aFile = true;
            }
            else if (donnee1 >= 123)
            {
                e.note = -1;
                aFile = true;
            }
            else if (donnee1 == 1)
            {
                mRafraichirRoues.store(1);
                MemorisationParametre(11, static_cast<float>(donnee2) * kUnSur127);
                if (mProgrammationActive.load()) ProgLibrairieParametre(11);
            }
            else if (donnee1 == 11)
            {
                const float valeur = static_cast<float>(donnee2) * kUnSur127;
                if (mExpressionAfterTouch.load()) mAlgo.SetAfterTouch(valeur, -1, -1);
                mAlgo.SetModExp(valeur, -1);
            }
            else
                ProgrammationControler(donnee1, donnee2, canal);
            break;
        case 0xA0: mAlgo.SetAfterTouch(static_cast<float>(donnee2) * kUnSur127, donnee1, -1); break;
        case 0xD0: mAlgo.SetAfterTouch(static_cast<float>(donnee1) * kUnSur127, -1, -1); break;
        case 0xE0:
        {
            const int v = ((donnee2 * 128) & 0x3F80) | (donnee1 & 0x7F);
            mRafraichirRoues.store(1);
            MemorisationParametre(10, static_cast<float>(v) * kUnSur16384);
            if (mProgrammationActive.load()) ProgLibrairieParametre(10);
            break;
        }
        case 0xC0:
            mNumeroProgrammeMidi.store(donnee1);
            mChangementProgrammeDiffere.fetch_add(1);
            break;
        default: break;
        }
        if (!aFile) continue;
        if (direct)
            AjouteEvenement(e);
        else if (!mBoiteEvenements.Ajoute(e))
            mEvenementsPerdus.fetch_add(1, std::memory_order_relaxed);
    }
}

int CTeskVd::NoteOnOff(int note, int on, int velocite)
{
    if (!EstFilAudio() && mFilAudio.load(std::memory_order_relaxed) != std::thread::id())
    {
        // Off the audio thread the note waits in the inbox for the next frame.
        stEvenementMidi e;
        e.note = note;
        e.velocite = on ? std::max(velocite, 1) : 0;
        CSection section(*this);
        if (!mBoiteEvenements.Ajoute(e)) mEvenementsPerdus.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    mAlgo.TraitementNoteMidi(note, on, velocite);
    mRafraichirRoues.store(1);
    return 0;
}

int CTeskVd::TraitEvenement(int note, int velocite, int canal, int pedale, int)
{
    if (!EstFilAudio() && mFilAudio.load(std::memory_order_relaxed) != std::thread::id())
    {
        stEvenementMidi e;
        e.note = note;
        e.velocite = velocite;
        e.canal = canal;
        e.pedale = pedale;
        CSection section(*this);
        if (!mBoiteEvenements.Ajoute(e)) mEvenementsPerdus.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    if (pedale != -1)
    {
        bool tenue = pedale != 0;
        if (mZoneChunk && LitFloat(mZoneChunk[ZoneOptions::kSustainPedal]) > 0.5f) tenue = pedale != 1;
        MemorisationParametre(19, tenue ? 1.0f : 0.0f);
        mRafraichirRoues.store(1);
        mRafraichirClavier.store(1);
        mParametreModifieGlobal.store(1);
        if (mParametreModifie) mParametreModifie[19].store(1);
        mAlgo.SetFootSwitch(tenue ? 1 : 0, canal);
        if (note != -1) return NoteOnOff(note, velocite >= 1, velocite);
        return 0;
    }
    return NoteOnOff(note, velocite >= 1, velocite);
}

void CTeskVd::AppliqueBoite()
{
    stEvenementMidi e;
    while (mBoiteEvenements.Retire(e))
        TraitEvenement(e.note, e.velocite, e.canal, e.pedale, 0);
}

void CTeskVd::TraitementTempsHote()
{
    VstTimeInfo* temps = getTimeInfo(kVstTempoValid | kVstPpqPosValid | kVstTransportPlaying);
    if (!temps) return;
    if (temps->flags & kVstTempoValid)
    {
        const double tempo = temps->tempo;
        // A non-finite tempo is ignored: the last tempo stays.
        if (std::isfinite(tempo) && tempo != mTempo)
        {
            mTempo = std::clamp(tempo, kTempoMin, kTempoMax);
            mRafraichirRoues.store(1);
            ReProgramationParameter(kLFO1_MIDI_SYNC);
            ReProgramationParameter(kLFO2_MIDI_SYNC);
            ReProgramationParameter(kCLOCK_RATE_SYNC);
            ReProgramationParameter(kDELAY_SYNCHRO);
        }
    }
    if (temps->flags & kVstTransportPlaying)
    {
        mTransportEnLecture = 1;
        ReProgramationParameter(kKEYB_HOLD);
        ReProgramationParameter(kSEQUENCER_PLAY);
    }
    else
    {
        if (mTransportEnLecture == 1)
        {
            mAlgo.SetFootSwitch(0, -1);
            mRafraichirRoues.store(1);
            NoteOnOff(-1, 0, 0);
            int joue = 1;
            if (mEtatSequenceur.compare_exchange_strong(joue, 0))
            {
                mAlgo.SetSeqPlay(0);
                mForcerVelocite = 1;
                ProgLibrairieParametre(219);
                mAlgo.SetSeqClockOn(0);
            }
        }
        mTransportEnLecture = 0;
    }
}

void CTeskVd::AppliqueFondu(float* gauche, float* droite, int n)
{
    // The gains are counted in whole samples, so the fade lasts exactly its length in samples and
    // lands on 0 and 1 without rounding drift.
    auto applique = [&](int i, float gain)
    {
        if (gauche) gauche[i] *= gain;
        if (droite) droite[i] *= gain;
    };
    // The fade lasts its time at the current rate: after a rate change the part already done is kept
    // as a fraction and the rest is counted at the new rate.
    const int longueur = LongueurFondu(mFreqEch);
    if (longueur != mLongueurFondu && mLongueurFondu > 0)
    {
        mEtapeFondu = static_cast<int>(static_cast<long long>(mEtapeFondu) * longueur / mLongueurFondu);
        mLongueurFondu = longueur;
        mPasFondu = 1.0f / static_cast<float>(longueur);
    }
    if (mGainFonduSortie > 0.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            mEtapeFondu = std::min(mEtapeFondu + 1, mLongueurFondu);
            mGainFonduSortie = static_cast<float>(mLongueurFondu - mEtapeFondu) * mPasFondu;
            applique(i, mGainFonduSortie);
        }
        if (mGainFonduSortie <= 0.0f)
        {
            mEtapeFondu = 0;
            mReprogrammationDemandee.store(1);
        }
    }
    else if (mReprogrammationDemandee.load() >= 1)
    {
        for (int i = 0; i < n; ++i)
            applique(i, 0.0f);
    }
    else if (mGainFonduEntree < 1.0f)
    {
        for (int i = 0; i < n; ++i)
        {
            mEtapeFondu = std::min(mEtapeFondu + 1, mLongueurFondu);
            mGainFonduEntree =
                mEtapeFondu == mLongueurFondu ? 1.0f : static_cast<float>(mEtapeFondu) * mPasFondu;
            applique(i, mGainFonduEntree);
        }
        if (mGainFonduEntree >= 1.0f) mChangementProgramme.store(0);
    }
}

// A program change's load and reprogramming are the timer's work. In real time the output stays silent
// until its next tick; a host rendering offline runs far faster than the wall clock, so the same wait
// would leave a gap of a different length on every bounce. Offline, the block therefore asks the timer
// for a tick at once and waits for its work, bounded, so a bounce has the gap of real-time playback at
// its shortest. The same holds for the parameters the audio thread leaves to the timer (the A/B
// selector, the chord sequence, the library lists). The wait only happens while a change is pending; a
// change stays pending until the timer has wholly applied it (a MIDI program change until its preset
// is loaded), so it takes effect in the block after it whenever the timer's thread runs, and a bounce
// renders the same samples every time.
void CTeskVd::AttenteProgrammeHorsLigne()
{
    auto enAttente = [this]
    {
        return mChangementProgrammeDiffere.load() != 0 || mReprogrammationDemandee.load() > 0 ||
               mParametresDifferesLus.load() != mParametresDifferesEcrits.load();
    };
    if (!enAttente() || getCurrentProcessLevel() != kNiveauHorsLigne) return;
    const auto limite = std::chrono::steady_clock::now() + kAttenteHorsLigneMax;
    while (enAttente() && !mOccupe.load() && std::chrono::steady_clock::now() < limite)
    {
        mTimerIdle.DemandeTick();
        std::this_thread::sleep_for(kPasAttenteHorsLigne);
    }
}

void CTeskVd::processReplacing(float** entrees, float** sorties, VstInt32 nbrEchantillons)
{
    const std::thread::id ici = std::this_thread::get_id();
    if (mFilAudio.load(std::memory_order_relaxed) != ici) mFilAudio.store(ici, std::memory_order_relaxed);

    // Marked in flight before the busy flag is tested, so a rate change waits for this block.
    mEnTraitement.store(1);
    struct FinTraitement
    {
        std::atomic<int>& drapeau;
        ~FinTraitement() { drapeau.store(0); }
    } fin{mEnTraitement};

    if (mOccupe.load())
    {
        Silence(sorties, 2, nbrEchantillons);
        return;
    }
    if (!mInitialise.load())
    {
        Silence(sorties, 2, nbrEchantillons);
        mNbrEvenement = 0;
        mReportEvenements.Vide();
        return;
    }
    if (nbrEchantillons <= 0 || !sorties || !sorties[0])
    {
        mNbrEvenement = 0;
        return;
    }
    CDenormauxAZero denormaux;

    AttenteProgrammeHorsLigne();
    const int demande = mDemandeFondu.load();
    if (demande != mFonduVu)
    {
        mFonduVu = demande;
        DebutFondu();
    }

    // The engine block: programming threads queue their changes until it ends.
    if (!mAlgo.DebutBloc())
    {
        // Another thread is programming the engine: this block is silent, and a program-change fade
        // goes on over it as if it had rendered, so a fade-out is not heard resuming after the gap and
        // ends (asking for the reprogramming) on time.
        Silence(sorties, 2, nbrEchantillons);
        if (sorties && sorties[0]) AppliqueFondu(sorties[0], sorties[1], nbrEchantillons);
        return;
    }
    struct FinBloc
    {
        CAlgoTeskVd& algo;
        ~FinBloc() { algo.FinBloc(); }
    } finBloc{mAlgo};

    TraitementTempsHote();

    float* in1 = nullptr;
    float* in2 = nullptr;
    int modeEntree = 0;
    if (entrees && entrees[0])
    {
        in1 = entrees[0];
        modeEntree = 1;
    }
    // Inputs are declared absent; whatever a host passes is only read as a pointer pair.
    mModeEntree.store(modeEntree);
    float* out1 = sorties[0];
    float* out2 = sorties[1];
    const int modeSortie = out2 ? 2 : 1;
    mModeSortie.store(modeSortie);

    mIndexEvenement = 0;
    const int longueur = mAlgo.RetourneLongueurTrame();
    int p = 0;
    int r = nbrEchantillons;
    while (r >= 1)
    {
        AppliqueBoite();
        // The engine synthesizes whole frames and hands them out through its own FIFO, so its frames do
        // not start at our block's frame boundaries. A chunk therefore ends where the engine's pending
        // samples run out: an event is applied just before the first frame synthesized at or after its
        // offset, and sounds within one frame of it.
        const int enAttente = mAlgo.EchantillonsEnAttente();
        const int n = std::min(r, enAttente > 0 ? enAttente : longueur);
        if (enAttente == 0)
            while (mIndexEvenement < mNbrEvenement && mDeltaEvenement[mIndexEvenement] <= p)
                AppliqueEvenementSuivant();
        AvanceLissageControlMIDI(n);
        const int ecrits = mAlgo.Replace(in1 ? in1 + p : nullptr, in2 ? in2 + p : nullptr, out1 + p,
                                         modeSortie == 2 ? out2 + p : nullptr, n, modeEntree, modeSortie);
        if (ecrits < n)
        {
            // The engine wrote less than asked: the rest of the frame is silence.
            std::memset(out1 + p + ecrits, 0, sizeof(float) * static_cast<std::size_t>(n - ecrits));
            if (modeSortie == 2)
                std::memset(out2 + p + ecrits, 0, sizeof(float) * static_cast<std::size_t>(n - ecrits));
        }
        if (mChangementProgramme.load()) AppliqueFondu(out1 + p, modeSortie == 2 ? out2 + p : nullptr, n);
        p += n;
        r -= n;
    }
    // Events after the block's last engine frame start are given to the engine now: its next frame,
    // early in the next block, is the first one synthesized after them.
    while (mIndexEvenement < mNbrEvenement)
        AppliqueEvenementSuivant();

    // The queue holds one block's events; what a full block carried over moves up for the next one.
    mNbrEvenement = 0;
    stEvenementMidi e;
    while (mNbrEvenement < kTailleFileEvenements - 1 && mReportEvenements.Retire(e))
        PlaceEvenement(e);
}
