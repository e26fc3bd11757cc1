#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/faults.h"
#include "platform/platform.h"

extern char** environ;

namespace sys {

std::string mapPath(const char* path) {
    std::string mapped(path);
    for (char& c : mapped)
        if (c == '\\') c = '/';
    return mapped;
}

namespace {

// A regular file read into a buffer of its size, or of its kind's limit when it is larger.
bool readOpenFile(int fd, const FileLimit& limit, std::vector<uint8_t>& out) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return false;
    size_t size = size_t(info.st_size);
    if (uint64_t(info.st_size) > limit.largest) {
        if (!limit.readLargerInPart) return false;
        size = limit.largest;
    }
    if (!resizeBuffer(out, size)) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;  // it shrank while being read
        done += size_t(n);
    }
    out.resize(done);
    return true;
}

}  // namespace

bool readFile(const char* path, FileKind kind, std::vector<uint8_t>& out) {
    const FileLimit limit = fileLimit(kind);
    // Opening never waits: a pipe or a device opens at once and is then refused as no file.
    const int flags = (limit.forUpdate ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(mapPath(path).c_str(), flags);
    if (fd < 0) return false;
    const bool read = readOpenFile(fd, limit, out);
    ::close(fd);
    return read;
}

namespace {

bool writeAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        size_t part = size - done;
        if (faults::replaceFailAfter >= 0) {
            if (size_t(faults::replaceFailAfter) <= done) return false;
            part = std::min(part, size_t(faults::replaceFailAfter) - done);
        }
        const ssize_t n = ::write(fd, data + done, part);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

bool replaceFile(const char* path, const uint8_t* data, size_t size) {
    const std::string target = mapPath(path);
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return false;
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::chmod(temp.c_str(), 0644) != 0 ||
        ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

namespace {

class PosixOutputFile final : public OutputFile {
public:
    explicit PosixOutputFile(int fd) : fd_(fd) {}
    ~PosixOutputFile() override { ::close(fd_); }
    size_t write(const void* data, size_t size) override {
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd_, static_cast<const uint8_t*>(data) + done, size - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        return done;
    }

private:
    int fd_;
};

}  // namespace

std::unique_ptr<OutputFile> createFile(const char* path) {
    const std::string mapped = mapPath(path);
    const int fd = ::open(mapped.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixOutputFile>(fd);
}

void launchProgram(const char* name, const std::vector<std::string>& args) {
    // A bare name is looked for in the working directory only, never on PATH.
    const std::string program = "./" + mapPath(name);
    if (::access(program.c_str(), X_OK) != 0) return;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return;
    // The game never waits for it; a thread of its own reaps it, so it leaves no zombie and
    // every other child of the process is still waited for by whoever started it.
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace sys
