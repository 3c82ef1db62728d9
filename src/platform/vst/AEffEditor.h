// Base of a plug-in editor as the VST 2.4 dispatcher reaches it: rectangle, open, close, idle and the
// old draw/mouse/key entries. An editor registers itself with its effect through AudioEffect::setEditor.
#pragma once

#include "platform/vst/AEffect.h"

class AudioEffect;

class AEffEditor
{
public:
    explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect) {}
    virtual ~AEffEditor() = default;

    virtual bool getRect(ERect** rect)
    {
        *rect = nullptr;
        return false;
    }
    virtual bool open(void* ptr)
    {
        systemWindow = ptr;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual bool isOpen() { return systemWindow != nullptr; }
    virtual void idle() {}
    virtual void draw(ERect*) {}
    virtual VstInt32 mouse(VstInt32, VstInt32) { return 0; }
    virtual bool onWheel(float) { return false; }
    virtual bool onKeyDown(VstInt32, VstInt32, float) { return false; }
    virtual bool onKeyUp(VstInt32, VstInt32, float) { return false; }
    virtual bool setKnobMode(VstInt32) { return false; }

    AudioEffect* getEffect() { return effect; }

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
