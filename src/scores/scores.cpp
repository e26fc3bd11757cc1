// The high-score table, its file "Scores.sav" and the ranking of a finished game's result.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "game/game.h"
#include "scores/high_scores.h"

HighScoreEntry highScores[4] = {builtInHighScores[0], builtInHighScores[1],
                                builtInHighScores[2], builtInHighScores[3]};

namespace {

constexpr const char* scoresFile = "Scores.sav";
constexpr size_t recordSize = 28;
constexpr size_t nameSize = sizeof(HighScoreEntry::name);
constexpr size_t tableSize = recordSize * 4;
// The file keeps the line ends of a text-mode stream: each LF is stored as CR LF.
constexpr uint8_t carriageReturn = 0x0D;
constexpr uint8_t lineFeed = 0x0A;

void putInt32(uint8_t* out, int32_t value) {
    const uint32_t bits = uint32_t(value);
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(bits >> (8 * i));
}

int32_t getInt32(const uint8_t* in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(in[i]) << (8 * i);
    return int32_t(bits);
}

// The record's 28 bytes as they lie in the file: name, score, level, little-endian.
void encodeRecord(const HighScoreEntry& entry, uint8_t* out) {
    std::memcpy(out, entry.name, nameSize);
    putInt32(out + nameSize, entry.score);
    putInt32(out + nameSize + 4, entry.level);
}

HighScoreEntry decodeRecord(const uint8_t* in) {
    HighScoreEntry entry{};
    std::memcpy(entry.name, in, nameSize);
    entry.score = getInt32(in + nameSize);
    entry.level = getInt32(in + nameSize + 4);
    return entry;
}

// Undoes the line-end translation: a CR LF pair gives LF, every other byte stays as it is.
std::vector<uint8_t> fromTextMode(const std::vector<uint8_t>& stored) {
    std::vector<uint8_t> bytes;
    bytes.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == carriageReturn && i + 1 < stored.size() && stored[i + 1] == lineFeed)
            ++i;
        bytes.push_back(stored[i]);
    }
    return bytes;
}

std::vector<uint8_t> toTextMode(const uint8_t* bytes, size_t size) {
    std::vector<uint8_t> stored;
    stored.reserve(size + size / 8);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] == lineFeed) stored.push_back(carriageReturn);
        stored.push_back(bytes[i]);
    }
    return stored;
}

bool sameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
    return a.level == b.level && a.score == b.score && sameName(a.name, b.name);
}

// Moves entries index to 2 one place down (entry 3 drops out) and puts the entry at index.
void insertAt(int32_t index, const HighScoreEntry& entry) {
    for (int32_t i = 3; i > index; --i) highScores[i] = highScores[i - 1];
    highScores[index] = entry;
}

}  // namespace

// A partial last record changes only the bytes it has; the rest of that record and the records
// after it stay as they were.
void readStoredTable(const std::vector<uint8_t>& stored) {
    const std::vector<uint8_t> bytes = fromTextMode(stored);
    const size_t available = bytes.size() < tableSize ? bytes.size() : tableSize;
    for (size_t i = 0; i < 4 && i * recordSize < available; ++i) {
        uint8_t record[recordSize];
        encodeRecord(highScores[i], record);
        const size_t have = available - i * recordSize;
        std::memcpy(record, bytes.data() + i * recordSize, have < recordSize ? have : recordSize);
        highScores[i] = decodeRecord(record);
    }
}

std::vector<uint8_t> storedTable() {
    uint8_t bytes[tableSize];
    for (size_t i = 0; i < 4; ++i) encodeRecord(highScores[i], bytes + i * recordSize);
    return toTextMode(bytes, tableSize);
}

bool rankResult(const HighScoreEntry& result, bool fileWasRead) {
    if (fileWasRead) {
        // With a file, all four places are ranked and a tie goes above the older entry.
        for (int32_t i = 0; i < 4; ++i) {
            if (highScores[i].score > result.score) continue;
            if (!sameEntry(highScores[i], result)) insertAt(i, result);
            return true;
        }
        return false;
    }
    // Without one, three places are ranked, a tie goes below, and the last place is taken.
    for (int32_t i = 0; i < 3; ++i) {
        if (highScores[i].score < result.score) {
            insertAt(i, result);
            return true;
        }
    }
    insertAt(3, result);
    return false;
}

int32_t boundedNameLength(const char (&name)[20]) {
    int32_t length = 0;
    while (length < int32_t(nameSize) - 1 && name[length] != 0) ++length;
    return length;
}

bool sameName(const char (&a)[20], const char (&b)[20]) {
    const int32_t length = boundedNameLength(a);
    return length == boundedNameLength(b) && std::memcmp(a, b, size_t(length)) == 0;
}

void loadHighScores() {
    std::vector<uint8_t> stored;
    if (sys::readSharedFile(scoresFile, sys::FileKind::Scores, stored)) readStoredTable(stored);
}

void Game::saveScore() {
    HighScoreEntry entry{};
    std::memcpy(entry.name, playerName, size_t(boundedNameLength(playerName)));
    entry.score = score;
    entry.level = level;

    // Another game in this folder may save at the same moment: the result is ranked into the
    // table as the file holds it when this save has its turn, and ranked again from the table
    // as it was here whenever the save has to start over.
    HighScoreEntry before[4];
    std::copy(highScores, highScores + 4, before);
    bool ranked = false, tried = false;
    auto rankInto = [&](bool fileWasRead, const std::vector<uint8_t>& stored) {
        std::copy(before, before + 4, highScores);
        if (fileWasRead) readStoredTable(stored);
        ranked = rankResult(entry, fileWasRead);
        tried = true;
        return storedTable();
    };
    if (!sys::updateSharedFile(scoresFile, sys::FileKind::Scores, rankInto) && !tried) {
        // Not saved, and not ranked on the way (another game's save held this one up too long,
        // or the file may not be written): ranked all the same, into the table as it reads now.
        std::vector<uint8_t> stored;
        const bool fileWasRead = sys::readFile(scoresFile, sys::FileKind::Scores, stored);
        rankInto(fileWasRead, stored);
    }
    if (ranked) scoreUnranked = 0;
}
