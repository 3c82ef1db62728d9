#pragma once
// CVca3: the 3-channel member of the VCA mixer family (see VcaMixeur.h).

#include "modules/VcaMixeur.h"

using CVca3 = CVcaMixeur<3, false>;
