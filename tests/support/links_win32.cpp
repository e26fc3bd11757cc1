/*
 * Points five entries of the program's import table at functions in this file, so that its file
 * calls pass through here first. A StandInLinks swaps them in when made and puts the system's back
 * when destroyed. createFile looks names up in the planted list and notes the handles of planted
 * things in standIn.opened, which information and type consult and close clears. What is not
 * planted goes on to the system's functions kept in standIn, unless tellPlaces(false) makes
 * finalPath fail.
 */
#include "support/links_win32.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

extern "C" {
// The program's entries in its table of imported functions, through which all its code calls.
extern decltype(&CreateFileW) __imp_CreateFileW;
extern decltype(&GetFileInformationByHandle) __imp_GetFileInformationByHandle;
extern decltype(&GetFinalPathNameByHandleW) __imp_GetFinalPathNameByHandleW;
extern decltype(&GetFileType) __imp_GetFileType;
extern decltype(&CloseHandle) __imp_CloseHandle;
}

namespace test {
namespace {

struct Planted {
    std::wstring name, target;  // full paths
    StandInLinks::Kind kind;
};

struct System {
    decltype(&CreateFileW) createFile = nullptr;
    decltype(&GetFileInformationByHandle) information = nullptr;
    decltype(&GetFinalPathNameByHandleW) finalPath = nullptr;
    decltype(&GetFileType) type = nullptr;
    decltype(&CloseHandle) close = nullptr;
    std::vector<Planted> planted;
    std::map<HANDLE, StandInLinks::Kind> opened;  // open handles of the planted things themselves
    bool tellPlaces = true;
};
// Shared by the functions below, as the system's signatures leave no room for an object. Hence one
// StandInLinks at a time: a second would save the first's functions as the system's, and they
// would call themselves without end.
System standIn;

template <typename Function>
void replace(Function& entry, Function by, Function& was) {
    DWORD protection = 0;
    VirtualProtect(&entry, sizeof entry, PAGE_READWRITE, &protection);
    was = entry;
    entry = by;
    VirtualProtect(&entry, sizeof entry, protection, &protection);
}

std::wstring fullPath(const wchar_t* name) {
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(name, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::wstring(full, length) : std::wstring();
}

// Both sides are full paths and case is ignored, so a relative or differently cased spelling still
// finds the planted name.
const Planted* plantedAt(const wchar_t* name) {
    const std::wstring full = fullPath(name);
    for (const Planted& p : standIn.planted)
        if (CompareStringOrdinal(p.name.c_str(), -1, full.c_str(), -1, TRUE) == CSTR_EQUAL) return &p;
    return nullptr;
}

HANDLE WINAPI createFile(const wchar_t* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                         DWORD disposition, DWORD flags, HANDLE model) {
    const Planted* link = name ? plantedAt(name) : nullptr;
    if (!link || disposition != OPEN_EXISTING)
        return standIn.createFile(name, access, share, security, disposition, flags, model);
    using Kind = StandInLinks::Kind;
    // With a.sav planted as a Link to b.sav, an open with FILE_FLAG_OPEN_REPARSE_POINT opens a.sav
    // and notes the handle; without the flag it opens b.sav and notes nothing. ShownAsItsTarget
    // gives b.sav either way.
    const bool itself = link->kind == Kind::Device || link->kind == Kind::Pipe ||
                        (link->kind == Kind::Link && (flags & FILE_FLAG_OPEN_REPARSE_POINT));
    HANDLE file = standIn.createFile(itself ? name : link->target.c_str(), access, share, security,
                                     disposition, flags, model);
    if (itself && file != INVALID_HANDLE_VALUE) standIn.opened[file] = link->kind;
    return file;
}

BOOL WINAPI information(HANDLE file, BY_HANDLE_FILE_INFORMATION* info) {
    const BOOL known = standIn.information(file, info);
    const auto planted = standIn.opened.find(file);
    if (known && planted != standIn.opened.end() && planted->second == StandInLinks::Kind::Link)
        info->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    return known;
}

DWORD WINAPI type(HANDLE file) {
    const auto planted = standIn.opened.find(file);
    if (planted == standIn.opened.end()) return standIn.type(file);
    if (planted->second == StandInLinks::Kind::Device) return FILE_TYPE_CHAR;
    if (planted->second == StandInLinks::Kind::Pipe) return FILE_TYPE_PIPE;
    return standIn.type(file);
}

DWORD WINAPI finalPath(HANDLE file, wchar_t* path, DWORD size, DWORD flags) {
    if (standIn.tellPlaces) return standIn.finalPath(file, path, size, flags);
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
}

BOOL WINAPI close(HANDLE handle) {
    // Forgotten before the close, since the system may give the same value to the next file
    // opened.
    standIn.opened.erase(handle);
    return standIn.close(handle);
}

}  // namespace

StandInLinks::StandInLinks() {
    replace(__imp_CreateFileW, &createFile, standIn.createFile);
    replace(__imp_GetFileInformationByHandle, &information, standIn.information);
    replace(__imp_GetFinalPathNameByHandleW, &finalPath, standIn.finalPath);
    replace(__imp_GetFileType, &type, standIn.type);
    replace(__imp_CloseHandle, &close, standIn.close);
}

StandInLinks::~StandInLinks() {
    decltype(&CreateFileW) createFile = nullptr;
    decltype(&GetFileInformationByHandle) information = nullptr;
    decltype(&GetFinalPathNameByHandleW) finalPath = nullptr;
    decltype(&GetFileType) type = nullptr;
    decltype(&CloseHandle) close = nullptr;
    replace(__imp_CreateFileW, standIn.createFile, createFile);
    replace(__imp_GetFileInformationByHandle, standIn.information, information);
    replace(__imp_GetFinalPathNameByHandleW, standIn.finalPath, finalPath);
    replace(__imp_GetFileType, standIn.type, type);
    replace(__imp_CloseHandle, standIn.close, close);
    // Cleared last, because until the entries are restored calls still go through the pointers
    // kept here.
    standIn = System{};
}

void StandInLinks::plant(const std::string& name, const std::string& target, Kind kind) {
    const std::wstring wideName(name.begin(), name.end()), wideTarget(target.begin(), target.end());
    standIn.planted.push_back({fullPath(wideName.c_str()), fullPath(wideTarget.c_str()), kind});
}

void StandInLinks::tellPlaces(bool tell) { standIn.tellPlaces = tell; }

}  // namespace test
