#pragma once
// TEMPORARY. A plain band-limited saw (two-sample polynomial step correction) standing in for the voice
// oscillator until it lands, with its interface: outputs 0 (mix) and 5 (sync frame), inputs 7 (pitch in
// semitones, control rate) and 8 (width), the setters the voice forwards to.

#include "modules/TablesStatiques.h"
#include "modules/provisoire/ModuleProvisoire.h"

#include <cmath>

namespace provisoire
{

class COscillateur : public CModuleProvisoire<6, 9>
{
public:
    int Init(float fe, int, stTable*)
    {
        CModuleProvisoire::Init(fe, 44);
        ChgtFreq(fe);
        phase = 0.0;
        return 0;
    }
    void ChgtFreq(float fe) { frequenceEch = fe; }
    void Actif(int on)
    {
        if (proto.ChangeActif(on) == kFrontDescendant)
            for (auto& s : sorties)
                s.Effacer();
    }
    void ForceOnOf(int on) { force = on; }
    void Traitement()
    {
        if (!proto.DoitTraiter() || !force) return;
        const float pitch = tables[7].SommeModulation();
        double f = static_cast<double>(frequence) * std::pow(1.0594631433486938, static_cast<double>(pitch));
        f = std::fmin(std::fmax(f, 0.1), std::fmin(16000.0, 0.45 * frequenceEch));
        const double dt = f / frequenceEch;
        float* out = sorties[0].Donnees();
        for (int i = 0; i < nbr; ++i)
        {
            phase += dt;
            if (phase >= 1.0) phase -= 1.0;
            double y = 2.0 * phase - 1.0;
            if (phase < dt)
            {
                const double t = phase / dt;
                y -= t + t - t * t - 1.0;
            }
            else if (phase > 1.0 - dt)
            {
                const double t = (phase - 1.0) / dt;
                y -= t * t + t + t + 1.0;
            }
            out[i] = static_cast<float>(y) * niveau;
        }
    }
    void SetFrequence(float hz) { frequence = hz; }
    float GetFrequence() const { return frequence; }
    void DeTuneFreq(float, float) {}
    void SetWidth(float, int, int) {}
    void SetFormeOnde(int, int, int, int, int, int) {}
    void SetLevel(float v, int sortie)
    {
        if (sortie == 0) niveau = v;
    }
    void SetSynchro(int) {}
    void SetReTrigOsc(int) {}
    void SetTest(int, int) {}
    void SetMode(int) {}
    void SetOscillateurTable(int) {}
    void SetQuality(int) {}
    void SetCompatibiliteOldTESK3(int) {}
    int getErreurPWM() const { return 0; }

private:
    float frequenceEch = 44100.0f;
    float frequence = 261.62f;
    float niveau = 1.0f;
    int force = 1;
    double phase = 0.0;
};

} // namespace provisoire
