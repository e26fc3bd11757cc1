// readFile and replaceFile of files.h for the platform's own files, whose paths are the
// machine's and are taken as they stand: no '\' mapped, no case ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_limits.h"

namespace sys {

bool readNativeFile(const std::string& path, FileKind kind, std::vector<uint8_t>& out);
bool replaceNativeFile(const std::string& path, const uint8_t* data, size_t size);

}  // namespace sys
