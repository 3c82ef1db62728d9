#include "engine/GestionClaviers.h"

#include "modules/Numerique.h"
#include "modules/Protocole.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr unsigned kToutesVoies = (1u << CGestionClaviers::kNbrVoix) - 1u;
// Secondary kind of each per-voice output record: 1 for 0..2, 0 for trigger and gate, 2 for key tracking.
constexpr int32_t kPolariteSortieVoie[CGestionClaviers::kNbrSortiesVoie] = {1, 1, 1, 0, 0, 2, 2, 2, 2};
} // namespace

namespace
{
// The "zero-if-two-or-more" rule (negative indices also address keyboard 0).
int ClavierOuZero(int clavier)
{
    return (clavier == 1) ? 1 : 0;
}
} // namespace

CGestionClaviers::CGestionClaviers() = default;

CGestionClaviers::~CGestionClaviers()
{
    Fin();
}

int CGestionClaviers::Init(float frequenceEch, int nbrEch, CSem* voix, CSem* voix2, int modeBatterie)
{
    mNbrEch = std::clamp(nbrEch, kNbrEchMin, kNbrEchMax);
    ChgtFreq(frequenceEch);
    // The per-voice buffers exist before the keyboards initialise, since they write them.
    for (int v = 0; v < kNbrVoix; ++v)
    {
        for (int s = 0; s < kNbrSortiesVoie; ++s)
        {
            mTampons[v][s].Alloue(mNbrEch);
            stEchangeAudio& e = mSorties[v][s];
            e = stEchangeAudio{};
            e.type = kTypeFlottant;
            e.cadence = kCadenceControle;
            e.polarite = kPolariteSortieVoie[s];
            e.donnees = mTampons[v][s].Donnees();
            if (s == kSortieTrigger || s == kSortieGate)
            {
                e.annonce = &mNonNuls;
                e.bitAnnonce = 1u << (s == kSortieGate ? kDecalageGate + v : v);
            }
        }
        mNouvelleNote[v].Alloue(mNbrEch);
        mAfterTouch[v] = stAfterTouchVoie{};
    }
    mNonNuls = ~0u;
    mNouvellesAEffacer = kToutesVoies;
    for (auto& c : mClavier)
        c.Init(this, voix, voix2, mFe, mNbrEch, modeBatterie);
    return 0;
}

void CGestionClaviers::ChgtFreq(float frequenceEch)
{
    if (!(frequenceEch > 0.0f) || !std::isfinite(frequenceEch)) return;
    mFe = frequenceEch;
    mEchParMs = EchParMs(frequenceEch);
    mUnSurFe = 1.0f / frequenceEch;
    for (auto& c : mClavier)
        c.ChgtFreq(frequenceEch);
}

void CGestionClaviers::Fin()
{
    for (int v = 0; v < kNbrVoix; ++v)
    {
        for (int s = 0; s < kNbrSortiesVoie; ++s)
        {
            mTampons[v][s].Libere();
            mSorties[v][s].donnees = nullptr;
        }
        mNouvelleNote[v].Libere();
    }
    for (auto& c : mClavier)
        c.Fin();
}

// ---------------------------------------------------------------------------------------------------------
// Per-frame calls

void CGestionClaviers::TraitementNote(stNote note)
{
    for (auto& c : mClavier)
        c.TraitementNote(note);
}

void CGestionClaviers::SetArpegiatorAutonome(int on)
{
    for (auto& c : mClavier)
        c.SetArpegiatorAutonome(on);
}

void CGestionClaviers::LissageControles(int tick, int effaceSiInactif)
{
    for (auto& c : mClavier)
        c.LissageControles(tick, effaceSiInactif);
}

void CGestionClaviers::ReveilGlides()
{
    for (auto& c : mClavier)
        c.ReveilGlide();
}

float CGestionClaviers::GetModuleNoteBasse(int clavier)
{
    if (clavier < 0 || clavier >= kNbrClaviers) return 0.0f;
    return mClavier[clavier].GetModuleNoteBasse();
}

