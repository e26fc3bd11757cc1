// Files as Windows keeps them, for tests that plant what a player's folder may hold. Kept apart
// from the game's headers, which must not meet <windows.h>.
#pragma once

#include <cstdint>
#include <string>

namespace test {

// File attributes as GetFileAttributes gives them.
constexpr uint32_t attributeReadOnly = 0x1;
constexpr uint32_t attributeHidden = 0x2;
constexpr uint32_t attributeNormal = 0x80;
constexpr uint32_t attributeReparsePoint = 0x400;
constexpr uint32_t noAttributes = 0xFFFFFFFF;  // nothing of that name

uint32_t fileAttributes(const std::string& path);
bool setFileAttributes(const std::string& path, uint32_t attributes);

// The disk space a file takes, which for a sparse file is far below its size; -1 when unknown.
int64_t allocatedBytes(const std::string& path);

// A symbolic link to a file, there or not yet there. Making one takes a privilege or the
// developer mode, and Wine 8 reports success without making any: false when none was made.
bool makeFileLink(const std::string& link, const std::string& target);
constexpr const char* noLinksReason = "this system makes no symbolic links for the tests";

// Who may do what with a file: its access control list in the security descriptor language
// ("D:P(A;;FA;;;WD)": everyone may do everything, nothing inherited), "" when unknown.
std::string accessRules(const std::string& path);
bool setAccessRules(const std::string& path, const std::string& rules);

}  // namespace test
