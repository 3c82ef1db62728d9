// The voice's side of the numbered routing: each source number names one output of one member module,
// each destination number one input, by direct dispatch on the number. A number without a held module
// resolves to nothing: no record, no connection, no amount, no release.
#include "voice/Sem.h"

#include <array>
#include <type_traits>

namespace
{

enum class EModule
{
    Aucun,
    Oscillateur,
    Lecteur,
    Chaos,
    OscFM,
    Vca1,
    Vca2,
    Vca3,
    Vca4,
    Vca6,
    Enveloppe,
    Lfo,
    Chaox,
    RythmLfo,
    VoltageProcessor,
    SampleAndHold,
    FiltreStatique,
    FiltreDynamique,
    FiltreDynamique12db,
    FiltreFormant,
    RingMod,
};

// How an input takes a connection.
enum class EGenre
{
    Normal,
    SansAmount, // connected like any input, but the voice never sets its amount
    Trigger,    // connected with the module's trigger operation; takes no amount
};

struct stAdresse
{
    EModule module = EModule::Aucun;
    int instance = 0;
    int numero = 0;
    EGenre genre = EGenre::Normal;
};

// A block of numbers: base, numbers per instance, held instances, and the module number of each slot.
template <int N> struct stBloc
{
    int base;
    int parInstance;
    int tenues;
    EModule module;
    int numeros[N];
    EGenre genres[N];
};

template <int N> constexpr bool DansBloc(const stBloc<N>& b, int n, stAdresse& a)
{
    if (n < b.base || n >= b.base + b.parInstance * b.tenues) return false;
    const int k = n - b.base;
    a = {b.module, k / b.parInstance, b.numeros[k % b.parInstance], b.genres[k % b.parInstance]};
    return true;
}

constexpr EGenre N_ = EGenre::Normal;
constexpr EGenre S_ = EGenre::SansAmount;
constexpr EGenre T_ = EGenre::Trigger;

constexpr stAdresse ResoutSource(int s)
{
    stAdresse a;
    constexpr stBloc<6> osc{0, 6, 2, EModule::Oscillateur, {0, 1, 2, 3, 4, 5}, {}};
    constexpr stBloc<2> lecteur{36, 2, 1, EModule::Lecteur, {0, 1}, {}};
    constexpr stBloc<1> chaos{38, 1, 1, EModule::Chaos, {0}, {}};
    constexpr stBloc<2> fm{40, 2, 1, EModule::OscFM, {0, 1}, {}};
    constexpr stBloc<1> vca1{42, 1, 3, EModule::Vca1, {0}, {}};
    constexpr stBloc<1> vca2{46, 1, 1, EModule::Vca2, {0}, {}};
    constexpr stBloc<1> vca3{50, 1, 1, EModule::Vca3, {0}, {}};
    constexpr stBloc<1> vca4{56, 1, 2, EModule::Vca4, {0}, {}};
    constexpr stBloc<1> vca6{58, 1, 2, EModule::Vca6, {0}, {}};
    constexpr stBloc<4> env{60, 4, 2, EModule::Enveloppe, {24, 25, 26, 27}, {}};
    constexpr stBloc<5> lfo{107, 5, 2, EModule::Lfo, {5, 6, 8, 10, 9}, {}};
    constexpr stBloc<3> chaox{122, 3, 1, EModule::Chaox, {5, 6, 7}, {}};
    constexpr stBloc<5> rythme{128, 5, 1, EModule::RythmLfo, {4, 5, 6, 7, 8}, {}};
    constexpr stBloc<1> vp{133, 1, 1, EModule::VoltageProcessor, {0}, {}};
    constexpr stBloc<1> sh{134, 1, 1, EModule::SampleAndHold, {0}, {}};
    constexpr stBloc<1> fs{135, 1, 1, EModule::FiltreStatique, {0}, {}};
    constexpr stBloc<1> fd{138, 1, 1, EModule::FiltreDynamique, {0}, {}};
    constexpr stBloc<1> f12{140, 1, 1, EModule::FiltreDynamique12db, {0}, {}};
    constexpr stBloc<1> ff{141, 1, 1, EModule::FiltreFormant, {0}, {}};
    constexpr stBloc<1> rm{142, 1, 1, EModule::RingMod, {0}, {}};
    if (DansBloc(osc, s, a) || DansBloc(lecteur, s, a) || DansBloc(chaos, s, a) || DansBloc(fm, s, a) ||
        DansBloc(vca1, s, a) || DansBloc(vca2, s, a) || DansBloc(vca3, s, a) || DansBloc(vca4, s, a) ||
        DansBloc(vca6, s, a) || DansBloc(env, s, a) || DansBloc(lfo, s, a) || DansBloc(chaox, s, a) ||
        DansBloc(rythme, s, a) || DansBloc(vp, s, a) || DansBloc(sh, s, a) || DansBloc(fs, s, a) ||
        DansBloc(fd, s, a) || DansBloc(f12, s, a) || DansBloc(ff, s, a) || DansBloc(rm, s, a))
        return a;
    return {};
}

constexpr stAdresse ResoutDestination(int d)
{
    stAdresse a;
    constexpr stBloc<8> osc{
        0, 8, 2, EModule::Oscillateur, {7, 8, 16, 17, 18, 19, 6, 20}, {N_, N_, N_, N_, N_, N_, S_, N_}};
    constexpr stBloc<2> lecteur{48, 2, 1, EModule::Lecteur, {5, 4}, {N_, S_}};
    constexpr stBloc<2> chaos{51, 2, 1, EModule::Chaos, {1, 2}, {}};
    constexpr stBloc<10> fm{55,
                            10,
                            1,
                            EModule::OscFM,
                            {2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                            {N_, N_, N_, N_, N_, N_, N_, N_, N_, S_}};
    constexpr stBloc<3> vca1{65, 3, 3, EModule::Vca1, {0, 2, 1}, {}};
    constexpr stBloc<5> vca2{77, 5, 1, EModule::Vca2, {0, 3, 1, 4, 2}, {}};
    constexpr stBloc<7> vca3{97, 7, 1, EModule::Vca3, {0, 4, 1, 5, 2, 6, 3}, {}};
    constexpr stBloc<9> vca4{139, 9, 2, EModule::Vca4, {0, 5, 1, 6, 2, 7, 3, 8, 4}, {}};
    constexpr stBloc<13> vca6{157, 13, 2, EModule::Vca6, {0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 6}, {}};
    constexpr stBloc<12> env{183,
                             12,
                             2,
                             EModule::Enveloppe,
                             {21, 20, 23, 22, 15, 13, 14, 12, 17, 18, 16, 19},
                             {T_, T_, T_, T_, N_, N_, N_, N_, N_, N_, N_, N_}};
    constexpr stBloc<5> lfo{234, 5, 2, EModule::Lfo, {0, 1, 2, 4, 3}, {N_, N_, N_, T_, T_}};
    constexpr stBloc<5> chaox{249, 5, 1, EModule::Chaox, {0, 1, 2, 4, 3}, {N_, N_, N_, T_, T_}};
    constexpr stBloc<4> rythme{259, 4, 1, EModule::RythmLfo, {0, 1, 3, 2}, {N_, N_, T_, T_}};
    constexpr stBloc<1> vp{263, 1, 1, EModule::VoltageProcessor, {0}, {}};
    constexpr stBloc<3> sh{264, 3, 1, EModule::SampleAndHold, {0, 1, 2}, {N_, N_, S_}};
    constexpr stBloc<1> fs{267, 1, 1, EModule::FiltreStatique, {0}, {}};
    constexpr stBloc<4> fd{270, 4, 1, EModule::FiltreDynamique, {1, 2, 3, 4}, {}};
    constexpr stBloc<3> f12{278, 3, 1, EModule::FiltreDynamique12db, {1, 2, 3}, {}};
    constexpr stBloc<3> ff{281, 3, 1, EModule::FiltreFormant, {1, 2, 3}, {}};
    constexpr stBloc<2> rm{284, 2, 1, EModule::RingMod, {0, 1}, {}};
    if (DansBloc(osc, d, a) || DansBloc(lecteur, d, a) || DansBloc(chaos, d, a) || DansBloc(fm, d, a) ||
        DansBloc(vca1, d, a) || DansBloc(vca2, d, a) || DansBloc(vca3, d, a) || DansBloc(vca4, d, a) ||
        DansBloc(vca6, d, a) || DansBloc(env, d, a) || DansBloc(lfo, d, a) || DansBloc(chaox, d, a) ||
        DansBloc(rythme, d, a) || DansBloc(vp, d, a) || DansBloc(sh, d, a) || DansBloc(fs, d, a) ||
        DansBloc(fd, d, a) || DansBloc(f12, d, a) || DansBloc(ff, d, a) || DansBloc(rm, d, a))
        return a;
    return {};
}

// Every number resolved once, at compile time: the per-frame checks (LectureEntendue) read one entry.
template <int Max, stAdresse (*Resout)(int)> constexpr std::array<stAdresse, Max + 1> TableAdresses()
{
    std::array<stAdresse, Max + 1> t{};
    for (int n = 0; n <= Max; ++n)
        t[static_cast<size_t>(n)] = Resout(n);
    return t;
}

constexpr auto kAdressesSources = TableAdresses<CSem::kSourceMax, ResoutSource>();
constexpr auto kAdressesDestinations = TableAdresses<CSem::kDestinationMax, ResoutDestination>();

stAdresse AdresseSource(int s)
{
    return s >= 0 && s <= CSem::kSourceMax ? kAdressesSources[static_cast<size_t>(s)] : stAdresse{};
}

stAdresse AdresseDestination(int d)
{
    return d >= 0 && d <= CSem::kDestinationMax ? kAdressesDestinations[static_cast<size_t>(d)] : stAdresse{};
}

// Trigger operations take the id in the envelope and the LFO, not in the chaos modulation and the
// rhythmic LFO.
template <class M> constexpr bool kTriggAvecId = std::is_same_v<M, CEnveloppe> || std::is_same_v<M, CLfo>;

} // namespace

// Calls f on the member module an address names; nothing for an address without a module.
#define MORVEX_SEM_VISITE(a, f)                                                                              \
    switch (a.module)                                                                                        \
    {                                                                                                        \
    case EModule::Oscillateur: f(osc[a.instance]); break;                                                    \
    case EModule::Lecteur: f(lecteur); break;                                                                \
    case EModule::Chaos: f(chaos); break;                                                                    \
    case EModule::OscFM: f(oscFM); break;                                                                    \
    case EModule::Vca1: f(vca1[a.instance]); break;                                                          \
    case EModule::Vca2: f(vca2); break;                                                                      \
    case EModule::Vca3: f(vca3); break;                                                                      \
    case EModule::Vca4: f(vca4[a.instance]); break;                                                          \
    case EModule::Vca6: f(vca6[a.instance]); break;                                                          \
    case EModule::Enveloppe: f(env[a.instance]); break;                                                      \
    case EModule::Lfo: f(lfo[a.instance]); break;                                                            \
    case EModule::Chaox: f(chaox); break;                                                                    \
    case EModule::RythmLfo: f(rythmLfo); break;                                                              \
    case EModule::VoltageProcessor: f(voltageProcessor); break;                                              \
    case EModule::SampleAndHold: f(sampleAndHold); break;                                                    \
    case EModule::FiltreStatique: f(filtreStatique); break;                                                  \
    case EModule::FiltreDynamique: f(filtre); break;                                                         \
    case EModule::FiltreDynamique12db: f(filtre12db); break;                                                 \
    case EModule::FiltreFormant: f(filtreFormant); break;                                                    \
    case EModule::RingMod: f(ringMod); break;                                                                \
    case EModule::Aucun: break;                                                                              \
    }

stEchangeAudio* CSem::RechercheStructureEchange(int source)
{
    const stAdresse a = AdresseSource(source);
    stEchangeAudio* s = nullptr;
    auto f = [&](auto& m)
    {
        if constexpr (requires { m.GetStructureEchangeSortie(0); })
            s = m.GetStructureEchangeSortie(a.numero);
        else
            s = m.GetStructureEchangeSortie();
    };
    MORVEX_SEM_VISITE(a, f)
    if (a.module == EModule::Lfo) MajLfoAServir();
    return s;
}

void CSem::LibereStructureEchangeSortie(int source)
{
    const stAdresse a = AdresseSource(source);
    auto f = [&](auto& m)
    {
        if constexpr (requires { m.LibereStructureEchangeSortie(0); })
            m.LibereStructureEchangeSortie(a.numero);
        else
            m.LibereStructureEchangeSortie();
    };
    MORVEX_SEM_VISITE(a, f)
    if (a.module == EModule::Lfo) MajLfoAServir();
}

bool CSem::LectureEntendue(int destination)
{
    const stAdresse a = AdresseDestination(destination);
    switch (a.module)
    {
    case EModule::Oscillateur: return osc[a.instance].OnOff() != 0;
    case EModule::FiltreDynamique: return filtre.OnOff() != 0;
    case EModule::Vca1: return vca1[a.instance].OnOff() != 0;
    case EModule::Vca3: return vca3.EntreeEntendue(a.numero);
    case EModule::Vca4: return vca4[a.instance].EntreeEntendue(a.numero);
    case EModule::Vca6: return vca6[a.instance].EntreeEntendue(a.numero);
    default: return true;
    }
}

void CSem::InitStructureEchange(int destination, int id, stEchangeAudio* source, int mode1, int mode2)
{
    if (source == nullptr) return;
    const stAdresse a = AdresseDestination(destination);
    auto f = [&](auto& m)
    {
        using M = std::remove_reference_t<decltype(m)>;
        if (a.genre == EGenre::Trigger)
        {
            if constexpr (kTriggAvecId<M>)
                m.ConnectionTrigg(a.numero, source, id);
            else if constexpr (requires { m.ConnectionTrigg(0, source); })
                m.ConnectionTrigg(a.numero, source);
        }
        else
            m.ConnectionEntree(a.numero, source, id, mode1, mode2);
    };
    MORVEX_SEM_VISITE(a, f)
}

void CSem::InitAmountStructureEchange(int destination, int source, int sousIndex, float amount, int,
                                      int sixieme)
{
    const stAdresse a = AdresseDestination(destination);
    if (a.genre != EGenre::Normal) return;
    const int id = source + sousIndex;
    auto f = [&](auto& m) { m.AmountConnectionEntree(id, a.numero, sixieme, amount); };
    MORVEX_SEM_VISITE(a, f)
}

void CSem::LibereStructureEchangeEntree(int destination, int id)
{
    const stAdresse a = AdresseDestination(destination);
    auto f = [&](auto& m)
    {
        using M = std::remove_reference_t<decltype(m)>;
        if (a.genre == EGenre::Trigger)
        {
            if constexpr (kTriggAvecId<M>)
                m.DeconnectionTrigg(a.numero, id);
            else if constexpr (requires { m.DeconnectionTrigg(0); })
                m.DeconnectionTrigg(a.numero);
        }
        else
            m.DeconnectionEntree(a.numero, id);
    };
    MORVEX_SEM_VISITE(a, f)
}

int CSem::ConnectionModule(int destination, int source, int sousIndex, int mode1, int mode2)
{
    InitStructureEchange(destination, source + sousIndex, RechercheStructureEchange(source), mode1, mode2);
    return 0;
}

void CSem::DeconnectionModule(int destination, int source, int sousIndex)
{
    if (destination < 0 || source < 0) return;
    LibereStructureEchangeEntree(destination, source + sousIndex);
    LibereStructureEchangeSortie(source);
}
#undef MORVEX_SEM_VISITE
