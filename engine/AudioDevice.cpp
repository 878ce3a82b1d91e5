#include "engine/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace zel {

namespace {
// The rate sdl12-compat opens the sound card at: the mixer's output goes out
// as it is. Twice the rate the sounds are stored at (see Upsampler), in
// buffers of the same 23 ms.
const int kFrequency = 44100;
const int kChunkSamples = 1024;
// Between a successful Open and Close, for the browser's mixer, which cannot be asked.
bool opened = false;
} // namespace

bool AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 1, kChunkSamples) < 0) {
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
    // A volume given while closed is not remembered here; Application keeps the number.
    if (!IsOpen()) return;
    // Channel -1 addresses all channels.
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

} // namespace zel
