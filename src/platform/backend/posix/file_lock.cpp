#include "platform/backend/posix/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

FileLock::Result FileLock::acquire(const std::string& path, std::string& why) {
    release();
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = std::strerror(errno);
        return Result::Failed;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::Busy;
        why = std::strerror(error);
        return Result::Failed;
    }
    mFd = fd;
    return Result::Locked;
}

void FileLock::release() {
    if (mFd < 0) return;
    // Closing the only descriptor drops the lock; the file stays, so no one races on its name.
    ::close(mFd);
    mFd = -1;
}

}  // namespace eng
