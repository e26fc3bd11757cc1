// The shared files of files.h on a desktop, where the file on disk is the one every game sees.
// The browser's are its own (web/storage.cpp).
#include "platform/linux/native_files.h"
#include "platform/linux/paths.h"

namespace sys {

bool updateSharedFile(const char* path, FileKind kind, const FileUpdate& update) {
    return updateNativeFile(resolvePath(path), kind, update);
}

bool readSharedFile(const char* path, FileKind kind, std::vector<uint8_t>& out) {
    return readNativeFile(resolvePath(path), kind, out);
}

}  // namespace sys
