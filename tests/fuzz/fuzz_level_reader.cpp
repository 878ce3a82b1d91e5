// Feeds arbitrary bytes to the level reader alone, as if they were a level
// file: no crash, no leak and no undefined behaviour, and every grid read
// is whole, with each object in the cell of its slot. Without a scene to
// play, it tries thousands of files a second.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

#include "game/Level.h"
#include "game/Object.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every object of the grid sits in the cell of its slot (trucks: their
// tile code's cell, which their position leaves as they drive).
void CheckGrid(const Level& level) {
    if (level.objects.empty()) return;
    Require(level.width > 0 && level.height > 0);
    Require(level.width <= Level::MAX_SIDE && level.height <= Level::MAX_SIDE);
    Require(level.objects.size() == static_cast<size_t>(level.width) * static_cast<size_t>(level.height));
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            Object* object = level.GetObjectAt(x, y);
            if (object == nullptr || object->type == Object::TRUCK) continue;
            Require(object->position.x == static_cast<float>(x) && object->position.y == static_cast<float>(y));
        }
    }
    for (GameColor::ColorType color : level.colors) Require(color >= 0 && color < GameColor::COUNT);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The board objects ask the store for their pictures, which it loads
    // once; without a screen they stay empty, which is all a reader needs.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
    Level level(file);
    CheckGrid(level);
    Level moved(std::move(level));
    Require(level.objects.empty());
    CheckGrid(moved);
    return 0;
}
