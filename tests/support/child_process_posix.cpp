/*
 * Starts the running program again through /proc/self/exe and keeps the child's pid in pid_, where
 * 0 means there is none. start ends an earlier child first, wait and kill both reap the child and
 * clear pid_, and the destructor kills one that is still running.
 */
#include "support/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <vector>

extern char** environ;

namespace test {

ChildProcess::~ChildProcess() { kill(); }

bool ChildProcess::start(const std::string& arguments, const char* variable,
                         const std::string& value) {
    kill();
    std::vector<std::string> words{"/proc/self/exe"};
    std::istringstream split(arguments);
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<std::string> settings;
    for (char** e = environ; *e; ++e) settings.push_back(*e);
    settings.push_back(std::string(variable) + "=" + value);

    // The pointers lead into the strings, so they are taken only once both vectors have stopped
    // growing.
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    pid_ = pid;
    return true;
}

int ChildProcess::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
    }
    // Once reaped, the number may go to another process, which a later kill must not hit.
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

}  // namespace test
