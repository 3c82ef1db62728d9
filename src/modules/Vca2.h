#pragma once
// CVca2: the 2-channel member of the VCA mixer family (see VcaMixeur.h).

#include "modules/VcaMixeur.h"

using CVca2 = CVcaMixeur<2, true>;
