// Front-panel modulation in routes of the numbered patch: five modulators (LFO 1, LFO 2, noise,
// envelope 2, oscillator 2) with eight switch slots each, the velocity modulator (seven slots, routed from
// the keyboard velocity or, on sequencer voices, the sequencer's), two generic sources with four
// menu-chosen destinations each, and the two axes of the modulation pad with two destinations each.
// Each slot remembers the state it connected, so a change disconnects exactly what was connected.
#include "engine/AccesMoteur.h"
#include "engine/AlgoTeskVd.h"
#include "engine/RoutageVoix.h"

#include <array>
#include <cmath>

namespace S = SourceVoix;
namespace D = DestinationVoix;

namespace
{
constexpr int kNbrSlots = 8;
constexpr int kNbrSlotsVelocite = 7;
constexpr int kVelocite = 5;
constexpr int kVco2 = 4;
constexpr int kSousIndexVelocite = 805; // the id offset of the velocity routes
constexpr int kNbrEntreesSource = 22;
constexpr int kNbrEntreesDestination = 47;
constexpr int kNbrEntreesStick = 37;
constexpr int kToutesVoix = -1;

struct stModulateur
{
    int source;
    int sousIndex;
    int destinationProfondeur;
    const int* destinations;
    const float* echelles;
    int sourceRoue;  // wheel depth route under model 0
    int sourceRoue1; // under model 1
    int roueMode1, roueMode2;
    int pressionMode1, pressionMode2;
    int vcaNiveau; // the CVca1 whose level the wheel route drives under model 0, or -1
};

constexpr int sTableDestLFO1[kNbrSlots] = {
    D::AmplitudeLfo1,       D::AmplitudeLfo1,     -1,
    D::PitchOscillateur1,   D::PitchOscillateur2, D::LargeurOscillateur1,
    D::LargeurOscillateur2, D::CutoffFiltre,
};
constexpr int sTableDestLFO2[kNbrSlots] = {
    D::AmplitudeLfo2,       D::AmplitudeLfo2,     -1,
    D::PitchOscillateur1,   D::PitchOscillateur2, D::LargeurOscillateur1,
    D::LargeurOscillateur2, D::CutoffFiltre,
};
constexpr float sTableAmountLFO[kNbrSlots] = {-1, -1, 0, 48, 48, 2, 2, 96};
constexpr int sTableDestNoise[kNbrSlots] = {
    D::Vca1_3Modulation1,   D::Vca1_3Modulation1, -1,
    D::PitchOscillateur1,   D::PitchOscillateur2, D::LargeurOscillateur1,
    D::LargeurOscillateur2, D::CutoffFiltre,
};
constexpr float sTableAmountNoise[kNbrSlots] = {-1, -1, 0, 48, 48, 2, 2, 96};
constexpr int sTableDestAdsr2[kNbrSlots] = {
    D::NiveauSortieEnveloppe2, D::NiveauSortieEnveloppe2, -1, D::PitchOscillateur1, D::PitchOscillateur2,
    D::LargeurOscillateur1,    D::LargeurOscillateur2,    -1,
};
constexpr float sTableAmountAdsr2[kNbrSlots] = {-1, -1, 0, 48, 48, 2, 2, 0};
constexpr int sTableDestVco2[kNbrSlots] = {
    D::Vca1_2Modulation1,
    D::Vca1_2Modulation1,
    D::Vca1_1Modulation1,
    D::PitchOscillateur1,
    -1,
    D::LargeurOscillateur1,
    -1,
    D::CutoffFiltre,
};
constexpr float sTableAmountVco2[kNbrSlots] = {-1, -1, 1, 48, 0, 2, 0, 96};
constexpr int sTableDestVelocite[kNbrSlots] = {
    -1,
    -1,
    -1,
    D::AttaqueEnveloppe1,
    D::DecayEnveloppe1,
    D::Vca1_1Modulation2,
    D::CutoffFiltre,
    D::PitchOscillateur1,
};
constexpr float sTableAmountVelocite[kNbrSlots] = {0, 0, 0, 1, 1, 1, 48, 0};

constexpr stModulateur sModulateurs[5] = {
    {S::Lfo1, 161, D::AmplitudeLfo1, sTableDestLFO1, sTableAmountLFO, S::MoletteClavier0, S::MoletteClavier0,
     0, 0, 0, 0, -1},
    {S::Lfo2, 2898, D::AmplitudeLfo2, sTableDestLFO2, sTableAmountLFO, S::MoletteClavier0, S::MoletteClavier0,
     0, 0, 0, 0, -1},
    {S::Vca1Sortie3, 322, D::Vca1_3Modulation1, sTableDestNoise, sTableAmountNoise, S::MoletteClavier0,
     S::MoletteBipolaireClavier0, 0, 0, 0, 1, 2},
    {S::Enveloppe2Echelle, 483, D::NiveauSortieEnveloppe2, sTableDestAdsr2, sTableAmountAdsr2,
     S::MoletteClavier0, S::MoletteClavier0, 1, 0, 1, 1, -1},
    {S::Vca1Sortie2, 644, D::Vca1_2Modulation1, sTableDestVco2, sTableAmountVco2, S::MoletteClavier0,
     S::MoletteBipolaireClavier0, 0, 0, 0, 1, 1},
};

// A menu's table: the listed entries, then -1 (routes nothing) up to the menu's size.
template <int N, int M> constexpr std::array<int, N> SuiteDeMenu(const int (&entrees)[M])
{
    static_assert(M <= N);
    std::array<int, N> t{};
    for (int k = 0; k < N; ++k)
        t[static_cast<size_t>(k)] = k < M ? entrees[k] : -1;
    return t;
}

constexpr int sTableMenuSource[kNbrEntreesSource] = {
    -1,
    S::Enveloppe1Sortie26,
    S::Enveloppe2Sortie26,
    S::Velocite,
    S::Aftertouch,
    S::SuiviClavier1,
    S::Lfo1,
    S::Lfo2,
    S::HauteurSequenceur,
    S::Cv2Sequenceur,
    S::MoletteClavier0,
    S::LfoGlobal1,
    S::LfoGlobal2,
    S::SequenceurSortie13,
    S::SequenceurSortie14,
    S::SequenceurSortie15,
    S::SequenceurSortie16,
    S::Enveloppe3Sortie26,
    S::MixOscillateur1,
    S::MixOscillateur2,
    S::MixOscillateur3,
    S::ExpressionClavier0,
};
constexpr auto sTableMenuDestination = SuiteDeMenu<kNbrEntreesDestination>({
    -1,
    D::AttaqueEnveloppe1,
    D::DecayEnveloppe1,
    D::SustainEnveloppe1,
    D::ReleaseEnveloppe1,
    D::AttaqueEnveloppe2,
    D::DecayEnveloppe2,
    D::SustainEnveloppe2,
    D::ReleaseEnveloppe2,
    D::Vca1_1Modulation1,
    D::CutoffFiltre,
    D::ResonanceFiltre,
    D::DriveFiltre,
    D::LargeurOscillateur1,
    D::Vca3Niveau1,
    D::LargeurOscillateur2,
    D::Vca3Niveau2,
    D::Vca3Niveau3,
    D::TauxLfo1,
    D::AmplitudeLfo1,
    D::LargeurLfo1,
    D::TauxLfo2,
    D::AmplitudeLfo2,
    D::LargeurLfo2,
    D::TempsDelai1,
    D::TempsDelai2,
    D::VitesseChorus,
    D::Clavier0Entree18,
    D::CutoffEtPitchs,
    D::Pitchs,
    D::PitchOscillateur2,
    D::VitessePhaser,
});
constexpr auto sTableConnectionStick = SuiteDeMenu<kNbrEntreesStick>({
    -1,
    D::PitchOscillateur1,
    D::LargeurOscillateur1,
    D::Vca3Niveau1,
    D::PitchOscillateur2,
    D::LargeurOscillateur2,
    D::Vca3Niveau2,
    D::CutoffFiltre,
    D::ResonanceFiltre,
    D::DriveFiltre,
    D::Vca3Niveau3,
    D::NiveauAttaqueEnveloppe1,
    D::AttaqueEnveloppe1,
    D::DecayEnveloppe1,
    D::ReleaseEnveloppe1,
    D::NiveauAttaqueEnveloppe2,
    D::AttaqueEnveloppe2,
    D::DecayEnveloppe2,
    D::ReleaseEnveloppe2,
    D::TauxLfo1,
    D::AmplitudeLfo1,
    D::LargeurLfo1,
    D::TauxLfo2,
    D::AmplitudeLfo2,
    D::LargeurLfo2,
});
constexpr float sTableAmountStick[kNbrEntreesStick] = {0, 2, 0.5f, 1, 2, 0.5f, 1,  48, 1, 1,  1, 1, 1,
                                                       1, 1, 1,    1, 1, 1,    48, 1,  1, 48, 1, 1, 0,
                                                       0, 0, 0,    0, 0, 0,    0,  0,  0, 0,  0};

float EchelleDestination(int entree)
{
    switch (entree)
    {
    case 0: return 0.0f;
    case 10:
    case 18:
    case 21:
    case 26:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 35:
    case 36:
    case 39: return 48.0f;
    default: return 1.0f;
    }
}

bool EtatValide(int etat)
{
    return etat >= 0 && etat <= 2;
}

float Fini(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}
} // namespace

