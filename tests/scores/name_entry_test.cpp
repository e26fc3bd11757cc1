// Typing a name through the window procedure, the name-entry screen and the high-score screen,
// read back from the pixels of the presented frame.
#include <cstdio>

#include "scores_fixture.h"

namespace scores_test {
namespace {

// Sends character codes through the message queue or calls a drawing method directly, then checks
// the game's state and reads the presented frame back pixel by pixel. Expected pictures are built
// up from one comparison, shows: letters, words, digits and table lines are rectangles of a
// texture, while showsBackground proves that a place was left empty. Posted codes wait in the
// queue, so the tests run one turn per code before they look at the name, the cursor or the
// sounds. The high-score tests set the table, name, score and level before drawing, because the
// screen finds the player's own line by matching them.
const char* typeSound = "Audio\\Type.Aud";

// Every pixel of the texture's rectangle that is not transparent shows at (x, y).
bool shows(const Game& g, int32_t id, const sys::Rect& src, int32_t x, int32_t y) {
    // The source rectangle excludes its right and bottom edges. Transparent texels are skipped, so
    // whatever lies beneath them does not matter, but a single opaque texel covered by a later
    // drawing makes the result false. With src.left 31 and x 264, texel column 40 is looked for at
    // screen column 273.
    for (int32_t sy = src.top; sy < src.bottom; ++sy)
        for (int32_t sx = src.left; sx < src.right; ++sx)
            if (!test::testArtTransparent(sx, sy) &&
                test::presentedPixel(x + sx - src.left, y + sy - src.top) !=
                    test::texturePixel(g, id, sx, sy))
                return false;
    return true;
}

bool showsWhole(const Game& g, int32_t id, int32_t x, int32_t y) {
    // The size comes from the loaded texture, so its slot must be filled before this is called.
    const sys::Surface& t = *g.textures[id];
    return shows(g, id, {0, 0, t.width(), t.height()}, x, y);
}

// Nothing but the background in the rectangle.
bool showsBackground(const Game& g, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The background is compared at equal screen and texture coordinates, so this relies on its
    // being drawn unscaled from the top left corner.
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if (test::presentedPixel(x, y) != test::texturePixel(g, TextureId::BackGnd, x, y))
                return false;
    return true;
}

// Columns and rows of a letter cell, from firstRow down, drawn at (x, y).
bool showsLetter(const Game& g, char ch, int32_t x, int32_t y, bool bright, int32_t firstRow = 0,
                 int32_t columns = 31) {
    // Capitals fill cells 0 to 25 and small letters 26 to 51, each 31 pixels wide: 'm' is cell 38
    // and starts at column 1178. Only letters may be passed, as any other character gives a cell
    // outside its alphabet.
    const int32_t cell = ch >= 'a' ? ch - 'a' + 26 : ch - 'A';
    // firstRow moves the source and the screen position together, so y stays the top of the whole
    // cell even when only its lower rows are compared.
    return shows(g, bright ? TextureId::BrightLetters : TextureId::DarkLetters,
                 {cell * 31, firstRow, cell * 31 + columns, 40}, x, y + firstRow);
}

// Letters without wide ones, 22 pixels apart; only the 22 columns the next letter leaves
// uncovered are looked at. Spaces leave a gap.
bool showsWord(const Game& g, const std::string& word, int32_t x, int32_t y, bool bright) {
    // Neighbouring cells overlap by 9 pixels, 31 wide at a step of 22, and the next letter may
    // paint over that part. A word with a wide letter has to be split by the caller, since the
    // extra shift is not reckoned here.
    for (size_t i = 0; i < word.size(); ++i)
        if (word[i] != ' ' && !showsLetter(g, word[i], x + 22 * int32_t(i), y, bright, 0, 22))
            return false;
    return true;
}

bool showsDigits(const Game& g, const std::string& digits, int32_t x, int32_t y) {
    for (size_t i = 0; i < digits.size(); ++i) {
        // Digit cells are 16 pixels wide but stand 18 apart on screen, so '3' is read from column
        // 48 of the texture. Leading zeros must be in the string, as each character is one drawn
        // digit.
        const int32_t d = digits[i] - '0';
        if (!shows(g, TextureId::Digit, {d * 16, 0, d * 16 + 16, 26}, x + 18 * int32_t(i), y))
            return false;
    }
    return true;
}

bool showsLine(const Game& g, const std::string& name, const std::string& score,
               const std::string& level, int32_t y, bool bright = true) {
    // Name, score and level have fixed columns, and the digits sit 3 pixels below the top of the
    // letters. The bright flag concerns the name alone.
    return showsWord(g, name, 53, y, bright) && showsDigits(g, score, 443, y + 3) &&
           showsDigits(g, level, 573, y + 3);
}

// Covers the 40 rows of a letter cell from the name's column to beyond the level's two digits,
// which end at 573 + 18 + 16 = 607.
bool lineIsEmpty(const Game& g, int32_t y) { return showsBackground(g, 53, y, 620, y + 40); }

void postAll(const std::vector<uint32_t>& codes) {
    for (uint32_t code : codes) headless::postChar(code);
}

// The braces pick the vector's iterator-range constructor, which widens each char to a code. That
// holds for plain ASCII text; a negative char would become a huge code.
std::vector<uint32_t> codesOf(const std::string& text) { return {text.begin(), text.end()}; }

// ---------------------------------------------------------------- typing

struct TypingCase {
    const char* what;
    std::vector<uint32_t> codes;
    std::string name;
    // Index of the last letter, not of the free place after it: -1 for an empty name, 3 for "Ab
    // z", 15 for a full name of sixteen letters.
    int32_t cursor;
};

TEST_F(ScoresTest, TypingBuildsTheNameAndEveryCodePlaysTheTypeSound) {
    // '@', '[', '`' and '{' are the direct neighbours of the two letter ranges and catch a bound
    // that is off by one. 0x100 + 'A' would turn into 'A' if the code were cut to a byte before
    // the check.
    const std::vector<uint32_t> others = {'0', '9', '!', '.', '-', '@', '[', '`', '{', 0x7F,
                                          0xC4, 0x100 + 'A', 1, 27};
    std::vector<uint32_t> abThenOthers = codesOf("Ab");
    abThenOthers.insert(abThenOthers.end(), others.begin(), others.end());
    const TypingCase cases[] = {
        {"A, b, space, z", codesOf("Ab z"), "Ab z", 3},
        {"the seventeenth letter is dropped", codesOf("abcdefghijklmnopq"), "abcdefghijklmnop",
         15},
        {"a full name stays full", codesOf("abcdefghijklmnopqrs"), "abcdefghijklmnop", 15},
        {"backspace on an empty name", {8}, "", -1},
        {"backspace erases the last letter", {'A', 'b', 'c', 8}, "Ab", 1},
        {"backspace empties the name", {'A', 'b', 8, 8, 8}, "", -1},
        {"digits, punctuation and other codes are not stored", abThenOthers, "Ab", 1},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one game, so the whole buffer and the cursor are reset together; letters
        // of an earlier case could otherwise hide a missing terminator.
        std::memset(game->playerName, 0, sizeof game->playerName);
        game->nameCursor = -1;
        game->screen = Screen::EnterName;
        headless::clearSoundEvents();

        postAll(c.codes);
        test::runTurns(*game, int(c.codes.size()));

        EXPECT_EQ(std::string(game->playerName), c.name);
        EXPECT_EQ(game->nameCursor, c.cursor);
        // For an empty name the cursor is -1, so this looks at the first byte.
        EXPECT_EQ(game->playerName[c.cursor + 1], 0);
        // One sound is due per code, including codes that store nothing: dropped letters and a
        // backspace on an empty name count too.
        EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>(c.codes.size(), typeSound));
        EXPECT_EQ(game->screen, Screen::EnterName);
    }
}

TEST_F(ScoresTest, BackspaceMovesTheTerminatorSoRetypingShowsNoOldLetters) {
    game->screen = Screen::EnterName;
    // Two backspaces take "Abcd" back to "Ab" with the cursor at 1. The x then lands at index 2,
    // and index 3, where the d stood, must be zero.
    postAll({'A', 'b', 'c', 'd', 8, 8, 'x'});
    test::runTurns(*game, 7);
    EXPECT_EQ(std::string(game->playerName), "Abx");
    EXPECT_EQ(game->playerName[3], 0);
}

TEST_F(ScoresTest, EnterSavesTheTypedNameAndOpensTheHighScores) {
    game->screen = Screen::EnterName;
    game->score = 200;
    game->level = 1;
    postAll({'Z', 'e', 'd', 13});
    test::runTurns(*game, 4);

    EXPECT_EQ(game->screen, Screen::HighScores);
    // 200 points fall between the built-in 650 and 150, hence the third place. Enter itself also
    // makes the type sound, which gives four sounds for three letters.
    EXPECT_EQ(highScores[2], entry("Zed", 200, 1));
    EXPECT_EQ(game->scoreUnranked, 0);
    EXPECT_EQ(readBytes("Scores.sav"), fileFor(currentTable()));
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>(4, typeSound));
}

