// CFiltreDynamique: the frame of one filter (the inputs, the glides, the drive before the filter, the
// coefficients, the filter at the rate) and its output stage; the curves kept while their arguments hold.
#include "filters/FiltreDynamique.h"

#include "filters/FiltreDynamiqueCibles.h"
#include "filters/FiltreDynamiqueInterne.h"
#include "filters/Saturateur.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

using namespace filtreDynamique;

// The normalised cutoff of every sample of the frame into f: the gliding cutoff (advanced in
// cutoffLisse) times facteur and, when module, times the power of the semitone of each modulation sample,
// clamped to 2 Hz .. 0.45 fs, divided by the sample rate; the largest of them returned.
float CFiltreDynamique::Frequences(const float* mod, bool module, float facteur, bool glisse, float cible,
                                   float* f, int n)
{
    float cl = lissage.cutoffLisse;
    if (glisse)
        for (int i = 0; i < n; ++i)
        {
            cl += taux.coefLissage * (cible - cl);
            f[i] = cl * facteur;
        }
    else
        std::fill_n(f, n, cl * facteur);
    lissage.cutoffLisse = cl;
    return NoyauxFiltreDynamiqueChoisis().frequences(f, module ? mod : nullptr, n, taux.plageDemiTons,
                                                     taux.frequenceMax, taux.invFe);
}

float CFiltreDynamique::NormeDrive(float d)
{
    if (d != courbes.cleNormeDrive)
    {
        courbes.normeDrive = 1.0f / CSaturateur::Atan(d);
        courbes.cleNormeDrive = d;
    }
    return courbes.normeDrive;
}

void CFiltreDynamique::DriveAvant(float* x, int n)
{
    if (!relais.ladderBase)
    {
        driveAvant.Retient(x, n);
        return;
    }
    const float d = lissage.driveTrame, norme = NormeDrive(d);
    driveAvant.Traite(x, n, d, norme);
    // The stage's resampling delay stands in for the delay line's but for the 8x stage's samples.
    Retarde(x, n, kRetardHuit);
}

void CFiltreDynamique::BasculeDriveAvant(bool pre)
{
    // A switch starts the delay line and the stage from silence rather than replay what they kept from
    // before (the line would hand out samples of another length of delay).
    if (pre == relais.driveAvant) return;
    retardBase.Effacer();
    driveAvant.Efface();
    relais.retardBrut = false;
    relais.driveAvant = pre;
}

const stCourbeSortie& CFiltreDynamique::CourbeSortie(float d)
{
    stCourbeSortie& c = courbes.courbeSortie;
    if (d != c.d || reglages.level != c.level)
    {
        c.d = d;
        c.level = reglages.level;
        c.gain = NormeDrive(d) * reglages.level;
        c.seuilPetit = CSaturateur::kAtanPetit / d;
        const float d2 = d * d;
        c.c1 = c.gain * d;
        c.c3 = c.c1 * d2 * CSaturateur::kA3;
        c.c5 = c.c1 * (d2 * d2) * CSaturateur::kA5;
        c.c7 = c.c1 * (d2 * d2 * d2) * CSaturateur::kA7;
        c.c9 = c.c1 * ((d2 * d2) * (d2 * d2)) * CSaturateur::kA9;
        // At a level so high that a folded coefficient overflows, every sample takes the full arctangent.
        if (!std::isfinite(c.c1 + c.c3 + c.c5 + c.c7 + c.c9)) c.seuilPetit = -1.0f;
        c.borne = std::isfinite(2.0f * c.gain);
    }
    return c;
}

float CFiltreDynamique::FacteurModulation(float s)
{
    const uint32_t cle = std::bit_cast<uint32_t>(s);
    if (!courbes.modulationConnue || cle != courbes.cleModulation)
    {
        courbes.facteurModulation = PuissanceDemiTon(s, taux.plageDemiTons);
        courbes.cleModulation = cle;
        courbes.modulationConnue = true;
    }
    return courbes.facteurModulation;
}

