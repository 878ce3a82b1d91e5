/*
 * Loads a music file for the mixer and starts, loops and stops it, with one static pointer shared
 * by all pieces to tell which started last. Play prefers a converted copy held in memory, which
 * Doubled makes on demand, and falls back to the loaded file. The audio device must be open before
 * loading; otherwise the piece stays empty and Play does nothing.
 */
#include "engine/Music.h"

#include "engine/AudioDevice.h"
#include "engine/Upsampler.h"

namespace zel {

namespace {
const int kFadeMilliseconds = 100;
}

Music* Music::currentlyPlaying = nullptr;

Music::Music() : music(nullptr), loop(false), doubled(nullptr), doubledReader(nullptr) {}

Music::~Music() {
    if (currentlyPlaying == this) currentlyPlaying = nullptr;
    Free();
}

void Music::Free() {
    ReleaseDoubled();
    if (music != nullptr) Mix_FreeMusic(music);
    music = nullptr;
    file.clear();
}

bool Music::LoadFromFile(std::string path) {
    Free();
    if (!AudioDevice::IsOpen()) return false;
    music = Mix_LoadMUS(path.c_str());
    if (music != nullptr) file = path;
    return music != nullptr;
}

Mix_Music* Music::Doubled() {
    if (doubled != nullptr) return doubled;
    SDL_RWops* stored = SDL_RWFromFile(file.c_str(), "rb");
    if (stored == nullptr) return nullptr;
    bool made = Upsampler::LoadDoubledWave(stored, doubledWave);
    SDL_RWclose(stored);
    // The reader does not copy the wave, so doubledWave must stay unchanged until both the reader
    // and the music made from it are gone.
    if (made) doubledReader = SDL_RWFromConstMem(doubledWave.data(), static_cast<int>(doubledWave.size()));
    if (doubledReader != nullptr) doubled = Mix_LoadMUS_RW(doubledReader);
    if (doubled == nullptr) ReleaseDoubled();
    return doubled;
}

// Frees in reverse order of making: music, reader, then bytes. Swapping with an empty vector gives
// the memory back, which clear() would not.
void Music::ReleaseDoubled() {
    if (doubled != nullptr) Mix_FreeMusic(doubled);
    doubled = nullptr;
    if (doubledReader != nullptr) SDL_RWclose(doubledReader);
    doubledReader = nullptr;
    std::vector<Uint8>().swap(doubledWave);
}

void Music::SetLoop(bool loop) { this->loop = loop; }

void Music::Play() {
    if (music == nullptr || !AudioDevice::IsOpen()) return;
#ifdef DOCKVOLT_WEB
    // The browser's mixer cannot fade in, and plays the piece at any rate.
    Mix_PlayMusic(music, loop ? -1 : 1);
#else
    // The piece started before is let go first; the mixer lets a fade-out
    // end and then stops it, as starting this one would.
    if (currentlyPlaying != nullptr && currentlyPlaying != this) currentlyPlaying->ReleaseDoubled();
    Mix_Music* piece = Doubled();
    Mix_FadeInMusic(piece != nullptr ? piece : music, loop ? -1 : 1, kFadeMilliseconds);
#endif
    currentlyPlaying = this;
}

void Music::Stop() {
    if (currentlyPlaying == this && AudioDevice::IsOpen()) Mix_FadeOutMusic(kFadeMilliseconds);
}

bool Music::IsPlaying() { return currentlyPlaying == this; }

} // namespace zel
