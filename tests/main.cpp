#include <gtest/gtest.h>

#include <cstdlib>

// The tests run headless: SDL gets its dummy video and audio drivers. The
// game itself reads no environment; only the test process sets these.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
