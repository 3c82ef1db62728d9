// CClavier, note side: filter, held keys, sustain, voice list, allocation by play mode, trigger and gate.
#include "engine/Clavier.h"

#include "engine/GestionClaviers.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <immintrin.h>

namespace
{
constexpr int kNoteRepos = 60; // the pitch a voice returns to when it leaves the keyboard
constexpr int kNbrVoixParNoteMax = CClavier::kNbrVoix;
} // namespace

bool CClavier::EstLibre(int voie) const
{
    return mGestion->LitSortieVoie(CGestionClaviers::kSortieGate, voie)[0] == 0.0f;
}

void CClavier::ActivitePermanente(int voie, int on)
{
    mGestion->ActivitePermanente(mVoix, voie, on);
    if (mVoix2 != nullptr) mGestion->ActivitePermanente(mVoix2, voie, on);
}

void CClavier::EffaceSortie(int sortie)
{
    if (stSortie* s = Sortie(sortie)) Efface(*s);
}

void CClavier::Remplit(stSortie& s, float v)
{
    if (sPassageRepos && s.plein && std::bit_cast<uint32_t>(s.valeur) == std::bit_cast<uint32_t>(v)) return;
    std::fill_n(s.tampon.Donnees(), mNbrEch, v);
    s.plein = true;
    s.valeur = v;
}

void CClavier::Efface(stSortie& s)
{
    if (sPassageRepos && s.plein && std::bit_cast<uint32_t>(s.valeur) == 0u) return;
    s.tampon.Effacer();
    s.plein = true;
    s.valeur = 0.0f;
}

// ---------------------------------------------------------------------------------------------------------
// Held keys

void CClavier::ReconstruitListeTenue()
{
    mNbrListe = 0;
    for (int n = 0; n < kNbrNotes; ++n)
        if (mOrdre[n] >= 0) mListeTenue[mNbrListe++] = stToucheTenue{n, mOrdre[n], mVelociteTouche[n]};
    mListeModifiee = 1;
}

void CClavier::CalculNoteBasse()
{
    mNoteBasse = -1;
    for (int n = 0; n < kNbrNotes; ++n)
        if (mOrdre[n] >= 0)
        {
            mNoteBasse = n;
            break;
        }
    mModuleNoteBasse = mNoteBasse < 0
                           ? 0.0f
                           : mEchelleSuivi[0] * static_cast<float>(mNoteBasse - mReferenceSuivi[0]) / 24.0f;
}

// Clears a key from the table (stamp -1, velocity 0) and counts it out, not below 0.
void CClavier::RelacheTouche(int note)
{
    mOrdre[note] = -1;
    mVelociteTouche[note] = 0;
    if (mNbrTouches > 0) --mNbrTouches;
}

void CClavier::TraitementNote(stNote evt)
{
    if (!mInitialise) return;
    if (CanalAccepte(evt.canal))
    {
        const int note = evt.note;
        const bool tousOff = note == -1 && evt.on == 0;
        const bool accepte = tousOff || (NoteValide(note) && note >= mNoteMin && note <= mNoteMax);
        if (accepte && evt.on == 0)
        {
            if (tousOff)
            {
                for (int n = 0; n < kNbrNotes; ++n)
                    if (mOrdre[n] >= 0)
                    {
                        RelacheTouche(n);
                        GestionNoteOffReelle(stNote{n, 0, 0, evt.canal});
                    }
            }
            else if (mOrdre[note] >= 0)
            {
                if (mSustainActif != 0)
                {
                    mEnAttente = 1;
                    bool dejaLa = false;
                    for (int k = 0; k < mNbrRelachements; ++k)
                        dejaLa = dejaLa || mRelachements[k].note == note;
                    if (!dejaLa && mNbrRelachements < kNbrRelachementsMax)
                        mRelachements[mNbrRelachements++] = evt;
                }
                else
                {
                    RelacheTouche(note);
                    GestionNoteOffReelle(evt);
                }
            }
        }
        else if (accepte && note >= 0)
        {
            if (mOrdre[note] < 0)
            {
                ++mNbrTouches;
                mOrdre[note] = mCompteurOrdre;
                mVelociteTouche[note] = evt.velocite;
                ++mCompteurOrdre;
                if (mCompteurOrdre > kNbrNotes)
                {
                    mCompteurOrdre = 0;
                    int plusPetit = -1;
                    for (int n = 0; n < kNbrNotes; ++n)
                        if (mOrdre[n] >= 0 && (plusPetit < 0 || mOrdre[n] < plusPetit)) plusPetit = mOrdre[n];
                    for (int n = 0; n < kNbrNotes; ++n)
                        if (mOrdre[n] >= 0) mOrdre[n] = std::max(0, mOrdre[n] - plusPetit);
                }
                ReconstruitListeTenue();
                if (!ArpEnMarche())
                    GestionNoteOn(note, evt.velocite);
                else
                    TriggAllOnOff(1);
            }
            else if (mSustainActif != 0 && mModeBatterie != 0)
                NoteOnBatterie(note, evt.velocite);
            else if (mSustainActif != 0)
            {
                for (int i = 0; i < mNbrSem; ++i)
                    if (mNoteVoie[mSem[i]] == note) TriggOnOff(mSem[i], 1);
            }
        }
    }
    CalculNoteBasse();
}

