// The high-score table and "Scores.sav": ranking a result both ways, the exact bytes on disk,
// short and damaged files, failed and refused writes.
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "files/ordinary_user.h"
#include "scores_fixture.h"

namespace scores_test {
namespace {

// Checks what saveScore() and loadHighScores() do to the table in memory and to the bytes of the
// score file. A save with a file present reads it first and ranks the result against it; with
// none, it ranks against memory, by slightly different rules. The file holds four records, each a
// 20-byte name, then score and level as 4-byte little-endian numbers: 112 bytes, plus a CR stored
// before every LF byte. Tests set the file, the table, the player's name and the result first,
// then call, then compare table, file and the scoreUnranked flag, all of which live in shared game
// state.
constexpr const char* scoresFile = "Scores.sav";

// An entry under the name the built-in table uses in all four places.
HighScoreEntry Q(int32_t score, int32_t level) { return entry("Quorbex", score, level); }

struct SaveCase {
    const char* what;
    std::optional<std::vector<uint8_t>> fileBefore;  // none: no file
    Table memory;
    std::string name;
    int32_t score;
    int32_t level;
    Table after;
    // Expected scoreUnranked: 0 when the result took a ranked place or was already in the table,
    // otherwise 1. Without a file the fourth place counts as unranked; with one it counts as
    // ranked.
    int32_t unranked;
};

TEST_F(ScoresTest, SaveRanksTheResultAndRewritesTheFile) {
    const Table b = builtIn();
    const Table dans = {entry("Dan", 500, 3), entry("Dan", 400, 2), entry("Dan", 300, 2),
                        entry("Dan", 200, 1)};
    // Scores far above any result saved, so ranking against memory instead of the file would show
    // at once.
    const Table stale = {entry("Stale", 9000, 9), entry("Stale", 8000, 9),
                         entry("Stale", 7000, 9), entry("Stale", 6000, 9)};
    // Serves both as the outcome of a first save and as the file for a repeated one.
    const Table withAnn = {Q(1410, 3), Q(650, 2), entry("Ann", 200, 1), Q(150, 1)};
    // The length 8 keeps the bytes after the zero, which the literal alone would lose.
    const Table withJunk = {Q(1410, 3), Q(650, 2), entry(std::string("Bob\0junk", 8), 150, 1),
                            Q(0, 0)};
    // A result goes in at the first entry it reaches: 200 lands above the leading 100, although
    // 500 comes after it, and the last entry drops out.
    const Table unsorted = {entry("Eve", 100, 1), entry("Eve", 500, 2), entry("Eve", 50, 1),
                            entry("Eve", 0, 0)};
    const Table tens = {Q(1410, 3), Q(650, 2), Q(10, 1), Q(0, 0)};

    // Without a file a result must beat one of the first three entries outright; failing that, it
    // overwrites the fourth whatever that holds, so 250 against 500, 400, 300, 200 replaces the
    // 200 and is flagged 1. With a file all four entries count and a tie is enough, so 150 goes
    // above the old 150, while a result below all four is dropped. An entry equal in name, score
    // and level is not added twice. An empty file leaves memory as the table but still selects the
    // with-file rules.
    const SaveCase cases[] = {
        {"no file: 200 goes above 150 and the 0 drops out", std::nullopt, b, "Ann", 200, 1,
         withAnn, 0},
        {"no file: 100 beats none of the first three and takes the last place", std::nullopt, b,
         "Ann", 100, 1, {Q(1410, 3), Q(650, 2), Q(150, 1), entry("Ann", 100, 1)}, 1},
        {"no file: a tie goes below", std::nullopt, b, "Ann", 150, 1,
         {Q(1410, 3), Q(650, 2), Q(150, 1), entry("Ann", 150, 1)}, 1},
        {"no file: the fourth entry is not ranked", std::nullopt, dans, "Ann", 250, 2,
         {dans[0], dans[1], dans[2], entry("Ann", 250, 2)}, 1},
        {"no file: the table in memory is ranked", std::nullopt, dans, "Ann", 350, 2,
         {dans[0], dans[1], entry("Ann", 350, 2), dans[2]}, 0},
        {"no file: a negative score compares signed", std::nullopt, b, "Ann", -20, 1,
         {Q(1410, 3), Q(650, 2), Q(150, 1), entry("Ann", -20, 1)}, 1},
        {"no file: the name is zero after its terminator", std::nullopt, b,
         std::string("Ab\0def", 6), 200, 1,
         {Q(1410, 3), Q(650, 2), entry("Ab", 200, 1), Q(150, 1)}, 0},
        {"file: read first, a tie goes above", fileFor(b), stale, "Ann", 150, 1,
         {Q(1410, 3), Q(650, 2), entry("Ann", 150, 1), Q(150, 1)}, 0},
        {"file: the same result is already in the table", fileFor(b), stale, "Quorbex", 150, 1,
         b, 0},
        {"file: the same name and score at another level is new", fileFor(b), stale, "Quorbex",
         150, 2, {Q(1410, 3), Q(650, 2), Q(150, 2), Q(150, 1)}, 0},
        {"file: below all four leaves the table", fileFor(dans), b, "Ann", 100, 1, dans, 1},
        {"file: a second confirmation changes nothing", fileFor(withAnn), withAnn, "Ann", 200,
         1, withAnn, 0},
        {"file: a score of 0 replaces the 0 of another level", fileFor(b), stale, "Ann", 0, 1,
         {Q(1410, 3), Q(650, 2), Q(150, 1), entry("Ann", 0, 1)}, 0},
        {"file: a negative score compares signed", fileFor(b), stale, "Ann", -20, 1, b, 1},
        {"file: its order is kept, not sorted", fileFor(unsorted), b, "Ann", 200, 1,
         {entry("Ann", 200, 1), unsorted[0], unsorted[1], unsorted[2]}, 0},
        {"file: bytes after a name's zero are kept and not compared", fileFor(withJunk), b,
         "Bob", 150, 1, withJunk, 0},
        {"file: scores and levels of 10 go through the line ends", fileFor(tens), stale, "Ann",
         10, 10, {Q(1410, 3), Q(650, 2), entry("Ann", 10, 10), Q(10, 1)}, 0},
        {"file: an empty file ranks the table in memory the file way",
         std::vector<uint8_t>{}, b, "Ann", 150, 1,
         {Q(1410, 3), Q(650, 2), entry("Ann", 150, 1), Q(150, 1)}, 0},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves a file behind, and its mere presence would switch the next one to the
        // with-file rules.
        std::remove(scoresFile);
        if (c.fileBefore) writeBytes(scoresFile, *c.fileBefore);
        setTable(c.memory);
        setPlayerName(*game, c.name);
        game->score = c.score;
        game->level = c.level;
        // Starts at 1, so a 0 afterwards must have been set by the save.
        game->scoreUnranked = 1;

        game->saveScore();

        EXPECT_EQ(currentTable(), c.after);
        EXPECT_EQ(game->scoreUnranked, c.unranked);
        // The file is compared even where the table did not change, and in its stored form, with a
        // CR before each LF.
        EXPECT_EQ(readBytes(scoresFile), fileFor(c.after));
    }
}

TEST_F(ScoresTest, BuiltInTableIsStoredAsItsExact112Bytes) {
    // Saving the built-in last entry again with no file writes the built-in table.
    setPlayerName(*game, "Quorbex");
    // A score of 0 beats none of the first three, so the fourth entry is overwritten by an
    // identical one; the table stays the same and the result counts as unranked.
    game->score = 0;
    game->level = 0;
    game->saveScore();

    const std::vector<uint8_t> name = {'Q', 'u', 'o', 'r', 'b', 'e', 'x', 0, 0, 0,
                                       0,   0,   0,   0,   0,   0,   0,   0, 0, 0};
    // Low byte first: 0x82, 0x05 is 0x0582, or 1410, and 0x8A, 0x02 is 650. No byte here is an LF,
    // so nothing grows on disk.
    const std::vector<uint8_t> tails[4] = {{0x82, 0x05, 0, 0, 3, 0, 0, 0},
                                           {0x8A, 0x02, 0, 0, 2, 0, 0, 0},
                                           {0x96, 0x00, 0, 0, 1, 0, 0, 0},
                                           {0x00, 0x00, 0, 0, 0, 0, 0, 0}};
    std::vector<uint8_t> expected;
    for (const std::vector<uint8_t>& tail : tails) {
        expected.insert(expected.end(), name.begin(), name.end());
        expected.insert(expected.end(), tail.begin(), tail.end());
    }
    ASSERT_EQ(expected.size(), 112u);
    EXPECT_EQ(readBytes(scoresFile), expected);
    EXPECT_EQ(game->scoreUnranked, 1);
}

TEST_F(ScoresTest, LineFeedsAreStoredAsCarriageReturnLineFeedAndReadBack) {
    // 10 is LF, 13 a lone CR, 2573 is CR LF in its own bytes.
    const Table table = {entry("Ten", 10, 10), entry("Cr", 13, 1), entry("Both", 2573, 2),
                         Q(0, 0)};
    setTable(table);
    setPlayerName(*game, "Quorbex");
    // The last entry is replaced by its own equal, which gets this table onto disk unchanged.
    game->score = 0;
    game->level = 0;
    game->saveScore();

    const std::vector<uint8_t> file = readBytes(scoresFile);
    // 112 bytes and three added CRs: one each for Ten's score and level, and one for the LF inside
    // 2573. A hard check, as the offsets below would otherwise run past a shorter file.
    ASSERT_EQ(file.size(), 115u);
    // Ten's score and level take five bytes each instead of four, at 20 and 25, so the second
    // record begins at 30.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 20, file.begin() + 30),
              (std::vector<uint8_t>{0x0D, 0x0A, 0, 0, 0, 0x0D, 0x0A, 0, 0, 0}));
    // The second name fills 30 to 49. A lone CR is stored as it is, so this score keeps its four
    // bytes.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 50, file.begin() + 54),
              (std::vector<uint8_t>{0x0D, 0, 0, 0}));
    // The third record begins at 58 and its score at 78. 2573 is 0x0A0D, in memory 0D 0A; the LF
    // gets its own CR, giving 0D 0D 0A, from which reading removes just one CR.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 78, file.begin() + 83),
              (std::vector<uint8_t>{0x0D, 0x0D, 0x0A, 0, 0}));

    // Puts other contents in memory, so that a match below can come only from the file.
    setTable(builtIn());
    loadHighScores();
    EXPECT_EQ(currentTable(), table);

    // A bare LF, as another program may write it, is taken unchanged.
    const Table bare = {entry("Ten", 10, 10), entry("Cr", 13, 1), Q(150, 1), Q(0, 0)};
    // The plain records, 112 bytes with no CR added.
    writeBytes(scoresFile, records(bare));
    setTable(builtIn());
    loadHighScores();
    EXPECT_EQ(currentTable(), bare);
}

