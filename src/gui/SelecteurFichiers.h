// What the file dialogs need of a platform file selector, so that the dialog wrapper can run on VSTGUI's
// (which on this platform runs zenity or kdialog and returns one file at most) or on a scripted one.
#pragma once

class ISelecteurFichiers
{
public:
    virtual ~ISelecteurFichiers() = default;
    virtual void setTitle(const char* titre) = 0;
    virtual void setAllowMultiFileSelection(bool multiple) = 0;
    virtual bool runModal() = 0;
    virtual int getNumSelectedFiles() = 0;
    // Null outside 0 ... getNumSelectedFiles() - 1.
    virtual const char* getSelectedFile(int index) = 0;
};
