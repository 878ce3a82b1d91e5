/*
 * Owns one mixer chunk, freed on reload and destruction; pointers from GetBuffer hold only until
 * then.
 */
#include "engine/SoundBuffer.h"

#include "engine/AudioDevice.h"

namespace zel {

SoundBuffer::SoundBuffer() : chunk(nullptr) {}

SoundBuffer::~SoundBuffer() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
}

bool SoundBuffer::LoadFromFile(std::string path) {
    // The old chunk goes first, so a failed load leaves the buffer empty.
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    if (!AudioDevice::IsOpen()) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 makes the mixer close the file, even when decoding fails.
    if (file != nullptr) chunk = Mix_LoadWAV_RW(file, 1);
    return chunk != nullptr;
}

Mix_Chunk* SoundBuffer::GetBuffer() { return chunk; }

} // namespace zel
