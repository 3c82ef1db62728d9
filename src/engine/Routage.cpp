// The engine's numbered routing: sources 0..160 and destinations 0..322. The engine answers the numbers
// of its global modules (keyboards, noise, sequencer, effects, global LFOs, its own sources 157/158) and
// hands every other number to the voice concerned. Every connection lies within one voice.
#include "engine/AccesMoteur.h"
#include "engine/AlgoTeskVd.h"

#include <algorithm>

namespace
{
bool Dans(int n, int a, int b)
{
    return n >= a && n <= b;
}

// Voice-0 mirror: the global LFOs follow the rate, amplitude and width modulation of voice 0's LFOs.
int Miroir(int destination)
{
    switch (destination)
    {
    case 234: return 313;
    case 235: return 314;
    case 236: return 315;
    case 239: return 318;
    case 240: return 319;
    case 241: return 320;
    default: return -1;
    }
}
} // namespace

bool CAlgoTeskVd::SourceValide(int s)
{
    return Dans(s, 0, 11) || Dans(s, 42, 44) || s == 50 || Dans(s, 56, 67) || Dans(s, 76, 79) || s == 81 ||
           Dans(s, 82, 85) || s == 87 || s == 88 || Dans(s, 90, 92) || Dans(s, 94, 101) ||
           Dans(s, 107, 116) || s == 138 || Dans(s, 145, 160);
}

bool CAlgoTeskVd::DestinationValide(int d)
{
    return Dans(d, 0, 15) || Dans(d, 65, 73) || Dans(d, 97, 103) || Dans(d, 139, 206) || Dans(d, 234, 243) ||
           Dans(d, 270, 273) || Dans(d, 288, 322);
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

void CAlgoTeskVd::GestionConnection(int action, int source, int destination, float amount, int sousIndex,
                                    int i, int voix, int mode1, int mode2)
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
        case 0: DeconnectionModule(destination, source, sousIndex, v, v, 0); break;
        case 1: ConnectionModule(destination, source, sousIndex, v, v, 0, mode1, mode2); break;
        case 2: InitAmountStructureEchange(destination, source, sousIndex, amount, 0, 0, v); break;
        default: break;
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
    if (s < 76) return mSem[v].RechercheStructureEchange(s);
    switch (s)
    {
    case 76:
    case 77:
    case 78:
    case 79:
    case 81: return mClaviers.GetStructureEchangeSortie(s - 66, 0, v);
    case 82:
    case 83:
    case 84:
    case 85:
    case 87: return mClaviers.GetStructureEchangeSortie(s - 72, 1, v);
    case 88: return mClaviers.GetStructureEchangeSortie(0, -1, v);
    case 90: return mClaviers.GetStructureEchangeSortie(3, -1, v);
    case 91: return mClaviers.GetStructureEchangeSortie(4, -1, v);
    case 92: return mClaviers.GetStructureEchangeSortie(2, -1, v);
    case 94:
    case 95:
    case 96:
    case 97: return mClaviers.GetStructureEchangeSortie(s - 89, -1, v);
    case 98:
    case 99:
    case 100:
    case 101: return mClaviers.GetStructureEchangeSortie(s - 79, 0, v);
    case 145: return mNoise[0].GetStructureEchangeSortie(2, v);
    case 146: return mNoise[0].GetStructureEchangeSortie(1, v);
    case 147: return mNoise[0].GetStructureEchangeSortie(0, v);
    case 148: return mSeq.GetStructureEchangeSortie(10, v);
    case 149: return mSeq.GetStructureEchangeSortie(11, v);
    case 150: return mSeq.GetStructureEchangeSortie(9, v);
    case 151: return mSeq.GetStructureEchangeSortie(8, v);
    case 152:
    case 153:
    case 154:
    case 155:
    case 156: return mSeq.GetStructureEchangeSortie(s - 140, v);
    case 157: return GetStructureSortie(0, v);
    case 158: return GetStructureSortie(1, v);
    case 159: return mLfoMono[0].GetStructureEchangeSortie(5, v);
    case 160: return mLfoMono[1].GetStructureEchangeSortie(5, v);
    default: return mSem[v].RechercheStructureEchange(s);
    }
}

