// The delay line against a plain ring of the same size: a line left at rest by zeros only moves its
// index, so every sequence of writes (zeros before and after data, each kind of write, a clear) must
// leave the same samples at every delay as writing each one.

#include "effects/GestionFifo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
enum class EEcriture
{
    kUn,      // Ecrire, sample by sample
    kBloc,    // EcrireBloc
    kDirect,  // through Donnees(), then Avance
    kZeros,   // EcrireZeros
    kEffacer, // Effacer
};

struct stPas
{
    EEcriture ecriture;
    int n;
};

struct stCas
{
    std::string nom;
    std::vector<stPas> pas;
};

// The plain ring every write goes through sample by sample.
struct stReference
{
    std::vector<float> t;
    int position = 0;
    void Ecrire(float x)
    {
        t[static_cast<std::size_t>(position)] = x;
        position = (position + 1) % static_cast<int>(t.size());
    }
    float Lire(int retard) const
    {
        const int n = static_cast<int>(t.size());
        return t[static_cast<std::size_t>(((position - retard) % n + n) % n)];
    }
};
} // namespace

TEST(GestionFifo, LineAtRestReadsAsWrittenSampleBySample)
{
    constexpr int kRetardMax = 60; // a line of 64 samples
    const std::vector<stCas> cas = {
        {"zeros from the start", {{EEcriture::kZeros, 50}, {EEcriture::kZeros, 200}, {EEcriture::kUn, 7}}},
        {"data then fewer zeros than the line", {{EEcriture::kBloc, 40}, {EEcriture::kZeros, 30}}},
        {"data then zeros past the line, then data",
         {{EEcriture::kBloc, 70},
          {EEcriture::kZeros, 63},
          {EEcriture::kZeros, 90},
          {EEcriture::kBloc, 5},
          {EEcriture::kZeros, 20}}},
        {"one sample between runs of zeros",
         {{EEcriture::kZeros, 100}, {EEcriture::kUn, 1}, {EEcriture::kZeros, 40}, {EEcriture::kZeros, 23}}},
        {"direct writes between runs of zeros",
         {{EEcriture::kZeros, 100},
          {EEcriture::kDirect, 9},
          {EEcriture::kZeros, 44},
          {EEcriture::kZeros, 44}}},
        {"clear, then zeros, then data",
         {{EEcriture::kBloc, 50}, {EEcriture::kEffacer, 0}, {EEcriture::kZeros, 30}, {EEcriture::kBloc, 3}}},
    };
    for (const stCas& c : cas)
    {
        CGestionFifo ligne;
        ligne.Init(kRetardMax);
        stReference ref{std::vector<float>(static_cast<std::size_t>(ligne.Taille()), 0.0f)};
        float valeur = 1.0f;
        auto suivante = [&valeur]
        {
            valeur = valeur > 0.0f ? -valeur - 0.25f : -valeur + 0.5f;
            return valeur;
        };
        for (const stPas& p : c.pas)
        {
            switch (p.ecriture)
            {
            case EEcriture::kUn:
                for (int i = 0; i < p.n; ++i)
                {
                    const float x = suivante();
                    ligne.Ecrire(x);
                    ref.Ecrire(x);
                }
                break;
            case EEcriture::kBloc:
            {
                std::vector<float> x(static_cast<std::size_t>(p.n));
                for (float& v : x)
                    ref.Ecrire(v = suivante());
                ligne.EcrireBloc(x.data(), p.n);
                break;
            }
            case EEcriture::kDirect:
                for (int i = 0; i < p.n; ++i)
                {
                    const float x = suivante();
                    ligne.Donnees()[(ligne.Position() + i) & ligne.Masque()] = x;
                    ref.Ecrire(x);
                }
                ligne.Avance(p.n);
                break;
            case EEcriture::kZeros:
                ligne.EcrireZeros(p.n);
                for (int i = 0; i < p.n; ++i)
                    ref.Ecrire(0.0f);
                break;
            case EEcriture::kEffacer:
                ligne.Effacer();
                ref.t.assign(ref.t.size(), 0.0f);
                ref.position = 0;
                break;
            }
        }
        for (int d = 1; d <= ligne.RetardMax(); ++d)
            ASSERT_EQ(ligne.Lire(d), ref.Lire(d)) << c.nom << ", delay " << d;
        bool toutZero = true;
        for (float v : ref.t)
            toutZero = toutZero && v == 0.0f;
        // At rest only when it is: a line taken for all zero would skip zeros it still has to write.
        EXPECT_TRUE(!ligne.ToutZero() || toutZero) << c.nom;
    }
}
