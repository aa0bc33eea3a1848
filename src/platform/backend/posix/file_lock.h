// An exclusive advisory lock on one file, held until release() or destruction: keeps a second
// copy of the game off a data folder the first one is using. flock() locks belong to the open
// file, so two locks on the same path conflict even inside one process; the lock dies with the
// process, so a crash never leaves a folder locked.
#pragma once
#include <string>

namespace eng {

class FileLock {
public:
    enum class Result { Locked, Busy, Failed };

    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `path` if missing and locks it without waiting. Busy: someone else holds it.
    // Failed, with `why`: the file cannot be made or locked at all.
    Result acquire(const std::string& path, std::string& why);
    void release();
    bool held() const { return mFd >= 0; }

private:
    int mFd = -1;
};

}  // namespace eng
