/*
 * Measures the current process and runs a second copy of this program. A ChildProcess holds at
 * most one child: start ends the previous one first, and the destructor ends the last.
 */
#include "support/process_win32.h"

#include <windows.h>
#include <psapi.h>

namespace test {

long workingSetBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return long(counters.WorkingSetSize);
}

int openHandles() {
    DWORD handles = 0;
    if (!GetProcessHandleCount(GetCurrentProcess(), &handles)) return -1;
    return int(handles);
}

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::start(const std::string& arguments, const char* variable) {
    kill();
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    // A length equal to the buffer's size means the path was cut short.
    if (length == 0 || length >= MAX_PATH) return false;
    std::string commandLine = "\"" + std::string(self) + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // The child gets a copy of this environment at creation, so the variable is needed just around
    // the call.
    SetEnvironmentVariableA(variable, "1");
    const bool started = CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableA(variable, nullptr);
    if (!started) return false;
    CloseHandle(child.hThread);
    process_ = child.hProcess;
    return true;
}

void ChildProcess::kill() {
    if (!process_) return;
    TerminateProcess(process_, 9);
    // TerminateProcess does not wait for the end; after this wait the child no longer runs.
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
    process_ = nullptr;
}

}  // namespace test
