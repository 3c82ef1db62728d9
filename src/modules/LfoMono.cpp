#include "modules/LfoMono.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr float kFrequenceMax = 1e5f; // guard only: keeps the period and slopes finite
constexpr float kLargeurMin = 1e-6f;
constexpr float kLargeurMax = 0.99f;
} // namespace

CLfoMono::CLfoMono()
{
    sCptInstance.Incremente();
    valeurAleat = sValeurAleat.Suivante();
    aleatOnde = valeurAleat;
}

int CLfoMono::Init(float f, stTable* table, int n, int vTriangle, int vSinus)
{
    tailleTrame = proto.Init(n);
    frequenceEch = f;
    versionTriangle = vTriangle;
    versionSinus = vSinus;
    valeursSinus = table ? table->valeurs : nullptr;
    nbrPointsSinus = table && table->valeurs ? table->nbrPoints : 0;
    phaseSinus = static_cast<float>(valeurAleat * nbrPointsSinus * 0.25);
    aleatOnde = valeurAleat;

    frequenceLibre = 0.1f;
    amplitude = 0.0f;
    largeur = 0.5f;
    tempo = 120.0f;
    synchro = 0;
    valeurNote = 1.0f;
    majFrequence = 0;
    frequence = periode = 0.0f;
    machine = CRampeLfo{};
    machine.rampe = valeurAleat;
    sensRampe = 1.0f;
    std::fill(std::begin(utilisateursSortie), std::end(utilisateursSortie), 0);
    ondeSinus = ondesAutres = ondeCarre = ondeRampe = ondeTriangle = ondeAleat = 0;
    niveauSortie = 1.0f;
    delai = 0.0f;
    fondu = 1.0f;
    ChgtFreq(f);
    coefFondu = 1.0f;
    delaiTrames = 0;

    for (int v = 0; v < kNbrVoies; ++v)
    {
        etatGate[v] = 0;
        niveauVoie[v] = niveauSortie;
        compteurDelai[v] = 0;
        for (auto& s : sorties)
        {
            s[v].Init(tailleTrame, kPolariteNonPrecisee);
            s[v].echange.cadence = kCadenceControle;
        }
    }
    for (auto& t : entrees)
        t.Vider(proto.Nul());
    sommeAmplitude = sommeFrequence = somme2 = 0.0f;
    return 0;
}

void CLfoMono::ChgtFreq(float f)
{
    frequenceEch = f;
    periodeEch = 1.0f / f;
    echParMs = EchParMs(f);
    coefLissage = CoefLissageTrame(echParMs, tailleTrame, 8.0);
    coefFondu = CoefLissageTrame(echParMs, tailleTrame, fondu);
    delaiTrames =
        EntierBorne(static_cast<double>(delai * echParMs / static_cast<float>(tailleTrame)), 0, INT_MAX);
}

void CLfoMono::Fin()
{
    for (auto& s : sorties)
        for (auto& voie : s)
            voie.Fin();
    proto.Fin();
}

// ---- Settings ----------------------------------------------------------------------------------------

void CLfoMono::LfoFrequence(float f, float note)
{
    if (std::isfinite(f))
    {
        const float libre = static_cast<float>(f * 0.5 * (1.0 - 0.1 * valeurAleat));
        frequenceLibre = std::max(libre, kFrequenceMinLfo);
    }
    // A note value of 0 (or not a number) would stop the synchronised rate: it counts as 1.
    valeurNote = (note == 0.0f || !std::isfinite(note)) ? 1.0f : note;
    majFrequence = 1;
}

void CLfoMono::LfoFrequenceSynchro(int s, float t)
{
    synchro = s;
    // A tempo of 0 (or negative, or not a number) keeps the last tempo.
    if (t > 0.0f && std::isfinite(t)) tempo = t;
    majFrequence = 1;
}

void CLfoMono::LfoWidth(float l)
{
    // Kept below 1 so that the falling slope 2 f / (1 - w) stays finite.
    largeur = std::min(AuMoins(l, kLargeurMin), kLargeurMax);
    majFrequence = 1;
}

void CLfoMono::LfoDelay(float delaiMs, float fonduMs)
{
    fondu = AuMoins(fonduMs, kFonduMinLfo);
    coefFondu = CoefLissageTrame(echParMs, tailleTrame, fondu);
    if (std::isfinite(delaiMs)) delai = delaiMs;
    delaiTrames =
        EntierBorne(static_cast<double>(delai * echParMs / static_cast<float>(tailleTrame)), 0, INT_MAX);
}

void CLfoMono::LfoOutLevel(float n)
{
    if (std::isfinite(n)) niveauSortie = n;
}

