// A view of the Cocoa kind over X11: an X window of its own (on its own connection), first under the
// screen's root and unmapped; its host moves it into a window it gives. The views the plug-in's editor
// adds are the X children of this window, the last one on top. The host-side moves call the overridable
// notifications first, as Cocoa does.
#pragma once

#include <cstdint>

struct xcb_connection_t;

struct NSSize
{
    double width = 0.0;
    double height = 0.0;
};

struct NSRect
{
    double x = 0.0;
    double y = 0.0;
    NSSize size;
};

// The host's window a view goes into: its X window.
struct stFenetreHote
{
    std::uint32_t xid = 0;
};

class NSView
{
public:
    explicit NSView(const NSRect& cadre);
    virtual ~NSView();
    NSView(const NSView&) = delete;
    NSView& operator=(const NSView&) = delete;

    // Cocoa's notifications before a move: a null window or superview means the view leaves it.
    virtual void viewWillMoveToWindow(const stFenetreHote* fenetre);
    virtual void viewWillMoveToSuperview(const stFenetreHote* parent);

    // The host's side: into its window (mapped there), and out of it (back under the root, unmapped).
    void AjouteDans(const stFenetreHote& fenetre);
    void Retire();

    // The X window, 0 when no X server could be reached.
    std::uint32_t Xid() const { return mFenetre; }
    NSRect frame() const { return mCadre; }
    void setFrame(const NSRect& cadre);
    // The frame of the last (topmost) X child, false without one.
    bool DerniereSousVue(NSRect& cadre) const;
    // Every X child leaves this window for the root, unmapped.
    void RetireSousVues();

private:
    void Reparente(std::uint32_t parent, bool visible);

    NSRect mCadre;
    xcb_connection_t* mConnexion = nullptr;
    std::uint32_t mRacine = 0;
    std::uint32_t mFenetre = 0;
};
