// Modulation routing programming: the front-panel switch rows, the velocity routing, the 2 x 4 matrix,
// the pads and the modulation model, turned into the engine's slot setters. The three costly families
// (switches, velocity, matrix) run once per host-side reprogramming (the once rule) and at every change
// from the editor.
#include "plugin/TeskVd.h"

#include "state/IndexParametres.h"

#include "state/AccesFlottant.h"
#include "state/ParamProgramme.h"

#include <cmath>

namespace
{

int Trois(float v)
{
    const double d = v;
    return d < 1.0 / 3.0 ? 0 : (d < 2.0 / 3.0 ? 1 : 2);
}

// A menu value as the engine takes it: truncated; a value that is not a number names nothing.
int Menu(float v)
{
    return std::isfinite(v) && v > -1e6f && v < 1e6f ? static_cast<int>(v) : 0;
}
} // namespace

// The once rule: during the full reprogramming a family runs at its first member only; editor calls and
// every change outside the reprogramming (host automation, controllers) run it.
bool CTeskVd::UneFois(std::atomic<int>& drapeau)
{
    const int origine = mOrigineAppel.load();
    if (mReprogrammationEnCours && origine != 0 && drapeau != 0) return false;
    drapeau = origine == 0 ? 0 : 1;
    return true;
}

void CTeskVd::ModulationAmounts()
{
    auto v = [this](int i) { return ValeurProgramme(i); };
    mAlgo.SetModulationAmountLFO1(v(kLFO_AMOUNT));
    if (v(kTYPE_MOD_NOISE_LFO2) >= 0.5f)
        mAlgo.SetModulationAmountLFO2(v(kNOISE_AMOUNT));
    else
        mAlgo.SetModulationAmountNoise(v(kNOISE_AMOUNT));
    mAlgo.SetModulationAmountAdsr2(v(kADSR2_AMOUNT));
    mAlgo.SetModulationAmountVCO2(v(kVCO2_AMOUNT));
    mAlgo.SetModulationAmountVelocite(v(kVELOCITE_AMOUNT), static_cast<int>(mTypeVeloVcaConnecte));
    mAlgo.SetAfterTouchRange(v(kPRESSURE_AMOUNT));
}

void CTeskVd::ModulationMatriceAmounts()
{
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationAmountSource1(k, mSourceMatrice[0], mDestinationMatrice[k],
                                         ValeurProgramme(kSOURCE1_AMOUNT));
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationAmountSource2(k, mSourceMatrice[1], mDestinationMatrice[k],
                                         ValeurProgramme(kSOURCE2_AMOUNT));
}

// The shared second row, for the noise (lfo2 false) or LFO 2. etatMax 0 switches every slot off.
void CTeskVd::RangeeNoiseLfo2(bool lfo2, int etatMax)
{
    auto v = [this](int i) { return ValeurProgramme(i); };
    auto on = [&](int i) { return etatMax == 0 ? 0 : (v(i) >= 0.5f ? 1 : 0); };
    auto trois = [&](int i) { return etatMax == 0 ? 0 : Trois(v(i)); };
    auto p = [&](int i) { return v(kPRESSURE_ON) < 0.5f ? 0 : on(i); };
    auto slot = [&](int s, float amount, int etat, int mode)
    {
        if (lfo2)
            mAlgo.SetModulationLFO2(s, amount, etat, mode);
        else
            mAlgo.SetModulationNoise(s, amount, etat, mode);
    };
    slot(0, 1.0f, on(kNOISE_WHEEL), 0);
    slot(1, 1.0f, p(kNOISE_WHEEL), 1);
    for (int k = 0; k < 5; ++k)
        slot(3 + k, v(kNOISE_AMOUNT), trois(kNOISE_VCO1 + k), 0);
}

void CTeskVd::ModulationSwitches()
{
    if (!UneFois(mModulationsProgrammees)) return;
    auto v = [this](int i) { return ValeurProgramme(i); };
    auto on = [&](int i) { return v(i) >= 0.5f ? 1 : 0; };
    auto p = [&](int i) { return v(kPRESSURE_ON) < 0.5f ? 0 : on(i); };
    mAlgo.SetModulationLFO1(0, 1.0f, on(kLFO_WHEEL), 0);
    mAlgo.SetModulationLFO1(1, 1.0f, p(kLFO_WHEEL), 1);
    for (int k = 0; k < 5; ++k)
        mAlgo.SetModulationLFO1(3 + k, v(kLFO_AMOUNT), Trois(v(kLFO_VCO1 + k)), 0);
    RangeeNoiseLfo2(v(kTYPE_MOD_NOISE_LFO2) >= 0.5f, 2);
    mAlgo.SetModulationAdsr2(0, 1.0f, on(kADSR2_WHEEL), 0);
    mAlgo.SetModulationAdsr2(1, 1.0f, p(kADSR2_WHEEL), 1);
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationAdsr2(3 + k, v(kADSR2_AMOUNT), Trois(v(kADSR2_VCO1 + k)), 0);
    mAlgo.SetModulationVCO2(0, 1.0f, on(kVCO2_WHEEL), 0);
    mAlgo.SetModulationVCO2(1, 1.0f, p(kVCO2_WHEEL), 1);
    const int slotsVco2[4] = {2, 3, 5, 7};
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationVCO2(slotsVco2[k], v(kVCO2_AMOUNT), Trois(v(kVCO2_VCA + k)), 0);
}

