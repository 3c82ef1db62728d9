// The engine's numbered routing: the sources and destinations of RoutageVoix.def. The engine answers the
// numbers of its global modules (keyboards, noise, sequencer, effects, global LFOs, its own vertical and
// horizontal positions) and hands every other number to the voice concerned. Every connection lies within
// one voice.
#include "engine/AccesMoteur.h"
#include "engine/AlgoTeskVd.h"
#include "engine/RoutageVoix.h"

#include <algorithm>
#include <array>

namespace S = SourceVoix;
namespace D = DestinationVoix;

namespace
{
bool Dans(int n, int a, int b)
{
    return n >= a && n <= b;
}

// Whether each number from 0 to the maximum has a row of RoutageVoix.def; built at compile time.
template <int Max> constexpr std::array<bool, Max + 1> Valides(bool source)
{
    std::array<bool, Max + 1> t{};
    const auto marque = [&t](int n) { t[static_cast<size_t>(n)] = true; };
    if (source)
    {
#define MORVEX_SOURCE(nom, numero) marque(numero);
#define MORVEX_SOURCE_HORS(nom, numero)
#define MORVEX_DESTINATION(nom, numero)
#define MORVEX_DESTINATION_HORS(nom, numero)
#include "engine/RoutageVoix.def"
    }
    else
    {
#define MORVEX_SOURCE(nom, numero)
#define MORVEX_SOURCE_HORS(nom, numero)
#define MORVEX_DESTINATION(nom, numero) marque(numero);
#define MORVEX_DESTINATION_HORS(nom, numero)
#include "engine/RoutageVoix.def"
    }
    return t;
}

// The module behind a source the engine answers, and its output there: keyboard k (instance 0 or 1, or
// the keyboard manager's per-voice outputs), the noise, the sequencer, the engine's own positions (kind 0
// or 1), global LFO k. Every other source is an output of the voice.
enum class EModuleMoteur
{
    Voix,
    Clavier,
    Bruit,
    Sequenceur,
    Moteur,
    LfoMono,
};

struct stSourceMoteur
{
    EModuleMoteur module;
    int sortie;
    int instance;
};

constexpr int kGestionnaireClaviers = -1;
// Output numbers of the keyboards and the sequencer where a run of sources starts: the wheel (outputs
// 10..15), the key tracking (5..8), keyboard 0's outputs 19..22 and the sequencer's 12..16; the global
// LFO's per-voice copy.
constexpr int kSortieMolette = 10;
constexpr int kSortieSuiviClavier1 = 5;
constexpr int kSortieClavier19 = 19;
constexpr int kSortieSequenceur12 = 12;
constexpr int kSortieLfoMono = 5;

constexpr stSourceMoteur SourceMoteur(int s)
{
    using E = EModuleMoteur;
    switch (s)
    {
    case S::MoletteClavier0:
    case S::MoletteBipolaireClavier0:
    case S::PitchBendClavier0:
    case S::ExpressionClavier0:
    case S::PedaleClavier0: return {E::Clavier, s - S::MoletteClavier0 + kSortieMolette, 0};
    case S::MoletteClavier1:
    case S::MoletteBipolaireClavier1:
    case S::PitchBendClavier1:
    case S::ExpressionClavier1:
    case S::PedaleClavier1: return {E::Clavier, s - S::MoletteClavier1 + kSortieMolette, 1};
    case S::Aftertouch: return {E::Clavier, 0, kGestionnaireClaviers};
    case S::TriggClavier: return {E::Clavier, 3, kGestionnaireClaviers};
    case S::GateClavier: return {E::Clavier, 4, kGestionnaireClaviers};
    case S::Velocite: return {E::Clavier, 2, kGestionnaireClaviers};
    case S::SuiviClavier1:
    case S::SuiviClavier2:
    case S::SuiviClavier3:
    case S::SuiviClavier4:
        return {E::Clavier, s - S::SuiviClavier1 + kSortieSuiviClavier1, kGestionnaireClaviers};
    case S::Clavier0Sortie19:
    case S::Clavier0Sortie20:
    case S::Clavier0Sortie21:
    case S::Clavier0Sortie22: return {E::Clavier, s - S::Clavier0Sortie19 + kSortieClavier19, 0};
    case S::BruitRose: return {E::Bruit, 2, 0};
    case S::BruitBlanc: return {E::Bruit, 1, 0};
    case S::Bruit: return {E::Bruit, 0, 0};
    case S::HauteurSequenceur: return {E::Sequenceur, 10, 0};
    case S::Cv2Sequenceur: return {E::Sequenceur, 11, 0};
    case S::GateSequenceur: return {E::Sequenceur, 9, 0};
    case S::TriggSequenceur: return {E::Sequenceur, 8, 0};
    case S::SequenceurSortie12:
    case S::SequenceurSortie13:
    case S::SequenceurSortie14:
    case S::SequenceurSortie15:
    case S::SequenceurSortie16: return {E::Sequenceur, s - S::SequenceurSortie12 + kSortieSequenceur12, 0};
    case S::PositionVerticale: return {E::Moteur, 0, 0};
    case S::PositionHorizontale: return {E::Moteur, 1, 0};
    case S::LfoGlobal1: return {E::LfoMono, kSortieLfoMono, 0};
    case S::LfoGlobal2: return {E::LfoMono, kSortieLfoMono, 1};
    default: return {E::Voix, 0, 0};
    }
}
// The sequencer's global input behind one of its destinations 294..296: start, keyboard gate, reset
// (inputs 4..6; its per-track trigger, 291, is input 3 and has a case of its own).
constexpr int EntreeGlobaleSequenceur(int destination)
{
    return destination - D::StartSequenceur + CSeqPolyphonique::kEntreeStart;
}

constexpr auto kSourcesValides = Valides<RoutageVoix::kSourceMax>(true);
constexpr auto kDestinationsValides = Valides<RoutageVoix::kDestinationMax>(false);

// Voice-0 mirror: the global LFOs follow the rate, amplitude and width modulation of voice 0's LFOs.
int Miroir(int destination)
{
    switch (destination)
    {
    case D::TauxLfo1: return D::TauxLfoGlobal1;
    case D::AmplitudeLfo1: return D::AmplitudeLfoGlobal1;
    case D::LargeurLfo1: return D::LargeurLfoGlobal1;
    case D::TauxLfo2: return D::TauxLfoGlobal2;
    case D::AmplitudeLfo2: return D::AmplitudeLfoGlobal2;
    case D::LargeurLfo2: return D::LargeurLfoGlobal2;
    default: return -1;
    }
}
} // namespace