// What one frame's preparation carries from one step to the next: its length and output, the audio
// input's weights, the cutoff modulation, the targets, and the per-sample coefficients' frames.
struct CFiltreDynamique::stTrame
{
    int n = 0;
    float* out = nullptr;
    float poids[CTableEntrees<16>::kNbrSlots];
    bool audioDirect = false; // the held ladder may read its one audio connection straight
    bool filtre = false;
    bool module = false; // a cutoff modulation is connected
    bool modulationFixe = true;
    float modulation = 0.0f;
    const float* mod = nullptr;
    float resonanceCible = 0.0f, driveCible = 0.0f, cutoffCible = 0.0f;
    bool fixe = true; // cutoff and resonance hold over the frame
    float facteur = 1.0f;
    float* f = nullptr;
    float* ks = nullptr;
    float* comp = nullptr;
    float frequenceFixe = 0.0f;
    float maximum = 0.0f; // the largest of f when it is formed
    float rl = 0.0f;
};

// The audio input summed into the output frame.
void CFiltreDynamique::SommeAudio(const stTrame& t)
{
    CTableEntrees<16>& audio = entrees[0];
    if (audio.Vide())
        std::fill_n(t.out, t.n, 0.0f);
    else
        SommePonderee(audio, t.poids, t.out, t.n);
}

// Everything of the frame before the held ladder: the input sums, the glides, the drive before the
// filter and the coefficients; every other filter runs here too.
CFiltreDynamique::EEtape CFiltreDynamique::Prepare()
{
    if (!(proto.DoitTraiter() && reglages.forceOn))
    {
        if (proto.ConsommeEffacer())
        {
            sortie.Effacer();
            EffaceEtats();
        }
        return EEtape::Rien;
    }
    stTrame t;
    EntreesTrame(t);
    if (!t.filtre)
    {
        // No filtering: the input at the output level; the glides still follow their targets (the
        // cutoff modulation's amounts too, though nothing reads its sum).
        for (int i = 0; i < t.n; ++i)
            t.out[i] *= reglages.level;
        BasculeDriveAvant(false);
        RetardeBase(t.out, t.n);
        float w[CTableEntrees<16>::kNbrSlots];
        Poids(entrees[1], taux.coefAmount, w);
        lissage.cutoffLisse = t.cutoffCible;
        lissage.resonanceLisse = t.resonanceCible;
        lissage.driveLisse = t.driveCible;
        return EEtape::Rien;
    }
    GlissesTrame(t);
    if (reglages.type == kTypePasseBas) return PrepareLadder(t);
    EtatVariableTrame(t);
    return EEtape::Finir;
}

// The frame's inputs: the audio (summed into the output frame unless the held ladder reads it straight),
// the cutoff modulation and the targets of resonance, drive and cutoff.
void CFiltreDynamique::EntreesTrame(stTrame& t)
{
    const int n = proto.NbrEch();
    t.n = n;
    t.out = sortie.Donnees();
    // The audio input: a single per-sample connection of a held ladder with the drive after it is read by
    // the ladder straight from its source (EntreeLadder); any other input is summed into the output frame.
    CTableEntrees<16>& audio = entrees[0];
    Poids(audio, taux.coefAmount, t.poids);
    t.audioDirect = reglages.type == kTypePasseBas && !reglages.drivePre && audio.Nombre() == 1 &&
                    audio[0].source->donnees != nullptr && !EstControle(*audio[0].source);
    if (!t.audioDirect) SommeAudio(t);
    base.entreeDirecte = nullptr;
    t.filtre =
        reglages.type == kTypePasseBas || reglages.type == kTypePasseHaut || reglages.type == kTypePasseBande;
    t.module = t.filtre && SommeModulation(entrees[1], modulationCutoff.Donnees(), n, taux.coefAmount,
                                           &t.modulationFixe, &t.modulation);
    // A modulation that holds over the frame but moved since the last frame (a control-rate source, or
    // per-sample sources that step at frame boundaries) would step the cutoff at the frame's start, a
    // zipper at the frame rate (up to -94 dBFS above a resonant sweep); the step is spread over the frame
    // as a ramp from the last frame's value, on the moving path.
    if (t.module && t.modulationFixe && lissage.modulationPrecedenteConnue &&
        t.modulation != lissage.modulationPrecedente && std::isfinite(t.modulation) &&
        std::isfinite(lissage.modulationPrecedente))
    {
        float* rampe = modulationCutoff.Donnees();
        const float pas = (t.modulation - lissage.modulationPrecedente) / static_cast<float>(n);
        for (int i = 0; i < n - 1; ++i)
            rampe[i] = lissage.modulationPrecedente + pas * static_cast<float>(i + 1);
        rampe[n - 1] = t.modulation;
        t.modulationFixe = false;
    }
    t.mod = modulationCutoff.Donnees();
    lissage.modulationPrecedenteConnue = t.module;
    lissage.modulationPrecedente = !t.module ? 0.0f : t.modulationFixe ? t.modulation : t.mod[n - 1];
    t.resonanceCible =
        Borne(reglages.resonance + MoyenneFrame(entrees[2], n, taux.coefAmount), 0.0f, kResonanceMax);
    t.driveCible = Borne(reglages.drive + kDriveEchelle * MoyenneFrame(entrees[3], n, taux.coefAmount),
                         kDriveMin, kDriveMax);
    t.cutoffCible = CutoffCible();
}

