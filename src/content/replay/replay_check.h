// Re-simulating a replay in this process: headless, as fast as the machine allows, from the boot
// scene to the replayed run's results. It resets the engine before and after, so only where no
// game runs (the --verify option, tools, tests). Also the exit codes --verify and --replay give.
#pragma once
#include "content/replay/run_replays.h"
#include "platform/replay/replay_file.h"

namespace content {

namespace ReplayExit {
inline constexpr int Ok = 0;
inline constexpr int Mismatch = 3;      // the replay did not reach its recorded distance and coins
inline constexpr int Unreadable = 4;    // the file cannot be opened or read
inline constexpr int NotAReplay = 5;    // it is not a replay file
inline constexpr int Damaged = 6;       // truncated or damaged
inline constexpr int OtherVersion = 7;  // another game version (or replay format) made it
}  // namespace ReplayExit

int replayExitCode(eng::ReplayReadStatus status);

// Reads a replay file made by this game version.
eng::ReplayReadResult readReplay(const std::string& path, eng::ReplayData& out);

ReplayOutcome verifyReplay(const eng::ReplayData& replay);

}  // namespace content
