// Files on Windows: the game's paths are already the machine's own; only files on disk are read,
// and only as far as their kind can use; a save, one at a time, is written beside the file in a
// temporary file of its own and replaces it in one step, keeping what the file was; a capture
// never writes through a link; launchers are started by their exact file in the working
// directory.
#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <new>
#include <string>

#include "platform/contract.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/temporary_names.h"
#include "platform/win32/native_files.h"

namespace sys {

std::string mapPath(const char* path) { return path; }

namespace {

// The game's 8-bit text in the machine's wide characters, as the "A" functions would read it.
std::wstring widen(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Only a file on disk counts: no device, pipe or console, no folder.
bool isDiskFile(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens an existing file on disk. A read-only file is never opened for writing, whoever runs
// the game (Wine run by root would otherwise allow it). Another game may rename its save over the
// file meanwhile.
HANDLE openExisting(const std::wstring& path, DWORD access) {
    HANDLE file = CreateFileW(path.c_str(), access, shareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!isDiskFile(file, info) ||
        ((access & GENERIC_WRITE) && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// The bytes written, fewer than `size` when the system takes no more.
size_t writeSome(HANDLE file, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        DWORD written = 0;
        const DWORD part = DWORD(std::min<size_t>(size - done, 1u << 20));
        if (!WriteFile(file, data + done, part, &written, nullptr) || written == 0) break;
        done += written;
    }
    return done;
}

// A save's bytes, all of them or a failure; a test may make the disk fill up on the way.
bool writeAll(HANDLE file, const uint8_t* data, size_t size) {
    return writeSome(file, data, faults::bytesTaken(0, size)) == size;
}

// The full name of an open file, where any links to it lead; empty when the system cannot tell.
std::wstring finalPath(HANDLE file) {
    constexpr DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD length = GetFinalPathNameByHandleW(file, nullptr, 0, flags);
    if (length == 0) return std::wstring();
    std::wstring path(length, L'\0');
    const DWORD written = GetFinalPathNameByHandleW(file, path.data(), length, flags);
    if (written == 0 || written >= length) return std::wstring();
    path.resize(written);
    return path;
}

// Where a save lands: the file itself, or where a link in its place leads, so a link stays a
// link; `attributes` are then the file's. False when something is there that is no file the
// game may write (a folder, a read-only file, a device, a link to nowhere).
bool saveTarget(std::wstring& path, bool& exists, DWORD& attributes) {
    HANDLE file = CreateFileW(path.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        exists = false;
        return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
               GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool writable =
        isDiskFile(file, info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    const std::wstring resolved = writable ? finalPath(file) : std::wstring();
    CloseHandle(file);
    if (!writable) return false;
    if (!resolved.empty()) path = resolved;
    exists = true;
    attributes = info.dwFileAttributes;
    return true;
}

// A temporary file of this file that a killed save left goes now, even a read-only one. A folder
// of that name stays, and so does a file that a writer still has open.
void removeStale(const std::wstring& temp) {
    if (DeleteFileW(temp.c_str())) return;
    const DWORD attributes = GetFileAttributesW(temp.c_str());
    constexpr DWORD leftAlone = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & leftAlone) ||
        !(attributes & FILE_ATTRIBUTE_READONLY))
        return;
    if (SetFileAttributesW(temp.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY)) &&
        !DeleteFileW(temp.c_str()))
        SetFileAttributesW(temp.c_str(), attributes);
}

// The folder part of a path, with its closing '\', and the name after it.
void splitPath(const std::wstring& path, std::wstring& folder, std::wstring& name) {
    const size_t slash = path.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    name = slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Temporary files of `target` that no writer has open go. A writer keeps its own open, letting
// nobody share it, while it writes it; a save gives its own the file's name under the lock
// below, which every save of the file holds while it has one.
void clearAbandonedTemporaries(const std::wstring& target) {
    std::wstring folder, file;
    splitPath(target, folder, file);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((target + L"*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> abandoned;
    do {
        if (isTemporaryOf(file, std::wstring(found.cFileName)))
            abandoned.push_back(folder + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& temp : abandoned) removeStale(temp);
}

// A new temporary file beside `target` under a name no other file has.
HANDLE makeTemporary(const std::wstring& target, DWORD attributes, std::wstring& path) {
    static uint64_t made = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        const uint64_t seed = (uint64_t(GetCurrentProcessId()) << 40) ^ (++made << 24) ^
                              uint64_t(now.QuadPart);
        path = temporaryNameFor(target, seed);
        if (faults::newFilesRefused) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | WRITE_DAC | DELETE, 0, nullptr,
                                  CREATE_NEW, attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// The open file is the one the name names now. (Asking takes no right to read or write, so the
// file is found even while its holder lets nobody share it.)
bool isNamedBy(HANDLE file, const std::wstring& name) {
    HANDLE named = CreateFileW(name.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION open{}, found{};
    const bool same = GetFileInformationByHandle(file, &open) &&
                      GetFileInformationByHandle(named, &found) &&
                      open.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
                      open.nFileIndexHigh == found.nFileIndexHigh &&
                      open.nFileIndexLow == found.nFileIndexLow;
    CloseHandle(named);
    return same;
}

// How long a save waits for others saving the same file before it counts as failed.
constexpr ULONGLONG lockWaitMs = 2000;

// One save of a file at a time. The lock is a file beside it that one save at a time can open,
// "Scores.sav.lock", hidden, and removed by the system when its save closes it, even a save that
// is killed. Where the folder takes no new file, so that the save can only rewrite the file in
// place, the file itself is locked instead, past its end, where no reader's bytes lie.
class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock() {
        if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool take(const std::wstring& target, ULONGLONG deadline) {
        const std::wstring name = target + L".lock";
        for (;;) {
            if (faults::newFilesRefused &&
                GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES)
                return lockFileItself(target, deadline);
            held_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY |
                                    FILE_FLAG_DELETE_ON_CLOSE,
                                nullptr);
            if (held_ != INVALID_HANDLE_VALUE) {
                if (isNamedBy(held_, name)) return true;
                // Opened in the moment its last save removed it: a lock of nobody's.
                CloseHandle(held_);
                held_ = INVALID_HANDLE_VALUE;
                continue;
            }
            const DWORD error = GetLastError();
            // Another save has it open, or is closing it: it is about to go.
            const bool held = error == ERROR_SHARING_VIOLATION ||
                              (error == ERROR_ACCESS_DENIED &&
                               GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES);
            if (!held) return error == ERROR_ACCESS_DENIED && lockFileItself(target, deadline);
            if (GetTickCount64() >= deadline) return false;
            Sleep(1);
        }
    }

private:
    bool lockFileItself(const std::wstring& target, ULONGLONG deadline) {
        held_ = CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held_ == INVALID_HANDLE_VALUE) return false;
        for (;;) {
            OVERLAPPED pastTheEnd{};
            pastTheEnd.OffsetHigh = 0x40000000;
            if (LockFileEx(held_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                           &pastTheEnd))
                return true;
            if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount64() >= deadline) break;
            Sleep(1);
        }
        CloseHandle(held_);
        held_ = INVALID_HANDLE_VALUE;
        return false;
    }

    HANDLE held_ = INVALID_HANDLE_VALUE;
};

// The new file takes the old one's access rules, which a rename would not carry over: its own
// rules copied, the inherited ones inherited again from the folder it lands in.
bool keepAccessRules(const std::wstring& old, HANDLE made) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL rules = nullptr;
    if (GetNamedSecurityInfoW(old.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &rules, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    const bool kept =
        GetSecurityDescriptorControl(descriptor, &control, &revision) &&
        SetSecurityInfo(made, SE_FILE_OBJECT,
                        DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED)
                                                         ? PROTECTED_DACL_SECURITY_INFORMATION
                                                         : UNPROTECTED_DACL_SECURITY_INFORMATION),
                        nullptr, nullptr, rules, nullptr) == ERROR_SUCCESS;
    LocalFree(descriptor);
    return kept;
}

// For a folder that takes no new file, or a file whose access rules a new one cannot take: the
// file written over where it stands, cut to its new size and flushed.
bool rewriteInPlace(const std::wstring& path, const uint8_t* data, size_t size) {
    HANDLE file = openExisting(path, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool written = writeAll(file, data, size) && SetEndOfFile(file) && FlushFileBuffers(file);
    return CloseHandle(file) && written;
}

}  // namespace

bool readNativeFile(const std::wstring& path, FileKind kind, std::vector<uint8_t>& out) {
    const FileLimit limit = fileLimit(kind);
    // Only for reading, so a read-only file is read all the same.
    HANDLE file = openExisting(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Read only as far as the kind can use, into a buffer of that size. A file that is shorter
    // when the read ends than when it began was cut while being read: it is refused, not taken
    // as the part that was there.
    LARGE_INTEGER before{}, after{};
    size_t size = 0;
    bool ok = GetFileSizeEx(file, &before) && before.QuadPart >= 0 &&
              bytesToRead(uint64_t(before.QuadPart), limit, size) && resizeBuffer(out, size);
    if (ok && faults::whileReading) faults::whileReading();
    size_t done = 0;
    while (ok && done < size) {
        DWORD got = 0;
        const DWORD part = DWORD(std::min<size_t>(size - done, 1u << 20));
        ok = ReadFile(file, out.data() + done, part, &got, nullptr) && got != 0;
        done += got;
    }
    ok = ok && GetFileSizeEx(file, &after) && after.QuadPart >= before.QuadPart;
    CloseHandle(file);
    return ok;
}

bool readFile(const char* path, FileKind kind, std::vector<uint8_t>& out) {
    return readNativeFile(widen(path), kind, out);
}

namespace {

// Writes the data beside `target` in a temporary file of its own, made afresh with the old file's
// attributes and access rules, and renames it over the target in one step. Where the temporary
// file cannot be made or cannot take the old file's rules, the old file is rewritten in place.
bool writeBeside(const std::wstring& target, bool exists, DWORD attributes, const uint8_t* data,
                 size_t size, ULONGLONG deadline) {
    constexpr DWORD keptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD newAttributes = attributes & keptAttributes;
    std::wstring temp;
    HANDLE file =
        makeTemporary(target, newAttributes ? newAttributes : FILE_ATTRIBUTE_NORMAL, temp);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return exists && (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT) &&
               rewriteInPlace(target, data, size);
    }
    if (exists && !keepAccessRules(target, file)) {
        CloseHandle(file);
        DeleteFileW(temp.c_str());
        return rewriteInPlace(target, data, size);
    }
    const bool written = writeAll(file, data, size) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    // A rename over the old file, in one step. (ReplaceFileW would take several: the old file is
    // moved away first, and a save stopped in between leaves no table under its name.) A game
    // reading the old file at that moment holds it for a moment only.
    bool moved = false;
    while (written && closed) {
        moved = MoveFileExW(temp.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        const DWORD error = GetLastError();
        if (moved || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
            GetTickCount64() >= deadline)
            break;
        Sleep(1);
    }
    if (!moved) DeleteFileW(temp.c_str());
    return moved;
}

// One save of a file: where it lands, and whether a file is there, as they are under its lock.
class LockedSave {
public:
    explicit LockedSave(const std::wstring& path) : target(path) {}
    // False when the file cannot be saved, or another save holds it up too long.
    bool lock() {
        return saveTarget(target, exists, attributes_) && lock_.take(target, deadline_) &&
               saveTarget(target, exists, attributes_);
    }
    bool write(const uint8_t* data, size_t size) {
        clearAbandonedTemporaries(target);
        return writeBeside(target, exists, attributes_, data, size, deadline_);
    }

    std::wstring target;
    bool exists = false;

private:
    const ULONGLONG deadline_ = GetTickCount64() + lockWaitMs;
    DWORD attributes_ = 0;
    SaveLock lock_;
};

}  // namespace

bool replaceNativeFile(const std::wstring& path, const uint8_t* data, size_t size) {
    LockedSave save(path);
    return save.lock() && save.write(data, size);
}

bool updateNativeFile(const std::wstring& path, FileKind kind, const FileUpdate& update) {
    LockedSave save(path);
    if (!save.lock()) return false;
    std::vector<uint8_t> bytes;
    const bool found = save.exists && readNativeFile(save.target, kind, bytes);
    if (!found) bytes.clear();
    const std::vector<uint8_t> data = update(found, bytes);
    return save.write(data.data(), data.size());
}

bool replaceFile(const char* path, const uint8_t* data, size_t size) {
    return replaceNativeFile(widen(path), data, size);
}

bool updateSharedFile(const char* path, FileKind kind, const FileUpdate& update) {
    return updateNativeFile(widen(path), kind, update);
}

// Read under the save's lock: a save cannot rename its new file over one that is open, so a game
// that read the file while another saved it could make that save fail. A lock held up too long
// is not waited for: the file is read as it is.
bool readSharedFile(const char* path, FileKind kind, std::vector<uint8_t>& out) {
    std::wstring target = widen(path);
    bool exists = false;
    DWORD attributes = 0;
    SaveLock lock;
    if (saveTarget(target, exists, attributes) && exists)
        lock.take(target, GetTickCount64() + lockWaitMs);
    return readNativeFile(target, kind, out);
}

namespace {

// Written in a temporary file of its own, which replaces the file of its name in one step only
// once it is complete: a file cut short, by a full disk say, leaves an older one as it was.
class Win32OutputFile final : public OutputFile {
public:
    Win32OutputFile(HANDLE file, std::wstring temp, std::wstring name, std::string path)
        : file_(file), temp_(std::move(temp)), name_(std::move(name)), path_(std::move(path)) {}
    ~Win32OutputFile() override {
        if (file_ == INVALID_HANDLE_VALUE) return;
        CloseHandle(file_);
        if (MoveFileExW(temp_.c_str(), name_.c_str(), MOVEFILE_REPLACE_EXISTING))
            backend::fileCompleted(path_.c_str());
        else
            DeleteFileW(temp_.c_str());
    }
    size_t write(const void* data, size_t size) override {
        if (file_ == INVALID_HANDLE_VALUE) return 0;
        const size_t done =
            writeSome(file_, static_cast<const uint8_t*>(data), faults::bytesTaken(written_, size));
        written_ += done;
        return done;
    }
    // Removed through its own handle, which nobody else shares, so no other file can be hit.
    void discard() override {
        if (file_ == INVALID_HANDLE_VALUE) return;
        FILE_DISPOSITION_INFO removal{TRUE};
        const bool removed =
            SetFileInformationByHandle(file_, FileDispositionInfo, &removal, sizeof removal);
        CloseHandle(file_);
        if (!removed) DeleteFileW(temp_.c_str());
        file_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE file_;
    std::wstring temp_, name_;
    std::string path_;
    size_t written_ = 0;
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

// Whether an open file is the one its name names, not one a link there leads to: where every
// link leads, it lies in its own folder under its own name. Wine shows a Unix symbolic link as
// the file it leads to, which only this tells apart. Where the system cannot tell, it is.
bool isItsOwnName(HANDLE file, const std::wstring& name) {
    const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0) return true;
    std::wstring full(length, L'\0');
    wchar_t* last = nullptr;
    const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), &last);
    if (written == 0 || written >= length || !last) return true;
    const std::wstring ownName(last);
    full.resize(size_t(last - full.data()));
    HANDLE folder = CreateFileW(full.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return true;
    std::wstring expected = finalPath(folder);
    CloseHandle(folder);
    const std::wstring found = finalPath(file);
    if (expected.empty() || found.empty()) return true;
    if (expected.back() != L'\\') expected += L'\\';
    expected += ownName;
    return CompareStringOrdinal(found.c_str(), int(found.size()), expected.c_str(),
                                int(expected.size()), TRUE) == CSTR_EQUAL;
}

// Whatever has a capture's name may be replaced by it: nothing, or a plain file that may be
// written. It is looked at itself, never where a link leads.
bool mayTakeName(const std::wstring& name) {
    HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
        // Nothing the system shows has the name. A Unix link to nowhere, which Wine shows as
        // nothing, takes it all the same: a new file cannot be made under it.
        HANDLE made = CreateFileW(name.c_str(), DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (made == INVALID_HANDLE_VALUE) return false;
        CloseHandle(made);
        return true;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    constexpr DWORD refused = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
    const bool plain =
        isDiskFile(file, info) && !(info.dwFileAttributes & refused) && isItsOwnName(file, name);
    CloseHandle(file);
    return plain;
}

}  // namespace

std::unique_ptr<OutputFile> createFile(const char* path) {
    // A link or a junction is refused like a folder, a device or a read-only file; the new file
    // replaces the name itself, so it never lands where a link leads.
    const std::wstring name = widen(path);
    if (!mayTakeName(name)) return nullptr;
    clearAbandonedTemporaries(name);
    std::wstring temp;
    HANDLE file = makeTemporary(name, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, temp);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    std::unique_ptr<OutputFile> out(new (std::nothrow) Win32OutputFile(file, temp, name, path));
    if (!out) {
        CloseHandle(file);
        DeleteFileW(temp.c_str());
    }
    return out;
}

void launchProgram(const char* name, const std::vector<std::string>& args) {
    // The exact file in the working directory: never a search of PATH or of the program's own
    // folder, never a shell.
    wchar_t folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return;
    std::wstring program(folder, length);
    if (program.back() != L'\\') program += L'\\';
    program += widen(name);
    const DWORD attributes = GetFileAttributesW(program.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;

    std::wstring commandLine;
    for (const std::string& arg : args) {
        if (!commandLine.empty()) commandLine += L' ';
        appendQuoted(commandLine, widen(arg));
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
