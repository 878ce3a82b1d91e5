/*
 * Opens, closes and sets the volume of the SDL_mixer output, asking the mixer itself whether it is
 * open instead of keeping a flag.
 */
#include "engine/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace zel {

bool AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 1, 512) < 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void AudioDevice::Close() {
    if (IsOpen()) Mix_CloseAudio();
}

// The mixer counts its openings; zero means closed.
bool AudioDevice::IsOpen() {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

void AudioDevice::SetVolume(int volume) {
    // A volume given while closed is not remembered here; Application keeps the number.
    if (!IsOpen()) return;
    // Channel -1 addresses all channels.
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

} // namespace zel
