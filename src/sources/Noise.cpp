#include "sources/Noise.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kCouleurMin = 0.1;
constexpr double kCouleurMax = 0.999999999999999;
constexpr float kPoidsBase = 0.25f;
} // namespace

CNoise::CNoise()
{
    const auto n = static_cast<float>(sNbrInstance.Incremente() + 1);
    const float graines[4] = {n / 1000.0f, n / 2000.0f, n / 3000.0f, n / 5000.0f};
    for (int k = 0; k < 4; ++k)
        depart[k] = x[k] = graines[k] > 1.0f ? 0.1f : graines[k];
}

int CNoise::Init(float f, int n)
{
    choixFiltre = 0;
    nbrEch = proto.Init(n);
    ChgtFreq(f);

    blanc.Alloue(nbrEch * kNbrVoies);
    rose.Alloue(nbrEch * kNbrVoies);
    trameEnCours = false;
    for (int s = 0; s < 3; ++s)
    {
        utilisateurs[s] = 0;
        for (int v = 0; v < kNbrVoies; ++v)
        {
            stEchangeAudio& e = sortie[s][v];
            e = stEchangeAudio{};
            e.polarite = kPolariteBipolaire;
            e.donnees = s == kSortieRose ? TrancheRose(v) : TrancheBlanc(v);
            e.valeurAux1 = 0.001f;
            e.valeurAux2 = 1000.0f;
        }
    }
    entreeCouleur.Vider(proto.Nul());
    for (auto& t : entreeNiveau)
        t.Vider(proto.Nul());
    for (int v = 0; v < kNbrVoies; ++v)
    {
        voieActive[v] = 0;
        type[v] = kTypeBlanc;
        sommeNiveau[v] = 0.0f;
        std::fill(std::begin(etatRose[v]), std::end(etatRose[v]), 0.0f);
    }
    unRose = 0;
    // The maps start again from their construction seeds: the stream after an Init never depends on
    // what was played before it.
    std::copy(std::begin(depart), std::end(depart), std::begin(x));
    etatDC = 0.0;
    CalculCoefDC();
    couleurBase = 0.999999999999999;
    couleur = 0.9999999999999991;
    parametres[0] = 0.99999999999999;
    parametres[1] = 0.99999999999991;
    parametres[2] = 0.9999999999992;
    w1 = w2 = y1 = y2 = 0.0;
    nbrVoiesMixage = 0;
    niveauSortie = 1.0f;
    quatreCartes = 0;
    return 0;
}

// DC blocker pole 10^(-32/fs), in single precision. Recomputed on every rate change so that the corner
// stays where it is at any rate.
void CNoise::CalculCoefDC()
{
    if (!(frequenceEch > 0.0f) || !std::isfinite(frequenceEch)) return;
    coefDC1 = static_cast<float>(std::pow(10.0f, 2.0f * (-16.0f / frequenceEch)));
    coefDC2 = 1.0 - coefDC1;
}

void CNoise::ChgtFreq(float f)
{
    if (!(f > 0.0f) || !std::isfinite(f)) return; // a rate of 0 (or a bad one) keeps the previous one
    periodeEch = 1.0f / f;
    frequenceEch = f;
    echParMs = EchParMs(f);
    t2 = 0.5 * static_cast<double>(periodeEch);
    t2Carre = t2 * t2;
    CalculCoeffCorrection();
    CalculCoefDC();
}

void CNoise::Fin()
{
    trameEnCours = false;
    blanc.Libere();
    rose.Libere();
    for (auto& s : sortie)
        for (auto& e : s)
            e.donnees = nullptr;
    proto.Fin();
}

void CNoise::CalculCoeffCorrection()
{
    double omega, g, q;
    if (choixFiltre == 1)
    {
        omega = 113097.33552923256; // 2 pi 18000
        g = std::pow(10.0, -0.5);
        q = 0.6;
    }
    else
    {
        omega = 50265.48245743669; // 2 pi 8000
        g = std::pow(10.0, -0.1);
        q = 0.1;
    }
    const double p = omega / q;
    const double pg = p * std::sqrt(g);
    const double w2t2 = omega * omega * t2Carre;
    const double a0 = 1.0 + p * t2 + w2t2;
    a1 = 2.0 * (w2t2 - 1.0) / a0;
    a2 = (1.0 - p * t2 + w2t2) / a0;
    b0 = (g + pg * t2 + w2t2) / a0;
    b1 = 2.0 * (w2t2 - g) / a0;
    b2 = (g - pg * t2 + w2t2) / a0;
}

