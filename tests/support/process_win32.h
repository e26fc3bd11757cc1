// What the process holds, on Windows: for tests that check nothing grows frame after frame, and
// for tests that start this program again as a child of their own.
#pragma once

#include <string>

namespace test {

long workingSetBytes();
int openHandles();

// This test program started again with the given arguments (after its own name) and the
// environment variable `variable` set to 1; it runs until it ends or is killed.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(const std::string& arguments, const char* variable);
    // Ended at once, wherever it is, as by a power cut, and waited for.
    void kill();

private:
    void* process_ = nullptr;
};

}  // namespace test