struct LoadCase {
    const char* what;
    Table before;
    std::vector<uint8_t> file;
    Table after;
};

// Lets a case be written as a record plus some further bytes; the left side is taken by value and
// extended.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Takes a string, not a pointer, so zero bytes survive when the caller gives the length.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(ScoresTest, ShortAndOverlongFilesFillTheTableAsFarAsTheyReach) {
    const Table b = builtIn();
    const HighScoreEntry zed = entry("Zed", 999, 3);
    const std::vector<uint8_t> zedRecord = records({zed, zed, zed, zed});
    // The first 28 bytes are one whole record. Its numbers, 999 and 3, contain no LF byte, so this
    // is also its form on disk.
    const std::vector<uint8_t> oneZed(zedRecord.begin(), zedRecord.begin() + 28);
    // The score has four different bytes, so a partial overwrite shows: in memory it is 04 03 02
    // 01, and AA BB over the first two gives 0x0102BBAA.
    const Table older = {b[0], entry("Oldname", 0x01020304, 7), b[2], b[3]};
    const Table tens = {entry("Ten", 10, 10), entry("Ann", 300, 2), entry("Bob", 200, 1),
                        entry("Cy", 10, 1)};

    // Bytes are laid over the old table in order, and whatever the file does not reach keeps its
    // value, even within a field: a lone "\n" turns "Quorbex" into "\nuorbex". The limit of 112
    // applies after CR LF has become one byte; the last case stores its four records in 115 bytes,
    // and a count of stored bytes would cut off the end.
    const LoadCase cases[] = {
        {"empty", b, {}, b},
        {"one record", b, oneZed, {zed, b[1], b[2], b[3]}},
        {"a record and part of a name", b, oneZed + bytesOf("ABCDEFGHIJKLMN"),
         {zed, entry("ABCDEFGHIJKLMN", 650, 2), b[2], b[3]}},
        {"a partial score changes only its low bytes", older,
         oneZed + bytesOf(std::string("New\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xAA\xBB", 22)),
         {zed, entry("New", 0x0102BBAA, 7), b[2], b[3]}},
        {"CR LF at the end counts as one byte", b, oneZed + bytesOf("\r\n"),
         {zed, entry("\nuorbex", 650, 2), b[2], b[3]}},
        {"a lone CR at the end is a byte", b, oneZed + bytesOf("\r"),
         {zed, entry("\ruorbex", 650, 2), b[2], b[3]}},
        {"bytes after the fourth record are ignored", b,
         fileFor(tens) + bytesOf("\r\nXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"), tens},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(scoresFile, c.file);
        setTable(c.before);
        loadHighScores();
        EXPECT_EQ(currentTable(), c.after);
    }
}