// Every route change of this file, recorded for observation, then made through the numbered patch.
void CAlgoTeskVd::Route(EActionConnection action, int source, int destination, float amount, int sousIndex,
                        int, int voix, int mode1, int mode2)
{
    mJournalRoutes[mNbrJournalRoutes % kTailleJournalRoutes] =
        stRouteJournal{static_cast<int>(action), source, destination, sousIndex, voix, mode1, mode2, amount};
    ++mNbrJournalRoutes;
    GestionConnection(action, source, destination, amount, sousIndex, 0, voix, mode1, mode2);
}

void CAlgoTeskVd::InitSlotsModulation()
{
    mNbrJournalRoutes = 0;
    for (int m = 0; m < 6; ++m)
        for (int s = 0; s < kNbrSlots; ++s)
            mEtatSlotDemande[m][s] = mEtatSlotConnecte[m][s] = 0;
    for (int k = 0; k < 2; ++k)
        for (int s = 0; s < 4; ++s)
            mEtatSourceDemande[k][s] = mEtatSourceConnecte[k][s] = 0;
    for (auto& slot : mVelociteSequenceur)
        for (int& v : slot)
            v = 0;
    for (int& d : mDestinationStick)
        d = -1;
}

// --- the five front-panel modulators

void CAlgoTeskVd::SlotModulateur(int m, int slot, float amount, int etat, int mode)
{
    if (slot < 0 || slot >= kNbrSlots) return;
    const stModulateur& mod = sModulateurs[m];
    const int destination = mod.destinations[slot];
    if (destination == -1) return;
    float amountRoute = mod.echelles[slot] * Fini(amount);
    int source = mod.source;
    int mode1 = 0, mode2 = 0;
    if (destination == mod.destinationProfondeur)
    {
        amountRoute = mod.echelles[slot];
        if (mode == 0)
        {
            source = mTypeModulation == 1 ? mod.sourceRoue : mod.sourceRoue1;
            mode1 = mod.roueMode1;
            mode2 = mod.roueMode2;
            // Under model 0 the wheel drives the modulator's level alone.
            if (mTypeModulation == 1 && mod.vcaNiveau >= 0)
                for (auto& voix : mSem)
                    voix.VCA1Level(mod.vcaNiveau, etat > 0 ? 0.0f : 1.0f, 0);
        }
        else
        {
            source = S::Aftertouch;
            mode1 = mod.pressionMode1;
            mode2 = mod.pressionMode2;
        }
    }
    if (!EtatValide(etat)) return;
    int& demande = mEtatSlotDemande[m][slot];
    int& connecte = mEtatSlotConnecte[m][slot];
    demande = etat;
    if (demande != connecte)
    {
        if (connecte != 0)
        {
            Route(EActionConnection::Deconnection, source, destination, 0.0f, mod.sousIndex, 0, kToutesVoix,
                  0, 0);
            connecte = 0;
        }
        if (demande != 0)
        {
            Route(EActionConnection::Connection, source, destination, 0.0f, mod.sousIndex, 0, kToutesVoix,
                  mode1, mode2);
            connecte = demande;
        }
    }
    if (demande != 0)
    {
        if (etat == 1) amountRoute = -amountRoute;
        if (m == kVco2 && mTypeModulation == 1 && destination != D::Vca1_2Modulation1) amountRoute *= 2.0f;
        Route(EActionConnection::Amount, source, destination, amountRoute, mod.sousIndex, 0, kToutesVoix,
              mode1, mode2);
    }
}

