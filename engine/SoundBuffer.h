#pragma once

#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace zel {

// One decoded sound effect, at the device's rate. Only empty buffers are
// ever copied.
class SoundBuffer {
public:
    SoundBuffer();
    virtual ~SoundBuffer();

    bool LoadFromFile(std::string path);
    Mix_Chunk* GetBuffer();

private:
    void Free();

    Mix_Chunk* chunk;
    // The samples the chunk plays, when they were brought to the device's
    // rate here rather than by the mixer.
    std::vector<Sint16> samples;
};

} // namespace zel
