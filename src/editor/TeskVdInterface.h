// The editor's proxy to the plug-in: the GUI proxy of every effect, plus sixteen forwarders to this
// instrument's own editor-facing operations (options and defaults files, value text, sequencer patterns,
// folders, the MIDI-assignable list, the controller map and the last bank file's outcome). Each forwards its
// arguments unchanged and answers what the plug-in answers. It owns nothing; the editor creates one per
// opening.
#pragma once

#include "gui/InterfaceEffetVst.h"

class CTeskVdFonctions;

class CTeskVdInterface : public CInterfaceEffetVst
{
public:
    // With a null plug-in both pointers are null; the editor never builds one so.
    explicit CTeskVdInterface(CTeskVdFonctions* plugIn);

    virtual void EcritureOptions();
    virtual void LectureOptions();
    virtual void setParameterAutomatedTexte(int index, char* texte);
    virtual int LectureFichierDefaut();
    virtual void EcritureFichierDefaut();
    virtual void ChangeGroupePresetSequencer(int groupe, int sousGroupe, int n);
    virtual void ExportSequencer(char* chemin, char* nom);
    virtual int ImportSequencer(char* chemin);
    virtual char* GetPtInstall();
    virtual char* GetPathManuel();
    virtual int getNbrMidifiable();
    virtual int getIndexMidifiable(int emplacement);
    virtual int getIndexMidi(int index);
    virtual int ImportMidiCC(char* chemin);
    virtual int ExportMidiCC(char* chemin);
    virtual int ResultatBanque();

private:
    CTeskVdFonctions* pluginTeskVd;
};
