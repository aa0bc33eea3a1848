/*
 * Supplies the build's version string, or "unversioned" when none is defined.
 */
#include "content/replay/game_version.h"

#ifndef LC_GAME_VERSION
#define LC_GAME_VERSION "unversioned"
#endif

namespace content {

const char* gameVersion() { return LC_GAME_VERSION; }

}  // namespace content
