#include "gui/PlateformeGui.h"

#include "gui/EvenementsWidget.h"
#include "platform/Bundle.h"

#include <mutex>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/platform/linux/linuxfactory.h>
#include <vstgui/lib/platform/platformfactory.h>
#include <vstgui/lib/vstguiinit.h>

namespace VSTGUI
{
// Defined by VSTGUI's platformfactory.cpp; no header declares it.
void setPlatformFactory(PlatformFactoryPtr&& factory);
} // namespace VSTGUI

namespace
{
std::mutex gVerrou;
int gUtilisateurs = 0;
CPlateformeGui::Fabrique gFabrique = nullptr;
std::string gChemin;

std::string CheminBundle()
{
    char chemin[4096];
    if (!CheminRessourcesBundle(reinterpret_cast<const void*>(&CPlateformeGui::Acquiert), chemin,
                                sizeof chemin))
        return {};
    return chemin;
}
} // namespace

void CPlateformeGui::Acquiert()
{
    std::lock_guard<std::mutex> verrou(gVerrou);
    if (gUtilisateurs++ > 0) return;
    static const bool garde = GardeModuleCharge(reinterpret_cast<const void*>(&CPlateformeGui::Acquiert));
    (void)garde;
    if (gFabrique)
    {
        VSTGUI::setPlatformFactory(gFabrique());
        VSTGUI::CFontDesc::init();
    }
    else
        VSTGUI::init(nullptr);
    if (gChemin.empty()) gChemin = CheminBundle();
    // VSTGUI's own process-wide rule, which the widgets' presses replace (EvenementsWidget.h); it outlives
    // VSTGUI's exit, so setting it at each first entry is enough.
    EvenementsWidget::CoupeDefautVstgui();
    if (auto* fabrique = VSTGUI::getPlatformFactory().asLinuxFactory()) fabrique->setResourcePath(gChemin);
}

void CPlateformeGui::Relache()
{
    std::lock_guard<std::mutex> verrou(gVerrou);
    if (gUtilisateurs == 0) return;
    if (--gUtilisateurs > 0) return;
    if (gFabrique)
    {
        VSTGUI::CFontDesc::cleanup();
        VSTGUI::setPlatformFactory(nullptr);
    }
    else
        VSTGUI::exit();
}

int CPlateformeGui::Utilisateurs()
{
    std::lock_guard<std::mutex> verrou(gVerrou);
    return gUtilisateurs;
}

void CPlateformeGui::RemplaceFabrique(Fabrique fabrique)
{
    std::lock_guard<std::mutex> verrou(gVerrou);
    gFabrique = fabrique;
}

void CPlateformeGui::RemplaceCheminRessources(const std::string& chemin)
{
    std::lock_guard<std::mutex> verrou(gVerrou);
    gChemin = chemin;
    if (!gChemin.empty() && gChemin.back() != '/') gChemin += '/';
    if (gUtilisateurs > 0)
        if (auto* fabrique = VSTGUI::getPlatformFactory().asLinuxFactory())
            fabrique->setResourcePath(gChemin);
}

std::string CPlateformeGui::CheminRessources()
{
    std::lock_guard<std::mutex> verrou(gVerrou);
    return gChemin;
}