TEST_F(ScoresTest, EnterWithAnEmptyNameSavesUnderAnEmptyName) {
    game->screen = Screen::EnterName;
    game->score = 0;
    game->level = 1;
    headless::postChar(13);
    test::runTurns(*game, 1);

    EXPECT_EQ(game->screen, Screen::HighScores);
    EXPECT_EQ(highScores[3], entry("", 0, 1));
    // A result can be written into the last place and saved while still being flagged as unranked.
    EXPECT_EQ(game->scoreUnranked, 1);
    EXPECT_TRUE(fileExists("Scores.sav"));
    EXPECT_EQ(headless::soundsPlayed(), std::vector<std::string>{typeSound});
}

TEST_F(ScoresTest, ShortNameTypedOverALongerOneIsItselfOnScreenAndInTheFile) {
    const sys::Point startButton{400, 276};
    const sys::Point highScoresButton{400, 369};
    const sys::Point backButton{424, 535};
    auto clickAt = [&](sys::Point p) {
        headless::setPointer(p.x, p.y);
        headless::postClick();
        test::runTurns(*game, 1);
    };
    // Plays a game that ends at once with no points: start, leave the level intro with Escape,
    // then open the high scores, which asks for the name first. The ASSERT macros return without a
    // value, so this lambda must return void.
    auto enterName = [&](const std::string& name) {
        clickAt(startButton);
        ASSERT_EQ(game->screen, Screen::LevelIntro);
        headless::postKey(sys::KeyEscape);
        test::runTurns(*game, 1);
        clickAt(highScoresButton);
        ASSERT_EQ(game->screen, Screen::EnterName);
        postAll(codesOf(name));
        test::runTurns(*game, int(name.size()));
    };

    // The first game of the run leaves a long name behind.
    enterName("Bartholomew");
    headless::postChar(13);
    test::runTurns(*game, 1);
    ASSERT_EQ(game->screen, Screen::HighScores);
    clickAt(backButton);
    ASSERT_EQ(game->screen, Screen::MainMenu);

    // The second game's player types a shorter one.
    enterName("Al");
    EXPECT_STREQ(game->playerName, "Al");
    EXPECT_TRUE(showsLetter(*game, 'A', 215, 300, true, 0, 22));
    EXPECT_TRUE(showsLetter(*game, 'l', 237, 300, true, 0, 22));
    // Either caret picture is accepted, because the turns run so far decide where the blinking
    // stands.
    EXPECT_TRUE(shows(*game, TextureId::Blinker, {0, 0, 31, 10}, 264, 320) ||
                shows(*game, TextureId::Blinker, {31, 0, 62, 10}, 264, 320));
    // The l's cell ends at 237 + 31 = 268 and the caret at 264 + 31 = 295. Beyond these edges,
    // remains of "Bartholomew" would show.
    EXPECT_TRUE(showsBackground(*game, 268, 300, 620, 320));
    EXPECT_TRUE(showsBackground(*game, 295, 320, 620, 340));

    headless::postChar(13);
    test::runTurns(*game, 1);
    // Both results scored 0: the newer one takes the last place, "Al" and nothing more.
    EXPECT_EQ(highScores[3], entry("Al", 0, 1));
    EXPECT_EQ(readBytes("Scores.sav"), fileFor(currentTable()));
}

