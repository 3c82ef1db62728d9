// MIDI controllers.
//
// Temporary form: controllers other than those the audio entry handles itself are ignored and nothing
// is smoothed, until the assignable-controller map takes its place.
#include "plugin/TeskVd.h"

void CTeskVd::ProgrammationControler(int, int, int) {}

void CTeskVd::LissageControlMIDI() {}

void CTeskVd::LectureFichierMIDI(char*) {}

void CTeskVd::EcritureFichierMIDI(char*) {}

// The MIDI-assignable slots as the editor and the parameter model see them.
//
// Temporary form: no parameter is assignable yet, so no slot names a parameter; a slot's controller is
// kept in the map, with the slot and the controller checked.
int CTeskVd::GetControlMidi(int emplacement, int)
{
    if (emplacement < 0 || emplacement >= kNbrMidifiables || mControleMidi == nullptr)
        return -1;
    return mControleMidi[emplacement];
}

void CTeskVd::SetControlMidi(int emplacement, int controleur, int)
{
    if (emplacement < 0 || emplacement >= kNbrMidifiables || mControleMidi == nullptr)
        return;
    mControleMidi[emplacement] = controleur < -1 || controleur > 127 ? -1 : controleur;
    mMidiMapModifiee.store(1);
}

void CTeskVd::setMIDI_Index(int emplacement)
{
    mIndexMidiSelection.store(emplacement >= 0 && emplacement < kNbrMidifiables ? emplacement : -1);
}

int CTeskVd::getIndexMidifiable(int) { return -1; }

int CTeskVd::getIndexMidi(int) { return -1; }

int CTeskVd::ImportMidiCC(char* chemin)
{
    LectureFichierMIDI(chemin);
    return 0;
}

int CTeskVd::ExportMidiCC(char* chemin)
{
    EcritureFichierMIDI(chemin);
    return 0;
}
