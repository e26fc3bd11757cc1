// launcher-probe.exe, which tests/windows/files.sh puts beside the game under each launcher's
// name: writes what it was started with to NAME.out in its working directory, NAME being its
// own file name without ".exe": the number of its arguments, then each in brackets, a line each.
// A desktop program, as a launcher is: no console window comes up for it.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    char own[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, own, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    std::string name(own, length);
    name = name.substr(name.find_last_of("\\/") + 1);
    name = name.substr(0, name.rfind('.'));
    // Written whole under another name first, so whoever waits for NAME.out reads all of it.
    const std::string temp = name + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) return 1;
    std::fprintf(out, "%d\n", argc - 1);
    for (int i = 1; i < argc; ++i) std::fprintf(out, "[%s]\n", argv[i]);
    if (std::fclose(out) != 0) return 1;
    return MoveFileExA(temp.c_str(), (name + ".out").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
