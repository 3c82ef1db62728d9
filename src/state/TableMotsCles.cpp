#include "state/TableMotsCles.h"

#include "state/AccesFlottant.h"

#include <array>
#include <cstring>

namespace
{
constexpr int SansIndex = CTableMotsCles::SansIndex;
constexpr int SansChamp = CTableMotsCles::SansChamp;

constexpr stMotCle sTableMotsCles[] = {
#define PARAMETRE(motCle, index, flottant, genre, affecte, indexVst)                                         \
    {#motCle, index, flottant, genre, affecte, indexVst},
#define MOT_CLE_SEUL(motCle, flottant, genre, affecte, indexVst)                                             \
    {#motCle, SansIndex, flottant, genre, affecte, indexVst},
#include "state/Parametres.def"
#undef PARAMETRE
#undef MOT_CLE_SEUL
};

constexpr int Compte(bool stMotCle::*drapeau)
{
    int n = 0;
    for (const stMotCle& e : sTableMotsCles)
        n += (e.*drapeau) ? 1 : 0;
    return n;
}

constexpr int CompteEcrits()
{
    int n = 0;
    for (const stMotCle& e : sTableMotsCles)
        n += e.Index != SansIndex ? 1 : 0;
    return n;
}

static_assert(CompteEcrits() == CTableMotsCles::NombreMotsCles);
static_assert(Compte(&stMotCle::Affecte) == CTableMotsCles::NombreMotsClesAffecte);
static_assert(Compte(&stMotCle::IndexVST) == CTableMotsCles::NombreMotsClesIndexVST);

constexpr int NombreIndex = 497;

// Index to entry, built once from the table.
constexpr std::array<short, NombreIndex> ConstruitParIndex()
{
    std::array<short, NombreIndex> t{};
    for (short& v : t)
        v = -1;
    for (int i = 0; i < static_cast<int>(std::size(sTableMotsCles)); ++i)
        if (sTableMotsCles[i].Index >= 0) t[sTableMotsCles[i].Index] = static_cast<short>(i);
    return t;
}
constexpr std::array<short, NombreIndex> sParIndex = ConstruitParIndex();

const stMotCle* Recherche(const char* motCle, bool stMotCle::*liste)
{
    if (motCle == nullptr) return nullptr;
    for (const stMotCle& e : sTableMotsCles)
        if ((e.*liste) && std::strcmp(e.MotCle, motCle) == 0) return &e;
    return nullptr;
}
} // namespace

std::span<const stMotCle> CTableMotsCles::Entrees()
{
    return sTableMotsCles;
}

const stMotCle* CTableMotsCles::ParIndex(int index)
{
    if (index < 0 || index >= NombreIndex || sParIndex[index] < 0) return nullptr;
    return &sTableMotsCles[sParIndex[index]];
}

int CTableMotsCles::NomParametre(const ParamProgramme_2_0& programme, char* motCle, float* valeur, int index,
                                 char* texte)
{
    const stMotCle* e = ParIndex(index);
    if (e == nullptr)
    {
        std::strcpy(motCle, MotCleParDefaut);
        return kSansMotCle;
    }
    std::strcpy(motCle, e->MotCle);
    switch (e->Genre)
    {
    case kMotCleTexte:
        if (texte != nullptr)
        {
            std::memcpy(texte, programme.SequenceAccord, sizeof(programme.SequenceAccord));
            texte[sizeof(programme.SequenceAccord) - 1] = 0;
        }
        break;
    case kMotCleBloc: *valeur = 0.0f; break;
    default: *valeur = e->Flottant == SansChamp ? 0.0f : LireFlottant(programme.Valeurs[e->Flottant]); break;
    }
    return e->Genre;
}

int CTableMotsCles::IndexVST(const char* motCle)
{
    const stMotCle* e = Recherche(motCle, &stMotCle::IndexVST);
    return e != nullptr ? e->Index : 0;
}

int CTableMotsCles::AffecteParametre(ParamProgramme_2_0& programme, const char* motCle, float valeur,
                                     const stReglesAffectation& regles)
{
    const stMotCle* e = Recherche(motCle, &stMotCle::Affecte);
    if (e == nullptr) return 0;
    float* v = programme.Valeurs;
    switch (e->Flottant)
    {
    case FlottantProgramme::AdsrTimeFactor:
        EcrireFlottant(v[FlottantProgramme::AdsrTimeFactor], valeur);
        EcrireFlottant(v[FlottantProgramme::Adsr2TimeFactor], valeur);
        return 1;
    case FlottantProgramme::AdsrKeyTrack:
        EcrireFlottant(v[FlottantProgramme::AdsrKeyTrack], valeur);
        EcrireFlottant(v[FlottantProgramme::Adsr2KeyTrack], valeur);
        return 1;
    case FlottantMotCle::NOISE_S_H: // did not exist before layout version 2
        EcrireFlottant(v[FlottantMotCle::NOISE_S_H], regles.VersionCopie < 2.0f ? 0.0f : valeur);
        return 1;
    case FlottantProgramme::SequencerRec: EcrireFlottant(v[FlottantProgramme::SequencerRec], 0.0f); return 1;
    case FlottantProgramme::SelectAffichage:
    case FlottantProgramme::SelectAffichageEffect:
    case FlottantProgramme::SelectLfo:
        if (!regles.GuiSuitPreset) return 0;
        break;
    case FlottantProgramme::VolumeGeneral:
        if (!regles.NiveauSuitPreset) return 0;
        break;
    default: break;
    }
    EcrireFlottant(v[e->Flottant], valeur);
    return 1;
}
