#include "platform/linux/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/files.h"

namespace sys {

namespace {

// The names each folder held when it was last read, by folder ("" for the working directory,
// else the path with its closing '/'). A folder is read again only when a name is not found in
// what was kept, or what was found is gone: a file renamed since then is still found.
std::map<std::string, std::vector<std::string>>& folderNames() {
    static std::map<std::string, std::vector<std::string>> names;
    return names;
}
// Pictures and sounds are read ahead on several threads at once.
std::mutex folderNamesLock;

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

const std::vector<std::string>& namesIn(const std::string& folder, bool readAgain) {
    auto& cache = folderNames();
    const auto kept = cache.find(folder);
    if (kept != cache.end() && !readAgain) return kept->second;
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    // Of names that differ only in case, the first in byte order is taken, every time.
    std::sort(names.begin(), names.end());
    return cache[folder] = std::move(names);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// The folder's entry named like `name` ignoring case; empty when there is none.
std::string entryLike(const std::string& folder, const std::string& name) {
    const bool kept = folderNames().count(folder) != 0;
    for (const bool readAgain : {false, true}) {
        if (readAgain && !kept) break;  // just read: reading it again finds the same names
        for (const std::string& entry : namesIn(folder, readAgain))
            if (sameIgnoringCase(entry, name) && exists(folder + entry)) return entry;
    }
    return {};
}

}  // namespace

std::string resolvePath(const char* path) {
    const std::string mapped = mapPath(path);
    if (mapped.empty() || exists(mapped)) return mapped;
    const std::lock_guard<std::mutex> held(folderNamesLock);
    std::string resolved;
    size_t start = 0;
    if (mapped[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start < mapped.size()) {
        size_t end = mapped.find('/', start);
        if (end == std::string::npos) end = mapped.size();
        std::string part = mapped.substr(start, end - start);
        if (!part.empty() && part != "." && part != ".." && !exists(resolved + part)) {
            part = entryLike(resolved, part);
            if (part.empty()) return resolved + mapped.substr(start);
        }
        resolved += part;
        if (end < mapped.size()) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

}  // namespace sys
