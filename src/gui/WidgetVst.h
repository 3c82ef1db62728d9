// What every widget shares, around its VSTGUI base (CWidgetVst<CCopieDetachee<VSTGUI::CControl>>, or
// CWidgetVst<CSwitchCopiable>): the receiver interface, the plug-in's proxy, the container it shows and hides
// itself in, its attached flag and its sensitive area, with the answers built on them. A widget passes the
// proxy and the container first, then its base's arguments; a container of nullptr leaves it always shown.
//   GetTagVST      the tag (-1 for a base that has none)
//   GetBackground  the background bitmap
//   GetIndexVST    the tag while shown and (x, y), in frame coordinates, lies in zoneFrame (empty: never)
//   AddRemoveComposant  shows or hides it (VisibiliteWidget::Affiche); invalidated afterwards, whatever it
//                  did, when repeintAffichage is set
#pragma once

#include "gui/ReceptionMiseAJourComposant.h"
#include "gui/VisibiliteWidget.h"

#include <type_traits>
#include <utility>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

template <class Base> class CWidgetVst : public Base, public CReceptionMiseAJourComposant
{
public:
    template <class... Arguments>
    CWidgetVst(CInterfaceEffetVst* interface, VSTGUI::CViewContainer* conteneur, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), interface(interface), conteneur(conteneur)
    {
    }
    CWidgetVst(const CWidgetVst&) = default;
    // For a widget whose copy builds its base through the main constructor: the plumbing is autre's.
    template <class... Arguments>
    CWidgetVst(const CWidgetVst& autre, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), CReceptionMiseAJourComposant(autre),
          interface(autre.interface), conteneur(autre.conteneur), attache(autre.attache),
          zoneFrame(autre.zoneFrame), repeintAffichage(autre.repeintAffichage)
    {
    }

    int GetTagVST() override
    {
        if constexpr (std::is_base_of_v<VSTGUI::CControl, Base>)
            return this->getTag();
        else
            return -1;
    }
    VSTGUI::CBitmap* GetBackground() override { return this->getBackground(); }
    int GetIndexVST(int x, int y) override
    {
        return attache && zoneFrame.pointInside(VSTGUI::CPoint(x, y)) ? GetTagVST() : -1;
    }
    void AddRemoveComposant(int, int ajoute) override
    {
        VisibiliteWidget::Affiche(this, conteneur, interface, attache, ajoute);
        if (repeintAffichage) this->invalid();
    }

protected:
    CInterfaceEffetVst* interface;
    VSTGUI::CViewContainer* conteneur;
    int attache = 1;
    VSTGUI::CRect zoneFrame;
    bool repeintAffichage = false;
};
