#pragma once
// CFileCommandes: the ordered queue through which the threads that program the engine reach it while
// frames render. A command is a member function of the engine with its arguments copied by value into a
// fixed record, so posting never allocates. One producer at a time (the plug-in serialises its
// programming threads), one consumer (the audio thread, at frame boundaries).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

template <class Cible, int kCapacite> class CFileCommandes
{
    static_assert((kCapacite & (kCapacite - 1)) == 0, "the capacity is a power of two");

public:
    static constexpr std::size_t kTailleArguments = 56;

    struct stCommande
    {
        void (*execute)(Cible&, const unsigned char*) = nullptr;
        alignas(8) unsigned char arguments[kTailleArguments] = {};
    };

    // Packs a call of member M with these arguments. Returns false when the queue is full.
    template <auto M, class... A> bool Poste(A... a)
    {
        static_assert((std::is_trivially_copyable_v<A> && ...), "a command carries plain values");
        static_assert(Disposition<A...>::kTaille <= kTailleArguments, "a command carries a few values");
        // Producers are normally serialised by the plug-in; a short flag keeps the queue whole when two
        // threads post at once (MIDI from a non-audio thread beside automation).
        while (mProducteur.test_and_set(std::memory_order_acquire))
        {
        }
        struct Libere
        {
            std::atomic_flag& f;
            ~Libere() { f.clear(std::memory_order_release); }
        } libere{mProducteur};
        const unsigned ecriture = mEcriture.load(std::memory_order_relaxed);
        if (ecriture - mLecture.load(std::memory_order_acquire) >= static_cast<unsigned>(kCapacite))
            return false;
        stCommande& c = mCommandes[ecriture & (kCapacite - 1)];
        Ecrit<A...>(c.arguments, std::index_sequence_for<A...>{}, a...);
        c.execute = [](Cible& cible, const unsigned char* p)
        { Appel<M, A...>(cible, p, std::index_sequence_for<A...>{}); };
        mEcriture.store(ecriture + 1, std::memory_order_release);
        return true;
    }

    // Runs the commands posted so far, in order, at most `maximum` of them (the rest wait for the next
    // call, so that a flood of changes cannot stall one frame).
    void Execute(Cible& cible, unsigned maximum = ~0u)
    {
        unsigned lecture = mLecture.load(std::memory_order_relaxed);
        const unsigned ecriture = mEcriture.load(std::memory_order_acquire);
        for (unsigned n = 0; lecture != ecriture && n < maximum; ++n)
        {
            const stCommande& c = mCommandes[lecture & (kCapacite - 1)];
            c.execute(cible, c.arguments);
            ++lecture;
            mLecture.store(lecture, std::memory_order_release);
        }
    }

    bool Vide() const
    {
        return mLecture.load(std::memory_order_acquire) == mEcriture.load(std::memory_order_acquire);
    }

private:
    // Offsets of the arguments in a command record, each at its own alignment.
    template <class... A> struct Disposition
    {
        static constexpr std::size_t N = sizeof...(A);
        static constexpr std::array<std::size_t, N> kDecalages = []
        {
            std::array<std::size_t, N> o{};
            const std::array<std::size_t, N> tailles{sizeof(A)...};
            const std::array<std::size_t, N> alignements{alignof(A)...};
            std::size_t pos = 0;
            for (std::size_t i = 0; i < N; ++i)
            {
                pos = (pos + alignements[i] - 1) / alignements[i] * alignements[i];
                o[i] = pos;
                pos += tailles[i];
            }
            return o;
        }();
        static constexpr std::size_t kTaille = []
        {
            const std::array<std::size_t, N> tailles{sizeof(A)...};
            return N == 0 ? 0 : kDecalages[N - 1] + tailles[N - 1];
        }();
    };
    template <class... A, std::size_t... I>
    static void Ecrit([[maybe_unused]] unsigned char* p, std::index_sequence<I...>, A... a)
    {
        (std::memcpy(p + Disposition<A...>::kDecalages[I], &a, sizeof(A)), ...);
    }
    template <class T> static T Lit(const unsigned char* p)
    {
        T t;
        std::memcpy(&t, p, sizeof(T));
        return t;
    }
    template <auto M, class... A, std::size_t... I>
    static void Appel(Cible& cible, [[maybe_unused]] const unsigned char* p, std::index_sequence<I...>)
    {
        (cible.*M)(Lit<A>(p + Disposition<A...>::kDecalages[I])...);
    }

    stCommande mCommandes[kCapacite];
    std::atomic<unsigned> mEcriture{0};
    std::atomic<unsigned> mLecture{0};
    std::atomic_flag mProducteur = ATOMIC_FLAG_INIT;
};
