#include "modules/Lfo.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr float kFrequenceMaxModulee = 50.0f;
constexpr float kFrequenceMaxSynchro = 1e5f; // guard only: keeps the slopes finite
constexpr float kLargeurMin = 0.01f;
constexpr float kLargeurMax = 0.99f;
constexpr float kSeuilAmplitudeLfo = 1e-10f;
} // namespace

CLfo::CLfo()
{
    sCptInstance.Incremente();
    graine = sValeurAleat.Suivante();
    chaos = graine;
}

int CLfo::Init(float frequence_, stTable* table, int n, int echelle, int vitesse, int quart, int additive)
{
    nbrEch = proto.Init(n);
    echelleTriangle = echelle;
    vitesseSinus = vitesse;
    quartPas = quart;
    largeurAdditive = additive;
    valeursSinus = table ? table->valeurs : nullptr;
    nbrPointsSinus = table && table->valeurs ? table->nbrPoints : 0;
    phaseSinus = static_cast<float>(graine * nbrPointsSinus * 0.25);
    chaos = graine;

    machine = CRampeLfo{};
    machine.rampe = graine;
    rate = 0.2f;
    frequenceLibre = 0.1f;
    facteurEcart = 1.0f;
    valeurSynchro = 1.0;
    synchro = 0;
    tempo = 120.0f;
    largeur = largeurEffective = 0.5f;
    signeRampe = 1.0f;
    delai = 0.0f;
    fondu = 1.0f;
    niveau = niveau2 = 1.0f;
    unCoup = 0;
    frequence = 0.1f;
    periode = 10.0f;
    amplitude = 0.0f;
    etatMix = 0.0f;
    marqueAleat = valeurAleat = aleatEchelle = valeurQuart = 0.0f;
    sinus = rampe = carre = triangle = 0.0f;

    frequenceEch = frequence_;
    ChgtFreq(frequence_);
    machine.CalculPentes(frequence, periode, largeurEffective);
    aRecalculer = 0;
    largeurChangee = 0;
    gain = niveau;
    gain2 = niveau2;
    etatGate = etatGatePrecedent = 0;
    compteurTrames = 0;
    valeurGate = 0.0f;
    onde = {};
    copie = {};

    for (auto& s : sorties)
    {
        s.Init(nbrEch, kPolariteBipolaire);
        s.echange.cadence = kCadenceControle;
    }
    trameReset.Alloue(nbrEch);
    trameGate.Alloue(nbrEch);
    for (auto& t : entrees)
        t.Vider(proto.Nul());
    return 0;
}

void CLfo::CalculCoefficients()
{
    coefFondu = CoefLissageTrame(echParMs, nbrEch, fondu);
    delaiTrames = EntierBorne(static_cast<double>(delai * echParMs / static_cast<float>(nbrEch)), 0, INT_MAX);
}

void CLfo::ChgtFreq(float f)
{
    frequenceEch = f;
    periodeEch = 1.0f / f;
    echParMs = EchParMs(f);
    dureeTrame = static_cast<float>(nbrEch) * periodeEch;
    coefAmplitude = CoefLissageTrame(echParMs, nbrEch, 8.0);
    coefMix = CoefLissageEchantillon(echParMs, 8.0);
    coef100ms = CoefLissageTrame(echParMs, nbrEch, 100.0);
    CalculCoefficients();
}

void CLfo::Fin()
{
    for (auto& s : sorties)
        s.Fin();
    trameReset.Libere();
    trameGate.Libere();
    proto.Fin();
}

// ---- Settings ----------------------------------------------------------------------------------------

void CLfo::LfoFrequence(float f, double valeur)
{
    if (std::isfinite(f))
    {
        rate = f;
        frequenceLibre = std::max(rate * 0.5f * facteurEcart, kFrequenceMinLfo);
    }
    // A note value of 0 (or not a number) would stop the synchronised rate: it counts as 1.
    valeurSynchro = (valeur == 0.0 || !std::isfinite(valeur)) ? 1.0 : valeur;
    aRecalculer = 1;
}

void CLfo::LfoFrequenceSynchro(int s, float t)
{
    synchro = s;
    // A tempo of 0 (or negative, or not a number) keeps the last tempo.
    if (t > 0.0f && std::isfinite(t)) tempo = t;
    aRecalculer = 1;
}