// ---- Connections -------------------------------------------------------------------------------------

CTableEntrees<16>* CNoise::Table(int entree, int voie)
{
    if (entree == kEntreeCouleur) return &entreeCouleur;
    if (entree == kEntreeNiveau && VoieValide(voie)) return &entreeNiveau[voie];
    return nullptr;
}

int CNoise::ConnectionEntree(int entree, stEchangeAudio* source, int id, int voie, int mode1, int mode2)
{
    auto* t = Table(entree, voie);
    return t ? t->Connecter(source, id, mode1, mode2) : kConnectionFaite;
}

void CNoise::DeconnectionEntree(int entree, int id, int voie)
{
    if (auto* t = Table(entree, voie)) t->Deconnection(id);
}

void CNoise::AmountConnectionEntree(int id, int entree, int, float amount, int voie)
{
    if (auto* t = Table(entree, voie)) t->InitAmount(amount, id);
}

stEchangeAudio* CNoise::GetStructureEchangeSortie(int s, int voie)
{
    proto.CompteUtilisateur();
    if (s < kSortieSelection || s > kSortieRose || !VoieValide(voie)) return nullptr;
    ++utilisateurs[s];
    return &sortie[s][voie];
}

int CNoise::VoieDeSortie(const stEchangeAudio* s) const
{
    for (const auto& ligne : sortie)
        for (int v = 0; v < kNbrVoies; ++v)
            if (s == &ligne[v]) return v;
    return -1;
}

void CNoise::LibereStructureEchangeSortie(int s, int)
{
    if (s >= kSortieSelection && s <= kSortieRose && utilisateurs[s] > 0) --utilisateurs[s];
    proto.DecompteUtilisateur();
}

// ---- Settings ----------------------------------------------------------------------------------------

void CNoise::SetType(int t, int voie)
{
    if (!VoieValide(voie)) return;
    type[voie] = t;
    sortie[kSortieSelection][voie].donnees = t == kTypeRose ? TrancheRose(voie) : TrancheBlanc(voie);
    unRose = std::any_of(std::begin(type), std::end(type), [](int v) { return v == kTypeRose; });
}

void CNoise::SetNewFilter(int filtre, int quatre)
{
    choixFiltre = filtre;
    quatreCartes = quatre;
    CalculCoeffCorrection();
}

void CNoise::SetCouleur(float c)
{
    if (std::isfinite(c)) couleurBase = std::min(0.996 + 0.004 * static_cast<double>(c), 1.0);
}

void CNoise::SetOutLevel(float niveau)
{
    if (std::isfinite(niveau)) niveauSortie = niveau;
}

void CNoise::ActiveVoie(int voie, int on)
{
    if (VoieValide(voie)) voieActive[voie] = on;
}

void CNoise::PonderationMixage(int n)
{
    if (n < 0)
        nbrVoiesMixage = 0;
    else if (n == 1)
        ++nbrVoiesMixage;
}

// ---- Processing --------------------------------------------------------------------------------------

void CNoise::TraitementModulation()
{
    couleur = couleurBase;
    if (!entreeCouleur.Vide())
    {
        const float somme = entreeCouleur.SommeModulation();
        if (somme != 0.0f) couleur = couleurBase * (1.0 + somme);
    }
    couleur = std::clamp(couleur, kCouleurMin, kCouleurMax);

    for (int v = 0; v < kNbrVoies; ++v)
    {
        float somme = 0.0f;
        for (const stEntree& e : entreeNiveau[v])
        {
            if (!e.source->donnees) continue;
            const float d = e.source->donnees[0];
            somme += (e.source->polarite == kPolariteBipolaire ? d : 2.0f * d - 1.0f) * e.amount;
        }
        sommeNiveau[v] = ZeroSiNonFini(somme);
    }
}

void CNoise::Traitement()
{
    DebutTrame();
    for (int v = 0; v < kNbrVoies; ++v)
        TraitementVoie(v);
    FinTrame();
}

void CNoise::DebutTrame()
{
    trameEnCours = false;
    if (!proto.sortieUtilisee)
    {
        if (proto.ConsommeEffacer())
        {
            blanc.Effacer();
            rose.Effacer();
        }
        return;
    }
    if (!blanc.Donnees()) return;

    TraitementModulation();
    const float poids = nbrVoiesMixage > 1 ? kPoidsBase / static_cast<float>(nbrVoiesMixage) : kPoidsBase;
    gainTrame = niveauSortie * poids;
    calculRose = utilisateurs[kSortieRose] > 0 || (unRose && utilisateurs[kSortieSelection] > 0);
    FlushDenormalDouble(&etatDC);
    std::fill(std::begin(voieCalculee), std::end(voieCalculee), false);
    trameEnCours = true;
}

