// The view factory an Audio Unit host finds by the class name of property 31: it makes one view for the
// unit it is asked about and hands out that same view afterwards. The view lives as long as the factory.
#pragma once

#include "au/VstGuiNSView_MORVEXplay.h"
#include "platform/au/AUCocoaUIBase.h"

#include <memory>

class WrapperAu;

class VstGuiCocoaInterface_MORVEXplay : public AUCocoaUIBase
{
public:
    unsigned interfaceVersion() override { return 0; }
    CFStringRef description() override;
    // The unit's view sized as its editor; null when the plug-in's editor added no view into it.
    NSView* uiViewForAudioUnit(AudioUnit unite, NSSize taille, BoucleExecution* boucle) override;

    // The component's class lookup, handed out by the unit's property: this factory for its name.
    static AUCocoaUIBase* ClasseParNom(const char* nom);

private:
    std::unique_ptr<VstGuiNSView_MORVEXplay> mVstGuiInterfaceView;
    WrapperAu* PtrWrapperAu = nullptr;
};
