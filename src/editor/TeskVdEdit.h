// The plug-in's editor object.
//
// Temporary form: it exists and answers the calls the plug-in makes of it, but does not register with
// the effect, so the plug-in declares no editor and the editor opcodes answer 0.
#pragma once

#include "platform/vst/AEffEditor.h"

class TeskVdEdit : public AEffEditor
{
public:
    TeskVdEdit(AudioEffect* effet, int tailleGui) : AEffEditor(effet), mTailleGui(tailleGui) {}
    bool setKnobMode(VstInt32 mode) override
    {
        mModeBouton = mode;
        return true;
    }
    int RetourneTailleGui() const { return mTailleGui; }

    // Refreshes after a change of the preset libraries; they do nothing while the window is closed.
    void MiseAjourMenuPreset(int) {}
    void MiseAjourMenuPresetSequencer(int) {}
    void MiseAjourComposantGraphique(int, float) {}
    void MiseAJourInfoPresets() {}
    void ChangementTypeComposant(int, int) {}
    void MiseAjourTableViewPreset(int) {}
    int RetourneModeBouton() const { return mModeBouton; }

private:
    int mTailleGui;
    int mModeBouton = 0;
};
