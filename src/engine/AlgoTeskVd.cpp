#include "engine/AlgoTeskVd.h"
#include "engine/AccesMoteur.h"
#include "filters/FiltreDynamique.h"
#include "modules/Numerique.h"
#include "sources/OscillateurTables.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <xsimd/xsimd.hpp>

namespace
{
// A programming thread applies a change at once only when no block has started for this long.
constexpr long long kAudioRecentNs = 250'000'000LL;
// Changes applied by the audio thread at one frame boundary, at most.
constexpr unsigned kCommandesParTrame = 256;
// The EQ's rest level (-120 dBFS), the silence it must have output below that level before it sleeps
// (two periods of its lowest corner, 10 Hz), and how long it keeps running after a setting changed
// (the 20 ms glides of frequency, gain and Q settle well within it).
constexpr float kSeuilReposEq = 1e-6f;
constexpr float kDureeCalmeEqS = 0.2f;
constexpr float kDureeEveilEqS = 1.0f;

bool TrameNulle(const float* x, int n)
{
    int nonNul = 0;
    for (int i = 0; i < n; ++i)
        nonNul |= x[i] != 0.0f;
    return nonNul == 0;
}

float Crete(const float* x, int n)
{
    float c = 0.0f;
    for (int i = 0; i < n; ++i)
        c = std::max(c, std::fabs(x[i]));
    return c;
}

long long MaintenantNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

CAlgoTeskVd::CAlgoTeskVd() = default;

// --- threads

CAlgoTeskVd::CAcces::~CAcces()
{
    if (aLiberer)
    {
        // No block renders while this thread holds the engine: the voices the keyboards take and the
        // recorded tracks, which its change may have moved, are published now, as a block would.
        moteur->PublieVoixAffectees();
        moteur->mFilProgrammation.store(std::thread::id{}, std::memory_order_relaxed);
        moteur->mJeton.store(0, std::memory_order_release);
    }
}

bool CAlgoTeskVd::AudioRecent() const
{
    return MaintenantNs() - mDernierBlocNs.load(std::memory_order_acquire) < kAudioRecentNs;
}

bool CAlgoTeskVd::DebutBloc()
{
    mDernierBlocNs.store(MaintenantNs(), std::memory_order_release);
    int libre = 0;
    if (!mJeton.compare_exchange_strong(libre, 1, std::memory_order_acq_rel)) return false;
    mFilAudio.store(std::this_thread::get_id(), std::memory_order_relaxed);
    mBlocOuvert = true;
    mAffichageAPublier = true;
    // What other threads queued comes before what this block changes.
    mFile.Execute(*this, kCommandesParTrame);
    return true;
}

void CAlgoTeskVd::FinBloc()
{
    if (!mBlocOuvert) return;
    mBlocOuvert = false;
    mJeton.store(0, std::memory_order_release);
}

// --- life cycle

int CAlgoTeskVd::Init(float fe)
{
    mTypeModulation = 1;
    mNbrSem = kNbrSem;
    mFe = fe;
    mFeMs = 0.001f * fe;
    mInvFe = 1.0f / fe;
    mTempsGainMs = 70.0f;
    for (int v = 0; v < kNbrSem; ++v)
        mVoieActive[v] = 0;
    InitPositions();
    mIndexEcritureRing = mIndexLectureRing = 0;
    mNotesPerdues = 0;
    for (auto& e : mNoteRing)
        e = stEntreeRing{-1, 0, 0};
    mClavierGUIModifie.store(0, std::memory_order_relaxed);

    stTable* sinus = mTables.GetPtrTable(kTableSinus);
    stTable* atan = mTables.GetPtrTable(kTableAtan);
    stTable* pow96 = mTables.GetPtrTable(kTablePow96);
    stTable* pow48 = mTables.GetPtrTable(kTablePow48);
    mSequenceDeriveVoix = mSequenceDeriveOscillateurs = mSequenceDeriveFM = CSequenceLogistique::kDepart;
    for (int v = 0; v < kNbrSem; ++v)
    {
        mSem[v].SetSequencesDerive(&mSequenceDeriveVoix, &mSequenceDeriveOscillateurs, &mSequenceDeriveFM);
        mSem[v].SetMotMarques(&mMarquesVoix[v]);
        mSem[v].Init(fe, static_cast<float>(v) / 16.0f, sinus, atan, pow96, pow48);
        mDernierTriggEnv1[v] = 6;
    }
    mLongueurTrame = std::clamp(mSem[0].GetNbrEchTraitement(), 1, kLongueurTrame);
    mClaviers.SetActivitePermanente([](CSem* voix, int i, int on) { voix[i].ActivitePermanente(on); });
    mClaviers.Init(fe, mLongueurTrame, mSem, nullptr, 0);
    mArpegeAutonome = 0;
    for (auto& n : mNoise)
        n.Init(fe, mLongueurTrame);
    for (auto& l : mLfoMono)
        l.Init(fe, sinus, mLongueurTrame, 0, 1);
    mSeq.Init(fe, mLongueurTrame);
    mModeJeux = 0;
    mClavierJeux = -1;
    mNbrVoixParNote = 1;
    InitSequenceurControle();
    InitSlotsModulation();

    mEqOn = mEqBandeAOn = mEqBandeBOn = mEqBandeAActive = mEqBandeBActive = 0;
    mEq[0].Init(fe, mLongueurTrame);
    mEq[2].Init(fe, mLongueurTrame);
    mEq[1].Init(fe, mLongueurTrame);
    mEq[3].Init(fe, mLongueurTrame);
    for (int k = 0; k < 4; ++k)
    {
        mEq[k].SetTypeFiltre(k < 2 ? 11 : 10);
        mEq[k].SetTableOn(1);
        mEq[k].SetCorrection(1);
        mEq[k].SetActif(1);
    }
    for (auto& b : mBufferTravail)
        b.Alloue(mLongueurTrame);
    mByPassEffets = mReverbOn = mPhaserOn = mDelaiOn = mChorusOn = 0;
    mDelai.Init(fe, mLongueurTrame);
    mChorus.Init(fe, mLongueurTrame);
    mPhaser.Init(fe, sinus, mLongueurTrame, 0);
    mReverbe.Init(fe, mLongueurTrame);
    mReverbe.SetModeDryWet(1);
    mStereo.Init(fe, mLongueurTrame);
    mStereo.SetByPassDiffusion(1);
    mStereo.SetLeveldB(0.0f, 0.0f, 1);
    InitialisationCoefficients();

    for (auto& s : mSourceEngin)
    {
        for (int v = 0; v < kNbrSem; ++v)
        {
            s.tampon[v].Alloue(mLongueurTrame);
            s.echange[v] = stEchangeAudio{};
            s.echange[v].cadence = kCadenceEchantillon; // smoothed per sample
            s.echange[v].donnees = s.tampon[v].Donnees();
        }
        s.sourceUtilisee = s.sourceUtiliseePrecedente = s.nbrUtilisateurs = 0;
    }
    for (auto& d : mDestinationStick)
        d = -1;
    for (auto& f : mFifo)
        f.Alloue(3 * mLongueurTrame);
    mFifoDisponible = mFifoPosition = 0;

    mKeyTrackEnveloppe[0] = mKeyTrackEnveloppe[1] = 0;
    mNoiseModule = 0;
    mNbrLecturesBruit = 0;
    mLecturesBruitSaturees = false;
    RecompteLecturesBruit();
    PatchDefaut();

    mNbrPolyphonie = 8;
    for (int v = 0; v < 8; ++v)
        mClaviers.AffectationSEM(0, v);
    mClaviers.ProgrammationClavier(0, 1, 127, -1);
    mClaviers.TypeClavier(0, 0, 1);

    for (auto& s : mSem)
    {
        s.AdsrNiveauSustain(0, 1.0f);
        s.AdsrTempsAttaque(0, 1.0f);
        s.AdsrTempsDecay(0, 0.0f);
        s.AdsrTempsRelease(0, 10.0f);
        s.AdsrOrdre(0, 0, 1, 1, 1, 1);
        static constexpr struct
        {
            int vca;
            float niveau;
            int entree;
        } kNiveaux[] = {{0, 1.0f, 0}, {0, 0.0f, 6}, {0, 1.0f, 7}, {1, 1.0f, 0}, {1, 1.0f, 6},
                        {1, 1.0f, 7}, {2, 1.0f, 0}, {2, 1.0f, 6}, {2, 1.0f, 7}};
        for (const auto& n : kNiveaux)
            s.VCA1Level(n.vca, n.niveau, n.entree);
    }
    for (auto& s : mSem)
    {
        for (int o = 0; o < 2; ++o)
        {
            s.OscillateurRange(o, 9);
            s.OscillateurWidth(o, 0.0f, 0, 0);
            s.OscillateurFormeOnde(o, 1, 0, 0, 0, 0, 0);
            s.OscillateurLevel(o, 1.0f, 0);
        }
        s.VariationReglageSEM(0.5f);
        s.DetuneVoie(0.5f);
    }
    mEtatDc[0] = mEtatDc[1] = 0.0f;
    mInitFait = 1;
    ChgtFreqModules(fe);
    return 0;
}

int CAlgoTeskVd::RetourneRetard() const
{
    const stFamilleCorrection& famille = FamilleCorrectionPourFrequence(mFe);
    const int correction = static_cast<int>(std::lround(static_cast<double>(famille.retard) / famille.os));
    return mLongueurTrame + correction + CFiltreDynamique::kRetard;
}

template <class F> void CAlgoTeskVd::EnExclusivite(F&& f)
{
    // Nested inside a change this thread is applying, f runs at once.
    const bool exclusif = mFilProgrammation.load(std::memory_order_relaxed) != std::this_thread::get_id() ||
                          mJeton.load(std::memory_order_acquire) != 2;
    if (exclusif)
    {
        int libre = 0;
        while (!mJeton.compare_exchange_weak(libre, 2, std::memory_order_acq_rel))
        {
            libre = 0;
            std::this_thread::yield();
        }
        mFilProgrammation.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    f();
    if (exclusif)
    {
        mFilProgrammation.store(std::thread::id{}, std::memory_order_relaxed);
        mJeton.store(0, std::memory_order_release);
    }
}

void CAlgoTeskVd::ChgtFreq(float fe)
{
    if (!(fe > 0.0f) || !std::isfinite(fe)) return;
    // The modules reallocate: no other thread may be applying a change meanwhile. The caller has made
    // sure that no block renders.
    EnExclusivite([&] { ChgtFreqModules(fe); });
}

void CAlgoTeskVd::Reinitialise()
{
    if (!mInitFait) return;
    // A block that starts meanwhile finds the engine taken and is silent (the load's fade is there).
    EnExclusivite(
        [this]
        {
            // What other threads queued before belongs to the program replaced: it goes first.
            mFile.Execute(*this);
            const float fe = mFe;
            Fin();
            Init(fe);
        });
}

void CAlgoTeskVd::ChgtFreqModules(float fe)
{
    mFe = fe;
    mFeMs = 0.001f * fe;
    mInvFe = 1.0f / fe;
    PrepareBloqueurDc(mCoefsDc, static_cast<float>(std::pow(10.0, 2.0 * (-16.0 / static_cast<double>(fe)))));
    mCoefGain = 1.0f - std::exp(-1.0f / (mFeMs * mTempsGainMs));
    mCoefLissage50 = 1.0f - std::exp(-1.0f / (50.0f * mFeMs));
    mCoefLissage10 = 1.0f - std::exp(-1.0f / (10.0f * mFeMs));
    if (!mInitFait) return;
    for (auto& s : mSem)
        s.ChgtFreq(fe);
    mClaviers.ChgtFreq(fe);
    mSeq.ChgtFreq(fe);
    for (auto& l : mLfoMono)
        l.ChgtFreq(fe);
    mDelai.ChgtFreq(fe);
    mReverbe.ChgtFreq(fe);
    mChorus.ChgtFreq(fe);
    mPhaser.ChgtFreq(fe);
    for (auto& e : mEq)
        e.ChgtFreq(fe);
    ReveilEq();
    mStereo.ChgtFreq(fe);
}

void CAlgoTeskVd::Fin()
{
    if (!mInitFait) return;
    mInitFait = 0;
    for (auto& f : mFifo)
        f.Libere();
    for (auto& b : mBufferTravail)
        b.Libere();
    for (auto& s : mSem)
        s.Fin();
    for (auto& s : mSourceEngin)
        for (auto& t : s.tampon)
            t.Libere();
    mClaviers.Fin();
    for (auto& n : mNoise)
        n.Fin();
    mSeq.Fin();
    for (auto& l : mLfoMono)
        l.Fin();
    mReverbe.Fin();
    mDelai.Fin();
    mPhaser.Fin();
    mChorus.Fin();
    for (auto& e : mEq)
        e.Fin();
    mStereo.Fin();
}

void CAlgoTeskVd::InitialisationCoefficients()
{
    mByPass = 0;
    mGainCourant = mGainCible = 1.0f;
    mPan = 0.5f;
}

// --- frames

int CAlgoTeskVd::Replace(float* inL, float* inR, float* outL, float* outR, int n, int, int nbOut)
{
    if (n <= 0) return 0;
    if (!outR) nbOut = 1;
    if (!mInitFait || !outL)
    {
        if (outL) std::memset(outL, 0, sizeof(float) * static_cast<size_t>(n));
        if (outR) std::memset(outR, 0, sizeof(float) * static_cast<size_t>(n));
        return n;
    }
    const int m = std::min(n, mLongueurTrame);
    // A caller that opened no block gets one for this call.
    const bool blocLocal = !mBlocOuvert;
    if (blocLocal && !DebutBloc())
    {
        std::memset(outL, 0, sizeof(float) * static_cast<size_t>(m));
        if (outR) std::memset(outR, 0, sizeof(float) * static_cast<size_t>(m));
        return m;
    }
    if (mByPass)
    {
        if (inL)
            std::memcpy(outL, inL, sizeof(float) * static_cast<size_t>(n));
        else
            std::memset(outL, 0, sizeof(float) * static_cast<size_t>(n));
        if (outR)
        {
            if (inR)
                std::memcpy(outR, inR, sizeof(float) * static_cast<size_t>(n));
            else
                std::memset(outR, 0, sizeof(float) * static_cast<size_t>(n));
        }
        mEchantillonsRendus += n;
        if (blocLocal) FinBloc();
        return n;
    }
    Traitement(inL, inR, outL, nbOut == 2 ? outR : nullptr, m);
    // Output gain glide. Once a step leaves the gain as it is, every later step of the call does too
    // (same gain, same target, same coefficient): the rest of the call is a plain scaling.
    float g = mGainCourant;
    const float coef = mCoefGain, cible = mGainCible;
    float* droite = nbOut == 2 ? outR : nullptr;
    int i = 0;
    for (; i < m; ++i)
    {
        const float suivant = g - coef * (g - cible);
        if (std::bit_cast<std::uint32_t>(suivant) == std::bit_cast<std::uint32_t>(g)) break;
        g = suivant;
        outL[i] *= g;
        if (droite) droite[i] *= g;
    }
    for (int k = i; k < m; ++k)
        outL[k] *= g;
    if (droite)
        for (int k = i; k < m; ++k)
            droite[k] *= g;
    mGainCourant = g;
    // Test level: a constant in place of the whole output stage.
    const float niveauTest = mNiveauTest.load(std::memory_order_relaxed);
    if (niveauTest != 0.0f)
    {
        std::fill_n(outL, m, niveauTest);
        if (droite) std::fill_n(droite, m, niveauTest);
    }
    FlushDenormalFloat(&mGainCourant);
    mEchantillonsRendus += m;
    if (blocLocal) FinBloc();
    return m;
}

void CAlgoTeskVd::Traitement(float*, float*, float* outL, float* outR, int n)
{
    n = std::clamp(n, 0, mLongueurTrame);
    float* fifoL = mFifo[0].Donnees();
    float* fifoR = mFifo[1].Donnees();
    // A whole frame asked with nothing pending is synthesized in the caller's buffers: the FIFO would hand
    // out that frame unchanged.
    if (mFifoDisponible == 0 && n == mLongueurTrame && sTramesDirectes)
        Synthese(outL, outR);
    else if (mFifoDisponible < n)
    {
        std::memmove(fifoL, fifoL + mFifoPosition, sizeof(float) * static_cast<size_t>(mFifoDisponible));
        if (outR)
            std::memmove(fifoR, fifoR + mFifoPosition, sizeof(float) * static_cast<size_t>(mFifoDisponible));
        Synthese(fifoL + mFifoDisponible, outR ? fifoR + mFifoDisponible : nullptr);
        mFifoDisponible += mLongueurTrame;
        mFifoPosition = 0;
    }
    if (mFifoDisponible > 0)
    {
        std::memcpy(outL, fifoL + mFifoPosition, sizeof(float) * static_cast<size_t>(n));
        if (outR) std::memcpy(outR, fifoR + mFifoPosition, sizeof(float) * static_cast<size_t>(n));
        mFifoDisponible -= n;
        mFifoPosition += n;
    }
    // The output's DC blocker, the oscillators' one-pole in its block form (eight samples per step of its
    // chain, within float rounding of the sample-by-sample recursion), channel by channel. A channel at rest
    // (state 0) whose samples are all zero stays as it is and is skipped.
    const auto auRepos = [n](float etat, const float* x) { return etat == 0.0f && TrameNulle(x, n); };
    float sL = mEtatDc[0], sR = mEtatDc[1];
    FlushDenormalFloat(&sL);
    FlushDenormalFloat(&sR);
    if (!auRepos(sL, outL)) BloqueurDcBlocs(outL, n, mCoefsDc, sL);
    if (outR && !auRepos(sR, outR)) BloqueurDcBlocs(outR, n, mCoefsDc, sR);
    FlushDenormalFloat(&sL);
    mEtatDc[0] = sL;
    if (outR)
    {
        FlushDenormalFloat(&sR);
        mEtatDc[1] = sR;
    }
}

void CAlgoTeskVd::Synthese(float* outL, float* outR)
{
    mFile.Execute(*this, kCommandesParTrame);
    if (mDemandeRestart.load(std::memory_order_acquire)) Restart();
    if (mDemandeRestartReverb.exchange(0, std::memory_order_acq_rel)) mReverbe.Restart();

    bool clavierModifie = false;
    while (mIndexLectureRing != mIndexEcritureRing)
    {
        const stEntreeRing& e = mNoteRing[mIndexLectureRing];
        mClaviers.TraitementNote(stNote{e.note, e.on, e.velocite, -1});
        clavierModifie = true;
        mAffichageAPublier = true;
        mIndexLectureRing = (mIndexLectureRing + 1) % kTailleRing;
    }

    mLfoMono[0].Traitement();
    mLfoMono[1].Traitement();
    mClaviers.SetArpegiatorAutonome(mSeqTriggPlay && mArpegeAutonome == 0 ? 0 : 1);
    mSeq.TraitementHorloge();
    mClaviers.LissageControles(mSeq.GetPasSuivant(0), 1);
    LissageControles();
    GestionSpaceEvolution();
    GestionModulEvolution();
    mSeq.TraitementPlayRec(mClaviers.GetModuleNoteBasse(0));
    // The display state, read by the editor a few dozen times a second: published in a block's first
    // frame, and in any frame whose notes the editor's keyboard is told to redraw.
    if (mAffichageAPublier)
    {
        PublieAffichage();
        mAffichageAPublier = false;
    }
    // Told only once the notes it announces are published: the editor that sees the flag reads them.
    if (clavierModifie) mClavierGUIModifie.store(1, std::memory_order_release);
    // The noise of a voice is rendered only in the frames in which it is heard: while the voice sounds and
    // one of its sound modules that reads it can be heard (BruitEntendu), or while a module that runs in
    // silence reads it. Voices that sound already, and those read in silence, get their piece here; a
    // voice that starts in this frame gets its piece once its envelope pass has switched it on, before any
    // of its modules reads it. The pieces remain consecutive pieces of one continuous stream, its filters'
    // states carry over, and a voice's output keeps its last frame while nobody hears it.
    // A voice marked still whose envelopes' words are clear would go through the frame unchanged: every
    // phase below passes it by, as it passes by a voice at rest, without reading its record.
    const uint32_t endormies = VoixEndormies();
    mVoixPassees += std::popcount(endormies);
    // The phases below walk the bits of the voices they visit, in the voices' order.
    const uint32_t visitees = ~endormies & kMasqueVoix;
    mNoise[0].DebutTrame();
    uint32_t bruitDecide = 0;
    for (uint32_t m = visitees; m != 0; m &= m - 1)
    {
        const int v = std::countr_zero(m);
        if (mBruitLuAuRepos[v] || mSem[v].actif) bruitDecide |= 1u << v;
        if (mBruitLuAuRepos[v] || (mSem[v].actif && BruitEntendu(v))) mNoise[0].TraitementVoie(v);
    }
    mNoise[0].PonderationMixage(-1);

    // A voice neither sounding nor ending its last frame (both activity flags 0, noted while its record
    // is at hand) has no filter or VCA to run, and its VCA pass would leave the flags as they are: the
    // phases below pass it by without touching it.
    uint32_t enJeu = 0;
    for (uint32_t m = visitees; m != 0; m &= m - 1)
    {
        const int v = std::countr_zero(m);
        CSem& s = mSem[v];
        // Envelopes left out stay at rest with no trigger counted, as their last pass left them.
        const bool endormies = s.EnveloppesEndormies();
        if (!endormies) s.TraitementEnveloppes();
        const int t = endormies ? 0 : s.AdsrGetTrigged(0);
        if (t != mDernierTriggEnv1[v]) s.Vca1ReinitLissage(0);
        mDernierTriggEnv1[v] = t;
        if (s.traitementActif && !((bruitDecide >> v) & 1u) && BruitEntendu(v)) mNoise[0].TraitementVoie(v);
        mNoise[0].PonderationMixage(-1);
        if (s.actif != 0 || s.traitementActif != 0) enJeu |= 1u << v;
        if (mOrdreParVoix) s.Traitement();
    }
    // The rest of the voices' frame in phases over all voices, so that the voices' filters run side by
    // side: no voice module reads another voice's modules, and the noise pieces are all written above,
    // so this gives what each voice's Traitement in turn gives (mOrdreParVoix, for tests).
    if (!mOrdreParVoix)
    {
        for (uint32_t m = visitees; m != 0; m &= m - 1)
            mSem[std::countr_zero(m)].TraitementSources();
        CFiltreDynamique* filtres[kNbrSem];
        int nbrFiltres = 0;
        for (uint32_t m = enJeu; m != 0; m &= m - 1)
            if (CFiltreDynamique* f = mSem[std::countr_zero(m)].FiltreATraiter()) filtres[nbrFiltres++] = f;
        CFiltreDynamique::TraitementGroupe(filtres, nbrFiltres);
        for (uint32_t m = enJeu; m != 0; m &= m - 1)
            mSem[std::countr_zero(m)].TraitementVca();
    }
    for (uint32_t m = visitees; m != 0; m &= m - 1)
        MarqueVoixImmobile(std::countr_zero(m));
    if (mMotsVeilleARefaire) RegroupeMotsVeille();
    mNoise[0].FinTrame();
    mClaviers.ReInitTrigg();
    mSeq.ReInitTrigg();

    float* entrees[kNbrSem] = {};
    for (uint32_t m = enJeu; m != 0; m &= m - 1)
    {
        const int v = std::countr_zero(m);
        if (mSem[v].actif) entrees[v] = mSortieVoie[v];
    }
    mStereo.TraitementGlueModif();
    mStereo.Traitement(entrees, outL, outR, mBufferTravail[0].Donnees(), mBufferTravail[1].Donnees(),
                       mBufferTravail[2].Donnees(), mBufferTravail[3].Donnees(), mLongueurTrame, nullptr);
    const bool effets = mByPassEffets == 0;
    if (outR)
        EffetsStereo(outL, outR);
    else if (effets)
    {
        if (mDelaiOn) mDelai.TraitementMono(nullptr, outL, outL, mLongueurTrame, 0);
        if (mChorusOn) mChorus.TraitementMono(outL, outL, mLongueurTrame);
    }

    // No non-finite sample reaches the host: the frame becomes silence and the stages that produced it
    // start again from rest.
    const bool fini = TrameFinie(outL, mLongueurTrame) && (!outR || TrameFinie(outR, mLongueurTrame));
    if (!fini)
    {
        ++mTramesNonFinies;
        std::memset(outL, 0, sizeof(float) * static_cast<size_t>(mLongueurTrame));
        if (outR) std::memset(outR, 0, sizeof(float) * static_cast<size_t>(mLongueurTrame));
        mEtatDc[0] = mEtatDc[1] = 0.0f;
        Restart();
    }
}

uint32_t CAlgoTeskVd::VoixEndormies() const
{
    // The passes the marks stand for, as the voices' own frames would run them.
    if (!sPasseVoixEndormies || !CSem::sPasseEnveloppesEndormies || !CEnveloppe::sAnnonces ||
        !CSem::sPasseLfoInutiles)
        return 0;
    constexpr uint32_t kImmobile = CSem::kMarquesEnveloppes | CSem::kBitImmobile;
    // A vector of voices at a time, without a branch: marked still, no noise read at rest, no trigger count
    // (the counts read as unsigned: only their equality to 0 matters). Each voice's lane holds its bit, and
    // the lanes' sum of these distinct bits is the mask.
    using tVoix = xsimd::batch<uint32_t, xsimd::sse2>;
    constexpr int kParVecteur = static_cast<int>(tVoix::size);
    static_assert(kNbrSem % kParVecteur == 0, "whole vectors of voices");
    const auto charge = [](const auto* t)
    { return tVoix::load_unaligned(reinterpret_cast<const uint32_t*>(t)); };
    alignas(16) uint32_t bits[kParVecteur];
    for (int i = 0; i < kParVecteur; ++i)
        bits[i] = 1u << i;
    tVoix bit = tVoix::load_aligned(bits), marques(0u);
    for (int v = 0; v < kNbrSem; v += kParVecteur)
    {
        const tVoix rien = charge(mBruitLuAuRepos + v) | charge(mDernierTriggEnv1 + v);
        marques |= xsimd::select((rien == tVoix(0u)) & (charge(mMarquesVoix + v) == tVoix(kImmobile)), bit,
                                 tVoix(0u));
        bit = bit << kParVecteur;
    }
    uint32_t voix = xsimd::hadd(marques);
    if (voix == 0) return 0;
    for (int i = 0; i < mNbrMotsVeille; ++i)
    {
        const stMotVeille& e = mMotsVeille[i];
        if ((*e.mot & e.masque) != 0) voix &= ~e.voix;
    }
    return voix;
}

// After a voice's frame: marked still when the frame left it off (both activity flags 0) with its
// envelopes asleep, no LFO to serve, no noise read at rest and no trigger count to compare; its next
// frame would then change nothing unless a word it watches is set, or a call on the voice or its
// envelopes clears a mark.
void CAlgoTeskVd::MarqueVoixImmobile(int v)
{
    const CSem& s = mSem[v];
    uint32_t& m = mMarquesVoix[v];
    const bool immobile = s.actif == 0 && s.traitementActif == 0 && s.lfoAServir == 0 &&
                          (m & CSem::kMarquesEnveloppes) == CSem::kMarquesEnveloppes &&
                          mBruitLuAuRepos[v] == 0 && mDernierTriggEnv1[v] == 0;
    if (!immobile)
    {
        m &= ~CSem::kBitImmobile;
        return;
    }
    stVeilleVoix& e = mVeilleVoix[v];
    bool change = (m & CSem::kBitImmobile) == 0;
    for (int k = 0; k < 2 * CSem::kNbrEnveloppes; ++k)
    {
        change = change || e.mots[k] != s.motsSommeil[k] || e.masques[k] != s.masquesSommeil[k];
        e.mots[k] = s.motsSommeil[k];
        e.masques[k] = s.masquesSommeil[k];
    }
    m |= CSem::kBitImmobile;
    if (change) mMotsVeilleARefaire = true;
}

void CAlgoTeskVd::RegroupeMotsVeille()
{
    constexpr uint32_t kImmobile = CSem::kMarquesEnveloppes | CSem::kBitImmobile;
    mNbrMotsVeille = 0;
    for (int v = 0; v < kNbrSem; ++v)
    {
        if (mMarquesVoix[v] != kImmobile) continue;
        const stVeilleVoix& e = mVeilleVoix[v];
        for (int k = 0; k < 2 * CSem::kNbrEnveloppes; ++k)
        {
            int i = 0;
            while (i < mNbrMotsVeille && mMotsVeille[i].mot != e.mots[k])
                ++i;
            if (i == mNbrMotsVeille) mMotsVeille[mNbrMotsVeille++] = {e.mots[k], 0, 0};
            mMotsVeille[i].masque |= e.masques[k];
            mMotsVeille[i].voix |= 1u << v;
        }
    }
    mMotsVeilleARefaire = false;
}

void CAlgoTeskVd::EffetsStereo(float* outL, float* outR)
{
    const bool effets = mByPassEffets == 0;
    const int n = mLongueurTrame;
    // A frame of zeros goes through a sleeping effect unchanged: the effect only moves its state on
    // (TrameSilencieuse), without checking the frame or writing its dry part again.
    bool nulle = effets && TrameNulle(outL, n) && TrameNulle(outR, n);
    if (effets && mDelaiOn && !(nulle && mDelai.TrameSilencieuse(n)))
    {
        mDelai.TraitementStereo(nullptr, nullptr, outL, outR, outL, outR, n, 0);
        nulle = false;
    }
    if (effets && mChorusOn && !(nulle && mChorus.TrameSilencieuse(n)))
    {
        mChorus.Traitement(outL, outR, outL, outR, n);
        nulle = false;
    }
    if (effets && mPhaserOn && !(nulle && mPhaser.TrameSilencieuse(n)))
    {
        mPhaser.TraitementStereo(outL, outR, outL, outR, n);
        nulle = false;
    }
    EtapeEq(outL, outR);
    if (effets && mReverbOn &&
        !(nulle && TrameNulle(outL, n) && TrameNulle(outR, n) && mReverbe.TrameSilencieuse(n)))
    {
        float* wetL = mBufferTravail[0].Donnees();
        float* wetR = mBufferTravail[1].Donnees();
        mReverbe.TraitementStereo(nullptr, nullptr, outL, outR, wetL, wetR, n, 0);
        for (int i = 0; i < n; ++i)
        {
            outL[i] += wetL[i];
            outR[i] += wetR[i];
        }
    }
}

void CAlgoTeskVd::EtapeEq(float* outL, float* outR)
{
    const int n = mLongueurTrame;
    struct stBande
    {
        int on;
        int& active;
        CFiltrage12dB& gauche;
        CFiltrage12dB& droite;
    };
    stBande bandes[2] = {{mEqBandeAOn, mEqBandeAActive, mEq[0], mEq[1]},
                         {mEqBandeBOn, mEqBandeBActive, mEq[2], mEq[3]}};
    const bool eq = mEqOn && mByPassEffets == 0;
    CFiltrage12dB* gauches[2];
    CFiltrage12dB* droites[2];
    int nbr = 0;
    for (auto& b : bandes)
    {
        if (eq && b.on)
        {
            gauches[nbr] = &b.gauche;
            droites[nbr++] = &b.droite;
            b.active = 1;
        }
        else
        {
            if (b.active)
            {
                b.gauche.ReStart();
                b.droite.ReStart();
            }
            b.active = 0;
        }
    }
    if (nbr == 0) return;
    const bool entreeNulle = TrameNulle(outL, n) && TrameNulle(outR, n);
    // Asleep, every state is 0: a silent frame gives a silent frame, already in place.
    if (mEqEndormi && entreeNulle) return;
    mEqEndormi = false;
    CFiltrage12dB::FiltrageStereo(gauches, droites, nbr, outL, outR, n);
    if (mEqTramesEveil > 0) --mEqTramesEveil;
    const bool calme = entreeNulle && mEqTramesEveil == 0 && mSommeilEqPermis &&
                       Crete(outL, n) < kSeuilReposEq && Crete(outR, n) < kSeuilReposEq;
    mEqTramesCalmes = calme ? mEqTramesCalmes + 1 : 0;
    if (static_cast<float>(mEqTramesCalmes) * static_cast<float>(n) < kDureeCalmeEqS * mFe) return;
    // The tail has ended: it leaves as exact silence from this frame on.
    std::memset(outL, 0, sizeof(float) * static_cast<size_t>(n));
    std::memset(outR, 0, sizeof(float) * static_cast<size_t>(n));
    for (auto& e : mEq)
        e.ReStart();
    mEqEndormi = true;
    mEqTramesCalmes = 0;
}

void CAlgoTeskVd::ReveilEq()
{
    mEqEndormi = false;
    mEqTramesCalmes = 0;
    mEqTramesEveil =
        static_cast<int>(std::ceil(kDureeEveilEqS * mFe / static_cast<float>(std::max(1, mLongueurTrame))));
}

void CAlgoTeskVd::TraitementNoteMidi(int note, int on, int velocite)
{
    if (mNbrNotes < kNotesEnregistrees) mNotes[mNbrNotes++] = {note, on, velocite, mEchantillonsRendus};
    const int suivant = (mIndexEcritureRing + 1) % kTailleRing;
    if (suivant == mIndexLectureRing)
    {
        // Full: the excess is dropped and counted.
        ++mNotesPerdues;
        return;
    }
    stEntreeRing& e = mNoteRing[mIndexEcritureRing];
    if (on == 1)
    {
        e.note = std::clamp(note, 0, 127);
        e.on = 1;
    }
    else
    {
        e.note = note < 0 ? -1 : std::min(note, 127);
        e.on = 0;
    }
    e.velocite = velocite;
    mIndexEcritureRing = suivant;
}

void CAlgoTeskVd::Restart()
{
    ++mNbrRestarts;
    mSeq.ReStart();
    for (auto& s : mSem)
        s.Restart();
    mChorus.Restart();
    mDelai.Restart();
    mReverbe.Restart();
    mPhaser.Restart();
    mStereo.ReStart();
    for (auto& e : mEq)
        e.ReStart();
    mDemandeRestart.store(0, std::memory_order_release);
}

void CAlgoTeskVd::SetByPass(int valeur)
{
    MORVEX_ACCES(SetByPass, valeur);
    mByPass = valeur;
}

void CAlgoTeskVd::SetGainOut(float gain, float a, float b)
{
    MORVEX_ACCES(SetGainOut, gain, a, b);
    mGainCible = std::isfinite(gain) ? gain : 0.0f;
}

int CAlgoTeskVd::IsSEMAffected(int voix)
{
    return mClaviers.IsAlreadyAffected(0, voix) || mClaviers.IsAlreadyAffected(1, voix) ? 1 : 0;
}

int CAlgoTeskVd::IsSeqRecorded(int piste)
{
    return mSeq.IsRecorded(piste);
}

void CAlgoTeskVd::KeybHold(int on)
{
    SetFootSwitch(on, -1);
}

void CAlgoTeskVd::Mixage(float* out, float* in, int n)
{
    if (out && in && n > 0) std::memcpy(out, in, sizeof(float) * static_cast<size_t>(n));
}

int CAlgoTeskVd::EffetOn(int k) const
{
    const int on[] = {mDelaiOn, mChorusOn, mPhaserOn, mEqOn, mReverbOn, mByPassEffets};
    return k >= 0 && k < 6 ? on[k] : 0;
}
