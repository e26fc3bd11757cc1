// The two link buttons start their launchers from the working directory, by bare name, without
// waiting, and leave no zombie behind.
#ifndef _WIN32
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "screens/screens_support.h"

extern char** environ;

namespace {

using screens_test::ScreensTest;

constexpr sys::Point firstLink{524, 346};
constexpr sys::Point secondLink{404, 551};

// Processes whose parent is this test, zombies included.
int childProcesses() {
    int count = 0;
    DIR* proc = ::opendir("/proc");
    if (!proc) return -1;
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...; the name may hold spaces and brackets.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (parent == long(::getpid())) ++count;
    }
    ::closedir(proc);
    return count;
}

// Waits (up to a generous limit) until the condition holds; says whether it did.
template <typename Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        ::usleep(10000);
    }
    return condition();
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A launcher that writes its argument count, its first argument and its own path to NAME.out.
void writeLauncher(const std::string& path, const std::string& name, mode_t mode) {
    std::ofstream script(path);
    script << "#!/bin/sh\n"
           << "printf '%s\\n' \"$#\" \"[$1]\" \"$0\" > " << name << ".tmp\n"
           << "mv " << name << ".tmp " << name << ".out\n";
    script.close();
    ::chmod(path.c_str(), mode);
}

class LaunchTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        game->screen = Screen::Credits;
    }
};

TEST_F(LaunchTest, EachLinkStartsItsLauncherWithAnEmptyArgumentAndLeavesNoZombie) {
    const struct {
        const char* name;
        sys::Point at;
    } links[] = {{"BraskConnect", firstLink}, {"QuorbexConnect", secondLink}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        const std::string name = link.name;
        writeLauncher(name + ".exe", name, 0755);
        headless::clearSoundEvents();
        clickAt(link.at);
        EXPECT_EQ(played("Audio\\Button.Aud"), 1);
        EXPECT_EQ(game->screen, Screen::Credits);
        EXPECT_EQ(game->clickPending, 0);

        ASSERT_TRUE(eventually([&] { return exists(name + ".out"); }));
        EXPECT_EQ(contents(name + ".out"), "1\n[]\n./" + name + ".exe\n");
        // Once it has ended nothing of it is left: no zombie, nothing for anyone to wait for.
        EXPECT_TRUE(eventually([] { return childProcesses() == 0; }));
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
}

TEST_F(LaunchTest, AMissingOrNonExecutableLauncherDoesNothing) {
    clickAt(firstLink);
    EXPECT_EQ(played("Audio\\Button.Aud"), 1);
    EXPECT_EQ(game->clickPending, 0);
    EXPECT_EQ(childProcesses(), 0);

    writeLauncher("QuorbexConnect.exe", "QuorbexConnect", 0644);
    clickAt(secondLink);
    EXPECT_EQ(played("Audio\\Button.Aud"), 2);
    EXPECT_EQ(game->clickPending, 0);
    EXPECT_EQ(game->screen, Screen::Credits);
    EXPECT_EQ(childProcesses(), 0);
    EXPECT_FALSE(exists("QuorbexConnect.out"));
}

TEST_F(LaunchTest, ALauncherFoundOnlyOnThePathIsNotRun) {
    ::mkdir("bin", 0755);
    writeLauncher("bin/QuorbexConnect.exe", "QuorbexConnect", 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir + "/bin:" + savedPath).c_str(), 1);

    clickAt(secondLink);
    // A launcher that is there, started after it, tells when every child has come and gone.
    writeLauncher("BraskConnect.exe", "BraskConnect", 0755);
    clickAt(firstLink);
    EXPECT_TRUE(eventually([] { return exists("BraskConnect.out"); }));
    EXPECT_TRUE(eventually([] { return childProcesses() == 0; }));
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(exists("QuorbexConnect.out"));
}

TEST_F(LaunchTest, OtherChildrenCanStillBeWaitedFor) {
    writeLauncher("BraskConnect.exe", "BraskConnect", 0755);
    clickAt(firstLink);
    ASSERT_TRUE(eventually([] { return exists("BraskConnect.out"); }));

    // Whatever else the process starts keeps its exit status for whoever waits for it.
    const char* argv[] = {"sh", "-c", "exit 3", nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv),
                            environ),
              0);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace

#else
// The launchers here are shell scripts, and zombies and waiting are POSIX matters; the Windows
// launcher is started for real in the tests of the Windows build (tests/windows).
#include <gtest/gtest.h>

TEST(LaunchTest, ShellScriptLaunchersArePosixOnly) {
    GTEST_SKIP() << "the launchers of these tests are shell scripts";
}
#endif
