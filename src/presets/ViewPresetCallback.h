// What the preset browser view asks of its owner: a file name from a file dialog, the file-name part of a
// chosen path, and the report of an export's outcome. The editor implements it.
#pragma once

class CViewPresetCallback
{
public:
    virtual ~CViewPresetCallback() = default;
    // Asks for a file to open (open true) or to save; fills `out` and answers 1, or -1 when cancelled.
    virtual int OpenDialogBox(char* out, bool open, int, int type) = 0;
    // Puts the file-name part of `path` into `name`.
    virtual int CheckNomFichier(char* path, char* name) = 0;
    // Told once an export of the browser's selection has returned, so that the owner can say how it went.
    virtual void ExportTermine() {}
};