void CAlgoTeskVd::AmountModulateur(int m, float amount)
{
    const stModulateur& mod = sModulateurs[m];
    for (int slot = 0; slot < kNbrSlots; ++slot)
    {
        const int destination = mod.destinations[slot];
        if (destination == -1 || destination == mod.destinationProfondeur) continue;
        float a = mod.echelles[slot] * Fini(amount);
        if (mEtatSlotDemande[m][slot] == 1) a = -a;
        if (m == kVco2 && mTypeModulation == 1) a *= 2.0f;
        Route(EActionConnection::Amount, mod.source, destination, a, mod.sousIndex, 0, kToutesVoix, 0, 0);
    }
}

void CAlgoTeskVd::SetModulationLFO1(int slot, float amount, int etat, int mode)
{
    MORVEX_ACCES(SetModulationLFO1, slot, amount, etat, mode);
    SlotModulateur(0, slot, amount, etat, mode);
}
void CAlgoTeskVd::SetModulationLFO2(int slot, float amount, int etat, int mode)
{
    MORVEX_ACCES(SetModulationLFO2, slot, amount, etat, mode);
    SlotModulateur(1, slot, amount, etat, mode);
}
void CAlgoTeskVd::SetModulationNoise(int slot, float amount, int etat, int mode)
{
    MORVEX_ACCES(SetModulationNoise, slot, amount, etat, mode);
    SlotModulateur(2, slot, amount, etat, mode);
}
void CAlgoTeskVd::SetModulationAdsr2(int slot, float amount, int etat, int mode)
{
    MORVEX_ACCES(SetModulationAdsr2, slot, amount, etat, mode);
    SlotModulateur(3, slot, amount, etat, mode);
}
void CAlgoTeskVd::SetModulationVCO2(int slot, float amount, int etat, int mode)
{
    MORVEX_ACCES(SetModulationVCO2, slot, amount, etat, mode);
    SlotModulateur(4, slot, amount, etat, mode);
}
void CAlgoTeskVd::SetModulationAmountLFO1(float amount)
{
    MORVEX_ACCES(SetModulationAmountLFO1, amount);
    AmountModulateur(0, amount);
}
void CAlgoTeskVd::SetModulationAmountLFO2(float amount)
{
    MORVEX_ACCES(SetModulationAmountLFO2, amount);
    AmountModulateur(1, amount);
}
void CAlgoTeskVd::SetModulationAmountNoise(float amount)
{
    MORVEX_ACCES(SetModulationAmountNoise, amount);
    AmountModulateur(2, amount);
}
void CAlgoTeskVd::SetModulationAmountAdsr2(float amount)
{
    MORVEX_ACCES(SetModulationAmountAdsr2, amount);
    AmountModulateur(3, amount);
}
void CAlgoTeskVd::SetModulationAmountVCO2(float amount)
{
    MORVEX_ACCES(SetModulationAmountVCO2, amount);
    AmountModulateur(4, amount);
}

