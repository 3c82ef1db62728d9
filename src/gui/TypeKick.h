// Descriptor record of the kick button: the two-state switch's arguments and layout.
#pragma once

#include "gui/TypeSwitch.h"

using CTypeKick = CTypeDeuxEtats<struct GenreKick>;
