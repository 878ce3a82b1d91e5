#include "engine/Upsampler.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zel {

namespace {

// Taps on each side of a new sample: the sinc's first five zero crossings.
const int kSide = 5;
const double kKaiserBeta = 6.0;

// The zeroth-order modified Bessel function, for the Kaiser window.
double Bessel0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 30; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

// The weights of the stored samples 0.5, 1.5, ... 4.5 samples away from a
// new one, in 1/32768, summing to one over both sides.
struct Weights {
    Weights() {
        const double pi = 3.14159265358979323846;
        double raw[kSide];
        double total = 0.0;
        for (int k = 0; k < kSide; ++k) {
            double t = k + 0.5;
            double window = Bessel0(kKaiserBeta * std::sqrt(1.0 - (t / kSide) * (t / kSide))) / Bessel0(kKaiserBeta);
            raw[k] = std::sin(pi * t) / (pi * t) * window;
            total += 2.0 * raw[k];
        }
        for (int k = 0; k < kSide; ++k) value[k] = static_cast<int>(std::lround(raw[k] / total * 32768.0));
    }
    int value[kSide];
};

const Weights& TheWeights() {
    static const Weights weights;
    return weights;
}

void PutLittle(std::vector<Uint8>& out, Uint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<Uint8>(value >> (8 * i)));
}

bool Is16Bit(Uint16 format) { return format == AUDIO_S16SYS; }

} // namespace

namespace {

// The new sample after stored sample i, from the five on each side.
inline Sint16 Between(const Sint16* at, const int* weight) {
    int sum = weight[0] * (at[0] + at[1]) + weight[1] * (at[-1] + at[2]) + weight[2] * (at[-2] + at[3]) +
              weight[3] * (at[-3] + at[4]) + weight[4] * (at[-4] + at[5]);
    return static_cast<Sint16>(std::clamp((sum + 16384) >> 15, -32768, 32767));
}

// The stored samples with five on each side, in blocks whose new samples
// are worked out side by side.
// GCC vectorises this loop only when asked to optimise it fully.
#if defined(__GNUC__) && !defined(__clang__)
#define DOCKVOLT_VECTORISE __attribute__((optimize("O3")))
#else
#define DOCKVOLT_VECTORISE
#endif

DOCKVOLT_VECTORISE void Interior(const Sint16* samples, size_t from, size_t to, const int* weight, Sint16* doubled) {
    const size_t kBlock = 64;
    int between[kBlock];
    for (size_t start = from; start < to; start += kBlock) {
        size_t n = std::min(kBlock, to - start);
        // From four samples before the first of the block: an index below
        // the block's start would wrap round as an unsigned number.
        const Sint16* around = samples + start - (kSide - 1);
        for (size_t j = 0; j < n; ++j) {
            int sum = weight[0] * (around[j + 4] + around[j + 5]) + weight[1] * (around[j + 3] + around[j + 6]) +
                      weight[2] * (around[j + 2] + around[j + 7]) + weight[3] * (around[j + 1] + around[j + 8]) +
                      weight[4] * (around[j] + around[j + 9]);
            between[j] = std::clamp((sum + 16384) >> 15, -32768, 32767);
        }
        Sint16* out = doubled + 2 * start;
        for (size_t j = 0; j < n; ++j) {
            out[2 * j] = around[j + 4];
            out[2 * j + 1] = static_cast<Sint16>(between[j]);
        }
    }
}

} // namespace

void Upsampler::Double(const Sint16* samples, size_t count, Sint16* doubled) {
    int weight[kSide];
    std::copy(TheWeights().value, TheWeights().value + kSide, weight);
    // Near the ends the samples come through a window padded with silence.
    const size_t pad = kSide;
    size_t head = std::min(count, pad);
    size_t tailStart = count > 2 * pad ? count - pad : head;
    std::vector<Sint16> window(4 * pad, 0);
    auto slow = [&](size_t i) {
        for (int k = -kSide + 1; k <= kSide; ++k) {
            long j = static_cast<long>(i) + k;
            window[2 * pad + k] = j >= 0 && j < static_cast<long>(count) ? samples[j] : 0;
        }
        doubled[2 * i] = samples[i];
        doubled[2 * i + 1] = Between(window.data() + 2 * pad, weight);
    };
    for (size_t i = 0; i < head; ++i) slow(i);
    Interior(samples, head, tailStart, weight, doubled);
    for (size_t i = tailStart; i < count; ++i) slow(i);
}

std::vector<Sint16> Upsampler::Double(const Sint16* samples, size_t count) {
    std::vector<Sint16> doubled(2 * count);
    Double(samples, count, doubled.data());
    return doubled;
}

bool Upsampler::Fits(const SDL_AudioSpec& wave) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
    return Is16Bit(format) && channels == 1 && Is16Bit(wave.format) && wave.channels == 1 &&
           2 * wave.freq == frequency;
}

namespace {

// The wave file's samples, when they fit the device; the file is left where
// it was when not.
struct StoredWave {
    explicit StoredWave(SDL_RWops* file) : file(file), start(SDL_RWtell(file)) {
        if (SDL_LoadWAV_RW(file, 0, &spec, &buffer, &length) == nullptr) buffer = nullptr;
        fits = buffer != nullptr && Upsampler::Fits(spec);
    }
    ~StoredWave() {
        if (buffer != nullptr) SDL_FreeWAV(buffer);
        if (!fits) SDL_RWseek(file, static_cast<long>(start), RW_SEEK_SET);
    }
    const Sint16* Samples() const { return reinterpret_cast<const Sint16*>(buffer); }
    size_t Count() const { return length / 2; }

    SDL_RWops* file;
    Sint64 start;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    bool fits = false;
};

const size_t kWaveHeader = 44;

} // namespace

bool Upsampler::LoadStored(SDL_RWops* file, std::vector<Sint16>& samples) {
    StoredWave stored(file);
    if (!stored.fits) return false;
    samples.assign(stored.Samples(), stored.Samples() + stored.Count());
    return true;
}

bool Upsampler::LoadDoubledWave(SDL_RWops* file, std::vector<Uint8>& wave) {
    StoredWave stored(file);
    if (!stored.fits) return false;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Uint32 data = static_cast<Uint32>(stored.Count() * 4);
    wave.clear();
    wave.reserve(kWaveHeader + data);
    for (char c : std::string("RIFF")) wave.push_back(static_cast<Uint8>(c));
    PutLittle(wave, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) wave.push_back(static_cast<Uint8>(c));
    PutLittle(wave, 16, 4);
    PutLittle(wave, 1, 2);  // plain samples
    PutLittle(wave, 1, 2);  // mono
    PutLittle(wave, static_cast<Uint32>(frequency), 4);
    PutLittle(wave, static_cast<Uint32>(frequency) * 2, 4);
    PutLittle(wave, 2, 2);
    PutLittle(wave, 16, 2);
    for (char c : std::string("data")) wave.push_back(static_cast<Uint8>(c));
    PutLittle(wave, data, 4);
    wave.resize(kWaveHeader + data);
    Double(stored.Samples(), stored.Count(), reinterpret_cast<Sint16*>(wave.data() + kWaveHeader));
    return true;
}

} // namespace zel