// ---------------------------------------------------------------- name-entry screen

TEST_F(ScoresTest, NameEntryShowsThePromptTheNameAndTheCaretAfterIt) {
    const sys::Rect caretFrame{0, 0, 31, 10};
    game->drawNameEntry();
    // The wide m moves itself and the e five pixels on.
    EXPECT_TRUE(showsWord(*game, "Enter your na", 220, 200, true));
    EXPECT_TRUE(showsWord(*game, "me", 220 + 22 * 13 + 5, 200, true));
    EXPECT_TRUE(shows(*game, TextureId::Blinker, caretFrame, 218, 320));
    EXPECT_TRUE(showsBackground(*game, 200, 300, 218, 340));

    // The wide A shifts the rest of the name and the caret two pixels.
    setPlayerName(*game, "Ab");
    game->nameCursor = 1;
    game->drawNameEntry();
    EXPECT_TRUE(showsLetter(*game, 'A', 215, 300, true, 0, 22));
    EXPECT_TRUE(showsLetter(*game, 'b', 237, 300, true, 0, 22));
    // The caret stands at 218 for an empty name; two letters add 44 and the wide A adds 2, which
    // makes 264.
    EXPECT_TRUE(shows(*game, TextureId::Blinker, caretFrame, 264, 320));
}