bool CAlgoTeskVd::SourceValide(int s)
{
    return s >= 0 && s <= RoutageVoix::kSourceMax && kSourcesValides[static_cast<size_t>(s)];
}

bool CAlgoTeskVd::DestinationValide(int d)
{
    return d >= 0 && d <= RoutageVoix::kDestinationMax && kDestinationsValides[static_cast<size_t>(d)];
}

int CAlgoTeskVd::VoixSelectionnees(int selecteur, int* liste) const
{
    if (selecteur >= 0 && selecteur < kNbrSem)
    {
        liste[0] = selecteur;
        return 1;
    }
    if (selecteur < 0 && selecteur >= -kNbrSem)
    {
        const int n = selecteur == -1 ? kNbrSem : -selecteur;
        for (int v = 0; v < n; ++v)
            liste[v] = v;
        return n;
    }
    return 0;
}

void CAlgoTeskVd::GestionConnection(EActionConnection action, int source, int destination, float amount,
                                    int sousIndex, int i, int voix, int mode1, int mode2)
{
    MORVEX_ACCES(GestionConnection, action, source, destination, amount, sousIndex, i, voix, mode1, mode2);
    if (source == -1 || destination == -1 || !SourceValide(source) || !DestinationValide(destination)) return;
    int liste[kNbrSem];
    const int n = VoixSelectionnees(voix, liste);
    for (int k = 0; k < n; ++k)
    {
        const int v = liste[k];
        switch (action)
        {
        case EActionConnection::Deconnection:
            DeconnectionModule(destination, source, sousIndex, v, v, 0);
            break;
        case EActionConnection::Connection:
            ConnectionModule(destination, source, sousIndex, v, v, 0, mode1, mode2);
            break;
        case EActionConnection::Amount:
            InitAmountStructureEchange(destination, source, sousIndex, amount, 0, 0, v);
            break;
        default: break; // a value cast from outside the three does nothing
        }
    }
}