void CLfoMono::LfoWave(int s, int t, int r, int ri, int c, int a)
{
    ondeSinus = s;
    ondeRampe = 0;
    if (r != 0)
    {
        ondeRampe = 1;
        sensRampe = 1.0f;
    }
    if (ri != 0)
    {
        ondeRampe = 1;
        sensRampe = -1.0f;
    }
    ondeCarre = c;
    ondeTriangle = t;
    ondeAleat = a;
    ondesAutres = (ondeTriangle || ondeRampe || ondeCarre || ondeAleat) ? 1 : 0;
}

void CLfoMono::ChangeVersion(int vTriangle, int vSinus)
{
    versionTriangle = vTriangle;
    versionSinus = vSinus;
}

// ---- Connections -------------------------------------------------------------------------------------

CTableEntrees<64>* CLfoMono::Table(int entree)
{
    return entree >= 0 && entree < 3 ? &entrees[entree] : nullptr;
}

int CLfoMono::ConnectionEntree(int entree, stEchangeAudio* source, int id, int, int mode)
{
    auto* t = Table(entree);
    return t ? t->Connecter(source, id, mode, 0) : kConnectionFaite;
}

void CLfoMono::DeconnectionEntree(int entree, int id, int)
{
    if (auto* t = Table(entree)) t->Deconnection(id);
}

void CLfoMono::AmountConnectionEntree(int id, int entree, int, float amount, int)
{
    if (auto* t = Table(entree)) t->InitAmount(amount, id);
}

int CLfoMono::ConnectionTrigg(int entree, stEchangeAudio* source, int voie)
{
    if (!VoieValide(voie) || (entree != kEntreeTrigg && entree != kEntreeGate)) return kConnectionFaite;
    if (source == nullptr || source->type != kTypeFlottant) return kConnectionRefusee;
    (entree == kEntreeTrigg ? sourceTrigg : sourceGate)[voie] = source;
    return kConnectionFaite;
}

void CLfoMono::DeconnectionTrigg(int entree, int voie)
{
    if (!VoieValide(voie)) return;
    if (entree == kEntreeTrigg)
        sourceTrigg[voie] = nullptr;
    else if (entree == kEntreeGate)
        sourceGate[voie] = nullptr;
}

stEchangeAudio* CLfoMono::GetStructureEchangeSortie(int sortie, int voie)
{
    if (sortie < kSortieSomme || sortie > kSortieRampe || !VoieValide(voie)) return nullptr;
    ++utilisateursSortie[sortie - kSortieSomme];
    switch (sortie)
    {
    case kSortieSinus: ++ondeSinus; break;
    case kSortieCarre:
        ++ondesAutres;
        ++ondeCarre;
        break;
    case kSortieTriangle:
        ++ondesAutres;
        ++ondeTriangle;
        break;
    case kSortieRampe:
        ++ondesAutres;
        ++ondeRampe;
        break;
    default: break;
    }
    proto.CompteUtilisateur();
    return &sorties[sortie - kSortieSomme][voie].echange;
}

void CLfoMono::LibereStructureEchangeSortie(int sortie, int)
{
    const auto baisse = [](int& c) { c = c > 0 ? c - 1 : 0; };
    if (sortie >= kSortieSomme && sortie <= kSortieRampe)
    {
        baisse(utilisateursSortie[sortie - kSortieSomme]);
        switch (sortie)
        {
        case kSortieSinus: baisse(ondeSinus); break;
        case kSortieCarre:
            baisse(ondesAutres);
            baisse(ondeCarre);
            break;
        case kSortieTriangle:
            baisse(ondesAutres);
            baisse(ondeTriangle);
            break;
        case kSortieRampe:
            baisse(ondesAutres);
            baisse(ondeRampe);
            break;
        default: break;
        }
    }
    proto.DecompteUtilisateur();
}

// ---- Processing --------------------------------------------------------------------------------------

void CLfoMono::Traitement()
{
    if (proto.sortieUtilisee)
        TraitementLfo();
    else if (proto.ConsommeEffacer())
        for (auto& s : sorties)
            for (auto& voie : s)
                voie.Effacer();
}

void CLfoMono::TraitementModulation()
{
    sommeAmplitude = entrees[kEntreeAmplitude].SommeModulation();
    sommeFrequence = entrees[kEntreeFrequence].SommeModulation();
    somme2 = entrees[kEntree2].SommeModulation();
}

// Fills every voice's buffer of an output with that voice's value, when the output is held.
void CLfoMono::Remplir(int sortie, const float* valeurs)
{
    if (utilisateursSortie[sortie - kSortieSomme] == 0) return;
    for (int v = 0; v < kNbrVoies; ++v)
        std::fill_n(sorties[sortie - kSortieSomme][v].Donnees(), tailleTrame, valeurs[v]);
}

