#pragma once
// CModulationVca: the modulation frame of one VCA modulation input (level or common level), and the laws
// by which a level and its modulation scale a signal. Shared by CVca1, CVca2 and the mixers.

#include "modules/Numerique.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

// How the connections of a modulation input combine.
enum class ECombinaisonVca
{
    ParConnexion, // CVca1: each connection's mode2 chooses multiply (0) or add (1); mode1 maps v to 2v - 1
    Produit,      // mixers below version 2 and CVca2: the product of v a; modes are not read
    Somme         // mixers from version 2: the sum of y a, y = 2v - 1 when mode1 is 1
};

// How a level g and its modulation m scale a signal.
enum class ELoiVca
{
    Additive,       // g + m
    Produit,        // g (1 + m), in double precision
    ProduitPositif, // g max(0, 1 + m)
    Bornee          // clamp(g + m, 0, 1)
};

// The rate-dependent quantities of every VCA: samples per ms and the three smoothing coefficients
// (per sample 2 ms for control-rate modulation, per sample 10 ms for CVca1's output gain, per frame 10 ms
// for amounts and levels).
struct stCoefficientsVca
{
    float frequenceEch = 44100.0f;
    float echParMs = 44.1f;
    float coefLissage2ms = 0.0f;
    float coefLissage10ms = 0.0f;
    float coefLissageTrame = 0.0f;

    void Calcul(float frequence, int nbrEch);
};

// A level with its target: moves once per frame toward target x reglage.
struct stNiveauVca
{
    float courant = 1.0f;
    float cible = 1.0f;

    void Avance(float kTrame, float reglage)
    {
        courant += kTrame * (cible * reglage - courant);
        courant = ZeroSiNonFini(courant);
        FlushDenormalFloat(&courant);
    }
    void Snap() { courant = cible; }
};

// A modulation input holding a single per-sample connection: its frame is m_i = v_i mul + add, a value that
// is not finite counting as 0.
struct stTermeVca
{
    const float* v = nullptr;
    float mul = 1.0f;
    float add = 0.0f;
};

// Adds a control-rate value c to n per-sample values through a smoothing state that moves toward c by k at
// every sample (then flushed).
void AjouteControleLisse(float* v, int n, float& etat, float c, float k);

class CModulationVca
{
public:
    void Init(int nbrEch);
    void Fin() { trame.Libere(); }
    void Effacer() { trame.Effacer(); }

    // Forms the frame from the input's live connections. kLissage is the per-sample 2 ms coefficient that
    // turns control-rate contributions into ramps. lissageLent, when given and set, makes the control value
    // jump instead of glide, and is consumed by the first input that has a control-rate connection.
    template <int N>
    void Calcul(CTableEntrees<N>& table, ECombinaisonVca combinaison, float kLissage,
                int* lissageLent = nullptr)
    {
        if (table.Vide())
            Absente(combinaison);
        else
            Calcul(table.begin(), table.Nombre(), combinaison, kLissage, lissageLent);
    }

    // The frame of an input without live connections: no modulation.
    void Absente(ECombinaisonVca combinaison)
    {
        modulationPresente = 0;
        valeurControle = combinaison == ECombinaisonVca::Somme ? 0.0f : 1.0f;
    }

    // Whether the input holds exactly one live connection, per-sample; its term in t when it does. A caller
    // that then applies m_i = ZeroSiNonFini(v_i mul + add) itself calls Unique(t) before it.
    template <int N>
    static bool TermeUnique(const CTableEntrees<N>& table, ECombinaisonVca combinaison, stTermeVca& t)
    {
        if (table.Nombre() != 1 || table.begin()->source->cadence == kCadenceControle) return false;
        t = Terme(*table.begin(), combinaison);
        return true;
    }
    // The frame is the single per-sample term t, applied by the caller without this frame's buffer:
    // modulation present, and a control-rate part added later glides from the term's last sample.
    void Unique(const stTermeVca& t)
    {
        modulationPresente = 1;
        valeurControle = ZeroSiNonFini(t.v[nbrEch - 1] * t.mul + t.add);
    }

    // Multiplies n samples of v by the law applied to g and this frame (g alone without modulation).
    void Applique(float* v, int n, float g, ELoiVca loi) const;
    // The same scaled samples added to a mix o (o starting from 0 when `premier`), v left as it was.
    void AppliqueAjoute(const float* v, float* o, int n, float g, ELoiVca loi, bool premier) const;

    float* Trame() { return trame.Donnees(); }
    const float* Trame() const { return trame.Donnees(); }

    int modulationPresente = 0;
    float valeurControle = 0.0f; // smoothed control-rate part, carried from frame to frame

private:
    // The per-sample term of one connection: whether it adds (else multiplies) and its v mul + add.
    static bool Additif(const stEntree& e, ECombinaisonVca combinaison)
    {
        return combinaison == ECombinaisonVca::Somme ||
               (combinaison == ECombinaisonVca::ParConnexion && e.mode2 == 1);
    }
    static stTermeVca Terme(const stEntree& e, ECombinaisonVca combinaison)
    {
        // v is mapped to 2v - 1 on an additive connection with mode1 1, except in a product.
        const bool bipolarise =
            Additif(e, combinaison) && combinaison != ECombinaisonVca::Produit && e.mode1 == 1;
        const float a = e.amount;
        return stTermeVca{e.source->donnees, bipolarise ? 2.0f * a : a, bipolarise ? -a : 0.0f};
    }
    void Calcul(const stEntree* entrees, int nbr, ECombinaisonVca combinaison, float kLissage,
                int* lissageLent);
    // The law's scaled samples, handed to ecrit(i, value).
    template <class Ecrit> void Loi(const float* v, int n, float g, ELoiVca loi, Ecrit ecrit) const;

    CTampon trame;
    int nbrEch = 0;
};
