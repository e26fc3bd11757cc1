// This test program started again as a child of its own, for tests that need more than one
// process: games that save at the same moment, a save killed half-way.
#pragma once

#include <string>

namespace test {

// The child runs the given arguments (after the program's own name, split at spaces) with the
// environment variable `variable` set to `value`; it runs until it ends or is killed.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(const std::string& arguments, const char* variable,
               const std::string& value = "1");
    // Waits for it to end by itself; its exit status, or -1 when it was ended by a signal.
    int wait();
    // Ended at once, wherever it is, as by a power cut, and waited for.
    void kill();

private:
#ifdef _WIN32
    void* process_ = nullptr;
#else
    int pid_ = 0;
#endif
};

}  // namespace test