void CLfoMono::TraitementLfo()
{
    TraitementModulation();

    if (!entrees[kEntreeAmplitude].Vide())
    {
        amplitude -= coefLissage * (amplitude - sommeAmplitude);
        if (amplitude < kSeuilAmplitude) amplitude = 0.0f;
    }
    else
        amplitude = 1.0f;

    const float base = !synchro            ? frequenceLibre
                       : valeurNote < 0.0f ? -tempo / (60.0f * valeurNote)
                                           : tempo * valeurNote / 60.0f;
    if (sommeFrequence != 0.0f)
    {
        const float f =
            static_cast<float>(base * std::pow(kDemiTonFloat, static_cast<double>(sommeFrequence)));
        frequence = std::clamp(AuMoins(f, kFrequenceMinLfo), kFrequenceMinLfo, kFrequenceMax);
        periode = 1.0f / frequence;
        majFrequence = 1;
    }
    else if (majFrequence)
    {
        frequence = std::clamp(AuMoins(base, kFrequenceMinLfo), kFrequenceMinLfo, kFrequenceMax);
        periode = 1.0f / frequence;
    }
    if (majFrequence)
    {
        machine.CalculPentes(frequence, periode, largeur);
        majFrequence = 0;
    }

    const double dt = static_cast<double>(static_cast<float>(tailleTrame) * periodeEch);

    if (ondeSinus)
    {
        float increment = static_cast<float>(dt) * static_cast<float>(nbrPointsSinus) * frequence;
        if (versionSinus == 0) increment *= 2.0f;
        bool finCycle = false;
        const float s =
            static_cast<float>(AvanceSinusLfo(phaseSinus, increment, valeursSinus, nbrPointsSinus, finCycle));
        for (int v = 0; v < kNbrVoies; ++v)
            sortieSinus[v] = niveauVoie[v] * s * amplitude;
        Remplir(kSortieSinus, sortieSinus);
    }

    if (ondesAutres)
    {
        machine.Avance(dt);
        const bool nouveauCycle = machine.PartieDescendante();
        machine.PartieMontante(dt);

        if (ondeRampe)
        {
            for (int v = 0; v < kNbrVoies; ++v)
                sortieRampe[v] = static_cast<float>(niveauVoie[v] * machine.rampe * amplitude) * sensRampe;
            Remplir(kSortieRampe, sortieRampe);
        }
        if (ondeCarre)
        {
            for (int v = 0; v < kNbrVoies; ++v)
                sortieCarre[v] = niveauVoie[v] * (machine.valeurCarre - 0.5f) * 2.0f * amplitude;
            Remplir(kSortieCarre, sortieCarre);
        }
        if (ondeAleat)
        {
            for (int i = 0; i < tailleTrame; ++i)
                aleatOnde = PasChaosLfo(aleatOnde);
            if (nouveauCycle)
                for (int v = 0; v < kNbrVoies; ++v)
                    sortieAleat[v] = static_cast<float>(2.0 * aleatOnde - 1.0) * niveauVoie[v] * amplitude;
        }
        if (ondeTriangle)
        {
            for (int v = 0; v < kNbrVoies; ++v)
                sortieTriangle[v] =
                    versionTriangle
                        ? static_cast<float>(niveauVoie[v] * machine.triangle) * amplitude
                        : 0.8f * (0.5f + static_cast<float>(niveauVoie[v] * machine.triangle)) * amplitude;
            Remplir(kSortieTriangle, sortieTriangle);
        }
    }

    if (utilisateursSortie[0])
    {
        float somme[kNbrVoies];
        for (int v = 0; v < kNbrVoies; ++v)
        {
            float s = 0.0f;
            if (ondeSinus) s += sortieSinus[v];
            if (ondeRampe) s += sortieRampe[v];
            if (ondeCarre) s += sortieCarre[v];
            if (ondeTriangle) s += sortieTriangle[v];
            if (ondeAleat) s += sortieAleat[v];
            somme[v] = s;
        }
        Remplir(kSortieSomme, somme);
    }

    // Delay and fade of each voice's level; the new levels apply from the next frame.
    for (int v = 0; v < kNbrVoies; ++v)
    {
        const stEchangeAudio* g = sourceGate[v];
        if (g == nullptr)
        {
            compteurDelai[v] = 0;
            niveauVoie[v] = niveauSortie;
            continue;
        }
        const float valeur = g->donnees ? ZeroSiNonFini(g->donnees[0]) : 0.0f;
        int ouvert = etatGate[v];
        if (valeur > kSeuilTrigger)
        {
            if (!etatGate[v]) niveauVoie[v] = 0.0f;
            ouvert = 1;
        }
        else if (valeur < kSeuilFermetureLfo)
            ouvert = 0;
        etatGate[v] = ouvert;
        if (ouvert)
        {
            if (compteurDelai[v] < INT_MAX) ++compteurDelai[v];
            if (compteurDelai[v] > delaiTrames) PasGlisseLibre(niveauVoie[v], niveauSortie, coefFondu);
            FlushDenormalFloat(&niveauVoie[v]);
        }
        else
            compteurDelai[v] = 0;
    }
}
