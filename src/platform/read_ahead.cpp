#include "platform/read_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/contract.h"
#include "platform/image.h"
#include "platform/wave.h"

namespace sys {

namespace {

// Emscripten's threads need a page served with cross-origin isolation, which the game's is not:
// there every file is read at its load.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool threadsToReadWith = false;
#else
constexpr bool threadsToReadWith = true;
#endif

// Besides the game's own thread, which reads a file itself when its turn comes before a thread
// has taken it: enough to read the set-up in the time the window takes to come up.
constexpr unsigned mostThreads = 3;

struct Job {
    FileAhead file;
    enum State { Waiting, Reading, Read, Taken } state = Waiting;
    std::unique_ptr<Bitmap> picture;
    DecodedSound sound;
    bool ok = false;
};

void read(Job& job) {
    if (job.file.kind == FileKind::Picture) {
        job.picture = readPicture(job.file.path.c_str());
        job.ok = job.picture != nullptr;
    } else {
        job.ok = readSound(job.file.path.c_str(), job.sound);
    }
}

struct Reading {
    std::mutex lock;
    std::condition_variable done;  // a job was read
    std::vector<Job> jobs;
    size_t next = 0;  // the first job no thread has looked at
    // No load goes past a file that could not be read: the jobs after it are not read.
    size_t firstFailed = SIZE_MAX;
    std::vector<std::thread> threads;
};

Reading& reading() {
    static Reading r;
    return r;
}

// Reads the job the caller claimed (it is Reading), without the lock, and says so.
void readClaimed(Reading& r, std::unique_lock<std::mutex>& held, size_t index) {
    Job& job = r.jobs[index];
    held.unlock();
    read(job);
    held.lock();
    job.state = Job::Read;
    if (!job.ok) r.firstFailed = std::min(r.firstFailed, index);
    r.done.notify_all();
}

void work() {
    Reading& r = reading();
    std::unique_lock<std::mutex> held(r.lock);
    for (;;) {
        while (r.next < r.jobs.size() && r.jobs[r.next].state != Job::Waiting) ++r.next;
        // After a quit the game loads nothing more (image.cpp): no file is begun for it.
        if (r.next >= r.jobs.size() || r.next > r.firstFailed || backend::quitRequested()) return;
        const size_t index = r.next++;
        r.jobs[index].state = Job::Reading;
        readClaimed(r, held, index);
    }
}

// The job of this file not yet taken, read (by this thread if no other has begun it), and
// marked taken; null when the read-ahead holds no such file.
Job* take(const char* path, FileKind kind, std::unique_lock<std::mutex>& held) {
    Reading& r = reading();
    for (size_t i = 0; i < r.jobs.size(); ++i) {
        Job& job = r.jobs[i];
        if (job.state == Job::Taken || job.file.kind != kind || job.file.path != path) continue;
        if (job.state == Job::Waiting) {
            job.state = Job::Reading;
            readClaimed(r, held, i);
        }
        r.done.wait(held, [&] { return job.state == Job::Read; });
        job.state = Job::Taken;
        return &job;
    }
    return nullptr;
}

}  // namespace

void startReadAhead(std::vector<FileAhead> files) {
    if (!threadsToReadWith) return;
    Reading& r = reading();
    const std::lock_guard<std::mutex> held(r.lock);
    if (!r.jobs.empty()) return;
    r.jobs.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) r.jobs[i].file = std::move(files[i]);
    r.next = 0;
    r.firstFailed = SIZE_MAX;
#ifdef __GLIBC__
    // The threads allocate from the game's one heap: memory a thread frees (a file's bytes once
    // decoded) is the game's to use again, not kept in a heap of that thread's own.
    mallopt(M_ARENA_MAX, 1);
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, mostThreads);
    for (unsigned i = 0; i < count; ++i) r.threads.emplace_back(work);
}

void endReadAhead() {
    Reading& r = reading();
    std::vector<std::thread> threads;
    {
        const std::lock_guard<std::mutex> held(r.lock);
        // Threads still reading finish their file; none begins another.
        r.next = r.jobs.size();
        threads.swap(r.threads);
    }
    for (std::thread& thread : threads) thread.join();
    const std::lock_guard<std::mutex> held(r.lock);
    r.jobs.clear();
}

bool takePictureReadAhead(const char* path, std::unique_ptr<Bitmap>& picture) {
    std::unique_lock<std::mutex> held(reading().lock);
    Job* job = take(path, FileKind::Picture, held);
    if (!job) return false;
    picture = std::move(job->picture);
    return true;
}

bool takeSoundReadAhead(const char* path, bool& decoded, DecodedSound& sound) {
    std::unique_lock<std::mutex> held(reading().lock);
    Job* job = take(path, FileKind::Sound, held);
    if (!job) return false;
    decoded = job->ok;
    if (decoded) sound = std::move(job->sound);
    return true;
}

}  // namespace sys
