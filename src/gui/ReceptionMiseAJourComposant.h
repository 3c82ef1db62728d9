// The receiver interface: a second base of every widget. It carries no data; it declares the updates a
// widget can receive from the plug-in side and the questions the editor can ask it. A widget overrides
// what it answers; the defaults do nothing and answer "nothing here". Widgets take it through CWidgetVst
// (WidgetVst.h), which answers the tag, background, index and show/hide questions for all of them.
#pragma once

namespace VSTGUI
{
class CBitmap;
}

class CReceptionMiseAJourComposant
{
public:
    CReceptionMiseAJourComposant() = default;
    CReceptionMiseAJourComposant(const CReceptionMiseAJourComposant&) {}
    CReceptionMiseAJourComposant& operator=(const CReceptionMiseAJourComposant&) { return *this; }
    virtual ~CReceptionMiseAJourComposant() = default;

    virtual void MiseAJourComposant(int index, float valeur) = 0;
    virtual void MiseAJourMenuSousMenu(int, float, float) {}
    virtual void MiseAJourMenuSousMenu2(int, float, float, float) {}
    virtual void MiseAJourEnableMenu(float, int) {}
    virtual void ChangementTypeComposant(int, long) {}
    virtual void AddRemoveComposant(int, int) {}
    virtual void MiseAJourClavier(int, int, int) {}
    virtual void MiseAJourLimiteClavier(int, int, int) {}
    // The widget's tag when (x, y), in frame coordinates, lies in its sensitive area, else -1.
    virtual int GetIndexVST(int, int) { return -1; }
    virtual VSTGUI::CBitmap* GetBackground() { return nullptr; }
    virtual int GetTagVST() { return -1; }
    virtual char* GetItemName(int) { return nullptr; }
    virtual void setMouseActive(int, int) {}
};
