#include "platform/Aleatoire.h"

#include <chrono>
#include <random>
#include <thread>

std::uint32_t TirageAleatoire()
{
    thread_local std::mt19937 generateur = []
    {
        std::random_device entropie;
        const auto temps =
            static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        const auto fil = static_cast<std::uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
        std::seed_seq graine{entropie(), entropie(), temps, fil};
        return std::mt19937(graine);
    }();
    return generateur();
}