int CAlgoTeskVd::ConnectionModule(int destination, int source, int sousIndex, int voix, int voixSource, int,
                                  int mode1, int mode2)
{
    stEchangeAudio* s = RechercheStructureEchange(source, voixSource);
    InitStructureEchange(destination, source + sousIndex, s, voix, 0, mode1, mode2);
    if (voix == 0 && Miroir(destination) >= 0)
        InitStructureEchange(Miroir(destination), source + sousIndex, s, voix, 0, mode1, mode2);
    return 0;
}

void CAlgoTeskVd::DeconnectionModule(int destination, int source, int sousIndex, int voix, int voixSource,
                                     int)
{
    LibereStructureEchangeEntree(destination, source + sousIndex, voix);
    if (voix == 0 && Miroir(destination) >= 0)
        LibereStructureEchangeEntree(Miroir(destination), source + sousIndex, voix);
    LibereStructureEchangeSortie(source, voixSource);
}

stEchangeAudio* CAlgoTeskVd::RechercheStructureEchange(int s, int v, int)
{
    if (v < 0 || v >= kNbrSem || !SourceValide(s)) return nullptr;
    const stSourceMoteur a = SourceMoteur(s);
    switch (a.module)
    {
    case EModuleMoteur::Clavier: return mClaviers.GetStructureEchangeSortie(a.sortie, a.instance, v);
    case EModuleMoteur::Bruit: return mNoise[0].GetStructureEchangeSortie(a.sortie, v);
    case EModuleMoteur::Sequenceur: return mSeq.GetStructureEchangeSortie(a.sortie, v);
    case EModuleMoteur::Moteur: return GetStructureSortie(a.sortie, v);
    case EModuleMoteur::LfoMono: return mLfoMono[a.instance].GetStructureEchangeSortie(a.sortie, v);
    case EModuleMoteur::Voix: break;
    }
    return mSem[v].RechercheStructureEchange(s);
}

void CAlgoTeskVd::LibereStructureEchangeSortie(int s, int v, int)
{
    if (v < 0 || v >= kNbrSem || !SourceValide(s)) return;
    const stSourceMoteur a = SourceMoteur(s);
    switch (a.module)
    {
    case EModuleMoteur::Clavier: mClaviers.LibereStructureEchangeSortie(a.sortie, a.instance, v); return;
    case EModuleMoteur::Bruit: mNoise[0].LibereStructureEchangeSortie(a.sortie, v); return;
    case EModuleMoteur::Sequenceur: mSeq.LibereStructureEchangeSortie(a.sortie, v); return;
    case EModuleMoteur::Moteur: LibereStructureSortie(a.sortie, v); return;
    case EModuleMoteur::LfoMono: mLfoMono[a.instance].LibereStructureEchangeSortie(a.sortie, v); return;
    case EModuleMoteur::Voix: break;
    }
    mSem[v].LibereStructureEchangeSortie(s);
}

// Destinations read only by a voice's sound modules (oscillators, VCAs, filter), which run only while the
// voice sounds; every other destination also reads its sources while the voice is silent.
bool CAlgoTeskVd::DestinationSon(int d)
{
    return Dans(d, D::PitchOscillateur1, D::Oscillateur2Entree20) ||
           Dans(d, D::Vca1_1Modulation1, D::Vca6_2NiveauCommun) || Dans(d, D::AudioFiltre, D::DriveFiltre) ||
           d == D::CutoffEtPitchs || d == D::Pitchs || d == D::Vca1_1Modulation1Bis;
}