// Only the voices marked since the last reset: the others' flags are still 0, so a frame without a
// note costs no load of sixteen voices' buffers. A marked gate keeps its mark while it holds a value
// other than 0.
void CGestionClaviers::ReInitTrigg()
{
    for (unsigned m = mNonNuls & kToutesVoies; m != 0; m &= m - 1)
        if (float* d = mTampons[std::countr_zero(m)][kSortieTrigger].Donnees()) d[0] = 0.0f;
    for (unsigned m = mNouvellesAEffacer & kToutesVoies; m != 0; m &= m - 1)
        if (float* d = mNouvelleNote[std::countr_zero(m)].Donnees()) d[0] = 0.0f;
    uint32_t gates = mNonNuls >> kDecalageGate;
    for (unsigned m = gates; m != 0; m &= m - 1)
    {
        const float* d = mTampons[std::countr_zero(m)][kSortieGate].Donnees();
        if (d == nullptr || d[0] == 0.0f) gates &= ~(m & -m);
    }
    mNonNuls = gates << kDecalageGate;
    mNouvellesAEffacer = 0;
    for (auto& c : mClavier)
        c.ReInitTrigg();
}

// ---------------------------------------------------------------------------------------------------------
// Routing outputs

stEchangeAudio* CGestionClaviers::GetStructureEchangeSortie(int sortie, int clavier, int voie)
{
    if (sortie >= 0 && sortie < kNbrSortiesVoie)
    {
        if (!VoieValide(voie) || mSorties[voie][sortie].donnees == nullptr) return nullptr;
        if (sortie == kSortieAfterTouch)
        {
            ++mAfterTouch[voie].nbrUtilisateurs;
            ReveilGlides();
        }
        return &mSorties[voie][sortie];
    }
    if (clavier < 0)
    {
        mClavier[0].GetStructureEchangeSortie(sortie);
        return mClavier[1].GetStructureEchangeSortie(sortie);
    }
    return mClavier[ClavierOuZero(clavier)].GetStructureEchangeSortie(sortie);
}

void CGestionClaviers::LibereStructureEchangeSortie(int sortie, int clavier, int voie)
{
    // Released on the keyboards it was asked of: 2 or more was served by keyboard 0.
    if (clavier < 0)
        for (auto& c : mClavier)
            c.LibereStructureEchangeSortie(sortie, voie);
    else
        mClavier[ClavierOuZero(clavier)].LibereStructureEchangeSortie(sortie, voie);
    if (sortie == kSortieAfterTouch && VoieValide(voie) && mAfterTouch[voie].nbrUtilisateurs > 0)
    {
        --mAfterTouch[voie].nbrUtilisateurs;
        ReveilGlides();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Forwarding

void CGestionClaviers::TraitementNoteSimple(stNote note)
{
    for (auto& c : mClavier)
        c.TraitementNoteSimple(note);
}

void CGestionClaviers::TypeClavier(int clavier, int mode, int voixParNote)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.TypeAffectation(mode, voixParNote, 1); });
}

void CGestionClaviers::ProgrammationClavier(int clavier, int noteMin, int noteMax, int canal)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.ProgrammationClavier(noteMin, noteMax, canal); });
}

void CGestionClaviers::AffectationSEM(int clavier, int voie)
{
    PourClaviersMoinsUn(clavier, [&](CClavier& c) { c.AffectationSEM(voie); });
}

void CGestionClaviers::LiberationSEM(int clavier, int voie)
{
    PourClaviersMoinsUn(clavier, [&](CClavier& c) { c.LiberationSEM(voie); });
}

int CGestionClaviers::IsAlreadyAffected(int clavier, int voie)
{
    if (clavier == -1)
    {
        mClavier[0].IsAlreadyAffected(voie);
        return mClavier[1].IsAlreadyAffected(voie);
    }
    if (clavier < 0 || clavier >= kNbrClaviers) return 0;
    return mClavier[clavier].IsAlreadyAffected(voie);
}

