// Where and what each level spawns. The art generator reads the pop-up places from here too,
// so the windows and doors of the towns stand exactly where the monsters appear.
#pragma once

#include <cstddef>

#include "game/types.h"

// How a row's x is found: fixed, or drawn for a walker entering from the right or the left.
enum class Entry : int32_t { Fixed, FromRight, FromLeft };

struct SpawnRow {
    int32_t kind;
    int32_t x;  // used when entry is Fixed
    int32_t y;
    int32_t heading;
    int32_t frameCount;
    int32_t frameDelay;
    int32_t width;
    int32_t height;
    Entry entry;
};

constexpr int32_t walkerEntryRange = 350;  // x = rand() % 350 + 900, or -200 - rand() % 350
constexpr int32_t walkerRightStart = 900;
constexpr int32_t walkerLeftStart = -200;

namespace spawn {
using namespace SpriteKind;
constexpr SpawnRow teeth(int32_t x, int32_t y) {
    return {TeethMonster, x, y, Heading::Still, 2, 10, 102, 106, Entry::Fixed};
}
constexpr SpawnRow evil(int32_t x, int32_t y) {
    return {Evil, x, y, Heading::Still, 4, 8, 121, 144, Entry::Fixed};
}
constexpr SpawnRow fireL(int32_t x, int32_t y, int32_t heading) {
    return {FireMonsterL, x, y, heading, 10, 5, 75, 102, Entry::Fixed};
}
constexpr SpawnRow fireR(int32_t x, int32_t y, int32_t heading) {
    return {FireMonsterR, x, y, heading, 10, 5, 75, 102, Entry::Fixed};
}
constexpr SpawnRow axe(Entry entry, int32_t heading) {
    return {AxeMonster, 0, 396, heading, 2, 6, 120, 147, entry};
}
constexpr SpawnRow ape(Entry entry, int32_t heading) {
    return {Ape, 0, 456, heading, 1, 9999, 91, 103, entry};
}
constexpr SpawnRow squirrel(Entry entry, int32_t heading) {
    return {FlyingSquirrel, 0, 396, heading, 1, 9999, 117, 97, entry};
}
}  // namespace spawn

// Level 1, Fethard: r = rand() % 11.
constexpr SpawnRow fethardSpawns[] = {
    spawn::teeth(194, 138), spawn::teeth(304, 130), spawn::teeth(349, 111),
    spawn::teeth(459, 111), spawn::teeth(600, 159), spawn::teeth(426, 249),
    spawn::teeth(222, 405), spawn::teeth(445, 333), spawn::teeth(328, 298),
    spawn::axe(Entry::FromRight, Heading::Left), spawn::axe(Entry::FromLeft, Heading::Right),
};

// Level 2, Clonmel: r = rand() % 8. Both walker rows head left.
constexpr SpawnRow clonmelSpawns[] = {
    spawn::evil(295, 77), spawn::evil(-70, 160), spawn::evil(291, 507),
    spawn::evil(278, 292), spawn::evil(493, 164), spawn::evil(668, 57),
    spawn::ape(Entry::FromRight, Heading::Left), spawn::ape(Entry::FromLeft, Heading::Left),
};

// Level 3, Cashel: an odd draw takes the first table, an even one the second; r = rand() % 7.
constexpr SpawnRow cashelSpawnsOdd[] = {
    spawn::fireL(94, 431, Heading::Up), spawn::fireL(720, 233, Heading::Down),
    spawn::fireL(256, 490, Heading::Right), spawn::fireL(587, 490, Heading::Left),
    spawn::fireL(84, 207, Heading::Still), spawn::fireL(720, 383, Heading::Still),
    spawn::squirrel(Entry::FromRight, Heading::Left),
};
constexpr SpawnRow cashelSpawnsEven[] = {
    spawn::fireR(8, 300, Heading::Right), spawn::fireR(186, 396, Heading::Up),
    spawn::fireR(514, 404, Heading::Still), spawn::fireR(493, 269, Heading::Down),
    spawn::fireR(264, 187, Heading::Still), spawn::fireR(663, 277, Heading::Left),
    spawn::squirrel(Entry::FromLeft, Heading::Right),
};

// What trySpawn draws from in each level: with two tables an odd draw takes tables[1] and an
// even one tables[0]; with one table there is no such draw.
struct SpawnTable {
    const SpawnRow* rows;
    int32_t rowCount;
};
struct LevelSpawns {
    SpawnTable tables[2];
    int32_t tableCount;
};
template <size_t n>
constexpr SpawnTable spawnTable(const SpawnRow (&rows)[n]) {
    return {rows, int32_t(n)};
}
constexpr LevelSpawns levelSpawns[3] = {
    {{spawnTable(fethardSpawns), {}}, 1},
    {{spawnTable(clonmelSpawns), {}}, 1},
    {{spawnTable(cashelSpawnsEven), spawnTable(cashelSpawnsOdd)}, 2},
};

// The first walker of each level, by s = rand() % 2.
constexpr SpawnRow levelWalkers[3][2] = {
    {spawn::axe(Entry::FromRight, Heading::Left), spawn::axe(Entry::FromLeft, Heading::Right)},
    {spawn::ape(Entry::FromRight, Heading::Left), spawn::ape(Entry::FromLeft, Heading::Left)},
    {spawn::squirrel(Entry::FromRight, Heading::Left),
     spawn::squirrel(Entry::FromLeft, Heading::Right)},
};
