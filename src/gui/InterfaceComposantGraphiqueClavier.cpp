// The registry's factory entry of the on-screen keyboard.
#include "gui/ElementClavierNouveau.h"
#include "gui/InterfaceComposantGraphique.h"

#include <cstdint>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

CElementClavierNouveau* CInterfaceComposantGraphique::InitClavierNouveau(long x, long y, long tag, long type,
                                                                         IControlListener* ecouteur,
                                                                         CViewContainer* conteneur)
{
    CTypeClavierNouveau* desc = GetTypeClavierNouveau(static_cast<int>(type));
    CViewContainer* parent = conteneur ? conteneur : parentDefaut;
    if (!desc || !proxy || !parent) return nullptr;
    // the sums formed in 64 bits
    const int64_t gauche = x, haut = y;
    const CRect vue(static_cast<double>(gauche), static_cast<double>(haut),
                    static_cast<double>(gauche + desc->largeur), static_cast<double>(haut + desc->hauteur));
    auto* clavier = new CElementClavierNouveau(vue, ecouteur, static_cast<int>(tag), proxy,
                                               desc->premiereOctave, desc->derniereOctave, desc->premiereNote,
                                               desc->derniereNote, desc, desc->fond);
    parent->addView(clavier);
    addParameterListener(static_cast<int>(tag), clavier);
    return clavier;
}