void CTeskVd::ModulationVelocite()
{
    const bool force = mForcerVelocite != 0;
    if (UneFois(mVelociteProgrammee) || force)
    {
        auto v = [this](int i) { return ValeurProgramme(i); };
        mAlgo.SetModulationVelocite(3, v(kVELOCITE_AMOUNT), Trois(v(kVELOCITY_ATTACK)), 0, 0);
        mAlgo.SetModulationVelocite(4, v(kVELOCITE_AMOUNT), Trois(v(kVELOCITY_DECAY)), 0, 0);
        if (mTypeVeloVcaConnecte != v(kTYPE_VELO_VCA_ADDITIVE))
        {
            // The VCA slot goes off under its old type before the new one connects.
            mAlgo.SetModulationVelocite(5, v(kVELOCITE_AMOUNT), 0, mTypeVeloVcaConnecte >= 0.5f ? 1 : 0, 0);
            mTypeVeloVcaConnecte = v(kTYPE_VELO_VCA_ADDITIVE);
        }
        mAlgo.SetModulationVelocite(5, v(kVELOCITE_AMOUNT), Trois(v(kVELOCITY_VCA)),
                                    v(kTYPE_VELO_VCA_ADDITIVE) >= 0.5f ? 1 : 0, force ? 1 : 0);
        mAlgo.SetModulationVelocite(6, v(kVELOCITE_AMOUNT), Trois(v(kVELOCITY_VCF)), 0, 0);
    }
    mForcerVelocite = 0;
}

// Both matrix rows off under the connected choices.
void CTeskVd::ModulationMatriceOff()
{
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationSource1(k, mSourceMatrice[0], mDestinationMatrice[k], 0.0f, 0);
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationSource2(k, mSourceMatrice[1], mDestinationMatrice[k], 0.0f, 0);
}

void CTeskVd::ModulationMatrice()
{
    if (!UneFois(mMatriceProgrammee)) return;
    auto v = [this](int i) { return ValeurProgramme(i); };
    // Every old connection goes under its old choices before a new one is made.
    if (static_cast<float>(mSourceMatrice[0]) != v(kMENU_SOURCE1))
        for (int k = 0; k < 4; ++k)
            mAlgo.SetModulationSource1(k, mSourceMatrice[0], mDestinationMatrice[k], 0.0f, 0);
    if (static_cast<float>(mSourceMatrice[1]) != v(kMENU_SOURCE2))
        for (int k = 0; k < 4; ++k)
            mAlgo.SetModulationSource2(k, mSourceMatrice[1], mDestinationMatrice[k], 0.0f, 0);
    for (int k = 0; k < 4; ++k)
        if (static_cast<float>(mDestinationMatrice[k]) != v(kMENU_DESTINATION1 + k))
        {
            mAlgo.SetModulationSource1(k, mSourceMatrice[0], mDestinationMatrice[k], 0.0f, 0);
            mAlgo.SetModulationSource2(k, mSourceMatrice[1], mDestinationMatrice[k], 0.0f, 0);
        }
    for (int k = 0; k < 4; ++k)
        mDestinationMatrice[k] = Menu(v(kMENU_DESTINATION1 + k));
    for (int j = 0; j < 2; ++j)
        mSourceMatrice[j] = Menu(v(kMENU_SOURCE1 + j));
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationSource1(k, mSourceMatrice[0], mDestinationMatrice[k], v(kSOURCE1_AMOUNT),
                                   Trois(v(kSOURCE1_DESTINATION1 + k)));
    for (int k = 0; k < 4; ++k)
        mAlgo.SetModulationSource2(k, mSourceMatrice[1], mDestinationMatrice[k], v(kSOURCE2_AMOUNT),
                                   Trois(v(kSOURCE2_DESTINATION1 + k)));
}