// --- velocity

void CAlgoTeskVd::SetModulationVelocite(int slot, float amount, int etat, int mode, int force)
{
    MORVEX_ACCES(SetModulationVelocite, slot, amount, etat, mode, force);
    if (slot < 0 || slot >= kNbrSlotsVelocite) return;
    int destination = sTableDestVelocite[slot];
    if (destination == -1) return;
    if (destination == D::Vca1_1Modulation2 && mode == 0) destination = D::Vca1_1Modulation1;
    constexpr int sousIndex = kSousIndexVelocite;
    float a = sTableAmountVelocite[slot] * Fini(amount);
    if (!EtatValide(etat)) return;
    int& demande = mEtatSlotDemande[kVelocite][slot];
    int& connecte = mEtatSlotConnecte[kVelocite][slot];
    int* seq = mVelociteSequenceur[slot];
    demande = etat;
    if (demande != connecte || force != 0)
    {
        if (connecte != 0)
        {
            // Each voice loses the route it has, from the keyboard or from the sequencer.
            for (int v = 0; v < kNbrSem; ++v)
            {
                Route(EActionConnection::Deconnection, seq[v] ? S::SequenceurSortie12 : S::Velocite,
                      destination, 0.0f, sousIndex, 0, v, 0, 0);
                seq[v] = 0;
            }
            connecte = 0;
        }
        if (demande != 0)
        {
            for (int v = 0; v < kNbrSem; ++v)
                if (v < CSeqPolyphonique::kNbrPistes && !mClaviers.IsAlreadyAffected(0, v) &&
                    mSeqVoieDemandee[v])
                {
                    Route(EActionConnection::Connection, S::SequenceurSortie12, destination, 0.0f, sousIndex,
                          0, v, 2, 0);
                    seq[v] = 1;
                }
                else
                    Route(EActionConnection::Connection, S::Velocite, destination, 0.0f, sousIndex, 0, v, 0,
                          0);
            connecte = demande;
        }
    }
    if (demande != 0)
    {
        if (etat == 1) a = -a;
        for (int v = 0; v < kNbrSem; ++v)
            Route(EActionConnection::Amount, seq[v] ? S::SequenceurSortie12 : S::Velocite, destination, a,
                  sousIndex, 0, v, 0, 0);
    }
}

