// Runs a stretch of a test as an ordinary user, so that file permissions hold even when the tests
// run as root (who may read and write everything). Windows has no such user: a read-only file is
// read-only for everyone.
#pragma once

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace test {

#ifdef _WIN32
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const std::string&) {}
    bool ordinary() const { return true; }
};
#else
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
    // The tests after this one must not go on as that user.
    ~AsOrdinaryUser() {
        if (dropped_ && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0)) std::abort();
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool ordinary() const { return ::geteuid() != 0; }

private:
    bool dropped_ = false;
};
#endif

}  // namespace test
