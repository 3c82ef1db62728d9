// A VST plug-in that records every call and writes a ramp: frame k of all it has rendered is k on the
// left and -k on the right. With FAUX_SANS_ENTREE defined it exports no VSTPluginMain.
#include "faux/CompteursFaux.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace
{
stCompteursFaux sCompteurs;
std::vector<unsigned char> sChunk;

void Note(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    if (sCompteurs.nombreAppels >= kMaxAppelsFaux) return;
    stAppelFaux& a = sCompteurs.appels[sCompteurs.nombreAppels++];
    a = stAppelFaux{opcode, index, value, opt, 0, {}, ptr};
    if (opcode == effProcessEvents && ptr)
    {
        auto* liste = static_cast<VstEvents*>(ptr);
        a.nombreEvenements = liste->numEvents;
        if (liste->numEvents > 0) std::memcpy(&a.evenement, liste->events[0], sizeof a.evenement);
    }
}

xcb_connection_t* sConnexion = nullptr;

// The editor's window as a child of the host's, on a connection of the fake's own.
void OuvreEditeur(void* parent)
{
    if (!parent) return;
    if (!sConnexion) sConnexion = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(sConnexion)) return;
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(sConnexion)).data;
    sCompteurs.fenetreEditeur = xcb_generate_id(sConnexion);
    xcb_create_window(sConnexion, XCB_COPY_FROM_PARENT, sCompteurs.fenetreEditeur,
                      static_cast<xcb_window_t>(reinterpret_cast<std::uintptr_t>(parent)), 0, 0,
                      stCompteursFaux::kLargeurEditeur, stCompteursFaux::kHauteurEditeur, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, ecran->root_visual, 0, nullptr);
    xcb_map_window(sConnexion, sCompteurs.fenetreEditeur);
    // A round trip: the server has made the window before the view, on its own connection, looks for it.
    std::free(xcb_get_input_focus_reply(sConnexion, xcb_get_input_focus(sConnexion), nullptr));
}

void FermeEditeur()
{
    if (!sCompteurs.fenetreEditeur) return;
    xcb_destroy_window(sConnexion, sCompteurs.fenetreEditeur);
    xcb_flush(sConnexion);
    sCompteurs.fenetreEditeur = 0;
}

[[maybe_unused]] VstIntPtr Dispatcher(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                      void* ptr, float opt)
{
    Note(opcode, index, value, ptr, opt);
    switch (opcode)
    {
    case effClose:
        --sCompteurs.effetsVivants;
        delete effet;
        return 1;
    case effEditOpen: OuvreEditeur(ptr); return 1;
    case effEditClose: FermeEditeur(); return 0;
    case effGetParamName:
        if (ptr && index >= 0 && index < kParametresFaux)
            std::strcpy(static_cast<char*>(ptr), sCompteurs.noms[index]);
        return 0;
    case effGetChunk:
        sChunk.assign(static_cast<std::size_t>(std::max<VstIntPtr>(sCompteurs.tailleChunk, 1)), 0x5A);
        if (ptr) *static_cast<void**>(ptr) = sCompteurs.chunkSansDonnees ? nullptr : sChunk.data();
        return sCompteurs.tailleChunk;
    default: return 0;
    }
}

[[maybe_unused]] void Traitement(AEffect*, float**, float** sorties, VstInt32 n)
{
    if (sCompteurs.nombreTraitements < kMaxAppelsFaux) sCompteurs.trames[sCompteurs.nombreTraitements] = n;
    ++sCompteurs.nombreTraitements;
    for (VstInt32 i = 0; i < n; ++i)
    {
        const auto k = static_cast<float>(sCompteurs.tramesEcrites + i);
        sorties[0][i] = k;
        sorties[1][i] = -k;
    }
    sCompteurs.tramesEcrites += n;
}

[[maybe_unused]] void EcritParametre(AEffect*, VstInt32 index, float valeur)
{
    ++sCompteurs.nombreEcritures;
    if (index >= 0 && index < kParametresFaux) sCompteurs.valeurs[index] = valeur;
}

[[maybe_unused]] float LitParametre(AEffect*, VstInt32 index)
{
    return (index >= 0 && index < kParametresFaux) ? sCompteurs.valeurs[index] : 0.0f;
}
} // namespace

extern "C" __attribute__((visibility("default"))) stCompteursFaux* CompteursFaux()
{
    return &sCompteurs;
}

#ifndef FAUX_SANS_ENTREE
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback hote)
{
    ++sCompteurs.appelsEntree;
    if (sCompteurs.entreeNulle || !hote) return nullptr;
    auto* effet = new AEffect{};
    effet->magic = kEffectMagic;
    effet->dispatcher = &Dispatcher;
    effet->setParameter = &EcritParametre;
    effet->getParameter = &LitParametre;
    effet->processReplacing = &Traitement;
    effet->numParams = kParametresFaux;
    effet->numOutputs = 2;
    sCompteurs.hote = hote;
    sCompteurs.dernierEffet = effet;
    ++sCompteurs.effetsVivants;
    return effet;
}
#endif
