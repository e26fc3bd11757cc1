// The game's files on a POSIX file system: Linux's own, and the one emscripten gives the browser
// build (in memory, with the saves' folder kept in the browser's storage, which a flush writes
// through to).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>
#include <string>

#include "platform/contract.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/linux/native_files.h"
#include "platform/linux/paths.h"
#include "platform/temporary_names.h"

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

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The open file is the one the path names now, not one that has been renamed over or removed.
bool isNamedBy(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A rename is kept by the folder: flushed too, so the new name survives a power cut. Where the
// system cannot flush a folder the save stands all the same.
void flushFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary file of one writer alone. Its writer holds it locked from before the first byte
// until it is renamed into place or removed, so a temporary file that can be locked is nobody's
// any more: left by a writer that was killed or lost its power.
struct Temporary {
    int fd = -1;
    std::string path;
};

// Temporary files of `target` that nobody holds go; those of writers at work stay.
void clearAbandonedTemporaries(const std::string& target) {
    const std::string folder = folderOf(target), file = nameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(dir))
        if (isTemporaryOf(file, std::string(entry->d_name)))
            abandoned.push_back(folder + "/" + entry->d_name);
    ::closedir(dir);
    for (const std::string& path : abandoned) {
        const int fd =
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && isNamedBy(fd, path))
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// A new temporary file beside `target`, locked, under a name no other file has; false (with
// errno as the system left it) when the folder takes no new file.
bool makeTemporary(const std::string& target, mode_t mode, Temporary& out) {
    static uint64_t made = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const uint64_t seed = (uint64_t(::getpid()) << 40) ^ (++made << 24) ^
                              uint64_t(now.tv_nsec) ^ uint64_t(now.tv_sec) * 1000003u;
        std::string path = temporaryNameFor(target, seed);
        if (faults::newFilesRefused) {
            errno = EACCES;
            return false;
        }
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        // Cleared away as abandoned in the moment before it was locked: made again.
        if (::flock(fd, LOCK_EX) == 0 && isNamedBy(fd, path)) {
            out = {fd, std::move(path)};
            return true;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return false;
}

void removeTemporary(Temporary& temp) {
    if (temp.fd < 0) return;
    if (isNamedBy(temp.fd, temp.path)) ::unlink(temp.path.c_str());
    ::close(temp.fd);
    temp.fd = -1;
}

// The folder takes no new file: read-only, or not the player's to write in.
bool takesNoNewFile(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The new file takes the old one's owner, group and permissions; false when they cannot be kept.
bool keepNature(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// For a folder that takes no new file, or a file whose owner a new one cannot take: the file
// written over where it stands, through `fd` open for writing, cut to its new size and flushed.
bool rewriteInPlace(int fd, const uint8_t* data, size_t size) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, data, size) &&
           ::ftruncate(fd, off_t(size)) == 0 && ::fsync(fd) == 0;
}

bool rewriteInPlace(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool written =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && rewriteInPlace(fd, data, size);
    return ::close(fd) == 0 && written;
}

// How a complete temporary file takes the target's name.
enum class Landing {
    Replace,   // whatever has the name now is replaced
    OnlyIfNone,  // nothing may have the name yet; another writer's file there stays
};

enum class Written { Done, Failed, NameTaken };

// Renames the complete temporary file over `target` in one step, or onto its name only where
// nothing has it. A file system without hard links or a rename that keeps what is there (the
// browser's, where one game saves at a time) renames over it.
int landOn(const std::string& from, const std::string& target, Landing landing) {
    if (landing == Landing::Replace) return ::rename(from.c_str(), target.c_str()) == 0 ? 0 : errno;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(from.c_str(), target.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    return ::rename(from.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Writes the data beside `target` in a temporary file of its own, flushes it, and gives it the
// target's name. With `old`, the file there now, the new one takes its owner and permissions,
// and where it cannot be made or cannot take them, the old one is rewritten in place, through
// `oldFd` when the caller has it open for writing.
Written writeBeside(const std::string& target, const struct stat* old, int oldFd,
                    const uint8_t* data, size_t size, Landing landing) {
    auto inPlace = [&] {
        const bool done = oldFd >= 0 ? rewriteInPlace(oldFd, data, size)
                                     : rewriteInPlace(target, data, size);
        return done ? Written::Done : Written::Failed;
    };
    Temporary temp;
    if (!makeTemporary(target, old ? 0600 : 0666, temp))
        return old && takesNoNewFile(errno) ? inPlace() : Written::Failed;
    if (old && !keepNature(temp.fd, *old)) {
        removeTemporary(temp);
        return inPlace();
    }
    if (!writeAll(temp.fd, data, size) || ::fsync(temp.fd) != 0) {
        removeTemporary(temp);
        return Written::Failed;
    }
    const int landed = landOn(temp.path, target, landing);
    if (landed != 0) {
        removeTemporary(temp);
        return landed == EEXIST && landing == Landing::OnlyIfNone ? Written::NameTaken
                                                                  : Written::Failed;
    }
    flushFolderOf(target);
    // Locked until here: a save waiting for this file finds it once it is in place.
    ::close(temp.fd);
    return Written::Done;
}

// A plain file that may be written, or nothing yet; false for anything else at the name.
bool mayBeReplaced(const std::string& target, bool& exists, struct stat& old) {
    exists = ::stat(target.c_str(), &old) == 0;
    if (!exists) return errno == ENOENT;
    return S_ISREG(old.st_mode) && ::access(target.c_str(), W_OK) == 0;
}

// How long a save waits for others saving the same file before it counts as failed.
constexpr int64_t lockWaitMs = 2000;

int64_t monotonicMs() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The lock of the open file, held by one save at a time, taken before `deadline`.
bool lockBefore(int fd, int64_t deadline) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (monotonicMs() >= deadline) return false;
        const timespec pause{0, 500000};
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace

bool replaceNativeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::string target = path;
    bool exists = false;
    struct stat old {};
    if (!followLinks(target) || !mayBeReplaced(target, exists, old)) return false;
    clearAbandonedTemporaries(target);
    return writeBeside(target, exists ? &old : nullptr, -1, data, size, Landing::Replace) ==
           Written::Done;
}

bool replaceFile(const char* path, const uint8_t* data, size_t size) {
    return replaceNativeFile(resolvePath(path), data, size);
}

// The file is locked itself, so only its own savers wait for each other, and nothing is left
// beside it. A save renames a new file over it: one waiting on the old file finds that its file
// no longer has the name, and goes for the new one, which stays locked until the save is done.
// Where there is no file yet, the new one takes the name only if no other save gave it one
// meanwhile; otherwise the update is made again on the file that the other save made.
bool updateNativeFile(const std::string& path, FileKind kind, const FileUpdate& update) {
    const int64_t deadline = monotonicMs() + lockWaitMs;
    for (;;) {
        std::string target = path;
        if (!followLinks(target)) return false;
        const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT) return false;
            const std::vector<uint8_t> data = update(false, {});
            const Written written =
                writeBeside(target, nullptr, -1, data.data(), data.size(), Landing::OnlyIfNone);
            if (written == Written::NameTaken && monotonicMs() < deadline) continue;
            return written == Written::Done;
        }
        struct stat old {};
        if (::fstat(fd, &old) != 0 || !S_ISREG(old.st_mode) || !lockBefore(fd, deadline)) {
            ::close(fd);
            return false;
        }
        if (!isNamedBy(fd, target)) {
            ::close(fd);
            continue;
        }
        std::vector<uint8_t> bytes;
        const bool found = readOpenFile(fd, fileLimit(kind), bytes);
        if (!found) bytes.clear();
        const std::vector<uint8_t> data = update(found, bytes);
        clearAbandonedTemporaries(target);
        const bool saved = writeBeside(target, &old, fd, data.data(), data.size(),
                                       Landing::Replace) == Written::Done;
        ::close(fd);
        return saved;
    }
}

namespace {

// Written in a temporary file of its own, which takes the file's name, in one step, only once it
// is complete: a file cut short, by a full disk say, leaves an older file of that name as it was.
class PosixOutputFile final : public OutputFile {
public:
    PosixOutputFile(Temporary temp, std::string path)
        : temp_(std::move(temp)), path_(std::move(path)) {}
    ~PosixOutputFile() override {
        if (temp_.fd < 0) return;
        if (::rename(temp_.path.c_str(), path_.c_str()) != 0) {
            removeTemporary(temp_);
            return;
        }
        ::close(temp_.fd);
        backend::fileCompleted(path_.c_str());
    }
    size_t write(const void* data, size_t size) override {
        if (temp_.fd < 0) return 0;
        const size_t done = writeSome(temp_.fd, static_cast<const uint8_t*>(data),
                                      faults::bytesTaken(written_, size));
        written_ += done;
        return done;
    }
    void discard() override { removeTemporary(temp_); }

private:
    Temporary temp_;
    std::string path_;
    size_t written_ = 0;
};

}  // namespace

std::unique_ptr<OutputFile> createFile(const char* path) {
    // Never through a link, never into a pipe or a device: only a plain file that may be
    // written is replaced.
    std::string resolved = resolvePath(path);
    struct stat old {};
    if (::lstat(resolved.c_str(), &old) == 0
            ? !S_ISREG(old.st_mode) || ::access(resolved.c_str(), W_OK) != 0
            : errno != ENOENT)
        return nullptr;
    clearAbandonedTemporaries(resolved);
    Temporary temp;
    if (!makeTemporary(resolved, 0644, temp)) return nullptr;
    std::unique_ptr<OutputFile> file(new (std::nothrow) PosixOutputFile(temp, std::move(resolved)));
    if (!file) removeTemporary(temp);
    return file;
}

}  // namespace sys
