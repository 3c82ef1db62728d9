// Our VST 2.4 plug-in base: owns the AEffect record handed to the host, turns dispatcher calls into
// virtual calls with the standard default answers, and wraps the host callback.
#pragma once

#include "platform/vst/AEffEditor.h"
#include "platform/vst/AEffect.h"

#include <vector>

class AudioEffect
{
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect();

    AEffect* getAeffect() { return &cEffect; }
    audioMasterCallback getAudioMaster() const { return audioMaster; }

    // Dispatcher: every host opcode arrives here and is turned into a virtual call.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}

    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(VstInt32 size) { blockSize = size; }
    float getSampleRate() const { return sampleRate; }
    VstInt32 getBlockSize() const { return blockSize; }

    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    virtual void processDoubleReplacing(double**, double**, VstInt32) {}
    // The old accumulating call: renders through processReplacing and adds to the outputs.
    virtual void process(float** inputs, float** outputs, VstInt32 sampleFrames);

    virtual void setParameter(VstInt32, float) {}
    virtual float getParameter(VstInt32) { return 0.0f; }
    virtual void setParameterAutomated(VstInt32 index, float value);
    // The edit gesture around a parameter change, told to the host (audioMasterBeginEdit/EndEdit).
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);

    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgram(VstInt32 program) { curProgram = program; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { *name = 0; }
    virtual void getParameterLabel(VstInt32, char* label) { *label = 0; }
    virtual void getParameterDisplay(VstInt32, char* text) { *text = 0; }
    virtual void getParameterName(VstInt32, char* text) { *text = 0; }
    virtual VstInt32 getChunk(void**, bool = false) { return 0; }
    virtual VstInt32 setChunk(void*, VstInt32, bool = false) { return 0; }

    AEffEditor* getEditor() { return editor; }
    // The effect owns its editor from here on and deletes it with itself. An editor that another
    // replaces is kept and deleted with the effect too, unless its creator deletes it first: an editor
    // being deleted tells the effect through forgetEditor, so none is ever freed twice.
    void setEditor(AEffEditor* e);
    // Called by an editor being deleted: the effect forgets it, current or replaced, and deletes it
    // no more.
    void forgetEditor(AEffEditor* e);

    void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 n) { cEffect.numInputs = n; }
    void setNumOutputs(VstInt32 n) { cEffect.numOutputs = n; }
    void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    void setEditorFlag(bool on);
    void canProcessReplacing(bool on = true);
    void canDoubleReplacing(bool on = true);
    void programsAreChunks(bool on = true);

    virtual VstInt32 getMasterVersion();
    virtual VstInt32 getCurrentUniqueId();
    virtual void masterIdle();

    // Host callback; answers 0 when the effect was built without a host.
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);

    // Set when construction could not complete for lack of memory.
    bool oome = false;

protected:
    void setFlag(VstInt32 flag, bool on);

    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    std::vector<AEffEditor*> replacedEditors;
    float sampleRate = 44100.0f;
    VstInt32 blockSize = 1024;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 curProgram = 0;
    AEffect cEffect;
};
