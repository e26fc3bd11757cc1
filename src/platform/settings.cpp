/*
 * Turns the window mode and size into short text and back, and decides when the stored text is
 * replaced. applyRememberedSettings must run first: it keeps the text it read in the one Stored
 * object, and rememberSettings compares new text with that copy. Without that earlier read,
 * rememberSettings does nothing.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <sstream>

namespace sys {

namespace {

constexpr const char* heading =
    "# How Shooting Gallery was left: in a window or full screen, and the window's size.\n";

// What the file held when it was read, or was last written with.
struct Stored {
    bool read = false;
    std::string text;
};

Stored& stored() {
    static Stored s;
    return s;
}

bool rememberedSide(const std::string& word, int32_t& side) {
    // Five digits at most keep strtol clear of overflow; 99999 gets through here and fails the
    // range check below.
    if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(word.c_str(), nullptr, 10);
    if (value < smallestRememberedSide || value > largestRememberedSide) return false;
    side = int32_t(value);
    return true;
}

}  // namespace

std::string formatSettings(const DisplaySettings& settings) {
    std::string text = heading;
    text += settings.window ? "mode window\n" : "mode full-screen\n";
    // With no size the line is left out, and parsing then gives 0 and 0 again.
    if (settings.width > 0 && settings.height > 0)
        text += "size " + std::to_string(settings.width) + " " + std::to_string(settings.height) +
                "\n";
    return text;
}

DisplaySettings parseSettings(const std::string& text) {
    DisplaySettings settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string key, first, second, more;
        words >> key >> first >> second;
        // The heading is dropped here too, having more than three words.
        if (words >> more) continue;  // a line with more than it should have is no setting
        if (key == "mode" && second.empty()) {
            if (first == "window") settings.window = true;
            if (first == "full-screen") settings.window = false;
        } else if (key == "size") {
            int32_t width = 0, height = 0;
            // Both sides must pass before either is stored: "size 800 50" changes nothing, as 50
            // is under 100.
            if (rememberedSide(first, width) && rememberedSide(second, height)) {
                settings.width = width;
                settings.height = height;
            }
        }
    }
    return settings;
}

void applyRememberedSettings(DisplayOptions& options) {
    Stored& s = stored();
    std::vector<uint8_t> bytes;
    s.read = true;
    // A failed read counts as empty text, so rememberSettings can still write the file.
    s.text = readSettingsFile(bytes) ? std::string(bytes.begin(), bytes.end()) : std::string();
    const DisplaySettings settings = parseSettings(s.text);
    if (!options.modeGiven) options.window = settings.window;
    options.windowWidth = settings.width;
    options.windowHeight = settings.height;
}

void rememberSettings(const DisplaySettings& settings) {
    Stored& s = stored();
    if (!s.read) return;
    const std::string text = formatSettings(settings);
    // The copy changes only after a successful write, so a failed one is tried again at the next
    // call.
    if (text != s.text && replaceSettingsFile(text)) s.text = text;
}

}  // namespace sys
