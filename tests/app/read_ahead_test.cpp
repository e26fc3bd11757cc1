// The set-up's pictures and sounds read ahead on other threads: each file read once, every load
// taking what was read as if it had read the file itself, whichever thread came to it first, and
// nothing kept once the read-ahead ends.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "display/texture_table.h"
#include "platform/wave.h"
#include "sound/sound_files.h"
#include "support/harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts every read of a file, on whatever thread it happens.
class ReadCounter {
public:
    ReadCounter() {
        sys::faults::whileReading = [this] { ++reads_; };
    }
    ~ReadCounter() { sys::faults::whileReading = nullptr; }
    int reads() const { return reads_; }
    // Waits (at most a minute, for a machine far busier than any) until this many reads began.
    bool waitFor(int reads) const {
        const Clock::time_point end = Clock::now() + std::chrono::minutes(1);
        while (reads_ < reads && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return reads_ >= reads;
    }

private:
    std::atomic<int> reads_{0};
};

std::vector<sys::FileAhead> somePictures(size_t count) {
    std::vector<sys::FileAhead> files;
    for (size_t i = 0; i < count; ++i) files.push_back({textureFiles[i].path, sys::FileKind::Picture});
    return files;
}

void removeFile(const char* path) { ASSERT_EQ(std::remove(sys::mapPath(path).c_str()), 0) << path; }

TEST(ReadAhead, EveryFileIsReadOnceAtTheStartAndOnceAtEveryFocusReturn) {
    headless::reset();
    test::enterFreshArtDir();
    const ReadCounter counter;
    std::vector<int> readsAtTurn;
    headless::onPeek([&] {
        readsAtTurn.push_back(counter.reads());
        const size_t turn = readsAtTurn.size();
        if (turn == 2) headless::post({sys::MessageKind::KillFocus, 0});
        if (turn == 3) headless::post({sys::MessageKind::SetFocus, 0});
        if (turn == 6) headless::post({sys::MessageKind::Quit, 0});
    });
    EXPECT_EQ(WinMain(), 0);
    headless::onPeek(nullptr);
    constexpr int files = TextureCount + SoundCount;
    ASSERT_GE(readsAtTurn.size(), 6u);
    EXPECT_EQ(readsAtTurn[0], files);
    EXPECT_EQ(readsAtTurn[5], 2 * files);
    EXPECT_EQ(counter.reads(), 2 * files);
    test::shutDownGame();
}

TEST(ReadAhead, ALoadTakesWhatWasReadBeforeItsTurn) {
    headless::reset();
    test::enterFreshArtDir();
    const ReadCounter counter;
    std::vector<sys::FileAhead> files = somePictures(4);
    files.push_back({narrowPath(soundFiles[0].path), sys::FileKind::Sound});
    sys::startReadAhead(files);
    ASSERT_TRUE(counter.waitFor(int(files.size())));
    // Gone from the disk now: what is loaded is what was read ahead, in any order.
    for (const sys::FileAhead& file : files) removeFile(file.path.c_str());
    for (size_t i : {3u, 0u, 2u, 1u}) {
        SCOPED_TRACE(files[i].path);
        const std::unique_ptr<sys::Bitmap> picture = sys::loadImage(files[i].path.c_str());
        ASSERT_NE(picture, nullptr);
        const TextureSize size = textureSizes[textureFiles[i].id];
        EXPECT_EQ(picture->width, size.width);
        EXPECT_EQ(picture->height, size.height);
    }
    sys::DecodedSound sound;
    EXPECT_TRUE(sys::decodeSound(files[4].path.c_str(), sound));
    EXPECT_FALSE(sound.samples.empty());
    // Each was read once: a second load reads the file again, and finds it gone.
    EXPECT_EQ(sys::loadImage(files[0].path.c_str()), nullptr);
    EXPECT_FALSE(sys::decodeSound(files[4].path.c_str(), sound));
    sys::endReadAhead();
}

TEST(ReadAhead, NothingIsKeptOnceItEnds) {
    headless::reset();
    test::enterFreshArtDir();
    const ReadCounter counter;
    const std::vector<sys::FileAhead> files = somePictures(3);
    sys::startReadAhead(files);
    ASSERT_TRUE(counter.waitFor(3));
    sys::endReadAhead();
    for (const sys::FileAhead& file : files) {
        SCOPED_TRACE(file.path);
        removeFile(file.path.c_str());
        EXPECT_EQ(sys::loadImage(file.path.c_str()), nullptr);
    }
    // A read-ahead begun after it reads the files as they are now.
    sys::startReadAhead(files);
    for (const sys::FileAhead& file : files) EXPECT_EQ(sys::loadImage(file.path.c_str()), nullptr);
    sys::endReadAhead();
}

// The other threads stop at their first read until let go. A load that waited for them instead
// of reading its file would wait for ever: after ten seconds they give up and go on, and say so.
class HeldThreads {
public:
    HeldThreads() : game_(std::this_thread::get_id()) {
        sys::faults::whileReading = [this] {
            if (std::this_thread::get_id() == game_) return;
            std::unique_lock<std::mutex> held(lock_);
            if (!letGo_.wait_for(held, std::chrono::seconds(10), [this] { return free_; }))
                gaveUp_ = true;
        };
    }
    ~HeldThreads() {
        letGo();
        sys::endReadAhead();
        sys::faults::whileReading = nullptr;
    }
    void letGo() {
        const std::lock_guard<std::mutex> held(lock_);
        free_ = true;
        letGo_.notify_all();
    }
    bool gaveUp() {
        const std::lock_guard<std::mutex> held(lock_);
        return gaveUp_;
    }

private:
    std::thread::id game_;
    std::mutex lock_;
    std::condition_variable letGo_;
    bool free_ = false;
    bool gaveUp_ = false;
};

TEST(ReadAhead, ALoadThatNoThreadHasComeToReadsItsFileItself) {
    headless::reset();
    test::enterFreshArtDir();
    HeldThreads threads;
    // More files than there are threads to read them: the last is left for the load.
    const std::vector<sys::FileAhead> files = somePictures(8);
    sys::startReadAhead(files);
    EXPECT_NE(sys::loadImage(files.back().path.c_str()), nullptr);
    EXPECT_FALSE(threads.gaveUp()) << "the load waited for the threads instead of reading its file";
    threads.letGo();
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        SCOPED_TRACE(files[i].path);
        EXPECT_NE(sys::loadImage(files[i].path.c_str()), nullptr);
    }
}

}  // namespace
