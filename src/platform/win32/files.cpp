// Files on Windows: the game's paths are already the machine's own, a save is written beside the
// file and moved over it in one step, and launchers are started by their exact file in the
// working directory.
#include <windows.h>

#include <algorithm>

#include "platform/faults.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace sys {

std::wstring win32::widen(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string mapPath(const char* path) { return path; }

namespace {

// Opens an existing file; only a file on disk counts (no device, pipe or console).
HANDLE openExisting(const std::wstring& path, DWORD access) {
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    // A read-only file is never opened for writing, whoever runs the game (Wine run by root
    // would otherwise allow it).
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        ((access & GENERIC_WRITE) && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

bool writeAll(HANDLE file, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        size_t part = std::min<size_t>(size - done, 1u << 20);
        if (faults::replaceFailAfter >= 0) {
            if (size_t(faults::replaceFailAfter) <= done) return false;
            part = std::min(part, size_t(faults::replaceFailAfter) - done);
        }
        DWORD written = 0;
        if (!WriteFile(file, data + done, DWORD(part), &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

bool readFile(const char* path, std::vector<uint8_t>& out, bool forUpdate) {
    HANDLE file = openExisting(win32::widen(path), GENERIC_READ | (forUpdate ? GENERIC_WRITE : 0));
    if (file == INVALID_HANDLE_VALUE) return false;
    out.clear();
    uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        out.insert(out.end(), chunk, chunk + got);
    }
    CloseHandle(file);
    return ok;
}

bool replaceFile(const char* path, const uint8_t* data, size_t size) {
    const std::wstring target = win32::widen(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;

    const std::wstring temp = target + L".new";
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = writeAll(file, data, size) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    // Replacing keeps the old file's attributes and security; a new file is simply moved in.
    const bool moved =
        written && closed &&
        ((exists && ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
         MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    if (!moved) DeleteFileW(temp.c_str());
    return moved;
}

namespace {

class Win32OutputFile final : public OutputFile {
public:
    explicit Win32OutputFile(HANDLE file) : file_(file) {}
    ~Win32OutputFile() override { CloseHandle(file_); }
    size_t write(const void* data, size_t size) override {
        size_t done = 0;
        while (done < size) {
            DWORD written = 0;
            const DWORD part = DWORD(std::min<size_t>(size - done, 1u << 20));
            if (!WriteFile(file_, static_cast<const uint8_t*>(data) + done, part, &written,
                           nullptr) ||
                written == 0)
                break;
            done += written;
        }
        return done;
    }

private:
    HANDLE file_;
};

// One argument as the C runtime of the started program splits it again: in quotes, with the
// backslashes before a quote doubled.
void appendQuoted(std::wstring& line, const std::wstring& arg) {
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

}  // namespace

std::unique_ptr<OutputFile> createFile(const char* path) {
    const std::wstring wide = win32::widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return nullptr;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return nullptr;
    }
    return std::make_unique<Win32OutputFile>(file);
}

void launchProgram(const char* name, const std::vector<std::string>& args) {
    // The exact file in the working directory: never a search of PATH or of the program's own
    // folder, never a shell.
    wchar_t folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return;
    std::wstring program(folder, length);
    if (program.back() != L'\\') program += L'\\';
    program += win32::widen(name);
    const DWORD attributes = GetFileAttributesW(program.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;

    std::wstring commandLine;
    for (const std::string& arg : args) {
        if (!commandLine.empty()) commandLine += L' ';
        appendQuoted(commandLine, win32::widen(arg));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return;
    // Not waited for: the handles go at once and the program runs on by itself.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace sys