// The drive's glide, the glides of cutoff and resonance, and the frame's cutoffs: one held
// normalised cutoff, or one per sample with the resonances in comp.
void CFiltreDynamique::GlissesTrame(stTrame& t)
{
    const int n = t.n;
    // Drive for this frame (glides once per frame).
    lissage.driveLisse +=
        (t.driveCible - lissage.driveLisse) * std::min(1.0f, taux.coefLissage * static_cast<float>(n));
    lissage.driveTrame = lissage.driveLisse;
    // The drive before the filter moves most of the filter's delay into its stage (DriveAvant).
    BasculeDriveAvant(reglages.drivePre != 0);

    // Glides that have settled take their targets; a modulation that holds one value over the frame (a
    // control-rate source, a settled envelope) counts as a fixed cutoff.
    const bool glisse = std::fabs(lissage.cutoffLisse - t.cutoffCible) > kSeuilGlissement * t.cutoffCible;
    if (!glisse) lissage.cutoffLisse = t.cutoffCible;
    const bool resonanceGlisse =
        std::fabs(lissage.resonanceLisse - t.resonanceCible) > kSeuilGlissementResonance;
    if (!resonanceGlisse) lissage.resonanceLisse = t.resonanceCible;
    t.fixe = !glisse && !resonanceGlisse && t.modulationFixe;

    // The power of the semitone of a modulation that holds still.
    t.facteur = t.module && t.modulationFixe ? FacteurModulation(t.modulation) : 1.0f;
    t.f = travail.Donnees();
    t.ks = t.f + n;
    t.comp = t.ks + n;
    if (!t.fixe)
    {
        t.maximum =
            Frequences(t.mod, t.module && !t.modulationFixe, t.facteur, glisse, t.cutoffCible, t.f, n);
        float rl = lissage.resonanceLisse;
        if (resonanceGlisse)
            for (int i = 0; i < n; ++i)
                t.comp[i] = rl += taux.coefLissage * (t.resonanceCible - rl);
        else
            std::fill_n(t.comp, n, rl);
        lissage.resonanceLisse = rl;
    }
    t.frequenceFixe = Borne(lissage.cutoffLisse * t.facteur, kFrequenceMin, taux.frequenceMax) * taux.invFe;
    t.rl = lissage.resonanceLisse;
}