void CLfo::SetReglage(float ecart)
{
    if (!std::isfinite(ecart)) return;
    facteurEcart = 1.0f - 0.2f * static_cast<float>(graine) * ecart;
    frequenceLibre = std::max(rate * 0.5f * facteurEcart, kFrequenceMinLfo);
    aRecalculer = 1;
}

void CLfo::LfoWidth(float l)
{
    largeur = std::clamp(AuMoins(l, kLargeurMin), kLargeurMin, kLargeurMax);
    aRecalculer = 1;
    largeurChangee = 1;
}

void CLfo::LfoWave(int s, int t, int montante, int descendante, int c, int a)
{
    onde.sinus = s != 0;
    onde.rampe = 0;
    if (montante != 0)
    {
        onde.rampe = 1;
        signeRampe = 1.0f;
    }
    if (descendante != 0)
    {
        onde.rampe = 1;
        signeRampe = -1.0f;
    }
    onde.carre = c != 0;
    onde.triangle = t != 0;
    onde.aleat = a != 0;
}

void CLfo::LfoDelay(float d, float f)
{
    if (std::isfinite(d)) delai = d;
    fondu = AuMoins(f, kFonduMinLfo);
    CalculCoefficients();
}

void CLfo::LfoOutLevel(float n)
{
    if (std::isfinite(n)) niveau = n;
}

void CLfo::LfoOutLevel2(float n)
{
    if (std::isfinite(n)) niveau2 = n;
}

void CLfo::ChangeVersion(int echelle, int vitesse, int quart, int additive)
{
    echelleTriangle = echelle;
    vitesseSinus = vitesse;
    quartPas = quart;
    largeurAdditive = additive;
}

// ---- Connections -------------------------------------------------------------------------------------

CTableEntrees<5>* CLfo::Table(int entree)
{
    return entree >= 0 && entree < 5 ? &entrees[entree] : nullptr;
}

int CLfo::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    if (entree < kEntreeFrequence || entree > kEntreeLargeur) return kConnectionFaite;
    if (entree == kEntreeLargeur) aRecalculer = 1;
    return entrees[entree].Connecter(source, id, mode1, mode2);
}

void CLfo::DeconnectionEntree(int entree, int id)
{
    if (entree < kEntreeFrequence || entree > kEntreeLargeur) return;
    entrees[entree].Deconnection(id);
    aRecalculer = 1;
}

void CLfo::AmountConnectionEntree(int id, int entree, int, float amount)
{
    if (entree >= kEntreeFrequence && entree <= kEntreeLargeur) entrees[entree].InitAmount(amount, id);
}

int CLfo::ConnectionTrigg(int entree, stEchangeAudio* source, int id)
{
    if (entree != kEntreeReset && entree != kEntreeGate) return kConnectionFaite;
    return entrees[entree].ConnecterTrigg(source, id);
}

void CLfo::DeconnectionTrigg(int entree, int id)
{
    if (entree == kEntreeReset || entree == kEntreeGate) entrees[entree].Deconnection(id);
}

stEchangeAudio* CLfo::GetStructureEchangeSortie(int s)
{
    switch (s)
    {
    case kSortieMix: ++copie.mix; break;
    case kSortieSinus:
    case kSortieSinusBrut:
    case kSortieLibre:
        ++copie.sinus;
        ++onde.sinus;
        break;
    case kSortieAleatTrame:
    case kSortieAleatBrut:
        ++copie.aleat;
        ++onde.aleat;
        break;
    case kSortieCarre:
    case kSortieCarreBrut:
        ++copie.carre;
        ++onde.carre;
        break;
    case kSortieTriangle:
        ++copie.triangle;
        ++onde.triangle;
        break;
    case kSortieRampe:
    case kSortieRampeBrute:
        ++copie.rampe;
        ++onde.rampe;
        break;
    default: return nullptr;
    }
    proto.CompteUtilisateur();
    return &Sortie(s).echange;
}

void CLfo::LibereStructureEchangeSortie(int s)
{
    const auto baisse = [](int& c) { c = c > 0 ? c - 1 : 0; };
    switch (s)
    {
    case kSortieMix: baisse(copie.mix); break;
    case kSortieSinus:
    case kSortieSinusBrut:
    case kSortieLibre:
        baisse(copie.sinus);
        baisse(onde.sinus);
        break;
    case kSortieAleatTrame:
    case kSortieAleatBrut:
        baisse(copie.aleat);
        baisse(onde.aleat);
        break;
    case kSortieCarre:
    case kSortieCarreBrut:
        baisse(copie.carre);
        baisse(onde.carre);
        break;
    case kSortieTriangle:
        baisse(copie.triangle);
        baisse(onde.triangle);
        break;
    case kSortieRampe:
    case kSortieRampeBrute:
        baisse(copie.rampe);
        baisse(onde.rampe);
        break;
    default: break;
    }
    proto.DecompteUtilisateur();
}