void CClavier::TraitementNoteSimple(stNote evt)
{
    if (!mInitialise) return;
    if (CanalAccepte(evt.canal))
    {
        const int note = evt.note;
        const bool tousOff = note == -1 && evt.on == 0;
        const bool accepte = tousOff || (NoteValide(note) && note >= mNoteMin && note <= mNoteMax);
        if (accepte && tousOff)
        {
            for (int n = 0; n < kNbrNotes; ++n)
            {
                mOrdre[n] = -1;
                mVelociteTouche[n] = 0;
            }
            mNbrTouches = 0;
            GestionNoteOffReelle(stNote{-1, 0, 0, evt.canal});
        }
        else if (accepte && evt.on != 0 && note >= 0 && mOrdre[note] >= 0)
        {
            if (mSustainActif != 0)
            {
                GestionNoteOn(note, evt.velocite);
                for (int k = 0; k < mNbrRelachements; ++k)
                    if (mRelachements[k].note == note)
                    {
                        for (int j = k; j + 1 < mNbrRelachements; ++j)
                            mRelachements[j] = mRelachements[j + 1];
                        --mNbrRelachements;
                        mRelachements[mNbrRelachements].note = -1;
                        break;
                    }
            }
        }
        else if (accepte)
        {
            TraitementNote(evt);
            return;
        }
    }
    CalculNoteBasse();
}

void CClavier::GestionNoteOffReelle(stNote evt)
{
    ReconstruitListeTenue();
    if (!ArpEnMarche()) GestionNoteOff(evt.note, evt.velocite);
}

// ---------------------------------------------------------------------------------------------------------
// Allocation

void CClavier::PrendVoie(int voie, int note, int velocite)
{
    mGlideRepos = false;
    mNoteVoie[voie] = note;
    mVelociteVoie[voie] = velocite;
    TriggOnOff(voie, 1);
}

void CClavier::RelacheVoie(int voie)
{
    mGlideRepos = false;
    TriggOnOff(voie, 0);
    if (mNoteVoie[voie] > 0) mNoteVoie[voie] = -mNoteVoie[voie];
    mVelociteVoie[voie] = -1;
}

// Mode 0's search: up to one turn of the list for a free voice after the circular position, else the next
// voice after a full turn (stolen). Returns the list index and tells whether the voice was free.
int CClavier::RechercheCirculaire(bool* libre)
{
    for (int i = 0; i < mNbrSem; ++i)
    {
        if (++mPosition >= mNbrSem) mPosition = 0;
        if (EstLibre(mSem[mPosition]))
        {
            *libre = true;
            return mPosition;
        }
    }
    if (++mPosition >= mNbrSem) mPosition = 0;
    *libre = false;
    return mPosition;
}