void CAlgoTeskVd::NoteLectureBruit(int d, int id, const stEchangeAudio* s, int v)
{
    const int w = mNoise[0].VoieDeSortie(s);
    if (w < 0) return;
    if (mNbrLecturesBruit < kMaxLecturesBruit)
        mLecturesBruit[mNbrLecturesBruit++] = {d, id, v, w, w == v && DestinationSon(d)};
    else
        mLecturesBruitSaturees = true;
    RecompteLecturesBruit();
}

// A removal takes away every connection with that id from the input, as the modules do.
void CAlgoTeskVd::OublieLectureBruit(int d, int id, int v)
{
    int n = 0;
    for (int k = 0; k < mNbrLecturesBruit; ++k)
    {
        const stLectureBruit& l = mLecturesBruit[k];
        if (l.destination != d || l.id != id || l.voix != v) mLecturesBruit[n++] = l;
    }
    if (n == mNbrLecturesBruit) return;
    mNbrLecturesBruit = n;
    RecompteLecturesBruit();
}

void CAlgoTeskVd::RecompteLecturesBruit()
{
    for (int& c : mBruitLuAuRepos)
        c = mLecturesBruitSaturees ? 1 : 0;
    for (int& n : mNbrLecteursSon)
        n = 0;
    for (int k = 0; k < mNbrLecturesBruit; ++k)
    {
        const stLectureBruit& l = mLecturesBruit[k];
        if (!l.son)
        {
            ++mBruitLuAuRepos[l.voixBruit];
            continue;
        }
        int& n = mNbrLecteursSon[l.voix];
        if (n > kMaxLecteursSon) continue;
        const int* d = mLecteursSon[l.voix];
        if (std::find(d, d + n, l.destination) != d + n) continue;
        if (n < kMaxLecteursSon) mLecteursSon[l.voix][n] = l.destination;
        ++n;
    }
}

// Whether a sounding voice's noise is heard in the coming frame through its own sound modules: a reader
// that does not run, or a mixer channel held at level 0, gives the same output whatever the noise holds.
bool CAlgoTeskVd::BruitEntendu(int v)
{
    const int n = mNbrLecteursSon[v];
    if (mLecturesBruitSaturees || n > kMaxLecteursSon) return true;
    for (int k = 0; k < n; ++k)
    {
        const int d = mLecteursSon[v][k];
        if (d > CSem::kDestinationMax || mSem[v].LectureEntendue(d)) return true;
    }
    return false;
}

