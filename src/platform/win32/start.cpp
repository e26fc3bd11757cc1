// What the Windows platform does for its mains before the game: the command line's usage shown
// where the player sees it, the folder with the art found, and the settings file in the
// player's settings folder.
#include <windows.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "platform/art_folder.h"
#include "platform/options.h"
#include "platform/settings.h"
#include "platform/win32/native_files.h"

namespace sys {

namespace {

constexpr const char* usageCaption = "Shooting Gallery";

// The stream leads to a console, a file or a pipe the program was given. A program started from
// the desktop has none.
bool leadsSomewhere(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0) return false;
    const intptr_t handle = _get_osfhandle(fd);
    return handle != 0 && handle != intptr_t(-1) && handle != intptr_t(-2) &&
           GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN;
}

// The folder holds a file of the game's art (the system's names ignore case).
bool holdsArt(const std::wstring& folder, const std::vector<std::string>& artFiles) {
    for (const std::string& file : artFiles) {
        const DWORD attributes =
            GetFileAttributesW((folder + std::wstring(file.begin(), file.end())).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return true;
    }
    return false;
}

// The folder of the running program with its closing '\', as the system knows it; empty when it
// cannot tell.
std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768) return std::wstring();
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// %APPDATA%\Shooting Gallery; empty when APPDATA is not a full path.
std::wstring settingsFolder() {
    wchar_t value[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", value, MAX_PATH);
    if (length < 3 || length >= MAX_PATH) return std::wstring();
    const bool drive = value[1] == L':' && (value[2] == L'\\' || value[2] == L'/');
    const bool share = value[0] == L'\\' && value[1] == L'\\';
    if (!drive && !share) return std::wstring();
    std::wstring folder(value, length);
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder + L"Shooting Gallery";
}

constexpr const wchar_t* settingsName = L"\\settings.txt";

}  // namespace

bool showUsage(const UsageText& text, bool error) {
    std::FILE* stream = error ? stderr : stdout;
    // A desktop program started from a console is not given it: it takes it back to write there.
    if (!leadsSomewhere(stream) && AttachConsole(ATTACH_PARENT_PROCESS))
        (void)std::freopen("CONOUT$", "w", stream);
    if (leadsSomewhere(stream))
        return std::fputs(text.console.c_str(), stream) >= 0 && std::fflush(stream) == 0 &&
               !std::ferror(stream);
    return MessageBoxA(nullptr, text.box.c_str(), usageCaption,
                       MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION)) != 0;
}

void playWhereTheArtIs(const std::vector<std::string>& artFiles) {
    if (holdsArt(std::wstring(), artFiles)) return;
    const std::wstring folder = programFolder();
    if (!folder.empty() && holdsArt(folder, artFiles)) SetCurrentDirectoryW(folder.c_str());
}

bool readSettingsFile(std::vector<uint8_t>& out) {
    const std::wstring folder = settingsFolder();
    return !folder.empty() && readNativeFile(folder + settingsName, FileKind::Settings, out);
}

bool replaceSettingsFile(const std::string& text) {
    const std::wstring folder = settingsFolder();
    if (folder.empty() ||
        (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS))
        return false;
    return replaceNativeFile(folder + settingsName, reinterpret_cast<const uint8_t*>(text.data()),
                             text.size());
}

}  // namespace sys
