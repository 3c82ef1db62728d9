#include "sources/Lecteur.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kFrequenceMin = 0.1f;
constexpr float kFrequenceMax = 16000.0f;
constexpr float kFrequenceDefaut = 261.0f;

// Linear interpolation at pos, kept inside the table. A one-shot reads up to its last point; a loop also
// reads the interval from the last point back to the first.
float Lit(const float* t, double pos, int trames, bool boucle)
{
    const int dernier = trames - 1;
    pos = std::clamp(pos, 0.0, static_cast<double>(boucle ? trames : dernier));
    const int k = std::min(static_cast<int>(pos), dernier);
    const float frac = std::clamp(static_cast<float>(pos - k), 0.0f, 1.0f);
    int k1 = k + 1;
    if (k1 > dernier) k1 = boucle ? 0 : dernier;
    return t[k] * (1.0f - frac) + t[k1] * frac;
}

} // namespace

int CLecteur::Init(float sampleRate, int instanceNumber)
{
    initialise = 0;
    numeroInstance = instanceNumber;
    tailleTrame = proto.Init(44);
    ViderSlots();
    premierChargement = 1;
    unCoup = 1;
    enLecture = 0;
    ChgtFreq(sampleRate > 0.0f && std::isfinite(sampleRate) ? sampleRate : 44100.0f);
    tamponPitch.Alloue(tailleTrame);
    pitchEchantillon = 0;
    sommePitchLissee = sommePitchControle = 0.0f;
    for (auto& sortie : sorties)
        sortie.Init(tailleTrame, kPolariteNonPrecisee);
    entreePitch.Vider(proto.Nul());
    entreeTrigger.Vider(proto.Nul());
    sourceSynchro = nullptr;
    triggerEnAttente = 0;
    tamponTrigger.Alloue(tailleTrame);
    detune1 = 0.002f;
    detune2 = 0.01f;
    ReInitialisation();
    synchro = 0;
    reverse = 0;
    positionDepart = 0.0f;
    facteurFrequence = 1.0f;
    niveauCourant = niveauCible = 0.0f;
    initialise = 1;
    return 0;
}

void CLecteur::ChgtFreq(float sampleRate)
{
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) return;
    frequenceEch = sampleRate;
    echParMs = EchParMs(sampleRate);
    coefPitchEch = CoefLissageEchantillon(echParMs, 1.0);
    coefPitchTrame = CoefLissageTrame(echParMs, tailleTrame, 1.0);
    coefNiveauEch = CoefLissageEchantillon(echParMs, 50.0);
}

void CLecteur::Fin()
{
    tamponTrigger.Libere();
    for (auto& sortie : sorties)
        sortie.Fin();
    proto.Fin();
    tamponPitch.Libere();
    ViderSlots();
    initialise = 0;
}

void CLecteur::ViderSlots()
{
    for (auto& slot : slots)
        slot = stSlotLecteur{};
    slotCourant.store(-1);
    slotEnLecture.store(-1);
    slotUtilise = -1;
    table = nullptr;
    tablePresente = 0;
}

void CLecteur::ReInitialisation()
{
    tamponTrigger.Effacer();
    for (auto& sortie : sorties)
        sortie.Effacer();
    pas = 0.0f;
    frequenceBase = kFrequenceDefaut;
    frequenceCible = frequenceUtilisee = kFrequenceDefaut;
    frequenceBornee = 1.0;
    inverseFrequence = 1.0;
    reinitFaite = 1;
    proto.actif = 0;
    position = 0.0f;
}

void CLecteur::Actif(int on)
{
    if (!initialise) return;
    switch (proto.ChangeActif(on))
    {
    case kFrontMontant:
        entreePitch.SnapAmounts();
        niveauCourant = niveauCible;
        break;
    case kFrontDescendant:
        for (auto& sortie : sorties)
            sortie.Effacer();
        break;
    default: break;
    }
}

int CLecteur::ConnectionEntree(int input, stEchangeAudio* source, int id, int, int)
{
    switch (input)
    {
    case kEntreeSynchro:
        sourceSynchro = (source != nullptr && source->type == kTypeSynchro) ? source : nullptr;
        return kConnectionFaite;
    case kEntreeTrigger: entreeTrigger.Connecter(source, id, 0, 0); return kConnectionFaite;
    case kEntreePitch: return entreePitch.Connecter(source, id, 0, 0);
    default: return kConnectionFaite;
    }
}

void CLecteur::DeconnectionEntree(int input, int id)
{
    if (input == kEntreeSynchro)
        sourceSynchro = nullptr;
    else if (input == kEntreeTrigger)
        entreeTrigger.Deconnection(id);
    else if (input == kEntreePitch)
        entreePitch.Deconnection(id);
}

void CLecteur::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (input == kEntreePitch) entreePitch.InitAmount(amount, id);
}

stEchangeAudio* CLecteur::GetStructureEchangeSortie(int n)
{
    proto.CompteUtilisateur();
    if (n < 0 || n > 1) return nullptr;
    return sorties[n].Prendre();
}

