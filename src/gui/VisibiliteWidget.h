// Showing, hiding, moving and hover for every widget kind. Hiding takes a widget out of the container it
// was built in without releasing it (it keeps its state) and hands it to the registry, which releases it
// if the editor closes while it is hidden; showing puts it back; the attached flag makes both idempotent.
// A move invalidates the old rectangle, then the new one.
#pragma once

#include "gui/InterfaceComposantGraphique.h"
#include "gui/InterfaceEffetVst.h"

#include <vstgui/lib/cviewcontainer.h>

namespace VisibiliteWidget
{
// True when the widget was shown or hidden.
inline bool Affiche(VSTGUI::CView* vue, VSTGUI::CViewContainer* conteneur, CInterfaceEffetVst* interface,
                    int& attache, int ajoute)
{
    if (!conteneur) return false;
    CInterfaceComposantGraphique* registre =
        interface ? interface->getInterfaceComposantGraphique() : nullptr;
    if (ajoute && !attache)
    {
        attache = 1;
        if (registre) registre->OublieCache(vue);
        conteneur->addView(vue);
        return true;
    }
    if (!ajoute && attache)
    {
        attache = 0;
        vue->invalid(); // the place it leaves
        conteneur->removeView(vue, false);
        if (registre) registre->RetientCache(vue);
        return true;
    }
    return false;
}
// Moves the view and its mouseable area by (dx, dy).
inline void Deplace(VSTGUI::CView* vue, VSTGUI::CCoord dx, VSTGUI::CCoord dy)
{
    vue->invalid();
    VSTGUI::CRect taille = vue->getViewSize();
    taille.offset(dx, dy);
    vue->setViewSize(taille, true);
    vue->setMouseableArea(taille);
    vue->setDirty(true);
    vue->invalid();
}

// Entering shows the look-1 bitmap, leaving the look-0 one, when hover is on and look 1 exists.
inline void Survol(VSTGUI::CView* vue, int survol, VSTGUI::CBitmap* look0, VSTGUI::CBitmap* look1, bool entre)
{
    if (survol && look1) vue->setBackground(entre ? look1 : look0);
    vue->invalid();
}
} // namespace VisibiliteWidget
