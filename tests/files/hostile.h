// Hostile things put where the game expects one of its files: a huge sparse file, a pipe, a
// folder, a link to itself, a device, a file nobody may read. Each must end at once as the file's
// kind says, never hang and never take the memory the file claims.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace test {

enum class Hostile { HugeSparse, Pipe, Folder, LinkLoop, Device, Unreadable };

struct HostileCase {
    const char* what;
    Hostile kind;
};

constexpr HostileCase hostileCases[] = {
    {"a 4 GB sparse file", Hostile::HugeSparse},
    {"a named pipe", Hostile::Pipe},
    {"a folder", Hostile::Folder},
    {"a link to itself", Hostile::LinkLoop},
    {"a link to a device", Hostile::Device},
    {"a file nobody may read", Hostile::Unreadable},
};

constexpr int64_t hugeFileSize = int64_t(4) << 30;

// Puts the hostile thing at path in place of the file there; the sparse file keeps the file's
// bytes at its start. False when the disk cannot hold a sparse file (so no 4 GB is ever written).
inline bool plant(Hostile kind, const std::string& path) {
    if (kind != Hostile::HugeSparse && kind != Hostile::Unreadable) std::filesystem::remove(path);
    switch (kind) {
        case Hostile::HugeSparse: {
            struct stat info {};
            if (::truncate(path.c_str(), hugeFileSize) != 0 || ::stat(path.c_str(), &info) != 0)
                return false;
            if (int64_t(info.st_blocks) * 512 > (int64_t(1) << 20)) {
                std::filesystem::remove(path);
                return false;
            }
            return true;
        }
        case Hostile::Pipe: return ::mkfifo(path.c_str(), 0666) == 0;
        case Hostile::Folder: return ::mkdir(path.c_str(), 0755) == 0;
        case Hostile::LinkLoop:
            return ::symlink(std::filesystem::path(path).filename().c_str(), path.c_str()) == 0;
        case Hostile::Device: return ::symlink("/dev/zero", path.c_str()) == 0;
        case Hostile::Unreadable: return ::chmod(path.c_str(), 0) == 0;
    }
    return false;
}

inline void removePlanted(const std::string& path) { std::filesystem::remove_all(path); }

}  // namespace test
