// The headless back end's key presses give the messages the desktop gives: the key-down, then
// the key's character in the next turn.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/control.h"
#include "support/key_cases.h"

namespace {

// Posts key presses to the headless back end, drains the messages they cause into kind-and-code
// pairs, and compares those with the expected sequence. The queue and key state outlive a single
// test, so each test resets them before posting and again when it finishes.
struct Seen {
    sys::MessageKind kind;
    uint32_t code;
    bool operator==(const Seen& o) const { return kind == o.kind && code == o.code; }
};

std::vector<Seen> drain() {
    std::vector<Seen> seen;
    sys::Message m;
    while (sys::peekMessage(m)) seen.push_back({m.kind, m.code});
    return seen;
}

TEST(HeadlessKeys, EachKeyGivesItsKeyDownThenItsCharacter) {
    for (const test::KeyCase& c : test::keyCases) {
        SCOPED_TRACE(c.press);
        // Reset for each case, so that neither a message nor a pressed state from the case before
        // can satisfy the checks below.
        headless::reset();
        headless::postKey(c.key, c.modifiers);
        std::vector<Seen> expected = {c.keyDown == test::KeyDown::System
                                          ? Seen{sys::MessageKind::Other, 0}
                                          : Seen{sys::MessageKind::KeyDown, c.key}};
        // A zero character means the press gives no Char message, leaving one expected entry
        // instead of two.
        if (c.character) expected.push_back({sys::MessageKind::Char, c.character});
        const std::vector<Seen> seen = drain();
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].kind, expected[i].kind) << i;
            EXPECT_EQ(seen[i].code, expected[i].code) << i;
        }
        // Asked after the drain: taking the messages out must not use up the pressed state.
        EXPECT_NE(sys::getAsyncKeyState(sys::Key(c.key)), 0) << "pressed since the last query";
    }
    headless::reset();
}

TEST(HeadlessKeys, KeysPressedTogetherKeepTheirOrder) {
    headless::reset();
    headless::postKey('A', test::shift);
    headless::postKey(sys::KeyF9);
    headless::postKey(sys::KeyEnter);
    const std::vector<Seen> seen = drain();
    // Three presses give five messages, because F9 has no character. Each character comes before
    // the next press's key-down, not after all the key-downs.
    const std::vector<Seen> expected = {{sys::MessageKind::KeyDown, 'A'},
                                        {sys::MessageKind::Char, 'A'},
                                        {sys::MessageKind::KeyDown, sys::KeyF9},
                                        {sys::MessageKind::KeyDown, sys::KeyEnter},
                                        {sys::MessageKind::Char, 13}};
    EXPECT_TRUE(seen == expected);
    headless::reset();
}

}  // namespace
