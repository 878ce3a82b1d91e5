/*
 * Starts a borrowed sound buffer's chunk on the mixer, and does nothing when buffer, chunk or
 * audio device is missing.
 */
#include "engine/Sound.h"

#include "engine/AudioDevice.h"
#include "engine/SoundBuffer.h"

namespace zel {

Sound::Sound() : buffer(nullptr) {}
Sound::Sound(SoundBuffer* buffer) : buffer(buffer) {}
Sound::~Sound() {}

void Sound::Play() {
    if (buffer == nullptr || buffer->GetBuffer() == nullptr || !AudioDevice::IsOpen()) return;
    // Loop count 0 plays it once; the last -1 sets no time limit.
    Mix_PlayChannelTimed(-1, buffer->GetBuffer(), 0, -1);
}

} // namespace zel