// The low-pass ladder's part of the frame: which ladders run, the oversampled one run or left to run, the
// held ladder's coefficients or the moving ladder's per-sample ones.
CFiltreDynamique::EEtape CFiltreDynamique::PrepareLadder(stTrame& t)
{
    const int n = t.n;
    float* out = t.out;
    float* f = t.f;
    float* ks = t.ks;
    float* comp = t.comp;
    CTableEntrees<16>& audio = entrees[0];
    Chemin(t.fixe ? t.frequenceFixe : t.maximum);
    // The oversampled ladder takes the input before the drive (its curve runs there at four times the
    // rate), the ladder at the rate after it.
    if (relais.ladderHaut)
    {
        if (t.audioDirect) SommeAudio(t);
        // A moving oversampled ladder is left to run (alone or in lanes), with the ladder at the rate
        // during a handover; so is a held one alone.
        const bool reste = LadderHaut(out, n, t.fixe, f, comp, t.frequenceFixe, t.rl);
        if (reglages.drivePre) DriveAvant(out, n);
        if (reste && !relais.ladderBase) return t.fixe ? EEtape::HautFixe : EEtape::HautMobile;
    }
    else
    {
        surechantillonneur.Retient(t.audioDirect ? audio[0].source->donnees : out, n,
                                   t.audioDirect ? t.poids[0] : 1.0f);
        if (reglages.drivePre) DriveAvant(out, n);
    }
    if (relais.ladderBase && t.fixe)
    {
        // The coefficients of the last held cutoff and resonance serve again while they hold.
        if (t.frequenceFixe != base.frequenceCoefs || t.rl != base.resonanceCoefs)
        {
            base.coefsLadder = CoefsLadder(GainEtage(t.frequenceFixe), t.rl);
            base.frequenceCoefs = t.frequenceFixe;
            base.resonanceCoefs = t.rl;
        }
        if (relais.ladderHaut)
            LadderFixe(out, n, base.coefsLadder, base.etat);
        else
        {
            if (t.audioDirect)
            {
                base.entreeDirecte = audio[0].source->donnees;
                base.poidsDirect = t.poids[0];
            }
            return EEtape::LadderFixe;
        }
    }
    else if (relais.ladderBase)
    {
        if (t.audioDirect && !relais.ladderHaut) SommeAudio(t);
        // The gains into f and the output gains into comp, in place; the input's scale into out.
        NoyauxFiltreDynamiqueChoisis().coefs(f, comp, n, 1.0f, f, ks, comp, nullptr, out);
        return relais.ladderHaut ? EEtape::Relais : EEtape::LadderMobile;
    }
    if (relais.ladderHaut)
    {
        Fondu(out, n);
        relais.sortieFaite = !reglages.drivePre;
    }
    return EEtape::Finir;
}

// The state-variable filter (high-pass or band-pass) over the frame.
void CFiltreDynamique::EtatVariableTrame(stTrame& t)
{
    // Another filter type takes the ladder's latest states, as it did at the rate; a later ladder
    // starts its path afresh.
    if (!relais.ladderBase) std::copy(std::begin(haut.etatHaut), std::end(haut.etatHaut), base.etat);
    relais.ladderBase = true;
    relais.departFranc = true;
    const int n = t.n;
    if (reglages.drivePre) DriveAvant(t.out, n);
    float* f = t.f;
    float* comp = t.comp;
    const bool sature = reglages.qualite == 0;
    const bool passeBande = reglages.type == kTypePasseBande;
    float svf[3] = {base.etat[0], base.etat[1], base.etat[2]};
    if (t.fixe)
    {
        const stCoefsSvf c{GainIntegrateur(t.frequenceFixe), AmortissementSvf(t.rl, sature)};
        auto coefs = [c](int) { return c; };
        if (sature)
            EtatVariable<true>(t.out, n, passeBande, coefs, svf);
        else
            EtatVariable<false>(t.out, n, passeBande, coefs, svf);
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            f[i] = GainIntegrateur(f[i]);
            comp[i] = AmortissementSvf(comp[i], sature);
        }
        auto coefs = [f, comp](int i) { return stCoefsSvf{f[i], comp[i]}; };
        if (sature)
            EtatVariable<true>(t.out, n, passeBande, coefs, svf);
        else
            EtatVariable<false>(t.out, n, passeBande, coefs, svf);
    }
    base.etat[0] = svf[0];
    base.etat[1] = svf[1];
    base.etat[2] = svf[2];
}

