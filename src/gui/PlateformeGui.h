// VSTGUI's process-wide state, shared by every editor of the process: the platform factory, the font
// statics, the resource path, and CControl's "Ctrl+click sets the default", turned off for every widget.
// VSTGUI asserts when its platform is initialised twice, so editors count themselves in and out here, under
// a lock (hosts may construct instances on any thread); the first in initialises, the last out shuts down.
//
// The resource path is the bundle's Contents/Resources/, found from the shared object that holds this
// code. Tests and tools may give another path, and a platform factory of their own (a headless one), before
// the first editor comes in.
#pragma once

#include <memory>
#include <string>

namespace VSTGUI
{
class IPlatformFactory;
}

class CPlateformeGui
{
public:
    using Fabrique = std::unique_ptr<VSTGUI::IPlatformFactory> (*)();

    static void Acquiert();
    static void Relache(); // never below 0
    static int Utilisateurs();

    // Before the first Acquiert: a factory used instead of VSTGUI's Linux one, and a resource folder
    // used instead of the bundle's (a trailing '/' is added when missing).
    static void RemplaceFabrique(Fabrique fabrique);
    static void RemplaceCheminRessources(const std::string& chemin);
    static std::string CheminRessources();
};
