// A booted game with the built-in high-score table restored, plus helpers to build tables and
// to read and write "Scores.sav" as raw bytes.
#pragma once

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "scores/high_scores.h"
#include "support/harness.h"

using Table = std::array<HighScoreEntry, 4>;

inline bool operator==(const HighScoreEntry& a, const HighScoreEntry& b) {
    return std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.score == b.score &&
           a.level == b.level;
}

inline void PrintTo(const HighScoreEntry& e, std::ostream* os) {
    *os << '"';
    for (char c : e.name) {
        if (c >= 32 && c < 127)
            *os << c;
        else
            *os << "\\x" << std::hex << (unsigned(c) & 0xFF) << std::dec;
    }
    *os << "\" " << e.score << '/' << e.level;
}

namespace scores_test {

// An entry whose name bytes are the string's (up to 20, embedded zeros kept), the rest zero.
inline HighScoreEntry entry(const std::string& name, int32_t score, int32_t level) {
    HighScoreEntry e{};
    std::memcpy(e.name, name.data(), name.size() < 20 ? name.size() : 20);
    e.score = score;
    e.level = level;
    return e;
}

inline Table builtIn() {
    return {builtInHighScores[0], builtInHighScores[1], builtInHighScores[2],
            builtInHighScores[3]};
}

inline Table currentTable() { return {highScores[0], highScores[1], highScores[2], highScores[3]}; }

inline void setTable(const Table& table) {
    for (size_t i = 0; i < 4; ++i) highScores[i] = table[i];
}

inline void put32(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// The four 28-byte records, little-endian, before the line-end translation.
inline std::vector<uint8_t> records(const Table& table) {
    std::vector<uint8_t> out;
    for (const HighScoreEntry& e : table) {
        out.insert(out.end(), e.name, e.name + 20);
        put32(out, e.score);
        put32(out, e.level);
    }
    return out;
}

// The bytes as a text-mode stream stores them: every LF preceded by a CR.
inline std::vector<uint8_t> stored(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    for (uint8_t b : bytes) {
        if (b == 0x0A) out.push_back(0x0D);
        out.push_back(b);
    }
    return out;
}

inline std::vector<uint8_t> fileFor(const Table& table) { return stored(records(table)); }

inline bool fileExists(const char* path) { return std::ifstream(path).good(); }

inline std::vector<uint8_t> readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const char* path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void setPlayerName(Game& game, const std::string& name) {
    std::memset(game.playerName, 0, sizeof game.playerName);
    std::memcpy(game.playerName, name.data(), name.size() < 20 ? name.size() : 20);
}

class ScoresTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        setTable(builtIn());
        blinkCounter = 0;
        headless::setPointer(0, 590);
        headless::clearSoundEvents();
    }
    void TearDown() override {
        setTable(builtIn());
        blinkCounter = 0;
        test::GameTest::TearDown();
    }
};

}  // namespace scores_test