void CClavier::NoteOnPoly(int note, int velocite)
{
    for (int copie = 0; copie < mVoixParNote; ++copie)
    {
        bool libre = false;
        int indice = -1;
        switch (mMode)
        {
        case kPolyCirculaire: indice = RechercheCirculaire(&libre); break;
        case kPolyFenetre:
        {
            const int g = mNbrSem < 3 ? mNbrSem : (mNbrSem <= 6 ? 3 : (mNbrSem <= 12 ? 7 : 13));
            const int fin = std::min(mDebutFenetre + g, mNbrSem);
            for (int i = 0; i < g && !libre; ++i)
            {
                ++mPosition;
                if (mPosition >= fin)
                {
                    ++mDebutFenetre;
                    if (mDebutFenetre >= mNbrSem + 1 - g) mDebutFenetre = 0;
                    mPosition = mDebutFenetre;
                }
                if (mPosition >= 0 && mPosition < mNbrSem && EstLibre(mSem[mPosition]))
                {
                    libre = true;
                    indice = mPosition;
                }
            }
            if (!libre) indice = RechercheCirculaire(&libre);
            break;
        }
        case kPolyReset:
            mPosition = -1;
            for (int i = 0; i < mNbrSem && !libre; ++i)
            {
                if (mPosition < mNbrSem - 1) ++mPosition;
                if (EstLibre(mSem[mPosition]))
                {
                    libre = true;
                    indice = mPosition;
                }
            }
            if (!libre)
            {
                mPosition = 0;
                indice = 0;
            }
            break;
        case kPolyMemeNote:
            for (int i = 0; i < mNbrSem && !libre; ++i)
                if (EstLibre(mSem[i]) && mNoteVoie[mSem[i]] == -note)
                {
                    libre = true;
                    indice = i;
                    mPosition = i;
                }
            if (!libre) indice = RechercheCirculaire(&libre);
            break;
        default: // kPolyAleatoire
        {
            int libres[kNbrVoix];
            int nbrLibres = 0;
            for (int i = 0; i < mNbrSem; ++i)
                if (EstLibre(mSem[i])) libres[nbrLibres++] = i;
            mAleaX = 4.0 * static_cast<double>(mAleaR) * mAleaX * (1.0 - mAleaX);
            mAleaX = std::clamp(mAleaX, kLogistiqueMin, kLogistiqueMax);
            if (nbrLibres > 0)
            {
                libre = true;
                indice = libres[std::min(nbrLibres - 1, static_cast<int>(mAleaX * nbrLibres))];
            }
            else
                indice = std::min(mNbrSem - 1, static_cast<int>(mAleaX * mNbrSem));
            mPosition = indice;
            break;
        }
        }
        if (indice < 0 || indice >= mNbrSem) continue;
        // The count goes up before the trigger, so that the keyboard gate sees a sounding note.
        if (copie == 0 && libre) ++mNbrNotesSonnantes;
        PrendVoie(mSem[indice], note, velocite);
    }
}

void CClavier::NoteOnMono(int note, int velocite)
{
    mGlideRepos = false;
    const int taille = std::min(mNbrSem, mTriphonique != 0 ? 3 * mVoixParNote : mVoixParNote);
    const bool fraiche = mNbrNotesSonnantes == 0;
    int noteGroupe = 0;
    if (fraiche)
        ++mNbrNotesSonnantes;
    else if (mNbrNotesSonnantes == 1 && mNoteVoie[mSem[0]] > 0)
        noteGroupe = mNoteVoie[mSem[0]];
    else
    {
        // The group is rebuilt on the lowest (highest in mode 5) note its voices play.
        noteGroupe = mMode == kMonoHaute ? 0 : 127;
        for (int i = 0; i < mNbrSem; ++i)
        {
            const int n = mNoteVoie[mSem[i]];
            if (n > 0) noteGroupe = mMode == kMonoHaute ? std::max(noteGroupe, n) : std::min(noteGroupe, n);
        }
        for (int i = 0; i < mNbrSem; ++i)
            if (mNoteVoie[mSem[i]] > 0)
            {
                RelacheVoie(mSem[i]);
                if (mNbrNotesSonnantes > 0) --mNbrNotesSonnantes;
            }
        ++mNbrNotesSonnantes;
        PrendVoie(mSem[0], noteGroupe, velocite);
        for (int i = 1; i < taille; ++i)
        {
            mNoteVoie[mSem[i]] = noteGroupe;
            mVelociteVoie[mSem[i]] = velocite;
            if (i <= mVoixParNote) TriggOnOff(mSem[i], 1);
        }
    }

    const bool prend = mMode == kMonoDerniere || fraiche || (mMode == kMonoBasse && note < noteGroupe) ||
                       (mMode == kMonoHaute && note > noteGroupe);
    if (prend)
        for (int i = 0; i < taille; ++i)
        {
            const int v = mSem[i];
            mNoteVoie[v] = note;
            mVelociteVoie[v] = velocite;
            if ((mLegato == 0 || fraiche) && i < mVoixParNote) TriggOnOff(v, 1);
            if (mLegato != 0 && fraiche)
            {
                mPitchGlisse[v] = static_cast<float>(note);
                MajSuiviClavier(mPitchGlisse[v], mPitchGlisse[v], v);
            }
        }
    mPosition = 0;
}

