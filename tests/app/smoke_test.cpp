/*
 * Runs the game for three turns and expects one frame from each.
 */
#include "support/harness.h"

namespace {

using test::GameTest;

TEST_F(GameTest, BootsAndPresentsFrames) {
    test::runTurns(*game, 3);
    EXPECT_EQ(headless::framesPresented(), 3);
}

}  // namespace
