#pragma once
// CVca6: the 6-channel member of the VCA mixer family (see VcaMixeur.h).

#include "modules/VcaMixeur.h"

using CVca6 = CVcaMixeur<6, false>;
