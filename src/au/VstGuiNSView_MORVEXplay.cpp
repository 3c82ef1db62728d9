#include "au/VstGuiNSView_MORVEXplay.h"

#include "au/WrapperAu.h"
#include "platform/vst/AEffect.h"
#include "platform/vst/OpcodesPrives.h"

namespace
{
constexpr float kCocoaModeActif = 1.0f;
} // namespace

VstGuiNSView_MORVEXplay::VstGuiNSView_MORVEXplay(const NSRect& cadre, WrapperAu* wrapper,
                                                 BoucleExecution* boucle)
    : NSView(cadre), PtrWrapperAu(wrapper), mBoucle(boucle)
{
    if (PtrWrapperAu) PtrWrapperAu->AttacheVue(this);
    Ouvre();
}

VstGuiNSView_MORVEXplay::~VstGuiNSView_MORVEXplay()
{
    InvalideMinuteries();
    _destroy();
    if (PtrWrapperAu) PtrWrapperAu->DetacheVue(this);
}

void VstGuiNSView_MORVEXplay::UniteDetruite()
{
    InvalideMinuteries();
    _destroy();
    PtrWrapperAu = nullptr;
}

void VstGuiNSView_MORVEXplay::Ouvre()
{
    mThreadActif = true;
    // A reopening replaces the earlier pair of timers, so no stale pair goes on firing.
    InvalideMinuteries();
    if (mBoucle)
    {
        mEventTimer = mBoucle->Programme(kPeriodeEvenements, &_timerEventFired, this);
        mIdleTimer = mBoucle->Programme(kPeriodeIdle, &_timerIdleFired, this);
    }
    if (PtrWrapperAu)
    {
        PtrWrapperAu->dispatch(0, kOpcodePriveCocoaMode, 0, 0, Pointeur(), kCocoaModeActif);
        PtrWrapperAu->dispatch(0, effEditOpen, 0, 0, Pointeur(), 0.0f);
        PtrWrapperAu->dispatch(0, effOpen, 0, 0, Pointeur(), 0.0f);
    }
    mInterfaceOuverte = true;
}

void VstGuiNSView_MORVEXplay::InvalideMinuteries()
{
    if (!mBoucle) return;
    if (mEventTimer) mBoucle->Invalide(mEventTimer);
    if (mIdleTimer) mBoucle->Invalide(mIdleTimer);
    mEventTimer = mIdleTimer = 0;
}

void VstGuiNSView_MORVEXplay::_destroy()
{
    if (mInterfaceOuverte)
    {
        if (PtrWrapperAu) PtrWrapperAu->dispatch(0, effEditClose, 0, 0, nullptr, 0.0f);
        mInterfaceOuverte = false;
        RetireSousVues();
    }
    mThreadActif = false;
}

bool VstGuiNSView_MORVEXplay::dispatch(int negate, long opcode, long index, std::intptr_t value, void* ptr,
                                       float opt)
{
    const bool vide = mLectureFifoEvenement == mEcritureFifoEvenement;
    if (opcode == effEditIdle && !vide) return false;
    const std::int32_t suivante = (mEcritureFifoEvenement + 1) % mTailleFifoEvenement;
    // Full: the next write would make the queue look empty and lose every pending call.
    if (suivante == mLectureFifoEvenement) return false;
    mFifoEvenement[static_cast<std::size_t>(mEcritureFifoEvenement)] = {negate, opcode, index,
                                                                        value,  ptr,    opt};
    mEcritureFifoEvenement = suivante;
    return true;
}

void VstGuiNSView_MORVEXplay::AppelFonctionGestionEvenements()
{
    if (!mThreadActif) return;
    while (mLectureFifoEvenement != mEcritureFifoEvenement)
    {
        const EvenementSystem e = mFifoEvenement[static_cast<std::size_t>(mLectureFifoEvenement)];
        if (PtrWrapperAu)
            PtrWrapperAu->dispatch(e.negate, static_cast<long>(e.opcode), static_cast<long>(e.index),
                                   static_cast<VstIntPtr>(e.value), e.ptr, e.opt);
        mLectureFifoEvenement = (mLectureFifoEvenement + 1) % mTailleFifoEvenement;
    }
}

void VstGuiNSView_MORVEXplay::_timerEventFired(void* vue)
{
    static_cast<VstGuiNSView_MORVEXplay*>(vue)->AppelFonctionGestionEvenements();
}

void VstGuiNSView_MORVEXplay::_timerIdleFired(void* vue)
{
    auto* v = static_cast<VstGuiNSView_MORVEXplay*>(vue);
    v->dispatch(0, effEditIdle, 0, 0, v->Pointeur(), 0.0f);
}

void VstGuiNSView_MORVEXplay::viewWillMoveToWindow(const stFenetreHote* fenetre)
{
    if (!fenetre)
        _destroy();
    else if (!mInterfaceOuverte)
        Ouvre();
}

void VstGuiNSView_MORVEXplay::viewWillMoveToSuperview(const stFenetreHote* parent)
{
    if (!parent) _destroy();
}