void CGestionClaviers::SetOrdreSEM(int clavier, const char* texte)
{
    PourClaviersMoinsUn(clavier, [&](CClavier& c) { c.SetOrdreSEM(texte); });
}

void CGestionClaviers::ReInitCircular()
{
    for (auto& c : mClavier)
        c.ReInitCircular();
}

void CGestionClaviers::SetModeTriphonique(int clavier, int on)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetModeTriphonique(on); });
}

int CGestionClaviers::IsNoteMIDIActive(int note, int clavier)
{
    return mClavier[ClavierOuZero(clavier)].IsNoteMIDIActive(note);
}

void CGestionClaviers::NotesMIDIActives(std::uint64_t masque[2], int clavier)
{
    mClavier[ClavierOuZero(clavier)].NotesMIDIActives(masque);
}

int CGestionClaviers::IsNoteSansSEMActive(int note, int clavier, int* nouveau)
{
    return mClavier[ClavierOuZero(clavier)].IsNoteSansSEMActive(note, nouveau);
}

int CGestionClaviers::NumNoteTrig(int voie, int clavier)
{
    return mClavier[ClavierOuZero(clavier)].NumNoteTrig(voie);
}

void CGestionClaviers::TriggOnOff(int clavier, int voie, int on)
{
    mClavier[ClavierOuZero(clavier)].TriggOnOff(voie, on);
}

void CGestionClaviers::SetFootSwitch(int valeur, int canal, int clavier)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetFootSwitch(valeur, canal); });
}

void CGestionClaviers::SetAfterTouch(float valeur, int note, int canal)
{
    for (auto& c : mClavier)
        c.SetAfterTouch(valeur, note, canal);
}

void CGestionClaviers::SetGlide(float temps, int portamento, int legato, int glissando, int drone,
                                int clavier, int voie)
{
    PourClaviersNegatif(clavier, [&](CClavier& c)
                        { c.SetPortamento(voie, temps, portamento, legato, glissando, drone); });
}

void CGestionClaviers::SetPortamentoOnOff(int valeur, int clavier, int voie)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetPortamentoOnOff(voie, valeur); });
}

void CGestionClaviers::EnablePortamento(int on)
{
    for (auto& c : mClavier)
        c.EnablePortamento(on);
}

void CGestionClaviers::SetSelectPortamento(int s1, int s2, int s3, int s4, int clavier, int voie)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetSelectPortamento(voie, s1, s2, s3, s4); });
}

void CGestionClaviers::SetLegato(int on, int clavier)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetLegato(on); });
}

void CGestionClaviers::SetTypeTrigKeyAll(int valeur, int clavier)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetTypeTrigKeyAll(valeur); });
}

void CGestionClaviers::SetPortamentoTime(float temps, int clavier, int voie)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetPortamentoTime(voie, temps); });
}

void CGestionClaviers::SetGlideAmount(int on, float amount, int clavier, int voie)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetGlideAmount(voie, on, amount); });
}

void CGestionClaviers::SetControllerRange(float molette, float velocite, float afterTouch, float s1, float s2,
                                          float s3, float s4)
{
    for (auto& c : mClavier)
        c.SetControllerRange(molette, velocite, afterTouch, s1, s2, s3, s4);
}

void CGestionClaviers::SetAfterTouchRange(float range)
{
    for (auto& c : mClavier)
        c.SetAfterTouchRange(range);
}
void CGestionClaviers::SetPitchBend(float valeur, int canal)
{
    for (auto& c : mClavier)
        c.SetPitchBend(valeur, canal);
}
void CGestionClaviers::SetMolette(float valeur, int canal)
{
    for (auto& c : mClavier)
        c.SetMolette(valeur, canal);
}
void CGestionClaviers::SetFootExp(float valeur, int canal)
{
    for (auto& c : mClavier)
        c.SetFootExp(valeur, canal);
}
void CGestionClaviers::SetModExp(float valeur, int canal)
{
    for (auto& c : mClavier)
        c.SetModExp(valeur, canal);
}
void CGestionClaviers::SetPressure(float valeur, int canal)
{
    for (auto& c : mClavier)
        c.SetPressure(valeur, canal);
}
void CGestionClaviers::SetVersion(int version)
{
    for (auto& c : mClavier)
        c.SetVersion(version);
}
void CGestionClaviers::SetReglage(int voie, float etalement)
{
    for (auto& c : mClavier)
        c.SetReglage(voie, etalement);
}

