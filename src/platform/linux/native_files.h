// readFile, replaceFile and updateSharedFile of files.h for paths that are the machine's and are
// taken as they stand (no '\' mapped, no case ignored): the platform's own files, and the shared
// files once their path is found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_limits.h"
#include "platform/files.h"

namespace sys {

bool readNativeFile(const std::string& path, FileKind kind, std::vector<uint8_t>& out);
bool replaceNativeFile(const std::string& path, const uint8_t* data, size_t size);
bool updateNativeFile(const std::string& path, FileKind kind, const FileUpdate& update);

}  // namespace sys
