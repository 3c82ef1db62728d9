// A preset load the plug-in starts itself (its menus, buttons and keys) tells the host the new value of
// each host parameter it changed: "update display" alone leaves some hosts showing the old values. Only
// those loads: a host that sets a chunk or a program reads the values back itself.
#include "plugin/TeskVd.h"

#include <algorithm>

void CTeskVd::LitParametresHote(float (&valeurs)[kNbrParametresHote])
{
    for (int i = 0; i < kNbrParametresHote; ++i)
        valeurs[i] = getParameter(i);
}

void CTeskVd::SignaleParametresChanges(const float (&avant)[kNbrParametresHote])
{
    // Queued under the lock, sent from the loading thread once the outermost section is left; a value,
    // not a gesture: no begin or end of edit around it.
    for (int i = 0; i < kNbrParametresHote; ++i)
        if (const float v = getParameter(i); v != avant[i])
            RappelHoteDiffere(audioMasterAutomate, i, std::clamp(v, 0.0f, 1.0f));
}