TEST_F(ScoresTest, NoFileKeepsTheTable) {
    const Table table = {entry("Ann", 300, 2), entry("Bob", 200, 1), entry("Cy", 100, 1),
                         Q(0, 0)};
    setTable(table);
    loadHighScores();
    EXPECT_EQ(currentTable(), table);
    // Loading must not create the file, since its presence changes how the next result is ranked.
    EXPECT_FALSE(fileExists(scoresFile));
}

TEST_F(ScoresTest, GarbageIsTakenAsItIsAndWrittenBackUnchanged) {
    // No CR or LF in it, so the stored bytes are the records themselves; no name has a zero.
    std::vector<uint8_t> garbage;
    // The conversion to a byte wraps, so i = 7 gives 270 - 256 = 14. CR, LF and zero are replaced
    // by 0x41.
    for (uint32_t i = 0; i < 112; ++i) {
        const uint8_t byte = uint8_t(i * 37 + 11);
        garbage.push_back(byte == 0x0A || byte == 0x0D || byte == 0 ? 0x41 : byte);
    }
    writeBytes(scoresFile, garbage);
    loadHighScores();
    EXPECT_EQ(records(currentTable()), garbage);

    setPlayerName(*game, "Ann");
    // The lowest signed value. It cannot even tie, because its own bytes include zeros and the
    // garbage has none, so the result is below all four and the table is written back as it was
    // read.
    game->score = INT32_MIN;
    game->saveScore();
    EXPECT_EQ(game->scoreUnranked, 1);
    EXPECT_EQ(readBytes(scoresFile), garbage);
}

