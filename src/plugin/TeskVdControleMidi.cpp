// MIDI controllers.
//
// Temporary form: controllers other than those the audio entry handles itself are ignored and nothing
// is smoothed, until the assignable-controller map takes its place.
#include "plugin/TeskVd.h"

void CTeskVd::ProgrammationControler(int, int, int) {}

void CTeskVd::LissageControlMIDI() {}

void CTeskVd::LectureFichierMIDI(char*) {}

void CTeskVd::EcritureFichierMIDI(char*) {}