void CClavier::GestionNoteOn(int note, int velocite)
{
    if (!mInitialise) return;
    if (mModeBatterie != 0)
    {
        NoteOnBatterie(note, velocite);
        return;
    }
    if (mNbrSem == 0)
    {
        TriggAllOnOff(1);
        return;
    }
    if (mDrone != 0 && mNbrNotesSonnantes == 0)
    {
        mNoteVoie[mSem[0]] = -kNoteRepos;
        mVelociteVoie[mSem[0]] = -1;
        TriggOnOff(mSem[0], 0);
    }
    if (mMode == kPolyCirculaire || mMode == kPolyFenetre || mMode == kPolyReset || mMode == kPolyMemeNote ||
        mMode == kPolyAleatoire)
        NoteOnPoly(note, velocite);
    else if (EstMono())
        NoteOnMono(note, velocite);
}

void CClavier::GestionNoteOff(int note, int velocite)
{
    mGlideRepos = false;
    if (!mInitialise) return;
    if (mModeBatterie != 0)
    {
        NoteOffBatterie(note);
        return;
    }
    if (mNbrSem == 0)
    {
        TriggAllOnOff(0);
        return;
    }
    if (mNbrNotesSonnantes == 0) return;

    if (note == -1)
    {
        for (int i = 0; i < mNbrSem; ++i)
        {
            const int v = mSem[i];
            RelacheVoie(v);
            mPitchGlisse[v] = static_cast<float>(kNoteRepos);
            MajSuiviClavier(mPitchGlisse[v], mPitchGlisse[v], v);
        }
        mNbrNotesSonnantes = 0;
        mCompteurOrdre = 0;
        TriggAllOnOff(0);
    }
    else if (mNbrTouches >= mNbrNotesSonnantes && !ArpEnMarche())
    {
        // A held key that lost its voice (stolen, or outside the mono group) takes the freed voices over.
        int trouvee = -1;
        const bool descend = mMode == kMonoHaute;
        for (int k = 0; k < kNbrNotes && trouvee < 0; ++k)
        {
            const int n = descend ? kNbrNotes - 1 - k : k;
            if (mOrdre[n] < 0) continue;
            bool jouee = false;
            for (int i = 0; i < mNbrSem && !jouee; ++i)
                jouee = mNoteVoie[mSem[i]] == n;
            if (!jouee) trouvee = n;
        }
        for (int i = 0; i < mNbrSem; ++i)
        {
            const int v = mSem[i];
            if (mNoteVoie[v] != note) continue;
            if (trouvee >= 0)
            {
                mNoteVoie[v] = trouvee;
                mVelociteVoie[v] = velocite;
            }
            else
                RelacheVoie(v);
        }
    }
    else
    {
        if (mNbrNotesSonnantes > 0) --mNbrNotesSonnantes;
        for (int i = 0; i < mNbrSem; ++i)
            if (mNoteVoie[mSem[i]] == note) RelacheVoie(mSem[i]);
    }

    if (mDrone != 0 && mNbrNotesSonnantes == 0)
    {
        mNoteVoie[mSem[0]] = kNoteRepos;
        mVelociteVoie[mSem[0]] = kNoteRepos;
        TriggOnOff(mSem[0], 1);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drum mode: notes 36..51 play voices 0..15 directly.

void CClavier::NoteOnBatterie(int note, int velocite)
{
    if (!NoteValide(note)) return;
    const int voie = note - 36;
    if (mBatActif[note] == 0)
    {
        mBatActif[note] = 1;
        mBatVelocite[note] = velocite;
        mBatNouveau[note] = 1;
        if (mTypeTrigKeyAll != 0 || mNbrNotesSonnantes == 0) TriggAllOnOff(1);
        ++mNbrNotesSonnantes;
        if (VoieValide(voie)) TriggOnOff(voie, 1);
    }
    else if (mSustainActif != 0)
    {
        mBatNouveau[note] = 1;
        if (VoieValide(voie)) TriggOnOff(voie, 1);
    }
}

void CClavier::NoteOffBatterie(int note)
{
    if (mNbrNotesSonnantes == 0) return;
    if (note == -1)
    {
        for (int n = 0; n < kNbrNotes; ++n)
            if (mBatActif[n] != 0)
            {
                mBatActif[n] = 0;
                mBatVelocite[n] = -1;
                mBatNouveau[n] = -1;
                if (VoieValide(n - 36)) TriggOnOff(n - 36, 0);
            }
        mNbrNotesSonnantes = 0;
        TriggAllOnOff(0);
        return;
    }
    if (!NoteValide(note) || mBatActif[note] == 0) return;
    mBatActif[note] = 0;
    mBatVelocite[note] = -1;
    mBatNouveau[note] = -1;
    if (VoieValide(note - 36)) TriggOnOff(note - 36, 0);
    if (--mNbrNotesSonnantes <= 0)
    {
        mNbrNotesSonnantes = 0;
        TriggAllOnOff(0);
    }
}

int CClavier::IsNoteSansSEMActive(int note, int* nouveau)
{
    if (!NoteValide(note) || mBatActif[note] == 0)
    {
        if (nouveau != nullptr) *nouveau = 0;
        return 0;
    }
    // The new-note mark is handed out once.
    if (nouveau != nullptr) *nouveau = mBatNouveau[note] > 0 ? 1 : 0;
    mBatNouveau[note] = -1;
    return mBatVelocite[note];
}

// ---------------------------------------------------------------------------------------------------------
// Trigger and gate

void CClavier::TriggOnOff(int voie, int on)
{
    mGlideRepos = false;
    if (!mInitialise || !VoieValide(voie)) return;
    const int n = mNbrEch;
    float* trigg = mGestion->DonneesSortieVoie(CGestionClaviers::kSortieTrigger, voie);
    float* gate = mGestion->DonneesSortieVoie(CGestionClaviers::kSortieGate, voie);
    float* triggClavier = Sortie(kSortieTriggClavier)->tampon.Donnees();
    if (on != 0)
    {
        Sortie(kSortieTriggClavier)->plein = false;
        Sortie(kSortieGateClavier)->plein = false;
        if (mModeBatterie == 0)
        {
            if (mGlideAmountOn[voie] != 0)
            {
                const float base =
                    mPortamento[voie] != 0 ? mPitchGlisse[voie] : static_cast<float>(mNoteVoie[voie]);
                mPitchGlisse[voie] = std::clamp(base + 32.0f * mGlideAmount[voie], 0.0f, 128.0f);
            }
            triggClavier[0] = 1.0f;
            if (mNbrNotesSonnantes > 0) Sortie(kSortieGateClavier)->tampon[0] = 1.0f;
        }
        else
            triggClavier[0] = 1.0f;
        trigg[0] = 1.0f;
        mGestion->DonneesNouvelleNote(voie)[0] = 1.0f;
        std::fill_n(gate, n, 1.0f);
    }
    else
    {
        if (mNbrNotesSonnantes == 0 && !ArpEnMarche()) EffaceSortie(kSortieGateClavier);
        std::fill_n(gate, n, 0.0f);
        std::fill_n(trigg, n, 0.0f);
        EffaceSortie(kSortieTriggClavier);
        mGestion->AfterTouchVoie(voie).brut = 0.0f;
    }
}

void CClavier::TriggAllOnOff(int on)
{
    if (!mInitialise) return;
    if (on != 0)
    {
        Sortie(kSortieTriggClavier)->tampon[0] = 1.0f;
        Sortie(kSortieGateClavier)->tampon[0] = 1.0f;
        Sortie(kSortieTriggClavier)->plein = Sortie(kSortieGateClavier)->plein = false;
    }
    else
    {
        EffaceSortie(kSortieTriggClavier);
        if (mNbrTouches == 0) EffaceSortie(kSortieGateClavier);
    }
}

void CClavier::ReInitTrigg()
{
    if (mInitialise) Sortie(kSortieTriggClavier)->tampon[0] = 0.0f;
}

void CClavier::GenereTriggClavier()
{
    if (!mInitialise) return;
    mGestion->DonneesSortieVoie(CGestionClaviers::kSortieTrigger, 0)[0] = 1.0f;
    Sortie(kSortieTriggClavier)->tampon[0] = 1.0f;
    Sortie(kSortieTriggClavier)->plein = false;
}

// ---------------------------------------------------------------------------------------------------------
// Play mode and voice list

void CClavier::TypeAffectation(int mode, int voixParNote, int arpAutorise)
{
    mGlideRepos = false;
    if (!mInitialise) return;
    voixParNote = std::clamp(voixParNote, 1, kNbrVoixParNoteMax);
    mArpAutorise = arpAutorise;
    const int ancienMode = mMode;
    const int ancienneTaille = mVoixParNote;
    if (mode != ancienMode)
    {
        mMode = mode;
        GestionNoteOff(-1, 0);
    }
    else if (EstMono() && voixParNote < ancienneTaille)
    {
        for (int i = voixParNote; i < ancienneTaille && i < mNbrSem; ++i)
        {
            const int v = mSem[i];
            if (mNoteVoie[v] > 0)
            {
                TriggOnOff(v, 0);
                mNoteVoie[v] = -mNoteVoie[v];
            }
        }
        for (int i = voixParNote; i < mNbrSem; ++i)
            ActivitePermanente(mSem[i], 0);
    }
    mVoixParNote = voixParNote;
    mMode = mode;
    for (int i = 0; i < mNbrSem; ++i)
        ActivitePermanente(mSem[i], 0);
    if (EstMono())
        for (int i = 0; i < mVoixParNote && i < mNbrSem; ++i)
            ActivitePermanente(mSem[i], 1);
}

void CClavier::AffectationSEM(int voie)
{
    mGlideRepos = false;
    if (!mInitialise || !VoieValide(voie) || IsAlreadyAffected(voie) != 0 || mNbrSem >= kNbrVoix) return;
    mSem[mNbrSem++] = voie;
    if (mTri != 0) std::sort(mSem, mSem + mNbrSem, IsInfOdreSEM);
}

void CClavier::LiberationSEM(int voie)
{
    mGlideRepos = false;
    if (!mInitialise || !VoieValide(voie)) return;
    for (int i = 0; i < mNbrSem; ++i)
    {
        if (mSem[i] != voie) continue;
        for (int j = i; j + 1 < mNbrSem; ++j)
            mSem[j] = mSem[j + 1];
        TriggOnOff(voie, 0);
        --mNbrSem;
        if (mPosition > i) --mPosition;
        if (mDebutFenetre > i) --mDebutFenetre;
        mPosition = std::max(mPosition, 0);
        mDebutFenetre = std::max(mDebutFenetre, 0);
        break;
    }
    // The voice leaves with its pitch at rest; its note reads "released 60" so that no held key counts
    // it as sounding when it comes back.
    mPitchGlisse[voie] = static_cast<float>(kNoteRepos);
    mNoteVoie[voie] = -kNoteRepos;
    MajSuiviClavier(mPitchGlisse[voie], mPitchGlisse[voie], voie);
}

int CClavier::IsAlreadyAffected(int voie) const
{
    for (int i = 0; i < mNbrSem; ++i)
        if (mSem[i] == voie) return 1;
    return 0;
}

void CClavier::SetOrdreSEM(const char* texte)
{
    mGlideRepos = false;
    if (texte == nullptr) return;
    int longueur = 0;
    while (longueur <= kNbrVoix && texte[longueur] != '\0')
        ++longueur;
    if (longueur > kNbrVoix) return;
    bool nommee[kNbrVoix]{};
    for (int i = 0; i < kNbrVoix; ++i)
        mOrdreSem[i] = -1;
    for (int i = 0; i < longueur; ++i)
    {
        const char c = texte[i];
        int v = -1;
        if (c >= '1' && c <= '9')
            v = c - '1';
        else if (c >= 'a' && c <= 'g')
            v = 9 + (c - 'a');
        mOrdreSem[i] = v;
        if (v >= 0) nommee[v] = true;
    }
    int entree = longueur;
    for (int v = 0; v < kNbrVoix && entree < kNbrVoix; ++v)
        if (!nommee[v]) mOrdreSem[entree++] = v;
    std::sort(mSem, mSem + mNbrSem, IsInfOdreSEM);
}

void CClavier::ProgrammationClavier(int noteMin, int noteMax, int canal)
{
    mCanal = canal;
    mNoteMax = noteMax;
    mNoteMin = noteMin;
}

// ---------------------------------------------------------------------------------------------------------
// Sustain and aftertouch

void CClavier::SetFootSwitch(int valeur, int canal)
{
    if (!mInitialise || !CanalAccepte(canal)) return;
    mSustainActif = mHoldConnecte != 0 ? valeur : 0;
    mFootSwitch = valeur;
    if (mEnAttente != 0 && mSustainActif == 0)
    {
        for (int k = 0; k < mNbrRelachements; ++k)
        {
            const stNote evt = mRelachements[k];
            // A key released by an all-notes-off since it was let go is no longer held: counting it out
            // again would leave a later key's voice without a note-off.
            if (!NoteValide(evt.note) || mOrdre[evt.note] < 0) continue;
            RelacheTouche(evt.note);
            GestionNoteOffReelle(evt);
        }
        mNbrRelachements = 0;
        mEnAttente = 0;
        CalculNoteBasse();
    }
}

void CClavier::SetAfterTouch(float valeur, int note, int canal)
{
    if (!mInitialise || !CanalAccepte(canal)) return;
    if (note >= 0)
    {
        if (note < mNoteMin || note > mNoteMax) return;
        if (mModeBatterie != 0)
        {
            if (VoieValide(note - 36)) mGestion->AfterTouchVoie(note - 36).brut = valeur;
            return;
        }
        for (int i = 0; i < mNbrSem; ++i)
            if (mNoteVoie[mSem[i]] == note) mGestion->AfterTouchVoie(mSem[i]).brut = valeur;
    }
    else if (mModeBatterie != 0)
    {
        for (int v = 0; v < kNbrVoix; ++v)
            mGestion->AfterTouchVoie(v).brut = valeur;
    }
    else
        for (int i = 0; i < mNbrSem; ++i)
            mGestion->AfterTouchVoie(mSem[i]).brut = valeur;
}

int CClavier::IsNoteMIDIActive(int note) const
{
    return NoteValide(note) && mOrdre[note] >= 0 ? 1 : 0;
}

void CClavier::NotesMIDIActives(std::uint64_t masque[2]) const
{
    // A held note's order is >= 0: its sign bit is clear. Four notes' sign bits at a time.
    constexpr int kNotesParMasque = 64, kNotesParVecteur = 4;
    static_assert(kNbrNotes == 2 * kNotesParMasque);
    for (int k = 0; k < 2; ++k)
    {
        std::uint64_t signes = 0;
        for (int n = 0; n < kNotesParMasque; n += kNotesParVecteur)
        {
            const int* ordre = mOrdre + kNotesParMasque * k + n;
            const __m128i ordres = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ordre));
            signes |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(ordres))) << n;
        }
        masque[k] = ~signes;
    }
}

int CClavier::NumNoteTrig(int voie) const
{
    return VoieValide(voie) ? mNoteVoie[voie] : 0;
}
