// A library under XInput's names that is not the system's: loaded, it writes the file that the
// environment's PLANTED_MARK names, with the path it was loaded from (tests/windows/library.sh).
// Its XInputGetState answers that no controller is plugged in.
#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD, void*) {
    return ERROR_DEVICE_NOT_CONNECTED;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char mark[MAX_PATH], own[MAX_PATH];
    const DWORD markLength = GetEnvironmentVariableA("PLANTED_MARK", mark, MAX_PATH);
    const DWORD ownLength = GetModuleFileNameA(self, own, MAX_PATH);
    if (markLength == 0 || markLength >= MAX_PATH || ownLength == 0 || ownLength >= MAX_PATH)
        return TRUE;
    if (FILE* out = std::fopen(mark, "a")) {
        std::fprintf(out, "%s\n", own);
        std::fclose(out);
    }
    return TRUE;
}
