// The drop-down menu, top level or sub-menu. Its value is the index of its current entry (separators and
// sub-menu entries count), truncated toward zero; a new menu has none (-1). The registry selects an
// entry, an entry and a sub-menu entry (two or three levels), or enables entries; a pick in a sub-menu
// sets that sub-menu's value and tells its own listener. Besides VSTGUI's tag it keeps a global tag (the
// parameter a sub-menu's pick addresses), a menu tag and a parent tag; it can show another text in place
// of the current entry, or, in display modes 1 and 2, the current entry of the sub-menu under its own.
// The catalogue's style bits map to VSTGUI's: 1024 check marks (+1: toggled marks), 2048 no text, 4096 no
// drawing. It takes no keys. A non-finite value is ignored; an index naming no entry selects nothing.
// VSTGUI's drawn menu (X11) stops at the frame's bottom and scrolls only by the wheel: a flat menu with
// more entries than the frame's height holds shows, for the time of a pop-up, the entries that fit but
// one, then a last entry "More" whose sub-menu holds the rest; a pick there is the flat menu's pick.
// The face's text keeps clear of the arrow the artwork draws at a menu face's right end (kZoneFleche
// pixels): a text too wide to stay clear centred on the whole face is centred left of the arrow.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vstgui/lib/controls/coptionmenu.h>
#include <vstgui/lib/controls/ioptionmenulistener.h>

class CInterfaceEffetVst;

class CChoix : public CWidgetVst<CCopieDetachee<VSTGUI::COptionMenu>>,
               public VSTGUI::OptionMenuListenerAdapter
{
public:
    static constexpr int kTailleAutreTexte = 512;
    static constexpr long kStyleCoche = 1024;
    static constexpr long kStyleBascule = 1;
    static constexpr long kStyleSansTexte = 2048;
    static constexpr long kStyleSansDessin = 4096;
    static constexpr VSTGUI::CCoord kZoneFleche = 11;

    CChoix(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag, VSTGUI::CBitmap* fond,
           VSTGUI::CBitmap* fondEnfonce, VSTGUI::CBitmap* bitmapLibre, long style, long entierLibre,
           CInterfaceEffetVst* interface);
    CChoix(const CChoix& autre);
    ~CChoix() noexcept override;

    VSTGUI::CView* newCopy() const override { return new CChoix(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    void drawPlatformText(VSTGUI::CDrawContext* contexte, const VSTGUI::UTF8String& texte) override;
    using CWidgetVst::drawPlatformText;
    int32_t onKeyDown(VstKeyCode&) override { return -1; }
    void onKeyboardEvent(VSTGUI::KeyboardEvent&) override {}
    bool onOptionMenuSetPopupResult(VSTGUI::COptionMenu* menu, VSTGUI::COptionMenu* choisi,
                                    int32_t index) override;
    // The drawn menu's mark of the current entry at each pop-up: it stands for the pop-up only and
    // leaves the marks set on other entries.
    bool checkEntryAlone(int32_t index) override;
    void onOptionMenuPrePopup(VSTGUI::COptionMenu* menu) override;
    void onOptionMenuPostPopup(VSTGUI::COptionMenu* menu) override;
    // The rows of VSTGUI's drawn menu that fit the frame's height.
    static int LignesMenu(const VSTGUI::CFrame* frame);

    VSTGUI::CMenuItem* AjoutMenu(const char* titre, int actif);
    VSTGUI::CMenuItem* AjoutSousMenu(CChoix* sousMenu, const char* titre);
    void setEntry(int index, const char* titre, int actif);
    void setEnable(int index, int actif);
    void SetSousMenuDisplayMode(int mode, int) { modeSousMenu = mode; }
    void SetOtherString(int drapeau, const char* texte);
    // The text shown in place of the current entry, null while the face shows the entry.
    const char* AutreTexte() const { return autreTexteActif ? autreTexte : nullptr; }
    void SetTagGlobal(int t) { tagGlobal = t; }
    int GetTagGlobal() const { return tagGlobal; }
    void SetTagMenu(int t) { tagMenu = t; }
    int GetTagMenu() const { return tagMenu; }
    void SetTagParent(int t) { tagParent = t; }
    int GetTagParent() const { return tagParent; }
    float getValueMenu() const;
    float getValueSousMenu() const;
    void UncheckAll();
    void setNewPosition(int x, int y);
    // The VSTGUI style of a catalogue style word.
    static int32_t StyleVstgui(long style);

    void MiseAJourComposant(int tag, float valeur) override;
    void MiseAJourMenuSousMenu(int tag, float entree, float sousEntree) override;
    void MiseAJourMenuSousMenu2(int tag, float entree, float sousEntree, float sousSousEntree) override;
    void MiseAJourEnableMenu(float entree, int actif) override;
    void ChangementTypeComposant(int tag, long type) override;
    char* GetItemName(int index) override;

private:
    // Makes entry trunc(v) of `menu` current as VSTGUI would, without its rounding; false when none.
    static bool Selectionne(VSTGUI::COptionMenu* menu, float v);
    VSTGUI::COptionMenu* SousMenuCourant() const;
    void DessineTitre(VSTGUI::CDrawContext* contexte, VSTGUI::CMenuItem* entree);
    // Folds the entries past the frame's height into the "More" sub-menu; unfolds them.
    void PlieSuite();
    void DeplieSuite();

    int positionX, positionY;
    long entierLibre;
    VSTGUI::CBitmap* bitmap1;
    VSTGUI::CBitmap* bitmapLibre;
    VSTGUI::CBitmap* bitmap0;
    int autreTexteActif = 0;
    int modeSousMenu = 0;
    int tagGlobal;
    int tagMenu = 0;
    int tagParent = 0;
    int32_t marqueProvisoire = -1; // the entry marked for the pop-up on screen only, -1 none
    char autreTexte[kTailleAutreTexte] = {};
    VSTGUI::SharedPointer<VSTGUI::COptionMenu> suite; // the folded entries during a pop-up, else null
    int32_t premiereSuite = -1;                       // the flat index of the sub-menu's first entry
};
