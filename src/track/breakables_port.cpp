/*
 * Has the static port slot emptied along with other registered statics.
 */
#include "track/breakables_port.h"

#include "platform/core/static_reset.h"

ENG_RESET_STATICS(&BreakablesPort::reset);
