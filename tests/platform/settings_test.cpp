// What the platform remembers between runs: the window mode and size, read from the player's
// settings folder with the defaults for a bad, missing or unreadable file, the command line's
// mode winning, and the file written again only when what it holds changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/settings.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Runs the settings parser and writer over tables of texts and values, then runs loading and
// saving against a real file in a folder that belongs to the test. The file tests share a fixture
// that points an environment variable at that folder; load() fills display options from the file,
// and rememberSettings() is then handed the settings to keep. What was last loaded or saved is
// held between those calls, so a test loads before it saves, and the text on disk is compared with
// what formatSettings() gives.
struct ParseCase {
    const char* what;
    std::string text;
    sys::DisplaySettings settings;
};

TEST(Settings, TextGivesTheDefaultsForWhateverIsMissingOrBad) {
    // The defaults are full screen with a size of 0 x 0, where 0 stands for no size remembered.
    const sys::DisplaySettings none;
    // A bad line is passed over by itself and does not undo the good ones: "size 99 750" leaves
    // the mode window read before it. Both sides must lie in 100 to 32767, so 99 and 32768 are
    // refused. The binary text is given its length, 15, because a string built from the bare
    // literal would end at its first zero byte and be empty.
    const ParseCase cases[] = {
        {"empty", "", none},
        {"a window and its size", "mode window\nsize 1000 750\n", {true, 1000, 750}},
        {"full screen with a size", "mode full-screen\nsize 1000 750\n", {false, 1000, 750}},
        {"Windows line ends, no last one", "mode window\r\nsize 640 480", {true, 640, 480}},
        {"comments and unknown lines", "# mine\nvolume 3\nmode window\n", {true, 0, 0}},
        {"the last of two", "mode window\nmode full-screen\n", none},
        {"an unknown mode", "mode Window\n", none},
        {"more than a mode", "mode window please\n", none},
        {"a size out of range", "mode window\nsize 99 750\nsize 1000 32768\n", {true, 0, 0}},
        {"a size that is no number", "size 1000 7x0\nsize -800 600\nsize 800\n", none},
        {"a size with more", "size 1000 750 2\n", none},
        {"the smallest and largest sizes", "size 100 32767\n", {false, 100, 32767}},
        {"binary", std::string("\0\xff\x01mode\0window\n", 15), none},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const sys::DisplaySettings s = sys::parseSettings(c.text);
        EXPECT_EQ(s.window, c.settings.window);
        EXPECT_EQ(s.width, c.settings.width);
        EXPECT_EQ(s.height, c.settings.height);
    }
}

TEST(Settings, WrittenTextReadsBackTheSame) {
    // The cases without a size must come back as 0 x 0, not as some smallest size.
    const sys::DisplaySettings cases[] = {{true, 1000, 750}, {false, 1600, 1200}, {true, 0, 0},
                                          {false, 0, 0}};
    for (const sys::DisplaySettings& written : cases) {
        const std::string text = sys::formatSettings(written);
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // just when the text opens with "# ", a line the parser skips.
        EXPECT_EQ(text.rfind("# ", 0), 0u) << "the file says what it is";
        const sys::DisplaySettings read = sys::parseSettings(text);
        EXPECT_EQ(read.window, written.window);
        EXPECT_EQ(read.width, written.width);
        EXPECT_EQ(read.height, written.height);
    }
}

// The player's settings folder pointed at a fresh folder of the test's own.
class SettingsFile : public ::testing::Test {
protected:
    // The variable is set for the whole process, so each test sets it anew here before anything is
    // loaded. Only the Windows branch makes the folder it names; elsewhere the save has to make
    // that one as well.
    void SetUp() override {
        base = test::enterFreshArtDir();
        const fs::path home = base / "config";
#ifdef _WIN32
        _putenv_s("APPDATA", home.string().c_str());
        fs::create_directories(home);
        file = home / "Shooting Gallery" / "settings.txt";
#else
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        file = home / "shooting-gallery" / "settings.txt";
#endif
    }

