// The protocol of an Audio Unit's view factory, and the lookup of a factory class by the name the unit's
// property 31 gives. The unit hands out its component's lookup through a property of its own, since the
// component exports nothing but its two entry points.
#pragma once

#include "platform/au/AudioComponent.h"
#include "platform/au/BoucleExecution.h"
#include "platform/au/CoreFoundation.h"
#include "platform/au/NSView.h"

class AUCocoaUIBase
{
public:
    virtual ~AUCocoaUIBase() = default;
    virtual unsigned interfaceVersion() = 0;
    // Made with the create rule: the caller releases it.
    virtual CFStringRef description() = 0;
    // The view of `unite`, owned by this factory; its timers run on `boucle`, the host's main run loop,
    // which must outlive the factory.
    virtual NSView* uiViewForAudioUnit(AudioUnit unite, NSSize taille, BoucleExecution* boucle) = 0;
};

// A new factory (owned by the caller) of the class named `nom`, null for a name it does not know.
using AUClasseParNom = AUCocoaUIBase* (*)(const char* nom);
