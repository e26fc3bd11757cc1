// What Windows names that is no file on disk: the reserved names of its devices, in a folder or
// with an extension as well, a named pipe that someone is serving, and a device or a pipe that
// opens under a file's name (as Windows would report one; Wine makes none). None is read, none
// takes a capture, none is saved into, and none makes the game wait.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/links_win32.h"

namespace {

namespace fs = std::filesystem;

const char* const deviceNames[] = {
    "NUL", "CON", "AUX", "PRN", "COM1", "LPT1", "CONIN$", "CONOUT$", "nul.Tex", "Tex\\CON.Tex",
};

class DeviceNames : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("gallery-devices-" + std::to_string(std::random_device()()));
        ASSERT_TRUE(fs::create_directories(dir / "Tex"));
        before = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(before);
        fs::remove_all(dir);
    }
    fs::path dir, before;
};

// Nothing was made in the game's folder but the folder the test made.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(entry.path(), dir).string());
    return names;
}

// Read as a picture, a sound or a table, captured, saved: none of it.
void expectNeitherReadNorWrittenNorSaved(const char* name) {
    const uint8_t table[] = {'A', 'n', 'n', 0};
    for (const sys::FileKind kind :
         {sys::FileKind::Picture, sys::FileKind::Sound, sys::FileKind::Scores}) {
        std::vector<uint8_t> read;
        EXPECT_FALSE(sys::readFile(name, kind, read));
    }
    EXPECT_EQ(sys::createFile(name), nullptr);
    EXPECT_FALSE(sys::replaceFile(name, table, sizeof table));
}

TEST_F(DeviceNames, AreNeitherReadNorWrittenNorSaved) {
    for (const char* name : deviceNames) {
        SCOPED_TRACE(name);
        expectNeitherReadNorWrittenNorSaved(name);
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Tex"});
}

// Only the type of what opened tells these from a file of the folder.
TEST_F(DeviceNames, ADeviceOrAPipeUnderAFilesNameIsNeitherReadNorWrittenNorSaved) {
    for (const auto kind : {test::StandInLinks::Kind::Device, test::StandInLinks::Kind::Pipe}) {
        for (const char* name : {"Scores.sav", "Tex\\Ape.Tex", "GAME0.bmp"}) {
            SCOPED_TRACE(name);
            FILE* planted = std::fopen(name, "wb");
            ASSERT_TRUE(planted);
            std::fputs("planted", planted);
            std::fclose(planted);
            {
                test::StandInLinks standIn;
                standIn.plant(name, "", kind);
                expectNeitherReadNorWrittenNorSaved(name);
            }
            EXPECT_EQ(fs::file_size(name), 7u) << "what was planted was replaced";
            fs::remove(name);
        }
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Tex"});
}

TEST_F(DeviceNames, ANamedPipeBeingServedIsNeitherReadNorWritten) {
    const std::string name = "\\\\.\\pipe\\gallery-test-" + std::to_string(GetCurrentProcessId());
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "a capture" : "a read");
        HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                                       1, 4096, 4096, 0, nullptr);
        ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
        if (write) {
            EXPECT_EQ(sys::createFile(name.c_str()), nullptr);
        } else {
            std::vector<uint8_t> read;
            EXPECT_FALSE(sys::readFile(name.c_str(), sys::FileKind::Picture, read));
        }
        CloseHandle(pipe);
    }
}

}  // namespace
#endif
