// Drives the world bend's offset; for now only the component the run controller switches off at
// the end of a run (on the object tagged "GameController"). The bend itself comes later.
#pragma once
#include "platform/core/component.h"

class curverSetter : public eng::Component {};