// ---- Processing --------------------------------------------------------------------------------------

void CLfo::Remplir(int s, float valeur)
{
    std::fill_n(Sortie(s).Donnees(), nbrEch, valeur);
}

void CLfo::Traitement()
{
    if (proto.sortieUtilisee)
    {
        TraitementEntreeLfo();
        TraitementLfo();
    }
    else if (proto.ConsommeEffacer())
    {
        for (int s = kSortieMix; s <= kSortieAleatBrut; ++s)
            if (s != kSortieAleatTrame && s != kSortieAleatBrut) Sortie(s).Effacer();
    }
}

// The frame-rate renderer serves any count: every output holds one value per frame.
void CLfo::TraitementTrame(int)
{
    Traitement();
}

float CLfo::CibleAmplitude() const
{
    float cible = 0.0f;
    for (const stEntree& e : entrees[kEntreeAmplitude])
    {
        if (!e.source->donnees) continue;
        const float v = e.source->donnees[0];
        const float a = e.amount;
        if (e.mode1 == 2)
            cible += a >= 0.0f ? 0.5f * (1.0f + v) * a : -0.5f * (1.0f - v) * a;
        else
            cible += v * a;
    }
    return ZeroSiNonFini(cible);
}

void CLfo::TraitementEntreeLfo()
{
    // Reset and gate.
    if (!entrees[kEntreeReset].Vide())
    {
        trameReset[0] = entrees[kEntreeReset].SommeElement0();
        if (trameReset[0] > kSeuilTrigger)
        {
            phaseSinus = 0.0f;
            machine.rampe = 1.0;
            machine.etat = 0;
            machine.valeurCarre = 1.0f;
            etatGate = 1;
        }
    }
    else
        trameReset[0] = 0.0f;
    valeurGate = entrees[kEntreeGate].Vide() ? 0.0f : entrees[kEntreeGate].SommeElement0();
    trameGate[0] = valeurGate;

    // Amplitude.
    if (!entrees[kEntreeAmplitude].Vide())
    {
        amplitude -= coefAmplitude * (amplitude - CibleAmplitude());
        if (amplitude < kSeuilAmplitudeLfo) amplitude = 0.0f;
    }
    else
        amplitude = 1.0f;

    // Rate and width.
    const float base = !synchro               ? frequenceLibre
                       : valeurSynchro >= 0.0 ? static_cast<float>(tempo * valeurSynchro / 60.0)
                                              : static_cast<float>(-tempo / (60.0 * valeurSynchro));
    const float sFrequence = entrees[kEntreeFrequence].SommeModulation();
    if (sFrequence != 0.0f)
    {
        const float f = static_cast<float>(base * std::pow(kDemiTonFloat, static_cast<double>(sFrequence)));
        frequence = std::clamp(AuMoins(f, kFrequenceMinLfo), kFrequenceMinLfo, kFrequenceMaxModulee);
        periode = 1.0f / frequence;
        aRecalculer = 1;
    }
    else if (aRecalculer)
    {
        frequence = std::clamp(AuMoins(base, kFrequenceMinLfo), kFrequenceMinLfo, kFrequenceMaxSynchro);
        periode = 1.0f / frequence;
    }
    const float sLargeur = entrees[kEntreeLargeur].SommeModulation();
    if (sLargeur != 0.0f)
    {
        const float l = largeurAdditive ? largeur + sLargeur : largeur * (1.0f + sLargeur);
        largeurEffective = std::clamp(AuMoins(l, kLargeurMin), kLargeurMin, kLargeurMax);
        aRecalculer = 1;
    }
    else
        largeurEffective = largeur;
    if (aRecalculer)
    {
        machine.CalculPentes(frequence, periode, largeurEffective);
        aRecalculer = 0;
    }
}

