// Runs a stretch of a test as an ordinary user, so that file permissions hold even when the tests
// run as root (who may read and write everything).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace test {

class AsOrdinaryUser {
public:
    // The folder is given to that user, so the game can still work in it.
    explicit AsOrdinaryUser(const std::string& dir) {
        if (::geteuid() != 0) return;
        constexpr uid_t nobody = 65534;
        const bool owned = ::chown(dir.c_str(), nobody, nobody) == 0;
        dropped_ = owned && ::setresgid(nobody, nobody, 0) == 0 &&
                   ::setresuid(nobody, nobody, 0) == 0;
    }
    ~AsOrdinaryUser() {
        if (dropped_) {
            (void)::setresuid(0, 0, 0);
            (void)::setresgid(0, 0, 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool ordinary() const { return ::geteuid() != 0; }

private:
    bool dropped_ = false;
};

}  // namespace test