void CGestionClaviers::SetArpeggiator(int clavier, int on, int poly, int ordreFrappe, int fenetre,
                                      int direction, int octaves, int passes, int type)
{
    PourClaviersNegatif(
        clavier, [&](CClavier& c)
        { c.SetArpeggiator(on, poly, ordreFrappe, fenetre, direction, octaves, passes, type); });
}

void CGestionClaviers::SetArpeggiatorRate(int clavier, float rate, double facteurTempo, float tempo,
                                          int synchro, float swing, float gate)
{
    PourClaviersNegatif(clavier, [&](CClavier& c)
                        { c.SetArpeggiatorRate(rate, facteurTempo, tempo, synchro, swing, gate); });
}

void CGestionClaviers::SetArpeggiatorChordSequence(int clavier, const char* texte)
{
    PourClaviersMoinsUn(clavier, [&](CClavier& c) { c.SetArpeggiatorChordSequence(texte); });
}

void CGestionClaviers::SetArpeggiatorNbrStep(int clavier, int nbr)
{
    PourClaviersMoinsUn(clavier, [&](CClavier& c) { c.SetArpeggiatorNbrStep(nbr); });
}

void CGestionClaviers::SetArpActif(int clavier, int on)
{
    PourClaviersNegatif(clavier, [&](CClavier& c) { c.SetArpActif(on); });
}

int CGestionClaviers::IsArpegiatorRunning()
{
    return (mClavier[0].IsArpegiatorRunning() != 0 || mClavier[1].IsArpegiatorRunning() != 0) ? 1 : 0;
}

int CGestionClaviers::GenereTriggClavier(int clavier)
{
    if (clavier < 0 || clavier >= kNbrClaviers) return 0;
    mClavier[clavier].GenereTriggClavier();
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Own queries

int CGestionClaviers::IsSemTRiggered(int voie) const
{
    if (!VoieValide(voie) || mTampons[voie][kSortieTrigger].Donnees() == nullptr) return 0;
    return mTampons[voie][kSortieTrigger][0] > 0.0f ? 1 : 0;
}

int CGestionClaviers::IsSemNewNote(int voie) const
{
    if (!VoieValide(voie) || mNouvelleNote[voie].Donnees() == nullptr) return 0;
    return mNouvelleNote[voie][0] > 0.0f ? 1 : 0;
}

void CGestionClaviers::ReInitSuivi(int)
{
    ReveilGlides();
    for (int v = 0; v < kNbrVoix; ++v)
        for (int s = kSortieSuivi1; s < kSortieSuivi1 + 4; ++s)
            if (float* d = mTampons[v][s].Donnees()) d[0] = 0.0f;
}

CClavier* CGestionClaviers::GetClavier(int clavier)
{
    return (clavier >= 0 && clavier < kNbrClaviers) ? &mClavier[clavier] : nullptr;
}

void CGestionClaviers::stAfterTouchVoie::LisseTrame(float* sortie, int n, float range, float coef)
{
    if (nbrUtilisateurs > 0)
    {
        const float cible = brut * range;
        for (int i = 0; i < n; ++i)
        {
            lisse -= coef * (lisse - cible);
            FlushDenormalFloat(&lisse);
            sortie[i] = lisse;
        }
        actif = 1;
    }
    else if (actif != 0)
    {
        actif = 0;
        brut = 0.0f;
        lisse = 0.0f;
        std::fill_n(sortie, n, 0.0f);
    }
}