// Which picture of the caret each presented frame shows at (x, y): '0' or '1', '?' for neither.
std::string caretPictures(Game& g, int frames, int32_t x, int32_t y) {
    std::string seen;
    for (int i = 0; i < frames; ++i) {
        test::runTurns(g, 1);
        // The two caret pictures lie side by side in the texture, 31 pixels apart. '?' also covers
        // a caret that is missing or at another place.
        seen += shows(g, TextureId::Blinker, {0, 0, 31, 10}, x, y)    ? '0'
                : shows(g, TextureId::Blinker, {31, 0, 62, 10}, x, y) ? '1'
                                                                      : '?';
    }
    return seen;
}

TEST_F(ScoresTest, CaretBlinksEveryNineFramesAndRestartsAfterAFocusReturn) {
    game->screen = Screen::EnterName;
    // The first draw already counts one of the nine.
    const std::string blinking = "00000000" "111111111" "000000000" "111111111";
    EXPECT_EQ(caretPictures(*game, 35, 218, 320), blinking);

    caretPictures(*game, 4, 218, 320);  // into the second picture
    headless::post({sys::MessageKind::KillFocus, 0});
    test::runTurns(*game, 1);
    headless::post({sys::MessageKind::SetFocus, 0});
    // The same string, beginning with only eight frames of the first picture, can match again only
    // if the focus return set the blink count back.
    EXPECT_EQ(caretPictures(*game, 35, 218, 320), blinking);
}

// ---------------------------------------------------------------- high-score screen

TEST_F(ScoresTest, BuiltInTableShowsThreeLinesAndNoBannerBeforeAnyGame) {
    game->drawHighScoreScreen();
    EXPECT_TRUE(showsWord(*game, "HighScores", 295, 52, true));
    EXPECT_TRUE(showsLine(*game, "Quorbex", "1410", "03", 150));
    EXPECT_TRUE(showsLine(*game, "Quorbex", "0650", "02", 200));
    EXPECT_TRUE(showsLine(*game, "Quorbex", "0150", "01", 250));
    EXPECT_TRUE(lineIsEmpty(*game, 300));
    EXPECT_TRUE(showsBackground(*game, 110, 400, 690, 510));  // neither banner
    EXPECT_TRUE(showsBackground(*game, 640, 0, 790, 150));    // no medal
}

