// The pictures and sounds of a set-up, read and decoded ahead on threads of their own while the
// game brings up its window and devices. Each file is read once: the game's own load of it
// (sys::loadImage, and the sound loader of every back end) takes what was read ahead, waiting
// for it if it is still being read, or reads it there and then if no thread has come to it yet.
// So the loads see the same pictures, sounds and failures, in the game's order, as if each were
// read when its turn came. Shared code (read_ahead.cpp); where there are no threads (the
// browser) nothing is read ahead and every file is read at its load.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/file_limits.h"

namespace sys {

struct FileAhead {
    std::string path;  // as the game writes it
    FileKind kind;     // Picture or Sound
};

// Starts reading the files, in this order, unless a read-ahead is under way already (the one the
// start began before the window).
void startReadAhead(std::vector<FileAhead> files);
// Forgets whatever was read ahead and not taken, and waits for the threads to end: what a failed
// set-up read of the files after the one that failed is not kept.
void endReadAhead();

// The read-ahead of a set-up, from its start to its end.
class ReadAhead {
public:
    explicit ReadAhead(std::vector<FileAhead> files) { startReadAhead(std::move(files)); }
    ~ReadAhead() { endReadAhead(); }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
};

}  // namespace sys
