#include "plugin/TableMidi.h"

#include "state/IndexParametres.h"

#include <array>

namespace
{
constexpr float kUnSur127 = 0.007874016f;

// Runs of consecutive slots that map to consecutive parameter indices, in slot order. The slot order is
// the line order of the controller map file.
struct stPlage
{
    int index;
    int nombre;
};
constexpr stPlage kPlages[] = {
    {29, 18},  // COARSE_TUNE_OSCILLATEUR1 .. ADSR2_RELEASE
    {8, 2},    // VOLUME_GENERAL, GLOBAL_TUNE
    {47, 14},  // LFO1_RATE .. SOURCE2_AMOUNT
    {10, 3},   // PITCH_BEND, MOLETTE, CLOCK_RATE
    {61, 84},  // GLIDE .. VITESSE_RANDOM_DYNAMIQUE
    {146, 14}, // ARP_SWING .. EQ_GAIN2
    {165, 2},  // VOLUME1_3_OSCILLATEUR1, VOLUME2_3_OSCILLATEUR1
    {168, 6},  // DETUNE_OSCILLATEUR2 .. VOLUME2_3_NOISE
    {177, 1},  // PRE_FILTER_DRIVE
    {176, 1},  // ADSR_KEY_TRACK
    {175, 1},  // ADSR2_LOOP
    {24, 1},   // ADSR2_TIME_FACTOR
    {28, 1},   // ADSR2_KEY_TRACK
    {174, 1},  // TYPE_FILTRE_PARAM
    {178, 51}, // STEREO_ON .. SOURCE2_DESTINATION4
    {13, 6},   // ARP_ON .. CLOCK_RATE_SYNC
    {229, 21}, // SEQUENCER_REC .. DELAY_SYNCHRO
    {20, 2},   // DELAY_ON, CHORUS_ON
    {250, 1},  // CHORUS_TYPE
    {19, 1},   // KEYB_HOLD
    {254, 1},  // MURS_SPACE
    {22, 1},   // PHASER_ON
    {255, 1},  // ADSR_TIME_FACTOR
    {23, 1},   // EQ_ON
    {256, 2},  // EQ_F1_ON, EQ_F2_ON
    {145, 1},  // VITESSE_RANDOM_MODUL
};

// stableIndMidi: 238 slots and two trailing entries that are never read.
constexpr std::array<int, CTableMidi::kNbrMidifiables + 2> ConstruitTable()
{
    std::array<int, CTableMidi::kNbrMidifiables + 2> t{};
    int s = 0;
    for (const stPlage& p : kPlages)
        for (int i = 0; i < p.nombre; ++i)
            t[static_cast<std::size_t>(s++)] = p.index + i;
    return t;
}
constexpr std::array<int, CTableMidi::kNbrMidifiables + 2> stableIndMidi = ConstruitTable();

constexpr int CompteEmplacements()
{
    int n = 0;
    for (const stPlage& p : kPlages)
        n += p.nombre;
    return n;
}
static_assert(CompteEmplacements() == CTableMidi::kNbrMidifiables);
static_assert(stableIndMidi[0] == 29 && stableIndMidi[148] == 174 && stableIndMidi[237] == 145);
} // namespace

int CTableMidi::IndexMidifiable(int emplacement)
{
    return EmplacementValide(emplacement) ? stableIndMidi[static_cast<std::size_t>(emplacement)] : -1;
}

int CTableMidi::EmplacementMidi(int index)
{
    for (int s = 0; s < kNbrMidifiables; ++s)
        if (stableIndMidi[static_cast<std::size_t>(s)] == index) return s;
    return -1;
}

CTableMidi::CTableMidi()
{
    Initialise();
    for (int& c : mReference)
        c = -1;
}

void CTableMidi::Initialise()
{
    Efface();
    for (int& actif : mControleActif)
        actif = 0;
    mLissageEnCours = false;
    ArreteApprentissage();
}

void CTableMidi::Reference(const int (&controles)[kNbrMidifiables])
{
    for (int s = 0; s < kNbrMidifiables; ++s)
        mReference[s] = ControleurValide(controles[s]) ? controles[s] : -1;
}

bool CTableMidi::DiffereDeReference() const
{
    for (int s = 0; s < kNbrMidifiables; ++s)
        if (Controle(s) != mReference[s]) return true;
    return false;
}

float CTableMidi::ValeurParametre(int index, float v)
{
    // The filter type takes a menu position 0, 1 or 2.
    if (index != kTYPE_FILTRE_PARAM) return v;
    return v < 1.0f / 3.0f ? 0.0f : (v < 2.0f / 3.0f ? 1.0f : 2.0f);
}

bool CTableMidi::Pilote(int controleur) const
{
    if (!ControleurValide(controleur)) return false;
    for (int s : mParametresControle[controleur])
        if (s >= 0) return true;
    return false;
}

