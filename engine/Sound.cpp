#include "engine/Sound.h"

#include "engine/AudioDevice.h"
#include "engine/SoundBuffer.h"

namespace zel {

Sound::Sound() : buffer(nullptr) {}
Sound::Sound(SoundBuffer* buffer) : buffer(buffer) {}
Sound::~Sound() {}

void Sound::Play() {
    if (buffer == nullptr || buffer->GetBuffer() == nullptr || !AudioDevice::IsOpen()) return;
    // With every channel busy the sound is not heard. Asked first, so that
    // the mixer does not build an error message for every sound it drops.
#ifdef DOCKVOLT_WEB
    // The browser's mixer finds a free channel itself, and quietly.
    int channel = -1;
#else
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;
#endif
    Mix_PlayChannelTimed(channel, buffer->GetBuffer(), 0, -1);
}

} // namespace zel