void CLfo::TraitementLfo()
{
    const float g = gain * amplitude;
    bool finSinus = false;
    bool finMontee = false;
    bool finDescente = false;

    if (onde.sinus)
    {
        float increment = dureeTrame * static_cast<float>(nbrPointsSinus) * frequence;
        if (vitesseSinus == 0) increment *= 2.0f;
        const double s = AvanceSinusLfo(phaseSinus, increment, valeursSinus, nbrPointsSinus, finSinus);
        sinus = static_cast<float>(g * s);
        if (copie.sinus)
        {
            Remplir(kSortieSinus, sinus);
            Remplir(kSortieSinusBrut, static_cast<float>(s));
        }
    }

    if (MachineActive())
    {
        const double dt = dureeTrame;
        machine.Avance(dt);
        bool pasAleatoire = false;
        if (quartPas && marqueAleat > machine.rampe)
        {
            marqueAleat -= 0.25f;
            pasAleatoire = true;
        }
        finMontee = machine.PartieMontante(dt);
        if (finMontee) marqueAleat = static_cast<float>(machine.rampe);
        finDescente = machine.PartieDescendante();
        if (finDescente)
        {
            marqueAleat = static_cast<float>(machine.rampe);
            pasAleatoire = pasAleatoire || !quartPas;
            if (largeurChangee)
            {
                machine.CalculPentes(frequence, periode, largeurEffective);
                largeurChangee = 0;
            }
        }

        rampe = static_cast<float>(g * machine.rampe) * signeRampe;
        if (copie.rampe)
        {
            Remplir(kSortieRampe, rampe);
            Remplir(kSortieRampeBrute, static_cast<float>(machine.rampe) * signeRampe);
        }
        const float carreBrut = (machine.valeurCarre - 0.5f) * 2.0f;
        carre = g * carreBrut;
        if (copie.carre)
        {
            Remplir(kSortieCarre, carre);
            Remplir(kSortieCarreBrut, carreBrut);
        }

        chaos = PasChaosLfo(chaos);
        if (!quartPas)
        {
            if (pasAleatoire)
            {
                valeurAleat = static_cast<float>(2.0 * chaos - 1.0);
                aleatEchelle = valeurAleat * g;
            }
        }
        else
        {
            if (pasAleatoire) valeurQuart = static_cast<float>(2.0 * chaos - 1.0);
            if (copie.aleat)
            {
                Remplir(kSortieAleatTrame, valeurQuart * g);
                Remplir(kSortieAleatBrut, valeurQuart);
            }
        }

        triangle = echelleTriangle ? static_cast<float>(g * machine.triangle)
                                   : (0.5f + static_cast<float>(g * machine.triangle)) * 0.8f;
        if (copie.triangle) Remplir(kSortieTriangle, triangle);
    }

    if (copie.mix)
    {
        float somme = 0.0f;
        if (onde.sinus) somme += sinus;
        if (onde.rampe) somme += rampe;
        if (onde.carre) somme += carre;
        if (onde.triangle) somme += triangle;
        if (onde.aleat) somme += aleatEchelle;
        FlushDenormalFloat(&etatMix);
        if (etatGate) etatMix = somme;
        float* o = Sortie(kSortieMix).Donnees();
        for (int i = 0; i < nbrEch; ++i)
        {
            PasGlisseLibre(etatMix, somme, coefMix);
            o[i] = etatMix;
        }
        FlushDenormalFloat(&etatMix);
    }

    // Gate, delay and fade: the gains apply from the next frame.
    if (entrees[kEntreeGate].Vide())
    {
        compteurTrames = 0;
        gain = niveau;
        gain2 = niveau2;
    }
    else
    {
        if (valeurGate > kSeuilTrigger)
        {
            if (!etatGatePrecedent) gain = gain2 = 0.0f;
            etatGate = 1;
        }
        else if (valeurGate < kSeuilFermetureLfo)
            etatGate = 0;
        etatGatePrecedent = etatGate;
        if (etatGate)
        {
            if (compteurTrames < INT_MAX) ++compteurTrames;
            if (compteurTrames > delaiTrames)
            {
                PasGlisseLibre(gain, niveau, coefFondu);
                PasGlisseLibre(gain2, niveau2, coefFondu);
                FlushDenormalFloat(&gain);
                FlushDenormalFloat(&gain2);
            }
        }
        else
            compteurTrames = 0;
    }

    if (unCoup)
    {
        const bool finCycle =
            finSinus || finMontee || (!onde.sinus && !onde.carre && !onde.triangle && finDescente);
        if (finCycle)
        {
            compteurTrames = 0;
            gain = gain2 = 0.0f;
            etatGate = 0;
        }
    }
}
