// Files: the game's own paths read, saved and written, and launcher programs started.
// Supplied by the system's folder (linux/ or win32/), which every back end of that system links;
// the browser takes linux/'s files, on emscripten's POSIX file system, with a launcher of its own.
#pragma once

#include <cstddef>
#include <cstdint>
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
// Replaces a file in one step: written beside it under one fixed name (the path plus ".tmp"),
// flushed, renamed over it; on any failure the old file stays as it was. Only a plain file that
// may be written is replaced. A symbolic link is saved through, the new file keeps the old one's
// owner and permissions, and where the folder takes no new file the file is rewritten in place.
bool replaceFile(const char* path, const uint8_t* data, size_t size);

// A file created or emptied for writing, closed when released.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Number of bytes actually written.
    virtual size_t write(const void* data, size_t size) = 0;
    // The file is removed again, with what was written to it, unless something else has taken
    // its name meanwhile; nothing more can be written.
    virtual void discard() = 0;
};
// Creates or empties a plain file; null when it cannot be opened for writing or is a symbolic
// link, a pipe or a device.
std::unique_ptr<OutputFile> createFile(const char* path);

// Starts a program of the working directory by its bare name with the given arguments, without
// a shell, without searching PATH and without waiting. Nothing happens when it cannot start.
void launchProgram(const char* name, const std::vector<std::string>& args);

}  // namespace sys
