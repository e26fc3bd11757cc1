// Launcher programs started from the working directory, on Linux.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/linux/paths.h"
#include "platform/files.h"

extern char** environ;

namespace sys {

void launchProgram(const char* name, const std::vector<std::string>& args) {
    // A bare name is looked for in the working directory only, never on PATH.
    const std::string program = "./" + resolvePath(name);
    if (::access(program.c_str(), X_OK) != 0) return;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return;
    // The game never waits for it; a thread of its own reaps it, so it leaves no zombie and
    // every other child of the process is still waited for by whoever started it.
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace sys
