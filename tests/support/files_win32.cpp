/*
 * Wraps the Windows ANSI file calls so that each failure comes back as a value a test can check:
 * false, -1, an empty string or noAttributes. Access rules travel as descriptor text, so what
 * accessRules reads can be handed to setAccessRules later to put a list back or copy it to another
 * file. The functions share no state.
 */
#include "support/files_win32.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

namespace test {

uint32_t fileAttributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

bool setFileAttributes(const std::string& path, uint32_t attributes) {
    return SetFileAttributesA(path.c_str(), attributes);
}

int64_t allocatedBytes(const std::string& path) {
    // Access 0 asks for metadata without reading the file, and the share flags let it be measured
    // while other handles have it open for reading or writing.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    FILE_STANDARD_INFO info{};
    const bool known = GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info);
    CloseHandle(file);
    return known ? int64_t(info.AllocationSize.QuadPart) : -1;
}

bool makeFileLink(const std::string& link, const std::string& target) {
    CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    // Success is judged by what now stands at the path, so a link that was already there gives
    // true as well. noAttributes has every bit set and would pass the bit test, hence the check
    // before it.
    const uint32_t attributes = fileAttributes(link);
    return attributes != noAttributes && (attributes & attributeReparsePoint);
}

std::string accessRules(const std::string& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Points into the descriptor, so freeing the descriptor frees the list too.
    PACL rules = nullptr;
    if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &rules, nullptr, &descriptor) != ERROR_SUCCESS)
        return std::string();
    char* text = nullptr;
    std::string out;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorA(
            descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr))
        out = text;
    LocalFree(text);
    LocalFree(descriptor);
    return out;
}

bool setAccessRules(const std::string& path, const std::string& rules) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(rules.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    BOOL present = FALSE, defaulted = FALSE;
    PACL list = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    // The list does not say whether inheritance is blocked, so the control flags are read as well:
    // "D:P" sets SE_DACL_PROTECTED and keeps the folder's entries out, plain "D:" lets them in.
    const bool set =
        GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) &&
        GetSecurityDescriptorControl(descriptor, &control, &revision) &&
        SetNamedSecurityInfoA(const_cast<char*>(path.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION |
                                  ((control & SE_DACL_PROTECTED)
                                       ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION),
                              nullptr, nullptr, list, nullptr) == ERROR_SUCCESS;
    LocalFree(descriptor);
    return set;
}

}  // namespace test
