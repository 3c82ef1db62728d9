// Showing and hiding a widget in the container it was built in, for every widget kind: hiding takes it out
// without releasing it (it keeps its state) and hands it to the registry, which releases it if the editor
// closes while it is hidden; showing puts it back. The attached flag makes both idempotent.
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
} // namespace VisibiliteWidget
