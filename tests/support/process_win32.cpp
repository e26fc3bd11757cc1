/*
 * Asks Windows for this process's current working set and its count of open handles; a failed
 * query gives 0 bytes or -1 handles.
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

}  // namespace test
