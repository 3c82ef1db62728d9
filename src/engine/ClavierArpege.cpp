// CClavier, arpeggiator: while it runs, key presses and releases only update the held list; on each step
// of its clock (its own timer with swing, or the sequencer's ticks) it plays notes through GestionNoteOn
// and releases them after the gate time through GestionNoteOff, so voices are still allocated by the
// play mode with its unison.
//   mono  one held key per step, walking the keys (up, down, up-down, random) over the octaves
//   poly  every held key at once, transposed per step by a character of the chord sequence
#include "engine/Clavier.h"

#include "engine/GestionClaviers.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kLongueurSequenceMax = 31;
constexpr float kGateMin = 0.01f;
constexpr float kGateMax = 0.97f;

enum
{
    kMonte = 0,
    kDescend = 1,
    kMonteDescend = 2,
    kAleatoire = 3
};

// One chord-sequence character as a transposition in semitones.
int Transposition(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'c') return 10 + (c - 'a');
    return 0;
}

int Arrondi(double x, int haut)
{
    return EntierBorne(std::floor(x + 0.5), 0, haut);
}
} // namespace

void CClavier::ArpInit()
{
    mArpAutorise = 1;
    mArpDemande = 0;
    mArpEnMarche = 0;
    mArpAutonome = 1;
    mArpPoly = 0;
    mArpOrdreFrappe = 0;
    mArpFenetre = 1;
    mArpDirection = kMonte;
    mArpOctaves = 1;
    mArpPasses = 0;
    mArpType = 5;
    mArpPeriodeMs = 1000.0;
    mArpPasCourt = mArpPasLong = mArpPeriodeMs;
    mArpPhase = mArpPasCourt;
    mArpSwingEtat = 0;
    mArpGateMs = 100.0f;
    mArpNoteMono = -1;
    mArpTramesMono = 0;
    mArpNbrPoly = 0;
    std::fill(std::begin(mArpNotesPoly), std::end(mArpNotesPoly), -1);
    std::fill(std::begin(mArpTramesPoly), std::end(mArpTramesPoly), 0);
    mArpIndex = -1;
    mArpCompteur = -1;
    mArpNbrStep = 0;
    mArpCompteurPasses = 0;
    mArpOctave = 0;
    mArpDescend = 0;
    mArpRestart = 1;
    mArpFinCycle = 0;
    mArpFenetreCourante = 1;
    mArpDecalageFenetre = 0;
    mArpDebutFenetre = 0;
    mArpFinFenetre = 0;
    std::memset(mArpSequence, 0, sizeof mArpSequence);
    std::memcpy(mArpSequence, "0000", 4);
    mArpLongueurSequence = 4;
    mArpNbrTenues = 0;
    mArpVoixParNote = 1;
    ArpCalculGate();
}

void CClavier::ArpCalculGate()
{
    const double trames = static_cast<double>(mArpGateMs) * static_cast<double>(mEchParMs) / mNbrEch;
    mArpGateTrames = std::isfinite(trames) ? EntierBorne(std::floor(trames), 0, INT_MAX) : INT_MAX;
}

