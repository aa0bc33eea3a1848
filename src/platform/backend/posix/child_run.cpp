/*
 * Spawns a program without waiting for it and collects its stdout and stderr through one
 * non-blocking pipe. start() first clears away an earlier child, poll() empties the pipe and then
 * asks for the exit status, and wait() repeats poll() until the end or a deadline. The destructor,
 * start() and the timeout share kill(), which reaps a child still running and closes the pipe.
 */
#include "platform/backend/posix/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng {

ChildRun::~ChildRun() { kill(); }

std::string ChildRun::selfExecutable() {
    char path[4096];
    // readlink() adds no terminator, so the string is built from the returned length; a failure
    // gives an empty string.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return {};
    return std::string(path, static_cast<std::size_t>(n));
}

bool ChildRun::start(const std::string& program, const std::vector<std::string>& args, std::string* why) {
    kill();
    mEnded = false;
    mCode = -1;
    mOutput.clear();
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copies dup2 makes on stdout and
    // stderr lose that flag and survive.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        if (why) *why = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> text{program};
    text.insert(text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    const int rc = posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go, or drain() would never read the 0 that marks the end of
    // the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        mPid = -1;
        if (why) *why = "cannot run " + program + ": " + std::strerror(rc);
        return false;
    }
    mPipe = fds[0];
    fcntl(mPipe, F_SETFL, fcntl(mPipe, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildRun::drain() {
    if (mPipe < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(mPipe, buffer, sizeof(buffer));
        if (n > 0) {
            mOutput.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {
            close(mPipe);
            mPipe = -1;
        }
        return;  // nothing more for now (EAGAIN), or the end
    }
}

bool ChildRun::poll() {
    if (mPid <= 0) return true;
    drain();
    if (mEnded) return true;
    int status = 0;
    const pid_t r = waitpid(mPid, &status, WNOHANG);
    if (r != mPid) return false;
    mEnded = true;
    // A child that calls exit(3) gives 3; one ended by SIGKILL (9) gives 137.
    mCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    // What it wrote just before it ended.
    drain();
    return true;
}

int ChildRun::wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!poll()) {
        if (std::chrono::steady_clock::now() > end) {
            kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return mCode;
}

void ChildRun::kill() {
    if (mPid > 0 && !mEnded) {
        ::kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mEnded = true;
        mCode = -1;
    }
    if (mPipe >= 0) {
        close(mPipe);
        mPipe = -1;
    }
}

}  // namespace eng
