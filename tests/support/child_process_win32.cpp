/*
 * Starts this executable again and owns the child's process handle in process_, null when there is
 * none. start ends an earlier child first; wait and kill both wait for the end, close the handle
 * and clear it.
 */
#include "support/child_process.h"

#include <windows.h>

namespace test {

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::start(const std::string& arguments, const char* variable,
                         const std::string& value) {
    kill();
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    // A path that does not fit comes back cut, with length equal to MAX_PATH.
    if (length == 0 || length >= MAX_PATH) return false;
    std::string commandLine = "\"" + std::string(self) + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // The child inherits this process's environment, so the variable is set just for the launch;
    // afterwards it is removed here, even if it was set before.
    SetEnvironmentVariableA(variable, value.c_str());
    const bool started = CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableA(variable, nullptr);
    if (!started) return false;
    CloseHandle(child.hThread);
    process_ = child.hProcess;
    return true;
}

int ChildProcess::wait() {
    if (!process_) return -1;
    WaitForSingleObject(process_, INFINITE);
    DWORD status = 0;
    const bool known = GetExitCodeProcess(process_, &status);
    CloseHandle(process_);
    process_ = nullptr;
    return known ? int(status) : -1;
}

void ChildProcess::kill() {
    if (!process_) return;
    TerminateProcess(process_, 9);
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
    process_ = nullptr;
}

}  // namespace test
