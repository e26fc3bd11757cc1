#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/faults.h"
#include "platform/linux/paths.h"
#include "platform/platform.h"

extern char** environ;

namespace sys {

std::string mapPath(const char* path) {
    std::string mapped(path);
    for (char& c : mapped)
        if (c == '\\') c = '/';
    return mapped;
}

bool readFile(const char* path, std::vector<uint8_t>& out, bool forUpdate) {
    const std::string mapped = resolvePath(path);
    const int fd = ::open(mapped.c_str(), forUpdate ? O_RDWR : O_RDONLY);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    out.clear();
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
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
    const std::string target = resolvePath(path);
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
    const std::string mapped = resolvePath(path);
    const int fd = ::open(mapped.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixOutputFile>(fd);
}

void launchProgram(const char* name, const std::vector<std::string>& args) {
    // A bare name is looked for in the working directory only, never on PATH.
    const std::string program = "./" + resolvePath(name);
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
