// The editor-facing interface of this instrument: what any effect offers its editor, plus options,
// the defaults file, sequencer patterns, folders, the MIDI-assignable slots and the outcome of bank files.
#pragma once

#include "gui/FonctionsVST.h"

class CTeskVdFonctions : public CFonctionsVST
{
public:
    ~CTeskVdFonctions() override = default;

    virtual void EcritureOptions() = 0;
    virtual void LectureOptions() = 0;
    virtual void setParameterAutomatedTexte(int index, char* texte) = 0;
    virtual int LectureFichierDefaut() = 0;
    virtual void EcritureFichierDefaut() = 0;
    virtual void ChangeGroupePresetSequencer(int groupe, int sousGroupe, int n) = 0;
    virtual void ExportSequencer(char* chemin, char* nom) = 0;
    virtual int ImportSequencer(char* chemin) = 0;
    virtual char* GetPtInstall() = 0;
    virtual char* GetPathManuel() = 0;
    virtual int getNbrMidifiable() = 0;
    virtual int getIndexMidifiable(int emplacement) = 0;
    virtual int getIndexMidi(int index) = 0;
    virtual int ImportMidiCC(char* chemin) = 0;
    virtual int ExportMidiCC(char* chemin) = 0;
    // The library's result of the last bank import or export (presets, patterns or the browser's
    // selection), so that the editor can tell the user how it went.
    virtual int ResultatBanque() = 0;
};
