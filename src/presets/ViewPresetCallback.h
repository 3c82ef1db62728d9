// What the preset browser view asks of its owner: a file name from a file dialog, and the file-name part
// of a chosen path. The editor implements it.
#pragma once

class CViewPresetCallback
{
public:
    virtual ~CViewPresetCallback() = default;
    // Asks for a file to open (open true) or to save; fills `out` and answers 1, or -1 when cancelled.
    virtual int OpenDialogBox(char* out, bool open, int, int type) = 0;
    // Puts the file-name part of `path` into `name`.
    virtual int CheckNomFichier(char* path, char* name) = 0;
};