    // Binary mode keeps CR LF and stray bytes exactly as the case gives them. The stream is a
    // temporary, so the file is closed before this returns and can be loaded at once.
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, which never equals written settings, since those
    // begin with "# ".
    std::string read() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Works on a copy, so the caller's options stay as they were. The call also sets what the next
    // rememberSettings() compares with.
    sys::DisplayOptions load(sys::DisplayOptions options = {}) {
        sys::applyRememberedSettings(options);
        return options;
    }

    fs::path base;  // the working folder
    fs::path file;
};

struct FileCase {
    const char* what;
    const char* kind;  // "missing", "folder" or "text"
    std::string text;
    bool window;       // what is read of it
};

TEST_F(SettingsFile, MissingBadOrUnreadableGivesTheDefaultsAndIsWrittenAtTheNextChange) {
    // The sizes end in the letter O, not a zero, so they are refused as numbers. The large text is
    // 12 + 5000 bytes and starts with a good mode line, yet gives full screen: such a file is
    // refused whole, not read in part.
    const FileCase cases[] = {
        {"missing", "missing", "", false},
        {"damaged", "text", "mode wind\xffow\nsize 1000 75O\n", false},
        {"a good line among bad ones", "text", "\x01\x02\nmode window\nsize 1000 75O\n", true},
        {"too large to be the game's", "text", "mode window\n" + std::string(5000, '#'), false},
        {"a folder in its place", "folder", "", false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file the previous case saved; the folder could not be made while a file holds
        // its name.
        fs::remove_all(file);
        if (std::string(c.kind) == "folder") fs::create_directories(file);
        if (std::string(c.kind) == "text") write(c.text);
        const sys::DisplayOptions options = load();
        EXPECT_EQ(options.window, c.window);
        EXPECT_EQ(options.windowWidth, 0);
        EXPECT_EQ(options.windowHeight, 0);

        // Differs from every result loaded above, at least in its size, so a write is due in each
        // case.
        sys::rememberSettings({true, 1000, 750});
        if (std::string(c.kind) == "folder") {
            EXPECT_TRUE(fs::is_directory(file)) << "a folder in the way stays";
            continue;
        }
        EXPECT_EQ(read(), sys::formatSettings({true, 1000, 750}));
        const sys::DisplayOptions again = load();
        EXPECT_TRUE(again.window);
        EXPECT_EQ(again.windowWidth, 1000);
        EXPECT_EQ(again.windowHeight, 750);
    }
}

// The file as the game wrote it, saved again by an editor that ends every line with CR LF.
TEST_F(SettingsFile, AFileSavedWithWindowsLineEndsIsReadAsTheSameSettings) {
    const sys::DisplaySettings cases[] = {{true, 1000, 750}, {false, 1600, 1200}, {true, 0, 0}};
    for (const sys::DisplaySettings& written : cases) {
        std::string text;
        // Every LF becomes CR LF; the other characters are wrapped as one-letter strings so that
        // both branches have the same type.
        for (const char c : sys::formatSettings(written)) text += c == '\n' ? "\r\n" : std::string(1, c);
        SCOPED_TRACE(text);
        write(text);
        const sys::DisplayOptions read = load();
        EXPECT_EQ(read.window, written.window);
        EXPECT_EQ(read.windowWidth, written.width);
        EXPECT_EQ(read.windowHeight, written.height);
    }
}

TEST_F(SettingsFile, TheCommandLinesModeWinsAndTheSizeIsKept) {
    write(sys::formatSettings({true, 1000, 750}));
    sys::DisplayOptions fullScreen;
    // Full screen is also the default, so modeGiven is what tells a mode that was asked for from
    // one left alone.
    fullScreen.modeGiven = true;
    const sys::DisplayOptions a = load(fullScreen);
    EXPECT_FALSE(a.window);
    EXPECT_EQ(a.windowWidth, 1000);

    // The same the other way round: the file says full screen and the command line a window.
    write(sys::formatSettings({false, 1000, 750}));
    sys::DisplayOptions window;
    window.window = window.modeGiven = true;
    const sys::DisplayOptions b = load(window);
    EXPECT_TRUE(b.window);
    EXPECT_EQ(b.windowHeight, 750);
}

TEST_F(SettingsFile, NothingIsWrittenWhileNothingChanges) {
    const std::string text = sys::formatSettings({true, 1000, 750});
    write(text);
    load();
    // With the file gone, any write would show by bringing it back. It also shows that the
    // comparison is with the settings held in memory, not with the file.
    fs::remove(file);
    sys::rememberSettings({true, 1000, 750});
    EXPECT_FALSE(fs::exists(file));
    // A change of mode alone, with the same size, is enough for a write.
    sys::rememberSettings({false, 1000, 750});
    EXPECT_EQ(read(), sys::formatSettings({false, 1000, 750}));
}

#ifndef _WIN32
// Every folder the game makes on the way to the file is the player's alone.
TEST_F(SettingsFile, TheFoldersMadeForTheFileAreThePlayersAlone) {
    // Neither "new" nor "config" exists yet, so the save has to make three folders, one inside the
    // other.
    const fs::path config = base / "new" / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    load();
    sys::rememberSettings({true, 1000, 750});
    ASSERT_TRUE(fs::exists(config / "shooting-gallery" / "settings.txt"));
    for (const fs::path& made : {base / "new", config, config / "shooting-gallery"}) {
        SCOPED_TRACE(made.string());
        // The mask drops the set-id and sticky bits, leaving the plain permissions, which must be
        // 0700.
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    }
}

// A relative XDG_CONFIG_HOME is ignored for ~/.config; without a usable HOME either, nothing is
// remembered and nothing fails.
TEST_F(SettingsFile, OnlyAbsoluteFoldersAreTaken) {
    const fs::path home = base / "home";
    // Copied before the change, as setenv may invalidate the pointer getenv gives; an unset HOME
    // gives null, from which no string can be built.
    const std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "config", 1);
    setenv("HOME", home.c_str(), 1);
    load();
    sys::rememberSettings({true, 1000, 750});
    EXPECT_TRUE(fs::exists(home / ".config" / "shooting-gallery" / "settings.txt"));
    // A relative value would have been taken from the working folder, where a "config" would now
    // stand.
    EXPECT_FALSE(fs::exists("config"));

    setenv("HOME", "nowhere", 1);
    // Full screen again, although the save just before was of a window: that file lies under the
    // earlier HOME and must not be found.
    EXPECT_FALSE(load().window);
    sys::rememberSettings({false, 800, 600});
    EXPECT_FALSE(fs::exists("nowhere"));
    // SetUp does not set HOME, so it is put back here for the tests that follow.
    setenv("HOME", saved.c_str(), 1);
}
#else
// An APPDATA that is no full path (a folder of the working folder) is not taken: nothing is
// remembered and nothing fails.
TEST_F(SettingsFile, OnlyAFullAppDataIsTaken) {
    // Three spellings of the same folder below the working folder, each without a drive or root.
    const char* relative[] = {"config", ".\\config", "config\\"};
    for (const char* appData : relative) {
        SCOPED_TRACE(appData);
        fs::create_directories(appData);  // where a relative APPDATA would put the settings
        _putenv_s("APPDATA", appData);
        load();
        sys::rememberSettings({true, 1000, 750});
        EXPECT_FALSE(fs::exists(fs::path(appData) / "Shooting Gallery"));
        // A second load would give a window if the save had been kept anywhere it is read from.
        EXPECT_FALSE(load().window);
        fs::remove_all(appData);
    }
}
#endif

}  // namespace
