#include "engine/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace zel {

namespace {
// Between a successful Open and Close, for the browser's mixer, which cannot be asked.
bool opened = false;
} // namespace

bool AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 1, 512) < 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    opened = true;
    return true;
}

void AudioDevice::Close() {
    if (IsOpen()) Mix_CloseAudio();
    opened = false;
}

// The mixer counts its openings; zero means closed.
bool AudioDevice::IsOpen() {
#ifdef DOCKVOLT_WEB
    return opened;
#endif
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

void AudioDevice::SetVolume(int volume) {
    if (!IsOpen()) return;
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

} // namespace zel