int CClavier::ArpNbrNotesPoly() const
{
    int n = 0;
    for (int i = 0; i < mArpNbrPoly; ++i)
        n += mArpNotesPoly[i] >= 0 ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------------------------------------------------
// Settings

void CClavier::SetArpeggiator(int on, int poly, int ordreFrappe, int fenetre, int direction, int octaves,
                              int passes, int type)
{
    mArpDemande = (on == 1 && mArpAutorise != 0) ? 1 : 0;
    mArpFenetre = fenetre <= 0 ? 1 : fenetre;
    mArpPoly = poly != 0 ? 1 : 0;
    mArpOrdreFrappe = ordreFrappe != 0 ? 1 : 0;
    mArpDirection = direction >= kMonte && direction <= kAleatoire ? direction : kMonte;
    mArpOctaves = std::clamp(octaves, 1, 10);
    mArpPasses = std::max(passes, 0);
    mArpType = type;
    mArpOctave = std::min(mArpOctave, mArpOctaves - 1);
}

void CClavier::SetArpeggiatorRate(float rate, double facteurTempo, float tempo, int synchro, float swing,
                                  float gate)
{
    if (!std::isfinite(rate) || !std::isfinite(facteurTempo) || !std::isfinite(tempo) ||
        !std::isfinite(swing) || !std::isfinite(gate))
        return;
    double f = rate;
    if (synchro != 0 && tempo != 0.0f)
        f = facteurTempo >= 0.0 ? tempo / 60.0 * facteurTempo : tempo / 60.0 / -facteurTempo;
    // A frequency of 0 or below stops the clock: the steps are infinitely long.
    const double periode = f > 0.0 ? 1000.0 / f : HUGE_VAL;
    mArpPeriodeMs = periode;
    mArpPasLong = periode * (1.0 + swing / 2.0);
    mArpPasCourt = periode * (1.0 - swing / 2.0);
    // A phase left beyond the new step would tick on several frames in a row.
    if (!(mArpPhase <= mArpPasCourt)) mArpPhase = mArpPasCourt;
    mArpGateMs = static_cast<float>(periode * std::clamp(gate, kGateMin, kGateMax));
    ArpCalculGate();
    ArpRelacheNotes();
}

void CClavier::SetArpeggiatorChordSequence(const char* texte)
{
    int n = 0;
    if (texte != nullptr)
        while (n < kLongueurSequenceMax && texte[n] != '\0')
        {
            mArpSequence[n] = texte[n];
            ++n;
        }
    if (n == 0) mArpSequence[n++] = '0'; // an empty sequence is one step without transposition
    mArpSequence[n] = '\0';
    mArpLongueurSequence = n;
    if (mArpIndex >= n) mArpIndex = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Frame

// Releases the mono note and every poly note still sounding.
void CClavier::ArpRelacheNotes()
{
    mArpTramesMono = 0;
    if (mArpNoteMono >= 0)
    {
        GestionNoteOff(mArpNoteMono, 0);
        mArpNoteMono = -1;
    }
    for (int i = 0; i < mArpNbrPoly; ++i)
        if (mArpNotesPoly[i] >= 0)
        {
            GestionNoteOff(mArpNotesPoly[i], 0);
            mArpNotesPoly[i] = -1;
            mArpTramesPoly[i] = 0;
        }
    mArpNbrPoly = 0;
}

// Back to the start of a pattern: the next running frame plays its first step at once.
void CClavier::ArpRepos()
{
    mArpPhase = mArpPasCourt;
    mArpSwingEtat = 0;
    mArpRestart = 1;
    mArpFinCycle = 0;
}

void CClavier::ArpCopieListe()
{
    // The key under the current step, so that the walk goes on from it in the new list.
    int noteCourante = -1;
    if (mArpNbrTenues > 0 && mArpIndex >= 0 && mArpIndex < mArpNbrTenues)
        noteCourante = mArpOrdreFrappe ? mArpNotesOrdre[mArpIndex] : mArpNotes[mArpIndex];

    const int n = std::min(mNbrListe, kArpListe);
    stToucheTenue parOrdre[kArpListe];
    for (int i = 0; i < n; ++i)
    {
        mArpNotes[i] = mListeTenue[i].note;
        mArpVelocites[i] = mListeTenue[i].velocite;
        parOrdre[i] = mListeTenue[i];
    }
    std::stable_sort(parOrdre, parOrdre + n,
                     [](const stToucheTenue& a, const stToucheTenue& b)
                     { return a.ordre != b.ordre ? a.ordre < b.ordre : a.note < b.note; });
    for (int i = 0; i < n; ++i)
        mArpNotesOrdre[i] = parOrdre[i].note;

    if (noteCourante >= 0)
    {
        const int* liste = mArpOrdreFrappe ? mArpNotesOrdre : mArpNotes;
        for (int i = 0; i < n; ++i)
            if (liste[i] == noteCourante) mArpIndex = i;
    }
}

void CClavier::ArpegeTrame(int tick, int effaceSiInactif)
{
    // Start. The voices still sounding notes of the normal path are released first, so that none of
    // them moves to another held key; the held keys, pending releases and sustain stay.
    if (!mArpEnMarche && mArpDemande)
    {
        mArpEnMarche = 1;
        ArpRepos();
        for (int i = 0; i < mNbrSem; ++i)
        {
            const int v = mSem[i];
            if (mGestion->LitSortieVoie(CGestionClaviers::kSortieGate, v)[0] > 0.0f) RelacheVoie(v);
        }
        mNbrNotesSonnantes = 0;
    }
    // Stop: the arpeggiator's notes end and the keys held now sound as normal notes again.
    else if (mArpEnMarche && !mArpDemande)
    {
        ArpRelacheNotes();
        mArpEnMarche = 0;
        for (int i = 0; i < mNbrListe; ++i)
            GestionNoteOn(mListeTenue[i].note, mListeTenue[i].velocite);
    }

    // Held-key update.
    if (mArpType == 5) mArpFinCycle = 1;
    const bool attend = mArpEnMarche && mArpFinCycle == 0 && mArpRestart == 0;
    if (!attend)
    {
        if (ConsommeListeModifiee()) ArpCopieListe();
        const int n = std::min(mNbrListe, kArpListe);
        if (n == 0 && mArpNbrTenues != 0)
        {
            ArpRepos();
            ArpRelacheNotes();
        }
        mArpNbrTenues = n;
        mArpVoixParNote = mVoixParNote;
        mArpFenetreCourante = mArpFenetre == 1 ? 1 : std::max(std::min(mArpFenetre, mArpNbrTenues - 1), 1);
    }

    if (!mArpEnMarche)
    {
        ArpRepos();
        if (effaceSiInactif != 0) TriggAllOnOff(0);
        return;
    }

    bool pas = false;
    if (mArpAutonome)
    {
        mArpPhase += mMsParTrame;
        if (mArpSwingEtat == 0)
        {
            if (mArpPhase > mArpPasCourt)
            {
                mArpPhase -= mArpPasCourt;
                mArpSwingEtat = 2;
                pas = true;
            }
        }
        else if (mArpPhase > mArpPasLong)
        {
            mArpPhase -= mArpPasLong;
            mArpSwingEtat = 0;
            pas = true;
        }
    }
    else
        pas = tick != 0;

    // Gates. On a step every note still sounding ends before the next one starts.
    for (int i = 0; i < mArpNbrPoly; ++i)
        if (mArpNotesPoly[i] >= 0 && (pas || --mArpTramesPoly[i] < 0))
        {
            GestionNoteOff(mArpNotesPoly[i], 0);
            mArpNotesPoly[i] = -1;
            mArpTramesPoly[i] = 0;
        }
    if (mArpNoteMono >= 0 && (pas || --mArpTramesMono < 0))
    {
        GestionNoteOff(mArpNoteMono, 0);
        mArpNoteMono = -1;
        mArpTramesMono = 0;
    }

    if (!pas) return;
    if (mArpNbrTenues != 0)
    {
        mArpFinCycle = mArpType == 4 ? 1 : 0;
        if (mArpPoly)
            GestionArpPoly();
        else
            GestionArpMono();
    }
    else
    {
        ArpRepos();
        TriggAllOnOff(0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Walks

// A completed pass moves the octave one step (sens > 0 up, < 0 down); wrapping around is a cycle end.
void CClavier::ArpAvanceOctave(int sens)
{
    ++mArpCompteurPasses;
    if (mArpCompteurPasses < mArpPasses) return;
    mArpCompteurPasses = 0;
    if (sens > 0)
    {
        if (++mArpOctave > mArpOctaves - 1)
        {
            mArpOctave = 0;
            mArpFinCycle = 1;
        }
    }
    else if (--mArpOctave < 0)
    {
        mArpOctave = mArpOctaves - 1;
        mArpFinCycle = 1;
    }
}

double CClavier::ArpAleatoire()
{
    mAleaX = std::clamp(4.0 * mAleaR * mAleaX * (1.0 - mAleaX), kLogistiqueMin, kLogistiqueMax);
    return mAleaX;
}

// Octave of a random step: the top octave on a restart, otherwise a random one at every completed pass.
void CClavier::ArpOctaveAleatoire(bool restart)
{
    if (restart)
        mArpOctave = mArpOctaves - 1;
    else
        ++mArpCompteurPasses;
    if (mArpCompteurPasses >= mArpPasses)
    {
        mArpCompteurPasses = 0;
        mArpOctave = Arrondi(static_cast<double>(mArpOctaves - 1) * mAleaX, mArpOctaves - 1);
        mArpFinCycle = 1;
    }
}

void CClavier::ArpJoue(int note, int velocite)
{
    if (NoteValide(note)) GestionNoteOn(note, velocite);
}

void CClavier::GestionArpPoly()
{
    const int l = std::max(mArpLongueurSequence, 1);
    const int n = mArpNbrStep;
    const bool restart = mArpRestart != 0;
    switch (mArpDirection)
    {
    case kMonte:
    default:
        if (restart)
        {
            mArpOctave = mArpCompteurPasses = 0;
            mArpIndex = mArpCompteur = -1;
        }
        ++mArpIndex;
        ++mArpCompteur;
        if (n > 0 && mArpCompteur > n - 1) mArpIndex = mArpCompteur = 0;
        if (mArpIndex > l - 1)
        {
            mArpIndex = 0;
            ArpAvanceOctave(1);
        }
        break;
    case kDescend:
        if (restart)
        {
            mArpOctave = mArpCompteurPasses = 0;
            mArpIndex = l;
            mArpCompteur = -1;
        }
        --mArpIndex;
        ++mArpCompteur;
        if (n > 0 && mArpCompteur > n - 1)
        {
            mArpIndex = l - 1;
            mArpCompteur = 0;
        }
        if (mArpIndex < 0)
        {
            mArpIndex = l - 1;
            ArpAvanceOctave(-1);
        }
        break;
    case kMonteDescend:
        if (restart)
        {
            mArpOctave = mArpCompteurPasses = 0;
            mArpDescend = 0;
            mArpIndex = mArpCompteur = -1;
        }
        ++mArpCompteur;
        if (n > 0 && mArpCompteur > n - 1)
        {
            mArpDescend = 0;
            mArpIndex = mArpCompteur = 0;
        }
        if (mArpDescend)
        {
            if (--mArpIndex < 1)
            {
                mArpDescend = 0;
                mArpIndex = 0;
                ArpAvanceOctave(1);
            }
        }
        else if (++mArpIndex >= l)
        {
            mArpIndex = l - 2;
            mArpDescend = 1;
            if (mArpIndex < 0)
            {
                mArpIndex = 0;
                mArpDescend = 0;
                ArpAvanceOctave(1);
            }
        }
        break;
    case kAleatoire:
    {
        if (restart) mArpCompteur = -1;
        const double x = ArpAleatoire();
        mArpIndex = Arrondi(static_cast<double>(l - 1) * x, l - 1);
        ++mArpCompteur;
        if (n > 0 && mArpCompteur > n - 1) mArpIndex = mArpCompteur = 0;
        ArpOctaveAleatoire(restart);
        break;
    }
    }
    mArpRestart = 0;
    mArpIndex = std::clamp(mArpIndex, 0, l - 1);

    const int transposition = Transposition(mArpSequence[mArpIndex]) + 12 * mArpOctave;
    int nbr = mArpNbrTenues;
    if (mModeBatterie == 0) nbr = std::min(nbr, mNbrSem / std::max(mArpVoixParNote, 1));
    for (int i = 0; i < nbr; ++i)
    {
        const int note = mArpNotes[i] + transposition;
        mArpNotesPoly[i] = NoteValide(note) ? note : -1;
        mArpTramesPoly[i] = mArpGateTrames;
        ArpJoue(note, mArpVelocites[i]);
    }
    mArpNbrPoly = nbr;
}

// The mono window move: with a window of 1 the whole list, and it always wraps.
void CClavier::ArpDeplaceFenetre(bool* boucle)
{
    const int l = mArpNbrTenues;
    const int w = mArpFenetreCourante;
    *boucle = false;
    if (w == 1)
    {
        mArpFinFenetre = l - 1;
        mArpDebutFenetre = 0;
        *boucle = true;
        return;
    }
    ++mArpDecalageFenetre;
    mArpFinFenetre = mArpDecalageFenetre + w;
    mArpDebutFenetre = mArpDecalageFenetre;
    if (mArpFinFenetre > l - 1)
    {
        mArpDecalageFenetre = 0;
        mArpFinFenetre = w;
        mArpDebutFenetre = 0;
        *boucle = true;
    }
}

void CClavier::GestionArpMono()
{
    const int l = mArpNbrTenues;
    const int n = mArpNbrStep;
    const bool restart = mArpRestart != 0;
    if (mArpFenetreCourante == 1)
    {
        mArpFinFenetre = l - 1;
        mArpDebutFenetre = 0;
    }
    bool boucle = false;
    int joue = 0; // the index this step plays
    switch (mArpDirection)
    {
    case kMonte:
    default:
        if (restart)
        {
            mArpOctave = mArpCompteurPasses = 0;
            mArpIndex = mArpCompteur = -1;
        }
        if (++mArpIndex > mArpFinFenetre)
        {
            ArpDeplaceFenetre(&boucle);
            mArpIndex = mArpDebutFenetre;
            if (boucle) ArpAvanceOctave(1);
        }
        joue = mArpIndex;
        if (n > 0 && ++mArpCompteur >= n - 1)
        {
            mArpCompteurPasses = 0;
            mArpIndex = mArpCompteur = -1;
            mArpFinCycle = 1;
        }
        else if (n <= 0)
            ++mArpCompteur;
        break;
    case kDescend:
        if (restart)
        {
            mArpOctave = mArpCompteurPasses = 0;
            mArpIndex = l;
            mArpCompteur = -1;
        }
        mArpIndex = std::min(mArpIndex, mArpFinFenetre + 1);
        if (--mArpIndex < mArpDebutFenetre)
        {
            ArpDeplaceFenetre(&boucle);
            mArpIndex = mArpFinFenetre;
            if (boucle) ArpAvanceOctave(-1);
        }
        if (n > 0 && ++mArpCompteur > n - 1)
        {
            // The limit starts the walk over: this step plays its first key.
            mArpIndex = mArpFinFenetre;
            mArpCompteurPasses = 0;
            mArpCompteur = 0;
            mArpFinCycle = 1;
        }
        joue = mArpIndex;
        break;
    case kMonteDescend:
        if (restart)
        {
            mArpOctave = mArpCompteurPasses = 0;
            mArpDescend = 0;
            mArpIndex = mArpCompteur = -1;
        }
        mArpIndex = std::min(mArpIndex, mArpFinFenetre + 1);
        if (mArpDescend)
        {
            if (--mArpIndex <= mArpDebutFenetre)
            {
                mArpDescend = 0;
                ArpDeplaceFenetre(&boucle);
                mArpIndex = mArpDebutFenetre;
                if (boucle) ArpAvanceOctave(1);
            }
        }
        else if (++mArpIndex > mArpFinFenetre)
        {
            mArpIndex = mArpFinFenetre - 1;
            mArpDescend = 1;
            if (mArpIndex <= 0)
            {
                mArpIndex = 0;
                mArpDescend = 0;
                ArpAvanceOctave(1);
            }
        }
        if (n > 0 && ++mArpCompteur > n - 1)
        {
            mArpDescend = 0;
            mArpIndex = mArpDebutFenetre;
            mArpCompteur = 0;
            mArpFinCycle = 1;
        }
        joue = mArpIndex;
        break;
    case kAleatoire:
    {
        const double x = ArpAleatoire();
        if (restart) mArpCompteur = -1;
        ++mArpCompteur;
        if (n >= 1)
        {
            mArpIndex = l >= 2 ? Arrondi(static_cast<double>(l - 2) * x, l - 2) + 1 : 0;
            if (mArpCompteur > n - 1)
            {
                mArpIndex = mArpCompteur = 0;
                mArpFinCycle = 1;
            }
        }
        else
            mArpIndex = Arrondi(static_cast<double>(l - 1) * x, l - 1);
        ArpOctaveAleatoire(restart);
        joue = mArpIndex;
        break;
    }
    }
    mArpRestart = 0;
    if (l <= 0) return;
    joue = std::clamp(joue, 0, l - 1);

    const int note = (mArpOrdreFrappe ? mArpNotesOrdre[joue] : mArpNotes[joue]) + 12 * mArpOctave;
    mArpNoteMono = NoteValide(note) ? note : -1;
    mArpTramesMono = mArpGateTrames;
    ArpJoue(note, mArpVelocites[joue]);
}