void CAlgoTeskVd::SetModulationAmountVelocite(float amount, int mode)
{
    MORVEX_ACCES(SetModulationAmountVelocite, amount, mode);
    for (int slot = 0; slot < kNbrSlotsVelocite; ++slot)
    {
        int destination = sTableDestVelocite[slot];
        if (destination == -1) continue;
        if (destination == D::Vca1_1Modulation2 && mode == 0) destination = D::Vca1_1Modulation1;
        float a = sTableAmountVelocite[slot] * Fini(amount);
        if (mEtatSlotDemande[kVelocite][slot] == 1) a = -a;
        for (int v = 0; v < kNbrSem; ++v)
            Route(EActionConnection::Amount,
                  mVelociteSequenceur[slot][v] ? S::SequenceurSortie12 : S::Velocite, destination, a,
                  kSousIndexVelocite, 0, v, 0, 0);
    }
}

// --- the generic matrix

int CAlgoTeskVd::TransformationIndices(int source, int destination) const
{
    if (source == S::Enveloppe1Sortie26) source = S::Enveloppe1Echelle;
    if (source == S::Enveloppe2Sortie26) source = S::Enveloppe2Echelle;
    if (mTypeModulation == 1) return source;
    switch (destination)
    {
    case D::Vca3Niveau1:
    case D::Vca3Niveau2:
    case D::Vca3Niveau3:
    case D::SustainEnveloppe1:
    case D::SustainEnveloppe2:
    case D::SustainEnveloppe3:
    case D::NiveauAttaqueEnveloppe1:
    case D::NiveauAttaqueEnveloppe2:
    case D::NiveauAttaqueEnveloppe3:
    case D::NiveauSortieEnveloppe1:
    case D::NiveauSortieEnveloppe2:
    case D::NiveauSortieEnveloppe3:
    case D::SansEffet290:
    case D::AmplitudeLfo1:
    case D::AmplitudeLfo2:
    case D::Vca1_1Modulation1:
    case D::Hors92:
    case D::Hors94:
        if (source == S::Enveloppe1Echelle) return S::Enveloppe1Sortie26;
        if (source == S::Enveloppe2Echelle) return S::Enveloppe2Sortie26;
        if (source == S::MoletteClavier0) return S::MoletteBipolaireClavier0;
        return source;
    default: return source;
    }
}

