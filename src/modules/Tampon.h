#pragma once
// CTampon: a frame buffer owned by a module. Allocated (zeroed) in the module's Init, released in Fin;
// never resized in between, so the audio path never allocates.

#include <algorithm>
#include <cstddef>
#include <memory>

template <typename T> class CTamponDe
{
public:
    // Allocates n zeroed elements (n < 1 counts as 1), replacing any previous buffer.
    void Alloue(int n)
    {
        taille = n < 1 ? 1 : n;
        donnees.reset(new T[static_cast<std::size_t>(taille)]());
    }
    void Libere()
    {
        donnees.reset();
        taille = 0;
    }
    // Zeroes the whole buffer (nothing when not allocated).
    void Effacer()
    {
        if (donnees) std::fill_n(donnees.get(), taille, T{});
    }
    T* Donnees() const { return donnees.get(); }
    int Taille() const { return taille; }
    bool Alloue() const { return donnees != nullptr; }
    T& operator[](int i) { return donnees[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return donnees[static_cast<std::size_t>(i)]; }

private:
    std::unique_ptr<T[]> donnees;
    int taille = 0;
};

using CTampon = CTamponDe<float>;
using CTamponEntier = CTamponDe<int>;
