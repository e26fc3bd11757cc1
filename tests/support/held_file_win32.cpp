#include "support/held_file.h"

#include <windows.h>

namespace test {

// Open with no sharing, as a save holds its temporary file and its lock.
HeldFile::HeldFile(const std::string& path) {
    const bool there = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    handle_ = CreateFileA(path.c_str(), GENERIC_READ | (there ? 0 : DELETE), 0, nullptr,
                          OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL | (there ? 0 : FILE_FLAG_DELETE_ON_CLOSE), nullptr);
}

HeldFile::~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool HeldFile::held() const { return handle_ != INVALID_HANDLE_VALUE; }

std::string saveLockOf(const std::string& path) { return path + ".lock"; }

}  // namespace test