namespace
{
// The route of a matrix slot; false when the entries name nothing.
struct stRouteMatrice
{
    int source, destination, sousIndex, voix, mode1;
    float amount;
};
} // namespace

static bool RouteMatrice(const CAlgoTeskVd& moteur, int k, int slot, int entreeSource, int entreeDestination,
                         float amount, stRouteMatrice* r)
{
    if (slot < 0 || slot > 3 || entreeSource < 0 || entreeSource >= kNbrEntreesSource ||
        entreeDestination < 0 || entreeDestination >= kNbrEntreesDestination || entreeSource == 17 ||
        entreeSource == 20)
        return false;
    const int menuSource = sTableMenuSource[entreeSource];
    r->destination = sTableMenuDestination[entreeDestination];
    if (menuSource == -1 || r->destination == -1) return false;
    r->sousIndex = (k == 0 ? 1610 : 2254) + 161 * slot;
    r->amount = EchelleDestination(entreeDestination) * Fini(amount);
    r->voix = menuSource == S::HauteurSequenceur || menuSource == S::Cv2Sequenceur ||
                      menuSource == S::SequenceurSortie12
                  ? -8
                  : kToutesVoix;
    r->source = moteur.TransformationIndices(menuSource, r->destination);
    r->mode1 = (r->destination == D::AmplitudeLfo1 || r->destination == D::AmplitudeLfo2) &&
                       (r->source == S::Enveloppe1Sortie26 || r->source == S::Enveloppe2Sortie26)
                   ? 2
                   : 0;
    if (r->destination >= D::TempsDelai1 && r->destination <= D::VitessePhaser &&
        (r->source == S::Lfo1 || r->source == S::Lfo2 || r->source == S::LfoGlobal1 ||
         r->source == S::LfoGlobal2))
        r->voix = 0;
    return true;
}

void CAlgoTeskVd::SlotSource(int k, int slot, int entreeSource, int entreeDestination, float amount, int etat)
{
    stRouteMatrice r{};
    if (!RouteMatrice(*this, k, slot, entreeSource, entreeDestination, amount, &r) || !EtatValide(etat))
        return;
    int& demande = mEtatSourceDemande[k][slot];
    int& connecte = mEtatSourceConnecte[k][slot];
    demande = etat;
    if (demande != connecte)
    {
        if (connecte != 0)
        {
            Route(EActionConnection::Deconnection, r.source, r.destination, 0.0f, r.sousIndex, 0, r.voix, 0,
                  0);
            connecte = 0;
        }
        if (demande != 0)
        {
            Route(EActionConnection::Connection, r.source, r.destination, 0.0f, r.sousIndex, 0, r.voix,
                  r.mode1, 0);
            connecte = demande;
        }
    }
    if (demande != 0)
        Route(EActionConnection::Amount, r.source, r.destination, etat == 1 ? -r.amount : r.amount,
              r.sousIndex, 0, r.voix, r.mode1, 0);
}

void CAlgoTeskVd::AmountSource(int k, int slot, int entreeSource, int entreeDestination, float amount)
{
    stRouteMatrice r{};
    if (!RouteMatrice(*this, k, slot, entreeSource, entreeDestination, amount, &r)) return;
    const float a = mEtatSourceDemande[k][slot] == 1 ? -r.amount : r.amount;
    Route(EActionConnection::Amount, r.source, r.destination, a, r.sousIndex, 0, kToutesVoix, 0, 0);
}