// Shows whether a save leaves a temporary file next to the scores. The listing has no fixed order,
// so compare it only where one name is expected.
std::vector<std::string> filesBeside() {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator("."))
        if (item.is_regular_file()) names.push_back(item.path().filename().string());
    return names;
}

TEST_F(ScoresTest, SaveThatFailsMidwayLeavesTheOldFileWhole) {
    const Table before = {entry("Dan", 500, 3), entry("Dan", 400, 2), entry("Dan", 10, 2),
                          entry("Dan", 5, 1)};
    // Ann's 200 goes above the 10, which moves to fourth place, and the 5 drops out.
    const Table ranked = {before[0], before[1], entry("Ann", 200, 1), before[2]};
    // Dan's score of 10 adds a CR, so the new file is 113 bytes long and even a limit of 112 stops
    // it before the end.
    for (long failAfter : {0L, 1L, 50L, 112L}) {
        SCOPED_TRACE(failAfter);
        writeBytes(scoresFile, fileFor(before));
        setTable(builtIn());
        setPlayerName(*game, "Ann");
        game->score = 200;
        game->level = 1;
        game->scoreUnranked = 1;
        sys::faults::diskFullAfter = failAfter;

        game->saveScore();

        // Turned off before the checks: the setting is global and would also break later writes.
        sys::faults::diskFullAfter = -1;
        EXPECT_EQ(readBytes(scoresFile), fileFor(before));
        EXPECT_EQ(filesBeside(), std::vector<std::string>{scoresFile});
        // The table in memory has its new contents all the same.
        EXPECT_EQ(currentTable(), ranked);
        EXPECT_EQ(game->scoreUnranked, 0);
    }
    // The old file is still on disk and is read first, so the result is ranked afresh against it
    // and now reaches the file.
    game->saveScore();
    EXPECT_EQ(readBytes(scoresFile), fileFor(ranked));
}

