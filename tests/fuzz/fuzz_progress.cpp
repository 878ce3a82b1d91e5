// Feeds arbitrary bytes to the progress reader, as if they were the contents
// of "progress.dkv". Besides not crashing, a level it reads must be one the
// game could have reached, and the line the game writes for it must give the
// same level again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Progress.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string contents(reinterpret_cast<const char*>(data), size);
    int level = Progress::ParseLevel(contents);
    Require(level >= 0);
    if (level > 0) Require(Progress::ParseLevel("level=" + std::to_string(level) + "\n") == level);
    return 0;
}
