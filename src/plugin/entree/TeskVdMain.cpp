// The plug-in's entry point, and the older name "main" that many Linux hosts look for. Nothing else of
// the shared object is exported.
#include "plugin/TeskVd.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    if (!audioMaster) return nullptr;
    if (audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    AudioEffect* effet = createEffectInstance(audioMaster);
    return effet ? effet->getAeffect() : nullptr;
}

// C++ forbids a ::main of this signature, so the alias is made at the assembler level.
__asm__(".globl main\n\t.type main, @function\n\t.set main, VSTPluginMain");