void CAlgoTeskVd::InitStructureEchange(int d, int id, stEchangeAudio* s, int v, int, int mode1, int mode2)
{
    if (s == nullptr || v < 0 || v >= kNbrSem || !DestinationValide(d)) return;
    NoteLectureBruit(d, id, s, v);
    if (d <= CSem::kDestinationMax)
    {
        mSem[v].InitStructureEchange(d, id, s, mode1, mode2);
        return;
    }
    switch (d)
    {
    case D::NiveauBruit: mNoise[0].ConnectionEntree(4, s, id, v, mode1, mode2); break;
    case D::CouleurBruit: mNoise[0].ConnectionEntree(3, s, id, v, mode1, mode2); break;
    case D::TriggSequenceur: mSeq.ConnectionEntree(3, s, id, v, mode1, mode2); break;
    case D::HauteurSequenceur: mSeq.ConnectionEntree(1, s, id, v, mode1, mode2); break;
    case D::VelociteSequenceur: mSeq.ConnectionEntree(2, s, id, v, mode1, mode2); break;
    case D::StartSequenceur:
    case D::GateStartSequenceur:
    case D::SequenceurEntree6:
        mSeq.ConnectionEntree(EntreeGlobaleSequenceur(d), s, id, v, mode1, mode2);
        break;
    case D::TempsDelai1: mDelai.ConnectionEntree(0, s, id, mode1, mode2); break;
    case D::TempsDelai2: mDelai.ConnectionEntree(1, s, id, mode1, mode2); break;
    case D::VitesseChorus: mChorus.ConnectionEntree(0, s, id, mode1, mode2); break;
    case D::VitessePhaser: mPhaser.ConnectionEntree(0, s, id, mode1, mode2); break;
    case D::ReverbeEntree1: mReverbe.ConnectionEntree(1, s, id, mode1, mode2); break;
    case D::ReverbeEntree0: mReverbe.ConnectionEntree(0, s, id, mode1, mode2); break;
    case D::Clavier0Entree18: mClaviers.GetClavier(0)->ConnectionEntree(18, s, id, v, mode1, mode2); break;
    case D::CutoffEtPitchs:
        mSem[v].InitStructureEchange(D::CutoffFiltre, id, s, mode1, mode2);
        mSem[v].InitStructureEchange(D::PitchOscillateur1, id, s, mode1, mode2);
        mSem[v].InitStructureEchange(D::PitchOscillateur2, id, s, mode1, mode2);
        break;
    case D::Pitchs:
        mSem[v].InitStructureEchange(D::PitchOscillateur1, id, s, mode1, mode2);
        mSem[v].InitStructureEchange(D::PitchOscillateur2, id, s, mode1, mode2);
        break;
    case D::Vca1_1Modulation1Bis:
        mSem[v].InitStructureEchange(D::Vca1_1Modulation1, id, s, mode1, mode2);
        break;
    case D::TauxLfoGlobal1:
    case D::AmplitudeLfoGlobal1:
    case D::LargeurLfoGlobal1: mLfoMono[0].ConnectionEntree(d - D::TauxLfoGlobal1, s, id, v, mode1); break;
    case D::GateLfoGlobal1: mLfoMono[0].ConnectionTrigg(4, s, v); break;
    case D::ResetLfoGlobal1: mLfoMono[0].ConnectionTrigg(3, s, v); break;
    case D::TauxLfoGlobal2:
    case D::AmplitudeLfoGlobal2:
    case D::LargeurLfoGlobal2: mLfoMono[1].ConnectionEntree(d - D::TauxLfoGlobal2, s, id, v, mode1); break;
    case D::GateLfoGlobal2: mLfoMono[1].ConnectionTrigg(4, s, v); break;
    case D::ResetLfoGlobal2: mLfoMono[1].ConnectionTrigg(3, s, v); break;
    default: break; // the numbers accepted without effect
    }
}

