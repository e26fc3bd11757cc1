// A file held as another game holds it in the middle of its save: its temporary file while it
// writes it, or the lock of the file it saves.
#pragma once

#include <string>

namespace test {

class HeldFile {
public:
    // Made when missing, and then gone again when released.
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const;

private:
#ifdef _WIN32
    void* handle_;
#else
    int fd_ = -1;
    std::string made_;
#endif
};

// What a save of `path` locks while it saves: the file itself on Linux, a file beside it that is
// gone when the save is done on Windows.
std::string saveLockOf(const std::string& path);

}  // namespace test
