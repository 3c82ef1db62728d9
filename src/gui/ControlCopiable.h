// A CControl whose copy starts detached (see CopieDetachee.h).
#pragma once

#include "gui/CopieDetachee.h"

#include <vstgui/lib/controls/ccontrol.h>

using CControlCopiable = CCopieDetachee<VSTGUI::CControl>;