TEST_F(ScoresTest, ReadOnlyFileIsShownAndRankedButLeftAlone) {
    const Table inFile = {entry("Dan", 500, 3), entry("Dan", 400, 2), entry("Dan", 300, 2),
                          entry("Dan", 200, 1)};
    writeBytes(scoresFile, fileFor(inFile));
    ASSERT_EQ(::chmod(scoresFile, 0444), 0);
    test::AsOrdinaryUser user(dir);
    // Root may write to a file whatever its mode, so the refusal can be seen only as another user.
    if (!user.ordinary()) GTEST_SKIP() << "cannot leave root to make a file read-only";

    loadHighScores();
    EXPECT_EQ(currentTable(), inFile);

    // The file is read, so the result is ranked the with-file way: the tie goes above Dan's 200.
    // Saving over the file is refused; the table in memory keeps the result all the same.
    setPlayerName(*game, "Ann");
    game->score = 200;
    game->level = 1;
    game->saveScore();
    // All four places count with a file, so Ann's tie pushes out Dan's 200.
    EXPECT_EQ(currentTable(), (Table{inFile[0], inFile[1], inFile[2], entry("Ann", 200, 1)}));
    EXPECT_EQ(game->scoreUnranked, 0);
    EXPECT_EQ(readBytes(scoresFile), fileFor(inFile));
    EXPECT_EQ(filesBeside(), std::vector<std::string>{scoresFile});
}

TEST_F(ScoresTest, FullTwentyByteNameIsKeptAndComparedAsNineteen) {
    // Nineteen letters and a Z fill the name field completely, leaving no room for a terminating
    // zero.
    const std::string full = "xxxxxxxxxxxxxxxxxxxZ";
    ASSERT_EQ(full.size(), 20u);
    const Table inFile = {Q(1410, 3), entry(full, 650, 2), Q(150, 1), Q(0, 0)};
    writeBytes(scoresFile, fileFor(inFile));
    loadHighScores();
    EXPECT_EQ(currentTable(), inFile);

    // Nineteen letters match the stored name: the result is already in the table.
    setPlayerName(*game, full.substr(0, 19));
    // Score and level equal the stored entry's, and the name is compared over nineteen bytes, so
    // the Z does not matter. The entry is kept as stored, Z included, not replaced by the shorter
    // name.
    game->score = 650;
    game->level = 2;
    game->saveScore();
    EXPECT_EQ(game->scoreUnranked, 0);
    EXPECT_EQ(currentTable(), inFile);
    EXPECT_EQ(readBytes(scoresFile), fileFor(inFile));
}

}  // namespace
}  // namespace scores_test
