/*
 * Makes commands from script text or from a random seed, and carries commands out by feeding
 * pointer positions, key states and messages to the headless platform. Both sources fill the same
 * Command, whose frame says when it is due; apply() ignores the frame and acts at once, so timing
 * is the caller's job. A click leaves the mouse button down, and releaseClickButton() must be
 * called at the start of the next turn to let it up.
 */
#include <random>
#include <sstream>

#include "platform/headless/control.h"
#include "sim/sim.h"

namespace sim {

namespace {

struct NamedKey {
    const char* name;
    uint32_t key;
};
// Keys whose up or down state can be set. The table below holds those that can be sent as a single
// key message; space and f9 are in both.
constexpr NamedKey holdableKeys[] = {
    {"left", sys::KeyLeftButton}, {"space", sys::KeySpace}, {"f9", sys::KeyF9}};
constexpr NamedKey pressableKeys[] = {{"escape", sys::KeyEscape}, {"space", sys::KeySpace},
                                      {"f9", sys::KeyF9},         {"enter", sys::KeyEnter},
                                      {"backspace", sys::KeyBackspace}};

// Leaves key untouched when the name is not in the table.
template <size_t N>
bool keyNamed(const std::string& name, const NamedKey (&keys)[N], uint32_t& key) {
    for (const NamedKey& k : keys)
        if (name == k.name) {
            key = k.key;
            return true;
        }
    return false;
}

}  // namespace

// Appends to out line by line, so after a failure the lines before the bad one are still there.
// Frames may come in any order; the caller sorts them.
bool parseScript(std::istream& in, std::vector<Command>& out, std::string& error) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The cut comes before the verb is known, so the text of a type command ends at a '#' as
        // well.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Command c;
        std::string verb;
        if (!(words >> c.frame)) {
            // A line of blanks, or one emptied by removing its comment, is skipped; the '\r'
            // covers files with Windows line ends.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": a frame number must come first";
            return false;
        }
        // A negative frame must be refused: the simulator waits for the front command's frame to
        // come up, so one that never does would hold back all those after it.
        if (c.frame < 0 || !(words >> verb)) {
            error = "line " + std::to_string(number) + ": a command must follow the frame";
            return false;
        }
        bool ok = true;
        std::string name;
        if (verb == "move") {
            c.kind = Command::Move;
            ok = bool(words >> c.x >> c.y);
        } else if (verb == "click") {
            c.kind = Command::Click;
        } else if (verb == "hold" || verb == "release") {
            c.kind = verb == "hold" ? Command::Hold : Command::Release;
            ok = (words >> name) && keyNamed(name, holdableKeys, c.key);
        } else if (verb == "key") {
            c.kind = Command::Key;
            ok = (words >> name) && keyNamed(name, pressableKeys, c.key);
        } else if (verb == "type") {
            c.kind = Command::Type;
            // Takes the rest of the line with its spaces. Just the one separating space is
            // dropped, so "5 type  hi" with two spaces types " hi".
            std::getline(words, c.text);
            if (!c.text.empty() && c.text[0] == ' ') c.text.erase(0, 1);
        } else if (verb == "blur") {
            c.kind = Command::Blur;
        } else if (verb == "focus") {
            c.kind = Command::Focus;
        } else if (verb == "bot") {
            ok = bool(words >> name) && (name == "on" || name == "off");
            // Any word but "on" gives BotOff here, but ok is already false for words other than
            // "on" and "off", so the command is never stored.
            c.kind = name == "on" ? Command::BotOn : Command::BotOff;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        out.push_back(c);
    }
    return true;
}

// The same seed and length give the same script, since mt19937 is fixed by the standard and its
// output is used directly. Adding, removing or reordering a pick changes everything drawn after
// it. Commands come out in frame order.
std::vector<Command> randomScript(uint32_t seed, int64_t frames) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    std::vector<Command> script;
    bool focused = true;
    for (int64_t frame = 0; frame < frames; ++frame) {
        // One frame in four, on average, gets 1 to 3 events.
        const int events = pick(4) == 0 ? 1 + pick(3) : 0;
        for (int i = 0; i < events; ++i) {
            Command c;
            c.frame = frame;
            const int what = pick(100);
            if (what < 40) {
                c.kind = Command::Move;
                // Ranges from -50 to 849, and y from -50 to 649, so negative positions occur too.
                c.x = pick(900) - 50;
                c.y = pick(700) - 50;
            } else if (what < 65) {
                c.kind = Command::Click;
            } else if (what < 72) {
                c.kind = pick(2) ? Command::Hold : Command::Release;
                c.key = pick(2) ? sys::KeyLeftButton : sys::KeySpace;
            } else if (what < 82) {
                c.kind = Command::Key;
                // Escape now and then, and a capture rarely: each one writes 1.4 MB.
                const uint32_t keys[] = {sys::KeySpace, sys::KeyEnter, sys::KeyBackspace, sys::KeySpace,
                                         sys::KeyEnter, sys::KeyBackspace, sys::KeyEscape};
                c.key = keys[pick(7)];
                if (pick(200) == 0) c.key = sys::KeyF9;
            } else if (what < 95) {
                c.kind = Command::Type;
                const int length = 1 + pick(5);
                // Codes 32 to 126, the printable ASCII characters.
                for (int k = 0; k < length; ++k) c.text.push_back(char(32 + pick(95)));
            } else if (what < 97 || !focused) {
                // With focus, draws 95 and 96 take it away. Without it, 95 to 99 all give it back,
                // so spells without focus tend to be shorter.
                c.kind = focused ? Command::Blur : Command::Focus;
                focused = !focused;
            } else {
                continue;
            }
            script.push_back(c);
        }
    }
    return script;
}

namespace {
// True while the left button is down because of a click rather than a hold.
bool clickButtonDown = false;
}

void apply(const Command& c) {
    switch (c.kind) {
        case Command::Move:
            headless::setPointer(c.x, c.y);
            break;
        case Command::Click:
            // A click is both a message and a button state, so code that reads either one sees it.
            headless::postClick();
            headless::setKeyDown(sys::KeyLeftButton, true);
            clickButtonDown = true;
            break;
        case Command::Hold:
            headless::setKeyDown(c.key, true);
            // A hold takes the button over from a click in the same turn, so that the next
            // releaseClickButton() does not let it up.
            if (c.key == sys::KeyLeftButton) clickButtonDown = false;
            break;
        case Command::Release:
            headless::setKeyDown(c.key, false);
            break;
        case Command::Key:
            headless::postKey(c.key);
            break;
        case Command::Type:
            // The cast keeps bytes above 127 from turning negative where char is signed.
            for (const char ch : c.text) headless::postChar(uint8_t(ch));
            break;
        case Command::Blur:
            headless::post({sys::MessageKind::KillFocus, 0});
            break;
        case Command::Focus:
            headless::post({sys::MessageKind::SetFocus, 0});
            break;
        case Command::BotOn:
        case Command::BotOff:
            break;  // the simulator itself takes these
    }
}

// Does nothing to the button unless a click put it down, so it can be called every turn.
void releaseClickButton() {
    if (clickButtonDown) headless::setKeyDown(sys::KeyLeftButton, false);
    clickButtonDown = false;
}

}  // namespace sim
