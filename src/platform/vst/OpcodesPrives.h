// The plug-in's private dispatcher opcodes: negative numbers, which no host sends, through which our own
// Audio Unit wrapper and tools reach the plug-in object behind its AEffect. The plug-in answers each in
// its dispatcher; an opcode it does not know (kOpcodePriveInfoParametre today) answers 0.
#pragma once

#include "platform/vst/AEffect.h"

enum OpcodePrive : VstInt32
{
    kOpcodePriveDessin = -1,               // the editor draws the ERect in ptr
    kOpcodePriveSouris = -2,               // a mouse event for the editor: index x, value y
    kOpcodePriveMolette = -3,              // a wheel step of opt for the editor
    kOpcodePriveRestart = -4,              // the engine restarts at its next frame
    kOpcodePriveDelai = -10,               // the delay line's time, a float written at ptr
    kOpcodePriveTexteValeur = -11,         // the text of value opt of parameter index, its address at ptr
    kOpcodePriveTexteUnite = -12,          // the unit text of parameter index, its address at ptr
    kOpcodePriveIndexVst = -13,            // the editor's VST index of widget index in mode opt
    kOpcodePriveMotCle = -14,              // the keyword of parameter index, written at ptr
    kOpcodePriveIndexMotCle = -15,         // the parameter index of the keyword at ptr
    kOpcodePriveCocoaMode = -16,           // the editor opens as a child view when opt is 1
    kOpcodePriveChangementProgramme = -17, // the program changed: the idle work reloads it
    kOpcodePriveInfoParametre = -21,       // the Audio Unit's parameter information call
};
