// Feeds arbitrary bytes to the level reader, as if they were a level file,
// then starts the game scene on the level read and plays it for a while
// without input: no crash, no leak, no hang and no undefined behaviour,
// whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/EventManager.h"
#include "game/Level.h"
#include "game/Object.h"
#include "game/SceneGame.h"

namespace {

const int kStepsPerInput = 400;

void Require(bool condition) {
    if (!condition) std::abort();
}

void DropEvents() {
    zel::EventManager* events = zel::EventManager::GetInstance();
    for (zel::EVENT_RECEIVER receiver :
         {zel::RECEIVER_APPLICATION, zel::RECEIVER_GAME, zel::RECEIVER_HIGHSCORE})
        while (events->HasEvent(receiver)) events->PopEvent(receiver);
}

// Every object of the grid sits in the cell of its slot (trucks: their
// tile code's cell, which their position has left).
void CheckGrid(const Level& level) {
    if (level.objects.empty()) return;
    Require(level.width > 0 && level.height > 0);
    Require(level.objects.size() == static_cast<size_t>(level.width) * static_cast<size_t>(level.height));
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            Object* object = level.GetObjectAt(x, y);
            if (object == nullptr || object->type == Object::TRUCK) continue;
            Require(object->position.x == static_cast<float>(x) && object->position.y == static_cast<float>(y));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Headless: the dummy drivers stand in for the screen and the sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    zel::Application* app = zel::Application::GetInstance();
    if (!app->Initialize(320, 240, 16, "Dockvolt")) std::abort();
    app->SetPhysicsFPS(100);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream file(bytes);
        Level level(file);
        CheckGrid(level);
        level.Terminate();
    }
    srand(static_cast<unsigned>(size));
    std::istringstream file(bytes);
    game->Start(Level(file));
    for (int step = 0; step < kStepsPerInput; ++step) game->Step();
    game->Draw();
    game->Terminate();
    DropEvents();
    return 0;
}
