/*
 * Takes an exclusive flock on the file, waiting while another holds it, and keeps it until the
 * descriptor is closed; fd_ is -1 when nothing is held.
 */
#include "support/held_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace test {

HeldFile::HeldFile(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a file this object created is remembered for removal.
        if (fd_ >= 0) made_ = path;
    }
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

HeldFile::~HeldFile() {
    if (!made_.empty()) ::unlink(made_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

bool HeldFile::held() const { return fd_ >= 0; }

std::string saveLockOf(const std::string& path) { return path; }

}  // namespace test
