#include "engine/Guitare.h"

#include "engine/GestionClaviers.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNoteRepos = 60; // the note and pitch a voice returns to when it is released by a binding
constexpr int kNbrNotes = 128;
constexpr double kTempsAfterTouchMs = 30.0;
constexpr float kSeuilGlideOnOff = 0.1f;
constexpr float kSeuilGate = 0.5f;
constexpr float kUnDouzieme = 0.0833333358f;
constexpr float kPasGlideAmount = 32.0f; // semitones of a glide amount of 1 at a note start
constexpr float kPitchMax = 128.0f;
constexpr double kFractionGlide = 0.1;  // share of the rate covered per frame
constexpr float kDistanceGlide = 12.7f; // semitones over which a glide time is counted
// Control inputs: a gate of 1 gives velocity 128; a pitch of v gives note 60.5 + 48 v (truncated).
constexpr double kEchelleVelociteCv = 128.0;
constexpr double kCentrePitchCv = 60.5;
constexpr double kEchellePitchCv = 48.0;

// Position of each table input in the module's input array.
constexpr int kEntreesTable[] = {CGuitare::kEntreeModPitch, CGuitare::kEntreeModTempsGlide,
                                 CGuitare::kEntreeGate, CGuitare::kEntreeVelocite, CGuitare::kEntreePitch};

// Secondary kind of outputs 26..28, as the manager's records of the same quantities.
constexpr int32_t kPolariteSorties[] = {kPolariteNonPrecisee, kPolariteBipolaire, kPolariteUnipolaire};

// A glide rate distance / time; a time that is not a positive number, or a rate that overflows, gives 1
// (the rate of a time of 0).
float VitesseBornee(float distance, float temps)
{
    if (!(temps > 0.0f)) return 1.0f;
    const float vitesse = distance / temps;
    return std::isfinite(vitesse) ? vitesse : 1.0f;
}

