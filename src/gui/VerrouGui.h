// The one lock of the process's GUI. VSTGUI's X connection, its drawing device and the run loop
// (CBoucleX11) are shared by every editor of the process, whatever thread each host window is idled from:
// a pump on any thread reads the events of every frame and draws them. So opening, idling (the pump and
// the drawing), events and closing of any editor happen under this lock, one thread at a time.
//
// Recursive, and taken before any instance's own section: a pump on one editor's thread delivers events to
// every frame and so may enter another instance's section; a thread that held its section while it waited
// here would deadlock with it. The plug-in's dispatcher therefore takes it first for the editor opcodes,
// and nothing that holds a section waits for it (updates from outside an editor call only try it).
#pragma once

#include <mutex>

class CVerrouGui
{
public:
    static std::recursive_mutex& Mutex();
};