void CAlgoTeskVd::LibereStructureEchangeSortie(int s, int v, int)
{
    if (v < 0 || v >= kNbrSem || !SourceValide(s)) return;
    if (s < 76)
    {
        mSem[v].LibereStructureEchangeSortie(s);
        return;
    }
    switch (s)
    {
    case 76:
    case 77:
    case 78:
    case 79:
    case 81: mClaviers.LibereStructureEchangeSortie(s - 66, 0, v); break;
    case 82:
    case 83:
    case 84:
    case 85:
    case 87: mClaviers.LibereStructureEchangeSortie(s - 72, 1, v); break;
    case 88: mClaviers.LibereStructureEchangeSortie(0, -1, v); break;
    case 90: mClaviers.LibereStructureEchangeSortie(3, -1, v); break;
    case 91: mClaviers.LibereStructureEchangeSortie(4, -1, v); break;
    case 92: mClaviers.LibereStructureEchangeSortie(2, -1, v); break;
    case 94:
    case 95:
    case 96:
    case 97: mClaviers.LibereStructureEchangeSortie(s - 89, -1, v); break;
    case 98:
    case 99:
    case 100:
    case 101: mClaviers.LibereStructureEchangeSortie(s - 79, 0, v); break;
    case 145: mNoise[0].LibereStructureEchangeSortie(2, v); break;
    case 146: mNoise[0].LibereStructureEchangeSortie(1, v); break;
    case 147: mNoise[0].LibereStructureEchangeSortie(0, v); break;
    case 148: mSeq.LibereStructureEchangeSortie(10, v); break;
    case 149: mSeq.LibereStructureEchangeSortie(11, v); break;
    case 150: mSeq.LibereStructureEchangeSortie(9, v); break;
    case 151: mSeq.LibereStructureEchangeSortie(8, v); break;
    case 152:
    case 153:
    case 154:
    case 155:
    case 156: mSeq.LibereStructureEchangeSortie(s - 140, v); break;
    case 157: LibereStructureSortie(0, v); break;
    case 158: LibereStructureSortie(1, v); break;
    case 159: mLfoMono[0].LibereStructureEchangeSortie(5, v); break;
    case 160: mLfoMono[1].LibereStructureEchangeSortie(5, v); break;
    default: mSem[v].LibereStructureEchangeSortie(s); break;
    }
}