void CTeskVd::ModulationPad(int index)
{
    const int k = index >= kMENU1_DESTINATION1_X ? index - kMENU1_DESTINATION1_X : index - kMODULE1_AMOUNT1_X;
    const double x = ValeurProgramme(kMODULE1_AMOUNT1_X + k);
    const float a = static_cast<float>(ValeurProgramme(kTYPE_MODULATION_NOUVELLE) > 0.5f ? 2.0 * x - 1.0 : x);
    // An edited pad amount is what a later model change converts (the model change's own reconnection
    // keeps the signed value it computed).
    if (!mConversionPad)
        mAmountStick[k] = static_cast<float>(mTypeModulationProgramme < 0.5f ? x : 2.0 * x - 1.0);
    const int menu = Menu(ValeurProgramme(kMENU1_DESTINATION1_X + k));
    if (k % 2 == 0)
        mAlgo.SetConnectionStickH(k / 2, menu, a);
    else
        mAlgo.SetConnectionStickV(k / 2, menu, a);
}

// Every slot and matrix route off, each named as it was connected under the model still in force.
void CTeskVd::ModulationTousOff()
{
    for (int s : {0, 1, 3, 4, 5, 6, 7})
    {
        const int mode = s == 1 ? 1 : 0;
        mAlgo.SetModulationLFO1(s, 0.0f, 0, mode);
        mAlgo.SetModulationNoise(s, 0.0f, 0, mode);
        mAlgo.SetModulationLFO2(s, 0.0f, 0, mode);
    }
    for (int s : {0, 1, 3, 4, 5, 6})
        mAlgo.SetModulationAdsr2(s, 0.0f, 0, s == 1 ? 1 : 0);
    for (int s : {0, 1, 2, 3, 5, 7})
        mAlgo.SetModulationVCO2(s, 0.0f, 0, s == 1 ? 1 : 0);
    mAlgo.SetModulationVelocite(3, 0.0f, 0, 0, 0);
    mAlgo.SetModulationVelocite(4, 0.0f, 0, 0, 0);
    mAlgo.SetModulationVelocite(5, 0.0f, 0, mTypeVeloVcaConnecte >= 0.5f ? 1 : 0, 0);
    mAlgo.SetModulationVelocite(6, 0.0f, 0, 0, 0);
    ModulationMatriceOff();
}

void CTeskVd::ModulationType()
{
    const float type = ValeurProgramme(kTYPE_MODULATION_NOUVELLE);
    const int on = type >= 0.5f ? 1 : 0;
    if (mTypeModulationProgramme == type)
    {
        mAlgo.SetTypeModulation(on);
        return;
    }
    ModulationTousOff();
    mAlgo.SetTypeModulation(on);
    mTypeModulationProgramme = type;
    mModulationsProgrammees = 0;
    setParameter(kLFO_MONOPHONIQUE, getParameter(kLFO_MONOPHONIQUE));
    mVelociteProgrammee = 0;
    setParameter(kVELOCITY_ATTACK, getParameter(kVELOCITY_ATTACK));
    mMatriceProgrammee = 0;
    setParameter(kMENU_SOURCE1, getParameter(kMENU_SOURCE1));
    // The pad amounts change form: unipolar under the old model, a bipolar knob position under the new.
    if (float* r = ProgrammeCourant())
        for (int k = 0; k < 4; ++k)
        {
            const double x = LireFlottant(r[FlottantMotCle::MODULE1_AMOUNT1_X + k]);
            double nouveau = x;
            if (mTypeModulationProgramme < 0.5f)
            {
                const double t = (x - 0.5) * 2.0;
                mAmountStick[k] = static_cast<float>(t);
                nouveau = std::fabs(t);
            }
            else
            {
                const float memo = mAmountStick[k].load();
                const double s = memo > -2.0f ? memo : x;
                const double t = 0.5 + 0.5 * s;
                mAmountStick[k] = static_cast<float>(t);
                nouveau = t;
            }
            EcrireFlottant(r[FlottantMotCle::MODULE1_AMOUNT1_X + k], static_cast<float>(nouveau));
        }
    mOrigineAppel.store(1);
    mConversionPad = 1;
    for (int i = 139; i <= 142; ++i)
        setParameter(i, getParameter(i));
    mConversionPad = 0;
}

