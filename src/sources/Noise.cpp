#include "sources/Noise.h"

#include "modules/Lissage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kCouleurMin = 0.1;
constexpr double kCouleurMax = 0.999999999999999;
constexpr double kCarteMin = 1e-16;
constexpr double kCarteMax = 0.9999999999999999;
constexpr float kPoidsBase = 0.25f;

double Carte(double r, double x)
{
    return 4.0 * r * x * (1.0 - x);
}
} // namespace

CNoise::CNoise()
{
    const auto n = static_cast<float>(sNbrInstance.Incremente() + 1);
    const float graines[4] = {n / 1000.0f, n / 2000.0f, n / 3000.0f, n / 5000.0f};
    for (int k = 0; k < 4; ++k)
        x[k] = graines[k] > 1.0f ? 0.1f : graines[k];
}

int CNoise::Init(float f, int n)
{
    choixFiltre = 0;
    nbrEch = proto.Init(n);
    ChgtFreq(f);

    blanc.Alloue(nbrEch * kNbrVoies);
    rose.Alloue(nbrEch * kNbrVoies);
    bruit.Alloue(nbrEch * kNbrVoies);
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
    bruit.Libere();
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
    if (!proto.sortieUtilisee)
    {
        if (proto.ConsommeEffacer())
        {
            blanc.Effacer();
            rose.Effacer();
        }
        return;
    }

    TraitementModulation();
    const float poids = nbrVoiesMixage > 1 ? kPoidsBase / static_cast<float>(nbrVoiesMixage) : kPoidsBase;
    const float gain = niveauSortie * poids;
    FlushDenormalDouble(&etatDC);

    {
        // The maps' and filters' states run in locals: as members they would be reloaded and stored
        // around every store to the noise buffer.
        double c0 = x[0], c1 = x[1], c2 = x[2], c3 = x[3];
        double sw1 = w1, sw2 = w2, sy1 = y1, sy2 = y2, dc = etatDC;
        const double r = couleur, p0 = parametres[0], p1 = parametres[1], p2 = parametres[2];
        const double fb0 = b0, fb1 = b1, fb2 = b2, fa1 = a1, fa2 = a2, d1 = coefDC1, d2 = coefDC2;
        const bool quatre = quatreCartes != 0;
        for (int v = 0; v < kNbrVoies; ++v)
        {
            if (!voieActive[v]) continue;
            double* n = bruit.Donnees() + v * nbrEch;
            for (int i = 0; i < nbrEch; ++i)
            {
                double u;
                c0 = Carte(r, c0);
                if (!quatre)
                    u = 2.0 * c0 - 1.0;
                else
                {
                    c1 = Carte(p0, c1);
                    c2 = Carte(p1, c2);
                    c3 = Carte(p2, c3);
                    u = (2.0 * c1 - 1.0) + (2.0 * c2 - 1.0) + (2.0 * c3 - 1.0) + (2.0 * c0 - 1.0);
                }
                const double y = fb0 * u + fb1 * sw1 + fb2 * sw2 - fa1 * sy1 - fa2 * sy2;
                sy2 = sy1;
                sy1 = y;
                sw2 = sw1;
                sw1 = u;
                dc = d1 * dc + d2 * y;
                n[i] = y - dc;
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
    }
    for (int k = 0; k < (quatreCartes ? 4 : 1); ++k)
        x[k] = std::clamp(x[k], kCarteMin, kCarteMax);

    const bool calculRose = utilisateurs[kSortieRose] > 0 || (unRose && utilisateurs[kSortieSelection] > 0);
    for (int v = 0; v < kNbrVoies; ++v)
    {
        if (!voieActive[v]) continue;
        const double* n = bruit.Donnees() + v * nbrEch;
        float* b = TrancheBlanc(v);
        const float niveau = 1.0f + sommeNiveau[v];
        for (int i = 0; i < nbrEch; ++i)
            b[i] = static_cast<float>(n[i] * gain) * niveau;
        if (!calculRose) continue;
        float* r = TrancheRose(v);
        float* e = etatRose[v];
        for (int i = 0; i < nbrEch; ++i)
        {
            const float xb = b[i];
            e[0] = 0.99886f * e[0] + 0.0555179f * xb;
            e[1] = 0.99332f * e[1] + 0.0750759f * xb;
            e[2] = 0.969f * e[2] + 0.153852f * xb;
            e[3] = 0.8665f * e[3] + 0.3104856f * xb;
            e[4] = 0.55f * e[4] + 0.5329522f * xb;
            e[5] = -0.7616f * e[5] - 0.016898f * xb;
            r[i] = (e[0] + e[1] + e[2] + e[3] + e[4] + e[5] + e[6] + 0.5362f * xb) * gain;
            e[6] = 0.115926f * xb;
        }
    }
    FlushDenormalDouble(&etatDC);
}
