// The run loop VSTGUI's X11 back-end needs, for a host that gives none: VST 2 hosts only call effEditIdle
// on their GUI thread, and each call pumps this loop once.
//
// One loop for the whole process, alive as long as the process: VSTGUI keeps the first loop it is given
// (and one xcb connection) for every frame it opens, so a loop per editor would stop the other editors
// when the first one closes. Each pump calls every registered event handler (xcb may already hold events
// it has read, so the file descriptor alone does not say whether there is work), then every timer that is
// due; timers are periodic until unregistered. Handlers and timers may come and go from inside a callback:
// a removal only marks the entry, swept after the pass. A pump called from inside a callback does nothing.
// Everything runs on the thread that pumps; there is no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <vstgui/lib/platform/platform_x11.h>

class CBoucleX11 : public VSTGUI::X11::IRunLoop, public VSTGUI::AtomicReferenceCounted
{
public:
    static const VSTGUI::SharedPointer<CBoucleX11>& Instance();

    bool registerEventHandler(int fd, VSTGUI::X11::IEventHandler* gestionnaire) override;
    bool unregisterEventHandler(VSTGUI::X11::IEventHandler* gestionnaire) override;
    bool registerTimer(uint64_t intervalleMs, VSTGUI::X11::ITimerHandler* timer) override;
    bool unregisterTimer(VSTGUI::X11::ITimerHandler* timer) override;

    void Pompe();

    std::size_t NbrGestionnaires() const;
    std::size_t NbrTimers() const;

private:
    struct Gestionnaire
    {
        int fd;
        VSTGUI::X11::IEventHandler* gestionnaire; // null: removed, swept after the pass
    };
    struct Timer
    {
        uint64_t intervalle;
        uint64_t prochain;
        VSTGUI::X11::ITimerHandler* timer; // null: removed
    };

    static uint64_t MaintenantMs();
    void Balaie();

    std::vector<Gestionnaire> gestionnaires;
    std::vector<Timer> timers;
    bool enPompe = false;
};
