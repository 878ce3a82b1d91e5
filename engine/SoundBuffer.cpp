/*
 * Loads a sound either as half-rate samples, doubled on the first GetBuffer, or directly as a
 * mixer chunk.
 */
#include "engine/SoundBuffer.h"

#include "engine/AudioDevice.h"
#include "engine/Upsampler.h"

namespace zel {

SoundBuffer::SoundBuffer() : chunk(nullptr) {}

SoundBuffer::~SoundBuffer() { Free(); }

void SoundBuffer::Free() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
    stored.clear();
    samples.clear();
}

bool SoundBuffer::LoadFromFile(std::string path) {
    Free();
    if (!AudioDevice::IsOpen()) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return false;
#ifndef DOCKVOLT_WEB
    // The browser's audio brings every sound to its own rate.
    if (Upsampler::LoadStored(file, stored)) {
        SDL_RWclose(file);
        return true;
    }
#endif
    // The 1 makes the mixer close the file, even when loading fails.
    chunk = Mix_LoadWAV_RW(file, 1);
    return chunk != nullptr;
}

Mix_Chunk* SoundBuffer::GetBuffer() {
    if (chunk != nullptr || stored.empty() || !AudioDevice::IsOpen()) return chunk;
    samples = Upsampler::Double(stored.data(), stored.size());
    // The swap releases the memory, which clear() would keep.
    std::vector<Sint16>().swap(stored);
    // The chunk plays straight from samples without a copy, so they must outlive it; 100 stored
    // samples give 400 bytes.
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), static_cast<Uint32>(samples.size() * 2));
    return chunk;
}

} // namespace zel
