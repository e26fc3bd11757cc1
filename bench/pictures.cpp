// Reading a picture whose run-length pixels paint it over and over: as large as a picture file
// may be, a 2048 x 2048 one whose rows run on past their ends through the whole picture, row
// after row. What reading it costs must follow its pixels, not its runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/file_limits.h"
#include "platform/image.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::vector<uint8_t> picturePaintedOverAndOver() {
    constexpr uint32_t side = 2048, colours = 256;
    constexpr uint32_t pixelsAt = 14 + 40 + colours * 4;
    std::vector<uint8_t> file{'B', 'M'};
    put32(file, 0);
    put32(file, 0);
    put32(file, pixelsAt);
    for (const uint32_t field : {40u, side, side}) put32(file, field);
    put16(file, 1);
    put16(file, 8);
    for (const uint32_t field : {1u, 0u, 0u, 0u, colours, 0u}) put32(file, field);
    for (uint32_t i = 0; i < colours; ++i) put32(file, i * 0x010101u);
    // Down to the last row drawn, then runs of 255 from there through the whole picture, row
    // after row, until the file is as large as a picture's may be.
    for (uint32_t row = 1; row < side; ++row) file.insert(file.end(), {0, 0});
    const size_t largest = sys::fileLimit(sys::FileKind::Picture).largest;
    const uint32_t runsPerPass = side * side / 255 + 1;
    while (file.size() + 2 * runsPerPass + 4 <= largest) {
        for (uint32_t run = 0; run < runsPerPass; ++run)
            file.insert(file.end(), {255, uint8_t(run)});
        file.insert(file.end(), {0, 0});
    }
    file.insert(file.end(), {0, 1});
    return file;
}

void ReadPicturePaintedOverAndOver(benchmark::State& state) {
    const std::vector<uint8_t> file = picturePaintedOverAndOver();
    for (auto _ : state) benchmark::DoNotOptimize(sys::decodeImage(file));
}
BENCHMARK(ReadPicturePaintedOverAndOver)->Unit(benchmark::kMillisecond);

}  // namespace
