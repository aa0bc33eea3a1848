// Method names that are wired into calls by name before their methods are written. Each entry
// is checked only at run time (a missing method logs a warning); when the method lands, the call
// switches to ENG_SELF / ENG_NAME and its entry goes.
#pragma once
#include "platform/core/method_table.h"

namespace pending {}  // nothing waiting for its method at present