void CLecteur::LibereStructureEchangeSortie(int n)
{
    if (n >= 0 && n <= 1)
    {
        sorties[n].Rendre();
        if (!sorties[n].Tenue()) sorties[n].Effacer();
    }
    proto.DecompteUtilisateur(); // never below 0
    if (!proto.sortieUtilisee)
    {
        const int actif = proto.actif;
        ReInitialisation();
        proto.actif = actif;
    }
}

void CLecteur::SetFrequence(float hz)
{
    frequenceCible = frequenceUtilisee = ZeroSiNonFini(hz);
}

void CLecteur::SetLevel(float level)
{
    niveauCible = ZeroSiNonFini(level);
}

void CLecteur::SetPosRevers(float start, int rev)
{
    positionDepart = std::clamp(ZeroSiNonFini(start), 0.0f, 1.0f);
    reverse = rev;
}

void CLecteur::DeTuneFreq(float a, float b)
{
    detune1 = a;
    detune2 = b;
}

void CLecteur::SetTableSample(const float* data, int count, int stereo, float sampleRate, float baseFrequency,
                              int oneShot, int identifier)
{
    // The slot to fill: never the published one, never the one the audio thread announced.
    const int courant = slotCourant.load();
    const int lu = slotEnLecture.load();
    int k = (premierChargement || courant < 0) ? 0 : (courant + 1) % kNbrSlots;
    while (k == courant || k == lu)
        k = (k + 1) % kNbrSlots;
    premierChargement = 0;

    stSlotLecteur& slot = slots[k];
    slot.gauche.reset();
    slot.droite.reset();
    slot.frequenceBase = baseFrequency >= 0.0f && std::isfinite(baseFrequency) ? baseFrequency : -1.0f;
    if (count < 1 || data == nullptr)
    {
        // An empty load: the player falls silent and reports no table.
        slot.nbr = slot.trames = slot.dernierIndex = slot.stereo = 0;
        slot.unCoup = 1;
        slot.identifiant = -1;
        slot.frequenceEch = -1.0f;
    }
    else
    {
        const int trames = stereo ? count / 2 : count;
        slot.nbr = count;
        slot.stereo = stereo ? 1 : 0;
        slot.unCoup = oneShot;
        slot.identifiant = identifier;
        slot.frequenceEch = sampleRate;
        if (trames < 1) // a stereo load of a single value holds no frame
        {
            slot.trames = slot.dernierIndex = 0;
        }
        else
        {
            slot.trames = trames;
            slot.dernierIndex = trames - 1;
            slot.gauche.reset(new float[static_cast<size_t>(trames)]());
            slot.droite.reset(new float[static_cast<size_t>(trames)]());
            for (int i = 0; i < trames; ++i)
            {
                if (stereo)
                {
                    slot.gauche[i] = data[2 * i];
                    slot.droite[i] = data[2 * i + 1];
                }
                else
                    slot.gauche[i] = data[i];
            }
        }
    }
    slotCourant.store(k); // publishes the filled slot
}

const stSlotLecteur* CLecteur::SlotPublie() const
{
    const int k = slotCourant.load();
    return k >= 0 ? &slots[k] : nullptr;
}

int CLecteur::GetTableStatut() const
{
    const stSlotLecteur* s = SlotPublie();
    return (s == nullptr || !s->gauche) ? -1 : s->identifiant;
}

int CLecteur::GetIndent() const
{
    const stSlotLecteur* s = SlotPublie();
    return s == nullptr ? -1 : s->identifiant;
}

float CLecteur::GetTableFrequence() const
{
    const stSlotLecteur* s = SlotPublie();
    return (s == nullptr || !s->gauche) ? -1.0f : s->frequenceEch;
}

void CLecteur::PrendSlot()
{
    // Announce the slot before using it, and make sure it is still the published one: a loader that
    // publishes after this point sees the announcement and keeps away from it.
    int k;
    do
    {
        k = slotCourant.load();
        slotEnLecture.store(k);
    } while (slotCourant.load() != k);

    if (k == slotUtilise) return;
    // A new table: the player starts from its beginning at full level.
    slotUtilise = k;
    table = k >= 0 ? &slots[k] : nullptr;
    tablePresente = table != nullptr && table->gauche != nullptr;
    if (table != nullptr)
    {
        if (table->frequenceBase >= 0.0f) frequenceBase = table->frequenceBase;
        unCoup = table->unCoup;
    }
    position = 0.0f;
    frequenceBornee = 1.0;
    niveauCourant = niveauCible = 1.0f;
}