// Destinations read only by a voice's sound modules (oscillators, VCAs, filter), which run only while the
// voice sounds; every other destination also reads its sources while the voice is silent.
bool CAlgoTeskVd::DestinationSon(int d)
{
    return Dans(d, 0, 15) || Dans(d, 65, 182) || Dans(d, 270, 273) || d == 305 || d == 306 || d == 312;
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
    case 288: mNoise[0].ConnectionEntree(4, s, id, v, mode1, mode2); break;
    case 289: mNoise[0].ConnectionEntree(3, s, id, v, mode1, mode2); break;
    case 291: mSeq.ConnectionEntree(3, s, id, v, mode1, mode2); break;
    case 292: mSeq.ConnectionEntree(1, s, id, v, mode1, mode2); break;
    case 293: mSeq.ConnectionEntree(2, s, id, v, mode1, mode2); break;
    case 294:
    case 295:
    case 296: mSeq.ConnectionEntree(d - 290, s, id, v, mode1, mode2); break;
    case 297: mDelai.ConnectionEntree(0, s, id, mode1, mode2); break;
    case 298: mDelai.ConnectionEntree(1, s, id, mode1, mode2); break;
    case 299: mChorus.ConnectionEntree(0, s, id, mode1, mode2); break;
    case 300: mPhaser.ConnectionEntree(0, s, id, mode1, mode2); break;
    case 301: mReverbe.ConnectionEntree(1, s, id, mode1, mode2); break;
    case 302: mReverbe.ConnectionEntree(0, s, id, mode1, mode2); break;
    case 304: mClaviers.GetClavier(0)->ConnectionEntree(18, s, id, v, mode1, mode2); break;
    case 305:
        mSem[v].InitStructureEchange(271, id, s, mode1, mode2);
        mSem[v].InitStructureEchange(0, id, s, mode1, mode2);
        mSem[v].InitStructureEchange(8, id, s, mode1, mode2);
        break;
    case 306:
        mSem[v].InitStructureEchange(0, id, s, mode1, mode2);
        mSem[v].InitStructureEchange(8, id, s, mode1, mode2);
        break;
    case 312: mSem[v].InitStructureEchange(65, id, s, mode1, mode2); break;
    case 313:
    case 314:
    case 315: mLfoMono[0].ConnectionEntree(d - 313, s, id, v, mode1); break;
    case 316: mLfoMono[0].ConnectionTrigg(4, s, v); break;
    case 317: mLfoMono[0].ConnectionTrigg(3, s, v); break;
    case 318:
    case 319:
    case 320: mLfoMono[1].ConnectionEntree(d - 318, s, id, v, mode1); break;
    case 321: mLfoMono[1].ConnectionTrigg(4, s, v); break;
    case 322: mLfoMono[1].ConnectionTrigg(3, s, v); break;
    default: break; // 290, 303, 307..311: accepted, without effect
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
        case 288: mNoise[0].AmountConnectionEntree(id, 4, 0, amount, v); break;
        case 289: mNoise[0].AmountConnectionEntree(id, 3, 0, amount, v); break;
        case 292: mSeq.AmountConnectionEntree(id, 1, 0, amount, v); break;
        case 293: mSeq.AmountConnectionEntree(id, 2, 0, amount, v); break;
        case 294:
        case 295:
        case 296: mSeq.AmountConnectionEntree(id, d - 290, 0, amount, v); break;
        case 304: mClaviers.GetClavier(0)->AmountConnectionEntree(id, 18, 0, amount, v); break;
        case 297: mDelai.AmountConnectionEntree(id, 0, 0, amount); break;
        case 298: mDelai.AmountConnectionEntree(id, 1, 0, amount); break;
        case 299: mChorus.AmountConnectionEntree(id, 0, 0, amount); break;
        case 300: mPhaser.AmountConnectionEntree(id, 0, 0, amount); break;
        case 301: mReverbe.AmountConnectionEntree(id, 1, 0, amount); break;
        case 302: mReverbe.AmountConnectionEntree(id, 0, 0, amount); break;
        case 305:
            mSem[v].InitAmountStructureEchange(271, source, sousIndex, amount, 0, 0);
            mSem[v].InitAmountStructureEchange(0, source, sousIndex, amount, 0, 0);
            mSem[v].InitAmountStructureEchange(8, source, sousIndex, amount, 0, 0);
            break;
        case 306:
            mSem[v].InitAmountStructureEchange(0, source, sousIndex, amount, 0, 0);
            mSem[v].InitAmountStructureEchange(8, source, sousIndex, amount, 0, 0);
            break;
        case 312: mSem[v].InitAmountStructureEchange(65, source, sousIndex, amount, 0, 0); break;
        case 313:
        case 314:
        case 315: mLfoMono[0].AmountConnectionEntree(id, d - 313, 0, amount, 0); break;
        case 318:
        case 319:
        case 320: mLfoMono[1].AmountConnectionEntree(id, d - 318, 0, amount, 0); break;
        default: break; // trigger inputs, 291 and the inputs without effect take no amount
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
    case 288: mNoise[0].DeconnectionEntree(4, id, v); break;
    case 289: mNoise[0].DeconnectionEntree(3, id, v); break;
    case 291: mSeq.DeconnectionEntree(3, id, v); break;
    case 292: mSeq.DeconnectionEntree(1, id, v); break;
    case 293: mSeq.DeconnectionEntree(2, id, v); break;
    case 294:
    case 295:
    case 296: mSeq.DeconnectionEntree(d - 290, id, v); break;
    case 304: mClaviers.GetClavier(0)->DeconnectionEntree(18, id, v); break;
    case 297: mDelai.DeconnectionEntree(0, id); break;
    case 298: mDelai.DeconnectionEntree(1, id); break;
    case 299: mChorus.DeconnectionEntree(0, id); break;
    case 300: mPhaser.DeconnectionEntree(0, id); break;
    case 301: mReverbe.DeconnectionEntree(1, id); break;
    case 302: mReverbe.DeconnectionEntree(0, id); break;
    case 305:
        mSem[v].LibereStructureEchangeEntree(271, id);
        mSem[v].LibereStructureEchangeEntree(0, id);
        mSem[v].LibereStructureEchangeEntree(8, id);
        break;
    case 306:
        mSem[v].LibereStructureEchangeEntree(0, id);
        mSem[v].LibereStructureEchangeEntree(8, id);
        break;
    case 312: mSem[v].LibereStructureEchangeEntree(65, id); break;
    case 313:
    case 314:
    case 315: mLfoMono[0].DeconnectionEntree(d - 313, id, 0); break;
    case 316: mLfoMono[0].DeconnectionTrigg(4, v); break;
    case 317: mLfoMono[0].DeconnectionTrigg(3, v); break;
    case 318:
    case 319:
    case 320: mLfoMono[1].DeconnectionEntree(d - 318, id, 0); break;
    case 321: mLfoMono[1].DeconnectionTrigg(4, v); break;
    case 322: mLfoMono[1].DeconnectionTrigg(3, v); break;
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
        {67, 60, 1.0f},   {183, 91, kSans}, {184, 90, kSans}, {271, 64, 96.0f}, {195, 91, kSans},
        {196, 90, kSans}, {271, 94, 96.0f}, {66, 138, 1.0f},  {270, 50, 1.0f},  {98, 0, 1.0f},
        {100, 6, 1.0f},   {102, 147, 1.0f}, {14, 5, kSans},   {69, 6, 1.0f},    {72, 146, 1.0f},
        {0, 94, 48.0f},   {8, 94, 48.0f},   {237, 91, kSans}, {316, 91, kSans}, {242, 91, kSans},
        {321, 91, kSans}, {0, 78, 0.0f},    {8, 78, 0.0f}};
    static constexpr stLien kSequenceur[] = {{196, 151, kSans}, {184, 151, kSans}, {195, 150, kSans},
                                             {183, 150, kSans}, {237, 150, kSans}, {242, 150, kSans},
                                             {0, 148, 48.0f},   {8, 148, 48.0f},   {271, 148, 96.0f},
                                             {291, 90, kSans},  {292, 94, 1.0f},   {293, 92, 1.0f}};
    for (int v = 0; v < kNbrSem; ++v)
    {
        for (const stLien& l : kToutes)
        {
            if (l.destination == 8 && l.source == 94) mKeybOscillateur2 = 1;
            const float amount = l.source == 78 ? mPitchBendRange : l.amount;
            ConnecteVoix(l.source, l.destination, amount, v, amount > kSans);
        }
        stEchangeAudio* sortie = RechercheStructureEchange(42, v);
        mSortieVoie[v] = sortie ? sortie->donnees : nullptr;
    }
    for (int v = 0; v < 8; ++v)
        for (const stLien& l : kSequenceur)
            ConnecteVoix(l.source, l.destination, l.amount, v, l.amount > kSans);
}
