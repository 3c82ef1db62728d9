#pragma once
// CVca4: the 4-channel member of the VCA mixer family (see VcaMixeur.h).

#include "modules/VcaMixeur.h"

using CVca4 = CVcaMixeur<4, false>;