TEST_F(ScoresTest, ZeroScoreTakesNoLineAndTheLinesBelowMoveUp) {
    // Eve stands third in the table yet is expected in the second row, 200: a row is used up only
    // by an entry that is drawn.
    setTable({entry("Dee", 500, 1), entry("Quorbex", 0, 3), entry("Eve", 300, 2),
              entry("Fox", 20, 3)});
    game->drawHighScoreScreen();
    EXPECT_TRUE(showsLine(*game, "Dee", "0500", "01", 150));
    EXPECT_TRUE(showsLine(*game, "Eve", "0300", "02", 200));
    EXPECT_TRUE(showsLine(*game, "Fox", "0020", "03", 250));
    EXPECT_TRUE(lineIsEmpty(*game, 300));
}

TEST_F(ScoresTest, MedalOfTheLastClearedLevelShows) {
    const int32_t medals[] = {TextureId::GoldMedal, TextureId::SilverMedal,
                              TextureId::BronzeMedal};
    for (int32_t medal = 1; medal <= 3; ++medal) {
        SCOPED_TRACE(medal);
        game->medal = medal;
        game->drawHighScoreScreen();
        EXPECT_TRUE(showsWhole(*game, medals[medal - 1], 640, 0));
    }
    // Values outside 1 to 3 have no medal, and the frame drawn before must leave nothing of the
    // bronze one.
    game->medal = 4;
    game->drawHighScoreScreen();
    EXPECT_TRUE(showsBackground(*game, 640, 0, 790, 150));
}

TEST_F(ScoresTest, OwnLineBlinksFifteenFramesBrightAndFifteenDark) {
    setTable({entry("Quorbex", 1410, 3), entry("Zed", 650, 2), entry("Zed", 650, 1),
              entry("Quorbex", 150, 1)});
    setPlayerName(*game, "Zed");
    game->score = 650;
    game->level = 2;
    std::string own;
    std::string others;
    // The 31st frame shows that the cycle of 30 starts over with bright.
    for (int32_t i = 0; i < 31; ++i) {
        game->drawHighScoreScreen();
        own += showsWord(*game, "Zed", 53, 200, true)    ? 'B'
               : showsWord(*game, "Zed", 53, 200, false) ? 'D'
                                                         : '?';
        // The same name and score at another level is not the player's own line.
        others += showsWord(*game, "Quorbex", 53, 150, true) &&
                          showsWord(*game, "Zed", 53, 250, true)
                      ? 'B'
                      : '?';
    }
    EXPECT_EQ(own, std::string(15, 'B') + std::string(15, 'D') + "B");
    EXPECT_EQ(others, std::string(31, 'B'));
}

TEST_F(ScoresTest, ResultStandingTwiceBlinksTwiceAsFast) {
    setTable({entry("Quorbex", 1410, 3), entry("Zed", 650, 2), entry("Zed", 650, 2),
              entry("Quorbex", 150, 1)});
    setPlayerName(*game, "Zed");
    game->score = 650;
    game->level = 2;
    std::string first;
    std::string second;
    for (int32_t i = 0; i < 30; ++i) {
        game->drawHighScoreScreen();
        first += showsWord(*game, "Zed", 53, 200, true) ? 'B' : 'D';
        second += showsWord(*game, "Zed", 53, 250, true) ? 'B' : 'D';
    }
    // The blink counter advances once per own line drawn, thus twice a frame here. In frame i the
    // first line sees 2i and the second 2i + 1, and counts below 15 are bright: the first line is
    // bright for i = 0 to 7, the second for i = 0 to 6.
    const std::string firstCycle = std::string(8, 'B') + std::string(7, 'D');
    const std::string secondCycle = std::string(7, 'B') + std::string(8, 'D');
    EXPECT_EQ(first, firstCycle + firstCycle);
    EXPECT_EQ(second, secondCycle + secondCycle);
}

