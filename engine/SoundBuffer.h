#pragma once

#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace zel {

// One decoded sound effect. Only empty buffers are ever copied.
//
// A sound stored at half the device's rate is kept as stored and brought to
// the device's rate when it is first asked for, so that start-up does not
// pay for sounds before they play.
class SoundBuffer {
public:
    SoundBuffer();
    virtual ~SoundBuffer();

    bool LoadFromFile(std::string path);
    // The chunk at the device's rate, or null.
    Mix_Chunk* GetBuffer();

private:
    void Free();

    Mix_Chunk* chunk;
    // The samples as stored, until they are doubled.
    std::vector<Sint16> stored;
    // The samples the chunk plays, when they were doubled here.
    std::vector<Sint16> samples;
};

} // namespace zel
