#include "engine/SoundBuffer.h"

#include "engine/AudioDevice.h"
#include "engine/Upsampler.h"

namespace zel {

SoundBuffer::SoundBuffer() : chunk(nullptr) {}

SoundBuffer::~SoundBuffer() { Free(); }

void SoundBuffer::Free() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
    samples.clear();
}

bool SoundBuffer::LoadFromFile(std::string path) {
    Free();
    if (!AudioDevice::IsOpen()) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) return false;
    if (Upsampler::LoadDoubled(file, samples)) {
        SDL_RWclose(file);
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()), static_cast<Uint32>(samples.size() * 2));
    } else {
        chunk = Mix_LoadWAV_RW(file, 1);
    }
    return chunk != nullptr;
}

Mix_Chunk* SoundBuffer::GetBuffer() { return chunk; }

} // namespace zel
