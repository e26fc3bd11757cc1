// Windows' own links, which Wine cannot make, and devices and pipes under a file's name, as
// Windows would report them to this program: a stand-in for the system's file functions that the
// program imports, for the names a test plants while a StandInLinks lives. Kept apart from the
// game's headers, which must not meet <windows.h>.
#pragma once

#include <string>

namespace test {

class StandInLinks {
public:
    enum class Kind {
        // A symbolic link or a junction: opened without following links it is itself, with the
        // reparse point attribute; opened otherwise it is what it leads to.
        Link,
        // A link the system shows as what it leads to however it is opened, as Wine shows a Unix
        // link: only its place tells it apart.
        ShownAsItsTarget,
        // Something that opens as a file of the folder but is a device, or a pipe, by its type.
        Device,
        Pipe,
    };
    StandInLinks();
    ~StandInLinks();
    StandInLinks(const StandInLinks&) = delete;
    StandInLinks& operator=(const StandInLinks&) = delete;

    // `name`, a plain file the test made, is from now on a link to `target`, a file, or a device
    // or a pipe (no target).
    void plant(const std::string& name, const std::string& target, Kind kind);
    // Whether the system tells where an open file lies (it does unless told otherwise).
    void tellPlaces(bool tell);
};

}  // namespace test
