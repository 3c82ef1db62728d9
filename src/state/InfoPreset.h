// Information record of one preset or sequencer pattern. It is stored twice inside every program
// record of the state zone, so its field order, widths and reserved tail are a saved format.
#pragma once

#include <cstddef>
#include <cstdint>

struct InfoPreset
{
    char Nom[64];
    char Banque[64];
    char Auteur[64];
    char Projet[64];
    char Genre[64];
    char Type[64];
    char Feeling[64];
    std::int32_t Favori;
    char DateCreation[16];
    char DateModification[16];
    char Texte[64];
    std::int32_t Usine;
    std::int32_t Numero;
    std::int32_t NbrSampleTotal;
    std::int32_t Stereo;
    std::int32_t FreqEch;
    float Pitch;
    std::int32_t Identificateur;
    std::int32_t FavorisSeuls;
    std::int32_t CacheNonAimes;
    std::int32_t CacheUsine;
    unsigned char Reserve[128];
};

static_assert(sizeof(InfoPreset) == 716);
static_assert(offsetof(InfoPreset, Banque) == 64);
static_assert(offsetof(InfoPreset, Auteur) == 128);
static_assert(offsetof(InfoPreset, Projet) == 192);
static_assert(offsetof(InfoPreset, Genre) == 256);
static_assert(offsetof(InfoPreset, Type) == 320);
static_assert(offsetof(InfoPreset, Feeling) == 384);
static_assert(offsetof(InfoPreset, Favori) == 448);
static_assert(offsetof(InfoPreset, DateCreation) == 452);
static_assert(offsetof(InfoPreset, DateModification) == 468);
static_assert(offsetof(InfoPreset, Texte) == 484);
static_assert(offsetof(InfoPreset, Usine) == 548);
static_assert(offsetof(InfoPreset, Numero) == 552);
static_assert(offsetof(InfoPreset, NbrSampleTotal) == 556);
static_assert(offsetof(InfoPreset, Stereo) == 560);
static_assert(offsetof(InfoPreset, FreqEch) == 564);
static_assert(offsetof(InfoPreset, Pitch) == 568);
static_assert(offsetof(InfoPreset, Identificateur) == 572);
static_assert(offsetof(InfoPreset, FavorisSeuls) == 576);
static_assert(offsetof(InfoPreset, CacheNonAimes) == 580);
static_assert(offsetof(InfoPreset, CacheUsine) == 584);
static_assert(offsetof(InfoPreset, Reserve) == 588);
