// Files: the game's own paths read, saved and written, and launcher programs started.
// Supplied by the system's folder (linux/ or win32/), which every back end of that system links;
// the browser takes linux/'s files, on emscripten's POSIX file system, with a launcher and the
// shared files (kept in the browser's storage, which its tabs share) of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_limits.h"

namespace sys {

// Paths are written as the game writes them ("Tex\SrcBlt\Ape.Tex"); '\' becomes '/' here.
std::string mapPath(const char* path);

// Reads a file of the given kind. It is opened for reading only and without blocking, and read
// only when it is a regular file, and only as far as its kind can use: a larger picture or sound
// is refused, a larger score file is read in part. False when it cannot be read, is cut shorter
// while being read, or memory is short.
bool readFile(const char* path, FileKind kind, std::vector<uint8_t>& out);
// Replaces a file in one step: written beside it in a temporary file of this save's own (named
// after it, "Scores.sav.1a2b3c.tmp"), flushed, renamed over it; on any failure the old file
// stays as it was. Only a plain file that may be written is replaced. A symbolic link is saved
// through, the new file keeps the old one's owner and permissions, and where the folder takes no
// new file the file is rewritten in place. Temporary files that a killed save left go.
bool replaceFile(const char* path, const uint8_t* data, size_t size);

// A change to a file that other games may make at the same moment: the high-score table that
// games in one folder share, or the tabs of one browser. Given the file's bytes as they are at
// that moment (`found` false when there is none), read as readFile reads them, it returns the
// file's new bytes.
using FileUpdate =
    std::function<std::vector<uint8_t>(bool found, const std::vector<uint8_t>& bytes)>;
// Reads, changes and replaces the file as one step, as replaceFile replaces it, under a lock that
// only those saving this file take, and only while they save it: a second save at the same moment
// waits, then changes what the first one saved. `update` may run more than once when another
// game made the file meanwhile; the file then holds what its last run returned. False when
// nothing was saved: the lock was not had within a short time (`update` has not run), or the
// file could not be written.
bool updateSharedFile(const char* path, FileKind kind, const FileUpdate& update);
// Reads such a file as it is now where it is kept, as readFile does.
bool readSharedFile(const char* path, FileKind kind, std::vector<uint8_t>& out);

// A new file written from its start. It is written beside its name in a temporary file of its
// own, and takes the name, replacing whatever file had it, in one step when it is released.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Number of bytes actually written.
    virtual size_t write(const void* data, size_t size) = 0;
    // What was written goes, and the file never takes its name: an older file of that name stays
    // as it was. Nothing more can be written.
    virtual void discard() = 0;
};
// A new file for the name; null when it cannot be made, or the name is taken by anything but a
// plain file that may be written (a symbolic link, a pipe, a device, a read-only file).
std::unique_ptr<OutputFile> createFile(const char* path);

// Starts a program of the working directory by its bare name with the given arguments, without
// a shell, without searching PATH and without waiting. Nothing happens when it cannot start.
void launchProgram(const char* name, const std::vector<std::string>& args);

}  // namespace sys
