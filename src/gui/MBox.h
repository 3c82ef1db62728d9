// The editor's file dialogs: one modal open or save dialog handing back the chosen path, or a
// multi-selection whose selector stays held until ReleaseDialogueMultiple (or the destructor). Every
// dialog carries the same title and no filter, start folder or default name (those arguments are
// accepted and not used). Paths are copied only into a buffer of the size given: a path that does not
// fit gives -1 (or nothing) and leaves the buffer untouched.
#pragma once

#include "gui/SelecteurFichiers.h"

#include <functional>
#include <memory>

namespace VSTGUI
{
class CFrame;
}

class MBox
{
public:
    // What the dialogs answer when no selector can run; the message the editor then shows.
    static constexpr int kSansSelecteur = -2;
    static constexpr const char* kMessageSansSelecteur =
        "No file dialog can open: install zenity (or kdialog) to import and export files.";

    // Makes a selector for the frame (may be null), to open or to save; null when none can be made.
    using Fabrique = std::function<std::unique_ptr<ISelecteurFichiers>(VSTGUI::CFrame*, bool ouvrir)>;

    MBox();
    explicit MBox(Fabrique fabrique) : fabrique(std::move(fabrique)) {}
    MBox(const MBox&) = delete;
    MBox& operator=(const MBox&) = delete;
    ~MBox();

    void setFrame(VSTGUI::CFrame* f) { frame = f; }
    // 1 when a file was chosen (the last one, when several were), kSansSelecteur when no selector could
    // run (a message then says so on the frame), else -1 (cancelled).
    int FichierDialogue(char* path, int taille, bool ouvrir, const char* = nullptr, const char* = nullptr,
                        const char* = nullptr, const char* = nullptr);
    // The number of files chosen, kSansSelecteur, or -1.
    int FichierDialogueMultiple(bool ouvrir, const char* = nullptr, const char* = nullptr,
                                const char* = nullptr, const char* = nullptr);
    void GetPathDialogueMultiple(char* path, int taille, int index);
    void ReleaseDialogueMultiple();
    void FichierDialogueFolder(char*, const char*) {}

private:
    static bool Copie(char* path, int taille, const char* chemin);
    int SansSelecteur();

    VSTGUI::CFrame* frame = nullptr;
    int nombre = 0;
    std::unique_ptr<ISelecteurFichiers> selecteur;
    Fabrique fabrique;
};
