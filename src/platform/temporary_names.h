// The names of the temporary files a file is written in before it takes its own name, the same
// on every system: the file's name, six letters or digits that no other temporary file beside it
// has, ".tmp" ("Scores.sav.1a2b3c.tmp"). Each writer's is its own; one that outlived its writer
// is known by its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sys {

constexpr size_t temporaryMarkLength = 6;

// The temporary name for `path` that `seed` picks (the writer's process, a count, the clock).
template <typename Char>
std::basic_string<Char> temporaryNameFor(const std::basic_string<Char>& path, uint64_t seed) {
    constexpr char marks[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Every bit of the seed stirred into the six marks.
    seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9u;
    seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBu;
    seed ^= seed >> 31;
    std::basic_string<Char> name = path + Char('.');
    for (size_t i = 0; i < temporaryMarkLength; ++i, seed /= 36) name += Char(marks[seed % 36]);
    for (const char c : {'.', 't', 'm', 'p'}) name += Char(c);
    return name;
}

// Whether the entry `name` beside the file named `file` is one of its temporary files, or the
// one fixed temporary name that older versions of the game used (`file` plus ".tmp").
template <typename Char>
bool isTemporaryOf(const std::basic_string<Char>& file, const std::basic_string<Char>& name) {
    const std::basic_string<Char> end = {Char('.'), Char('t'), Char('m'), Char('p')};
    if (name == file + end) return true;
    const size_t start = file.size() + 1;
    if (name.size() != start + temporaryMarkLength + end.size() ||
        name.compare(0, file.size(), file) != 0 || name[file.size()] != Char('.') ||
        name.compare(name.size() - end.size(), end.size(), end) != 0)
        return false;
    for (size_t i = start; i < start + temporaryMarkLength; ++i) {
        const Char c = name[i];
        if (!((c >= Char('0') && c <= Char('9')) || (c >= Char('a') && c <= Char('z'))))
            return false;
    }
    return true;
}

}  // namespace sys
