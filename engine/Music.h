#pragma once

#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace zel {

// One piece of background music. The mixer plays one piece at a time; the
// piece started last is remembered as the current one.
//
// A piece stored at half the device's rate is brought to that rate when it
// starts and played from memory, so that the mixer converts nothing while it
// plays; only the piece started last is held so.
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
    void Free();
    // The piece at the device's rate, when it is stored at half of it.
    Mix_Music* Doubled();
    // Lets go of what Doubled made; the mixer ends the piece first.
    void ReleaseDoubled();

    static Music* currentlyPlaying;

    Mix_Music* music;
    bool loop;
    std::string file;
    Mix_Music* doubled;
    std::vector<Uint8> doubledWave;
    SDL_RWops* doubledReader;
};

} // namespace zel
