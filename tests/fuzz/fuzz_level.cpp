// Feeds arbitrary bytes to the level reader, as if they were a level file,
// then starts the game scene on the level read and plays it for a while
// without input: no crash, no leak, no hang and no undefined behaviour,
// whatever the file holds. The reader's own checks are fuzz_level_reader's.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/RenderWindow.h"
#include "game/Level.h"
#include "game/SceneGame.h"
#include "tests/support/EventQueue.h"

namespace {
const int kStepsPerInput = 400;

// libFuzzer ends the run with exit(): the audio device and the window are
// closed first, so SDL's audio thread is gone before the program is torn down.
void CloseWindow() { zel::Application::GetInstance()->GetWindow()->Close(); }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Headless: the dummy drivers stand in for the screen and the sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    zel::Application* app = zel::Application::GetInstance();
    if (!app->Initialize(320, 240, 16, "Dockvolt")) std::abort();
    app->SetPhysicsFPS(100);
    std::atexit(CloseWindow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    srand(static_cast<unsigned>(size));
    game->Start(Level(file));
    for (int step = 0; step < kStepsPerInput; ++step) game->Step();
    game->Draw();
    game->Terminate();
    EventQueue::Drain();
    return 0;
}
