// readFile, replaceFile and updateSharedFile of files.h for the platform's own files, whose paths
// are the machine's own in wide characters (a player's folder may hold any letter), not the
// game's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_limits.h"
#include "platform/files.h"

namespace sys {

bool readNativeFile(const std::wstring& path, FileKind kind, std::vector<uint8_t>& out);
bool replaceNativeFile(const std::wstring& path, const uint8_t* data, size_t size);
bool updateNativeFile(const std::wstring& path, FileKind kind, const FileUpdate& update);

}  // namespace sys
