#include "engine/Music.h"

#include "engine/AudioDevice.h"

namespace zel {

namespace {
const int kFadeMilliseconds = 100;
}

Music* Music::currentlyPlaying = nullptr;

Music::Music() : music(nullptr), loop(false) {}

Music::~Music() {
    if (currentlyPlaying == this) currentlyPlaying = nullptr;
    if (music != nullptr) Mix_FreeMusic(music);
}

bool Music::LoadFromFile(std::string path) {
    if (music != nullptr) {
        Mix_FreeMusic(music);
        music = nullptr;
    }
    if (!AudioDevice::IsOpen()) return false;
    music = Mix_LoadMUS(path.c_str());
    return music != nullptr;
}

void Music::SetLoop(bool loop) { this->loop = loop; }

void Music::Play() {
    if (music == nullptr || !AudioDevice::IsOpen()) return;
#ifdef DOCKVOLT_WEB
    // The browser's mixer cannot fade in.
    Mix_PlayMusic(music, loop ? -1 : 1);
#else
    Mix_FadeInMusic(music, loop ? -1 : 1, kFadeMilliseconds);
#endif
    currentlyPlaying = this;
}

void Music::Stop() {
    if (currentlyPlaying == this && AudioDevice::IsOpen()) Mix_FadeOutMusic(kFadeMilliseconds);
}

bool Music::IsPlaying() { return currentlyPlaying == this; }

} // namespace zel
