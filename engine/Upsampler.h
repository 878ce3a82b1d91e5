#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace zel {

// The sounds are stored at 22050 Hz mono; the sound device runs at twice
// that rate, where the mixer's output needs no conversion on its way out.
// Each sound is brought to the device's rate once, here: every stored
// sample is kept, and a new one between each two is interpolated by a
// Kaiser-windowed sinc over the ten nearest, which passes what the stored
// rate holds and stops its mirror image above it.
class Upsampler {
public:
    // Twice as many samples at twice the rate, into `doubled` (room for
    // 2 * count). Before the first sample and after the last is silence.
    static void Double(const Sint16* samples, size_t count, Sint16* doubled);
    static std::vector<Sint16> Double(const Sint16* samples, size_t count);
    // Whether a wave of this format plays on the open device once doubled:
    // 16-bit mono at half the rate of a 16-bit mono device.
    static bool Fits(const SDL_AudioSpec& wave);
    // The wave file's samples as stored, when they fit the device once
    // doubled; false (and the file back where it was) when they do not.
    static bool LoadStored(SDL_RWops* file, std::vector<Sint16>& stored);
    // The same, as a whole wave file in memory, for the mixer's music player.
    static bool LoadDoubledWave(SDL_RWops* file, std::vector<Uint8>& wave);
};

} // namespace zel