void CNoise::TraitementVoie(int v)
{
    if (!trameEnCours || !VoieValide(v) || !voieActive[v] || voieCalculee[v]) return;
    voieCalculee[v] = true;
    if (quatreCartes)
        calculRose ? GenereVoie<true, true>(v) : GenereVoie<true, false>(v);
    else
        calculRose ? GenereVoie<false, true>(v) : GenereVoie<false, false>(v);
}

void CNoise::FinTrame()
{
    if (!trameEnCours) return;
    trameEnCours = false;
    for (int k = 0; k < (quatreCartes ? 4 : 1); ++k)
        x[k] = std::clamp(x[k], kLogistiqueMin, kLogistiqueMax);
    FlushDenormalDouble(&etatDC);
}

// One voice's piece of the stream: maps, correction shelf and DC blocker (states shared by all voices),
// then the voice's white output and, when needed, its pink output, all in one pass. The states run in
// locals: as members they would be reloaded and stored around every store to the output slices. The
// chain that bounds the loop is the map (two multiplies per sample); the shelf adds its feedback terms
// last so that its own recursion is one multiply and one subtraction long.
template <bool kQuatre, bool kRose> void CNoise::GenereVoie(int v)
{
    double c0 = x[0], c1 = x[1], c2 = x[2], c3 = x[3];
    double sw1 = w1, sw2 = w2, sy1 = y1, sy2 = y2, dc = etatDC;
    const double r4 = 4.0 * couleur, p0 = 4.0 * parametres[0], p1 = 4.0 * parametres[1],
                 p2 = 4.0 * parametres[2];
    const double fb0 = b0, fb1 = b1, fb2 = b2, fa1 = a1, fa2 = a2, d1 = coefDC1, d2 = coefDC2;
    const auto g = static_cast<double>(gainTrame);
    const float gain = gainTrame;
    const float niveau = 1.0f + sommeNiveau[v];
    float* b = TrancheBlanc(v);
    float* rs = TrancheRose(v);
    float* e = etatRose[v];
    float e0 = e[0], e1 = e[1], e2 = e[2], e3 = e[3], e4 = e[4], e5 = e[5], e6 = e[6];
    const int n = nbrEch;
    for (int i = 0; i < n; ++i)
    {
        double u;
        c0 = r4 * c0 * (1.0 - c0);
        if constexpr (!kQuatre)
            u = 2.0 * c0 - 1.0;
        else
        {
            c1 = p0 * c1 * (1.0 - c1);
            c2 = p1 * c2 * (1.0 - c2);
            c3 = p2 * c3 * (1.0 - c3);
            u = (2.0 * c1 - 1.0) + (2.0 * c2 - 1.0) + (2.0 * c3 - 1.0) + (2.0 * c0 - 1.0);
        }
        const double y = (fb0 * u + fb1 * sw1 + fb2 * sw2 - fa2 * sy2) - fa1 * sy1;
        sy2 = sy1;
        sy1 = y;
        sw2 = sw1;
        sw1 = u;
        dc = d1 * dc + d2 * y;
        const float xb = static_cast<float>((y - dc) * g) * niveau;
        b[i] = xb;
        if constexpr (kRose)
        {
            e0 = 0.99886f * e0 + 0.0555179f * xb;
            e1 = 0.99332f * e1 + 0.0750759f * xb;
            e2 = 0.969f * e2 + 0.153852f * xb;
            e3 = 0.8665f * e3 + 0.3104856f * xb;
            e4 = 0.55f * e4 + 0.5329522f * xb;
            e5 = -0.7616f * e5 - 0.016898f * xb;
            rs[i] = (e0 + e1 + e2 + e3 + e4 + e5 + e6 + 0.5362f * xb) * gain;
            e6 = 0.115926f * xb;
        }
    }
    x[0] = c0;
    x[1] = c1;
    x[2] = c2;
    x[3] = c3;
    w1 = sw1;
    w2 = sw2;
    y1 = sy1;
    y2 = sy2;
    etatDC = dc;
    if constexpr (kRose)
    {
        e[0] = e0;
        e[1] = e1;
        e[2] = e2;
        e[3] = e3;
        e[4] = e4;
        e[5] = e5;
        e[6] = e6;
    }
}
