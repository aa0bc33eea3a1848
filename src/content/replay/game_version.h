// The game's version as replays carry it: a replay is only played by the version that made it,
// since any change to the game's rules makes the same input end elsewhere. Set in CMakeLists.txt
// (the project version); raise it whenever a change alters how a run plays.
#pragma once

namespace content {

const char* gameVersion();

}  // namespace content