const stCourbeSortie* CFiltreDynamique::CourbeTrame()
{
    return reglages.drivePre ? nullptr : &CourbeSortie(lissage.driveTrame);
}

// The drive after the filter and the output level in one pass, then the checks of the output and states.
void CFiltreDynamique::Termine()
{
    // With the oversampled ladder the drive after the filter and the level have been applied already.
    const bool fait = relais.sortieFaite;
    relais.sortieFaite = false;
    // The high-pass and band-pass run at the rate: their output stage's curve runs at four times the rate
    // (SortieEtatVariable), unless a level so high that the curve's coefficients overflow leaves the
    // plain arctangent.
    const stCourbeSortie* courbe = fait ? nullptr : CourbeTrame();
    if (courbe != nullptr && reglages.type != kTypePasseBas && courbe->seuilPetit >= 0.0f)
    {
        SortieEtatVariable(*courbe);
        return;
    }
    FinTrame(Sortie(sortie.Donnees(), proto.NbrEch(),
                    fait ? EtageSortie(nullptr, 1.0f) : EtageSortie(courbe, reglages.level)));
}

void CFiltreDynamique::FinTrame(bool nonFini)
{
    // An output that did not pass Fondu is the rate's, to be delayed as the oversampled path's is (with the
    // drive before the filter, its input was: DriveAvant).
    if (!relais.retardFait && !reglages.drivePre) RetardeBase(sortie.Donnees(), proto.NbrEch());
    relais.retardFait = false;
    if (nonFini || !std::isfinite(base.etat[0] + base.etat[1] + base.etat[2] + base.etat[3]) ||
        !std::isfinite(haut.etatHaut[0] + haut.etatHaut[1] + haut.etatHaut[2] + haut.etatHaut[3]))
    {
        // A state that went non-finite (a NaN at the input) restarts the filter from silence.
        EffaceEtats();
        std::fill_n(sortie.Donnees(), proto.NbrEch(), 0.0f);
    }
    // FlushDenormalFloat of the four states at once, without a branch on their signs.
    const __m128 v = _mm_loadu_ps(base.etat);
    const __m128 petit = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), v),
                                      _mm_set1_ps(static_cast<float>(kSeuilDenormalFloat)));
    _mm_storeu_ps(base.etat, _mm_andnot_ps(petit, v));
    // The oversampled ladder's states go into float frames and the resampler's products: flushed far
    // enough above the float denormals that neither reaches them.
    for (double& e : haut.etatHaut)
        if (std::fabs(e) < kSeuilEtatFiltre) e = 0.0;
    FlushDenormalFloat(&lissage.resonanceLisse);
}

// The held ladder's audio input read straight from its source, summed into the output frame as any other
// (its one connection, at the amount Prepare glided).
void CFiltreDynamique::EntreeLadder()
{
    if (base.entreeDirecte != nullptr)
        SommePonderee(entrees[0], &base.poidsDirect, sortie.Donnees(), proto.NbrEch());
}

void CFiltreDynamique::LadderSeul()
{
    EntreeLadder();
    LadderFixe(sortie.Donnees(), proto.NbrEch(), base.coefsLadder, base.etat);
}

void CFiltreDynamique::LadderMobileSeul()
{
    const int n = proto.NbrEch();
    const float* f = travail.Donnees();
    LadderVariable<float, 1>(sortie.Donnees(), n, f, f + n, f + 2 * n, base.etat);
}

void CFiltreDynamique::Traitement()
{
    const EEtape etape = Prepare();
    if (etape == EEtape::Rien) return;
    if (etape == EEtape::LadderFixe) LadderSeul();
    if (etape == EEtape::LadderMobile) LadderMobileSeul();
    if (etape == EEtape::Relais) LadderMobileSeul();
    if (etape == EEtape::HautFixe)
    {
        LadderHautFixeSeul();
        FinHaut();
    }
    if (etape == EEtape::HautMobile || etape == EEtape::Relais)
    {
        LadderHautMobileSeul();
        FinHaut();
    }
    Termine();
}
