// Hands an address (a web page or a file:// URL) to the desktop's default handler: `programme` (the
// desktop's opener unless given) runs with the address as its one argument, through an argument vector
// and never a shell, so no byte of the address can be read as a command.
//
// The call never waits for the opener: some desktops' openers run the browser in the foreground, and the
// caller is the host's UI thread. A detached thread of its own waits for the child and reaps it, so none
// is left behind as a zombie (the module that holds that thread's code is kept loaded for the process).
// The result is posix_spawnp's status: 0 when the opener started, else an errno value; 3 when the address
// is null.
#pragma once

int OuvreAdresse(const char* adresse, const char* programme = nullptr);
