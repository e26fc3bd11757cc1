// The default sounds, written by the art generator, read by the shared sound reader exactly as
// SDL's own WAVE reader reads them, so the reader changed nothing the game plays.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/wave.h"
#include "support/default_art.h"

namespace {

TEST(WaveReader, DefaultSoundsDecodeToTheSamplesSdlReads) {
    const test::DefaultArt& art = test::defaultArt();
    ASSERT_TRUE(art.written) << art.dir;
    const std::string& dir = art.dir;

    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(dir + "/Audio")) {
        const std::string path = item.path().string();
        SCOPED_TRACE(path);
        ++files;
        sys::DecodedSound ours;
        ASSERT_TRUE(sys::decodeSound(path.c_str(), ours));

        SDL_AudioSpec sdlFormat{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &sdlFormat, &buffer, &length), nullptr)
            << SDL_GetError();
        EXPECT_EQ(sdlFormat.format, AUDIO_S16LSB);
        EXPECT_EQ(ours.frequency, sdlFormat.freq);
        EXPECT_EQ(ours.channels, sdlFormat.channels);
        ASSERT_EQ(ours.samples.size() * 2, length);
        EXPECT_EQ(std::memcmp(ours.samples.data(), buffer, length), 0);
        SDL_FreeWAV(buffer);
    }
    EXPECT_EQ(files, 13);
}

}  // namespace
