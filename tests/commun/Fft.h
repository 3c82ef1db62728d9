// Discrete Fourier transforms for tests, through FFTW (any size; FFTW's sign convention, e^{-2 pi i k n / N}
// forward, unnormalised).
#pragma once

#include <fftw3.h>

#include <complex>
#include <mutex>
#include <vector>

namespace fft
{
// FFTW's planner is not thread-safe (executing a plan is); tests that measure from several threads plan
// one at a time.
inline std::mutex& VerrouPlanificateur()
{
    static std::mutex verrou;
    return verrou;
}

// In-place forward transform of a complex signal.
inline void Directe(std::vector<std::complex<double>>& x)
{
    auto* donnees = reinterpret_cast<fftw_complex*>(x.data());
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> garde(VerrouPlanificateur());
        plan = fftw_plan_dft_1d(static_cast<int>(x.size()), donnees, donnees, FFTW_FORWARD, FFTW_ESTIMATE);
    }
    fftw_execute(plan);
    std::lock_guard<std::mutex> garde(VerrouPlanificateur());
    fftw_destroy_plan(plan);
}

// Forward transform of a real signal: bins 0 .. n/2.
inline std::vector<std::complex<double>> DirecteReelle(std::vector<double> x)
{
    std::vector<std::complex<double>> sortie(x.size() / 2 + 1);
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> garde(VerrouPlanificateur());
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(x.size()), x.data(),
                                    reinterpret_cast<fftw_complex*>(sortie.data()), FFTW_ESTIMATE);
    }
    fftw_execute(plan);
    std::lock_guard<std::mutex> garde(VerrouPlanificateur());
    fftw_destroy_plan(plan);
    return sortie;
}
} // namespace fft
