#include "modules/ModulationVca.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

void stCoefficientsVca::Calcul(float frequence, int nbrEch)
{
    frequenceEch = frequence;
    echParMs = EchParMs(frequence);
    coefLissage2ms = CoefLissageEchantillon(echParMs, 2.0);
    coefLissage10ms = CoefLissageEchantillon(echParMs, 10.0);
    coefLissageTrame = ::CoefLissageTrame(echParMs, nbrEch, 10.0);
}

void AjouteControleLisse(float* v, int n, float& etat, float c, float k)
{
    for (int i = 0; i < n; ++i)
    {
        PasGlisseLibre(etat, c, k);
        v[i] += etat;
    }
    FlushDenormalFloat(&etat);
}

void CModulationVca::Init(int n)
{
    nbrEch = n;
    trame.Alloue(n);
    modulationPresente = 0;
    valeurControle = 0.0f;
}

void CModulationVca::Calcul(const stEntree* entrees, int nbr, ECombinaisonVca combinaison, float kLissage,
                            int* lissageLent)
{
    const bool somme = combinaison == ECombinaisonVca::Somme;
    if (nbr == 0)
    {
        Absente(combinaison);
        return;
    }
    modulationPresente = 1;
    float* m = trame.Donnees();
    const int n = nbrEch;
    bool vuEchantillon = false;
    bool vuControle = false;
    bool vuControleAdditif = false;
    float p = somme ? 0.0f : 1.0f;

    for (int c = 0; c < nbr; ++c)
    {
        const stEntree& e = entrees[c];
        const float* v = e.source->donnees;
        const float a = e.amount;
        const bool additif = Additif(e, combinaison);
        const bool bipolarise = additif && combinaison != ECombinaisonVca::Produit && e.mode1 == 1;

        if (e.source->cadence != kCadenceControle)
        {
            const stTermeVca t = Terme(e, combinaison);
            const float mul = t.mul;
            const float add = t.add;
            if (nbr == 1)
                for (int i = 0; i < n; ++i)
                    m[i] = ZeroSiNonFini(v[i] * mul + add);
            else if (!vuEchantillon)
                for (int i = 0; i < n; ++i)
                    m[i] = v[i] * mul + add;
            else if (additif)
                for (int i = 0; i < n; ++i)
                    m[i] += v[i] * mul + add;
            else
                for (int i = 0; i < n; ++i)
                    m[i] *= v[i] * mul + add;
            vuEchantillon = true;
        }
        else
        {
            const float y = bipolarise ? 2.0f * v[0] - 1.0f : v[0];
            if (!additif)
                p *= y * a;
            else if (somme || vuControleAdditif)
                p += y * a;
            else
                p = y * a; // CVca1: the first additive control connection discards the product so far
            vuControleAdditif = vuControleAdditif || additif;
            vuControle = true;
        }
    }

    // A sum that is not finite counts as 0 (a single connection's frame is checked as it is written; a
    // frame without per-sample connections is written below from finite values).
    if (vuEchantillon && nbr > 1)
        for (int i = 0; i < n; ++i)
            m[i] = ZeroSiNonFini(m[i]);
    p = ZeroSiNonFini(p);

    if (vuControle)
    {
        float s = valeurControle;
        if (lissageLent != nullptr)
        {
            if (*lissageLent) s = p;
            *lissageLent = 0;
        }
        FlushDenormalFloat(&s);
        for (int i = 0; i < n; ++i)
        {
            PasGlisseLibre(s, p, kLissage);
            if (!vuEchantillon)
                m[i] = s;
            else if (somme)
                m[i] += s;
            else
                m[i] *= s;
        }
        FlushDenormalFloat(&s);
        valeurControle = s;
    }
    else
        valeurControle = m[n - 1];
}

template <class Ecrit>
void CModulationVca::Loi(const float* v, int n, float g, ELoiVca loi, Ecrit ecrit) const
{
    if (!modulationPresente)
    {
        for (int i = 0; i < n; ++i)
            ecrit(i, v[i] * g);
        return;
    }
    const float* m = trame.Donnees();
    switch (loi)
    {
    case ELoiVca::Additive:
        for (int i = 0; i < n; ++i)
            ecrit(i, v[i] * (g + m[i]));
        break;
    case ELoiVca::Produit:
        for (int i = 0; i < n; ++i)
            ecrit(i, static_cast<float>(static_cast<double>(v[i]) * (static_cast<double>(g) * (1.0 + m[i]))));
        break;
    case ELoiVca::ProduitPositif:
        for (int i = 0; i < n; ++i)
            ecrit(i, v[i] * (std::max(0.0f, 1.0f + m[i]) * g));
        break;
    case ELoiVca::Bornee:
        for (int i = 0; i < n; ++i)
            ecrit(i, v[i] * std::clamp(g + m[i], 0.0f, 1.0f));
        break;
    }
}

void CModulationVca::Applique(float* v, int n, float g, ELoiVca loi) const
{
    Loi(v, n, g, loi, [v](int i, float x) { v[i] = x; });
}

void CModulationVca::AppliqueAjoute(const float* v, float* o, int n, float g, ELoiVca loi, bool premier) const
{
    // Starting from 0 keeps what a mix cleared to 0 then added to gives (a -0 sample becomes +0).
    if (premier)
        Loi(v, n, g, loi, [o](int i, float x) { o[i] = 0.0f + x; });
    else
        Loi(v, n, g, loi, [o](int i, float x) { o[i] += x; });
}
