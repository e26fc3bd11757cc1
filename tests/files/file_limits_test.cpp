// How much of each kind of file the game reads: pictures and sounds up to the largest the game
// can use and refused beyond, "Scores.sav" read as far as the table reaches; a file cut while it
// is read is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/faults.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/wave.h"
#include "support/bytes.h"

namespace {

using test::Bytes;
using test::put16;
using test::put32;

class FileLimits : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dir = (fs::temp_directory_path() /
               ("gallery-limits-" + std::to_string(std::random_device()())))
                  .string();
        ASSERT_TRUE(fs::create_directory(dir));
    }
    void TearDown() override {
        sys::faults::clear();
        std::filesystem::remove_all(dir);
    }

    // The header's bytes, then zeros (left sparse on disk where it can) up to size.
    std::string write(const char* name, const Bytes& header, size_t size) {
        const std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
        std::filesystem::resize_file(path, size);
        return path;
    }
    std::string dir;
};

// A silent 16-bit stereo sound whose data fills a file of exactly `size` bytes: the header only,
// the zeros come after it.
Bytes waveHeader(size_t size) {
    return test::riffFile(
        {{"fmt ", test::formatBody(test::pcm, 2, 44100, 16)}, {"data", {}, uint32_t(size - 44)}},
        uint32_t(size - 8));
}

TEST_F(FileLimits, TheLargestSoundIsReadAndOneByteMoreIsRefused) {
    const size_t largest = sys::fileLimit(sys::FileKind::Sound).largest;
    sys::DecodedSound sound;
    const std::string fits = write("fits.wav", waveHeader(largest), largest);
    ASSERT_TRUE(sys::decodeSound(fits.c_str(), sound));
    EXPECT_EQ(sound.samples.size(), (largest - 44) / 2);
    std::filesystem::remove(fits);

    const std::string over = write("over.wav", waveHeader(largest + 1), largest + 1);
    EXPECT_FALSE(sys::decodeSound(over.c_str(), sound));
}

// A 32-bit picture of the largest area, its pixels starting `gap` bytes after the headers.
Bytes bitmapHeader(int32_t width, int32_t height, uint32_t gap) {
    const uint32_t offBits = 54 + gap;
    Bytes h = {'B', 'M'};
    put32(h, offBits + uint32_t(width) * uint32_t(height) * 4);
    put32(h, 0);
    put32(h, offBits);
    put32(h, 40);
    put32(h, uint32_t(width));
    put32(h, uint32_t(height));
    put16(h, 1);
    put16(h, 32);
    for (int i = 0; i < 6; ++i) put32(h, 0);
    return h;
}

TEST_F(FileLimits, TheLargestPictureIsReadAndALargerFileIsRefused) {
    const size_t largest = sys::fileLimit(sys::FileKind::Picture).largest;
    const int32_t side = 2048;
    const size_t pixelBytes = size_t(side) * side * 4;
    ASSERT_EQ(int64_t(side) * side, sys::largestPictureArea);

    const std::string fits = write("fits.bmp", bitmapHeader(side, side, 0), 54 + pixelBytes);
    const std::unique_ptr<sys::Bitmap> picture = sys::loadImage(fits.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, side);
    EXPECT_EQ(picture->height, side);
    std::filesystem::remove(fits);

    // The same picture with a gap before its pixels that takes the file one byte over.
    const uint32_t gap = uint32_t(largest + 1 - 54 - pixelBytes);
    const std::string over = write("over.bmp", bitmapHeader(side, side, gap), largest + 1);
    EXPECT_EQ(sys::loadImage(over.c_str()), nullptr);
}

TEST_F(FileLimits, AScoreFileIsReadAsFarAsTheTableReachesAndNoFurther) {
    const size_t largest = sys::fileLimit(sys::FileKind::Scores).largest;
    EXPECT_EQ(largest, 224u);
    Bytes start;
    for (size_t i = 0; i < largest + 10; ++i) start.push_back(uint8_t(i));
    for (const size_t size : {size_t(0), size_t(100), largest, largest + 1, largest + 10,
                              size_t(4) << 30}) {
        SCOPED_TRACE(size);
        const std::string path = write("Scores.sav", start, size);
        Bytes read;
        ASSERT_TRUE(sys::readFile(path.c_str(), sys::FileKind::Scores, read));
        const size_t expected = std::min(size, largest);
        ASSERT_EQ(read.size(), expected);
        for (size_t i = 0; i < expected; ++i)
            ASSERT_EQ(read[i], i < start.size() ? start[i] : 0) << i;
        std::filesystem::remove(path);
    }
}

struct ChangeCase {
    const char* what;
    sys::FileKind kind;
    size_t size;     // when its size is taken
    size_t resized;  // before it is read
    bool read;
};

TEST_F(FileLimits, AFileCutWhileItIsReadIsRefusedAndOneThatGrowsIsReadAsItWas) {
    const size_t table = sys::fileLimit(sys::FileKind::Scores).largest;
    const ChangeCase cases[] = {
        {"a picture one byte shorter", sys::FileKind::Picture, 5000, 4999, false},
        {"a picture emptied", sys::FileKind::Picture, 5000, 0, false},
        {"a sound cut to half", sys::FileKind::Sound, 5000, 2500, false},
        {"a score file cut inside its table", sys::FileKind::Scores, table, 100, false},
        // Shorter than it was, though still longer than the part that is read.
        {"a long score file cut", sys::FileKind::Scores, table + 100, table + 50, false},
        {"a picture that grows", sys::FileKind::Picture, 5000, 6000, true},
        {"a long score file that grows", sys::FileKind::Scores, table + 100, table + 200, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes;
        for (size_t i = 0; i < c.size; ++i) bytes.push_back(uint8_t(i * 7 + 1));
        const std::string path = write("changing", bytes, c.size);
        int changes = 0;
        sys::faults::whileReading = [&] {
            ++changes;
            std::filesystem::resize_file(path, c.resized);
        };
        Bytes got;
        EXPECT_EQ(sys::readFile(path.c_str(), c.kind, got), c.read);
        EXPECT_EQ(changes, 1);
        if (c.read) {
            bytes.resize(std::min(c.size, sys::fileLimit(c.kind).largest));
            EXPECT_EQ(got, bytes);
        }
        sys::faults::clear();
        std::filesystem::remove(path);
    }
}

}  // namespace
