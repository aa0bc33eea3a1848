// A browser page starts no processes: ChildRun never starts there, so a leaderboard entry's
// check in a second copy of the game reports that it could not be made.
#include "platform/backend/posix/child_run.h"

namespace eng {

ChildRun::~ChildRun() = default;

bool ChildRun::start(const std::string&, const std::vector<std::string>&, std::string* why) {
    if (why) *why = "a browser page cannot start a second copy of the game";
    return false;
}

bool ChildRun::poll() { return true; }

int ChildRun::wait(double) { return mCode; }

std::string ChildRun::selfExecutable() { return {}; }

void ChildRun::drain() {
    // Never opened here.
    if (mPipe >= 0) mPipe = -1;
}

void ChildRun::kill() {}

}  // namespace eng