namespace
{
// One bit per unit of work; ExecuteModulation runs them in this order.
enum : uint32_t
{
    kFamilleLfo2Noise = 1u << 0,
    kFamilleType = 1u << 1,
    kFamilleAmounts = 1u << 2,
    kFamilleAmountsMatrice = 1u << 3,
    kFamilleSwitches = 1u << 4,
    kFamilleTrigg1 = 1u << 5,
    kFamille200 = 1u << 6,
    kFamilleVelocite = 1u << 7,
    kFamilleMatrice = 1u << 8,
    kFamillePad0 = 1u << 9, // four bits, pads 0..3
};

uint32_t Famille(int index)
{
    if (index >= kLFO_AMOUNT && index <= kPRESSURE_AMOUNT) return kFamilleAmounts;
    if (index == kSOURCE1_AMOUNT || index == kSOURCE2_AMOUNT) return kFamilleAmountsMatrice;
    if (index >= kMODULE1_AMOUNT1_X && index <= kMODULE1_AMOUNT2_Y)
        return kFamillePad0 << (index - kMODULE1_AMOUNT1_X);
    if (index >= kMENU1_DESTINATION1_X && index <= kMENU2_DESTINATION1_Y)
        return kFamillePad0 << (index - kMENU1_DESTINATION1_X);
    if (index == kLFO_TRIGG_RESET) return kFamilleTrigg1;
    if (index == kNOISE_S_H) return kFamille200;
    if (index == kLFO_MONOPHONIQUE || index == kLFO_WHEEL || (index >= kLFO_VCO1 && index <= kNOISE_WHEEL) ||
        (index >= kNOISE_VCO1 && index <= kPRESSURE_ON))
        return kFamilleSwitches;
    if ((index >= kVELOCITY_ATTACK && index <= kVELOCITY_VCF) || index == kTYPE_VELO_VCA_ADDITIVE)
        return kFamilleVelocite;
    if ((index >= kSOURCE1_DESTINATION1 && index <= kSOURCE2_DESTINATION4) ||
        (index >= kMENU_SOURCE1 && index <= kMENU_DESTINATION4))
        return kFamilleMatrice;
    if (index == kTYPE_MOD_NOISE_LFO2) return kFamilleLfo2Noise;
    if (index == kTYPE_MODULATION_NOUVELLE) return kFamilleType;
    return 0;
}
} // namespace

void CTeskVd::ExecuteModulation(uint32_t f)
{
    auto v = [this](int i) { return ValeurProgramme(i); };
    if (f & kFamilleLfo2Noise)
    {
        // The other row goes off before the new one is programmed.
        const bool lfo2 = v(kTYPE_MOD_NOISE_LFO2) >= 0.5f;
        RangeeNoiseLfo2(!lfo2, 0);
        if (lfo2)
        {
            mAlgo.SetTypeNoiseModule(0);
            mAlgo.SetTriggLFO2(v(kNOISE_S_H) >= 0.5f ? 1 : 0);
        }
        else
        {
            mAlgo.SetTriggLFO2(0);
            mAlgo.SetTypeNoiseModule(v(kNOISE_S_H) >= 0.5f ? 1 : 0);
        }
        RangeeNoiseLfo2(lfo2, 2);
    }
    if (f & kFamilleType) ModulationType();
    if (f & kFamilleAmounts) ModulationAmounts();
    if (f & kFamilleAmountsMatrice) ModulationMatriceAmounts();
    if (f & kFamilleSwitches) ModulationSwitches();
    if (f & kFamilleTrigg1) mAlgo.SetTriggLFO1(v(kLFO_TRIGG_RESET) >= 0.5f ? 1 : 0);
    if (f & kFamille200)
    {
        if (v(kTYPE_MOD_NOISE_LFO2) < 0.5f)
            mAlgo.SetTypeNoiseModule(v(kNOISE_S_H) >= 0.5f ? 1 : 0);
        else
            mAlgo.SetTriggLFO2(v(kNOISE_S_H) >= 0.5f ? 1 : 0);
    }
    if (f & kFamilleVelocite) ModulationVelocite();
    if (f & kFamilleMatrice) ModulationMatrice();
    for (int k = 0; k < 4; ++k)
        if (f & (kFamillePad0 << k)) ModulationPad(139 + k);
}

bool CTeskVd::ProgrammationModulation(int index)
{
    const uint32_t famille = Famille(index);
    if (famille == 0) return false;
    const std::thread::id ici = std::this_thread::get_id();
    // Nested inside a family this thread is running (the model change reprograms the others).
    if (mProprietaireModulation.load() == ici)
    {
        ExecuteModulation(famille);
        return true;
    }
    mModulationEnAttente.fetch_or(famille);
    for (;;)
    {
        int libre = 0;
        if (!mVerrouModulation.compare_exchange_strong(libre, 1)) return true; // the holder runs it
        mProprietaireModulation.store(ici);
        for (uint32_t f = mModulationEnAttente.exchange(0); f != 0; f = mModulationEnAttente.exchange(0))
            ExecuteModulation(f);
        mProprietaireModulation.store(std::thread::id{});
        mVerrouModulation.store(0);
        if (mModulationEnAttente.load() == 0) return true;
    }
}