void CAlgoTeskVd::SetModulationSource1(int slot, int entreeSource, int entreeDestination, float amount,
                                       int etat)
{
    MORVEX_ACCES(SetModulationSource1, slot, entreeSource, entreeDestination, amount, etat);
    SlotSource(0, slot, entreeSource, entreeDestination, amount, etat);
}
void CAlgoTeskVd::SetModulationSource2(int slot, int entreeSource, int entreeDestination, float amount,
                                       int etat)
{
    MORVEX_ACCES(SetModulationSource2, slot, entreeSource, entreeDestination, amount, etat);
    SlotSource(1, slot, entreeSource, entreeDestination, amount, etat);
}
void CAlgoTeskVd::SetModulationAmountSource1(int slot, int entreeSource, int entreeDestination, float amount)
{
    MORVEX_ACCES(SetModulationAmountSource1, slot, entreeSource, entreeDestination, amount);
    AmountSource(0, slot, entreeSource, entreeDestination, amount);
}
void CAlgoTeskVd::SetModulationAmountSource2(int slot, int entreeSource, int entreeDestination, float amount)
{
    MORVEX_ACCES(SetModulationAmountSource2, slot, entreeSource, entreeDestination, amount);
    AmountSource(1, slot, entreeSource, entreeDestination, amount);
}

// --- the pad axes

void CAlgoTeskVd::ConnectionStick(int axe, int affectation, int entree, float amount)
{
    if (entree < 0 || entree >= kNbrEntreesDestination) return;
    const int seconde = affectation != 0 ? 1 : 0;
    const int sousIndex = axe == 0 ? (seconde ? 1288 : 966) : (seconde ? 1449 : 1127);
    const int source = axe == 0 ? S::PositionVerticale : S::PositionHorizontale;
    const float a = Fini(amount) * EchelleDestination(entree);
    int& courante = mDestinationStick[axe * 2 + seconde];
    const int nouvelle = sTableMenuDestination[entree];
    if (courante != nouvelle)
    {
        if (courante != -1)
            Route(EActionConnection::Deconnection, source, courante, 0.0f, sousIndex, 0, kToutesVoix, 0, 0);
        courante = nouvelle;
        if (nouvelle != -1)
            Route(EActionConnection::Connection, source, nouvelle, 0.0f, sousIndex, 0, kToutesVoix, 0, 0);
    }
    if (courante != -1)
        Route(EActionConnection::Amount, source, courante, a, sousIndex, 0, kToutesVoix, 0, 0);
}

void CAlgoTeskVd::SetConnectionStickV(int affectation, int entree, float amount)
{
    MORVEX_ACCES(SetConnectionStickV, affectation, entree, amount);
    ConnectionStick(0, affectation, entree, amount);
}

void CAlgoTeskVd::SetConnectionStickH(int affectation, int entree, float amount)
{
    MORVEX_ACCES(SetConnectionStickH, affectation, entree, amount);
    ConnectionStick(1, affectation, entree, amount);
}

void CAlgoTeskVd::TransformStickToMenu(float* destination, float* amount, float* modele)
{
    if (destination == nullptr || amount == nullptr || modele == nullptr) return;
    if (!(*destination >= 0.0f && *destination < static_cast<float>(kNbrEntreesStick))) return;
    const int i = static_cast<int>(*destination);
    const int d = sTableConnectionStick[i];
    int j = 0;
    for (int e = 0; e < kNbrEntreesDestination; ++e)
        if (sTableMenuDestination[e] == d)
        {
            j = e;
            break;
        }
    const float s = sTableAmountStick[i];
    const float m = EchelleDestination(j);
    const float applique = *modele > 0.5f ? (2.0f * *amount - 1.0f) * s : *amount * s;
    *destination = static_cast<float>(j);
    *amount = m > 0.0f ? (1.0f + applique / m) / 2.0f : 0.5f;
    *modele = 1.0f;
}
