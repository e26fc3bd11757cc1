// What the Windows services share with the Windows back end. Game code never includes this.
#pragma once

#include <string>

namespace sys::win32 {

// The game's 8-bit text in the machine's wide characters, as the "A" functions would read it.
std::wstring widen(const std::string& text);

}  // namespace sys::win32
