// Another program run as a child process without a shell (the arguments go to it as they are),
// its output (stdout and stderr) gathered through a pipe as it runs, so the parent can poll it
// once a frame and never blocks. A child still running when this goes away is killed.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace eng {

class ChildRun {
public:
    ChildRun() = default;
    ~ChildRun();
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // False (and `why`) when it cannot be started.
    bool start(const std::string& program, const std::vector<std::string>& args, std::string* why = nullptr);
    // Reads what it wrote so far; true once it has ended (then exitCode() holds).
    bool poll();
    // Polls until it ends or `seconds` pass (then it is killed and the exit code is -1).
    int wait(double seconds);
    bool running() const { return mPid > 0 && !mEnded; }
    // The exit code, 128 + the signal for a child a signal ended, -1 before the end.
    int exitCode() const { return mCode; }
    const std::string& output() const { return mOutput; }
    // The program's own path (/proc/self/exe), for running a second copy of it.
    static std::string selfExecutable();

private:
    void drain();
    void kill();

    pid_t mPid = -1;
    int mPipe = -1;
    bool mEnded = false;
    int mCode = -1;
    std::string mOutput;
};

}  // namespace eng