void CAlgoTeskVd::InitAmountStructureEchange(int d, int source, int sousIndex, float amount, int, int, int v,
                                             int)
{
    if (v < 0 || v >= kNbrSem || !DestinationValide(d)) return;
    const int id = source + sousIndex;
    if (d <= CSem::kDestinationMax)
        mSem[v].InitAmountStructureEchange(d, source, sousIndex, amount, 0, 0);
    else
        switch (d)
        {
        case D::NiveauBruit: mNoise[0].AmountConnectionEntree(id, 4, 0, amount, v); break;
        case D::CouleurBruit: mNoise[0].AmountConnectionEntree(id, 3, 0, amount, v); break;
        case D::HauteurSequenceur: mSeq.AmountConnectionEntree(id, 1, 0, amount, v); break;
        case D::VelociteSequenceur: mSeq.AmountConnectionEntree(id, 2, 0, amount, v); break;
        case D::StartSequenceur:
        case D::GateStartSequenceur:
        case D::SequenceurEntree6:
            mSeq.AmountConnectionEntree(id, EntreeGlobaleSequenceur(d), 0, amount, v);
            break;
        case D::Clavier0Entree18:
            mClaviers.GetClavier(0)->AmountConnectionEntree(id, 18, 0, amount, v);
            break;
        case D::TempsDelai1: mDelai.AmountConnectionEntree(id, 0, 0, amount); break;
        case D::TempsDelai2: mDelai.AmountConnectionEntree(id, 1, 0, amount); break;
        case D::VitesseChorus: mChorus.AmountConnectionEntree(id, 0, 0, amount); break;
        case D::VitessePhaser: mPhaser.AmountConnectionEntree(id, 0, 0, amount); break;
        case D::ReverbeEntree1: mReverbe.AmountConnectionEntree(id, 1, 0, amount); break;
        case D::ReverbeEntree0: mReverbe.AmountConnectionEntree(id, 0, 0, amount); break;
        case D::CutoffEtPitchs:
            mSem[v].InitAmountStructureEchange(D::CutoffFiltre, source, sousIndex, amount, 0, 0);
            mSem[v].InitAmountStructureEchange(D::PitchOscillateur1, source, sousIndex, amount, 0, 0);
            mSem[v].InitAmountStructureEchange(D::PitchOscillateur2, source, sousIndex, amount, 0, 0);
            break;
        case D::Pitchs:
            mSem[v].InitAmountStructureEchange(D::PitchOscillateur1, source, sousIndex, amount, 0, 0);
            mSem[v].InitAmountStructureEchange(D::PitchOscillateur2, source, sousIndex, amount, 0, 0);
            break;
        case D::Vca1_1Modulation1Bis:
            mSem[v].InitAmountStructureEchange(D::Vca1_1Modulation1, source, sousIndex, amount, 0, 0);
            break;
        case D::TauxLfoGlobal1:
        case D::AmplitudeLfoGlobal1:
        case D::LargeurLfoGlobal1:
            mLfoMono[0].AmountConnectionEntree(id, d - D::TauxLfoGlobal1, 0, amount, 0);
            break;
        case D::TauxLfoGlobal2:
        case D::AmplitudeLfoGlobal2:
        case D::LargeurLfoGlobal2:
            mLfoMono[1].AmountConnectionEntree(id, d - D::TauxLfoGlobal2, 0, amount, 0);
            break;
        default:
            break; // trigger inputs, the sequencer's trigger and the inputs without effect take no amount
        }
    if (v == 0 && Miroir(d) >= 0) InitAmountStructureEchange(Miroir(d), source, sousIndex, amount, 0, 0, v);
}

void CAlgoTeskVd::LibereStructureEchangeEntree(int d, int id, int v, int)
{
    if (v < 0 || v >= kNbrSem || !DestinationValide(d)) return;
    OublieLectureBruit(d, id, v);
    if (d <= CSem::kDestinationMax)
    {
        mSem[v].LibereStructureEchangeEntree(d, id);
        return;
    }
    switch (d)
    {
    case D::NiveauBruit: mNoise[0].DeconnectionEntree(4, id, v); break;
    case D::CouleurBruit: mNoise[0].DeconnectionEntree(3, id, v); break;
    case D::TriggSequenceur: mSeq.DeconnectionEntree(3, id, v); break;
    case D::HauteurSequenceur: mSeq.DeconnectionEntree(1, id, v); break;
    case D::VelociteSequenceur: mSeq.DeconnectionEntree(2, id, v); break;
    case D::StartSequenceur:
    case D::GateStartSequenceur:
    case D::SequenceurEntree6: mSeq.DeconnectionEntree(EntreeGlobaleSequenceur(d), id, v); break;
    case D::Clavier0Entree18: mClaviers.GetClavier(0)->DeconnectionEntree(18, id, v); break;
    case D::TempsDelai1: mDelai.DeconnectionEntree(0, id); break;
    case D::TempsDelai2: mDelai.DeconnectionEntree(1, id); break;
    case D::VitesseChorus: mChorus.DeconnectionEntree(0, id); break;
    case D::VitessePhaser: mPhaser.DeconnectionEntree(0, id); break;
    case D::ReverbeEntree1: mReverbe.DeconnectionEntree(1, id); break;
    case D::ReverbeEntree0: mReverbe.DeconnectionEntree(0, id); break;
    case D::CutoffEtPitchs:
        mSem[v].LibereStructureEchangeEntree(D::CutoffFiltre, id);
        mSem[v].LibereStructureEchangeEntree(D::PitchOscillateur1, id);
        mSem[v].LibereStructureEchangeEntree(D::PitchOscillateur2, id);
        break;
    case D::Pitchs:
        mSem[v].LibereStructureEchangeEntree(D::PitchOscillateur1, id);
        mSem[v].LibereStructureEchangeEntree(D::PitchOscillateur2, id);
        break;
    case D::Vca1_1Modulation1Bis: mSem[v].LibereStructureEchangeEntree(D::Vca1_1Modulation1, id); break;
    case D::TauxLfoGlobal1:
    case D::AmplitudeLfoGlobal1:
    case D::LargeurLfoGlobal1: mLfoMono[0].DeconnectionEntree(d - D::TauxLfoGlobal1, id, 0); break;
    case D::GateLfoGlobal1: mLfoMono[0].DeconnectionTrigg(4, v); break;
    case D::ResetLfoGlobal1: mLfoMono[0].DeconnectionTrigg(3, v); break;
    case D::TauxLfoGlobal2:
    case D::AmplitudeLfoGlobal2:
    case D::LargeurLfoGlobal2: mLfoMono[1].DeconnectionEntree(d - D::TauxLfoGlobal2, id, 0); break;
    case D::GateLfoGlobal2: mLfoMono[1].DeconnectionTrigg(4, v); break;
    case D::ResetLfoGlobal2: mLfoMono[1].DeconnectionTrigg(3, v); break;
    default: break;
    }
}