void CLecteur::TraitementModulation()
{
    float* trig = tamponTrigger.Donnees();
    trig[0] = entreeTrigger.SommeElement0();
    if (trig[0] > kSeuilTrigger) triggerEnAttente = 1;

    pitchEchantillon = 0;
    float controle = 0.0f;
    float* buf = tamponPitch.Donnees();
    for (const stEntree& e : entreePitch)
    {
        const float* src = e.source->donnees;
        if (e.source->cadence == kCadenceEchantillon)
        {
            if (!pitchEchantillon)
                for (int i = 0; i < tailleTrame; ++i)
                    buf[i] = src[i] * e.amount;
            else
                for (int i = 0; i < tailleTrame; ++i)
                    buf[i] += src[i] * e.amount;
            pitchEchantillon = 1;
        }
        else
            controle += src[0] * e.amount;
    }
    sommePitchControle = ZeroSiNonFini(controle);
    if (entreePitch.Vide())
        sommePitchLissee = sommePitchControle;
    else if (pitchEchantillon)
        for (int i = 0; i < tailleTrame; ++i)
        {
            PasGlisseLibre(sommePitchLissee, sommePitchControle, coefPitchEch);
            buf[i] = ZeroSiNonFini(buf[i] + sommePitchLissee);
        }
    else
        PasGlisseLibre(sommePitchLissee, sommePitchControle, coefPitchTrame);
}

int CLecteur::TraitementParametre()
{
    double f;
    if (pitchEchantillon)
    {
        // A pass longer than a frame (PlaySample) keeps the last per-sample value.
        const int i = std::min(indexEchantillon, tailleTrame - 1);
        f = frequenceUtilisee * std::pow(kDemiTonFloat, static_cast<double>(tamponPitch[i]));
    }
    else if (sommePitchLissee != 0.0f)
        f = frequenceUtilisee * std::pow(kDemiTonFloat, static_cast<double>(sommePitchLissee));
    else
        f = frequenceUtilisee;
    float ff = static_cast<float>(f) * facteurFrequence;
    ff = std::isfinite(ff) ? std::clamp(ff, kFrequenceMin, kFrequenceMax) : kFrequenceMin;
    if (ff != frequenceBornee)
    {
        frequenceBornee = ff;
        inverseFrequence = 1.0 / ff;
        pas = frequenceBase > 0.0f ? ff / frequenceBase : 1.0f;
    }
    return pitchEchantillon;
}

void CLecteur::Rendu(float* L, float* R, int n, bool externe)
{
    PrendSlot();
    auto silence = [&]
    {
        std::fill_n(L, n, 0.0f);
        if (R != nullptr) std::fill_n(R, n, 0.0f);
    };
    if (!tablePresente || table == nullptr)
    {
        silence();
        return;
    }
    const float* gauche = table->gauche.get();
    const float* droite = table->droite.get();
    const int trames = table->trames;
    const int dernier = table->dernierIndex;
    const bool stereo = table->stereo && droite != nullptr;
    const bool boucle = !unCoup;
    double pos = position;
    float niveau = niveauCourant;

    if (unCoup)
    {
        if (triggerEnAttente)
        {
            const int s = static_cast<int>(positionDepart * static_cast<float>(dernier));
            pos = reverse ? dernier - s : s;
            triggerEnAttente = 0;
            enLecture = 1;
        }
        else if (reverse ? pos <= 0.0 : pos >= dernier)
        {
            silence();
            return;
        }
    }

    bool arrete = false;
    for (int i = 0; i < n; ++i)
    {
        indexEchantillon = i;
        if (i == 0 || pitchEchantillon) TraitementParametre();
        const double p = frequenceBase == 0.0f ? 1.0 : pas;
        PasGlisseLibre(niveau, niveauCible, coefNiveauEch);
        if (!arrete)
        {
            L[i] = Lit(gauche, pos, trames, boucle) * niveau;
            if (R != nullptr)
                R[i] = stereo ? Lit(droite, pos, trames, boucle) * niveau : (externe ? L[i] : 0.0f);
            pos += reverse ? -p : p;
        }
        else
        {
            L[i] = 0.0f;
            if (R != nullptr) R[i] = 0.0f;
        }
        if (reverse ? pos <= 0.0 : pos >= dernier)
        {
            if (unCoup)
            {
                arrete = true;
                enLecture = 0;
            }
            else if (reverse && pos < 0.0)
            {
                pos = std::fmod(pos, static_cast<double>(trames)) + trames;
                if (pos >= trames) pos = 0.0;
            }
            else if (!reverse && pos >= trames)
                pos = std::fmod(pos, static_cast<double>(trames));
        }
    }
    FlushDenormalFloat(&niveau);
    niveauCourant = niveau;
    position = static_cast<float>(pos);
}

void CLecteur::Traitement()
{
    if (!initialise) return;
    if (!proto.sortieUtilisee)
    {
        if (proto.ConsommeEffacer()) ReInitialisation();
        return;
    }
    if (!proto.actif) return;
    TraitementModulation();
    Rendu(sorties[0].Donnees(), sorties[1].Donnees(), tailleTrame, false);
    reinitFaite = 0;
}

int CLecteur::PlaySample(float* left, float* right, int n)
{
    if (!initialise || left == nullptr || n < 1) return 0;
    // Renders straight into the caller's buffers: the module's own records never point at them.
    Rendu(left, right, n, true);
    return enLecture ? 1 : 0;
}
