// Loads damaged chunks through setChunk. Input: one mode byte, then either the chunk itself (mode 0)
// or patches of 8 bytes (offset, 4 value bytes) applied to the instrument's own chunk, whose length
// and byte order the mode may change. Checks: nothing is read outside the chunk (it sits in a buffer
// of exactly its size), every checked field is in range afterwards and every text terminated, a chunk
// of this instrument's layout is accepted exactly when its counted values and texts pass, and saving
// and loading again leaves the zone as it is.
#include "PluginFuzz.h"

#include "presets/LigneTexte.h"
#include "state/PlagesChunk.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
const std::vector<unsigned char>& Reference()
{
    static const std::vector<unsigned char> r = []
    {
        void* donnees = nullptr;
        const int n = PluginFuzz()->getChunk(&donnees, false);
        const auto* p = static_cast<const unsigned char*>(donnees);
        return std::vector<unsigned char>(p, p + n);
    }();
    return r;
}

void Verifie(bool condition)
{
    if (!condition) std::abort();
}

bool TexteBon(const char* t, std::size_t taille)
{
    std::size_t n = 0;
    while (n < taille && t[n] != 0)
        if (!CLigneTexte::CaractereAccepte(static_cast<unsigned char>(t[n++]))) return false;
    return n < taille;
}

template <typename T> T Lit(const std::vector<unsigned char>& o, std::size_t octet)
{
    T v;
    std::memcpy(&v, o.data() + octet, sizeof v);
    return v;
}

bool FloatBon(float v, float min, float max)
{
    return !std::isnan(v) && v >= min && v <= max;
}

// Whether every counted check of a native layout-2.0 chunk passes.
bool ChecksPassent(const std::vector<unsigned char>& o)
{
    if (!FloatBon(Lit<float>(o, 4 * 24543), 0, 30) || !FloatBon(Lit<float>(o, 4 * 24544), 0, 30) ||
        !FloatBon(Lit<float>(o, 4 * 24533), 0, 1) || !FloatBon(Lit<float>(o, 4 * 24545), 0, 30))
        return false;
    for (int m = 0; m < 2; ++m)
    {
        const std::size_t base = 4 + sizeof(ParamProgramme_2_0) * static_cast<std::size_t>(m);
        for (const stPlageChunk& p : CPlagesChunk::Plages())
            for (int n = p.Debut; n <= p.Fin; ++n)
                if (p.Compte &&
                    !FloatBon(Lit<float>(o, base + 4 * static_cast<std::size_t>(n)), p.Min, p.Max))
                    return false;
        for (std::size_t c :
             {offsetof(ParamProgramme_2_0, PresetEdite), offsetof(ParamProgramme_2_0, PresetEditeAffiche),
              offsetof(ParamProgramme_2_0, PatternEdite), offsetof(ParamProgramme_2_0, PatternEditeAffiche)})
        {
            const int v = Lit<int>(o, base + c);
            if (v < 0 || v > 1) return false;
        }
        const auto* p = reinterpret_cast<const ParamProgramme_2_0*>(o.data() + base);
        if (!TexteBon(p->NomProgramme, 32) || !TexteBon(p->SequenceAccord, 32)) return false;
        for (const InfoPreset* i : {&p->InfoPresetCourant, &p->InfoPatternCourant})
            for (const char* t : {i->Nom, i->Banque, i->Auteur, i->Projet, i->Genre, i->Type, i->Feeling})
                if (!TexteBon(t, 64)) return false;
        for (const InfoPreset* i : {&p->InfoPresetCourant, &p->InfoPatternCourant})
            if (!TexteBon(i->DateCreation, 16) || !TexteBon(i->DateModification, 16)) return false;
    }
    return true;
}

void VerifieZone(const ZoneChunk_2_0& z)
{
    for (const ParamProgramme_2_0& p : z.Programmes)
    {
        for (const stPlageChunk& plage : CPlagesChunk::Plages())
            for (int n = plage.Debut; n <= plage.Fin; ++n)
                Verifie(FloatBon(p.Valeurs[n], plage.Min, plage.Max));
        for (int t = 0; t < 16; ++t)
        {
            Verifie(p.Valeurs[FlottantProgramme::NbrPointsSpace + t] <= 128.0f);
            Verifie(p.Valeurs[FlottantProgramme::NbrPointsModul + t] <= 128.0f);
        }
        Verifie(std::memchr(p.NomProgramme, 0, 32) != nullptr &&
                std::memchr(p.SequenceAccord, 0, 32) != nullptr);
        for (const InfoPreset* i : {&p.InfoPresetCourant, &p.InfoPatternCourant})
        {
            for (const char* t : {i->Nom, i->Banque, i->Auteur, i->Projet, i->Genre, i->Type, i->Feeling})
                Verifie(TexteBon(t, 64) || std::strcmp(t, "error") == 0);
            Verifie(std::memchr(i->DateCreation, 0, 16) != nullptr &&
                    std::memchr(i->DateModification, 0, 16));
        }
    }
    Verifie(z.TriPatternGroupe == 6.0f && z.ExpressionAsAfter == 0.0f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille < 1) return 0;
    CTeskVd* plugin = PluginFuzz();
    const std::uint8_t mode = donnees[0];
    std::vector<unsigned char> chunk;
    if (mode % 4 == 0)
        chunk.assign(donnees + 1, donnees + taille);
    else
    {
        chunk = Reference();
        for (std::size_t i = 1; i + 8 <= taille; i += 8)
        {
            std::uint32_t decalage;
            std::memcpy(&decalage, donnees + i, 4);
            const std::size_t o = (decalage % (chunk.size() / 4)) * 4;
            std::memcpy(chunk.data() + o, donnees + i + 4, 4);
        }
        if (mode % 4 == 2) chunk.resize(static_cast<std::size_t>(mode) * 400);
        if (mode % 4 == 3)
            for (std::size_t k = 0; k + 4 <= chunk.size(); k += 4)
            {
                std::swap(chunk[k], chunk[k + 3]);
                std::swap(chunk[k + 1], chunk[k + 2]);
            }
    }
    // Exactly the chunk's bytes on the heap, so that a read past them is caught.
    std::vector<unsigned char> tas(chunk);
    plugin->setChunk(tas.empty() ? nullptr : tas.data(), static_cast<VstInt32>(tas.size()), false);
    if (tas.size() >= 4)
    {
        const ZoneChunk_2_0& z = *plugin->Zone();
        VerifieZone(z);
        float v = 0.0f;
        const bool connue = CChunk::LitVersion(tas.data(), false, &v);
        const double d = v;
        const bool layout2 = connue && ((d >= 2.55 && d < 3.0) || d >= 3.05);
        if (layout2 && tas.size() >= sizeof(ZoneChunk_2_0) && plugin->ChargeurChunk().InversionOctets == 0)
            Verifie((plugin->StatusDernierChunk() >= 1) == ChecksPassent(tas));

        // A save and a load of that save change nothing.
        void* sauve = nullptr;
        plugin->getChunk(&sauve, false);
        std::vector<unsigned char> copie(static_cast<unsigned char*>(sauve),
                                         static_cast<unsigned char*>(sauve) + sizeof(ZoneChunk_2_0));
        plugin->setChunk(copie.data(), static_cast<VstInt32>(copie.size()), false);
        Verifie(plugin->StatusDernierChunk() >= 1);
        void* encore = nullptr;
        plugin->getChunk(&encore, false);
        Verifie(std::memcmp(encore, copie.data(), copie.size()) == 0);
    }
    return 0;
}