stEchangeAudio* CAlgoTeskVd::GetStructureSortie(int genre, int v)
{
    if ((genre != 0 && genre != 1) || v < 0 || v >= kNbrSem) return nullptr;
    stSourceEngin& s = mSourceEngin[genre];
    s.sourceUtilisee = 1;
    s.sourceUtiliseePrecedente = 1;
    ++s.nbrUtilisateurs;
    return &s.echange[v];
}

void CAlgoTeskVd::LibereStructureSortie(int genre, int v)
{
    if ((genre != 0 && genre != 1) || v < 0 || v >= kNbrSem) return;
    stSourceEngin& s = mSourceEngin[genre];
    if (--s.nbrUtilisateurs < 1)
    {
        s.nbrUtilisateurs = 0;
        s.sourceUtilisee = 0;
    }
}

int CAlgoTeskVd::Connection(stEntree entree, stEntree* liste, int* nombre, int)
{
    constexpr int kSlots = 8;
    if (!liste || !nombre) return 1;
    int n = *nombre < 0 ? 0 : (*nombre > kSlots - 1 ? kSlots - 1 : *nombre);
    liste[n] = entree;
    ++n;
    if (n >= kSlots)
    {
        *nombre = kSlots - 1;
        return 1;
    }
    *nombre = n;
    return 0;
}

void CAlgoTeskVd::InitAmount(float amount, stEntree* liste, int id)
{
    if (!liste) return;
    for (int k = 0; k < 8; ++k)
        if (liste[k].id == id) liste[k].amount = amount;
}

int CAlgoTeskVd::Deconnection(stEntree* liste, int* nombre, int id)
{
    if (!liste || !nombre) return 0;
    int n = *nombre < 0 ? 0 : (*nombre > 8 ? 8 : *nombre);
    int k = 0;
    while (k < n)
    {
        if (liste[k].id == id)
        {
            for (int j = k; j + 1 < 8; ++j)
                liste[j] = liste[j + 1];
            --n;
        }
        else
            ++k;
    }
    *nombre = n;
    return n;
}

// --- default patch

void CAlgoTeskVd::ConnecteVoix(int source, int destination, float amount, int v, bool avecAmount)
{
    stEchangeAudio* s = RechercheStructureEchange(source, v);
    if (mNbrLiensPatch < kMaxLiensPatch)
        mJournalPatch[mNbrLiensPatch++] = {v, destination, source, avecAmount ? amount : kSansAmount,
                                           s != nullptr};
    InitStructureEchange(destination, source, s, v, 0, 0, 0);
    if (avecAmount) InitAmountStructureEchange(destination, source, 0, amount, 0, 0, v);
}

