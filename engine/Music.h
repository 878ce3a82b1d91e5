#pragma once

#include <SDL_mixer.h>

#include <string>

namespace zel {

// One piece of background music. The mixer plays one piece at a time; the
// piece started last is remembered as the current one.
class Music {
public:
    Music();
    virtual ~Music();

    bool LoadFromFile(std::string path);
    void SetLoop(bool loop);
    void Play();
    void Stop();
    // True when this was the last piece started, stopped or not.
    bool IsPlaying();

private:
    static Music* currentlyPlaying;

    Mix_Music* music;
    bool loop;
};

} // namespace zel
