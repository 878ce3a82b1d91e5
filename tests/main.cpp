#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Application.h"
#include "scenes/SceneCatalogue.h"

// The tests run headless: SDL gets its dummy video and audio drivers. The
// game itself reads no environment; only the test process sets these.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The test program holds the same seven scenes as the game.
    SceneCatalogue::All();
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    // Stop the audio thread before static objects are torn down.
    zel::Application::GetInstance()->GetWindow()->Close();
    return result;
}