TEST_F(ScoresTest, RankedResultShowsTheBigScoreBanner) {
    // The banner needs a finished game besides the saved result; 200 points beat the built-in 150
    // and so count as ranked.
    game->gamePlayed = 1;
    game->screen = Screen::EnterName;
    game->score = 200;
    game->level = 1;
    headless::postChar(13);
    test::runTurns(*game, 1);
    ASSERT_EQ(game->scoreUnranked, 0);

    game->drawHighScoreScreen();
    EXPECT_TRUE(showsWhole(*game, TextureId::BigScore, 110, 450));
    EXPECT_TRUE(showsBackground(*game, 147, 410, 500, 445));  // no SmallScore, no number
}

TEST_F(ScoresTest, UnrankedResultShowsTheSmallScoreBannerWithTheScore) {
    game->gamePlayed = 1;
    game->screen = Screen::EnterName;
    // 85 points stay below the lowest built-in result of 150, so the flag is set and the banner
    // shows the score padded to three digits.
    game->score = 85;
    game->level = 1;
    headless::postChar(13);
    test::runTurns(*game, 1);
    ASSERT_EQ(game->scoreUnranked, 1);

    game->drawHighScoreScreen();
    EXPECT_TRUE(showsWhole(*game, TextureId::SmallScore, 147, 410));
    EXPECT_TRUE(showsDigits(*game, "085", 445, 410));
    EXPECT_TRUE(showsBackground(*game, 110, 450, 690, 500));  // no BigScore

    // Three digits at most.
    game->score = 1234;
    game->drawHighScoreScreen();
    EXPECT_TRUE(showsDigits(*game, "999", 445, 410));
}

TEST_F(ScoresTest, PointerIsReadAndDrawnAndTheClickConsumed) {
    headless::setPointer(300, 420);
    game->clickPending = 1;
    game->drawHighScoreScreen();
    // Drawing the screen reads the pointer position itself, without a turn being run, and the
    // picture's top left corner marks the position.
    EXPECT_EQ(game->cursor.x, 300);
    EXPECT_EQ(game->cursor.y, 420);
    EXPECT_EQ(game->clickPending, 0);
    EXPECT_TRUE(showsWhole(*game, TextureId::MousePtr, 300, 420));
}

TEST_F(ScoresTest, FullTwentyByteNameIsDrawnAsNineteenLettersAndBlinksBounded) {
    const std::string full = "xxxxxxxxxxxxxxxxxxxZ";
    setTable({entry("Quorbex", 1410, 3), entry(full, 650, 2), entry("Quorbex", 150, 1),
              entry("Quorbex", 0, 0)});
    // The table's name fills all 20 bytes and leaves no room for a terminator, while the player's
    // name holds its first 19 letters. The line must still count as the player's own.
    setPlayerName(*game, full.substr(0, 19));
    game->score = 650;
    game->level = 2;
    // 15 is the first dark count, so the letters are looked for in the dark texture.
    blinkCounter = 15;
    game->drawHighScoreScreen();
    // The digits cover the letters' upper rows there; their lowest rows show below them.
    EXPECT_TRUE(showsWord(*game, "xxxxxxxxxxxxxxxxx", 53, 200, false));
    EXPECT_TRUE(showsLetter(*game, 'x', 53 + 22 * 18, 200, false, 30));
    // The nineteenth letter starts at 449 and ends at 480. A twentieth would reach from 471 to
    // 502, so its last 22 columns must be plain background.
    EXPECT_TRUE(showsBackground(*game, 53 + 22 * 18 + 31, 230, 53 + 22 * 19 + 31, 240));
    // A single step proves that exactly one line was taken for the player's own.
    EXPECT_EQ(blinkCounter, 16);
}

}  // namespace
}  // namespace scores_test
