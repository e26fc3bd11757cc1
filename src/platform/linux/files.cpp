// The game's files on a POSIX file system: Linux's own, and the one emscripten gives the browser
// build (in memory, with the saves' folder kept in the browser's storage, which a flush writes
// through to).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <string>

#include "platform/contract.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/linux/native_files.h"
#include "platform/linux/paths.h"

namespace sys {

std::string mapPath(const char* path) {
    std::string mapped(path);
    for (char& c : mapped)
        if (c == '\\') c = '/';
    return mapped;
}

namespace {

// A regular file read into a buffer of its size, or of its kind's limit when it is larger. A file
// that is shorter when the read ends than when it began was cut while being read: it is refused,
// not taken as the part that was there.
bool readOpenFile(int fd, const FileLimit& limit, std::vector<uint8_t>& out) {
    struct stat before {};
    size_t size = 0;
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode) || before.st_size < 0 ||
        !bytesToRead(uint64_t(before.st_size), limit, size) || !resizeBuffer(out, size))
        return false;
    if (faults::whileReading) faults::whileReading();
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    struct stat after {};
    return ::fstat(fd, &after) == 0 && after.st_size >= before.st_size;
}

}  // namespace

bool readNativeFile(const std::string& path, FileKind kind, std::vector<uint8_t>& out) {
    // Opening never waits: a pipe or a device opens at once and is then refused as no file. Only
    // for reading, so a file the player may read but not write is read all the same.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = readOpenFile(fd, fileLimit(kind), out);
    ::close(fd);
    return read;
}

bool readFile(const char* path, FileKind kind, std::vector<uint8_t>& out) {
    return readNativeFile(resolvePath(path), kind, out);
}

namespace {

// The bytes written, fewer than `size` when the system takes no more.
size_t writeSome(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

// A save's bytes, all of them or a failure; a test may make the disk fill up on the way.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    return writeSome(fd, data, faults::bytesTaken(0, size)) == size;
}

// The file a save lands in: the path itself, or where the symbolic links in its place lead, so a
// link stays a link. False for a loop of links.
bool followLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || size_t(n) == sizeof target) return false;
        std::string next(target, size_t(n));
        const size_t slash = path.rfind('/');
        if (next[0] != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        path = next;
    }
    return false;
}

// For a folder that takes no new file: the file written over where it stands, cut to its new
// size and flushed.
bool rewriteInPlace(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool written = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                         writeAll(fd, data, size) && ::ftruncate(fd, off_t(size)) == 0 &&
                         ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

// The new file takes the old one's owner, group and permissions; false when they cannot be kept.
bool keepNature(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A rename is kept by the folder: flushed too, so the new name survives a power cut. Where the
// system cannot flush a folder the save stands all the same.
void flushFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceNativeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::string target = path;
    if (!followLinks(target)) return false;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // Only a plain file is replaced, and only one that may be written.
    if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

    // One fixed name: a save killed before its rename left at most this file, and it goes now.
    const std::string temp = target + ".tmp";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          exists ? 0600 : 0666);
    if (fd < 0) return exists && rewriteInPlace(target, data, size);
    if (exists && !keepNature(fd, old)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return rewriteInPlace(target, data, size);
    }
    const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temp.c_str(), target.c_str()) == 0) {
        flushFolderOf(target);
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

bool replaceFile(const char* path, const uint8_t* data, size_t size) {
    return replaceNativeFile(resolvePath(path), data, size);
}

namespace {

class PosixOutputFile final : public OutputFile {
public:
    PosixOutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixOutputFile() override {
        if (fd_ < 0) return;
        ::close(fd_);
        backend::fileCompleted(path_.c_str());
    }
    size_t write(const void* data, size_t size) override {
        if (fd_ < 0) return 0;
        const size_t done =
            writeSome(fd_, static_cast<const uint8_t*>(data), faults::bytesTaken(written_, size));
        written_ += done;
        return done;
    }
    void discard() override {
        if (fd_ < 0) return;
        // The name goes only while it is still this file's.
        struct stat open {}, named {};
        if (::fstat(fd_, &open) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
            open.st_dev == named.st_dev && open.st_ino == named.st_ino)
            ::unlink(path_.c_str());
        ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    std::string path_;
    size_t written_ = 0;
};

}  // namespace

std::unique_ptr<OutputFile> createFile(const char* path) {
    // Never through a link, never into a pipe or a device: only a plain file is written.
    std::string resolved = resolvePath(path);
    const int fd = ::open(resolved.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
                              O_CLOEXEC,
                          0644);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<OutputFile> file(new (std::nothrow) PosixOutputFile(fd, std::move(resolved)));
    if (!file) ::close(fd);
    return file;
}

}  // namespace sys
