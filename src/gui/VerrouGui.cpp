#include "gui/VerrouGui.h"

std::recursive_mutex& CVerrouGui::Mutex()
{
    static std::recursive_mutex verrou;
    return verrou;
}
