// The plug-in's editor object. The plug-in creates it once, without a window; the host opens and closes
// its window any number of times. Its size is the size of the background bitmap 40000.
//
// Temporary form: until the editor's panels exist, the window shows a test panel (the background and
// plain controls on the generated art), and the plug-in-side operations reach no widget.
#pragma once

#include "gui/AEffGUIEditor.h"

#include <vstgui/lib/controls/icontrollistener.h>

namespace VSTGUI
{
class CBitmap;
}

class TeskVdEdit : public AEffGUIEditor, public VSTGUI::IControlListener
{
public:
    TeskVdEdit(AudioEffect* effet, int tailleGui);
    ~TeskVdEdit() override;

    bool open(void* ptr) override;
    void close() override;

    void valueChanged(VSTGUI::CControl* controle) override;

    int RetourneTailleGui() const { return mTailleGui; }
    int RetourneModeBouton() const { return getKnobMode(); }

    // Builds the test panel on the open frame.
    static void ConstructionPanneauTest(VSTGUI::CFrame* frame, VSTGUI::IControlListener* ecouteur,
                                        AudioEffect* effet);

    // Refreshes after a change of the preset libraries; they do nothing while the window is closed.
    void MiseAjourMenuPreset(int) {}
    void MiseAjourMenuPresetSequencer(int) {}
    void MiseAjourComposantGraphique(int, float) {}
    void MiseAJourInfoPresets() {}
    void ChangementTypeComposant(int, int) {}
    void MiseAjourTableViewPreset(int) {}

private:
    int mTailleGui;
    VSTGUI::CBitmap* mFond = nullptr;
};
