// Whether an X display can be reached. VSTGUI's X11 back-end does not check its connection and crashes
// on an unset or unreachable DISPLAY, so the editor asks here before it opens a window.
#pragma once

// Connects to the display named by DISPLAY and disconnects at once; false without DISPLAY, when no server
// answers, or when the connection fails.
bool AffichageX11Joignable();
