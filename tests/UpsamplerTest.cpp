#include "engine/Upsampler.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Music.h"
#include "engine/ResourceManager.h"
#include "engine/Sound.h"
#include "engine/SoundBuffer.h"
#include "devtools/Harness.h"

namespace {

const double kPi = 3.14159265358979323846;

std::vector<Sint16> Sine(double frequency, double rate, double amplitude, size_t count) {
    std::vector<Sint16> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<Sint16>(std::lround(amplitude * std::sin(2 * kPi * frequency * i / rate)));
    return samples;
}

// The amplitude of one frequency in the samples (Goertzel), away from their
// ends.
double Amplitude(const std::vector<Sint16>& samples, double frequency, double rate) {
    size_t from = samples.size() / 8;
    size_t to = samples.size() - from;
    double coefficient = 2 * std::cos(2 * kPi * frequency / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

double Decibels(double ratio) { return 20 * std::log10(ratio); }

// Doubling a sound keeps every stored sample, keeps the level of what the
// stored rate holds and leaves almost nothing of its mirror image above it.
TEST(UpsamplerTest, DoublingKeepsTheSoundAndStopsItsMirror) {
    const double rate = 22050;
    struct Case {
        double frequency;
        double flatWithin;  // dB
        double mirrorBelow; // dB
    };
    // The filter is short (ten stored samples): near the top of what the
    // stored rate holds, its mirror is damped less.
    const Case cases[] = {{100, 0.05, -70}, {1000, 0.05, -70}, {4000, 0.05, -70}, {8000, 0.5, -25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        std::vector<Sint16> stored = Sine(c.frequency, rate, 12000, 22050);
        std::vector<Sint16> doubled = zel::Upsampler::Double(stored.data(), stored.size());
        ASSERT_EQ(doubled.size(), 2 * stored.size());
        for (size_t i = 0; i < stored.size(); i += 97) EXPECT_EQ(doubled[2 * i], stored[i]) << i;
        double kept = Amplitude(doubled, c.frequency, 2 * rate) / Amplitude(stored, c.frequency, rate);
        EXPECT_LT(std::fabs(Decibels(kept)), c.flatWithin);
        double mirror = Amplitude(doubled, rate - c.frequency, 2 * rate) / Amplitude(stored, c.frequency, rate);
        EXPECT_LT(Decibels(mirror), c.mirrorBelow);
    }
}

TEST(UpsamplerTest, EdgesAndFullScaleStayInRange) {
    struct Case {
        const char* name;
        std::vector<Sint16> stored;
    };
    std::vector<Sint16> square(400);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 20) % 2 ? 32767 : -32768;
    const Case cases[] = {
        {"nothing", {}},
        {"one sample", {1000}},
        {"fewer samples than the filter spans", {100, -200, 300}},
        {"silence", std::vector<Sint16>(64, 0)},
        {"a full-scale square", square},
    };
    for (const Case& c : cases) {
        std::vector<Sint16> doubled = zel::Upsampler::Double(c.stored.data(), c.stored.size());
        ASSERT_EQ(doubled.size(), 2 * c.stored.size()) << c.name;
        for (size_t i = 0; i < c.stored.size(); ++i) EXPECT_EQ(doubled[2 * i], c.stored[i]) << c.name;
        // The new samples next to a full-scale one overshoot towards it, not
        // past the range into the other sign.
        for (size_t i = 0; i + 1 < c.stored.size(); ++i) {
            int low = std::min(c.stored[i], c.stored[i + 1]);
            int high = std::max(c.stored[i], c.stored[i + 1]);
            if (low == high && low != 0) {
                EXPECT_EQ(doubled[2 * i + 1] > 0, low > 0) << c.name << " at " << i;
            }
        }
        if (c.stored == std::vector<Sint16>(64, 0)) {
            for (Sint16 sample : doubled) EXPECT_EQ(sample, 0) << c.name;
        }
    }
}

double Rms(const Sint16* samples, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return count > 0 ? std::sqrt(sum / count) : 0;
}

// Every sound of the game, at the device's rate, keeps its level, and plays.
TEST(SoundRateTest, EverySoundPlaysAtTheDevicesRateWithItsLevel) {
    ASSERT_TRUE(Harness::OpenWindow());
    ASSERT_TRUE(zel::AudioDevice::IsOpen());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(channels, 1);
    for (const zel::ResourceManager::Entry& row : zel::ResourceManager::Catalogue()) {
        if (row.kind != zel::ResourceManager::SOUND) continue;
        SCOPED_TRACE(row.file);
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(row.file.c_str(), &spec, &buffer, &length), nullptr);
        EXPECT_EQ(spec.freq, 22050);
        double storedLevel = Rms(reinterpret_cast<Sint16*>(buffer), length / 2);
        SDL_FreeWAV(buffer);
        zel::SoundBuffer sound;
        ASSERT_TRUE(sound.LoadFromFile(row.file));
        Mix_Chunk* chunk = sound.GetBuffer();
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(chunk->alen, 2 * length);
        double level = Rms(reinterpret_cast<Sint16*>(chunk->abuf), chunk->alen / 2);
        EXPECT_LT(std::fabs(Decibels(level / storedLevel)), 0.1);
    }
}

// With every channel busy a sound is dropped, and the mixer is not asked to
// say why.
TEST(SoundRateTest, ASoundWithNoFreeChannelIsDroppedQuietly) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    zel::Sound long_sound(&store->GetSound("win"));
    int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) long_sound.Play();
    EXPECT_EQ(Mix_Playing(-1), channels);
    SDL_ClearError();
    long_sound.Play();
    EXPECT_EQ(std::string(SDL_GetError()), "");
    EXPECT_EQ(Mix_Playing(-1), channels);
    Mix_HaltChannel(-1);
}

// A piece of music plays at the device's rate from memory; starting another
// lets the first go, and the first plays again when started again.
TEST(SoundRateTest, MusicSwitchesBetweenPieces) {
    ASSERT_TRUE(Harness::OpenWindow());
    zel::ResourceManager* store = zel::ResourceManager::GetInstance();
    zel::Music& menu = store->GetMusic("menu");
    zel::Music& game = store->GetMusic("game");
    menu.Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(menu.IsPlaying());
    game.Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_FALSE(menu.IsPlaying());
    menu.Play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(menu.IsPlaying());
    Mix_HaltMusic();
}

} // namespace