void CTableMidi::RetireLissage(int controleur)
{
    int ecrit = 0;
    for (int lu = 0; lu < mNbrLissage; ++lu)
    {
        if (mControleLissage[lu] == controleur) continue;
        mControleLissage[ecrit] = mControleLissage[lu];
        mCibleLissage[ecrit] = mCibleLissage[lu];
        mValeurLissage[ecrit] = mValeurLissage[lu];
        ++ecrit;
    }
    mNbrLissage = ecrit;
}

void CTableMidi::Compacte()
{
    RetireLissage(-1);
}

bool CTableMidi::Lie(int emplacement, int controleur)
{
    if (!EmplacementValide(emplacement) || controleur < -1 || controleur >= kNbrControleurs) return false;
    const int ancien = mControleMidi[emplacement].load(std::memory_order_relaxed);
    bool modifie = ancien != controleur;
    if (ancien >= 0)
    {
        // Binding frees the first place of the slot in its old row, unbinding every one of them.
        for (int& place : mParametresControle[ancien])
        {
            if (place != emplacement) continue;
            place = -1;
            modifie = true;
            if (controleur >= 0) break;
        }
        if (controleur < 0) RetireLissage(ancien);
    }
    if (controleur >= 0)
        for (int& place : mParametresControle[controleur])
            if (place < 0)
            {
                place = emplacement;
                modifie = true;
                break;
            }
    mControleMidi[emplacement].store(controleur, std::memory_order_relaxed);
    return modifie;
}

bool CTableMidi::Libere(int controleur)
{
    if (!ControleurValide(controleur)) return false;
    bool modifie = false;
    for (int& place : mParametresControle[controleur])
        place = -1;
    // Every slot that names the controller is unbound, also one that found its row full.
    for (auto& controle : mControleMidi)
        if (controle.load(std::memory_order_relaxed) == controleur)
        {
            controle.store(-1, std::memory_order_relaxed);
            modifie = true;
        }
    RetireLissage(controleur);
    return modifie;
}

void CTableMidi::Efface()
{
    for (auto& controle : mControleMidi)
        controle.store(-1, std::memory_order_relaxed);
    for (auto& ligne : mParametresControle)
        for (int& place : ligne)
            place = -1;
    for (int i = 0; i < kTailleLissage; ++i)
    {
        mControleLissage[i] = -1;
        mCibleLissage[i] = 0.0f;
        mValeurLissage[i] = 0.0f;
    }
    mNbrLissage = 0;
}

void CTableMidi::Charge(const int (&controles)[kNbrMidifiables])
{
    Efface();
    for (int s = 0; s < kNbrMidifiables; ++s)
    {
        const int c = controles[s];
        if (!ControleurValide(c)) continue;
        mControleMidi[s].store(c, std::memory_order_relaxed);
        for (int& place : mParametresControle[c])
            if (place < 0)
            {
                place = s;
                break;
            }
    }
}

void CTableMidi::Apprend(int emplacement)
{
    if (!EmplacementValide(emplacement)) return;
    // The 16th and later slots overwrite the last place, which is never bound.
    mListeApprentissage[mNbrApprentissage] = emplacement;
    if (mNbrApprentissage < kMaxApprentissage) ++mNbrApprentissage;
    mApprentissageArme = true;
}

void CTableMidi::ArreteApprentissage()
{
    for (int& s : mListeApprentissage)
        s = 0;
    mNbrApprentissage = 0;
    mApprentissageArme = false;
}

bool CTableMidi::Apprentissage(int controleur)
{
    if (!mApprentissageArme || !ControleurValide(controleur)) return false;
    mApprentissageArme = false;
    bool modifie = false;
    for (int i = 0; i < mNbrApprentissage; ++i)
        modifie = Lie(mListeApprentissage[i], controleur) || modifie;
    mNbrApprentissage = 0;
    return modifie;
}

void CTableMidi::Message(int controleur, int valeur)
{
    if (!Pilote(controleur)) return;
    const float t = static_cast<float>(valeur < 0 ? 0 : (valeur > 127 ? 127 : valeur)) * kUnSur127;
    bool trouve = false;
    for (int i = 0; i < mNbrLissage; ++i)
        if (mControleLissage[i] == controleur)
        {
            mCibleLissage[i] = t;
            trouve = true;
        }
    if (trouve) return;
    for (int i = 0; i < mNbrLissage; ++i)
        if (mControleLissage[i] < 0)
        {
            mControleLissage[i] = controleur;
            mCibleLissage[i] = mValeurLissage[i] = t;
            return;
        }
    // The list holds at most 127 live entries; beyond that a controller is not applied.
    if (mNbrLissage >= kMaxLissage) return;
    mControleLissage[mNbrLissage] = controleur;
    mCibleLissage[mNbrLissage] = mValeurLissage[mNbrLissage] = t;
    ++mNbrLissage;
}

int CTableMidi::ParametresDeplaces(int* indices)
{
    int n = 0;
    if (mLissageEnCours)
        for (int c = 0; c < kNbrControleurs; ++c)
        {
            if (!mControleActif[c]) continue;
            for (int s : mParametresControle[c])
                if (s >= 0 && n < kNbrMidifiables) indices[n++] = IndexMidifiable(s);
            mControleActif[c] = 0;
        }
    mLissageEnCours = false;
    return n;
}
