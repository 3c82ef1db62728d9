// Who the Audio Unit component is: its description, its bundle identifier and the class name of its view
// factory. Everything that names the component reads it here.
#pragma once

#include "platform/au/CoreAudioTypes.h"

constexpr OSType kTypeComposant = FourCC('a', 'u', 'm', 'u');
constexpr OSType kSousTypeComposant = FourCC('m', 'E', 'X', 'p');
constexpr OSType kFabricantComposant = FourCC('T', 'e', 's', 'k');
constexpr AudioComponentDescription kDescriptionComposant{kTypeComposant, kSousTypeComposant,
                                                          kFabricantComposant, 0, 0};
constexpr const char* kIdentifiantBundle = "com.teskwerk.audiounit.morvexIIplayer";
constexpr const char* kClasseVueCocoa = "VstGuiCocoaInterface_MORVEXplay";
// The description of the view component that GetUIComponentDescs gives.
constexpr OSType kTypeVueComposant = 31;
constexpr const char* kDescriptionVueCocoa = "Teskwerk Cocoa View";
