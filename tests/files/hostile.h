// Hostile things put where the game expects one of its files: a huge sparse file, a pipe, a
// folder, a link to itself, a device, a file nobody may read. Each must end at once as the file's
// kind says, never hang and never take the memory the file claims. On Windows only the sparse
// file and the folder can be planted by a program of its own (pipes, devices, links and owners
// are the system's).
#pragma once

#ifdef _WIN32
#include "support/files_win32.h"
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace test {

enum class Hostile { HugeSparse, Pipe, Folder, LinkLoop, Device, EmptyDevice, Unreadable };

struct HostileCase {
    const char* name;  // of its test
    const char* what;
    Hostile kind;
};

constexpr HostileCase hostileCases[] = {
    {"HugeSparse", "a 4 GB sparse file", Hostile::HugeSparse},
    {"Folder", "a folder", Hostile::Folder},
#ifndef _WIN32
    {"Pipe", "a named pipe", Hostile::Pipe},
    {"LinkLoop", "a link to itself", Hostile::LinkLoop},
    {"Device", "a link to a device", Hostile::Device},
    {"EmptyDevice", "a link to a device that reads as empty", Hostile::EmptyDevice},
    {"Unreadable", "a file nobody may read", Hostile::Unreadable},
#endif
};

inline std::string hostileName(const testing::TestParamInfo<HostileCase>& info) {
    return info.param.name;
}

constexpr int64_t hugeFileSize = int64_t(4) << 30;

#ifndef _WIN32
// The disk space a file takes, which for a sparse file is far below its size.
inline int64_t allocatedBytes(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? int64_t(info.st_blocks) * 512 : -1;
}
#endif

// Puts the hostile thing at path in place of the file there; the sparse file keeps the file's
// bytes at its start. False when the disk cannot hold a sparse file (so no 4 GB is ever written).
inline bool plant(Hostile kind, const std::string& path) {
    if (kind != Hostile::HugeSparse && kind != Hostile::Unreadable) std::filesystem::remove(path);
    switch (kind) {
        case Hostile::HugeSparse: {
            std::error_code error;
            std::filesystem::resize_file(path, uintmax_t(hugeFileSize), error);
            const int64_t allocated = error ? -1 : allocatedBytes(path);
            if (allocated < 0 || allocated > (int64_t(1) << 20)) {
                std::filesystem::remove(path);
                return false;
            }
            return true;
        }
        case Hostile::Folder: return std::filesystem::create_directory(path);
#ifndef _WIN32
        case Hostile::Pipe: return ::mkfifo(path.c_str(), 0666) == 0;
        case Hostile::LinkLoop:
            return ::symlink(std::filesystem::path(path).filename().c_str(), path.c_str()) == 0;
        case Hostile::Device:
        case Hostile::EmptyDevice: {
            // Root links to a device node of its own beside the file, like /dev/zero or
            // /dev/null, so a save that wrongly replaced what the link leads to could never
            // replace a device of the system; anyone else may link to the system's own, which
            // they cannot replace.
            const bool empty = kind == Hostile::EmptyDevice;
            const std::string device = path + ".device";
            const bool own =
                ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, empty ? 3 : 5)) == 0;
            const char* system = empty ? "/dev/null" : "/dev/zero";
            return ::symlink(own ? std::filesystem::path(device).filename().c_str() : system,
                             path.c_str()) == 0;
        }
        case Hostile::Unreadable: return ::chmod(path.c_str(), 0) == 0;
#else
        default: return false;
#endif
    }
    return false;
}

inline void removePlanted(const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::remove(path + ".device");
}

// A read stuck on a pipe or a device fails the test instead of hanging it (no pipe or device
// can be planted on Windows).
inline void guardAgainstHanging(bool on) {
#ifndef _WIN32
    ::alarm(on ? 10 : 0);
#else
    (void)on;
#endif
}

}  // namespace test
