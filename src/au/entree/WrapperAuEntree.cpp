// The component's two entry points: the Audio Component factory and the Component Manager entry. Nothing
// else of the shared object is exported; the VST plug-in is loaded at run time, never linked.
#include "au/IdentiteComposant.h"
#include "au/WrapperAu.h"
#include "platform/au/AUComposant.h"

namespace
{
AudioComponentPlugInInterface* NouveauBloc()
{
    CFBundleDeclareIdentifier(kIdentifiantBundle);
    return AUFabrique<WrapperAu>(kDescriptionComposant);
}
} // namespace

extern "C" __attribute__((visibility("default"))) AudioComponentPlugInInterface*
WrapperAuFactory(const AudioComponentDescription*)
{
    return NouveauBloc();
}

extern "C" __attribute__((visibility("default"))) ComponentResult
WrapperAuEntry(ComponentParameters* parametres, void* stockage)
{
    return AUEntree(parametres, stockage, &NouveauBloc);
}
