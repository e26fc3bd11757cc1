// How much of each kind of file the game reads it can use, shared by every back end's file
// functions so that all of them read, refuse and cut the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

namespace sys {

// Far beyond any picture of the game (the largest is 1800 x 43 or 800 x 600), and small enough
// that decoding one stays a few megabytes.
constexpr int32_t largestPictureSide = 4096;
constexpr int64_t largestPictureArea = 2048 * 2048;

enum class FileKind { Picture, Sound, Scores, Settings };

struct FileLimit {
    size_t largest;         // bytes
    bool readLargerInPart;  // a larger file is read up to `largest`; otherwise it is refused
};

constexpr FileLimit fileLimit(FileKind kind) {
    switch (kind) {
        case FileKind::Picture:
            // The largest picture at 32 bits a pixel, with room for headers and a colour table.
            return {size_t(largestPictureArea) * 4 + (64u << 10), false};
        case FileKind::Sound:
            // Over six minutes of 16-bit stereo at 44,100 Hz; the music is under half a minute.
            return {64u << 20, false};
        case FileKind::Scores:
            // Four 28-byte records in which every byte is a line feed stored as two.
            return {4 * 28 * 2, true};
        case FileKind::Settings:
            // The platform's few remembered lines; anything larger is not the game's file.
            return {4096, false};
    }
    return {0, false};
}

// How much of a file of `fileSize` bytes is read: all of it, or as much as its kind can use of a
// larger one that may be read in part. False when the file is refused for its size.
inline bool bytesToRead(uint64_t fileSize, const FileLimit& limit, size_t& size) {
    if (fileSize <= limit.largest) {
        size = size_t(fileSize);
        return true;
    }
    size = limit.largest;
    return limit.readLargerInPart;
}

// Sizes a buffer for data read from outside; false, not an exception, when memory is short.
template <typename T>
bool resizeBuffer(std::vector<T>& buffer, size_t size) {
    try {
        buffer.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace sys
