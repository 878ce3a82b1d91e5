#pragma once

#include <SDL_mixer.h>

#include <string>

namespace zel {

// One decoded sound effect. Only empty buffers are ever copied.
class SoundBuffer {
public:
    SoundBuffer();
    virtual ~SoundBuffer();

    bool LoadFromFile(std::string path);
    Mix_Chunk* GetBuffer();

private:
    Mix_Chunk* chunk;
};

} // namespace zel
