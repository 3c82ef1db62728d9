// The editor's widget catalogue: the registry with, for every widget kind the panels build, the ordered
// list of descriptor records at the GUI size in use.
//
// - Sizes: mode 0 full size (factor 1), 1 medium (6/7), 2 small (5/7); the editor always runs at mode 2.
//   Any other mode keeps full-size ids and metrics.
// - Bitmap ids below 8000 have one picture per size (id, id + 10000, id + 20000); from 8000 up one picture
//   serves every size (gestionFullReduced). A few rows fetch their id as it stands.
// - Metrics marked as scaled go through TraiteFactor: factor x value + 0.5 (mode 2) or + 0.6 (mode 1),
//   truncated; every other number is the same at every size.
// - Each kind is filled on its first lookup with the mode current then, in one go, every row in index
//   order: rows no panel uses and rows that repeat another are built all the same, so every row keeps its
//   index. A later setTypeGUI changes only kinds not yet filled. A lookup outside a kind gives null and
//   the factory entries then build nothing.
//
// Kinds and counts: fader 3, knob 5, switch 3, multi-position switch 40, LED 2, push button 26, pad 2,
// curve display 2 (the first by size; only the last outside modes 0 to 2), menu 18, text 9, value pop-up
// 1, keyboard 1 (three variants by size); the classic keyboard's hook appends nothing, the other kinds keep
// the registry's empty hooks.
//
// Records hold bitmaps from the process-wide cache and never own them. Editor thread only.
#pragma once

#include "gui/InterfaceComposantGraphique.h"

#include <vstgui/lib/ccolor.h>

// Font colour of every menu and text display, and the second colour of the same records.
extern const VSTGUI::CColor kColorAffValue;
extern const VSTGUI::CColor kColorFondValue;
// Kept with the two above; nothing reads them.
extern const VSTGUI::CColor kCColorNoir;
extern const VSTGUI::CColor kCColorBlanc;

class CTeskVdInterfaceGUI : public CInterfaceComposantGraphique
{
public:
    static constexpr int kModeComplet = 0;
    static constexpr int kModeMoyen = 1;
    static constexpr int kModeReduit = 2;

    // --- TeskVdInterfaceGUI.cpp
    explicit CTeskVdInterfaceGUI(VSTGUI::CFrame* frame);

    // Stored as given, no check; call before the first panel is built.
    void setTypeGUI(int type, double facteur);
    int GetTypeGUI() const { return mTypeGUI; }
    double GetFacteur() const { return mFacteur; }

    // The id of a full-size bitmap at the current size.
    int gestionFullReduced(int id) const;
    // A full-size pixel metric at the current size.
    int TraiteFactor(int valeur) const;

    // --- TeskVdInterfaceGUIBoutons.cpp: faders, knobs, switches, LEDs
    void CreationTypeBoutonLineaire() override;
    void CreationTypeBoutonRotatif() override;
    void CreationTypeSwitch() override;
    void CreationTypeLed() override;
    // --- TeskVdInterfaceGUISwitchXPos.cpp
    void CreationTypeSwitchXPos() override;
    // --- TeskVdInterfaceGUIKick.cpp
    void CreationTypeKick() override;
    // --- TeskVdInterfaceGUIChoix.cpp: menus and text displays
    void CreationTypeChoix() override;
    void CreationTypeAfficheTexte() override;
    // --- TeskVdInterfaceGUIClavier.cpp: keyboards, value pop-up, pads, curve displays
    void CreationTypeClavierNouveau() override;
    void CreationTypeClavier() override;
    void CreationTypePopUp() override;
    void CreationTypeComposant2D() override;
    void CreationTypeAffichageCourbe() override;

    // A metric of the tables: n as it stands, or TraiteFactor(n) + correction when scaled.
    struct Mesure
    {
        constexpr Mesure(int n) : n(n) {} // NOLINT: a plain number in the tables
        constexpr Mesure(int n, bool echelle, int correction) : n(n), echelle(echelle), correction(correction)
        {
        }
        int n;
        bool echelle = false;
        int correction = 0;
    };
    static constexpr Mesure S(int n, int correction = 0) { return Mesure(n, true, correction); }
    // A bitmap id of the tables: mapped to the current size, or fetched as it stands (Direct); kAucune is
    // no bitmap.
    static constexpr int kAucune = -1;
    struct Id
    {
        constexpr Id(int id) : id(id) {} // NOLINT: a plain id in the tables
        constexpr Id(int id, bool direct) : id(id), direct(direct) {}
        int id;
        bool direct = false;
    };
    static constexpr Id Direct(int id) { return Id(id, true); }

protected:
    // --- TeskVdInterfaceGUI.cpp
    int Evalue(Mesure m) const;
    // The cached bitmap of a full-size id at the current size; null for kAucune.
    VSTGUI::CBitmap* Image(Id id) const;

private:
    int mTypeGUI = kModeComplet;
    double mFacteur = 1.0;
};