bool ToutFini(std::initializer_list<float> valeurs)
{
    return std::all_of(valeurs.begin(), valeurs.end(), [](float x) { return std::isfinite(x); });
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Life cycle

int CGuitare::Init(CGestionClaviers* gestion, CSem* voix, CSem* voix2, float frequenceEch, int nbrEch)
{
    mGestion = gestion;
    mVoix = voix;
    mVoix2 = voix2;
    mNbrEch = mProto.Init(nbrEch);
    for (auto& c : mCordes)
        c = stCorde{};
    mEtat = stEtat{};
    mListeCanal = stListe{};
    mListeSeq = stListe{};
    ChgtFreq(frequenceEch);
    for (int k = 0; k < kNbrSorties; ++k)
    {
        mSorties[k].Init(mNbrEch, kPolariteSorties[k]);
        mSorties[k].echange.cadence = kCadenceControle;
    }
    ViderEntrees();
    mInitialise = true;
    return 0;
}

void CGuitare::ChgtFreq(float frequenceEch)
{
    if (!(frequenceEch > 0.0f) || !std::isfinite(frequenceEch)) return;
    mFe = frequenceEch;
    mEchParMs = EchParMs(frequenceEch);
    mCoef30 = CoefLissageEchantillon(mEchParMs, kTempsAfterTouchMs);
    // A rate set as a time in milliseconds is a number of frames: it follows the new rate.
    for (int v = 0; v < kNbrVoix; ++v)
        if (mCordes[v].vitesseDepuisTemps)
            mCordes[v].vitesseGlide = VitesseDepuisTemps(v, mCordes[v].tempsGlide);
}

void CGuitare::Fin()
{
    mInitialise = false;
    for (auto& s : mSorties)
        s.Fin();
    mProto.Fin();
    ViderEntrees();
}

void CGuitare::SetReglage(int voie, float reglage)
{
    if (voie >= kNbrVoix || !std::isfinite(reglage)) return;
    mEtat.etalement = 1.0f + 0.1f * reglage;
    for (int v = 0; v < kNbrVoix; ++v)
        if (VoieOuToutes(voie, v))
        {
            stCorde& c = mCordes[v];
            c.etalement = mEtat.etalement;
            if (c.vitesseDepuisTemps) c.vitesseGlide = VitesseDepuisTemps(v, c.tempsGlide);
        }
}

// ---------------------------------------------------------------------------------------------------------
// Binding

void CGuitare::AffectationSEM(int voie, int canal)
{
    if (canal >= kNbrCanaux) return;
    Affecte(voie, canal, false);
}

void CGuitare::AffectationSeqSEM(int voie, int affectation)
{
    Affecte(voie, affectation, true);
}

void CGuitare::LiberationSEM(int voie)
{
    Libere(voie, false);
}

void CGuitare::LiberationSeqSEM(int voie)
{
    Libere(voie, true);
}

bool CGuitare::IsAlreadyAffected(int voie) const
{
    return VoieValide(voie) && mCordes[voie].canal >= 0;
}

bool CGuitare::IsAlreadySeqAffected(int voie) const
{
    return VoieValide(voie) && mCordes[voie].affectationSeq >= 0;
}

void CGuitare::Affecte(int voie, int valeur, bool seq)
{
    if (!VoieValide(voie) || valeur < -1) return;
    int& liaison = seq ? mCordes[voie].affectationSeq : mCordes[voie].canal;
    if (liaison >= 0 && liaison != valeur) RelacheSiSonnante(voie);
    liaison = valeur;
    ReconstruitListe(seq);
}

// Unbinding releases a sounding voice first, so that its gate does not stay open with nobody left to
// close it, and leaves its note released at rest so that a later binding does not count it as held.
void CGuitare::Libere(int voie, bool seq)
{
    if (!VoieValide(voie)) return;
    stCorde& c = mCordes[voie];
    int& liaison = seq ? c.affectationSeq : c.canal;
    if (liaison >= 0) RelacheSiSonnante(voie);
    liaison = -1;
    c.pitch = static_cast<float>(kNoteRepos);
    c.note = kNoteRepos;
    c.tenue = false;
    MajSuiviClavier(c.pitch, c.pitch, voie);
    ReconstruitListe(seq);
}

void CGuitare::RelacheSiSonnante(int voie)
{
    stCorde& c = mCordes[voie];
    if (!c.tenue && !c.gateCv) return;
    c.tenue = false;
    c.velocite = -1;
    c.pitch = static_cast<float>(kNoteRepos);
    c.gateCv = false;
    TriggOnOff(voie, 0);
}

void CGuitare::ReconstruitListe(bool seq)
{
    stListe& liste = seq ? mListeSeq : mListeCanal;
    liste.nbr = 0;
    for (int v = 0; v < kNbrVoix; ++v)
        if ((seq ? mCordes[v].affectationSeq : mCordes[v].canal) >= 0) liste.voix[liste.nbr++] = v;
}

// ---------------------------------------------------------------------------------------------------------
// Events

void CGuitare::TraitementNote(stNote evt)
{
    const bool on = evt.on != 0;
    if (on && (evt.note < 0 || evt.note >= kNbrNotes)) return;
    for (int i = 0; i < mListeCanal.nbr; ++i)
    {
        const int v = mListeCanal.voix[i];
        stCorde& c = mCordes[v];
        if (c.canal != evt.canal) continue;
        if (on)
        {
            c.note = evt.note;
            c.tenue = true;
            c.velocite = evt.velocite;
        }
        else
        {
            // Any note-off on the string releases it, whichever note it names.
            c.tenue = false;
            c.velocite = -1;
        }
        TriggOnOff(v, on ? 1 : 0);
    }

    if (!mInitialise || mProto.OnOff() == 0) return;
    if (on)
    {
        mSorties[0][0] = 1.0f;
        mSorties[2][0] = mEtat.rangeVelocite * static_cast<float>(evt.velocite) / 127.0f;
        mSorties[1][0] =
            mEtat.echelleSuivi[0] * static_cast<float>(evt.note - mEtat.referenceSuivi[0]) * kUnDouzieme;
        mEtat.derniereNote = evt.note;
    }
    else if (evt.note == mEtat.derniereNote)
    {
        mEtat.derniereNote = -1;
        mSorties[0].Effacer();
    }
}

void CGuitare::SetAfterTouch(float valeur, int note, int canal)
{
    if (!std::isfinite(valeur)) return;
    if (mEtat.canalAfterTouch >= 0 && mEtat.canalAfterTouch != canal) return;
    if (!mInitialise || mGestion == nullptr) return;
    for (int i = 0; i < mListeCanal.nbr; ++i)
    {
        const int v = mListeCanal.voix[i];
        const stCorde& c = mCordes[v];
        // Polyphonic aftertouch goes to the voice holding that note on that channel; channel pressure
        // (note < 0) to every bound voice.
        if (note < 0 || (c.tenue && c.note == note && c.canal == canal))
            mGestion->AfterTouchVoie(v).brut = valeur;
    }
}

void CGuitare::ReInitTrigg()
{
    if (mInitialise) mSorties[0][0] = 0.0f;
}

void CGuitare::TriggOnOff(int voie, int on)
{
    if (!VoieValide(voie)) return;
    stCorde& c = mCordes[voie];
    float* trigg = SortieVoie(CGestionClaviers::kSortieTrigger, voie);
    float* gate = SortieVoie(CGestionClaviers::kSortieGate, voie);
    const int n = NbrEchGestion();
    if (on != 0)
    {
        if (c.glideAmountOn != 0)
        {
            const float pas = kPasGlideAmount * c.glideAmount;
            const float base = c.portamento != 0 ? c.pitch : static_cast<float>(c.note);
            c.pitch = std::clamp(base + pas, 0.0f, kPitchMax);
        }
        if (trigg != nullptr) trigg[0] = 1.0f;
        if (gate != nullptr) std::fill_n(gate, n, 1.0f);
    }
    else
    {
        if (trigg != nullptr) std::fill_n(trigg, n, 0.0f);
        if (gate != nullptr) std::fill_n(gate, n, 0.0f);
        if (mInitialise && mGestion != nullptr) mGestion->AfterTouchVoie(voie).brut = 0.0f;
    }
}

void CGuitare::MajSuiviClavier(float glisse, float cible, int voie)
{
    if (!VoieValide(voie)) return;
    const stCorde& c = mCordes[voie];
    const float bend = mEtat.facteurBend * mEtat.bend;
    const float x = glisse + bend + (mInitialise ? mEntrees[kIndModPitch][voie].SommeModulation() : 0.0f);
    const float y = cible + bend;
    for (int k = 0; k < kNbrSuivis; ++k)
    {
        float* d = SortieVoie(CGestionClaviers::kSortieSuivi1 + k, voie);
        if (d == nullptr) continue;
        const float s = (c.selectionGlisse[k] != 0 && mEtat.portamentoEnable != 0) ? x : y;
        d[0] = mEtat.echelleSuivi[k] * (s - static_cast<float>(mEtat.referenceSuivi[k])) * kUnDouzieme;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Per-frame pass

void CGuitare::GestionPortamento()
{
    if (!mInitialise) return;
    const bool glideCommande = mGlideOnOff != nullptr && mGlideOnOff->donnees != nullptr &&
                               mGlideOnOff->donnees[0] > kSeuilGlideOnOff;
    for (int i = 0; i < mListeCanal.nbr; ++i)
        GlideVoie(mListeCanal.voix[i], glideCommande);
    for (int i = 0; i < mListeSeq.nbr; ++i)
    {
        LectureCv(mListeSeq.voix[i]);
        GlideVoie(mListeSeq.voix[i], glideCommande);
    }
    for (int i = 0; i < mListeCanal.nbr; ++i)
        if (mCordes[mListeCanal.voix[i]].tenue) LissageAfterTouch(mListeCanal.voix[i]);
}

void CGuitare::GlideVoie(int voie, bool glideCommande)
{
    stCorde& c = mCordes[voie];
    c.glideActif = (glideCommande || c.portamento != 0) ? 1 : 0;
    if (c.glideActif == 0 && c.glideAmountOn == 0)
    {
        if (c.tenue)
        {
            c.pitch = static_cast<float>(c.note);
            MajSuiviClavier(c.pitch, c.pitch, voie);
            EcritVelocite(voie);
        }
        return;
    }

    float vitesse = c.vitesseGlide;
    if (!mEntrees[kIndModTempsGlide][voie].Vide())
        vitesse =
            VitesseBornee(kDistanceGlide, c.tempsGlide + mEntrees[kIndModTempsGlide][voie].SommeModulation());

    const float cible = static_cast<float>(c.note);
    if (!c.tenue && c.pitch == cible) return; // a released note glides home, then rests
    // At most the whole remaining distance per frame: a short time lands on the note, never past it.
    const double fraction = std::min(kFractionGlide * static_cast<double>(vitesse), 1.0);
    c.pitch = static_cast<float>(c.pitch + fraction * (static_cast<double>(cible) - c.pitch));
    FlushDenormalFloat(&c.pitch);
    MajSuiviClavier(c.glissando != 0 ? std::floor(c.pitch) : c.pitch, cible, voie);
    EcritVelocite(voie);
}

// Gate input 23 is read sample by sample: each crossing of 0.5 starts or ends the note within the frame.
void CGuitare::LectureCv(int voie)
{
    stCorde& c = mCordes[voie];
    const CTableEntrees<2>& gate = mEntrees[kIndGate][voie];
    if (!gate.Vide() && gate[0].source->donnees != nullptr)
    {
        const stEchangeAudio& source = *gate[0].source;
        for (int i = 0; i < mNbrEch; ++i)
        {
            const float x = LireSource(source, i);
            if (x > kSeuilGate && !c.gateCv)
            {
                c.gateCv = true;
                if (!mEntrees[kIndVelocite][voie].Vide())
                    c.velocite = EntierBorne(
                        kEchelleVelociteCv * mEntrees[kIndVelocite][voie].SommeModulation(), 0, 128);
                TriggOnOff(voie, 1);
            }
            else if (x < kSeuilGate && c.gateCv)
            {
                c.gateCv = false;
                TriggOnOff(voie, 0);
            }
        }
    }
    if (c.gateCv && !mEntrees[kIndPitch][voie].Vide())
    {
        const double p = kCentrePitchCv + kEchellePitchCv * mEntrees[kIndPitch][voie].SommeModulation();
        c.note = EntierBorne(p, 0, kNbrNotes - 1);
        c.tenue = true;
    }
}

void CGuitare::EcritVelocite(int voie)
{
    const stCorde& c = mCordes[voie];
    if (c.velocite <= 0) return;
    if (float* d = SortieVoie(CGestionClaviers::kSortieVelocite, voie))
        d[0] = mEtat.rangeVelocite * static_cast<float>(c.velocite) / 127.0f;
}

void CGuitare::LissageAfterTouch(int voie)
{
    float* d = SortieVoie(CGestionClaviers::kSortieAfterTouch, voie);
    if (d != nullptr)
        mGestion->AfterTouchVoie(voie).LisseTrame(d, NbrEchGestion(), mEtat.rangeAfterTouch, mCoef30);
}

// ---------------------------------------------------------------------------------------------------------
// Glide and controller settings

void CGuitare::SetPortamentoOnOff(int voie, int on)
{
    for (int v = 0; v < kNbrVoix; ++v)
        if (VoieOuToutes(voie, v)) mCordes[v].portamento = on;
}

void CGuitare::SetSelectPortamento(int voie, int s0, int s1, int s2, int s3)
{
    for (int v = 0; v < kNbrVoix; ++v)
        if (VoieOuToutes(voie, v))
        {
            int* s = mCordes[v].selectionGlisse;
            s[0] = s0;
            s[1] = s1;
            s[2] = s2;
            s[3] = s3;
        }
}

void CGuitare::SetGlideAmount(int voie, int on, float amount)
{
    if (!std::isfinite(amount)) return;
    for (int v = 0; v < kNbrVoix; ++v)
        if (VoieOuToutes(voie, v))
        {
            mCordes[v].glideAmountOn = on;
            mCordes[v].glideAmount = amount;
        }
}

// Semitones-per-frame factor of a glide time in milliseconds, counted in frames of the voice's own rate:
// 127 / (10 T f) with f the voice's frames per millisecond. A time that is not positive gives 1.
float CGuitare::VitesseDepuisTemps(int voie, float temps) const
{
    const float f = mEchParMs * mCordes[voie].etalement / static_cast<float>(mNbrEch);
    return f > 0.0f ? VitesseBornee(kDistanceGlide, temps * f) : 1.0f;
}

void CGuitare::SetPortamentoTime(int voie, float temps)
{
    if (!std::isfinite(temps)) return;
    for (int v = 0; v < kNbrVoix; ++v)
        if (VoieOuToutes(voie, v))
        {
            stCorde& c = mCordes[v];
            c.tempsGlide = temps;
            c.vitesseGlide = VitesseDepuisTemps(v, temps);
            c.vitesseDepuisTemps = true;
        }
}

void CGuitare::SetPortamento(int voie, float temps, int on, int legato, int glissando)
{
    if (!std::isfinite(temps)) return;
    const float vitesse = VitesseBornee(kDistanceGlide, temps);
    for (int v = 0; v < kNbrVoix; ++v)
        if (VoieOuToutes(voie, v))
        {
            stCorde& c = mCordes[v];
            c.tempsGlide = temps;
            c.portamento = on;
            c.glissando = glissando;
            c.vitesseGlide = vitesse;
            c.vitesseDepuisTemps = false;
        }
    mEtat.legato = legato;
}

void CGuitare::SetControllerRange(float velocite, float afterTouch, float s0, float s1, float s2, float s3)
{
    if (!ToutFini({velocite, afterTouch, s0, s1, s2, s3})) return;
    mEtat.rangeVelocite = velocite;
    mEtat.rangeAfterTouch = afterTouch;
    const float s[kNbrSuivis] = {s0, s1, s2, s3};
    for (int k = 0; k < kNbrSuivis; ++k)
        mEtat.echelleSuivi[k] = 0.25f * s[k];
}

void CGuitare::SetAfterTouchRange(float range)
{
    if (std::isfinite(range)) mEtat.rangeAfterTouch = range;
}

// ---------------------------------------------------------------------------------------------------------
// Module protocol

CTableEntrees<2>* CGuitare::Table(int entree, int voie)
{
    if (!VoieValide(voie)) return nullptr;
    for (int k = 0; k < kNbrEntreesTable; ++k)
        if (kEntreesTable[k] == entree) return &mEntrees[k][voie];
    return nullptr;
}

void CGuitare::ViderEntrees()
{
    for (auto& entree : mEntrees)
        for (auto& table : entree)
            table.Vider(mProto.Nul());
    mGlideOnOff = nullptr;
}

bool CGuitare::EntreeUnique(int entree)
{
    return entree == kEntreeGate || entree == kEntreeVelocite || entree == kEntreePitch;
}

float* CGuitare::SortieVoie(int sortie, int voie)
{
    if (!mInitialise || mGestion == nullptr || !VoieValide(voie)) return nullptr;
    return mGestion->DonneesSortieVoie(sortie, voie);
}

int CGuitare::NbrEchGestion() const
{
    return mGestion != nullptr ? mGestion->NbrEch() : 0;
}

stEchangeAudio* CGuitare::GetStructureEchangeSortie(int sortie)
{
    if (!mInitialise || sortie < kSortieTrigg || sortie > kSortieVelocite) return nullptr;
    mProto.CompteUtilisateur();
    return mSorties[sortie - kSortieTrigg].Prendre();
}

void CGuitare::LibereStructureEchangeSortie(int sortie, int)
{
    if (sortie < kSortieTrigg || sortie > kSortieVelocite) return;
    CSortieModule& s = mSorties[sortie - kSortieTrigg];
    // Only a user that was counted is given back, so the module-wide count never loses another output's.
    if (!s.Tenue()) return;
    s.Rendre();
    mProto.DecompteUtilisateur();
}

int CGuitare::ConnectionEntree(int entree, stEchangeAudio* source, int id, int voie, int mode1, int mode2)
{
    if (!VoieValide(voie)) return kEntreeInconnue;
    CTableEntrees<2>* table = Table(entree, voie);
    if (entree != kEntreeGlideOnOff && table == nullptr) return kEntreeInconnue;
    if (!mInitialise) return kConnectionRefusee;
    if (entree == kEntreeGlideOnOff)
    {
        mGlideOnOff = source;
        return kConnectionFaite;
    }
    if (!EntreeUnique(entree)) return table->Connecter(source, id, mode1, mode2);
    // One slot: a second connection is refused as on a full list, and the live one stays.
    if (!table->Vide()) return kConnectionRefusee;
    const int resultat = table->Connecter(source, id, mode1, mode2);
    if (resultat == kConnectionFaite) table->InitAmount(1.0f, id);
    return resultat;
}

void CGuitare::DeconnectionEntree(int entree, int id, int voie)
{
    if (!mInitialise || !VoieValide(voie)) return;
    if (entree == kEntreeGlideOnOff)
        mGlideOnOff = nullptr;
    else if (CTableEntrees<2>* table = Table(entree, voie))
        table->Deconnection(id);
}

void CGuitare::AmountConnectionEntree(int id, int entree, int, float amount, int voie)
{
    if (!mInitialise || (entree != kEntreeModPitch && entree != kEntreeModTempsGlide)) return;
    if (CTableEntrees<2>* table = Table(entree, voie)) table->InitAmount(amount, id);
}
