#include "platform/vst/AudioEffect.h"

#include <algorithm>
#include <cstring>

namespace
{
AudioEffect* objet(AEffect* e)
{
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

extern "C" VstIntPtr dispatcherTrampoline(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt)
{
    AudioEffect* effet = objet(e);
    if (!effet) return 0;
    VstIntPtr resultat = effet->dispatcher(opcode, index, value, ptr, opt);
    if (opcode == effClose)
    {
        // The host gives the object up: it is deleted here, after the dispatcher has returned, so that
        // nothing of the object is in use while it is destroyed.
        delete effet;
        return 1;
    }
    return resultat;
}

extern "C" void processTrampoline(AEffect* e, float** in, float** out, VstInt32 n)
{
    if (AudioEffect* effet = objet(e)) effet->process(in, out, n);
}

extern "C" void processReplacingTrampoline(AEffect* e, float** in, float** out, VstInt32 n)
{
    if (AudioEffect* effet = objet(e)) effet->processReplacing(in, out, n);
}

extern "C" void processDoubleReplacingTrampoline(AEffect* e, double** in, double** out, VstInt32 n)
{
    if (AudioEffect* effet = objet(e)) effet->processDoubleReplacing(in, out, n);
}

extern "C" void setParameterTrampoline(AEffect* e, VstInt32 index, float value)
{
    if (AudioEffect* effet = objet(e)) effet->setParameter(index, value);
}

extern "C" float getParameterTrampoline(AEffect* e, VstInt32 index)
{
    AudioEffect* effet = objet(e);
    return effet ? effet->getParameter(index) : 0.0f;
}
} // namespace

AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs), numParams(params)
{
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatcherTrampoline;
    cEffect.process = processTrampoline;
    cEffect.setParameter = setParameterTrampoline;
    cEffect.getParameter = getParameterTrampoline;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = effFlagsCanReplacing;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = CCONST('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingTrampoline;
    cEffect.processDoubleReplacing = processDoubleReplacingTrampoline;
}

AudioEffect::~AudioEffect()
{
    // Taken out first: each editor deleted here forgets itself on the way.
    AEffEditor* courant = editor;
    editor = nullptr;
    std::vector<AEffEditor*> remplaces;
    remplaces.swap(replacedEditors);
    delete courant;
    for (AEffEditor* e : remplaces)
        delete e;
}

void AudioEffect::setFlag(VstInt32 flag, bool on)
{
    if (on)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

void AudioEffect::setEditor(AEffEditor* e)
{
    if (editor != e)
    {
        std::erase(replacedEditors, e);
        if (editor != nullptr) replacedEditors.push_back(editor);
        editor = e;
    }
    setEditorFlag(e != nullptr);
}

void AudioEffect::forgetEditor(AEffEditor* e)
{
    if (e == nullptr) return;
    std::erase(replacedEditors, e);
    if (editor == e)
    {
        editor = nullptr;
        setEditorFlag(false);
    }
}

void AudioEffect::setEditorFlag(bool on)
{
    setFlag(effFlagsHasEditor, on);
}

void AudioEffect::canProcessReplacing(bool on)
{
    setFlag(effFlagsCanReplacing, on);
}

void AudioEffect::canDoubleReplacing(bool on)
{
    setFlag(effFlagsCanDoubleReplacing, on);
}

void AudioEffect::programsAreChunks(bool on)
{
    setFlag(effFlagsProgramChunks, on);
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

bool AudioEffect::beginEdit(VstInt32 index)
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffect::endEdit(VstInt32 index)
{
    return callHost(audioMasterEndEdit, index) != 0;
}

VstInt32 AudioEffect::getMasterVersion()
{
    VstInt32 version = static_cast<VstInt32>(callHost(audioMasterVersion));
    return version ? version : 1;
}

VstInt32 AudioEffect::getCurrentUniqueId()
{
    return static_cast<VstInt32>(callHost(audioMasterCurrentId));
}

void AudioEffect::masterIdle()
{
    callHost(audioMasterIdle);
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::process(float** inputs, float** outputs, VstInt32 sampleFrames)
{
    // Accumulating processing through processReplacing, in pieces of a fixed stack buffer so that the
    // audio thread never allocates.
    constexpr VstInt32 kMorceau = 256;
    float gauche[kMorceau];
    float droite[kMorceau];
    const VstInt32 sorties = std::min<VstInt32>(cEffect.numOutputs, 2);
    for (VstInt32 debut = 0; debut < sampleFrames; debut += kMorceau)
    {
        const VstInt32 n = std::min(kMorceau, sampleFrames - debut);
        float* entrees[2] = {nullptr, nullptr};
        if (inputs)
            for (VstInt32 c = 0; c < std::min<VstInt32>(cEffect.numInputs, 2); ++c)
                entrees[c] = inputs[c] ? inputs[c] + debut : nullptr;
        float* temp[2] = {gauche, sorties > 1 ? droite : nullptr};
        processReplacing(entrees, temp, n);
        for (VstInt32 c = 0; c < sorties; ++c)
            if (outputs && outputs[c])
                for (VstInt32 i = 0; i < n; ++i)
                    outputs[c][debut + i] += temp[c][i];
    }
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode)
    {
    case effOpen: open(); return 0;
    case effClose:
        // A host may give the effect up with its window still open: the editor closes first.
        if (editor && editor->isOpen()) editor->close();
        close();
        return 1;
    case effSetProgram:
        if (value < numPrograms) setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName:
        if (ptr) setProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetProgramName:
        if (ptr) getProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetParamLabel:
        if (ptr) getParameterLabel(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamDisplay:
        if (ptr) getParameterDisplay(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamName:
        if (ptr) getParameterName(index, static_cast<char*>(ptr));
        return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(static_cast<VstInt32>(value)); return 0;
    case effMainsChanged:
        if (value == 0)
            suspend();
        else
            resume();
        return 0;
    case effEditGetRect:
        if (editor && ptr) return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        return 0;
    case effEditOpen: return editor ? (editor->open(ptr) ? 1 : 0) : 0;
    case effEditClose:
        if (editor) editor->close();
        return 0;
    case effEditIdle:
        if (editor) editor->idle();
        return 0;
    case effEditKeyDown:
        // index: the character, value: the virtual key, opt: the modifier bits.
        return (editor && editor->onKeyDown(index, static_cast<VstInt32>(value), opt)) ? 1 : 0;
    case effEditKeyUp: return (editor && editor->onKeyUp(index, static_cast<VstInt32>(value), opt)) ? 1 : 0;
    case effSetEditKnob: return (editor && editor->setKnobMode(static_cast<VstInt32>(value))) ? 1 : 0;
    case effGetChunk: return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk: return ptr ? setChunk(ptr, static_cast<VstInt32>(value), index != 0) : 0;
    default: return 0;
    }
}
