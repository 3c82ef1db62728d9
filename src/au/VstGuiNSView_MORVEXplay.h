// The view in which the plug-in's editor opens for Audio Unit hosts: an X window whose id is the parent
// the editor gets, with the editor's life cycle following the view's moves in and out of its host's
// window. Two repeating timers on the host's run loop drive the editor's idle: every 0.05 s an idle is
// queued, every 0.01 s the queue is drained into the plug-in, so the editor idles at most every 0.05 s,
// within 0.01 s of the request. Everything runs on the main thread; the queue needs no lock. The view
// registers with its unit, which detaches it when it is disposed of first: the editor is then closed,
// the timers stopped, and the view never calls the unit again.
#pragma once

#include "platform/au/BoucleExecution.h"
#include "platform/au/NSView.h"

#include <array>
#include <cstdint>

class WrapperAu;

class VstGuiNSView_MORVEXplay : public NSView
{
public:
    static constexpr double kPeriodeEvenements = 0.01;
    static constexpr double kPeriodeIdle = 0.05;
    static constexpr int kTailleFifo = 10;

    // Opens the editor at once: the private Cocoa-mode opcode, effEditOpen, effOpen, each with this
    // view's window as pointer.
    VstGuiNSView_MORVEXplay(const NSRect& cadre, WrapperAu* wrapper, BoucleExecution* boucle);
    ~VstGuiNSView_MORVEXplay() override;

    // Queues one dispatcher call; an idle while calls are pending, or any call when the queue is full,
    // is dropped (true when queued).
    bool dispatch(int negate, long opcode, long index, std::intptr_t value, void* ptr, float opt);
    void AppelFonctionGestionEvenements();
    bool IsInterfaceOuverte() const { return mInterfaceOuverte; }
    // The unit is going: the editor closes while the plug-in is still there, and the unit is forgotten.
    void UniteDetruite();

    void viewWillMoveToWindow(const stFenetreHote* fenetre) override;
    void viewWillMoveToSuperview(const stFenetreHote* parent) override;

private:
    struct EvenementSystem
    {
        std::int32_t negate;
        std::int64_t opcode;
        std::int64_t index;
        std::int64_t value;
        void* ptr;
        float opt;
    };

    void Ouvre();
    void _destroy();
    void InvalideMinuteries();
    static void _timerEventFired(void* vue);
    static void _timerIdleFired(void* vue);
    void* Pointeur() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(Xid())); }

    WrapperAu* PtrWrapperAu;
    BoucleExecution* mBoucle;
    std::array<EvenementSystem, kTailleFifo> mFifoEvenement{};
    std::int32_t mTailleFifoEvenement = kTailleFifo;
    std::int32_t mLectureFifoEvenement = 0;
    std::int32_t mEcritureFifoEvenement = 0;
    bool mThreadActif = false;
    bool mInterfaceOuverte = false;
    int mEventTimer = 0;
    int mIdleTimer = 0;
};
