// A folder of a test's own under the system's temporary folder ($TMPDIR, else /tmp): scripts/test
// gives the tests a temporary folder of their own and checks that each removed what it made.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace test {

// A new, empty folder named after `what`; empty when none could be made.
inline std::string makeTempDir(const std::string& what) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + what + "-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace test
