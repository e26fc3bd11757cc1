// What the process holds, on Windows: for tests that check nothing grows frame after frame.
#pragma once

namespace test {

long workingSetBytes();
int openHandles();

}  // namespace test