void CAlgoTeskVd::DeconnecteVoix(int source, int destination, int v)
{
    DeconnectionModule(destination, source, 0, v, v, 0);
}

void CAlgoTeskVd::PatchDefaut()
{
    mNbrLiensPatch = 0;
    struct stLien
    {
        int destination;
        int source;
        float amount; // < -1000: no amount
    };
    constexpr float kSans = kSansAmount;
    mPitchBendRange = 48.0f;
    static constexpr stLien kToutes[] = {
        {D::Vca1_1Modulation2, S::Enveloppe1, 1.0f},
        {D::GateEnveloppe1, S::GateClavier, kSans},
        {D::TriggEnveloppe1, S::TriggClavier, kSans},
        {D::CutoffFiltre, S::Enveloppe2, 96.0f},
        {D::GateEnveloppe2, S::GateClavier, kSans},
        {D::TriggEnveloppe2, S::TriggClavier, kSans},
        {D::CutoffFiltre, S::SuiviClavier1, 96.0f},
        {D::Vca1_1Audio, S::Filtre, 1.0f},
        {D::AudioFiltre, S::MixVca3, 1.0f},
        {D::Vca3Audio1, S::MixOscillateur1, 1.0f},
        {D::Vca3Audio2, S::MixOscillateur2, 1.0f},
        {D::Vca3Audio3, S::Bruit, 1.0f},
        {D::SynchroOscillateur2, S::SynchroOscillateur1, kSans},
        {D::Vca1_2Audio, S::MixOscillateur2, 1.0f},
        {D::Vca1_3Audio, S::BruitBlanc, 1.0f},
        {D::PitchOscillateur1, S::SuiviClavier1, 48.0f},
        {D::PitchOscillateur2, S::SuiviClavier1, 48.0f},
        {D::GateLfo1, S::GateClavier, kSans},
        {D::GateLfoGlobal1, S::GateClavier, kSans},
        {D::GateLfo2, S::GateClavier, kSans},
        {D::GateLfoGlobal2, S::GateClavier, kSans},
        {D::PitchOscillateur1, S::PitchBendClavier0, 0.0f},
        {D::PitchOscillateur2, S::PitchBendClavier0, 0.0f},
    };
    static constexpr stLien kSequenceur[] = {
        {D::TriggEnveloppe2, S::TriggSequenceur, kSans},
        {D::TriggEnveloppe1, S::TriggSequenceur, kSans},
        {D::GateEnveloppe2, S::GateSequenceur, kSans},
        {D::GateEnveloppe1, S::GateSequenceur, kSans},
        {D::GateLfo1, S::GateSequenceur, kSans},
        {D::GateLfo2, S::GateSequenceur, kSans},
        {D::PitchOscillateur1, S::HauteurSequenceur, 48.0f},
        {D::PitchOscillateur2, S::HauteurSequenceur, 48.0f},
        {D::CutoffFiltre, S::HauteurSequenceur, 96.0f},
        {D::TriggSequenceur, S::TriggClavier, kSans},
        {D::HauteurSequenceur, S::SuiviClavier1, 1.0f},
        {D::VelociteSequenceur, S::Velocite, 1.0f},
    };
    for (int v = 0; v < kNbrSem; ++v)
    {
        for (const stLien& l : kToutes)
        {
            if (l.destination == D::PitchOscillateur2 && l.source == S::SuiviClavier1) mKeybOscillateur2 = 1;
            const float amount = l.source == S::PitchBendClavier0 ? mPitchBendRange : l.amount;
            ConnecteVoix(l.source, l.destination, amount, v, amount > kSans);
        }
        stEchangeAudio* sortie = RechercheStructureEchange(S::SortieVoix, v);
        mSortieVoie[v] = sortie ? sortie->donnees : nullptr;
    }
    for (int v = 0; v < 8; ++v)
        for (const stLien& l : kSequenceur)
            ConnecteVoix(l.source, l.destination, l.amount, v, l.amount > kSans);
}
