// The VST 2.4 editor binding of VSTGUI on Linux: an AEffEditor whose window is a VSTGUI frame opened as an
// X11 child of the window the host passes to effEditOpen, pumped from effEditIdle on the host's GUI thread
// through the process-wide run loop (CBoucleX11).
//
// The constructor registers the editor with its effect and counts VSTGUI in (CPlateformeGui); the
// destructor closes the window if it is still open, unregisters and counts VSTGUI out.
//
// Open and close:
// - open answers false, and changes nothing, when the editor is already open, when the parent is null or
//   when no X display can be reached (checked before any of VSTGUI's X11 code runs, which crashes without
//   a display). Subclasses call AEffGUIEditor::open first and build their views on `frame` when it
//   answers true.
// - close without an open window does nothing; it ends any text editing before the frame goes (VSTGUI
//   crashes when a frame closes with a text edit open).
//
// Hidden windows: at each idle the editor asks whether its window can be seen (FenetreVisible: the map state
// of the frame's X window, which a host's hiding its own window makes unviewable). While a window seen
// since it opened cannot be seen, the
// frame takes itself out of drawing (VSTGUI draws nothing for a frame of zero opacity and keeps its views'
// dirty marks): widgets still take every value, and the first idle that finds the window seen again
// redraws the whole frame once, so it shows the state reached meanwhile.
//
// Threads: every call that touches VSTGUI holds the process's GUI lock (CVerrouGui); the thread that opens
// the window is the GUI thread until it closes. Idle, close, key, wheel and
// knob-mode calls from any other thread are refused without touching a view; only the editor's end
// (FermeturePourFin) closes from another thread. Widget updates sent from
// another thread (DiffuseValeur, DiffuseType, DiffuseAffichage) wait in lock-free queues, last value per
// index, until the next idle delivers them to the registry, values first.
#pragma once

#include "gui/CorrectionBoutonsX11.h"
#include "gui/FileMisesAJour.h"
#include "platform/VisibiliteFenetreX11.h"
#include "platform/vst/AEffEditor.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vstgui/lib/cframe.h>

class AudioEffect;
class CInterfaceComposantGraphique;

class AEffGUIEditor : public AEffEditor, public VSTGUI::VSTGUIEditorInterface
{
public:
    explicit AEffGUIEditor(AudioEffect* effect);
    ~AEffGUIEditor() override;
    AEffGUIEditor(const AEffGUIEditor&) = delete;
    AEffGUIEditor& operator=(const AEffGUIEditor&) = delete;

    bool getRect(ERect** rect) override;
    bool open(void* ptr) override;
    void close() override;
    bool isOpen() override { return frame != nullptr; }
    void idle() override;
    // character, VST virtual key, VST modifier bits (shift 1, alternate 2, command 4, control 8)
    bool onKeyDown(VstInt32 caractere, VstInt32 touche, float modificateurs) override;
    bool onKeyUp(VstInt32 caractere, VstInt32 touche, float modificateurs) override;
    bool onWheel(float distance) override;
    bool setKnobMode(VstInt32 mode) override;

    // VSTGUIEditorInterface: the frame asks the knob mode; controls tell the host of their edit gestures.
    int32_t getKnobMode() const override { return modeBouton; }
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;

    AudioEffect* getEffect() { return effect; }

    // A widget value from the plug-in side: delivered to the registry at once on the GUI thread while a
    // registry exists, queued for the next idle from any other thread.
    void DiffuseValeur(int index, float valeur);
    // The same for a widget's look (ChangementTypeComposantGraphique) and for showing or hiding it
    // (AddRemoveComposant).
    void DiffuseType(int index, long type);
    void DiffuseAffichage(int index, int affiche);
    bool SurFilGui() const;
    int MisesAJourPerdues() const
    {
        return fileValeurs.Perdus() + fileTypes.Perdus() + fileAffichages.Perdus();
    }

protected:
    // Opens the new frame on the host's window; the harness of the tests opens it headless instead.
    virtual bool OuvreFrame(VSTGUI::CFrame* nouveau, void* parent);
    // Whether the window can be seen now; the tests' headless editors answer for themselves.
    virtual bool FenetreVisible();
    // Ends a text edit in progress (its value reaches its listener) and clears the focus.
    void TermineEditionTexte();
    void DelivreMisesAJour();
    // The editor's end (its destructor, the effect's effClose): closes the window from whatever thread.
    void FermeturePourFin();
    bool FermetureForcee() const { return fermetureForcee; }

    ERect rect{};
    CInterfaceComposantGraphique* registre = nullptr; // not owned; set by the subclass while open

private:
    bool Dispatch(VSTGUI::Event& evenement);
    // True when an update can go to the registry at once: open, with a registry, on the GUI thread, and
    // the process's GUI lock free for this thread (then held in `verrou`).
    bool DirectSurFilGui(std::unique_lock<std::recursive_mutex>& verrou) const;
    // Takes the frame out of drawing while its window is hidden, and redraws it whole once seen again.
    void SuitVisibilite();

    CFileMisesAJour fileValeurs;
    CFileMisesAJour fileTypes;
    CFileMisesAJour fileAffichages;
    std::atomic<std::thread::id> filGui{};
    int32_t modeBouton = 0;
    bool fermetureForcee = false;
    CCorrectionBoutonsX11 correctionBoutons;
    bool correctionInscrite = false;
    CVisibiliteFenetreX11 visibilite;
    bool cachee = false;
    bool vue = false; // the window has been seen since it opened
};
